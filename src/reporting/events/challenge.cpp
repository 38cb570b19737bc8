// The events of the challenge.
#include "engine/base/strings.h"
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

// Festival challenges are filed under months that no course has.
std::optional<std::string> ChallengeMonth() {
  const Main& main = Main::Instance();
  // Festivals "2" and "4" have a month of their own; any other value, "3" included, keeps the
  // course's month.
  if (main.isFestival == "2") return "209909";
  if (main.isFestival == "4") return "209910";
  return main.courseMonth;
}

// Rows in this file use this key and not kCourseMonth, or festival events would be filed under the
// course's month.
constexpr Key kMonth{"month", ChallengeMonth};
constexpr Key kChild[] = {kIsTestData, kPeriod, kAgeAsVersion};
// Puts the month before the plan. Rows that send the plan first list kChild, kPlanId and kMonth
// one by one.
constexpr Key kChallenge[] = {kChild, kMonth, kPlanId};

void LogIfPresent(Text label, MaybeText value) {
  if (value) Log("【BI统计】{}{}", label, *value);
}

// Only a number is checked; any other text is sent as it is.
bool RefusePercentage(MaybeText text, Text complaint) {
  // Text that does not parse counts as 0 and passes. A missing value passes too, and the event
  // then goes out without that key. "0" and "100" are accepted, "101" and "-1" refused.
  const int percent = ParseInt(text.value_or("")).value_or(0);
  if (percent >= 0 && percent <= 100) return false;
  Log("【BI统计】{}{}", complaint, percent);
  return true;
}

}  // namespace

void BigChallengeFive() {
  Raise({"bigchallengefive",
         {kChallenge, kEntryPath, kWeekPair},
         "统计进入大挑战的数量：monthage:{monthage}；inspecialthemetype:{entry}；webid:{webID}"});
}

void BigChallengeFive_getintolist_BI() {
  Raise({"bigchallengegame_getintolist",
         {kChallenge, kEntryPath, kWeekPair},
         "大挑战-Tumbo挑战赛统计：inspecialthemetype:{entry}；webid:{webID}"});
}

// Sends the course's version under "version", where kChild would send the month age, so the keys
// are listed singly.
void BigChallengeFive_listclickstar_BI() {
  Raise({"bigchallengegame_listclickstar",
         {kIsTestData, kPeriod, {"version", &Main::courseVersion}, kMonth, kPlanId, kWeekPair},
         "统计大挑战点击开始挑战按钮的数量"});
}

// An empty intotype is turned into no value, which leaves the key out.
void BigChallengeFive_listclickblindbox_BI(Text intotype) {
  Raise({"bigchallengegame_listclickblindbox",
         {kChallenge, {"intotype", NotEmpty(intotype)}},
         "统计大挑战点击盲盒按钮的数量和完成进入盲盒"});
}

void BigChallengeFive_listclicktreurn_BI() {
  Raise({"bigchallengegame_listclicktreurn", {kChallenge}, "统计大挑战点击列表画面返回按钮的数量"});
}

void BigChallengeFive_geiintogame_BI() {
  Raise({"bigchallengegame_geiintogame", {kChild, kPlanId, kMonth, kWeekPair}, "统计大挑战成功载入游戏界面"});
}

void RaceStartReport() {
  // A reference, so that the reset reaches the shared fields and not a copy.
  BIData& fields = Main::Instance().upLoadBI;
  // The completion stays the last race's until this race completes a question.
  fields.quesnums = "0";
  BigChallengeFive_geiintogame_BI();
}

// Without a number the event is still sent, but has no "quesnum" and no second log line.
void BigChallengeFive_quesprogress_BI(MaybeText quesnum) {
  Raise({"bigchallengegame_quesprogress",
         {kChild, kPlanId, kMonth, kWeekPair, {"quesnum", quesnum}},
         "统计大挑战答题进度(0题,1题,2题.....),完成相应题目时，退出游戏"});
  LogIfPresent("答题进度第几题===========", quesnum);
}

