#include "games/choice/multiple_choice.h"

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/zip_wrapper.h"
#include "demo/server/lesson.h"
#include "engine/graphics/draw_list.h"
#include "engine/io/store.h"
#include "engine/skeleton/skeleton_view.h"
#include "tests/support/module/lesson_test.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct StarsSeen {
  int onPictures = 0, beside = 0;
};

class MultipleChoiceTest : public LessonTest {
 protected:
  MultipleChoiceTest() { Prefs().SetInt(Defines::MultipleGame, 1); }

  bool Open(std::string_view lesson, Edit edit = {}, const demo::Fields& changes = {}) {
    Begin(lesson, std::move(edit), changes);
    return RunUntilEvent(GameStartPlayAudio);
  }

  MultipleChoiceManager& Game() { return *MultipleChoiceManager::Instance(); }
  Node& Tile(int key) { return *Handle(Game().content->node().Find(std::to_string(key))); }
  void Pick(std::initializer_list<int> keys) {
    for (const int key : keys) ASSERT_TRUE(Do(demo::Tap(Tile(key))));
  }
  void PressConfirm() { ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(Game().confirmBtn->node())))); }

  std::string Badge(int key) {
    const Node& badge = *Tile(key).Find("Result");
    return badge.active() ? badge.Get<Image>()->sprite().texture->name : "none";
  }
  // By key, from the top left.
  std::vector<int> Seating() {
    auto tiles = demo::Visible<MultipleOption>();
    std::ranges::sort(tiles, {},
                      [](const auto& tile) { return std::pair(-tile->node().position.y, tile->node().position.x); });
    std::vector<int> keys;
    for (const auto& tile : tiles) keys.push_back(tile->key);
    return keys;
  }

  // What the tiles' star bursts draw over the next second, frame by frame: the stars that cover a picture, and those
  // that show where no tile is.
  StarsSeen WatchTheStars() {
    const Node& tiles = Game().content->node();
    const auto overlaps = [](const Rect& a, const Rect& b) {
      return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    };
    StarsSeen seen;
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      // In drawing order: a star covers what is drawn before it.
      std::vector<Rect> pictures;
      for (const Graphic* graphic : tiles.AllBelow<Graphic>()) {
        if (!graphic->node().activeInTree()) continue;
        if (graphic->node().name == "MainImg") pictures.push_back(graphic->node().worldBounds());
        const auto* stars = dynamic_cast<const SkeletonView*>(graphic);
        if (!stars) continue;
        DrawList list;
        stars->Draw(list, {});
        const auto& drawn = list.vertices();
        for (size_t quad = 0; quad + 6 <= drawn.size(); quad += 6) {
          if (drawn[quad].color[3] < 8) continue;
          Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
          for (size_t corner = quad; corner < quad + 6; ++corner) {
            const Vec2 at = stars->node().ToWorld({drawn[corner].x, drawn[corner].y});
            low = glm::min(low, at);
            high = glm::max(high, at);
          }
          const Rect star{low, high - low};
          seen.onPictures +=
              std::ranges::count_if(pictures, [&](const Rect& picture) { return overlaps(star, picture); });
          const auto onTile = [&](const std::unique_ptr<Node>& tile) {
            return tile->Get<MultipleOption>() && overlaps(star, tile->worldBounds());
          };
          if (std::ranges::none_of(tiles.children(), onTile)) ++seen.beside;
        }
      }
    }
    return seen;
  }
};

TEST_F(MultipleChoiceTest, TheStarsOfTheRightTilesShowBesideThePicturesAndCoverNone) {
  for (const bool younger : {false, true}) {
    Reopen();
    ASSERT_TRUE(Open(younger ? "choice-small-multiple" : "choice-multiple"));
    if (younger) {
      Pick({1});
    } else {
      Pick({2, 5});
      PressConfirm();
    }
    const StarsSeen seen = WatchTheStars();
    EXPECT_EQ(seen.onPictures, 0) << (younger ? "younger" : "older");
    EXPECT_GT(seen.beside, 0) << (younger ? "younger" : "older");
  }
}

