// Flips through a list of sprites on an image. It counts the engine's frames, not time.
#pragma once

#include "engine/graphics/image.h"

namespace tumbo {

enum class animStatus { unstart, running, pause, stop };

class KivFrameAnimation : public Component {
 public:
  using Frames = std::vector<Sprite>;

  Frames spriteList;             // What FrameAnimationInit has loaded.
  std::vector<Frames> Sequence;  // Lists to play in turn. The first stands for the one given to FrameAnimationPlay.
  // It steps on the frames whose number is a multiple of 30 / framerate: every one at 30, every third at 20.
  float framerate = 20;
  bool loop = true;
  animStatus status = animStatus::unstart;
  int currentFrameIndex = 0;
  Callback<> changeEvent;  // At every end of the list, after the other two.

  // Appends the built-in pictures <path>0, <path>1 and so on; an empty sprite for one that is missing.
  void FrameAnimationInit(const std::string& path, int imgageNum);
  // Shows the first sprite at once, and goes on from `frame`. It empties Sequence.
  void FrameAnimationPlay(Frames list, Image& myImage, bool loop, int frame = 0);
  void FrameAnimationPause() { status = animStatus::pause; }
  void FrameAnimationContinue() { status = animStatus::running; }
  void FrameAnimationReplay() { currentFrameIndex = 0; }
  void FrameAnimationStop();
  void ClearSequence();
  // Moves on to the next list of Sequence, if there is one.
  void SequenceRule();

  // At the next end of the list only.
  void OnComplete(Callback<> action) { onComplete = std::move(action); }
  // When it is stopped.
  void SetEndEvent(Callback<> action) { EndEvent = std::move(action); }
  // At every end of the list.
  void SetCircleEvent(Callback<> action) { CircleEvent = std::move(action); }

 protected:
  void OnUpdate() override;

 private:
  static constexpr int kNoSequence = -1;

  void EndPass();

  Handle<Image> image;
  Frames sprite_list;
  int SequenceID = kNoSequence;
  Callback<> onComplete, EndEvent, CircleEvent;
};

}  // namespace tumbo
