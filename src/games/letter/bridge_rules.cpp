/*
 * Draws and removes the letters of a stage and decides beforehand whether a level can be played at
 * all. The pool's two lists are matched by index, so a removal takes the same index out of both.
 * ShuffleChoices builds on what CourseIsPlayable checks: at least kPlanks choices, one of which
 * carries the answer's key.
 */
#include "games/letter/bridge_rules.h"

#include "engine/base/limits.h"
#include "engine/base/strings.h"
#include "engine/scene/random.h"

namespace tumbo::bridge {

PairedPool PairedPool::Of(const std::vector<model::LetterBiscuitsList>& pictures,
                          const std::vector<model::SoundData>& sounds) {
  PairedPool pool{.pictures = pictures};
  // The lists may differ in length; size() takes the shorter, so of five pictures and four sounds
  // only indexes 0 to 3 can be drawn.
  for (const model::SoundData& sound : sounds) pool.sounds.emplace_back(sound.localPath);
  return pool;
}

std::optional<LetterPick> PairedPool::Draw() {
  if (size() == 0) return std::nullopt;
  const int r = RandomInt(0, size());
  LetterPick pick{pictures[r], sounds[r]};
  pictures.erase(pictures.begin() + r);
  sounds.erase(sounds.begin() + r);
  return pick;
}

void PairedPool::Remove(const LetterPick& letter) {
  const std::string path(letter.picture.localPath);
  auto at = std::ranges::find_if(pictures, [&](const auto& picture) { return std::string(picture.localPath) == path; });
  int index = static_cast<int>(at - pictures.begin());
  // A picture that isn't found gives the end of its list, which is never below size(), so the
  // sound is tried next; if that is missing too, nothing is removed.
  if (index >= size()) index = static_cast<int>(std::ranges::find(sounds, letter.sound) - sounds.begin());
  if (index >= size()) return;
  pictures.erase(pictures.begin() + index);
  sounds.erase(sounds.begin() + index);
}

void ShuffleChoices(std::vector<model::ChoiceObj>& choices, int answer) {
  const int count = static_cast<int>(choices.size());
  for (int i = 0; i < count; ++i) std::swap(choices[i], choices[RandomInt(i, count)]);
  const auto right = std::ranges::find_if(choices, [answer](const auto& choice) { return choice.key == answer; });
  // A right choice at index 4 trades places with one of 0 to 2; one already there stays.
  if (right - choices.begin() >= kPlanks) std::swap(*right, choices[RandomInt(0, kPlanks)]);
}

bool CourseIsPlayable(const std::vector<TestDetails>& questions, size_t first) {
  constexpr size_t kEndingSpeeches = 2;
  // Comes first because it also guards the reads of questions[0] below.
  if (questions.size() < first + kStages) return false;
  if (questions[0].quesContents->successAudioList.size() < kEndingSpeeches) return false;
  // The first question's scroll time paces the opening, however long; only one that no lesson could mean is no play.
  if (questions[0].quesContents->moveSpeed > limits::kLongestContentWaitSeconds) return false;
  for (size_t stage = first; stage < first + kStages; ++stage) {
    const QuesContent& content = questions[stage].quesContents;
    const auto answer = ParseInt(content.answer);
    const auto& choices = content.choiceList;
    if (!answer || choices.size() < size_t{kPlanks}) return false;
    if (std::ranges::none_of(choices, [&](const auto& choice) { return choice.key == *answer; })) return false;
  }
  return true;
}

HomeTimes CourseHomeTimes(int scrollSeconds) {
  constexpr float kCarLonger = 0.4f;
  // Integer division drops the remainder before the cast: 20 gives a car move of 2.4, a wait of 2
  // and a road move of 10.
  return {.car = static_cast<float>(scrollSeconds / 8) + kCarLonger,
          .wait = static_cast<float>(scrollSeconds / 8),
          .road = static_cast<float>(scrollSeconds / 2)};
}

bool EnoughPlanks(const PairedPool& question, const GlobalControlLetter* hub) {
  // A game that draws its own letters refills a short pool at each stage and leaves a plank of an empty pool blank,
  // so one letter is enough to play it.
  if (!hub) return question.size() >= 1;
  if (question.size() < kPlanks) return false;
  return LettersLeft(*hub) >= size_t{kStages};
}

}  // namespace tumbo::bridge