// The umbrella among the pictures opens dry: none of the set's rain drops, in their pale blue, lies over its canopy.
TEST_F(MultipleChoiceTest, TheUmbrellaIsDrawnWithoutRainThroughItsCanopy) {
  ASSERT_TRUE(Open("choice-multiple"));
  const Handle<Image> picture = Handle(Tile(6).Find("mask/MainImg"))->Get<Image>();
  ASSERT_TRUE(RunUntil([picture] { return picture->sprite().texture != nullptr; }));
  ASSERT_TRUE(picture->sprite().texture->name.ends_with("umbrella.png")) << picture->sprite().texture->name;
  const Bitmap pixels = picture->sprite().texture->ReadPixels();
  int drops = 0;
  for (size_t at = 0; at < pixels.rgba.size(); at += 4) {
    const uint8_t* pixel = &pixels.rgba[at];
    drops += pixel[3] > 200 && std::abs(pixel[0] - 117) < 8 && std::abs(pixel[1] - 214) < 8 && pixel[2] > 245;
  }
  EXPECT_EQ(drops, 0) << "rain drops on the umbrella";
}

TEST_F(MultipleChoiceTest, OlderChildrenConfirmTwoOrMoreShuffledTilesInAnyOrder) {
  ASSERT_TRUE(Open("choice-multiple"));
  ASSERT_THAT(Seating(), SizeIs(8));
  for (int place = 1; const int key : Seating()) EXPECT_NE(key, place++);

  Pick({7, 5, 7});
  PressConfirm();
  EXPECT_EQ(Game().confirmBtn->node().Get<Image>()->sprite(), LoadResources::ins().gray);
  EXPECT_THAT(Records(), IsEmpty());

  Pick({2});
  PressConfirm();
  OldMultipleControl::Instance()->GameOver();
  EXPECT_THAT(Records(), ElementsAre(true));
  EXPECT_EQ(Badge(2), "Common/Images/yes");
  EXPECT_NEAR(Time([&] { return Question() == 2; }), 1.5, 0.2);
  RunFor(3);
  EXPECT_EQ(Question(), 2);
}

TEST_F(MultipleChoiceTest, ATileTooManyIsWrong) {
  ASSERT_TRUE(Open("choice-multiple"));
  Pick({2, 5, 7});
  PressConfirm();
  EXPECT_THAT(Records(), ElementsAre(false));
  EXPECT_TRUE(IsPlaying("AnswerWrong"));
}

TEST_F(MultipleChoiceTest, AMissedTileShowsTheCrossAndAnUntouchedWrongOneNothing) {
  ASSERT_TRUE(Open("choice-multiple"));
  Pick({2, 7});
  PressConfirm();
  EXPECT_EQ(Badge(5), "Common/Images/no");
  EXPECT_EQ(Badge(7), "Common/Images/no");
  EXPECT_EQ(Badge(1), "none");
  EXPECT_FALSE(demo::CanTouch(Tile(1)));
}

TEST_F(MultipleChoiceTest, ThreeTallTilesJudgeThemselves) {
  ASSERT_TRUE(Open("choice-multiple", Borrow(4)));
  EXPECT_FALSE(Game().confirmBtn->isLive());
  EXPECT_EQ(Tile(1).size, Vec2(490, 880));
  Pick({1, 2});
  EXPECT_THAT(Records(), ElementsAre(false));
}

// Tall tiles judge themselves once as many are on as the answer has keys, so an answer with a key that no tile carries,
// or with one twice, is played and can only be got wrong.
TEST_F(MultipleChoiceTest, TallTilesJudgeAnAnswerThatNoSelectionMatchesWrong) {
  for (const char* answer : {"1,9", "3,3"}) {
    SCOPED_TRACE(answer);
    Reopen();
    ASSERT_TRUE(Open("choice-multiple", [&](TestDetails& question) {
      Borrow(4)(question);
      question.quesContents->answer = answer;
    }));
    Pick({1});
    EXPECT_THAT(Records(), IsEmpty());
    Pick({3});
    EXPECT_THAT(Records(), ElementsAre(false));
    ASSERT_TRUE(RunUntilQuestion(2));
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
  }
}

