// The module's one persistent object. It takes the host's start message, and holds the state that loaders, games and
// dialogs hand to each other. The fields of the message itself are in host_params.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/defines.h"
#include "core/host_params.h"
#include "core/model/game_json_model.h"
#include "core/usage.h"
#include "engine/scene/node.h"

namespace tumbo {

// The index of the loading scene, through which every lesson and every further download passes.
inline constexpr int kLoadingScene = 1;

class Main : public Component, public HostParams {
 public:
  static Main& Instance();

  // Applies the start message and opens the loading scene. One without a numeric isSpecialTheme changes nothing.
  void messageFromApp(const std::string& text);
  // Chains a further module: sends the last message again, with these keys changed.
  void ResendMessage(const StartMessage& changes);
  void NextGameType(const std::string& type);
  void AndroidToVortaMethod(const std::string& text);
  void LoadScene();
  // Counts `questimes` from "0".
  void StartTime();
  // Whether `testDetails` has that position, counted from 0.
  bool HasQuestion(int position) const { return position >= 0 && position < std::ssize(testDetails); }
  bool isAndroidDevice() const { return true; }

  // Tokens and the download configuration.
  bool tokenRefreshed = false;
  bool isQueryConfigure = false;              // The configuration query has ended, well or not.
  bool isEveryLevelDownload = false;          // Each question's files are fetched while the one before is played.
  bool everyLevelDownloadConfigured = false;  // What the configuration says of that; a course flow sets it for itself.
  bool isThemeGameDownloadFixed = false, isThemeGameDownloadFixedTest = false;

  // The lesson: its questions in play order, and the one whose files are being fetched.
  std::vector<TestDetails> testDetails;
  TestDetails currentgamedown;
  Boxed<QuesContent> quesContents;
  std::string posterCover, jsonText, currentTime;

  // The current question and the results.
  int curr_testId = 0;
  std::string curr_quesType, curr_subType;
  std::string curr_answerRight;  // "1" or "0".
  int starNums = 0, replayNums = 0;
  std::string resultCache;                     // The hand-back list.
  int64_t gameStartTime = 0, gameEndTime = 0;  // Unix milliseconds.
  std::string questimes;                       // Minutes played, "0" to "5".
  SceneIndex currentScene = SceneIndex::GameDelegate;
  bool redoing = false, isSingleclickfeek = false;
  bool isFinalLesson = false, isChallengeFinish = false, ChallengeJumpThinking = false;
  int JumpPath = 0;
  bool IsContinuouslyPlay = true;  // The end screen chains the next module.

  // 1: a level map asks for `currentgamedown`; 2: a file was downloaded; 0: neither.
  int download = 0;
  // The download that runs a question ahead. `downloadNum` counts from 1.
  int downloadNum = 1;
  bool isNextload = false, isNextDownloadError = false, downloadNextHaveZip = false;
  bool downloadNextSucceed = false;          // Fetched...
  bool downloadNextSucceedAndRight = false;  // ...and unpacked.
  std::map<std::string, bool> downloadNextEveryUnZipSuccess;
  bool isdownloadSucceed = false, isFilecorruption = false;
  bool isdownloadWordres = false, isdownloadWordres0 = false, isdownloadWordres1 = false, isdownloadWordres2 = false;
  bool isautomaticskip = false;
  int inSelectNumber = 0;  // The pop-up waits that have ended in the loading scene.

  // Theme maps.
  ResData SpecialThemeTwodata, SpecialThemeThinkV2listdata;
  int levelNumber = 0, integrals = 0;
  std::string lastSkin, passedLevel, locatedLevel;
  bool isThemeGameWindow = false, isThemeGameExitlist = false, isTestTheme_2309 = false;

  // Thinking games: one question for each level.
  std::vector<TestDetails> testDetails_Think, testDetails_LogicThink, testDetails_ThinkV2List;
  std::vector<TestDetails> ThinkTestDetails, LogicThinkTestDetails;
  std::vector<model::Resource> theme_res;
  bool isintoGame = false;
  bool themefromapp = false;  // The second-generation list has been opened in this run.

  // Logic four.
  std::vector<ResData> logicFourStoryDetails;
  std::vector<model::Resource> logic_res;
  std::vector<model::LogicFourGuide> guides;
  std::vector<model::LogicFourSkin> skins;
  std::vector<int> unlockSkin;
  int curr_skinID = 0;
  bool isLogicFourSuccess = false, isLogicFourGamePause = false, logicFirstEnter = false;
  // The logic-four list's lastSkin has not yet been taken as the chosen skin.
  bool logicFourLastSkinFresh = false;

  // The character park and the character test.
  std::vector<model::PageList> ChineseCharacter_pageList;
  std::map<std::string, model::ChineseCharactermonthCartoon> monthCartoonList;
  std::map<std::string, model::ImageFile> monthCartoonlevel2List, monthCartoonlevel3List;
  int reqNum = 0;
  std::string restype;

  // Picture books.
  struct VersionYears {
    std::string version;
    std::vector<int> years;
  };
  VersionYears currVer;
  std::string nickName, bookTime, downloadBookFirst, bookName, mainTitle, bookMonth, versionList;
  std::map<std::string, std::vector<std::string>> version_month;
  std::vector<std::string> challengeMonthlist, showVersion;
  bool isNewBook = false, isPeripheryBook = false, isClassifyBook = false, isStartChallengBookMonth = true;

  // The challenge and its cards.
  std::string newedition;
  int challengeResPart = 0;  // 1 while the list's resources load, 2 for the questions.
  int challengegameDetailsCount = 0, challengetopicPartTotal = 0;
  int bigchallengemaxCardNum = 0, bigchallengereqCardNum = 0;
  bool isbigchallengeRes = false;
  GameJsonModel BlindBoxCardData, BlindBoxPublicData, BlindBoxDrawNumberData;

  // Usage reporting.
  BIData upLoadBI;
  CRMData upLoadCRM;
  bool getBIValueFromApp = false;  // The two records have been filled.
  bool isTiming = false, isDurationReporting = false;
  std::vector<std::string> ActiveList;
  std::string isPromotion = "0";

  // Presentation.
  bool UseHandRemidng = true;
  bool bigAgeAniStop = true;  // Games for older children shorten their opening and closing.
  NoOperationRemindType noOperationRemindType = NoOperationRemindType::OldAgeAndSmallAge;
  int OldPeriod_RemindTime = 15, OldPeriod_FirstShowTime = 20;
  int SmallPeriod_RemindTime = 20, SmallPeriod_FirstShowTime = 5;
  // When the end mask covers the screen before the hand-back: 1 always, 2 on HarmonyOS only.
  int isandroidBlack = 1;
  Color androidRGB = Color::Bytes(255, 250, 230), iosRGB = androidRGB;
  std::string CommonResPath;
  std::map<int, std::string> sceneName;  // By question type.

  // From the host's settings.
  bool isGameTest = false, isNetErrorToken = false, loadingShowSize = false, isAwardAnimation = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnMessage(std::string_view method, const std::string& text) override;

 private:
  void AppendParam(const StartMessage& message);
  void ChooseServers();
  void SwitchScreenOrientation();
  void StartInTestMode();
  Routine loadSceneIE();
  Routine Answertimestat();

  bool hasMessage = false;
};

}  // namespace tumbo
