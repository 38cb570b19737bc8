// What every letter and pinyin game screen is built from: its scale, its pictures from the question, the opening
// with transition and title, and the idle reminder.
#pragma once

#include <functional>

#include "core/model/file_records.h"
#include "core/screen.h"
#include "core/sound_enum.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"

namespace tumbo {

// The screen height against the phone's or the pad's reference height.
float FrameRatio();

// A picture of the question on `image` once it has been read, sliced as the letter games' pictures are.
void ShowQuestionPicture(Handle<Image> image, const FileRecord& file);

// The transition from 1.5 s into its "once", then the title's "appear" and "disappear" behind the mask. It ends when
// the title has gone, which is when a game asks its first question.
Routine PlayOpening(Handle<SkeletonView> transition, Handle<SkeletonView> title, Handle<Node> mask);

// Ends a level that cannot go on with the error dialog. The game's routines and its reminder stop first, so that
// nothing plays on behind the dialog or reads what the level lacks.
void QuitLevel(Component& game, std::string_view message);

// The idle reminder. While it is armed, each run waits `delay`, plays the tip, waits its length and then lets the game
// say its target again; the next run starts the frame after. A tap disarms it: the running reminder stops, and arming
// it again starts a fresh delay.
class GameTipSound : public Component {
 public:
  float delay = 10;
  SoundEnum tip = SoundEnum::ClickRemind;
  std::function<void()> playTarget;
  // When set, the whole reminder in place of the tip and the target, so that the next delay starts when it has ended.
  std::function<Routine()> speech;
  // The speech runs beside the reminder, which ends as it starts: the next delay counts from the speech's start.
  bool speechRunsApart = false;

  bool istipsound = false;  // The game waits for the child.
  bool istip = false;       // A reminder runs.

  void Arm() { istipsound = true; }
  void Disarm();

 protected:
  void OnUpdate() override;

 private:
  Routine Remind();
  RoutineHandle gametip, spoken;
};

}  // namespace tumbo
