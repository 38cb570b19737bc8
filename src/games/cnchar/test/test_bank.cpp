/*
 * Turns the learned list from text into records, draws a run from the bank and writes the list
 * back as text. DrawRun fills a Run with questions, distractors and the learned list; PickChoices
 * then takes distractors out of that pool, so the pool shrinks with each question.
 */
#include "games/cnchar/test/test_bank.h"

#include "core/paths.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace tumbo::cnchar {
namespace {

bool HasSound(const Character& character) { return !character.charactAudio.localPath.empty(); }

bool Holds(const Characters& list, const Character& character) {
  return std::ranges::any_of(list, [&](const Character& entry) { return entry.key == character.key; });
}

void AddQuestions(Run& run) {
  for (const Character& question : run.questions) {
    if (!Holds(run.learned, question)) run.learned.push_back(question);
  }
}

// The first Q of `drawn` are asked, the rest offered.
void Split(Run& run, const Characters& drawn, RunSize size) {
  run.questions.assign(drawn.begin(), drawn.begin() + size.questions);
  run.pool.assign(drawn.begin() + size.questions, drawn.begin() + size.drawn);
}

}  // namespace

std::optional<Characters> ReadLearned(std::string_view finishCharact) {
  if (Trim(finishCharact).empty()) return Characters{};
  auto list = ReadJson<JsonList<Character>>(finishCharact);
  // Kept apart from an empty list, which DrawRun would take for a first run, so that earlier
  // progress would be left out.
  if (!list) return std::nullopt;
  return Characters(list->begin(), list->end());
}

std::optional<Run> DrawRun(const Characters& charactList, const Characters& learned, RunSize size) {
  // Split builds its ranges from these numbers, so a negative or reversed pair must stop here.
  if (size.questions < 1 || size.drawn < size.questions) return std::nullopt;
  const auto drawn = static_cast<size_t>(size.drawn);
  Characters bank = charactList;
  TotalRandomSortStr(bank);
  Run run;
  if (learned.empty()) {
    Log("第一次学习");
    if (bank.size() < drawn) return std::nullopt;
    Split(run, bank, size);
    AddQuestions(run);
    return run;
  }
  if (charactList.size() < drawn) return std::nullopt;
  if (learned.size() >= charactList.size()) {
    Log("全部汉字已经学习完成");
    run.learned = learned;
    Split(run, bank, size);
    return run;
  }

  Log("学习了一部分汉字");
  for (Character entry : learned) {
    // A learned character leaves the bank, so what remains there is unlearned. One whose own sound
    // path is empty stays in the bank and out of the learned list, to be asked as new. Fields are
    // copied before the erase, which invalidates the iterator.
    const auto known = std::ranges::find(bank, entry.key, &Character::key);
    if (known != bank.end() && HasSound(entry)) {
      entry.character = known->character;
      entry.charactPinyin = known->charactPinyin;
      entry.charactAudio.localPath = known->charactAudio.localPath;
      bank.erase(known);
    } else if (known != bank.end()) {
      LogError("异常!学会的汉字音频路径错误!");
    }
    if (HasSound(entry)) run.learned.push_back(std::move(entry));
  }
  if (bank.size() >= drawn) {
    Split(run, bank, size);
  } else {
    // Unlearned characters are asked first, and learned ones fill up.
    TotalRandomSortStr(run.learned);
    // With 38 to draw and 30 unlearned, 8 learned ones are added at the end. If even the questions
    // reach into those, AddQuestions skips them by key.
    Characters filled = bank;
    for (const Character& entry : run.learned) {
      if (filled.size() == drawn) break;
      filled.push_back(entry);
    }
    if (filled.size() < drawn) return std::nullopt;
    Split(run, filled, size);
  }
  AddQuestions(run);
  return run;
}

std::optional<Characters> PickChoices(Characters& pool, const Character& question, int distractors) {
  Characters choices;
  // Everything before the cursor shares the question's pinyin. For "ma" and a pool of ma, li, ma,
  // hu, two picks take li and hu and leave both ma.
  size_t cursor = 0;
  for (int picked = 0; picked < distractors;) {
    // Earlier picks have already left the pool by then, so a failed call cannot simply be
    // repeated.
    if (pool.empty()) return std::nullopt;
    if (pool[cursor].charactPinyin != question.charactPinyin) {
      choices.push_back(pool[cursor]);
      pool.erase(pool.begin() + static_cast<ptrdiff_t>(cursor));
      if (cursor >= pool.size()) cursor = 0;
    } else if (cursor + 1 != pool.size()) {
      ++cursor;
      continue;
    } else {
      // Every entry left sounds the same, so the first one has to do.
      if (cursor > 0) --cursor;
      choices.push_back(pool.front());
      pool.erase(pool.begin());
    }
    ++picked;
  }
  choices.push_back(question);
  return choices;
}

std::string ResultBody(int gameId, const Characters& learned) {
  Json::Array list;
  for (const Character& character : learned) list.push_back(ToJson(character));
  // The list is dumped by itself and stored as a string, the form ReadLearned parses; an empty one
  // becomes "[]".
  const Json body = Json::Object{{"gameId", gameId},
                                 {"finishCount", static_cast<int64_t>(learned.size())},
                                 {"finishCharact", Json(std::move(list)).Dump()}};
  return body.Dump();
}

Result<std::string> VoiceOf(const Character& character) {
  constexpr std::string_view kScheme = "file://";
  const std::string path(character.charactAudio.localPath);
  if (path.empty()) return Failure{"the character has no sound"};
  if (path.starts_with("http://") || path.starts_with("https://")) return path;
  // The path is checked without its scheme but returned with it. A bare path with no scheme fails
  // as well.
  if (path.starts_with(kScheme) && Tools::IsInCache(fs::path(path.substr(kScheme.size())))) return path;
  return Failure{fmt::format("{} lies outside the module's own files", path)};
}

}  // namespace tumbo::cnchar
