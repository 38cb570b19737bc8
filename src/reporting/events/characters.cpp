// The events of the character park, in both its forms, and of the character test.
#include "core/level_progress.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

// The newer set already carries kIsTestData, so its events don't add it; events built on
// kOlderTheme have to list it themselves.
constexpr Key kOlderTheme[] = {kEditionNumber, kThemeId};
constexpr Key kNewerTheme[] = {kEditionName, kIsTestData, kLowerThemeId};

// The older park has no month to choose.
Key Month(Text currmonth) { return {"currmonth", NotEmpty(currmonth)}; }

// As the number yyyyMMdd.
int ServerDayOrLocal(Text serverDay) {
  // A serverDay that ParseInt rejects falls through to the system date, and 0 comes back only when
  // both fail.
  if (const auto day = ParseInt(serverDay)) return *day;
  LogError("汉字游戏无法获取服务器日期,临时获取本地日期");
  if (const auto day = ParseInt(Tools::GetSystemDate())) return *day;
  LogError("汉字游戏获取日期失败");
  return 0;
}

// Marks that day, and tells on how many days of its month a level was finished.
int CountFinishingDay(int day) {
  const Main& main = Main::Instance();
  // webID and versionName are part of both keys, so each pairing of the two keeps a count of its
  // own.
  const std::string countKey = "cnwordNumber" + main.webID + main.versionName;
  const std::string dayKey = "cnwordDate" + main.webID + main.versionName;
  const int lastDay = Prefs().Has(countKey) ? Prefs().GetInt(dayKey) : 0;
  // Dividing by 100 drops the two day digits and leaves yyyyMM, so the same month of another year
  // also starts a new count.
  const bool sameMonth = lastDay / 100 == day / 100;
  // A stored 3 from the 30th becomes 4 on the 31st, stays 4 for a second finish that day, and
  // turns into 1 on the first of the next month.
  const int count = (sameMonth ? Prefs().GetInt(countKey) : 0) + (day == lastDay ? 0 : 1);
  Prefs().SetInt(countKey, count);
  if (day != lastDay) Prefs().SetInt(dayKey, day);
  return count;
}

// Gives the number of days that it sent.
int RaiseLevelFinish(Text level, Text serverDay, Text currmonth) {
  // Counting comes first, so the number in the event includes the finish being reported.
  const int days = CountFinishingDay(ServerDayOrLocal(serverDay));
  Raise({"cnword_list_level_finish",
         {kOlderTheme, {"level", level}, {"number", std::to_string(days)}, kIsTestData, Month(currmonth)}});
  return days;
}

}  // namespace

Text WordInterval(int learned) {
  // Limits must rise, because the first one above the number wins: 20 is not below 20, so it lands
  // in the band with limit 50. The views point at string literals and stay valid after the array
  // is gone.
  constexpr std::pair<int, Text> kBandsBelow[] = {
      {10, "学会少于10字"},
      {20, "学会10字及以上且少于20字"},
      {50, "学会20字及以上且少于50字"},
      {75, "学会50字及以上且少于75字"},
      {100, "学会75字及以上且少于100字"},
      {130, "学会100字及以上且少于130字"},
      {160, "学会130字及以上且少于160字"},
  };
  for (const auto& [limit, band] : kBandsBelow) {
    if (learned < limit) return band;
  }
  return "学会160字以上";
}

void CnwordListList(Text currmonth) {
  const Main& main = Main::Instance();
  Log("【BI统计】进入汉字游戏关卡列表统计(每次进程仅上报一次)：versionName:{}；themeId:{}；inspecialthemetype:{}",
      main.versionName, main.themeId, main.InSpecialThemeType);
  Raise({"cnword_list_list", {kOlderTheme, kEntryPath, kIsTestData, Month(currmonth)}});
}

void CnwordListTrophy(Text trophy) {
  Log("【BI统计】成就达成情况统计trophy_{}", trophy);
  Raise({"cnword_list_trophy", {kOlderTheme, {"trophy", trophy}, kIsTestData}});
}

void CnwordListFirstPlay(Text currmonth) {
  Raise(
      {"cnword_list_first_play", {kOlderTheme, kIsTestData, Month(currmonth)}, "点击汉字游戏关卡按钮统计(每天发一次)"});
}

void CnwordListAccomplishment(Text currmonth) {
  Raise({"cnword_list_accomplishment", {kOlderTheme, kIsTestData, Month(currmonth)}, "点击汉字游戏成就按钮统计"});
}

void CnwordListLevelStart(Text level, Text currmonth) {
  Raise({"cnword_list_level_start",
         {kOlderTheme, {"level", level}, kIsTestData, Month(currmonth)},
         "点击汉字游戏关卡按钮统计"});
}

void CnwordListLevelFinish(Text level) {
  const auto& themes = CNData::Instance().CNWthemeId;
  const auto& replies = Get<ThemeReplies>().model;
  // front() needs a non-empty list, so an empty one is mapped to end() and shares the check below
  // with a theme that has no reply.
  const auto reply = themes.empty() ? replies.end() : replies.find(themes.front());
  // Leaving here keeps the stored day and count as they were, since they change only through
  // RaiseLevelFinish.
  if (reply == replies.end()) return LogError("汉字游戏没有第一关的数据,不上报");

  const int days = RaiseLevelFinish(level, reply->second.data.today, "");
  const Main& main = Main::Instance();
  Log("【BI统计】完成汉字游戏关卡统计：versionName:{}；themeId:{}；level:{}；number:{}", main.versionName, main.themeId,
      level, days);
}

// Unlike CnwordListLevelFinish it has no early exit: without a usable chinesetoday the system date
// is counted.
void ChineseCharacterLevelFinish(Text level, Text currmonth) {
  RaiseLevelFinish(level, LevelProgress::Instance().chinesetoday, currmonth);
}

void ChineseCharacterNew_finishword(Text wordinterval) {
  Log("学会汉字(全部)指定数量的人数上报成功=={}", wordinterval);
  Raise({"chinesecharacternew_finishword", {kNewerTheme, {"wordinterval", NotEmpty(wordinterval)}}});
}

void ChineseCharacterNew_finishnodes(Text currmonth, Text nodes) {
  Raise({"chinesecharacternew_finishnodes", {kNewerTheme, Month(currmonth), {"nodes", NotEmpty(nodes)}}});
}

void ChineseCharacterNew_GetBadgeNums(int nums) {
  Raise(
      {"chinesecharacternew_getbadgenums", {kEditionName, kLowerThemeId, kIsTestData, {"nums", std::to_string(nums)}}});
}

// The empty defaults are for the log lines alone; the event gets the optionals themselves, so an
// absent one leaves its key out.
void ChineseCharacter_intoandfinish_BI(MaybeText stagegame, MaybeText wordinterval, MaybeText gametemplates) {
  Log("【BI统计】汉字大测试-游戏阶段{}", stagegame.value_or(""));
  Log("【BI统计】汉字大测试-学会的汉字数量区间{}", wordinterval.value_or(""));
  Raise({"chinesecharacter_intoandfinish",
         {kNewerTheme, {"stagegame", stagegame}, {"wordinterval", wordinterval}, {"gametemplates", gametemplates}}});
}

}  // namespace tumbo::UpLoadBILog
