/*
 * Runs the themes' routes from the list of questions the server returns to the loader, map scene
 * or quit dialog that follows. A test prepares the reply, enters with a theme's message, and reads
 * the result through Outcome, RunUntilScene or QuitText. The level, the download flag and the
 * stored place in a bank are set in the callback of Enter, because the router reads them while the
 * message is handled. The later tests check which question of a bank is picked and what is stored
 * for the next visit.
 */
#include "engine/io/store.h"
#include "tests/app/router_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using namespace testing;

constexpr char kGameList[] = "/commonGame/queryCommonGame";

class ThemeRouterTest : public RouterTest {
 protected:
  // Theme ids in the order of their requests. The pattern takes in all the commonGame queries of
  // the run, so a repeated or stray request shows up as an extra element.
  Names ThemesAskedFor() {
    Names themes;
    for (const demo::Request& request : server.Requests("/commonGame/query*")) {
      themes.push_back(request.Field("themeId"));
    }
    return themes;
  }

  // Waits for the dialog before reading its text, and checks that it offers no cancel button. The
  // checks are EXPECT ones because a function that returns a value cannot use ASSERT.
  std::string QuitText() {
    EXPECT_TRUE(RunUntilEvent(UIEventCode::QuitShowAni));
    EXPECT_FALSE(AlertPanel::Instance()->cancelBtn->isLive());
    return AlertPanel::Instance()->quitTtext->text;
  }

  // Asks for a level of the character park, whose bank stood at `position` on `day`.
  Names EnterPark(const std::string& subType, int position, const char* day = "20240915", int questions = 10,
                  bool fixed = true) {
    Answer("/commonGame/queryForWordGame", Questions(questions, subType.c_str()));
    Enter(Theme("2", "6", "143"), [&] {
      main().download = 1;
      main().isThemeGameDownloadFixed = fixed;
      LevelProgress& progress = LevelProgress::Instance();
      // The message asks for theme 143, but the park's bank is that of theme 144 in month 202409.
      // The current day is 20240915, so the default `day` means the bank was already used today.
      progress.ChineseCharacter_CurrMonth = "202409";
      progress.ChineseCharacter_themeId = "144";
      progress.chinesetoday = "20240915";
      progress.topicindex = 1;
      // The day and the place are kept separately for each level. For level 2 the place is under
      // 100016143202409144chinesesubtype2quesid.
      Prefs().SetString(bank + "chinesesystimesub" + subType, day);
      Prefs().SetInt(bank + "chinesesubtype" + subType + "quesid", position);
    });
    return Outcome();
  }

  // Adjacent literals join into the single prefix 100016143202409144. Its parts repeat the edition
  // and theme of the message and the month and theme id set in EnterPark, so a change there must
  // be made here too, or the stored values are not found.
  const std::string bank =
      "10001"
      "6"
      "143"
      "202409"
      "144";
};

TEST_F(ThemeRouterTest, AThinkingMapFetchesItsSixLevelsInTurnAndAfreshOnEachVisit) {
  Answer(kGameList, Questions(2));
  Enter(Theme("2", "4", "40"), [&] { AddScene("ThinkingGameList"); });
  ASSERT_TRUE(RunUntilScene("ThinkingGameList"));
  EXPECT_THAT(ThemesAskedFor(), ElementsAre("40", "48", "51", "54", "57", "60"));
  EXPECT_EQ(main().themeId, "60");
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), ElementsAre("9"));

  OpenScene("LoadScene");
  ASSERT_TRUE(RunUntilScene("ThinkingGameList"));
  // Still six after a second visit, not twelve: the details are collected anew each time.
  EXPECT_EQ(main().testDetails_Think.size(), 6u);
}

