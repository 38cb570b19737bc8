/*
 * Counts frame time towards two goals: making Next available again, and speaking a reminder when
 * nothing is touched. OnUpdate drives both, and a touch ends it early and sets the reminder's
 * count back to zero. Reminders also wait for startTiming, which a delayed callback or a lifted
 * finger sets.
 */
#include "games/paint/paint_pacer.h"

#include "engine/input/input.h"
#include "engine/scene/clock.h"

namespace tumbo {

void PaintPacer::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::StartVolumeOver, UIEventCode::HandRemindEnd});
  reminderPath = testDetail().quesContents->drawOperate.localPath;
}

void PaintPacer::SetReminder(std::string path, SoundEnum fallback) {
  reminderPath = std::move(path);
  reminderSound = fallback;
}

void PaintPacer::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  if (eventCode == UIEventCode::HandRemindEnd) {
    remindTime = 0;
  } else {
    After(audioManager.GetAudioPlayTime(SoundEnum::LetsPaint) + Defines::FirstShowTime(),
          [this] { startTiming = true; });
  }
}

void PaintPacer::OnUpdate() {
  const Input& input = Get<Input>();
  if (!input.touches().empty()) {
    remindTime = 0;
    startTiming = input.pointerWentUp();
    return;
  }
  time += DeltaTime();
  // The count restarts only when this frame is the one that makes Next available. With a cool-down
  // of 2 and Next used when time stands at 5, the following untouched frame allows it again at
  // once.
  if (time > kind.nextCoolDown && !std::exchange(canNextStep, true)) time = 0;

  if (!MayRemind()) return;
  remindTime += DeltaTime();
  if (audioDurationTime == 0) ChangeRemindTime();
  const float interval = kind.remindsByClipInterval ? audioDurationTime : static_cast<float>(Defines::RemindTime());
  if (startTiming && remindTime > interval) Remind();
}

bool PaintPacer::MayRemind() const {
  return main.noOperationRemindType == NoOperationRemindType::SmallAge ||
         main.noOperationRemindType == NoOperationRemindType::OldAgeAndSmallAge;
}

void PaintPacer::Remind() {
  remindTime = 0;
  Log("提醒一次");
  // Counting starts afresh when the sound ends, so its own length does not eat into the next
  // interval.
  const auto countFromEnd = [this](float length) { After(length, [this] { remindTime = 0; }); };
  if (reminderPath.empty()) {
    audioManager.PlayAudio(reminderSound);
    countFromEnd(audioManager.GetAudioPlayTime(reminderSound));
  } else {
    audioManager.PlayAudio(reminderPath, {*this, [=](const ClipRef& clip) { countFromEnd(LengthOf(clip)); }});
  }
}

}  // namespace tumbo
