// What happens while the child does nothing: a repeating reminder by voice and hand, and the two prompts of the older
// band. CommonUIControl drives it from the event bus.
#pragma once

#include "core/screen.h"
#include "core/sound_enum.h"
#include "ui/hand_hint.h"

namespace tumbo {

class Reminders : public ScreenBase {
 public:
  Handle<HandHint> handHandle;
  bool showHand = true;
  bool gameEnd = false;

  // Starts the count. One point is where to tap; two are where to drag to, and from. Otherwise the path stays.
  void Arm(const std::vector<Vec2>& points);
  // For good.
  void Close();
  // As if that many seconds had been counted.
  void SetRemindTime(float seconds);
  // Both count from 0 again; a held count stands still.
  void Hold();
  void Resume();

  void StartOldAgePrompts() { StartRoutine(OldAgePrompts()); }
  // Prompts that start later are cut too.
  void CutOldAgePrompts() { cutOldAgeRemind = true; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool MaySpeak() const;
  void Speak();
  Routine ShowHand();

  Routine OldAgePrompts();
  Task<bool> CountDown(int seconds);
  Routine PlayPrompt();

  float remindTime = 0;
  bool allowRemind = false, startRemindLoop = false, closeHandle = false, cutOldAgeRemind = false;
  Vec2 ClickStartPos;
  std::optional<Vec2> DragTargetPos;
};

// Plays a file, and gives its length once it has started. One that will not start gives 0 after a while, so that nobody
// waits for ever.
Task<float> StartVoice(std::string path);

}  // namespace tumbo
