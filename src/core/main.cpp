/*
 * Runs the module from the host's start message to the loading scene, and cleans up when it ends.
 * Messages arrive by method name in OnMessage; a start message is parsed and checked, then stored
 * in the fields, from which the servers, the reporting data and the screen orientation are set
 * before the scene loads. Test mode builds such a message itself and sends it down the same path.
 * The fields inherited from HostParams are the state shared by these steps, so they have to be
 * read in before anything that uses them.
 */
#include "core/main.h"

#include "core/cn_data.h"
#include "core/event_bus.h"
#include "core/host.h"
#include "core/level_progress.h"
#include "core/paths.h"
#include "core/screen.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace tumbo {
namespace {

constexpr std::pair<int, const char*> kQuestionScenes[] = {
    {1, "DragGame"},
    {2, "SingleChoice"},
    {3, "MultipleChoiceNew"},
    {4, "SoundGame"},
    {5, "GreatageTapGame"},
    {6, "FlopGame"},
    {7, "ClickGame"},
    {8, "LongPressGame"},
    {9, "PaintGame"},
    {10, "SoundRecGame"},
    {11, "LineGame"},
    {12, "RecordOldAge"},
    {13, "PuzzleGame"},
    {14, "VideoDemo"},
    {15, "GameLevelListNew"},
    {16, "LogicFourList"},
    {17, "SecondaryClassification"},
    {18, "CNWordList"},
    {19, "BookShelf"},
    {20, "ThinkingGame"},
    {21, "TumboPhone"},
    {22, "NewRecordGameVLK"},
    {23, "LetterBridgeCourse"},
    {24, "ChinesecharacterChoice"},
    {25, "BigChallengeFive"},
    {26, "BigChallengeFiveList"},
    {27, "ChineseCharacterTestGame"},
    {28, "LogicalThinkingList"},
    {29, "PhoneticLevelList"},
};

// Holds a pointer to a member of Settings, so the table can be constant while the addresses are
// read from the host's settings at run time.
struct ServerChoice {
  std::string_view serverType;
  ServerAddresses Settings::* addresses;
  std::string_view label;
};

constexpr ServerChoice kServers[] = {
    {"0", &Settings::production, "正式服务器"},
    {"1", &Settings::test, "测试服务器"},
    {"2", &Settings::acceptance, "uat服务器"},
};

// The keys of the message that test mode builds. "naturalWeek" is not the host's spelling, so it is never read.
constexpr std::string_view kTestKeys =
    "TestToken courseId isFestival isUserToGuest unitMark obtainStar courseVersion gameType period courseMonth isExp "
    "severType deviceID deviceBrand deviceName versionName deviceOSVersion appVersion webID ucode hasRecord "
    "systemVersion personVersion newestVersion monthage isSpecialTheme bigChallenge endMonth startMonth monthMax "
    "newestMonth authorStatus expireStatus gameTogether2309 basicId studyId practiceId taskId courseName "
    "versionMonthList versionMonthBasicIdSynthIdList StageNumber themeId bookID bookID2 localVersion onlineVersion "
    "InSpecialThemeType PurchaseDate isPortrait isAppOrGame oldDevice challengeMonth naturalWeek week isHaveChallenage "
    "festivalType integralSingle synthId integralAll festivalWeek isPromotionFinish isRoleType classifyBookShelf "
    "RefreshToken";

constexpr std::pair<const char*, const char*> kFixedTestValues[] = {
    {"TestToken", "Bearer "},  {"deviceOSVersion", "Android11"},   {"appVersion", "9.9.9"},
    {"hasRecord", "1"},        {"personVersion", "Kemla版35月龄"}, {"systemVersion", "3"},
    {"localVersion", "4.1.6"}, {"newestVersion", "Kemla版35月龄"}, {"onlineVersion", "4.1.5"},
};

constexpr float kLoadingSceneDelay = 0.1f;
constexpr int kMinutesCounted = 5;

// A folder that is not there is skipped without a note. The error code overload keeps the check
// itself from throwing.
void DeleteFolder(const std::string& folder, std::string_view note) {
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) return;
  Tools::DeleteDictory(folder);
  Log("{}", note);
}

