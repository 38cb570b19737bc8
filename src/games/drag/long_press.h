// The long-press game: a figure that moves on only while a toddler keeps a finger on the screen.
#pragma once

#include "engine/audio/sound_source.h"
#include "engine/tween/tween.h"
#include "games/drag/animation_game.h"

namespace tumbo {

class LongPressAniControl : public AnimationGame {
 public:
  LongPressAniControl() : AnimationGame({SceneIndex::LongPressGame, "longpress", "资源加载错误003"}) {}

 protected:
  Task<bool> Play(SkeletonView& figure, std::vector<ClipRef> audioClips) override;
};

// Goes on the figure's own node.
class LongPressHandle : public ScreenBase {
 public:
  LongPressHandle(SkeletonView& spineAni, std::vector<ClipRef> audioClips)
      : spineAni(spineAni), audioClips(std::move(audioClips)) {}

  // Ends when the interaction has.
  Routine Play();
  // The rest plays by itself, or has played.
  bool spineEnd = false;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Routine Invite();
  void PointerDown();
  void PointerUp();
  void startPress();
  void stopPress();
  void RampSpeed(float from, float to);
  void AudioControl(bool pause) const;
  void HandleAnimationStateEvent(const SkeletonEvent& event);
  void RemindAfter(float seconds);

  Handle<SkeletonView> spineAni;
  std::vector<ClipRef> audioClips;
  Handle<SoundSource> audioSource;  // For the interaction's sounds, which pause with it.
  Playback interaction;
  RoutineHandle invitation, pressing;
  Tween ramp;
  bool isPointerDown = false, startTiming = false;
  float time = 0, LocalRemindTime = 5;
};

}  // namespace tumbo
