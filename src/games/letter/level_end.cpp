/*
 * Ends a letter or pinyin level by saving progress, posting the level record, sending the reports
 * and opening the map. The functions share two stored numbers, "Globallevel" for the passed levels
 * and "currentlevel" for the mascot's place, both under keys made by Key. TumboPos writes the
 * first and CalculateResults reads it to work out the second, so TumboPos has to run before it.
 * The theme is looked up anew at each use, so one set of functions serves both themes.
 */
#include "games/letter/level_end.h"

#include "core/theme_state.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/theme_map_exits.h"

namespace tumbo {

// Returns the constant itself, never a copy, because callers compare its address with &kPinyin.
const LetterTheme& CurrentLetterTheme() { return IsTheme(ThemeFamily::phoneticGame) ? kPinyin : kLetters; }

namespace level_end {
namespace {

constexpr float kSceneDelay = 0.3f;

// Counts from 1, whereas testDetails counts from 0: a played level 3 is testDetails[2].
int Played() { return LevelProgress::Instance().CurrQuesIndex; }

}  // namespace

std::string Key(std::string_view name) {
  const Main& main = Main::Instance();
  return main.webID + main.versionName + main.themeId + std::string(name);
}

void TumboPos(bool logsLevel) {
  if (logsLevel && &CurrentLetterTheme() == &kPinyin) Log("{}", Played());
  auto& letters = GlobalControlLetter::Instance();
  const std::string stored = Key("Globallevel");
  // Set before the stored count is looked at, so a replay updates it as well.
  letters.Globallevel = Played();
  if (!Prefs().Has(stored)) {
    Log("通过没有保存过的了关卡");
    Prefs().SetInt(stored, ParseInt(Main::Instance().passedLevel).value_or(0));
  } else if (Prefs().GetInt(stored) < Played()) {
    // The count moves up only. With 4 stored, playing level 5 stores 5, while playing 4 or 2 again
    // takes the branch below.
    Log("通过了新解锁的关卡");
    Prefs().SetInt(stored, Played());
  } else {
    return;  // A level passed before was played again: nothing changes.
  }
  Log("通关后======={}", Prefs().GetInt(stored));
}

void CalculateResults(Component& owner, bool logFailure) {
  const Main& main = Main::Instance();
  // The count of passed levels doubles as the index of the next one: with 3 passed, testDetails[3]
  // is the fourth level. HasQuestion guards the case where no next level exists.
  const int cleared = Prefs().GetInt(Key("Globallevel"));
  const bool unreleased = CurrentLetterTheme().map.monthGatesNextLevel && main.HasQuestion(cleared) &&
                          main.testDetails[cleared].gameMonth == map_rules::kUnreleasedMonth;
  const map_rules::Progress progress{.entries = static_cast<int>(main.testDetails.size()),
                                     .levelNumber = main.levelNumber,
                                     .nextUnreleased = unreleased};
  // Stored before the record is built, because locatedLevel is read back from this key.
  Prefs().SetInt(Key("currentlevel"), map_rules::LocatedAfter(cleared, progress));

  // The id falls back to 0 when the played level has no question entry.
  const int64_t gameId = main.HasQuestion(Played() - 1) ? int64_t{main.testDetails[Played() - 1].id} : 0;
  LevelRecord record{.gameId = std::to_string(gameId),
                     .passedLevel = std::to_string(Prefs().GetInt(Key("Globallevel"))),
                     .locatedLevel = std::to_string(Prefs().GetInt(Key("currentlevel")))};
  // For the log alone; what gets posted is `record`.
  const Json logged = Json::Object{{"version", main.versionName},
                                   {"themeId", main.themeId},
                                   {"gameId", record.gameId},
                                   {"passedLevel", record.passedLevel},
                                   {"locatedLevel", record.locatedLevel},
                                   {"integral", "0"}};
  Log("提交的数据{}=={}", record.passedLevel, record.locatedLevel);
  Log("===================游戏上报=====================");
  Log("游戏结束,表单提交信息:\n{}", logged.Dump());
  // The routine belongs to the game, so an answer that comes after the map has opened goes unread.
  owner.StartRoutine([](LevelRecord record, bool logFailure) -> Routine {
    // The values come in as parameters, not captures: a coroutine keeps its parameters in its
    // frame, while the captures would die with the temporary lambda at the first wait.
    const bool arrived = co_await SubmitResult(
        std::move(record),
        [logFailure](long status) {
          DispatchUIEvent(UIEventCode::ShowErrorText, RecordFailureText(status));
          if (logFailure) Log("{}", RecordFailureText(status));
        },
        [](const std::string& text) { Log("消息返回 :{}", text); });
    if (arrived) Log("积分========={}", Main::Instance().integrals);
  }(std::move(record), logFailure));
}

void ReportFinish(std::string level) {
  UpLoadBILog::LetterAutoJumpModule_Word_Level1toend_Finish(level, "");
  // For level 3 of the letters theme the last field below reads "完成字母游戏关卡3CRM统计".
  const std::string number = std::to_string(Played()), game(CurrentLetterTheme().gameName);
  UpLoadCRM::CRMRequestNow({.CRMelement4 = "关卡" + number,
                            .CRMoperaName = "3",
                            .CRMblockName = "玩具课",
                            .CRMoperaElement = game,
                            .CRMoperaDesc = "完成",
                            .CRMBehavior = "完成" + game + "关卡" + number + "CRM统计"});
}

void ReportActivity() { UpLoadActive::ins().JudgeActiveRequest(CurrentLetterTheme().activity); }

Routine ChangeScene() {
  co_await Seconds(kSceneDelay);
  LoadScene(std::string(CurrentLetterTheme().map.scene));
}

}  // namespace level_end
}  // namespace tumbo
