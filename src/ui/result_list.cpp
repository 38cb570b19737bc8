/*
 * Reads and writes the pending list, chooses the `info` text of an exit, and joins that exit to
 * the list. Both merges take the list by value and return the new one. They either change the last
 * record's `info` or append a record, whose form depends on whether the first record has a
 * "gameId".
 */
#include "ui/result_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

constexpr int kLastMonthWithoutChallengeHome = 202408;

// A replay that is cut short adds no record: the one of the first play says how the child left.
ResultList MarkReplayed(ResultList pending, std::string_view info) {
  if (pending.empty()) return pending;
  if (pending.size() > 1 && !pending.back().Has("info")) Log("没有缓存重做试一试的情况????");
  SetInfoUnlessError(pending.back(), info);
  return pending;
}

}  // namespace

// One item that is not an object fails the whole list.
Result<ResultList> ParseResults(std::string_view text) {
  if (text.empty()) return ResultList{};
  const auto json = Json::Parse(text);
  if (!json) return json.failure();
  if (!json->isArray() || !std::ranges::all_of(json->items(), &Json::isObject)) return Failure{"not a list of records"};
  return json->items();
}

std::string WriteResults(const ResultList& results) { return Json(results).Dump(); }

void SetInfoUnlessError(Json& record, std::string_view info) {
  if (record["info"].text() != "error") record.Set("info", info);
}

// Only theme "1" without an update gives the empty text.
std::string IsExit(std::string_view specialTheme, bool isUpdate) {
  return specialTheme == "1" && !isUpdate ? "" : "exit";
}

std::string AlertExitInfo(const ExitCase& exit) {
  if (exit.specialTheme == "3") {
    const auto month = ParseInt(exit.courseMonth);
    // For a finished challenge "202408" gives "finish" and "202409" gives "challengeHome". A month
    // that does not parse counts as a later one.
    const bool hasChallengeHome = !month || *month > kLastMonthWithoutChallengeHome;
    return exit.isChallengeFinish && hasChallengeHome ? "challengeHome" : "finish";
  }
  if (exit.specialTheme != "4") return IsExit(exit.specialTheme, exit.isUpdate);
  Log("大挑战中途退出==={}", exit.isChallengeFinish ? "True" : "False");
  if (exit.isChallengeFinish) return "challengeHome";
  Log("大挑战中途退出====={}", exit.courseHome);
  return exit.courseHome == "1" ? "exit_ChallengeHome" : "exit";
}

ResultList MergeAlertExit(ResultList pending, Json exit, bool redoing, std::string_view specialTheme) {
  const std::string info = specialTheme == "3" ? "finish" : IsExit(specialTheme, false);
  // The new exit is dropped here; an empty list stays empty.
  if (redoing || pending.empty()) return MarkReplayed(std::move(pending), info);
  // After such a record the exit keeps only its two times and the info; otherwise it goes in
  // whole, with the info it came with.
  if (pending.front().Has("gameId")) {
    exit = Json::Object{{"gameStartTime", exit["gameStartTime"]}, {"gameEndTime", exit["gameEndTime"]}, {"info", info}};
  }
  pending.push_back(std::move(exit));
  return pending;
}

ResultList MergePauseExit(ResultList pending, Json exit, bool redoing, std::string_view specialTheme) {
  const std::string info = IsExit(specialTheme, false);
  if (redoing) return MarkReplayed(std::move(pending), info);
  // Unlike the alert's merge, a list of one record comes back unchanged. Replaying is tested
  // first, so then even a single record gets its info.
  if (pending.size() < 2) return pending;
  pending.push_back(pending.front().Has("gameId") ? Json(Json::Object{{"info", info}}) : std::move(exit));
  return pending;
}

}  // namespace tumbo
