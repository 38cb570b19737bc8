// The events of the way into a theme, and of the letter, pinyin, logic-four, thinking and phone games.
#include "core/host.h"
#include "core/theme_state.h"
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

// The ids are production's on every server, so the test server's themes go without a type.
std::optional<std::string> LogicFourThemeType() {
  // Edition and theme must match as a pair: "7" with "17" gives "2", while "7" with "14" matches
  // no row. No match returns nothing, and the event goes out without the key.
  constexpr struct {
    Text versionName, themeId, type;
  } kThemes[] = {{"6", "14", "1"}, {"7", "17", "2"}, {"8", "15", "3"}, {"9", "16", "4"}};
  const Main& main = Main::Instance();
  for (const auto& theme : kThemes) {
    if (main.versionName == theme.versionName && main.themeId == theme.themeId) return std::string(theme.type);
  }
  return std::nullopt;
}

std::optional<std::string> ThinkingThemeId() {
  // There may be no control, and its list may be empty; in either case the theme comes from Main.
  // Both checks have to precede front().
  const TinkingControl* control = TinkingControl::Instance();
  return control && !control->ThinkThemeId.empty() ? control->ThinkThemeId.front() : Main::Instance().themeId;
}

// This key and the next hold functions, so the type and theme are worked out for each event rather
// than once at start-up.
constexpr Key kLogicFourType{"themetype", LogicFourThemeType};
constexpr Key kThinkingTheme{"themeId", ThinkingThemeId};
constexpr Key kLetterTheme[] = {kEditionName, kLowerThemeId};
constexpr Text kSongLevel = "6";

void RaiseEntry(Text name, Text note) {
  const Main& main = Main::Instance();
  // Both this key and kLogicFourType are named themetype, yet they never meet in one item: this
  // one needs edition "5", and the table of LogicFourThemeType has only "6" to "9".
  const Key letterType = Key("themetype", "0").If(main.versionName == "5" && main.themeId == "7");
  Raise({name, {kIsTestData, letterType, kLogicFourType, kEditionNumber, kThemeId}, note});
}

// videoclick goes out only for level "6"; at other levels whatever the caller passed is dropped.
void RaiseLetterLevel(Text name, Text level, Text videoclick, Text note) {
  Raise({name, {{"level", level}, Key("videoclick", videoclick).If(level == kSongLevel), kLetterTheme}, note});
}

void RaisePhone(Text name, Text game, Text note) {
  Raise({name, {kEditionNumber, kThemeId, {"game", game}, kIsTestData}, note});
}

}  // namespace

void WordLevelBanner() { RaiseEntry("word_level_banner", "Banner进入"); }
void WordLevelQrcodeIn() { RaiseEntry("word_level_qrcode_in", "内部扫码进入"); }
void WordLevelQrcodeOut() { RaiseEntry("word_level_qrcode_out", "外部扫码进入"); }
void WordLevelWindow() { RaiseEntry("word_level_window", "弹窗进入"); }
void WordLevelEverydayRecommend() { RaiseEntry("word_level_everyday_recommend", "每日推荐"); }

void ThemeEntryReport() {
  // Maps the entry number to the event to raise. A number outside "0" to "4", though EntryLabel
  // may have a label for it, matches nothing and stays silent.
  constexpr std::pair<Text, void (*)()> kEntries[] = {
      {"0", WordLevelBanner}, {"1", WordLevelQrcodeIn},          {"2", WordLevelQrcodeOut},
      {"3", WordLevelWindow}, {"4", WordLevelEverydayRecommend},
  };
  if (!host::IsMobile()) return;
  for (const auto& [path, raise] : kEntries) {
    // Each path is in the table once, so at most one event is raised although the loop runs to its
    // end.
    if (path == Main::Instance().InSpecialThemeType) raise();
  }
}

void BisAutoJumpModule_WordLevelScene() {
  LogError("环节跳转统计");
  Raise({"word_level_scene", {kLetterTheme}});
}

void LetterAutoJumpModule_Word_Level1toend(Text level, Text videoclick) {
  RaiseLetterLevel("word_level1toend", level, videoclick, "Fimra版用户各关卡点击数量");
}

void LetterAutoJumpModule_Word_Level1toend_Finish(Text level, Text videoclick) {
  RaiseLetterLevel("word_level1toend_finish", level, videoclick, "Fimra版各关卡完成阶段2的用户数量");
}

