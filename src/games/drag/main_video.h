// The video question: its videos play one after the other, and watching them to the end is the whole task. The loader
// has fetched only the first; the others arrive while it plays.
#pragma once

#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "engine/video/video_player.h"

namespace tumbo {

// 3725 seconds read "01:02:05".
std::string ClockText(double seconds);

class MainVideo : public SingletonBaseUI<MainVideo> {
 public:
  Handle<VideoPlayer> vPlayer;
  Handle<Slider> videoTimeSlider;
  Handle<Text> Text_Time, text_Count;
  Handle<Button> btn_play, btn_fornt, btn_back, btn_VideoUI;
  Handle<Node> VideoUIparent, loadimg;
  Handle<SkeletonView> SkeletLoad;

  // Stands still until ResumeAfter, for a finger that is choosing a place.
  void Hold();
  void ResumeAfter(float seconds);
  void SeekTo(float fraction) { vPlayer->Seek(vPlayer->length() * fraction); }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine PlayAll();
  Routine WaitForVideo(size_t index);
  Task<bool> Watch(std::string file);
  Routine FetchLaterVideos();
  Task<bool> Fetch(FileRecord video);
  Routine CreatSpine();

  void SetPaused(bool paused);
  void Jump(float seconds);
  void ToggleControls();

  std::vector<std::string> onDevice;  // The files of the videos so far.
  bool playend = true;                // No video is under way.
  bool isplay = false;                // The play button has paused it.
  bool isupdate = false;              // It stands still, and the slider is the child's.
  RoutineHandle resuming;
};

// Goes on the slider. It seeks as the value changes, and lets the video go on a moment after the finger has lifted.
class SliderEventTwo : public Component {
 public:
  Handle<MainVideo> toPlayVideo;

 protected:
  void OnStart() override;
};

// The same, for a scene that must not see a second finger.
class SliderEvent : public SliderEventTwo {
 protected:
  void OnStart() override;
};

void BuildVideoScene(Builder scene);

}  // namespace tumbo