// In an editor, every run starts as a fresh install would.
void DeleteDevelopmentCaches() {
  Log("清理本地缓存");
  DeleteFolder(Tools::BookPath(""), "清理绘本下载文件");
  DeleteFolder(Tools::path(""), "清理Download");
  DeleteFolder(Tools::ABPackOutPutPath("BookShelf"), "清理bookShelf");
  DeleteFolder(Tools::ABPackOutPutPath("AssetBundle"), "清理assetBundle");
}

// The packages stay, so the next run only has to unpack them again.
void DeleteUnpackedFiles() {
  const auto announced = [](std::string folder) {
    Log("压缩包路径==={}", folder);
    return folder;
  };
  DeleteFolder(Tools::ABPackOutPutPath("AssetBundle"), "清理AB包");
  DeleteFolder(Tools::ABPackOutPutPath("BookShelf"), "清理书架AB包");
  DeleteFolder(Tools::ABPackOutPutPath("LogicFourRes"), "清理LogicFourRes");
  DeleteFolder(announced(Tools::path("themelist/logicalthinkinglist")), "清理逻辑思维游戏解压包");
  DeleteFolder(announced(Tools::ABPackOutPutPath("ChineseCharacter")), "清理汉字游戏改版解压包");
}

}  // namespace

Main& Main::Instance() { return RunLong<Main>("Main"); }

void Main::OnCreate() {
  const Settings& settings = host::settings();
  isGameTest = settings.isGameTest;
  isNetErrorToken = settings.isNetErrorToken;
  loadingShowSize = settings.loadingShowSize;
  isAwardAnimation = settings.isAwardAnimation;

  if (Node* canvas = FindNode("Canvas")) Tools::CanvasAdapt(*canvas);
  CommonResPath = Tools::StreamingAssetsPath(std::string(Defines::CommonDownload) + Defines::CommonUnzip) + '/';
  LevelProgress::Instance().currMonth = -1;
  sceneName.insert(std::begin(kQuestionScenes), std::end(kQuestionScenes));
  Get<Scenes>().onMissing.Connect(*this, QuitAsTooOld);
}

void Main::OnStart() {
  Log("lmsgame-{}", host::settings().buildVersionNum);
  Get<Input>().multiTouch = false;
  host::KeepScreenAwake(true);
  // Test mode takes precedence over the editor branch, so a test run in an editor keeps its
  // caches. Outside test mode no scene is loaded here: that waits for a message.
  if (isGameTest) {
    StartInTestMode();
  } else if (host::IsEditor()) {
    DeleteDevelopmentCaches();
  }
}

void Main::OnDestroy() {
  resultCache.clear();
  DeleteUnpackedFiles();
  CNData::Instance().CNDataReset();
  host::KeepScreenAwake(false);
}

// An unknown method name is ignored, and LoadScene disregards the text.
void Main::OnMessage(std::string_view method, const std::string& text) {
  if (method == "messageFromApp") messageFromApp(text);
  if (method == "NextGameType") NextGameType(text);
  if (method == "AndroidToVortaMethod") AndroidToVortaMethod(text);
  if (method == "LoadScene") LoadScene();
}

void Main::StartInTestMode() {
  const TestStart& test = host::settings().testStart;
  // Set before the message is built, because ValueFor below picks it up from the field. With a
  // ready-made text, the token in that text replaces it.
  RefreshToken = test.refreshToken;
  if (!test.testStrMode) return messageFromApp(test.strFromApp);

  StartMessage message(std::begin(kFixedTestValues), std::end(kFixedTestValues));
  for (const std::string& key : Split(kTestKeys, ' ')) {
    // emplace does not replace a key that is already there, so the fixed values win: systemVersion
    // stays "3" whatever the test values say. Other keys take the test value, or else the field's
    // present one, such as "0" for synthId at first.
    message.emplace(key, test.values.contains(key) ? test.values.at(key) : ValueFor(key));
  }
  messageFromApp(WriteStartMessage(message));
}

