#include <filesystem>
#include <set>

#include "core/cn_data.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "games/cnword/word_choice.h"
#include "games/cnword/word_rules.h"
#include "tests/support/module/lesson_test.h"
#include "tests/support/module/package_faults.h"
#include "tests/support/module/scenery.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

constexpr char kStars[] = "*/saveStars";

TEST(WordRules, TheCheckNamesAPlaceOrIsTheWordItself) {
  const std::array<std::string, 3> words{"苹果", "香蕉", "西瓜"};
  for (const auto& [check, right] :
       {std::pair{"1", "苹果"}, {"2", "香蕉"}, {"3", "西瓜"}, {"西瓜", "西瓜"}, {"4", "4"}}) {
    EXPECT_EQ(cnword::RightWord(check, words), right) << check;
  }
  const std::vector<std::string> themes{"101", "102", "103", "104"};
  for (const auto& [theme, label] : {std::pair{"101", "1"}, {"103", "3"}, {"104", ""}, {"7", ""}}) {
    EXPECT_EQ(cnword::LevelLabel(theme, themes), label) << theme;
  }
  EXPECT_EQ(cnword::FinishedMark("wrong"), "wrongidle1");
  EXPECT_EQ(cnword::FinishedMark("correct"), "rightidle1");
}

class WordChoice : public LessonTest {
 protected:
  // Enters the park and starts its first level with these questions, as the level list does.
  void StartLevel(std::vector<int> questions = {0, 1, 2}, std::function<void()> edit = {}) {
    AddScene("CNWordList");
    StartLesson("park-first-7");
    ASSERT_TRUE(RunUntilScene("CNWordList"));
    if (edit) {
      Get<Scenes>().onUnloaded.Connect(owner, [this, edit](const std::string& left) {
        if (left == "LoadScene" && !main().testDetails.empty()) edit();
      });
    }
    CNData& park = CNData::Instance();
    park.ThirdGameData = std::move(questions);
    park.LevelKey = "1";
    main().themeId = "101";
    main().download = 1;
    LoadScene("LoadScene");
    ASSERT_TRUE(RunUntilScene("ThreeWordGame1"));
  }
  // The game once its tiles take taps.
  Handle<MainGameWord1> Asked() {
    const bool ready = RunUntil([] {
      const auto game = MainGameWord1::Instance();
      return game && !game->loadpage->active() && !game->RayCastMask->active() && game->option.size() == 3 &&
             std::ranges::all_of(game->option, [](const auto& tile) { return !tile->wordtext->text.empty(); });
    });
    if (!ready) throw std::runtime_error("the question was never asked");
    return MainGameWord1::Instance();
  }
  Handle<Node> Tile(const MainGameWord1& game, bool right) {
    for (const auto& tile : game.option) {
      if (tile->isRight() == right) return tile->node();
    }
    return {};
  }
  void Answer(bool right) {
    const auto game = Asked();
    ASSERT_TRUE(Do(demo::Tap(Tile(*game, right))));
  }
  // The screen shows the question at that position of the list: its words and its picture.
  void ExpectShows(const MainGameWord1& game, int position) {
    const QuesContent& asked = main().testDetails.at(position).quesContents;
    std::multiset<std::string> words{asked.chinese1, asked.chinese2, asked.chinese3}, shown;
    for (const auto& tile : game.option) shown.insert(tile->wordtext->text);
    EXPECT_EQ(shown, words) << "question " << position;
    const Sprite& picture = game.titlemapimg->sprite();
    if (!asked.answerTopic.localPath.empty()) {
      ASSERT_TRUE(picture) << "question " << position;
      EXPECT_EQ(picture.texture->name, std::filesystem::path(std::string(asked.answerTopic.localPath)).filename())
          << "question " << position;
    }
  }
  static std::string Clip(const FileRecord& sound) {
    return std::filesystem::path(std::string(sound.localPath)).stem();
  }
};