TEST_F(MultipleChoiceTest, TheFirstQuestionEverPlaysTheTutorialBeforeItsAudio) {
  Prefs().Delete(Defines::MultipleGame);
  ASSERT_TRUE(Open("choice-multiple"));
  EXPECT_THAT(Texts(PlayNoviceTutorial), ElementsAre("Multiple"));
  EXPECT_THAT(Sent(NoviceVideoEnd), SizeIs(1));

  StartChildren();
  ASSERT_TRUE(RunUntil([&] { return Sent(GameStartPlayAudio).size() == 2; }));
  EXPECT_THAT(Sent(PlayNoviceTutorial), SizeIs(1));
}

// On the first question an animated main picture has the question asked when the curtain is up, and asked again, over
// whatever is being said, as the animation starts two seconds after its bundle has come. (In a course flow the curtain
// goes up at once, and the two are apart.)
TEST_F(MultipleChoiceTest, AnAnimatedMainPictureAsksAgainAsItStartsOnTheFirstQuestion) {
  const auto edit = [this](TestDetails& question) {
    Borrow(6)(question);
    // The sixth question's bundle is only unpacked when its turn comes.
    const fs::path zip = demo::GeneratedContent() / "files/multiple_choice/visit_frog.zip";
    ASSERT_TRUE(ZipWrapper::UnzipFile(zip.string(), Tools::ABPackOutPutPath("AssetBundle/1")));
  };
  Begin("choice-multiple", edit, {{"isSpecialTheme", "4"}});
  const auto animation = [] { return FindNode("default_SkeletonData"); };
  ASSERT_TRUE(RunUntil([&] { return animation() != nullptr; }));
  size_t askedBefore = 0;
  const double started = Time([&] {
    if (animation()->Get<SkeletonView>()->Current()) return true;
    askedBefore = Sent(GameStartPlayAudio).size();
    return false;
  });
  EXPECT_NEAR(started, 2, 0.1);
  EXPECT_EQ(askedBefore, 1u) << "not asked when the curtain is up";
  EXPECT_EQ(Sent(GameStartPlayAudio).size(), askedBefore + 1) << "not asked as the animation starts";
  RunFor(2);
  EXPECT_THAT(Sent(GameStartPlayAudio), SizeIs(2));
  EXPECT_TRUE(demo::CanTouch(Tile(1)));
}

TEST_F(MultipleChoiceTest, AShortListGetsFewerTiles) {
  ASSERT_TRUE(Open("choice-multiple", [](TestDetails& question) { question.quesContents->choiceList.resize(5); }));
  EXPECT_THAT(Seating(), SizeIs(5));
}

// A subType that is no whole number is taken for the first: four tiles, with the main picture for older children, and
// the question is played to its record.
TEST_F(MultipleChoiceTest, ASubTypeThatIsNoNumberGivesTheFirstBoard) {
  const std::tuple<const char*, int, Vec2> kCases[] = {{"choice-small-multiple", 1, {590, 415}},
                                                       {"choice-multiple", 2, {350, 350}}};
  for (const auto& [lesson, number, cell] : kCases) {
    SCOPED_TRACE(lesson);
    Reopen();
    ASSERT_TRUE(Open(lesson, [&](TestDetails& question) {
      Borrow(number)(question);
      question.subType = "一";
    }));
    ASSERT_THAT(Seating(), SizeIs(4));
    EXPECT_EQ(Tile(1).size, cell);
    if (number == 1) {
      ASSERT_TRUE(RunUntil([&] { return IsPlaying("MultipleChoiceRemind"); }));
      EXPECT_THAT(Sent(FollowAudioShow), IsEmpty()) << "only the first subType as written reads its tiles out";
    }
    const std::vector<int> answer = *ParseAnswerList(Game().testDetail().quesContents->answer);
    for (const int key : answer) Pick({key});
    if (number == 2) PressConfirm();
    ASSERT_TRUE(RunUntilQuestion(2));
    EXPECT_THAT(Records(), ElementsAre(true));
  }
}

