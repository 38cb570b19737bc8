// The two clocks of a paint game, which stand still while a finger is on the screen: the wait before Next works again,
// and the spoken reminder.
#pragma once

#include "core/screen.h"
#include "games/paint/paint_rules.h"

namespace tumbo {

class PaintPacer : public ScreenBase {
 public:
  explicit PaintPacer(const PaintTemplate& kind) : kind(kind) {}

  // The wait counts from when Next last became available, not from when it was used.
  bool canNextStep = false;
  float remindTime = 0;

  // What a reminder says from now on: the file, or the built-in sound when there is no file.
  void SetReminder(std::string path, SoundEnum fallback);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool MayRemind() const;
  void Remind();

  const PaintTemplate& kind;
  std::string reminderPath;
  SoundEnum reminderSound = kind.paintReminder;
  float time = 0;
  bool startTiming = false;
};

}  // namespace tumbo