// The word games' scenery is larger than their design, so a phone sees its middle four fifths across and a pad its
// middle two thirds: each tree stands whole on both, or out of sight, never cut at a screen's edge.
TEST_F(WordChoice, NoTreeOfTheSceneryIsCutAtAPhonesOrAPadsEdge) {
  for (const Vec2& screen : {Vec2(2048, 1536), Vec2(2340, 1080)}) {
    SCOPED_TRACE(screen.x);
    Reopen();
    engine().SetScreenSize(screen);
    StartLevel();
    const auto game = Asked();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->bg->sprite());
    if (screen.x > 2 * screen.y) EXPECT_GT(LeavesShown(*game->bg, -1), 10000) << "a phone shows the trees";
    EXPECT_LT(LeavesShown(*game->bg, 0), 5) << "the left edge";
    EXPECT_LT(LeavesShown(*game->bg, int(screen.x) - 1), 5) << "the right edge";
  }
}

TEST_F(WordChoice, ALevelOfThreeQuestionsEndsWithAStarForEachRightAnswer) {
  StartLevel();
  auto game = Asked();
  const QuesContent& level = main().quesContents;
  EXPECT_TRUE(IsPlaying(Clip(level.subjectAudio)));
  EXPECT_FALSE(IsPlaying(Clip(game->testDetail().quesContents->AudioList[0])));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying(Clip(game->testDetail().quesContents->AudioList[0])); }, 10))
      << "the first question's voice follows the introduction";
  EXPECT_EQ(game->testDetail().quesContents->chinese1, "苹果");
  ExpectShows(*game, 0);

  const Handle<Node> wrong = Tile(*game, false);
  ASSERT_TRUE(Do(demo::Tap(Tile(*game, true))));
  EXPECT_FALSE(demo::CanTouch(wrong)) << "a tap blocks the other tiles";
  ASSERT_TRUE(RunUntil([&] { return !MainGameWord1::Instance() || MainGameWord1::Instance() != game; }, 20));

  game = Asked();
  EXPECT_TRUE(IsPlaying(Clip(game->testDetail().quesContents->AudioList[0]))) << "later questions speak at once";
  ExpectShows(*game, 1);
  ASSERT_TRUE(Do(demo::Tap(Tile(*game, false))));
  ASSERT_TRUE(RunUntil([&] { return MainGameWord1::Instance() != game; }, 20));

  game = Asked();
  ExpectShows(*game, 2);
  EXPECT_EQ(game->marks[0]->Current().name(), "rightidle1");
  EXPECT_EQ(game->marks[1]->Current().name(), "wrongidle1");
  EXPECT_EQ(game->marks[2]->Current().name(), "idle1");
  ASSERT_TRUE(Do(demo::Tap(Tile(*game, true))));

  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 20));
  ASSERT_TRUE(RunUntil([&] { return server.Count(kStars) > 0; }, 5));
  const demo::Request stars = server.Last(kStars);
  EXPECT_EQ(stars.form, (demo::Fields{{"version", "7"}, {"themeId", "101"}, {"stars", "2"}}));
  EXPECT_EQ(stars.Header("Authorization"), main().TestToken);
  EXPECT_EQ(stars.Header("referer"), settings.referer);
  EXPECT_EQ(stars.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_NE(stars.Header("User-Agent"), "Darwin") << "the stars form has no headers of the course posts";
  EXPECT_EQ(stars.Header("code"), "");
  EXPECT_EQ(main().starNums, 2);
  const auto finished = server.Events("cnword_list_level_finish");
  ASSERT_THAT(finished, SizeIs(1));
  EXPECT_EQ(finished[0]["level"], "1");
  EXPECT_EQ(finished[0]["number"], "1");
  const auto records = server.Requests("/api/v1.0/lms/behavior/record");
  EXPECT_TRUE(std::ranges::any_of(records, [](const demo::Request& record) {
    return Contains(record.body, "\"关卡1\"") && Contains(record.body, "\"完成\"");
  }));
  const CNData& park = CNData::Instance();
  EXPECT_EQ(park.topicindex, 0);
  EXPECT_EQ(park.correcttopicindex, 0);
  EXPECT_TRUE(RunUntilScene("CNWordList", 10)) << "the end panel goes back to the list";
  EXPECT_EQ(main().themeId, "101");
  EXPECT_EQ(main().download, 0);
}

