// The two canvases of the picture-talk game.
#pragma once

#include "engine/base/strings.h"
#include "games/record/picture_talk.h"
#include "games/record/topic_panel.h"

namespace tumbo {

// Shows the canvas that the question's sub-type names.
class SelectRecordModel : public ScreenBase {
 public:
  Handle<Node> canvas_Old, canvas_New;

  // Whether a question of that `subType` has a canvas: "2" the old one, "3" the new one.
  static bool HasCanvas(std::string_view subType) { return IsOneOf(subType, "2", "3"); }

 protected:
  void OnCreate() override { GetMainInfo(); }
  void OnStart() override;
};

// One to four pictures, a count-down before each take, and halos around the button that is at work.
class RecordManager : public PictureTalk {
 public:
  RecordManager() : PictureTalk("RecordRequestNewStore") {}

  Handle<Node> group, recordRect, audioPlayRect, textBoard;
  Handle<Text> countDownText;
  Handle<Image> recordHalo, playbackHalo;

 protected:
  void Prepare() override;
  Routine GameStart() override;
  void RemindToRecord() override { DispatchUIEvent(UIEventCode::OldAgeRemind); }
  Routine LeadIn() override;
  void CancelLeadIn() override { textBoard->SetActive(false); }
  void ShowCapture(bool running) override;
  void ShowPlayback(bool running) override;
  Routine Leave() override;

 private:
  void Halo(Image& halo, float time);
  void KillHalo(Image& halo);

  Handle<Node> go;  // The picture panel.
  float btnGroupY = 0;
  Tween haloSeq;
};

// One picture; it records at once, and plays each take back by itself.
class OldRecordManager : public PictureTalk {
 public:
  OldRecordManager() : PictureTalk("RecordRequestSmallStore") {}

  Handle<Node> mainImgRect;
  Handle<Image> mainImgBG;
  Handle<PictureSoundButton> mainImgAudioBtn;

 protected:
  void Prepare() override;
  Routine GameStart() override;
  void RemindToRecord() override { StartRoutine(PointAtRecordButton()); }
  void ShowCapture(bool running) override;
  void OnTakeSaved() override { StartPlayback(); }
  void ShowPlayback(bool running) override;
  Routine Leave() override { co_await Slide(-kSlideDistance, kSlideDistance, 1); }
  void ChangeImgRaycast(bool open) override;

 private:
  static constexpr float kSlideDistance = 2500;

  Routine PointAtRecordButton();
  Tween Slide(float pictureX, float buttonsX, float seconds);

  float mainImgX = 0, btnGroupX = 0;
};

}  // namespace tumbo
