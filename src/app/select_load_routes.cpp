// Which loader each kind of module needs.
#include "app/course_api.h"
#include "app/question_bank.h"
#include "app/select_load.h"
#include "app/theme_router.h"
#include "engine/base/strings.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/first_positive.h"

namespace tumbo {
namespace {

using UpLoadBILog::CommonGameEntry_category_BI;

void RecordChallengeEntry(const Main& main) {
  UpLoadCRM::CRMRequestNow({.CRMelement3 = main.upLoadCRM.week,
                            .CRMelement4 = "进入大挑战",
                            .CRMoperaName = "44",
                            .CRMblockName = "课程",
                            .CRMoperaElement = "大挑战",
                            .CRMoperaDesc = "完成",
                            .CRMBehavior = "旧模版大挑战进入CRM统计"});
}

std::string ChallengeEditionPath(const Main& main) {
  if (!main.IsV3Course()) return Defines::Templatejudgment + PercentEncode(main.basicId);
  return Defines::TemplatejudgmentV3 + PercentEncode(main.basicId) + '/' + PercentEncode(main.synthId);
}

}  // namespace

// Only the course flow is awaited, because it may have to ask the server before it can choose. The
// other routes return at once, and what they add or start carries on by itself.
Routine SelectLoad::ChooseLoader() {
  if (main.isSpecialTheme == "0") {
    RouteCourseLesson();
  } else if (main.isSpecialTheme == "1") {
    RouteLevelMapTheme();
  } else if (main.isSpecialTheme == "2") {
    RouteOtherTheme();
  } else if (main.isSpecialTheme == "3") {
    Load("NetWorkLoadDWK");
    CommonGameEntry_category_BI("我的挑战卡");
  } else if (main.isSpecialTheme == "4") {
    co_await RouteCourseFlow();
  } else {
    Log("main.isSpecialTheme 网络异常");
    QuitWithError("网络异常034或APP版本过低");
  }
}

void SelectLoad::RouteCourseLesson() {
  // LoadGame has just set this flag back to the configured value, so an earlier course flow has no
  // say in it.
  if (main.isEveryLevelDownload) {
    LoadQuestionByQuestion();
  } else {
    Load("NetWorkLoad");
    DispatchUIEvent(UIEventCode::NextLevelLoadClose);
  }
  if (main.gameType == "2" && main.period == "2") UpLoadBILog::BigChallengeFive();
}

void SelectLoad::RouteLevelMapTheme() {
  if (IsTheme(ThemeFamily::wordGame)) {
    CommonGameEntry_category_BI("字母游戏");
    LoadLevelOrMap();
  } else if (IsTheme(ThemeFamily::phoneticGame)) {
    LoadLevelOrMap();
  } else if (IsTheme(ThemeFamily::logicFourGame)) {
    CommonGameEntry_category_BI("逻辑Four");
    Load(TakeDownloadRequest() ? "NetWorkLoadToyFixed" : "LogicFourLoad");
  } else {
    QuitWithError("网络异常037或APP版本过低");
  }
}

void SelectLoad::RouteOtherTheme() {
  // Tested before the themes, so a portrait start gets the phone loader whatever theme came with
  // it.
  if (main.portrait) {
    Log("Tumbo电话");
    Load("TumboPhoneGameLoad");
  } else if (IsTheme(ThemeFamily::chineseWordGame)) {
    RouteWordGames();
  } else if (IsTheme(ThemeFamily::bookGame)) {
    CommonGameEntry_category_BI("绘本");
    Load("NetWorkResumeTest");
  } else if (IsTheme(ThemeFamily::ThinkingGame)) {
    CommonGameEntry_category_BI("思维游戏");
    LoadLevelOrMap();
  } else if (IsTheme(ThemeFamily::LogicThinkingGame)) {
    RouteLogicThinking();
  } else if (IsTheme(ThemeFamily::ChineseCharacterNew)) {
    RouteCharacterPark();
  } else if (IsTheme(ThemeFamily::ChineseCharacterTest) || IsTheme(ThemeFamily::ThinkingGameV2)) {
    // The download request is left untouched here, because getgameDetails reads main.download
    // itself for ThinkingGameV2. Taken here, the request would be lost and the list would open in
    // place of the level.
    node().Add<getgameDetails>();
  } else {
    QuitWithError("网络异常032或APP版本过低");
  }
}

void SelectLoad::RouteWordGames() {
  CommonGameEntry_category_BI("汉字游戏");
  if (TakeDownloadRequest()) {
    StartRoutine(node().Add<QuestionBank>().WordRequest());
  } else {
    node().Add<getgameDetails>();
  }
}

void SelectLoad::RouteLogicThinking() {
  CommonGameEntry_category_BI("逻辑思维游戏");
  // The resuming loaders serve these levels whatever the configuration says: the older theme loader neither asks for
  // the levels' questions, taking the question as it finds it (none on a first entry), nor has a scene for the route
  // puzzles, so with the switch off every level would end in the data dialog.
  if (!TakeDownloadRequest()) {
    node().Add<getgameDetails>();
  } else {
    // A question index below 2 goes to the toy loader, and 2 or more goes straight to the scene
    // loader.
    Load(levelProgress.CurrQuesIndex >= 2 ? "NetWorkLoadSceneResFixed" : "NetWorkLoadToyFixed");
  }
}

void SelectLoad::RouteCharacterPark() {
  if (TakeDownloadRequest()) {
    StartRoutine(node().Add<QuestionBank>().ChineseCharacterRequest());
    return;
  }
  // The park's three themes by edition; the test server knows the sixth edition's only. The loader tells of any other.
  auto& themes = levelProgress.ChineseCharacter_themeIdlist;
  // Without the clearing, edition 7 on the test server would keep the themes of an earlier visit,
  // since neither assignment below applies to it.
  themes.clear();
  if (main.versionName == "6") themes = {"143", "144", "145"};
  if (main.versionName == "7" && main.serverType != "1") themes = {"147", "148", "149"};
  Load("NetWorkLoadChineseCharacter");
}

Routine SelectLoad::RouteCourseFlow() {
  LoadFirstPositive& firstTries = LoadFirstPositive::ins();
  const bool smallAge = main.period == "1";
  if (!smallAge && main.period != "2") {
    // No other age band has a course flow.
  } else if (IsOneOf(main.gameType, "1", "2")) {
    if (main.gameType == "1") firstTries.FlowQuesCorrectOnce();
    LoadQuestionByQuestion();
  } else if (main.gameType != "3") {
    QuitWithError(smallAge ? "网络异常033_2或APP版本过低" : "网络异常033或APP版本过低");
  } else if (smallAge) {
    firstTries.BigchallengeQuesCorrectOnce();
    StartTemplateChallenge(main.courseVersion == "3");
  } else {
    firstTries.BigchallengeQuesCorrectOnce();
    // Only version 4 asks for the edition; for other versions the && skips the request. A false
    // answer has already shown its error, so no loader is added and learnCourseRequest is not
    // reached.
    if (main.courseVersion == "4" && !co_await bigchallengDetermination()) co_return;
    RouteChallenge();
  }
  firstTries.learnCourseRequest();
}

Task<bool> SelectLoad::bigchallengDetermination() {
  // The month is only checked for being a number; the path is built from basicId, with synthId
  // added for a V3 course.
  if (!ParseInt(main.courseMonth)) {
    DispatchUIEvent(UIEventCode::ShowErrorText, "网络数据异常");
    QuitWithError("网络数据异常");
    co_return false;
  }
  const HttpReply reply = co_await GetWithFreshToken(ChallengeEditionPath(main));
  Log("进入接口");
  if (!reply.ok()) {
    LogRequestFailure(reply);
    QuitWithError("网络异常087");
    co_return false;
  }
  const auto envelope = Json::Parse(reply.body);
  // A body that is not JSON gives an empty edition, and so ends in the same dialog as a reply
  // whose edition is empty.
  const std::string edition = envelope ? (*envelope)["data"].text() : "";
  if (edition.empty()) {
    QuitWithError("网络数据异常");
    co_return false;
  }
  // Set only on success, and before RouteChallenge reads it to tell the two challenges apart.
  main.newedition = edition;
  co_return true;
}

void SelectLoad::RouteChallenge() {
  levelProgress.CurrQuesIndex = 1;
  CommonGameEntry_category_BI("Tumbo挑战赛");
  // The version is part of the test because newedition is asked for only with version 4; for other
  // versions it says nothing about this course.
  if (main.courseVersion == "4" && main.newedition == "0") {
    StartTemplateChallenge(true);
  } else if (main.challengeResPart == 2) {
    Load("NetWorkLoadBigchallenge");
  } else if (main.challengeResPart == 0) {
    UpLoadBILog::BigChallengeFive();
    // The part moves from 0 to 1 as its loader is added, so a further pass with 1 takes neither
    // branch and does not report the start again.
    main.challengeResPart = 1;
    Load("NetWorkLoadSceneResFixed");
  }
}

// The caller decides on the entry record: the age band with period 1 wants it only for course
// version 3, while RouteChallenge always does. The rest is the same for both.
void SelectLoad::StartTemplateChallenge(bool recordEntry) {
  if (recordEntry) RecordChallengeEntry(main);
  UpLoadBILog::BigChallengeFive();
  main.StartTime();
  UpLoadBILog::BigChallengeFive_geiintogame_BI();
  LoadQuestionByQuestion();
}

// Questions are counted from 1 on this route, so the index is set here whatever an earlier module
// left in it.
void SelectLoad::LoadQuestionByQuestion() {
  levelProgress.CurrQuesIndex = 1;
  Load("NetWorkLoadEveryLevel");
}

void SelectLoad::LoadLevelOrMap() {
  // With a request, one level's files are loaded, and the configuration chooses the variant of the
  // loader. Without one, getgameDetails fetches the list and opens the map.
  if (TakeDownloadRequest()) {
    Load(main.isThemeGameDownloadFixed ? "NetWorkLoadToyFixed" : "NetWorkLoadToy");
  } else {
    node().Add<getgameDetails>();
  }
}

// Call it once for each decision: the first call resets the request, so a second would answer
// false and lead to the map.
bool SelectLoad::TakeDownloadRequest() {
  if (main.download != 1) return false;
  main.download = 0;
  return true;
}

}  // namespace tumbo
