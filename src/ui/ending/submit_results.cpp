/*
 * Collects right and wrong verdicts from the UI bus, turns them into a percentage and stars, and
 * posts a course lesson's result. AnswerOver fills the per-field lists and testDetailsList;
 * SubmitResult then makes room in resultCacheList, rates the lesson and starts the coroutine that
 * sends the form. When the reply is in, that coroutine stores the record in Main::resultCache,
 * clears the lesson's answers and raises JsonToApp. The _2309 events keep a separate list and end
 * in a star announcement instead of a form.
 */
#include "ui/ending/submit_results.h"

#include "core/requests.h"
#include "engine/base/strings.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "ui/challenge_submit.h"
#include "ui/ending/end_rules.h"
#include "ui/ending/flow_reports.h"
#include "ui/first_positive.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

constexpr float kSubmitTimeout = 5;
// The course's character game counts its own stars.
constexpr std::string_view kSelfRatedType = "24";

// Copies the keys that identify the module and its play times, and drops accuracy, stars and
// fields. A failed submission thus still leaves a record that says what was played.
Json ErrorEntry(const Json& form) {
  Json entry;
  for (const char* key : {"courseVersion", "courseMonth", "unitMark", "gameType", "gameId", "quesType", "subType",
                          "gameStartTime", "gameEndTime"}) {
    entry.Set(key, form[key]);
  }
  return entry.Set("isUpdate", "0").Set("info", "error");
}

// Notes that the question was answered in this run, and looks up whether it had been learned before.
void NoteAnswered(std::vector<std::string>& answered, const std::string& id) {
  if (std::ranges::count(answered, id) == 0) answered.push_back(id);
  LoadFirstPositive::ins().topicIdLearned(id);
}

void LogField(const Json& entry) {
  Log("领域名字:     {}\n领域题目总数量:     {}\n领域答对题目数量:     {}\n领域答对率:     {}",
      entry["fieldName"].text(), entry["quesNum"].text(), entry["correctNum"].text(), entry["correctRate"].text());
}

}  // namespace

SubmitResults& SubmitResults::Instance() { return RunLong<SubmitResults>("SubmitResults"); }

void SubmitResults::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::SubmitResult, UIEventCode::AnswerOver, UIEventCode::ResetResult, UIEventCode::StarNumRes,
               UIEventCode::AnswerOver_2309, UIEventCode::SubmitResult_2309});
}

void SubmitResults::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  switch (eventCode) {
    case UIEventCode::AnswerOver:
      return RecordAnswer(data.As<AnswerRecord>());
    case UIEventCode::AnswerOver_2309:
      return RecordFlowAnswer(data.As<AnswerRecord>().answerRight);
    case UIEventCode::ResetResult:
      // Empties the per-field lists alone; testDetailsList keeps its verdicts until CleanDic.
      return fieldQues.clear();
    case UIEventCode::StarNumRes:
      return SetStarNum();
    case UIEventCode::SubmitResult_2309:
      return CalculateStarNum_2309();
    case UIEventCode::SubmitResult:
      // Must come first: SubmitResult overwrites an existing entry through at(), which throws on
      // an empty list.
      MakeRoomForRecord();
      return CalculateResults();
    default:
      return;
  }
}

void SubmitResults::RecordAnswer(const AnswerRecord& answer) {
  // Fields are matched by value, not by name. Answers from fields 2, 5, 2 give two entries: field
  // 2 with two answers, then field 5 with one.
  auto field = std::ranges::find(fieldQues, answer.fieldValue, &FieldAnswers::fieldValue);
  if (field == fieldQues.end()) field = fieldQues.insert(field, {answer.fieldValue, answer.fieldName});
  field->answers.push_back(answer.answerRight);
  testDetailsList.push_back(answer.answerRight);
  bigChallengeresult(answer.answerRight);
  Log("提交答题结果==={}+{}", answer.fieldName, answer.answerRight ? "True" : "False");
  UploadBI();
}

void SubmitResults::RecordFlowAnswer(bool right) {
  testDetailsList_2309.push_back(right);
  bigChallengeresult(right);
  ReportFlowAnswer(right);
  UploadBI();
}

