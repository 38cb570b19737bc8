// The events of course lessons and course flows.
#include "core/level_progress.h"
#include "engine/io/store.h"
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

std::optional<std::string> QuestionId() { return std::to_string(Main::Instance().curr_testId); }
std::optional<std::string> QuestionNumber() { return std::to_string(LevelProgress::Instance().CurrQuesIndex); }

// Member pointers stand in for values, which lets these lists be constants while each event still
// reads Main and BIData as they are when it is raised.
constexpr Key kModule[] = {kIsTestData, {"version", &Main::courseVersion}, kCourseMonth, {"courseID", &Main::courseId}};
constexpr Key kUnit{"unit", &Main::unitMark};
constexpr Key kCourse[] = {kCourseMonth, kPlanId, {"courseid", &Main::courseId}, {"coursename", &Main::courseName}};
constexpr Key kFlow[] = {kIsTestData, kAgeAsVersion, kCourse};
// The week is already part of this list, so the three events that use it don't add kWeekPair,
// while FlowClick and FlowFinish add it after kFlow.
constexpr Key kFlowOver[] = {{"version", &BIData::monthage}, kCourse, kWeekPair};

// Only looks and never stores, so the answer stays "1" until other code writes the key; a report
// has to be raised before that to count as the first.
Text IsFirstTime(Text storedKey) { return Prefs().Has(storedKey) ? "0" : "1"; }

void RaiseLeave(Text name, Text storedKey, bool withUnit) {
  Raise({name,
         {kModule,
          kUnit.If(withUnit),
          {"exitGameID", QuestionId},
          {"gameNo", QuestionNumber},
          {"isFirst", IsFirstTime(storedKey)},
          {"exitQuesType", &Main::curr_quesType},
          {"exitsubType", &Main::curr_subType}}});
}

// The value's place in the list decides its label, counted from zero. The first five follow the
// same order as ThemeEntryReport, so new labels belong at the end.
MaybeText EntryLabel() {
  return LabelOf(Main::Instance().InSpecialThemeType,
                 {"首页banner广告", "内部扫码", "外部扫码", "首页弹窗广告", "每日推荐", "旧版全部内容的绘本",
                  "签到底部广告", "2309横版课程首页的广告", "首页金刚区点击", "视频合集广告"});
}

// "2" for a flow that is read, "3" for one that is played.
MaybeText FlowType(Text flow) {
  if (flow == "1") return "2";
  if (flow == "2") return "3";
  // Flow "3" can be either kind, so the scene being shown decides; a flow outside "1" to "3" gives
  // nothing and its key stays out of the item.
  if (flow == "3") return Main::Instance().currentScene == SceneIndex::PictureBook ? "2" : "3";
  return std::nullopt;
}

std::string CompletionRate(Text flow, bool dropOut) {
  if (flow != "2") return dropOut ? "0" : "100";
  // The child may leave before the questions have arrived.
  const size_t total = Main::Instance().testDetails.size();
  // Stops a division by zero, which in floats would be formatted as text such as nan.
  if (total == 0) return "0";
  // A child who leaves hasn't finished the current question, so it is taken off: leaving at index
  // 4 of 8 gives 3 / 8 and "37.5", while finishing at index 8 gives "100".
  const int done = LevelProgress::Instance().CurrQuesIndex - (dropOut ? 1 : 0);
  return fmt::format("{:.7g}", static_cast<float>(done) / static_cast<float>(total) * 100);
}

}  // namespace

// Everything but the test flag is taken from Main::upLoadBI, which must have been filled for this
// question first. The version falls back to fields.version when versionName is empty.
void EachQuesDoneReport() {
  const BIData& fields = Main::Instance().upLoadBI;
  Raise({"cls_play_game",
         {{"version", fields.versionName.empty() ? fields.version : fields.versionName},
          kIsTestData,
          {"month", fields.month},
          {"unit", fields.unit},
          {"courseID", fields.courseID},
          {"gameId", fields.gameId},
          {"gameNo", fields.gameNo},
          {"gameType", fields.gameType},
          {"subType", fields.subType},
          {"subId", fields.subId},
          {"result", fields.result},
          {"theFirstTime", fields.theFirstTime}}});
}

void OldSingleChoiceSub3To1Enter() { Raise({"old_singlechoice_sub3to1_enter", {kIsTestData}}); }

void OldSingleChoiceSub3To1Exit() { Raise({"old_singlechoice_sub3to1_exit", {kIsTestData}}); }

void AutoJumpModule() {
  Raise({"cls_automatic_jump",
         {kIsTestData,
          {"type", &BIData::type},
          {"currentUnit", &BIData::currentUnit},
          {"currentModule", &BIData::currentModule},
          {"targetUnit", &BIData::targetUnit},
          {"targetModule", &BIData::targetModule}}});
}

void AutonaticJumpBI() {
  Raise({"cls_large_test_automatic_jump",
         {kIsTestData,
          {"version", &BIData::version},
          kCourseMonth,
          kUnit.As("currentUnit"),
          {"targetModule", "2"},
          kEditionNumber,
          kThemeId}});
}