void Main::messageFromApp(const std::string& text) {
  LogStartMessage(text);
  const auto message = ParseStartMessage(text);
  // The host is told in one line why nothing happens: a message that is ignored would otherwise look like a module that
  // is slow to start.
  if (!message) {
    LogError("error = {}", message.failure().reason);
    return LogError("the start message is ignored: it is not a flat JSON object of texts");
  }
  if (!ParseInt(CheckFieldExist("isSpecialTheme", *message))) {
    return LogError("the start message is ignored: its \"isSpecialTheme\" is missing or not an integer");
  }
  // Both checks come before this, so a rejected message leaves the earlier parameters untouched.
  // The orientation comes after it because Read sets portrait.
  AppendParam(*message);
  SwitchScreenOrientation();
  LoadScene();
}

void Main::ResendMessage(const StartMessage& changes) {
  StartMessage message = changes;
  // insert keeps the keys already present, so the changes win. With week "3" in the changes, and
  // week "2" and courseId "7" in the last message, the result has week "3" and courseId "7".
  message.insert(paramApp.begin(), paramApp.end());
  messageFromApp(WriteStartMessage(message));
}

// Changes only the field, not paramApp, so a later ResendMessage returns to the gameType of the
// last message unless its changes name another.
void Main::NextGameType(const std::string& type) {
  if (!hasMessage) return;
  gameType = type;
  LoadScene();
}

void Main::AndroidToVortaMethod(const std::string& text) { Log("Main:    接收到的Android信息{}", WithoutTokens(text)); }

void Main::LoadScene() { StartRoutine(loadSceneIE()); }

void Main::AppendParam(const StartMessage& message) {
  hasMessage = true;
  // Has to come before the calls below: ChooseServers looks at serverType, and the two reports
  // take their data from this object.
  Read(message);
  ChooseServers();
  upLoadBI.GetBIData(*this);
  getBIValueFromApp = true;
  upLoadCRM.GetCRMData(*this);
}

// An unknown serverType leaves the addresses as they were.
void Main::ChooseServers() {
  const auto* choice = std::ranges::find(kServers, serverType, &ServerChoice::serverType);
  if (choice == std::end(kServers)) return;
  const ServerAddresses& addresses = host::settings().*choice->addresses;
  Defines::BaseUrl() = addresses.courseApi + Defines::ApiRoot;
  Defines::ToeknUrl() = addresses.tokenHost;
  Log("{}", choice->label);
}

void Main::SwitchScreenOrientation() {
  if (!host::IsMobile()) return;
  const bool isIOS = host::platform() == Platform::IOS;
  host::SetOrientation(portrait ? Orientation::Portrait
                       : isIOS  ? Orientation::LandscapeLeftOnly
                                : Orientation::Landscape);
}

Routine Main::loadSceneIE() {
  co_await Seconds(kLoadingSceneDelay);
  gameStartTime = Tools::GetTimeStamp(false);
  Log("游戏开始时间戳={}", gameStartTime);
  // The qualifier is needed: inside the class, plain LoadScene finds the member, which takes no
  // scene name.
  tumbo::LoadScene(kLoadingScene);
}

// Restarts under a fixed name, so that a new question begins again at 0 instead of running two
// counts that write the same field.
void Main::StartTime() { RestartRoutine(Answertimestat(), "Answertimestat"); }

// Writes "0" at once and then one more after each full minute, so 2 minutes 30 seconds reads "2".
// After "5" the routine ends and the value stays there, however long the answer takes.
Routine Main::Answertimestat() {
  Log("开始计时");
  for (int minutes = 0; minutes <= kMinutesCounted; ++minutes) {
    if (minutes > 0) co_await Seconds(60);
    questimes = std::to_string(minutes);
    Log("questimes ={}", questimes);
  }
}

}  // namespace tumbo
