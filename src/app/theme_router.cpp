/*
 * On start, a routine chosen by theme asks the server for question lists, checks them and copies
 * them into the shared main. It then opens a list scene, adds a loader or shows the quit dialog.
 * The requests answer with a bool, and a route stops at the first false. EnterGameInfo fills
 * main.testDetails only after its checks have passed, so a route may take the front question once
 * it has heard true. Since each answer replaces that list, the routes that need several levels ask
 * for them one after another and collect the front questions as they go.
 */
#include "app/theme_router.h"

#include "app/course_api.h"
#include "app/theme_reply.h"
#include "core/theme_state.h"
#include "engine/base/strings.h"
#include "engine/io/worker.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/alert_panel.h"
#include "util/kiv_http.h"

namespace tumbo {
namespace {

// The activities whose play time is counted.
constexpr char kLetterTime[] = "7", kThinkingTime[] = "9", kLogicThinkingTime[] = "13";

// The three daily levels of a word park, named by the first.
struct WordGroup {
  bool onTestServer;
  const char* edition;
  std::array<const char*, 3> themeIds;
};

// OpenWordList finds a row by its server and first id alone, so a first id must not occur twice
// for the same server. The later ids may repeat, as 123 does in the last row.
constexpr WordGroup kWordGroups[] = {
    {false, "6", {"20", "27", "28"}},    {false, "6", {"30", "31", "32"}},    {false, "6", {"23", "24", "25"}},
    {false, "7", {"101", "102", "103"}}, {false, "7", {"125", "126", "127"}}, {true, "6", {"19", "20", "19"}},
    {true, "7", {"48", "123", "123"}},
};

// Each level of a thinking map is a theme of its own.
std::vector<std::string> ThinkingLevels(const Main& main) {
  // Each case gives six ids, in the order the levels are collected. The test server has fewer
  // themes than levels, so it repeats one id six times or three ids twice.
  const bool onTestServer = main.serverType == "1";
  if (isReleaseThemeType(ThemeFamily::ThinkingGame, main.serverType)) {
    if (onTestServer) return std::vector(6, main.themeId);
    return {"40", "48", "51", "54", "57", "60"};
  }
  if (onTestServer) return {"49", "52", "55", "49", "52", "55"};
  if (main.versionName == "4") return {"66", "70", "73", "76", "79", "82"};
  return {"104", "107", "110", "113", "116", "119"};
}

std::vector<std::string> LogicThinkingLevels(const Main& main) {
  if (main.serverType == "1") return {"135", "138", "139", "140"};
  return {"136", "139", "140", "141"};
}

bool IsLiveWordTheme() { return GameThemeType(ThemeFamily::chineseWordGame, "0", "0"); }

bool IsTestServerWordTheme(const Main& main) {
  return main.isSpecialTheme == "2" && GameThemeType(ThemeFamily::chineseWordGame, "1", "0");
}

void RecordListVisit(const std::string& game) {
  UpLoadCRM::CRMRequestNow({.CRMelement4 = "首页",
                            .CRMoperaName = "36",
                            .CRMblockName = "玩具课",
                            .CRMoperaElement = game,
                            .CRMBehavior = "浏览" + game + "列表CRM统计"});
}

void KeepHigher(std::string& level, const std::string& offered) {
  // Compared as numbers, since as text "9" would beat "10". An offer that is not a number is an
  // empty optional, which ranks below every value and so never replaces the level.
  if (ParseInt(offered) > ParseInt(level)) level = offered;
}

}  // namespace

void getgameDetails::OnStart() {
  Get<ThemeReplies>().model.clear();
  Log("loading========================");
  UpLoadBILog::ThemeEntryReport();
  Opengamelevellist();
}

void getgameDetails::Opengamelevellist() {
  if (IsTheme(ThemeFamily::ThinkingGame)) {
    // The youngest edition has every month open.
    if (main.versionName == "3") main.monthMax = "299909";
    StartRoutine(ThinkRequest());
  } else if (IsTheme(ThemeFamily::ChineseCharacterTest)) {
    StartRoutine(ChineseCharacterTestRequest());
  } else if (IsTheme(ThemeFamily::LogicThinkingGame)) {
    StartRoutine(LogicThinkRequest());
  } else if (!IsTheme(ThemeFamily::ThinkingGameV2)) {
    // This catches every theme not named above except ThinkingGameV2, so a theme with a routine of
    // its own needs its branch before this one.
    StartRoutine(MapRequest());
  } else if (main.download == 1) {
    // SelectLoad leaves the request for this branch, so it is used up here; otherwise the next
    // visit would load a level again instead of opening the list.
    main.download = 0;
    Log("进入思维游戏V2");
    StartRoutine(ThinkV2LevelRequest());
  } else {
    Log("进入思维游戏V2列表");
    // When themefromapp is unset, both requests run side by side. The level's answer only fills
    // main, and Request_ThinkV2 is the one that adds a loader.
    if (!main.themefromapp) {
      Log("进入列表调用游戏接口=====");
      StartRoutine(ThinkV2LevelRequest());
    }
    StartRoutine(Request_ThinkV2());
  }
}

Routine getgameDetails::ThinkRequest() {
  // The levels outlive the visit: added to what the last visit fetched, a second visit would show twelve levels,
  // each twice.
  main.ThinkTestDetails.clear();
  for (const std::string& level : ThinkingLevels(main)) {
    Log("开始请求接口=================6次");
    main.themeId = level;
    // Awaited inside the loop because themeId and testDetails are shared: requests side by side
    // would overwrite each other's. One failure ends the route, so the list never opens with
    // levels missing.
    if (!co_await Request()) co_return;
    main.ThinkTestDetails.push_back(main.testDetails.front());
  }

  main.testDetails_Think = main.ThinkTestDetails;
  for (const TestDetails& level : main.testDetails_Think) Log("每关游戏月号===={}", level.gameMonth);
  UpLoadBILog::ThinkingGameBI_Firstlist();
  RecordListVisit("思维游戏");
  StartTiming(kThinkingTime);
  LoadScene("ThinkingGameList");
}

Routine getgameDetails::LogicThinkRequest() {
  const std::vector<std::string> levels = LogicThinkingLevels(main);
  // The clearing also tells TakeLevelsReached that a new pass begins: while this list is empty the
  // levels reached are replaced, and after that they are only raised.
  main.LogicThinkTestDetails.clear();
  for (const std::string& level : levels) {
    Log("开始请求接口================={}", main.themeId);
    main.themeId = level;
    // The first level comes by the common request and the others by a post of their own. Both end
    // in EnterGameInfo, so the next line finds the answer in the same place.
    if (!co_await (level == levels.front() ? Request() : LogicThinkRes())) co_return;
    main.LogicThinkTestDetails.push_back(main.testDetails.front());
  }

  main.testDetails_LogicThink = main.LogicThinkTestDetails;
  StartTiming(kLogicThinkingTime);
  // The loop leaves themeId at the last level, for example 141, so it is put back to the first,
  // 136, before the report and the list loader.
  main.themeId = levels.front();
  UpLoadBILog::ThinkingGameBI_Firstlist();
  AddLoader("ThemeGameListLoad", node());
}

Routine getgameDetails::ChineseCharacterTestRequest() {
  const HttpReply reply = co_await GetWithFreshToken(
      fmt::format("{}/{}/{}", Defines::WordTestToyGame, PercentEncode(main.versionName), PercentEncode(main.themeId)));
  if (ListArrived(reply) && co_await EnterGameInfo(reply.body)) DownloadCurrentQuestion("网络数据异常");
}

Routine getgameDetails::ThinkV2LevelRequest() {
  // Said until the answer is taken, or the routine is stopped with its scene.
  struct Asking {
    bool& flag = TinkingV2Control::Instance().askingForQuestions;
    Asking() { flag = true; }
    ~Asking() { flag = false; }
  };
  bool arrived;
  {
    // The inner block ends the flag's life as soon as Request has answered, so it is already false
    // when the loader is added below.
    const Asking asking;
    arrived = co_await Request();
  }
  // On the first visit the list opens instead, by way of Request_ThinkV2.
  if (!arrived || !main.themefromapp) co_return;
  Log("下载游戏数据====");
  DownloadCurrentQuestion("网络数据异常091");
}

Routine getgameDetails::Request_ThinkV2() {
  const HttpReply reply = co_await GetWithFreshToken(Defines::ThinkGamelistV2Res + ThemeQuery() + "&key=1");
  // The status is judged first here, so a refusal is an error even when it has a body, unlike in
  // Request.
  if (!reply.ok()) {
    LogRequestFailure(reply);
    ErrorQuit(fmt::format("网络异常({})", reply.status));
  } else if (ListArrived(reply)) {
    EnterGameInfo_ThinkGameV2(reply.body);
  }
}

Routine getgameDetails::MapRequest() {
  if (!co_await Request()) co_return;
  if (IsLiveWordTheme() || IsTestServerWordTheme(main)) {
    OpenWordList();
  } else if (IsTheme(ThemeFamily::phoneticGame)) {
    OpenLevelMap("PhoneticLevelList", "拼音游戏");
  } else {
    OpenLevelMap("GameLevelListNew", "字母游戏");
  }
}

Task<bool> getgameDetails::Request() {
  const std::string path = Defines::ToyGame + ThemeQuery();
  Log("传给服务端的参数==========={}{}", Defines::BaseUrl(), path);
  const HttpReply reply = co_await GetWithFreshToken(path);
  // A refusal that has a body is judged by that body.
  if (reply.body.empty()) co_return ListArrived(reply);
  co_return co_await EnterGameInfo(reply.body);
}

Task<bool> getgameDetails::LogicThinkRes() {
  // Both values go into the body as numbers, so text that does not parse ends the route before
  // anything is sent.
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  if (!version || !themeId) co_return ErrorQuit("网络数据异常");
  if (!IsTheme(ThemeFamily::LogicThinkingGame)) co_return ErrorQuit("数据异常");

  const Json query = Json::Object{{"version", *version}, {"themeId", *themeId}};
  const HttpReply reply = co_await KivTool::Post(Defines::BaseUrl() + Defines::QueryLogicThink, query.Dump());
  if (!reply.ok()) {
    Log("逻辑思维游戏数据异常");
    co_return ErrorQuit("网络数据异常");
  }
  co_return ListArrived(reply) && co_await EnterGameInfo(reply.body);
}

// The text is taken by value and moved into the worker's job, so the caller's reply need not
// outlive the reading.
Task<bool> getgameDetails::EnterGameInfo(std::string reply) {
  // A list of questions with their files takes a few milliseconds to read, too long for a frame.
  auto envelope =
      co_await OnWorker([reply = std::move(reply)] { return ReadJson<GameJsonModel>(reply, JsonReader::General); });
  // An empty pointer means that ReadQuestions has already shown the dialog, so only false is left
  // to report.
  const auto data = ReadQuestions(std::move(envelope), &ResData::gameDetailsVOList);
  if (!data) co_return false;
  if (!HasNumericTypes(*data)) co_return ErrorQuit("网络数据异常");

  TakeRewards(*data);
  TakeLevelsReached(*data);
  main.levelNumber = ParseInt(data->levelNumber).value_or(main.levelNumber);
  // Moves the data away, so everything else that reads it comes first. ReadQuestions has refused
  // an empty list, which is what front() below relies on.
  TakeQuestions(std::move(*data));
  const TestDetails& first = main.testDetails.front();
  main.curr_quesType = first.quesType;
  main.curr_subType = first.subType;
  main.curr_testId = first.id;
  co_await EndOfFrame();
  co_return true;
}

void getgameDetails::EnterGameInfo_ThinkGameV2(const std::string& reply) {
  const auto data = ReadQuestions(ReadJson<GameJsonModel>(reply, JsonReader::General), &ResData::thinkGameV2List);
  if (!data) return;
  const TestDetails& list = data->thinkGameV2List.front();
  // Copied rather than moved, because list refers into data and is still read further down.
  main.SpecialThemeThinkV2listdata = *data;
  main.version = ParseInt(list.version).value_or(main.version);
  main.levelNumber = ParseInt(data->levelNumber).value_or(main.levelNumber);
  main.testDetails_ThinkV2List.assign(1, list);
  main.currentgamedown = list;
  levelProgress.CurrQuesIndex = 1;
  AddLoader("NetWorkLoadThinkGameV2Fixed", node());
}

// The member pointer says which of the reply's lists must have entries, so both kinds of reply
// share these checks. The two Content texts tell a null list from one that is there but empty.
std::unique_ptr<ResData> getgameDetails::ReadQuestions(Result<GameJsonModel> envelope, QuestionList list) {
  if (!envelope || envelope->data.absent) {
    ErrorQuit("网络数据异常(Title)");
  } else if (const auto& questions = envelope->data.*list; questions.empty()) {
    ErrorQuit(questions.isNull() ? "网络数据异常(Content1)" : "网络数据异常(Content2)");
  } else {
    return std::make_unique<ResData>(std::move(envelope->data));
  }
  return nullptr;
}

void getgameDetails::TakeLevelsReached(const ResData& data) {
  // Each level of a logical-thinking map answers for itself, and the map shows the furthest of them.
  const bool isLaterLevel = IsTheme(ThemeFamily::LogicThinkingGame) && !main.LogicThinkTestDetails.empty();
  // If 3 is passed and 4 located, a later level answering 2 and 5 leaves 3 and raises the other to
  // 5. Kept values that are not numbers cannot be compared, so the new ones simply replace them.
  if (isLaterLevel && ParseInt(main.passedLevel) && ParseInt(main.locatedLevel)) {
    KeepHigher(main.passedLevel, data.passedLevel);
    KeepHigher(main.locatedLevel, data.locatedLevel);
  } else {
    main.passedLevel = data.passedLevel;
    main.locatedLevel = data.locatedLevel;
  }
  Log("逻辑思维游戏停留的关卡={}", main.locatedLevel);
}

void getgameDetails::OpenWordList() {
  const auto* group = std::ranges::find_if(kWordGroups, [&](const WordGroup& row) {
    // A live theme needs a row whose onTestServer is false, and any other needs one where it is
    // true. A live themeId of 23 thus finds edition 6 with 23, 24 and 25.
    return row.onTestServer != IsLiveWordTheme() && main.themeId == row.themeIds.front();
  });
  if (group == std::end(kWordGroups)) return DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常034");

  CNData& park = CNData::Instance();
  park.CNWversion = group->edition;
  park.CNWthemeId.insert(park.CNWthemeId.end(), group->themeIds.begin(), group->themeIds.end());
  AddLoader("WordListDownload", node());
}

void getgameDetails::OpenLevelMap(std::string scene, const std::string& game) {
  StartTiming(kLetterTime);
  LoadScene(std::move(scene));
  UpLoadBILog::BisAutoJumpModule_WordLevelScene();
  RecordListVisit(game);
}

void getgameDetails::StartTiming(const char* activity) {
  // A count already running goes on under the activity it was started with.
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, activity);
}

void getgameDetails::DownloadCurrentQuestion(const char* errorText) {
  // CurrQuesIndex counts from 1 on this route, so 1 means position 0. An index of 0 gives -1,
  // which is why HasQuestion is asked before the list is read.
  const int position = levelProgress.CurrQuesIndex - 1;
  if (main.HasQuestion(position)) {
    main.currentgamedown = main.testDetails[position];
    AddLoader("NetWorkLoadToyFixed", node());
  } else {
    ErrorQuit(errorText);
  }
}

// The panel is filled before the event that shows it. The result is always false, so a request can
// show the dialog and report its failure in one co_return.
bool getgameDetails::ErrorQuit(const std::string& text) {
  Log("{}", text);
  AlertPanel& panel = *AlertPanel::Instance();
  panel.quitTtext->text = text;
  panel.cancelBtn->node().SetActive(false);
  DispatchUIEvent(UIEventCode::QuitShowAni);
  return false;
}

}  // namespace tumbo