TEST_F(ThemeRouterTest, ALogicalThinkingMapKeepsTheFurthestLevel) {
  server.Override("/commonGame/query*", [](const demo::Request& request) {
    // The highest level, 5, belongs to the second theme, so keeping just the first or the last
    // reply would give 3 or 4 and fail.
    const std::map<std::string, const char*> passed = {{"136", "3"}, {"139", "5"}, {"140", "2"}, {"141", "4"}};
    Json data = Questions(1);
    data.Set("passedLevel", passed.at(request.Field("themeId")));
    data.Set("locatedLevel", "1");
    return demo::Reply::Data(data.Dump());
  });
  Enter(Theme("2", "5", "136"));
  EXPECT_EQ(Outcome(), Names{"ThemeGameListLoad"});
  EXPECT_EQ(server.Last("/commonGame/queryLogicThink").body, R"({"version":5,"themeId":141})");
  EXPECT_EQ(main().passedLevel, "5");
  // The last request was for theme 141, yet the theme the child entered by must be back in place
  // afterwards.
  EXPECT_EQ(main().themeId, "136");
  EXPECT_EQ(main().testDetails_LogicThink.size(), 4u);
}

// The question type 15 occurs only in the reply, so finding it in curr_quesType shows that it was
// taken from the list. The entry must be reported exactly once.
TEST_F(ThemeRouterTest, ALetterThemeReportsItsEntryAndOpensItsMap) {
  Answer(kGameList, Questions(3, "2", "15"));
  demo::Fields message = Theme("1", "5", "7");
  message.emplace_back("InSpecialThemeType", "3");
  Enter(message, [&] { AddScene("GameLevelListNew"); });
  ASSERT_TRUE(RunUntilScene("GameLevelListNew"));
  RunFrames();
  EXPECT_EQ(main().curr_quesType, "15");
  EXPECT_EQ(main().version, 7);
  EXPECT_EQ(server.Events("word_level_window").size(), 1u);
}

// ElementsAre compares place by place, so the order counts as well as the second 19 at the end.
// Theme 24 ends in an error of its own although the server answers it with the same list.
TEST_F(ThemeRouterTest, AWordThemeBringsItsGroup) {
  Answer(kGameList, Questions(1));
  Enter(Theme("2", "6", "19", "1"));
  EXPECT_EQ(Outcome(), Names{"WordListDownload"});
  EXPECT_THAT(CNData::Instance().CNWthemeId, ElementsAre("19", "20", "19"));

  Enter(Theme("2", "6", "24"));
  EXPECT_EQ(Outcome(), Names{"网络数据异常034"});
}

TEST_F(ThemeRouterTest, TheSecondThinkingMapOpensItsListAndThenItsLevels) {
  Answer(kGameList, Questions(3));
  // The same kind of question list, put under the key that this query's reply uses.
  Answer("/commonGameThinkV2/queryResource", Json::Object{{"thinkGameV2List", Questions(1)["gameDetailsVOList"]}});
  Enter(Theme("2", "4", "151"));
  EXPECT_EQ(Outcome(), Names{"NetWorkLoadThinkGameV2Fixed"});

  // Levels count from 1 and the three questions have ids 0 to 2. Level 3 therefore gets id 2, the
  // last one, and level 4 has no question and must end in the dialog.
  for (const int level : {3, 4}) {
    Enter(Theme("2", "4", "151"), [&] {
      main().download = 1;
      main().themefromapp = true;
      LevelProgress::Instance().CurrQuesIndex = level;
    });
    if (level == 3) EXPECT_EQ(Outcome(), Names{"NetWorkLoadToyFixed"});
    if (level == 3) EXPECT_EQ(main().currentgamedown.id, 2);
    if (level == 4) EXPECT_EQ(QuitText(), "网络数据异常091");
  }
}

TEST_F(ThemeRouterTest, AListThatCannotBeUsedEndsInTheQuitDialog) {
  // From the outside in: no data, no list, an empty list, a question type that is not a number,
  // and last a sound list of one question when level 2 is asked for. The first three have texts of
  // their own; the last two share one.
  const std::pair<Json, const char*> cases[] = {
      {nullptr, "网络数据异常(Title)"},         {Json::Object{}, "网络数据异常(Content1)"},
      {Questions(0), "网络数据异常(Content2)"}, {Questions(1, "1", "x"), "网络数据异常"},
      {Questions(1), "网络数据异常"},
  };
  for (const auto& [data, text] : cases) {
    Answer("/commonGame/queryCharactGame/5/129", data);
    Enter(Theme("2", "5", "129"), [] { LevelProgress::Instance().CurrQuesIndex = 2; });
    EXPECT_EQ(QuitText(), text);
  }

  server.Inject({demo::Fault::Empty, kGameList});
  Enter(Theme("1", "5", "7"));
  EXPECT_EQ(Outcome(), Names{"网络异常039"});
}

