// The module's constants: server addresses and paths, reminder times, line widths and keys of the key-value store.
#pragma once

#include <string>

namespace tumbo {

// The screen that is shown. These numbers are not the question types of Main::sceneName.
enum class SceneIndex {
  // Each number is written out, so adding or moving a line does not shift the others. The unused
  // numbers below 33 are 16, 17, 19, 23 to 28, 30 and 31.
  GameDelegate = 0,
  LoadScene = 1,
  DragGame = 2,
  SingleChoice = 3,
  MultipleChoiceNew = 4,
  SoundGame = 5,
  GreatageTapGame = 6,
  FlopGame = 7,
  ClickGame = 8,
  LongPressGame = 9,
  PaintGame = 10,
  SoundRecGame = 11,
  LineGame = 12,
  RecordOldAge = 13,
  PuzzleGame = 14,
  VideoDemo = 15,
  SecondaryClassification = 18,
  GameLevelListNew = 20,
  TumboPhone = 21,
  LogicFourGame = 22,
  CNWordList = 29,
  BookShelf = 32,
  // AudioManager::OnFocus compares the current scene with this value and leaves resuming and the
  // clock alone while it is shown.
  PictureBook = 33,
  // Not zero, so a value-initialized SceneIndex means GameDelegate and not "no screen"; None has
  // to be set explicitly.
  None = 1000,
};

// The age bands that get a reminder.
enum class NoOperationRemindType { OldAge, SmallAge, OldAgeAndSmallAge, Null };
// Has the same four names as NoOperationRemindType but is a type of its own, so the compiler
// rejects one in place of the other. In both, Null is 3 and a zero value means OldAge.
enum class AnswerWrongRemindType { OldAge, SmallAge, OldAgeAndSmallAge, Null };

namespace Defines {

// The course API and the token host of this run: the production ones until a start message chooses.
std::string& BaseUrl();
// Holds the host alone, so RefreshToken follows it directly, without ApiRoot. BaseUrl differs in
// that it already ends with ApiRoot.
std::string& ToeknUrl();

// Seconds without input between reminders, and before the first. A screen may set them for its age band.
int& RemindTime();
// Starts at 10 and may hold fractions, while RemindTime starts at 30 and takes whole seconds only.
// Both are references to shared values, so what one screen sets stays in force for the next reader
// until it is set again.
float& FirstShowTime();

// Appended to a course API host, to give BaseUrl.
inline constexpr char ApiRoot[] = "/api/v2.0";
// Appended to ToeknUrl.
inline constexpr char RefreshToken[] = "/oauth/token";

// Appended to BaseUrl.
inline constexpr char Upload[] = "/games/upload";
// Each of these paths starts with a slash and BaseUrl ends without one, so they are joined with
// nothing between: this one gives the host followed by "/api/v2.0/gameV2/saveBabyCreation". The V2
// within the path is separate from the version in ApiRoot.
inline constexpr char SaveBabyCreation[] = "/gameV2/saveBabyCreation";
// The same address as PictureBookRecordV2 below; a change of the path has to be made in both.
inline constexpr char TertiaryRecord[] = "/commonGame/tertiaryRecordV2";
inline constexpr char SaveStudyRecord[] = "/studyV2/saveStudyRecord";
// The V3 twin of the line above: only the studyV2 segment becomes studyV3. The practice and task
// records below are paired in the same way.
inline constexpr char SaveStudyRecordV3[] = "/studyV3/saveStudyRecord";
inline constexpr char SavePracticeRecord[] = "/studyV2/savePracticeRecord";
inline constexpr char SavePracticeRecordV3[] = "/studyV3/savePracticeRecord";
inline constexpr char SaveTaskRecord[] = "/studyV2/saveTaskRecord";
inline constexpr char SaveTaskRecordV3[] = "/studyV3/saveTaskRecord";
inline constexpr char LetterUpload[] = "/commonGameLetter/upload";
inline constexpr char LetterRead[] = "/commonGameLetter/read";
inline constexpr char QueryTestGame[] = "/games/queryTestGame";
inline constexpr char ToyGame[] = "/commonGame/queryCommonGame";
inline constexpr char SaveOrUpdate[] = "/games/record";
// Ends like SaveOrUpdate but lies under commonGame instead of games, so the two are different
// addresses.
inline constexpr char BisGamereporting[] = "/commonGame/record";
inline constexpr char UserIconUrl[] = "/commonGame/queryUserAvatar";
inline constexpr char GuideAndSkin[] = "/commonGame/queryGuideAndSkin";
inline constexpr char GuideAndSkinNew[] = "/commonGame/queryGuideAndSkinNewest";
// The third address for guides and skins, beside the plain and the Newest one. Here the version is
// in the last segment, not in the first as with the study records.
inline constexpr char GuideAndSkinV3[] = "/commonGame/queryGuideAndSkinV3";
inline constexpr char GuideSkinRecord[] = "/commonGame/guideSkinRecord";
inline constexpr char QueryGuideDetails[] = "/commonGame/queryGuideDetails";
inline constexpr char GetPictureBooks[] = "/commonGame/queryTertiaryGame";
inline constexpr char PictureBookRecord[] = "/commonGame/tertiaryRecord";
inline constexpr char PictureBookRecordV2[] = "/commonGame/tertiaryRecordV2";
inline constexpr char GetGameCover[] = "/games/getGameCover";
inline constexpr char SetUsageDuration[] = "/courseV2/setUsageDuration";
// CommonGameCheckpoints has a capital C, unlike commonGame above. The path part of an address can
// be case-sensitive, so keep the spelling of each as it stands.
inline constexpr char WordSceneResGame[] = "/CommonGameCheckpoints/resource";
inline constexpr char WordSceneResGameNew[] = "/CommonGameCheckpoints/resourceNew";
inline constexpr char WordSceneStar[] = "/CommonGameCheckpoints/saveStars";
inline constexpr char WordSceneintegral[] = "/CommonGameCheckpoints/saveIntegral";
inline constexpr char CNWResourceDownloads[] = "/CommonGameCheckpoints/queryAll";
inline constexpr char CNWResourceDownloadsTest[] = "/CommonGameCheckpoints/queryAllTest";
inline constexpr char CNWUploadCup[] = "/CommonGameCheckpoints/saveTrophy";
inline constexpr char CNWUploadCupV2[] = "/CommonGameCheckpoints/saveTrophyV2";
inline constexpr char CNWUploadStage[] = "/CommonGameCheckpoints/saveStage";
inline constexpr char GetNickName[] = "/userInfo/profile";
inline constexpr char ThinkToyGame[] = "/commonGame/queryThinkGame";
// Shares the ending queryAll with CNWResourceDownloads; only the CommonGameCard segment tells the
// two apart.
inline constexpr char BlindBoxCardInterface[] = "/CommonGameCard/queryAll";
inline constexpr char BlindBoxPublicInterface[] = "/CommonGameCard/queryPublicSource";
inline constexpr char UploadCardInterface[] = "/CommonGameCard/saveCard";
inline constexpr char QueryGameInfo[] = "/gameV2/queryGameInfo";
inline constexpr char QueryGameInfoV3[] = "/gameV3/queryGameInfo";
inline constexpr char UploadDrawNumberInterface[] = "/CommonGameCard/lotteryNumber";
inline constexpr char UploadGrowthInterface[] = "/gameV2/saveChestRecord";
inline constexpr char ThemeGameAd[] = "/advertManage/advertCombine";
inline constexpr char GetTumboPhoneInfo[] = "/seniorCourse/queryCourseSynth";
inline constexpr char IDGetTumboPhoneInfo[] = "/commonGame/queryContent";
inline constexpr char GetQueryMonth[] = "/commonGame/queryMonth";
inline constexpr char BigchallengeReportdata[] = "/gameV2/saveSynthRecord";
inline constexpr char BigchallengeReportdataV3[] = "/gameV3/saveSynthRecord";
inline constexpr char userInfo[] = "/userInfo/details";
inline constexpr char WordTestToyGame[] = "/commonGame/queryCharactGame";
inline constexpr char QueryLogicThink[] = "/commonGame/queryLogicThink";
inline constexpr char QueryResourceV3[] = "/CommonGameCheckpoints/queryResourceV3";
inline constexpr char SaveLogicThink[] = "/commonGame/saveLogicThink";
// The spelling "gameUplode" is part of the address that is sent, so correcting it here alone would
// change the request.
inline constexpr char QueryConfigure[] = "/gameUplode/queryConfigure";
inline constexpr char FlowStar[] = "/courseV2/queryCourseDetails";
inline constexpr char FlowStarV3[] = "/courseV3/queryCourseDetails";
inline constexpr char FlowStar2[] = "/courseV2/queryCourseDetailsV2";
// The V3 partner of FlowStar2 has another last segment, queryNextCourseDetails, and not
// queryCourseDetailsV2. It therefore cannot be derived by swapping the version, as FlowStarV3
// could be from FlowStar.
inline constexpr char FlowStar2V3[] = "/courseV3/queryNextCourseDetails";
inline constexpr char WordTestCharacterGame[] = "/commonGame/saveCharacterGame";
// This path and the next end in a slash, unlike the others, so a last segment can be appended
// directly. The version appears twice in each: gameV3 goes with queryCvv3SynthType, gameV2 with
// queryCvv2SynthType.
inline constexpr char TemplatejudgmentV3[] = "/gameV3/queryCvv3SynthType/";
inline constexpr char Templatejudgment[] = "/gameV2/queryCvv2SynthType/";
inline constexpr char FlowFinishquery[] = "/gameV2/queryFirstFlowRate";
// From here to FlowLearnRecordV3, each V3 constant differs from the one above it only in gameV3
// for gameV2.
inline constexpr char FlowFinishqueryV3[] = "/gameV3/queryFirstFlowRate";
inline constexpr char BigchallengeLearnquery[] = "/gameV2/querySynthDetailStatus";
inline constexpr char BigchallengeLearnqueryV3[] = "/gameV3/querySynthDetailStatus";
inline constexpr char FlowLearnquery[] = "/gameV2/queryPracticeDetailStatus";
inline constexpr char FlowLearnqueryV3[] = "/gameV3/queryPracticeDetailStatus";
inline constexpr char BigchallengeLearnRecord[] = "/gameV2/saveSynthDetailRecord";
inline constexpr char BigchallengeLearnRecordV3[] = "/gameV3/saveSynthDetailRecord";
inline constexpr char FlowLearnRecord[] = "/gameV2/savePracticeDetailRecord";
inline constexpr char FlowLearnRecordV3[] = "/gameV3/savePracticeDetailRecord";
inline constexpr char LargeAgeUpgrade[] = "/largeAgeUpgrade/send";
inline constexpr char CNWResourceDownloadsNew[] = "/CommonGameCheckpoints/queryAllV2";
inline constexpr char CNWChineseCharacterGameQuestion[] = "/commonGame/queryForWordGame";
inline constexpr char CNWChineseCharacterRecord[] = "/commonGame/saveWordGameRecord";
// The V2 form of CNWUploadStage, with the version at the end of the last segment. CNWUploadCupV2
// relates to CNWUploadCup in the same way.
inline constexpr char CNWChineseCharacterStageV2[] = "/CommonGameCheckpoints/saveStageV2";
inline constexpr char WordGameDetails[] = "/commonGame/queryWordGameDetails";
// The V4 address beside QueryResourceV3; the constant's name does not show the version, so look at
// the path when choosing between them.
inline constexpr char WordqueryResource[] = "/CommonGameCheckpoints/queryResourceV4";
inline constexpr char ActivityIntegral[] = "/activityIntegral/send";
inline constexpr char ThinkGamelistV2Res[] = "/commonGameThinkV2/queryResource";
inline constexpr char ThinkGameV2Report[] = "/commonGameThinkV2/saveThinkV2Game";

// Where the common resources lie, and where they are unpacked.
inline constexpr char CommonDownload[] = "CommonDownload";
// Starts with a slash and can follow a directory path directly, whereas CommonDownload has none
// and needs a separator when it is joined to one.
inline constexpr char CommonUnzip[] = "/common_res";

// Line widths of the painting games.
inline constexpr float PaintThickness = 0.6f;
// The widest of the four; the others go down from 0.6 through 0.45 to 0.4.
inline constexpr float PaintFillNumThickness = 0.65f;
inline constexpr float PaintNoStickerThickness = 0.45f;
inline constexpr float PaintWithoutSpineThickness = 0.4f;

// Stored keys of the painting games.
inline constexpr char PaintRandomNums[] = "PaintRandomNum";
// Here the text equals the constant's name, but PaintRandomNums stands for "PaintRandomNum"
// without the s. The text is what the store knows, so changing it would leave values saved under
// the old key unread.
inline constexpr char PaintRandomTimes[] = "PaintRandomTimes";

// Stored keys that are absent until the child has played the template once.
inline constexpr char DragGame[] = "DragGame";
// Shares its name with SceneIndex::DragGame without a clash, since that enum is scoped. This one
// is a text key, not a screen number; FlopGame, LineGame and PuzzleGame below are doubled
// likewise.
inline constexpr char SingleGame[] = "SingleGame";
inline constexpr char MultipleGame[] = "MultipleGame";
inline constexpr char AudioGame[] = "AudioGame";
inline constexpr char ArithmeticGame[] = "ArithmeticGame";
inline constexpr char FlopGame[] = "FlopGame";
inline constexpr char LineGame[] = "LineGame";
inline constexpr char RecordGame[] = "RecordGame";
inline constexpr char PuzzleGame[] = "PuzzleGame";

// Stored keys, or their endings, of the book shelf.
inline constexpr char DexHaveRead[] = "DexHaveRead";
inline constexpr char AlreadyRead[] = "AlreadyRead";
// Ends with the whole of DexHaveRead, so a test for that ending would match this key too; compare
// the longer one first where keys are told apart by their endings.
inline constexpr char BookDexHaveRead[] = "BookDexHaveRead";
inline constexpr char IsFirstDex[] = "IsFirstDex";

}  // namespace Defines
}  // namespace tumbo
