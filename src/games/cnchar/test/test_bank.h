// The rules of both character tests: which characters a run asks and offers, the choices of one question, the list of
// learned characters and what is posted at the end. Plain functions of the bank, the learned list and chance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/game_json_model.h"
#include "engine/base/result.h"

namespace tumbo::cnchar {

using Character = model::TotalQuestionBank;
using Characters = std::vector<Character>;

// Q characters are asked, T are drawn; the rest of the T offer themselves as distractors.
struct RunSize {
  int questions = 0;
  int drawn = 0;
};

struct Run {
  Characters questions;  // In the order they are asked.
  Characters pool;       // Distractors, taken from the front.
  Characters learned;    // What is posted at the end; the question characters are in it from the start.
};

// The learned list as the server keeps it: empty text is the first run. Null for a text that is no list of records.
std::optional<Characters> ReadLearned(std::string_view finishCharact);

// Null when the bank holds too few characters for the run.
std::optional<Run> DrawRun(const Characters& bank, const Characters& learned, RunSize size);

// `distractors` from the pool, avoiding the question's pinyin as far as the pool allows, then the question itself.
// Null when the pool runs dry.
std::optional<Characters> PickChoices(Characters& pool, const Character& question, int distractors);

// Each entry swaps with one at or after it.
template <class List>
void TotalRandomSortStr(List& list);

// {gameId, finishCount, finishCharact}, the list as text.
std::string ResultBody(int gameId, const Characters& learned);

// Where a character's sound is played from: an address, or a file of the module's own cache. A learned character
// comes back with the path that the service kept, and no other file of the device is opened for it.
Result<std::string> VoiceOf(const Character& character);

}  // namespace tumbo::cnchar

#include "engine/scene/random.h"

template <class List>
void tumbo::cnchar::TotalRandomSortStr(List& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) std::swap(list[i], list[RandomInt(i, count)]);
}