TEST_F(MultipleChoiceTest, AQuestionThatCannotBePlayedEndsInTheErrorDialog) {
  const std::tuple<const char*, Edit, const char*> kCases[] = {
      {"choice-multiple", [](TestDetails& question) { question.quesContents->answer = "2,x"; }, "网络数据异常"},
      {"choice-small-multiple", [](TestDetails& question) { question.quesContents->answer = "1,9"; }, "网络数据异常"},
      {"choice-multiple", [](TestDetails& question) { question.quesContents->choiceList.resize(1); }, "网络数据异常"},
      {"choice-multiple",
       [this](TestDetails& question) {
         Borrow(4)(question);
         question.quesContents->answer = "1,2,3,4";
       },
       "网络数据异常"},
      {"choice-small-multiple", [](TestDetails& question) { question.quesContents->choiceList = {}; }, "网络数据异常"},
      {"choice-multiple", Borrow(6), "资源加载错误004"},
  };
  for (const auto& [lesson, edit, message] : kCases) {
    Reopen();
    Begin(lesson, edit);
    ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre(message));
    RunFor(5);
    EXPECT_THAT(Sent(GameStartPlayAudio), IsEmpty()) << "asked behind the dialog: " << message;
  }
}

// An answer that names a tile which is not shown still plays: the scripted child confirms what it can pick, is
// marked wrong, and goes on, so that a round that meets it judges the game and not its player.
TEST_F(MultipleChoiceTest, AChildConfirmsWhatIsThereWhenTheAnswerNamesATileThatIsNotShown) {
  const Edit kCases[] = {
      [](TestDetails& question) { question.quesContents->answer = "2,9"; },
      [](TestDetails& question) { question.quesContents->choiceList.resize(2); },
  };
  for (const Edit& edit : kCases) {
    Reopen();
    Begin("choice-multiple", edit);
    ASSERT_TRUE(Autoplay());
    ASSERT_THAT(Records(), testing::Not(IsEmpty()));
    EXPECT_FALSE(Records().front());
  }
}

// The game plays a subType that is no number as the first, and so does its scripted child.
TEST_F(MultipleChoiceTest, AChildPlaysASubTypeThatIsNoNumberAsTheGameDoes) {
  Begin("choice-multiple", [](TestDetails& question) { question.subType = "one"; });
  ASSERT_TRUE(Autoplay());
  EXPECT_THAT(Records(), testing::Not(IsEmpty()));
}

TEST_F(MultipleChoiceTest, AYoungerChildsWrongTileSwitchesItselfOffAndCostsAStar) {
  ASSERT_TRUE(Open("choice-small-multiple"));
  EXPECT_THAT(Seating(), ElementsAre(1, 2, 3, 4));
  Pick({2});
  EXPECT_EQ(Badge(2), "Common/Images/no");
  RunFor(1.1);
  EXPECT_EQ(Badge(2), "none");
  EXPECT_THAT(Records(), ElementsAre(false));

  Pick({4, 1});
  RunFor(1.1);
  EXPECT_EQ(CourseShell::Instance().alertPanel->stars->starsKept(), 2);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(MultipleChoiceTest, TakingBackTheLastRightTileIsNoMistakeButAnEarlierOneIs) {
  ASSERT_TRUE(Open("choice-small-multiple"));
  Pick({1, 1, 1, 4});
  ASSERT_TRUE(RunUntilQuestion(2));
  const double asked = Time([&] { return Sent(GameStartPlayAudio).size() == 2; });
  EXPECT_GE(asked, 0);
  EXPECT_LT(asked, 0.15) << "the second question is asked as its board comes, with no curtain to wait for";
  RunFor(0.5);
  Pick({1, 3, 1});
  RunFrames(2);
  EXPECT_THAT(Records(), ElementsAre(true, false));
}

TEST_F(MultipleChoiceTest, FourTilesAreReadOutInOrderBeforeTheReminder) {
  ASSERT_TRUE(Open("choice-small-multiple"));
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("MultipleChoiceRemind"); }));
  std::vector<int> readOut;
  for (const EventData& tile : Sent(FollowAudioShow)) readOut.push_back(tile.As<int>());
  EXPECT_THAT(readOut, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(Sent(UseAudioRemind).at(0).As<std::vector<Vec2>>(), ElementsAre(Tile(1).worldPosition()));
}

}  // namespace
}  // namespace tumbo
