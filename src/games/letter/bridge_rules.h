// The bridge's rules: where the right plank stands in each stage, and the pools that the planks' letters are drawn
// from, each picture with its sound.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/model/file_records.h"
#include "core/model/game_json_model.h"
#include "games/letter/letter_draw.h"

namespace tumbo::bridge {

inline constexpr int kStages = 3, kPlanks = 3;
// The slot (0 is the left) of the right plank in stages 0, 1 and 2.
inline constexpr std::array<int, kStages> kRightSlots{1, 2, 0};
// A pinyin pool that holds this many or fewer is filled again from the question.
inline constexpr int kRefillAt = 2;

// Pictures and their sounds, index for index. An entry leaves both lists when it is drawn, so the two never drift.
struct PairedPool {
  std::vector<model::LetterBiscuitsList> pictures;
  std::vector<std::string> sounds;

  static PairedPool Of(const std::vector<model::LetterBiscuitsList>& pictures,
                       const std::vector<model::SoundData>& sounds);
  // The entries that have both a picture and a sound.
  int size() const { return static_cast<int>(std::min(pictures.size(), sounds.size())); }
  // A random entry, removed. Nothing from an empty pool.
  std::optional<LetterPick> Draw();
  // Removes the entry of this letter, found by its picture's local path, or else by its sound.
  void Remove(const LetterPick& letter);
};

// The course's stage: its choices in a random order, of which the first three show. A right choice that the shuffle
// put further back takes one of the three places at random, so that the stage can always end.
void ShuffleChoices(std::vector<model::ChoiceObj>& choices, int answer);

// Whether a course play from question `first` on has its three stages, each with three choices of which one is the
// answer, and the two speeches of its ending.
bool CourseIsPlayable(const std::vector<TestDetails>& questions, size_t first);

// The drive home of the course, from the scroll time of its first question: the car's move, the wait after it and the
// road's move, in whole seconds as the scroll time is divided.
struct HomeTimes {
  float car, wait, road;
};
HomeTimes CourseHomeTimes(int scrollSeconds);

// Whether a level can fill the three stages: for a game that takes its letters from the airship, three planks with a
// sound each and three letters left there with their sounds; for one that draws its own, one letter with its sound.
bool EnoughPlanks(const PairedPool& question, const GlobalControlLetter* hub);

}  // namespace tumbo::bridge
