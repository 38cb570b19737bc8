#include "games/cnword/course_choice.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "core/paths.h"
#include "demo/server/lesson.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/net/http.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/module/lesson_test.h"
#include "tests/support/module/package_faults.h"

namespace tumbo {
namespace {

using namespace testing;

std::vector<model::ChoiceObj> Choices(std::initializer_list<int> keys) {
  std::vector<model::ChoiceObj> choices;
  for (const int key : keys) {
    model::ChoiceObj choice;
    choice.key = key;
    choices.push_back(choice);
  }
  return choices;
}

class CourseChoiceRules : public EngineTest {};

TEST_F(CourseChoiceRules, TheRightChoiceIsFoundByItsKeyAsTextAndKeptAmongTheShown) {
  EXPECT_EQ(cnword::RightChoice(Choices({3, 7, 1}), "7"), 1u);
  EXPECT_EQ(cnword::RightChoice(Choices({3, 7, 1}), "07"), std::nullopt) << "a leading zero names nothing";
  for (int round = 0; round < 20; ++round) {
    auto choices = Choices({1, 2, 3, 4});
    cnword::KeepRightShown(choices, "4", 3);
    EXPECT_LT(*cnword::RightChoice(choices, "4"), 3u);
    std::vector<int> keys;
    for (const auto& choice : choices) keys.push_back(choice.key);
    EXPECT_THAT(keys, UnorderedElementsAre(1, 2, 3, 4));
  }
  auto shown = Choices({2, 1, 3, 4});
  cnword::KeepRightShown(shown, "1", 3);
  EXPECT_EQ(shown[1].key, 1) << "a right choice among the first three stays";
  const std::pair<int, int> stars[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
  for (const auto& [right, earned] : stars) EXPECT_EQ(cnword::CourseStars(right), earned) << right;
}

class CourseChoice : public LessonTest {
 protected:
  Handle<ChinesecharacterChoice> Ready(int question) {
    const auto game = ChinesecharacterChoice::Instance();
    const bool ready = RunUntil([&] {
      return game && game->progress.topicindex == question && !game->RayCastMask->active() && !game->option.empty() &&
             std::ranges::all_of(game->isResOption, [](bool arrived) { return arrived; });
    });
    if (!ready) throw std::runtime_error("the tiles did not come");
    return game;
  }
  void Answer(int question, bool right) {
    const auto game = Ready(question);
    const auto tile =
        std::ranges::find_if(game->option, [right](const auto& option) { return option->isRight() == right; });
    ASSERT_NE(tile, game->option.end());
    ASSERT_TRUE(Do(demo::Tap((*tile)->node())));
  }
};

// Whichever three the lesson draws, each shows in its frame the character that it asks about: a question of ours
// without its picture would show no frame, and the child would hear a character that it cannot see.
TEST(DemoCourseChoice, EveryQuestionBringsThePictureOfItsCharacter) {
  const auto file = Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons" / "cnchar-course.json"));
  ASSERT_TRUE(file);
  std::vector<std::string> unseen;
  for (const auto& [type, records] : (*file)["modules"].members()) {
    if (!records.isArray()) continue;
    for (const Json& record : records.items()) {
      if (record["quesContent"]["answerTopic"].isNull()) unseen.push_back(record["fieldName"].text());
    }
  }
  EXPECT_THAT(unseen, IsEmpty());
}

// An answer key that is none of the tiles' keys judges every tap wrong, and the course goes on to its end.
TEST_F(CourseChoice, AnAnswerThatIsNoTileIsJudgedWrongAndTheCourseGoesOn) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/gameV3/queryGameInfo",
                 .after = 1,
                 .times = 1,
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/gameDetailsVOList/0/quesContent/check"}});
  StartLesson("cnchar-course");
  ASSERT_TRUE(Autoplay());
  EXPECT_EQ(handBacks.size(), 1u);
}

TEST_F(CourseChoice, RightWrongRightEarnsTwoStarsAndSendsEachAnswer) {
  StartLesson("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  Answer(0, true);
  const auto game = ChinesecharacterChoice::Instance();
  // A second tap inside the click's 0.6 s reaches no tile.
  EXPECT_TRUE(game->RayCastMask->active());
  Answer(1, false);
  Answer(2, true);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(main().starNums, 2);
  EXPECT_THAT(Records(UIEventCode::AnswerOver_2309), ElementsAre(true, false, true));
  EXPECT_TRUE(Records(UIEventCode::AnswerOver).empty());
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, 3);
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/savePracticeRecord") > 0; }, 10));
  EXPECT_EQ(server.Last("*/savePracticeRecord").Field("obtainStar"), "2");
  ASSERT_TRUE(RunUntil([&] { return server.Events("cls_large_flow2_game_finish").size() == 3; }, 5));
}

std::string FileName(std::string_view path) { return std::filesystem::path(path).filename().string(); }
std::string Shown(const Image& image) { return image.sprite().texture ? image.sprite().texture->name : ""; }

// Each question of the play shows its own title picture, choices and answer, speaks its own audio, and reports its
// own field; the record goes out while the main figure is still answering.
TEST_F(CourseChoice, EachQuestionShowsSpeaksAndReportsItself) {
  StartLesson("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  std::set<std::string> asked;
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    const auto game = Ready(question);
    const TestDetails& details = main().testDetails.at(question);
    const QuesContent& content = details.quesContents;
    EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, question + 1);
    asked.insert(details.fieldName);
    EXPECT_EQ(game->answer, content.check);
    if (!content.answerTopic.localPath.empty()) {
      EXPECT_EQ(Shown(*game->titlemapimg), FileName(content.answerTopic.localPath));
    }
    std::set<std::string> offered;
    for (const auto& choice : content.choiceList) offered.insert(FileName(choice.localPath));
    for (const auto& tile : game->option) {
      EXPECT_TRUE(offered.contains(Shown(*tile->choice))) << Shown(*tile->choice);
      // A picture tile takes its frame picture's own size.
      EXPECT_EQ(tile->node().parent()->rect().size, tile->picture->sprite().size());
    }
    const std::string voice = std::filesystem::path(std::string(content.AudioList.at(0).localPath)).stem().string();
    EXPECT_TRUE(RunUntil([&] { return IsPlaying(voice); }, 20)) << voice;

    Answer(question, true);
    ASSERT_TRUE(RunUntil([&] { return Sent(UIEventCode::AnswerOver_2309).size() == size_t(question) + 1; }, 10));
    const Playback figure = game->Skeleton_feedback4->Current();
    EXPECT_EQ(figure.name(), "rightchange1");
    EXPECT_FALSE(figure.IsDone()) << "the figure is still answering";
    const auto record = Sent(UIEventCode::AnswerOver_2309).back().As<AnswerRecord>();
    EXPECT_EQ(record.fieldValue, details.fieldValue);
    EXPECT_EQ(record.fieldName, details.fieldName);
  }
  EXPECT_EQ(asked.size(), 3u) << "three different questions";
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(main().starNums, 3);
}

// Once a question had no title picture, the next one that has its own brings the frames back: hiding them for the
// rest of the play would leave the child a question with nothing to look at.
TEST_F(CourseChoice, OnAPadTheFigureAndTheMarksStandWellInsideTheEdges) {
  settings.screen = {2048, 1536};
  Reopen();
  Begin("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  const auto game = Ready(0);
  constexpr float kMargin = 60;
  EXPECT_GE(game->Skeleton_feedback4->node().worldBounds().min.x, kMargin);
  EXPECT_LE(game->marks[2]->node().worldBounds().max().x, 2048 - kMargin);
}

TEST_F(CourseChoice, ATitledQuestionAfterAnUntitledOneShowsItsPicture) {
  Begin("cnchar-course", [this](TestDetails& first) {
    QuesContent& second = main().testDetails.at(1).quesContents;
    if (second.answerTopic.localPath.empty()) second.answerTopic = main().testDetails.at(2).quesContents->answerTopic;
    first.quesContents->answerTopic = {};
  });
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  auto game = Ready(0);
  EXPECT_FALSE(game->titlemapimgkuang->node().active());
  EXPECT_FALSE(game->titkuang->node().active());
  // A question only heard hides the frames and nothing more: the speaker keeps its place and its size.
  const Rect heard = game->speaker->node().worldBounds();
  Answer(0, false);
  game = Ready(1);
  EXPECT_TRUE(game->titlemapimgkuang->node().active());
  EXPECT_TRUE(game->titkuang->node().active());
  const Rect beside = game->speaker->node().worldBounds();
  EXPECT_GT(beside.min.x, game->titlemapimgkuang->node().worldBounds().max().x) << "the speaker stands beside it";
  EXPECT_NEAR(heard.center().x, beside.center().x, 1);
  EXPECT_NEAR(heard.center().y, beside.center().y, 1);
  EXPECT_NEAR(heard.size.x, beside.size.x, 1);
  EXPECT_EQ(Shown(*game->titlemapimg), FileName(main().testDetails.at(1).quesContents->answerTopic.localPath));
}

// A question voice that cannot be loaded never ends: the speaker goes on showing that the question speaks.
TEST_F(CourseChoice, AQuestionVoiceThatCannotBeLoadedLeavesTheSpeakerMoving) {
  Begin("cnchar-course",
        [](TestDetails& first) { first.quesContents->AudioList.at(0).localPath = "file:///nothing.mp3"; });
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  const auto game = Ready(0);
  RunFor(20);
  EXPECT_EQ(game->Skeleton_sounds->Current().name(), "animation");
}

// A tap on the speaker, or on the picture's frame, speaks the question again from its beginning.
TEST_F(CourseChoice, TheSpeakerAndTheFrameRestartTheQuestion) {
  StartLesson("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  const auto game = Ready(0);
  const std::string voice =
      std::filesystem::path(std::string(main().testDetails.at(0).quesContents->AudioList.at(0).localPath)).stem();
  const auto played = [&]() -> float {
    for (const auto& source : demo::Visible<SoundSource>()) {
      if (source->isPlaying() && source->clip && source->clip->name == voice) return source->time();
    }
    return -1;
  };
  for (const Handle<Button>& replay : {game->speaker, game->titlemapimgkuang}) {
    ASSERT_TRUE(RunUntil([&] { return played() > 0.5f; }, 20));
    ASSERT_TRUE(Do(demo::Tap(replay->node())));
    ASSERT_TRUE(RunUntil([&] { return played() >= 0; }, 2));
    EXPECT_LT(played(), 0.3f) << replay->node().name;
    EXPECT_EQ(game->Skeleton_sounds->Current().name(), "animation");
  }
}

// A tile picture that is still on its way when the child has answered belongs to the question that was left: the
// next question loads its own three pictures once each, and the late one changes none of its tiles.
TEST_F(CourseChoice, APictureThatArrivesAfterTheAnswerStaysWithItsQuestion) {
  std::string late;
  Begin("cnchar-course", [&](TestDetails& first) {
    auto& choices = first.quesContents->choiceList;
    const std::string path = std::string(choices.at(0).localPath).substr(std::string_view("file://").size());
    late = server.AddFile("late.png", *ReadFile(path));
    for (auto& choice : choices) {
      choice.localPath = late;
      choice.size = static_cast<int64_t>(std::filesystem::file_size(path));
    }
  });
  server.Inject({.kind = demo::Fault::Stall, .path = "/files/late.png"});
  Get<Http>().ExpectStall("late.png");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  const auto game = ChinesecharacterChoice::Instance();
  ASSERT_TRUE(RunUntil([&] { return !game->RayCastMask->active() && game->option.size() == 3; }));
  ASSERT_TRUE(Do(demo::Tap(game->option.at(0)->node())));
  const size_t before = log.size();
  const auto game1 = Ready(1);
  RunFor(2);
  server.Release();
  RunFor(2);
  const auto loads = std::ranges::count_if(log.begin() + before, log.end(),
                                           [](const std::string& line) { return Contains(line, "选项路径"); });
  EXPECT_EQ(loads, 3) << "each tile of the next question asks for its picture once";
  std::set<std::string> offered;
  for (const auto& choice : main().testDetails.at(1).quesContents->choiceList)
    offered.insert(FileName(choice.localPath));
  for (const auto& tile : game1->option) EXPECT_TRUE(offered.contains(Shown(*tile->choice))) << Shown(*tile->choice);
  EXPECT_FALSE(Logged("网络不稳定"));
}

TEST_F(CourseChoice, AllWrongStillEarnsAStar) {
  StartLesson("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  for (int question = 0; question < 3; ++question) Answer(question, false);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(main().starNums, 1);
}

// A question without choices, and a figure that the package lacks as a file or as the skeleton in its bundle, end in
// the data dialog with no tile shown.
TEST_F(CourseChoice, AQuestionWithoutChoicesOrAFigureThatCannotBeLoadedEndsInTheErrorDialog) {
  const std::string bundles = Tools::ABSpinePathNoFile(0, "");
  const std::function<void(TestDetails&)> spoils[] = {
      [](TestDetails& first) { first.quesContents->choiceList.clear(); },
      [bundles](TestDetails&) { std::filesystem::remove(bundles + "action_wordfb1"); },
      [bundles](TestDetails&) { DropSkeleton(bundles + "action_wordfbmain", "feedback1_SkeletonData"); },
  };
  for (const auto& spoil : spoils) {
    Begin("cnchar-course", spoil);
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
    RunFor(5);
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    EXPECT_TRUE(ChinesecharacterChoice::Instance()->option.empty());
    Reopen();
  }
}

}  // namespace
}  // namespace tumbo