void SubmitResults::bigChallengeresult(bool right) {
  main.curr_answerRight = right ? "1" : "0";
  // CurrQuesIndex counts from 1 and testDetails from 0. A position without a question is still
  // recorded, under id 0.
  const int position = levelProgress.CurrQuesIndex - 1;
  auto& result = challengeSubmit::Instance().challengeresultList.emplace_back();
  result.id = main.HasQuestion(position) ? main.testDetails[position].id : 0;
  // Here a wrong answer is "2", while curr_answerRight above uses "0" for it.
  result.result = right ? "1" : "2";
}

void SubmitResults::ReportFlowAnswer(bool right) const {
  const bool isChallenge = main.gameType == "3";
  if (!isChallenge && !IsOneOf(main.isSpecialTheme, "0", "1")) {
    UpLoadBILog::FlowEachGameFinish(right, UpLoadBILog::CurrentFlow());
  }
  if (isChallenge && IsOneOf(main.courseVersion, "3", "4")) ReportChallengeLevel("");

  // Guards the indexing below; the reports after it need a question id, those before it do not.
  if (!main.HasQuestion(levelProgress.CurrQuesIndex - 1)) return;
  const std::string index = std::to_string(levelProgress.CurrQuesIndex);
  const std::string id = std::to_string(main.testDetails[levelProgress.CurrQuesIndex - 1].id);
  // The reverse of curr_answerRight: "0" stands for a right answer here.
  const char* iscorrect = right ? "0" : "1";
  // Held by reference because NoteAnswered updates islearned through topicIdLearned, and the
  // report that follows it has to send the new value.
  const BIData& known = main.upLoadBI;
  if (isChallenge && (main.period == "1" || main.courseVersion == "4")) {
    UpLoadBILog::BigChallengeFive_quescorrect_BI(index, id, right);
    NoteAnswered(LoadFirstPositive::ins().Bigchallengetopicidlist, id);
    UpLoadBILog::BigChallengeFive_firstpositiverate_BI(id, known.isfinished, known.islearned, iscorrect);
  }
  if (main.isSpecialTheme == "4" && main.gameType == "1") {
    NoteAnswered(LoadFirstPositive::ins().Flowtopicidlist, id);
    UpLoadBILog::Flow2_firstpositiverate_BI(index, id, known.isfinished, known.islearned, iscorrect);
  }
}

int SubmitResults::LessonPercent() const {
  // Period 1 counts the flat list, other periods add up the fields. Both divide by the lesson's
  // number of questions, not by the answers given, so a skipped question lowers the result: 3
  // right out of 8 is 37.5, cut to 37.
  if (ParseInt(main.period) == 1) return PercentOf(RightAnswers(testDetailsList), questionCount());
  int right = 0;
  for (const FieldAnswers& field : fieldQues) right += RightAnswers(field.answers);
  return PercentOf(right, questionCount());
}

void SubmitResults::SetStarNum() {
  // A flow task earns full stars however it was answered.
  const bool isFlowTask = main.isSpecialTheme == "4" && main.gameType == "2";
  AnnounceStars(isFlowTask ? kMostStars : StarsFor(LessonPercent()));
}

void SubmitResults::CalculateStarNum_2309() {
  // For this type the count already in Main::starNums is passed on untouched, whatever the theme.
  if (main.curr_quesType == kSelfRatedType) {
    Log("星星数量,跳转环节上报=={}", main.starNums);
    return DispatchUIEvent(UIEventCode::GetStarNum, main.starNums);
  }
  if (main.isSpecialTheme != "4") return;

  const int right = RightAnswers(testDetailsList_2309);
  challengeSubmit::Instance().questrueindex += right;
  const int percent = PercentOf(right, questionCount());
  if (main.gameType == "3") {
    // The race rates and reports itself.
    if (!IsTemplateChallenge(main)) return;
    // Two percentages: how far the child got, then how much was right. At question 5 of 10 with 4
    // right, the first is 50 and the second comes from 4 of 10.
    ReportChallengeWon(PercentOf(levelProgress.CurrQuesIndex, questionCount()), percent);
  }
  const int stars = main.gameType == "2" ? kMostStars : StarsFor(percent);
  Log("环节获得星星==>{}", stars);
  AnnounceStars(stars);
}

