/*
 * Steps an image through a list of sprites. FrameAnimationPlay resets the state and takes the
 * list, OnUpdate advances it while the status is running, and EndPass chooses what follows and
 * tells the listeners. Further lists must be put in Sequence after FrameAnimationPlay, which
 * clears it.
 */
#include "util/kiv_frame_animation.h"

#include "engine/io/files.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

constexpr float kEveryFrameRate = 30;

}  // namespace

void KivFrameAnimation::FrameAnimationInit(const std::string& path, int imgageNum) {
  const fs::path folder = Engine::Current().config().packagedFolder / "Resources";
  for (int i = 0; i < imgageNum; ++i) {
    const std::string name = path + std::to_string(i);
    // A missing picture still takes a place, so the ones after it keep their numbers.
    spriteList.push_back(FileSize(folder / (name + ".png")) ? Art(name) : Sprite());
  }
}

void KivFrameAnimation::FrameAnimationPlay(Frames list, Image& myImage, bool loops, int frame) {
  ClearSequence();
  SequenceID = 0;
  Log("_list Count = {0}", list.size());
  sprite_list = std::move(list);
  Log("sprite_list Count = {0}", sprite_list.size());
  Log("image = {0}", image ? image->node().name : "");
  if (!sprite_list.empty()) myImage.SetSprite(sprite_list.front());
  image = myImage;
  loop = loops;
  currentFrameIndex = std::max(frame, 0);
  status = animStatus::running;
}

void KivFrameAnimation::FrameAnimationStop() {
  status = animStatus::stop;
  currentFrameIndex = 0;
  EndEvent();
}

void KivFrameAnimation::ClearSequence() {
  status = animStatus::stop;
  sprite_list.clear();
  Sequence.clear();
}

void KivFrameAnimation::SequenceRule() {
  if (SequenceID == kNoSequence) return;
  // With three lists in Sequence, the ID goes 0, 1, 2 and then kNoSequence: Sequence[0] is never
  // read, and the last list stays loaded, to repeat if `loop` is set.
  if (SequenceID + 1 < std::ssize(Sequence)) {
    sprite_list = Sequence[++SequenceID];
  } else {
    SequenceID = kNoSequence;
  }
}

void KivFrameAnimation::OnUpdate() {
  if (status != animStatus::running) return;
  if (std::fmod(static_cast<float>(Get<Clock>().frame()), kEveryFrameRate / framerate) == 0) ++currentFrameIndex;
  if (currentFrameIndex >= std::ssize(sprite_list)) EndPass();
  if (sprite_list.empty()) return LogError("动画序列帧为空！");
  if (image) image->SetSprite(sprite_list.at(currentFrameIndex));
}

void KivFrameAnimation::EndPass() {
  SequenceRule();
  currentFrameIndex = 0;
  // Copies, since a listener may set another in its own place.
  for (const Callback<>& listener : {CircleEvent, std::exchange(onComplete, {}), changeEvent}) listener();
  if (loop || SequenceID != kNoSequence) return;
  status = animStatus::stop;
  // OnUpdate still shows this index after the stop, so the last sprite stays up: index 4 of five,
  // or 0 for an empty list.
  currentFrameIndex = std::max(static_cast<int>(sprite_list.size()) - 1, 0);
}

}  // namespace tumbo