// Nothing is measured here: the caller times the race and passes the result as text.
void BigChallengeFive_answertime_BI(MaybeText questime) {
  Raise(
      {"bigchallengegame_answertime",
       {kChallenge, kWeekPair, {"questime", questime}},
       "统计大挑战答题时长(从用户成功载入大挑战游戏时开始计算时间，到用户退出大挑战时停止，统计各时间段用户数、次数"});
  LogIfPresent("main.upLoadBI.questimes=======", questime);
}

// "1" means right here, the opposite of the codes that CorrectLabel reads, so the two must not be
// exchanged.
void BigChallengeFive_quescorrect_BI(MaybeText quesnum, MaybeText topicId, bool is_correct) {
  Raise({"bigchallengegame_quescorrect",
         {kChild,
          kPlanId,
          {"is_correct", is_correct ? "1" : "0"},
          kMonth,
          kWeekPair,
          {"quesnum", quesnum},
          {"topicId", topicId}},
         "统计大挑战每道题目答对数量"});
  LogIfPresent("每道题目答对quesnum============", quesnum);
  LogIfPresent("每道题目题目id============", topicId);
}

void BigChallengeFive_successfullyuser_BI(MaybeText gameresults) {
  Raise({"bigchallengegame_successfullyuser",
         {kChallenge, {"gameresults", gameresults}, kWeekPair},
         "统计大挑战完成时用户胜利次数"});
}

void BigChallengeFive_successfullyjw_BI() {
  Raise({"bigchallengegame_successfullyjw", {kChallenge, kWeekPair}, "统计大挑战完成时Tumbo胜利次数"});
}

void BigChallengeFive_draw_BI() {
  Raise({"bigchallengegame_draw", {kChallenge, kWeekPair}, "统计大挑战完成时平局次数"});
}

void BigChallengeFive_largeupgradechallengecompletion_BI(MaybeText completionrate) {
  // Checked before Raise, so a refused rate leaves only the complaint in the log and sends
  // nothing.
  if (RefusePercentage(completionrate, "完成率不符合规范,不上报")) return;
  Raise({"cls_large_upgrade_challenge_completion",
         {kChallenge, kWeekPair, {"completionrate", completionrate}},
         "统计大挑战完成率"});
  LogIfPresent("完成率====", completionrate);
}

// Follows the same rule as the completion rate, with its own complaint and key.
void BigChallengeFive_largeupgradechallengeaccuracy_BI(MaybeText accuracys) {
  if (RefusePercentage(accuracys, "正确率不符合规范,不上报")) return;
  Raise({"cls_large_upgrade_challenge_accuracy",
         {kChallenge, kWeekPair, {"accuracys", accuracys}},
         "大挑战完成后统计答题正确率(全部题目)"});
  LogIfPresent("正确率============", accuracys);
}

void BigChallengeFive_firstpositiverate_BI(MaybeText topicId, MaybeText isfinished, MaybeText islearned,
                                           MaybeText iscorrect) {
  // All three festival kinds are left out, including "3", which ChallengeMonth treats like an
  // ordinary course.
  if (IsOneOf(Main::Instance().isFestival, "2", "3", "4")) return;
  // The labels are worked out once because both the item and the log lines below use them. "0" for
  // isfinished becomes "未学完", while an unknown "7" stays "7".
  const MaybeText finished = FinishedLabel(isfinished);
  const MaybeText learned = LearnedLabel(islearned);
  const MaybeText correct = CorrectLabel(iscorrect);
  Raise({"cls_large_upgrade_challenge_firstpositiverate",
         {kChallenge,
          {"topicid", topicId},
          {"isfinished", finished},
          {"islearned", learned},
          {"iscorrect", correct},
          kWeekPair},
         "大挑战首正率"});
  // A missing value is logged as blank here, although its key is absent from the item.
  Log("topicId==={}", topicId.value_or(""));
  Log("isfinished==={}", finished.value_or(""));
  Log("islearned==={}", learned.value_or(""));
  Log("iscorrect==={}", correct.value_or(""));
}

}  // namespace tumbo::UpLoadBILog
