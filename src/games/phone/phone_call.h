// What the two phone-call games share: the letterbox bars, the loading animation, the clips, the idle chain of reminder
// and farewell, the restart after a cancelled quit, the records, and the way to the next call or the end panel.
//
// Each game names the routines of its phases, so that a restart can stop them by name; and each reads the phase flags
// before it stops anything, since they tell where the child was.
#pragma once

#include "core/model/game_json_model.h"
#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"

namespace tumbo {

class Button;

namespace phone {

// A sound of the question. One that cannot be loaded arrives as silence.
struct Clip {
  ClipRef clip;
  bool arrived = false;
  float length() const { return LengthOf(clip); }
};

// An animation of the question's bundles. One whose bundle cannot be read arrives empty, and is left out.
struct Spine {
  Handle<SkeletonView> view;
  bool arrived = false;
};

// Where the two games differ.
struct CallStyle {
  std::string_view finishGame;  // The game code of "tumbophone_finish".
  void (*reportResult)(std::string_view game);
  std::string_view finishLabel, exitLabel;  // The behaviour records' names.
};

}  // namespace phone

class PhoneCall : public ScreenBase {
 public:
  Handle<Button> returnBtn;
  Handle<Node> raycast, mask, loadingPanel;

  bool subPlay = false, noOperation = true;
  bool tipCountD = false, tipPlay = false, endCountD = false, endPlay = false;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  explicit PhoneCall(phone::CallStyle style) : style(style) {}

  // The idle chain, each step started by its name.
  Routine TipCountDown();
  Routine PlayTipAudio();
  Routine EndCountDown();
  Routine PlayEndAudio();
  void Start(Routine (PhoneCall::*step)(), std::string_view name);
  // After the question: the pulse has begun, and the countdown to the reminder begins.
  void BeginIdleChain() { Start(&PhoneCall::TipCountDown, "TipCountDown"); }
  void StopIdleChain();
  // Restarts the step whose flag was set when the quit question came, from its beginning.
  void RestartIdleStep(bool tipCounting, bool tipPlaying, bool endCounting, bool endPlaying);

  // Seconds of each of the two countdowns.
  virtual float CountdownSeconds() const = 0;
  virtual phone::Clip& Reminder() = 0;
  virtual phone::Clip& Farewell() = 0;
  virtual void OnReminder() {}
  // The pulse that follows the opening and the reminder.
  virtual void ScaleAni() = 0;
  // Grows each of them in turn, `gap` seconds apart, and shrinks it back.
  void PulseInTurn(const std::vector<Handle<Node>>& targets, float gap);
  // After a cancelled quit: the question from its start while it was playing, else the step of the idle chain.
  void RestartCountDown();
  virtual void RestartQuestion() = 0;
  // What stops along with the idle chain.
  virtual void StopQuestion() {}

  // Loads a sound of the question into `into`.
  void LoadClip(const FileRecord& sound, phone::Clip& into);
  static Routine Arrival(const phone::Clip& clip);
  static Routine Arrival(const phone::Spine& spine);
  void Play(const phone::Clip& clip);
  // A bundle of the question's folder, or null when it cannot be had.
  static Task<SkeletonRef> LoadSpine(std::string bundle, std::string asset);

  // Pixels.
  static Vec2 Screen();
  void AddLetterbox();
  // The preloaded loading animation, shown over the game until it is ready.
  Routine ShowLoading();
  void AskToQuit(const phone::Clip& exitAudio);

  void SendFinishRecord() const;
  void SendExitRecord(std::string_view label) const;
  // After the result: the next call's scene, or the end panel.
  void LoadNextCall();

  const phone::CallStyle style;
};

}  // namespace tumbo