void SubmitResults::AnnounceStars(int stars) {
  Log("计算星星");
  // Stored before the event goes out, so a listener that reads Main::starNums finds the new count.
  main.starNums = stars;
  DispatchUIEvent(UIEventCode::GetStarNum, stars);
}

// A replay takes the place of its first play; any other module gets a place of its own.
void SubmitResults::MakeRoomForRecord() {
  if (main.resultCache.empty()) {
    Log("第一次玩");
  } else {
    Log("有缓存{}", main.resultCache);
    // A cache that cannot be parsed leaves resultCacheList as it was.
    if (auto pending = ParseResults(main.resultCache)) resultCacheList = *std::move(pending);
    if (!main.redoing) Log("连续做,到达第二题");
  }
  // The empty object is a placeholder that SubmitResult fills later. With one cached record, a
  // replay adds nothing and its entry 0 is overwritten; playing on adds a second entry, and entry
  // 1 is filled.
  if (main.resultCache.empty() || !main.redoing || resultCacheList.empty()) resultCacheList.push_back(Json::Object{});
  Log("答题缓存数量:  {}", resultCacheList.size());
}

void SubmitResults::CalculateResults() {
  if (main.gameType == "2" && main.period == "2" && IsOneOf(main.bigChallenge, "", "0")) {
    Log("改版前大挑战促活活动结束");
    UpLoadActive::ins().JudgeActiveRequest(promotion::kChallenge);
  }
  const int percent = LessonPercent(), stars = StarsFor(percent);
  main.period == "1" ? Log("小年龄总正确率{}", percent) : Log("大年龄总正确率{}", percent);
  // Other themes stop here: no form is sent, and JsonToApp is not raised from this path.
  if (main.isSpecialTheme != "0") return;

  Log("获得星星={}", stars);
  const Json form = ResultForm(percent, stars);
  Log("游戏结束,表单提交信息:\n{}", form.Dump());
  submission = StartRoutine(SubmitResult(form, stars));
}

Json SubmitResults::ResultForm(int percent, int stars) const {
  Json::Array fieldList;
  for (const FieldAnswers& field : fieldQues) LogField(fieldList.emplace_back(FieldEntry(field)));

  Json form = ModuleRecord();
  form.Set("isExp", main.isExp).Set("courseId", main.courseId);
  form.Set("totalNum", std::to_string(questionCount()));
  form.Set("accuracy", std::to_string(percent));
  form.Set("starNum", std::to_string(stars));
  AddPlayTimes(form);
  // Compares with the stars held before; an unreadable count is taken as 0. Earning 2 after "3"
  // gives "-1".
  form.Set("starDiff", std::to_string(int64_t{stars} - ParseInt(main.obtainStar).value_or(0)));
  // Dumped to a string, because the form goes out as flat pairs of key and text.
  return form.Set("fieldList", Json(fieldList).Dump());
}

// The parameters are taken by value: the coroutine goes on after CalculateResults has returned and
// its local form is gone.
Routine SubmitResults::SubmitResult(Json form, int stars) {
  Pairs fields;
  for (const auto& [key, value] : form.members()) fields.emplace_back(key, value.text());
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::SaveOrUpdate, fields);
  call.timeout = kSubmitTimeout;
  const HttpReply reply = co_await Send(WithHeaders(Headers::Authorised, std::move(call)));

  // A run chains two modules at most.
  resultCacheList.at(resultCacheList.size() > 1 ? 1 : 0) = reply.ok() ? form : ErrorEntry(form);
  main.resultCache = WriteResults(resultCacheList);
  if (reply.ok()) {
    Log("消息返回 :{}", reply.body);
    // Updated on success alone, so the next starDiff is measured against a count whose submission
    // succeeded.
    main.obtainStar = std::to_string(stars);
  } else {
    DispatchUIEvent(UIEventCode::ShowErrorText, fmt::format("数据发送失败[{}]", reply.status));
    LogError("{}", main.resultCache);
  }
  // Runs after a failure too, and before JsonToApp, so its listeners find the lesson's lists
  // already empty.
  CleanDic();
  DispatchUIEvent(UIEventCode::JsonToApp);
}

void SubmitResults::CleanDic() {
  fieldQues.clear();
  testDetailsList.clear();
}

}  // namespace tumbo
