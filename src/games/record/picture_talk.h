// The picture-talk game: the child looks at pictures, records an answer, may listen to it, and confirms it. Nothing
// judges what was said. This is what its two canvases share.
#pragma once

#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/record/take_files.h"

namespace tumbo {

class PictureTalk;

// The record button. It switches itself off when the question's time is up, counted from the tap.
class RecordToggle : public Toggle {
 public:
  Handle<PictureTalk> screen;

  void ShowRecording() { skeletonGraphic().Play("animation"); }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Switch(bool isOn);
  void IgnoreTaps();
  SkeletonView& skeletonGraphic() const { return *node().Get<SkeletonView>(); }

  float totalRecordingTime = 0;  // Seconds left.
};

class PictureTalk : public ScreenBase {
 public:
  Handle<RecordToggle> recordTog;
  Handle<Button> audioPlayBtn, confirmBtn;
  Handle<Node> btnGroup, RecordRequest;

  void StartRecording();
  // The child's own stop also calls off a recording that has not begun; the time limit does not.
  void StopRecord(bool byTimeLimit = false);

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  explicit PictureTalk(const char* noticeKey) : noticeKey(noticeKey) {}

  void OnStart() override;

  // Puts everything where the opening starts from.
  virtual void Prepare() = 0;
  // From the curtain to the question's voice. On the first question it begins while the curtain still rises.
  virtual Routine GameStart() = 0;
  virtual void RemindToRecord() = 0;
  // Between the tap and the microphone.
  virtual Routine LeadIn() { co_return; }
  virtual void CancelLeadIn() {}
  virtual void ShowCapture(bool running) = 0;
  virtual void OnTakeSaved() {}
  virtual void ShowPlayback(bool running) = 0;
  virtual Routine Leave() = 0;
  // Whether the buttons that make sounds take taps.
  virtual void ChangeImgRaycast(bool open);

  void ShowButtons(const SkeletonRef& record, const SkeletonRef& playback);
  void StartPlayback();
  SkeletonView& playbackSign() const { return *audioPlayBtn->node().Get<SkeletonView>(); }
  bool curtainIsUp() const { return curtain.IsDone(); }

  ClipRef waitPlayAudio;  // The last take; null while another is being made.

 private:
  Routine Open();
  Routine AskForMicrophone();
  Routine BeginRecording();
  Routine StartRecord();
  Routine PlayRecordAudio();
  Routine Confirm();

  const char* noticeKey;
  AnswerFile answerFile;
  RoutineHandle capture, curtain;
  bool isMicRecordFinished = true, gameOver = false;
};

}  // namespace tumbo