// Builds its row without RaiseLetterLevel because videoclick is sent here whatever the level is.
void LetterAutoJumpModule_Word_Levelend_Click(Text level, Text videoclick) {
  Raise({"word_levelend_click", {{"level", level}, {"videoclick", videoclick}, kLetterTheme}, "第六关点击量"});
}

void LetterAutoJumpModule_Word_Level1toend_No_Finish(Text level) {
  Raise({"word_level1toend_no_finish",
         {{"level", level}, {"wordtype", &BIData::wordtype}, kLetterTheme},
         "关卡阶段1或阶段2未完成用户量"});
}

// The version here is the current edition under another key, while the start and finish events
// send the version their caller passes.
void LogicFourJumpModule_LogicfourLevel() {
  Raise({"logicfour_level", {kEditionNumber.As("version"), kIsTestData, kLogicFourType}});
}

void LogicFourJumpModule_LogicfourStart(Text version, Text level) {
  Raise({"logicfour_start", {{"version", version}, {"level", level}, kIsTestData}});
}

void LogicFourJumpModule_LogicfourFinish(Text version, Text level) {
  Raise({"logicfour_finish", {{"version", version}, {"level", level}, kIsTestData}});
}

// Sends the edition and theme it is given, not the ones Main holds.
void ChallengeEnterThinkingGameBI(Text versionName, Text themeId) {
  Raise({"challenge_enter_thinkinggame",
         {{"versionName", versionName}, {"themeId", themeId}, kIsTestData},
         "大挑战跳转思维游戏统计"});
}

void ThinkingGameBI_Firstlist() {
  Raise({"thinkinggame_firstlist",
         {kEditionNumber, kIsTestData, kThinkingTheme, kEntryPath},
         "统计思维游戏单次进程中首次进入列表数量"});
  // Whether a TinkingControl exists tells the two forms of the game apart in the log.
  Log("{}", TinkingControl::Instance() ? "思维游戏themeid=============" : "思维游戏V2themeid=============");
}

void ThinkingGameBI_Level1toend(Text game) {
  Raise({"thinkinggame_level1toend",
         {{"game", game}, kIsTestData, kEditionNumber, kThinkingTheme},
         "统计思维游戏各关卡点击数量"});
  if (!TinkingControl::Instance()) Log("思维游戏V2themeid=============");
}

void ThinkingGameBI_Level1toendFinish(Text game) {
  Raise({"thinkinggame_level1toend_finish",
         {{"game", game}, kIsTestData, kEditionNumber, kThinkingTheme},
         "统计思维游戏完整游玩各关卡的用户数量"});
}

// Without a TinkingControl this event has no themeId at all, whereas the three above fall back to
// the theme in Main through ThinkingThemeId.
void ThinkingGameBI_Level1toend_No_Finish(MaybeText game) {
  Raise({"thinkinggame_level1toend_no_finish",
         {{"game", game}, kEditionNumber, kIsTestData, kThinkingTheme.If(TinkingControl::Instance() != nullptr)},
         "思维游戏统计"});
}

// An absent stagegame leaves only that key out; the event is still raised.
void logicThinkGame_intoandfinish_BI(MaybeText stagegame) {
  Raise({"logicthink_intoandfinishgame",
         {kEditionName, kIsTestData, kLowerThemeId, {"stagegame", stagegame}},
         "逻辑思维游戏-进入逻辑思维游戏，完成阶段1，阶段2的数量"});
}

void TumboPhoneGameBI_TumbophoneStart(Text game) {
  RaisePhone("tumbophone_start", game, "统计Tumbo电话游戏点击进入游戏次数");
}

void TumboPhoneGameBI_TumbophoneFingerguessingResult(Text game) {
  RaisePhone("tumbophone_fingerguessing_result", game, "猜拳游戏结果统计");
}

void TumboPhoneGameBI_TumbophoneMultiplechoiceResult(Text game) {
  RaisePhone("tumbophone_multiplechoice_result", game, "6选n游戏结果统计");
}

void TumboPhoneGameBI_TumbophoneFinish(Text game) {
  RaisePhone("tumbophone_finish", game, "统计完整游玩Tumbo电话游戏次数");
}

}  // namespace tumbo::UpLoadBILog