void CommonGameEntry_category_BI(Text gametype) {
  const bool followsCourse = gametype == "Tumbo挑战赛" || gametype == "我的挑战卡";
  // The two types named above carry the course month and the others Main::monthMax; with an empty
  // gametype, month.If below drops the key altogether.
  const Key month = followsCourse ? kCourseMonth : Key("month", &Main::monthMax);
  Raise({"cls_commongameentry_category",
         {kIsTestData,
          kPeriod,
          kAgeAsVersion,
          {"intocategory", EntryLabel()},
          {"gametype", NotEmpty(gametype)},
          month.If(!gametype.empty())}});
}

void LargeTestLeave() { RaiseLeave("cls_large_test_leave", "large_test_module", false); }
void MiddleTestLeave() { RaiseLeave("cls_middle_test_leave", "middle_test_module", true); }
void MiddleTryLeave() { RaiseLeave("cls_middle_try_leave", "middle_try_module", true); }
void LargeExercisLeave() { RaiseLeave("cls_large_exercise_leave", "large_exercise_module", true); }

// Reads the same stored key as LargeTestLeave, so both events of one exit agree on isFirst.
void largeTestComrate(Text hasFinished) {
  Raise({"cls_large_test_comrate",
         {kModule, {"isFirst", IsFirstTime("large_test_module")}, {"hasFinished", hasFinished}}});
}

void LeaveReport(Text hasFinished) {
  const Main& main = Main::Instance();
  const bool isPractice = main.gameType == "1";
  // The middle pair needs period "1" and a courseVersion other than "4". With period "1",
  // courseVersion "4" and gameType "2" the call passes both ifs and raises the two large test
  // events.
  if (main.period == "1" && main.courseVersion != "4") return isPractice ? MiddleTestLeave() : MiddleTryLeave();
  if (isPractice) return LargeExercisLeave();
  LargeTestLeave();
  largeTestComrate(hasFinished);
}

// Labels are counted from zero, so gameType "1" gives "2" and "2" gives "3"; a value without a
// label falls back to "1".
Text CurrentFlow() { return LabelOf(Main::Instance().gameType, {"1", "2", "3"}).value_or("1"); }

void FlowClick(Text flow) {
  constexpr std::pair<Text, std::string Main::*> kRequired[] = {
      {"monthage", &Main::monthage}, {"courseMonth", &Main::courseMonth}, {"basicId", &Main::basicId},
      {"courseId", &Main::courseId}, {"courseName", &Main::courseName},
  };
  // Names travel with the member pointers so the log can say which field was missing; the first
  // empty one ends the call without an event.
  for (const auto& [name, field] : kRequired) {
    if ((Main::Instance().*field).empty()) return LogError("{}为空不上报,flow={}", name, flow);
  }
  Raise({"cls_large_flow_click", {kFlow, {"flow", flow}, kWeekPair}});
}

// dropOut changes only the completion rate. The flow's own number doubles as the stored key that
// IsFirstTime looks for.
void FlowFinish(Text flow, bool dropOut) {
  Raise({"cls_large_flow_finish",
         {kFlow,
          {"flow", flow},
          {"flowtype", FlowType(flow)},
          {"isfirst", IsFirstTime(flow)},
          {"completionrate", CompletionRate(flow, dropOut)},
          {"exitgameid", QuestionId},
          {"exitgamenumber", QuestionNumber},
          {"exitgametype", &Main::curr_quesType},
          {"exitgametemplatetype", &Main::curr_subType},
          kWeekPair}});
}

// Here "1" stands for true, the reverse of Flow2_firstpositiverate_BI, whose iscorrect is "0" for
// a right answer.
void FlowEachGameFinish(bool iscorrect, Text flow) {
  Raise({"cls_large_flow2_game_finish",
         {kFlow,
          {"flow", flow},
          {"gameid", QuestionId},
          {"gamenumber", QuestionNumber},
          {"gametype", &Main::curr_quesType},
          {"gametemplatetype", &Main::curr_subType},
          {"isfirst", IsFirstTime(flow)},
          {"iscorrect", iscorrect ? "1" : "0"}}});
}

void Flow1Over(Text button) {
  Raise({"cls_large_flow1_over", {kIsTestData, {"type", "2"}, {"button", button}, kFlowOver}});
}

void Flow2Over(Text button) { Raise({"cls_large_flow2_over", {kIsTestData, {"button", button}, kFlowOver}}); }

void Zari3Over(Text button) {
  Raise({"cls_large_zari3_over", {kIsTestData, {"type", "2"}, {"button", button}, kFlowOver}});
}

void Flow2_firstpositiverate_BI(MaybeText quesnum, MaybeText topicId, MaybeText isfinished, MaybeText islearned,
                                MaybeText iscorrect) {
  Raise({"cls_large_upgrade_flow2_firstpositiverate",
         {kIsTestData,
          kPeriod,
          kAgeAsVersion,
          kCourseMonth,
          kPlanId,
          {"quesnum", quesnum},
          {"topicid", topicId},
          {"isfinished", FinishedLabel(isfinished)},
          {"islearned", LearnedLabel(islearned)},
          {"iscorrect", CorrectLabel(iscorrect)},
          kWeekPair}});
}

}  // namespace tumbo::UpLoadBILog