// The stored place in the bank may be spoiled: one outside the bank starts it again.
TEST_F(ThemeRouterTest, AStoredBankPlaceOutsideTheBankStartsItAgain) {
  // The bank has ten questions, so places 0 to 9 exist and 10 is the first one past the end.
  for (const int position : {-1'000'000, -2, 10, 1'000'000}) {
    SCOPED_TRACE(position);
    EXPECT_THAT(EnterPark("2", position), ElementsAre("NetWorkLoadToyFixed", "NetWorkLoadSceneResFixed"));
    // Counting starts at the first question again, whereas a stored place of 4 would lead on to 5.
    EXPECT_EQ(LevelProgress::Instance().level2quesNum, 0);
  }
}

TEST_F(ThemeRouterTest, TheParksBankGoesRoundDuringADayAndStartsAgainOnTheNext) {
  EXPECT_THAT(EnterPark("1", 8), ElementsAre("NetWorkLoadToyFixed", "NetWorkLoadSceneResFixed"));
  EXPECT_EQ(server.Last("*ForWordGame").body, R"({"version":6,"themeId":"144","monthInfo":202409})");
  // Level 1 takes three questions after the stored place 8 and passes the end of the bank: 9, then
  // 0 and 1. The last one taken, 1, becomes the new place, and topicindex 1 points at the second
  // of the three, id 0.
  EXPECT_THAT(LevelProgress::Instance().level1quesidlist, ElementsAre(9, 0, 1));
  EXPECT_EQ(Prefs().GetInt(bank + "chinesesubtype1quesid"), 1);
  EXPECT_EQ(main().currentgamedown.id, 0);

  EnterPark("2", 4);
  EXPECT_EQ(main().currentgamedown.id, 5);
  EXPECT_EQ(LevelProgress::Instance().level2quesNum, 5);

  // The place was stored the day before, so the 4 is dropped, the bank starts at 0 and today's
  // date is written.
  EnterPark("3", 4, "20240914");
  EXPECT_EQ(Prefs().GetInt(bank + "chinesesubtype3quesid"), 0);
  EXPECT_EQ(Prefs().GetString(bank + "chinesesystimesub3"), "20240915");

  // Place 4 exists in a bank of five too, but so small a bank is refused, where ten questions were
  // accepted for the same level and day.
  EXPECT_EQ(EnterPark("2", 4, "20240915", 5), Names{"数据异常048"});

  // The older theme loader would open the revamped park's word game in the older park's scene.
  EXPECT_THAT(EnterPark("2", 4, "20240915", 10, false), ElementsAre("NetWorkLoadToyFixed", "NetWorkLoadSceneResFixed"));
}

TEST_F(ThemeRouterTest, AWordLevelNeedsAllOfItsQuestions) {
  Answer(kGameList, Questions(10));
  // The callback may refer to the parameter because Enter runs it before returning.
  const auto enter = [&](std::vector<int> questions) {
    Enter(Theme("2", "6", "23"), [&] {
      main().download = 1;
      CNData::Instance().ThirdGameData = questions;
    });
    return Outcome();
  };
  EXPECT_THAT(enter({2, 5, 9}), SizeIs(2));
  EXPECT_EQ(main().currentgamedown.id, 2);
  // A level without questions is refused, and so is one with a single id outside the bank: 12 does
  // not exist among 0 to 9, and the valid 2 and 5 do not save it.
  EXPECT_EQ(enter({}), Names{"数据异常048"});
  EXPECT_EQ(enter({2, 5, 12}), Names{"数据异常048"});
  EXPECT_TRUE(CNData::Instance().isload);
}

}  // namespace
}  // namespace tumbo