// The question's voice follows the scene's voice once that starts; a scene voice that cannot be loaded starts nothing,
// and the speaker is the way to hear the question.
TEST_F(WordChoice, AnIntroVoiceThatCannotBeLoadedLeavesTheQuestionToTheSpeaker) {
  StartLevel();
  // Garbled in place, so that it keeps its size and every check of the download passes it.
  const std::string intro = std::string(main().quesContents->subjectAudio.localPath).substr(std::strlen("file://"));
  ASSERT_TRUE(WriteFile(intro, std::string(std::filesystem::file_size(intro), 'x')));
  const auto game = Asked();
  const std::string voice = Clip(main().testDetails.at(0).quesContents->AudioList.at(0));
  EXPECT_FALSE(RunUntil([&] { return IsPlaying(voice); }, 8)) << "the question spoke by itself";
  ASSERT_TRUE(Do(demo::Tap(game->speaker->node())));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying(voice); }, 2));
}

TEST_F(WordChoice, TheFirstGameOfADayClearsTheDaysEntries) {
  StartLevel();
  Asked();
  const std::string prefix = "10017101";
  EXPECT_EQ(Prefs().GetString(prefix + "systemdate"), Tools::GetSystemDate());
  EXPECT_EQ(Prefs().GetString(prefix + "getintegral"), "nofinish");
  for (int level = 0; level < 3; ++level) EXPECT_TRUE(Prefs().Has(prefix + "levelstar" + std::to_string(level)));
  Prefs().SetInt(prefix + "levelstar0", 5);
  Answer(true);
  ASSERT_TRUE(RunUntil([] { return CNData::Instance().topicindex == 1; }, 20));
  ASSERT_TRUE(RunUntilScene("ThreeWordGame1"));
  Asked();
  EXPECT_EQ(Prefs().GetInt(prefix + "levelstar0"), 5) << "later games that day store nothing";
}

TEST_F(WordChoice, ANextQuestionThatIsNotThereInTimeEndsTheLevel) {
  server.Inject({demo::Fault::Stall, "*/topic_cat.png"});
  Get<Http>().ExpectStall("topic_cat.png");
  StartLevel();
  const auto game = Asked();
  EXPECT_TRUE(main().isautomaticskip);
  // Only the fetch under way may say that the next question is ready, whatever the level's first load said.
  EXPECT_FALSE(main().isdownloadWordres1);
  ASSERT_TRUE(Do(demo::Tap(Tile(*game, true))));
  ASSERT_TRUE(RunUntil([&] { return game->Skeleton_feedback4->Current().name() == "rightchange1"; }));
  const double toVerdictEnd = Time([&] { return game->Skeleton_feedback4->Current().IsDone(); });
  ASSERT_GT(toVerdictEnd, 0);
  const double toLoading = Time([&] { return game->loadpage->active(); });
  EXPECT_NEAR(toLoading, 0.2, 0.05);
  const double toError = Time([&] { return !Texts(UIEventCode::NetErrorQuit).empty(); });
  EXPECT_NEAR(toError, 1, 0.05);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("数据异常050"));
  server.Release();
  Get<Http>().ExpectNoStalls();
}

TEST_F(WordChoice, ANextQuestionOutsideTheBankEndsTheLevelAfterTheScreenThatPlays) {
  // The prefetch finds nothing to fetch and moves the question index on; the screen still shows its own question.
  StartLevel({0, 1, 2}, [this] { main().testDetails.resize(1); });
  const auto game = Asked();
  EXPECT_TRUE(game->Skeleton_feedback4->data()) << "the screen's own animations";
  ASSERT_TRUE(Do(demo::Tap(Tile(*game, true))));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("数据异常049"));
}

TEST_F(WordChoice, AFailedStarReportIsShownAndTheListStillComesBack) {
  StartLevel({3});
  server.Inject({demo::Fault::Status, kStars, 500});
  Answer(true);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::ShowErrorText, 20));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), testing::Contains("数据发送失败[500]"));
  EXPECT_EQ(main().starNums, 1) << "a level of one question ends after it";
  EXPECT_TRUE(RunUntilScene("CNWordList", 10));
}

TEST_F(WordChoice, AfterAFailedDownloadThePauseWindowReturnsToTheListWithTheLevelForgotten) {
  StartLevel();
  Answer(true);
  ASSERT_TRUE(RunUntil([] { return CNData::Instance().topicindex == 1; }, 20));
  ASSERT_TRUE(RunUntilScene("ThreeWordGame1"));
  Asked();
  main().download = 2;
  main().isNetErrorToken = true;
  main().themeId = "102";
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常,请重新登录036");
  const auto window = WordPauseWindow::Instance();
  ASSERT_TRUE(
      RunUntil([&] { return demo::CanTouch(window->confirmBtn->node()) && window->confirmBtn->interactable; }, 5));
  RunFor(1.2);
  ASSERT_TRUE(Do(demo::Tap(window->confirmBtn->node())));
  ASSERT_TRUE(RunUntilScene("CNWordList", 5))
      << scene() << " " << handBacks.size() << " " << main().download << " " << Texts(UIEventCode::NetErrorQuit).size();
  EXPECT_EQ(CNData::Instance().topicindex, 0);
  EXPECT_FALSE(main().isautomaticskip);
  EXPECT_EQ(main().download, 0);
  EXPECT_EQ(main().themeId, "101");
  EXPECT_TRUE(handBacks.empty());
}

TEST_F(WordChoice, ContentTheGameCannotPlayEndsInTheErrorDialog) {
  const std::function<void(TestDetails&)> edits[] = {
      [](TestDetails& question) { question.subType = "4"; },
      [](TestDetails& question) { question.quesContents->AudioList.clear(); },
  };
  for (const auto& edit : edits) {
    StartLevel({0, 1, 2}, [this, edit] { edit(main().testDetails.at(0)); });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
    Reopen();
  }
}

// A figure that the level's package lacks, as a file or as the skeleton in its bundle, ends in the data dialog, and
// the question is never asked behind it.
TEST_F(WordChoice, AFigureThatCannotBeLoadedEndsInTheErrorDialog) {
  const std::function<void(const std::string&)> spoils[] = {
      [](const std::string& bundles) { std::filesystem::remove(bundles + "action_wordfb2"); },
      [](const std::string& bundles) { DropSkeleton(bundles + "action_wordbg", "BGanimation_SkeletonData"); },
  };
  for (const auto& spoil : spoils) {
    StartLevel({0, 1, 2},
               [spoil] { spoil(Tools::ABSpinePathNoFile(LevelProgress::Instance().CurrQuesIndex, "wordgame/")); });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
    RunFor(5);
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    const auto game = MainGameWord1::Instance();
    EXPECT_TRUE(game->option.empty());
    EXPECT_FALSE(IsPlaying(Clip(main().testDetails.at(0).quesContents->AudioList.at(0))));
    Reopen();
  }
}

// The theme's first question chooses the park's art by its type: one of a type that no word game plays is bad data,
// and the game ends in the data dialog, once, instead of waiting for its tiles.
TEST_F(WordChoice, AThemeWhoseFirstQuestionIsOfNoWordGamesTypeEndsInTheDataDialogOnce) {
  for (const demo::Spoil::Way way : {demo::Spoil::MinusOne, demo::Spoil::Zero, demo::Spoil::Huge}) {
    SCOPED_TRACE(int(way));
    server.Inject({.kind = demo::Fault::Spoiled,
                   .path = "*/commonGame/queryCommonGame",
                   .times = 1,
                   .spoil = {.way = way, .place = "/data/gameDetailsVOList/0/quesType"}});
    StartLevel();
    const double toError = Time([&] { return !Texts(UIEventCode::NetErrorQuit).empty(); });
    EXPECT_GT(toError, 0) << "no dialog";
    EXPECT_LT(toError, 5);
    RunFor(5);
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    EXPECT_EQ(scene(), "ThreeWordGame1");
    server.ClearFaults();
    Reopen();
  }
}

// A check that names none of the words leaves the first park no right tile: the child who means to be right taps one
// all the same, it is judged wrong, and the level goes on to its end.
TEST_F(WordChoice, ACheckThatNamesNoWordIsJudgedWrongWhateverTheTapAndTheLevelGoesOn) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "*/commonGame/queryCommonGame",
                 .after = 1,
                 .times = 1,
                 .spoil = {.way = demo::Spoil::Zero, .place = "/data/gameDetailsVOList/0/quesContent/check"}});
  StartLesson("park-first-6");
  ASSERT_TRUE(Autoplay("rrr"));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
  EXPECT_THAT(Sent(UIEventCode::ThreeWordChoiceFalse), SizeIs(1));
}

}  // namespace
}  // namespace tumbo
