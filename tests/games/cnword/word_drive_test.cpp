/*
 * Checks the driving word game from the layout of its road to the report of its stars. The layout
 * and lane functions are tested alone with made-up words; the WordDrive tests play the real level,
 * which StartLevel opens through the loading scene. An edit given to StartLevel changes the
 * downloaded content or its files between the load and the game, which is how odd roads, lost
 * sounds and missing bundles are produced. After that a test follows the game's own stages: the
 * intro page goes, ismove turns true, cards are hit, and the settlement leads to the end panel.
 */
#include "games/cnword/word_drive.h"

#include <filesystem>
#include <map>
#include <set>

#include "core/cn_data.h"
#include "core/paths.h"
#include "engine/graphics/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/ui/button.h"
#include "engine/video/video_player.h"
#include "games/cnword/drive_road.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using namespace testing;
using cnword::DriveCard;
using cnword::Lanes;

std::string Stem(const FileRecord& sound) { return std::filesystem::path(std::string(sound.localPath)).stem(); }

// Key and contest are the same text, so a card's key alone tells which word it was given.
model::Wordoptionlist Word(const char* key) {
  model::Wordoptionlist word;
  word.key = key;
  word.contest = key;
  return word;
}

class DriveRoad : public EngineTest {
 protected:
  std::vector<DriveCard> Lay(Lanes lanes, int quantity, std::vector<model::Wordoptionlist> others = {}) {
    // An empty list means the three default words here, so this helper cannot lay a road without
    // other words.
    if (others.empty()) others = {Word("x"), Word("y"), Word("z")};
    return cnword::LayOutCards({.lanes = lanes, .quantity = quantity, .offsetMin = 100, .offsetMax = 300}, Word("a"),
                               others);
  }
};

TEST_F(DriveRoad, EachRowHasOneCardOfTheWordOnItsLanes) {
  const struct {
    Lanes lanes;
    int cards;
    std::set<float> heights;
  } roads[] = {
      {Lanes::MiddleAndLower, 8, {0, -420}},
      {Lanes::MiddleAndUpper, 8, {0, 420}},
      {Lanes::Three, 12, {0, 420, -420}},
  };
  EXPECT_EQ(cnword::LanesOf("1"), Lanes::MiddleAndLower);
  EXPECT_EQ(cnword::LanesOf("3"), Lanes::MiddleAndUpper);
  for (const char* other : {"", "2", "x"}) EXPECT_EQ(cnword::LanesOf(other), Lanes::Three) << other;
  for (const auto& road : roads) {
    // Four rows give one card for each lane and row: 8 on two lanes, 12 on three.
    const auto cards = Lay(road.lanes, 4);
    ASSERT_EQ(std::ssize(cards), road.cards);
    std::map<int, int> rightInRow;
    std::set<float> middles, heights;
    for (const DriveCard& card : cards) {
      heights.insert(card.at.y);
      // The row follows from the card's place in the vector, as cards come row by row: on three
      // lanes card 7 is in row 7 / 3 = 2. The loop must bind by reference, since the address of a
      // copy would give no index.
      const int row = static_cast<int>(&card - cards.data()) / cnword::LaneCount(road.lanes);
      // Adding false still creates the row's entry, so a row with no right card is found below
      // with a count of 0 instead of being missed.
      rightInRow[row] += card.right;
      EXPECT_EQ(card.right, card.word.key == std::string_view("a"));
      if (card.lane == 0) {
        EXPECT_EQ(card.at.y, 0);
        middles.insert(card.at.x);
      } else {
        // The side cards stand a little before or after their row.
        const float shift = std::abs(card.at.x - (300 + row * 2300));
        // The shift may go either way. Row 1 stands at 2600, so its side cards lie above 2300 and
        // up to 2500, or from 2700 to just under 2900.
        EXPECT_TRUE(shift >= 100 && shift < 300) << shift;
      }
    }
    // A set drops repeats, so this proves the row positions, 2300 apart from 300 on.
    EXPECT_EQ(middles, (std::set<float>{300, 2600, 4900, 7200}));
    EXPECT_EQ(heights, road.heights);
    for (const auto& [row, right] : rightInRow) EXPECT_EQ(right, 1) << "row " << row;
  }
  EXPECT_TRUE(Lay(Lanes::Three, 0).empty()) << "no rows, no cards";
}

TEST_F(DriveRoad, TheThirdRowNeverAsksForTheSecondRowsLane) {
  // One layout proves little: if the two rows chose freely between two lanes they would agree
  // about half the time, so 200 rounds make a broken rule show.
  for (int round = 0; round < 200; ++round) {
    const auto cards = Lay(Lanes::MiddleAndLower, 3);
    // On two lanes row r owns cards 2r and 2r + 1, so row 2 is cards 4 and 5. If the first is not
    // the right one, the second is taken to be.
    const auto lane = [&](int row) { return cards[row * 2].right ? cards[row * 2].lane : cards[row * 2 + 1].lane; };
    ASSERT_NE(lane(1), lane(2));
  }
}

TEST_F(DriveRoad, FewOtherWordsRepeatEachPassInAFreshOrder) {
  const auto cards = Lay(Lanes::Three, 6, {Word("x"), Word("y"), Word("z")});
  std::vector<std::string> others;
  for (const DriveCard& card : cards) {
    if (!card.right) others.emplace_back(card.word.key);
  }
  // Six rows of three lanes make 18 cards; six carry the word, which leaves twelve, or four passes
  // through the three others.
  ASSERT_EQ(others.size(), 12u);
  for (size_t pass = 0; pass < others.size(); pass += 3) {
    // Sets are compared, so the order inside a pass is free, but no word may come twice before the
    // other two have come.
    EXPECT_EQ(std::set(others.begin() + pass, others.begin() + pass + 3), (std::set<std::string>{"x", "y", "z"}));
  }
}

TEST(DriveLanes, APressMovesOneLaneAndStopsAtTheEdge) {
  // Heights scale with the ratio, so at 0.5 a lane is 210. On the lower road a press up from -210
  // gives 0, and another stays at 0 because there is no lane above.
  const float lane = 420 * 0.5f;
  const auto three = cnword::HeightsOf(Lanes::Three, 0.5f), lower = cnword::HeightsOf(Lanes::MiddleAndLower, 0.5f);
  const auto upper = cnword::HeightsOf(Lanes::MiddleAndUpper, 0.5f);
  const struct {
    cnword::LaneHeights heights;
    float from;
    bool up;
    float to;
  } presses[] = {
      {three, 0, true, lane},   {three, lane, true, lane},    {three, -lane, true, 0}, {three, 0, false, -lane},
      {three, lane, false, 0},  {three, -lane, false, -lane}, {lower, 0, true, 0},     {lower, -lane, true, 0},
      {lower, 0, false, -lane}, {upper, 0, false, 0},         {upper, lane, false, 0}, {upper, 0, true, lane},
  };
  for (const auto& press : presses) {
    EXPECT_EQ(cnword::NextLane(press.from, press.up, press.heights), press.to) << press.from << " " << press.up;
  }
}

class WordDrive : public LessonTest {
 protected:
  // Opens the first park's third level, whose first question drives on the middle and the lower lane.
  Handle<MainGameWordDrive> StartLevel(std::function<void()> edit = {}) {
    AddScene("CNWordList");
    StartLesson("park-first-7");
    if (!RunUntilScene("CNWordList")) throw std::runtime_error("no list");
    if (edit) {
      // The edit is copied into the handler, which outlives this call's argument. It runs when the
      // loading scene is left with questions in place; without that check an edit that reads
      // testDetails.at(0) would throw.
      Get<Scenes>().onUnloaded.Connect(owner, [this, edit](const std::string& left) {
        if (left == "LoadScene" && !main().testDetails.empty()) edit();
      });
    }
    CNData& park = CNData::Instance();
    park.ThirdGameData = {0, 1, 2};
    park.LevelKey = "1";
    main().themeId = "103";
    main().download = 1;
    LoadScene("LoadScene");
    if (!RunUntilScene("ThreeWordGame1")) throw std::runtime_error("no game");
    RunFor(0.1);
    const auto games = demo::Visible<MainGameWordDrive>();
    // The handle is empty when no drive is visible, so a test that needs the game checks it first.
    return games.empty() ? Handle<MainGameWordDrive>() : games.front();
  }
  // Puts the card where the car is, as if the car had steered into it.
  void Hit(const MainGameWordDrive& game, const Handle<TriggerCarDrive>& card) {
    card->node().SetWorldPosition(game.Skeleton_feedback->node().worldPosition());
    // Contacts are noticed as the game runs, so moving the card is not enough: some time must pass
    // before a test reads the result.
    RunFor(0.1);
  }
  std::vector<Handle<TriggerCarDrive>> Cards(const MainGameWordDrive& game, bool right) {
    std::vector<Handle<TriggerCarDrive>> cards;
    for (const auto& card : game.option) {
      // Compared as text through string_view, with the cards kept in the order of option.
      if ((card->key == std::string_view(game.target.key)) == right) cards.push_back(card);
    }
    return cards;
  }
};

TEST_F(WordDrive, TheIntroEndsWithItsVoiceAndTheRoadTakesACardOfTheWordInEachRow) {
  const auto game = StartLevel();
  ASSERT_TRUE(game);
  ASSERT_TRUE(RunUntil([&] { return game->initialpage && game->initialpage->active(); }, 20));
  EXPECT_FALSE(game->btn_letgo->node().active()) << "the intro ends by itself";
  EXPECT_TRUE(RunUntil([&] { return IsPlaying(Stem(main().quesContents->subjectAudio)); }, 10));
  // The handle itself turns false once the intro page is gone, which later tests also use as the
  // sign that the intro is over.
  ASSERT_TRUE(RunUntil([&] { return !game->initialpage; }, 30));
  // Four rows on two lanes: eight cards, four of them with the word.
  EXPECT_EQ(game->option.size(), 8u);
  EXPECT_EQ(Cards(*game, true).size(), 4u);
  EXPECT_EQ(game->cardtext->text, std::string_view(game->target.contest));
  ASSERT_TRUE(RunUntil([&] { return game->ismove; }, 30));
  EXPECT_FALSE(game->RayCastMask->active());
  // Up leaves the car in the middle lane, since this road has none above it.
  ASSERT_TRUE(Do(demo::Tap(game->btn_Upward->node())));
  EXPECT_EQ(game->laneTarget, 0);
  ASSERT_TRUE(Do(demo::Tap(game->btn_down->node())));
  EXPECT_FLOAT_EQ(game->laneTarget, -420 * game->ratio);
}

TEST_F(WordDrive, TheCarStandsWholeOnTheScreenFromTheWordToTheFirstPressOnAPhoneAndAPad) {
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    // Set before Reopen, so that the level starts anew at this size.
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    const auto game = StartLevel();
    ASSERT_TRUE(game) << screen.x;
    // The bounds are read afresh at each call. Active and enabled are checked as well, since a
    // hidden car could still have bounds inside the screen.
    const auto inside = [&] {
      const Node& car = game->Skeleton_feedback->node();
      const Rect shown = car.worldBounds();
      return car.activeInTree() && game->Skeleton_feedback->enabled() && shown.min.x >= 0 && shown.min.y >= 0 &&
             shown.max().x <= screen.x && shown.max().y <= screen.y;
    };
    // The word is presented with the car on the road, and the car is there when the lane buttons first answer.
    ASSERT_TRUE(RunUntil([&] { return !game->initialpage; }, 30)) << screen.x;
    RunFor(0.1);
    EXPECT_TRUE(inside()) << screen.x << ": " << game->Skeleton_feedback->node().worldBounds().min.x;
    // The word, at its largest, stands beside the car, not over it.
    RunFor(1);
    const Rect word = game->wordcard->worldBounds();
    // From left to right the order must be car, word, cards; the loop below compares the word's
    // right edge with every card, not just the first row.
    EXPECT_GT(word.min.x, game->Skeleton_feedback->node().worldBounds().max().x) << screen.x;
    for (const auto& card : game->option) {
      EXPECT_LT(word.max().x, card->node().worldBounds().min.x) << screen.x << ": the word covers a card on the road";
    }
    ASSERT_TRUE(RunUntil([&] { return !game->RayCastMask->active(); }, 30)) << screen.x;
    EXPECT_TRUE(inside()) << screen.x << ": " << game->Skeleton_feedback->node().worldBounds().min.x;
  }
}

// The rows keep their lanes, and every word plate on them, the lower lane's too, stands 40 px inside the screen.
TEST_F(WordDrive, EveryWordPlateStandsWellInsideThePhonesAndThePadsTopAndBottom) {
  constexpr float kMargin = 40;
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    const auto game = StartLevel();
    ASSERT_TRUE(game) << screen.x;
    ASSERT_TRUE(RunUntil([&] { return !game->initialpage; }, 30)) << screen.x;
    RunFor(0.2);
    ASSERT_FALSE(game->option.empty());
    std::set<float> lanes;
    for (const auto& card : game->option) {
      // The lane is the card's position under its parent, while the plate is measured in screen
      // pixels, so the lanes stay 0 and -420 on both screens even where the pixels differ.
      lanes.insert(card->node().position.y);
      const Rect plate = card->picture->node().worldBounds();
      EXPECT_GE(plate.min.y, kMargin) << screen.x << ": a plate of the lane at " << card->node().position.y;
      EXPECT_LE(plate.max().y, screen.y - kMargin)
          << screen.x << ": a plate of the lane at " << card->node().position.y;
    }
    EXPECT_THAT(lanes, ElementsAre(-420, 0));
  }
}

TEST_F(WordDrive, RightCardsCountOnceSpeedTheCarUpAndGiveTheStars) {
  const auto game = StartLevel();
  ASSERT_TRUE(RunUntil([&] { return game->ismove; }, 60));
  // Read only once the drive has begun, as the base for the gain of 2 that a right card brings.
  const float speed = game->drivespeed;
  const auto right = Cards(*game, true), wrong = Cards(*game, false);
  Hit(*game, right[0]);
  EXPECT_EQ(CNData::Instance().correcttopicindex, 1);
  EXPECT_FLOAT_EQ(game->drivespeed, speed + 2);
  EXPECT_FALSE(right[0]->wordtxt->node().active());
  RunFor(0.3);
  EXPECT_EQ(CNData::Instance().correcttopicindex, 1) << "a card answers its first contact only";
  Hit(*game, wrong[0]);
  EXPECT_EQ(CNData::Instance().correcttopicindex, 1);
  EXPECT_EQ(game->Skeleton_feedback->Current().name(), "wrongchange1");
  // The first right card has been hit already, so the remaining three bring the count to 4.
  for (int card = 1; card < 4; ++card) Hit(*game, right[card]);
  EXPECT_EQ(CNData::Instance().correcttopicindex, 4);
  // The pause window stops the road.
  ASSERT_TRUE(Do(demo::Tap(game->ReturnBtn->node())));
  // Lets the pause take hold before the first position is read; otherwise the last of the movement
  // would count as a road that runs on.
  RunFor(2);
  const float stopped = game->bgparent->position.x;
  RunFor(2);
  EXPECT_EQ(game->bgparent->position.x, stopped);
  // Time is set running again by hand, without a tap in the pause window, because the waits below
  // need the road to reach its end.
  SetTimeScale(1);

  // The end panel comes three seconds after the settlement.
  ASSERT_TRUE(RunUntil([&] { return game->Skeleton_settlement->node().active(); }, 60));
  // The three seconds count from the end of the settlement animation, so its length is added to
  // the time at which it appears. If it appears at 50 and lasts 2 seconds, the panel is due at 55,
  // give or take 0.1.
  const double settled = Get<Clock>().time() + game->Skeleton_settlement->Current().duration();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 60));
  EXPECT_NEAR(Get<Clock>().time() - settled, 3, 0.1);
  // Stars are a grade and not the number of cards: four right cards out of four give 3, and the
  // road without rows below gives 1.
  EXPECT_EQ(main().starNums, 3);
  EXPECT_EQ(CNData::Instance().correcttopicindex, 0) << "the level is reset";
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveStars") > 0; }, 5));
  EXPECT_EQ(server.Last("*/saveStars").form, (demo::Fields{{"version", "7"}, {"themeId", "103"}, {"stars", "3"}}));
  // The level reported is 3, in line with theme 103, and not the LevelKey of 1 that StartLevel
  // sets.
  EXPECT_EQ(server.Events("cnword_list_level_finish").at(0)["level"], "3");
}

TEST_F(WordDrive, ARoadWithoutRowsHasNoCardsAndGivesAStar) {
  // With no rows the layout is empty, and the level must still reach its end panel without a
  // single contact.
  const auto game = StartLevel([this] { main().testDetails.at(0).quesContents->quantity = 0; });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 90));
  EXPECT_TRUE(game->option.empty());
  EXPECT_EQ(main().starNums, 1);
}

// A road of many rows has as many cards of the word, however close together they stand.
TEST_F(WordDrive, ARoadOfAHundredRowsHasAHundredCardsOfTheWord) {
  const auto game = StartLevel([this] { main().testDetails.at(0).quesContents->quantity = 100; });
  ASSERT_TRUE(RunUntil([&] { return game->ismove; }, 30));
  EXPECT_TRUE(Sent(UIEventCode::NetErrorQuit).empty());
  EXPECT_EQ(Cards(*game, true).size(), 100u);
  EXPECT_EQ(game->option.size(), 200u) << "the road has two lanes";
}

// A slow road is still driven to its end, however long it takes within the hour.
TEST_F(WordDrive, ASlowRoadIsDrivenToItsEnd) {
  const auto game = StartLevel([this] { main().testDetails.at(0).quesContents->speed = 40; });
  ASSERT_TRUE(RunUntil([&] { return game->ismove; }, 30));
  // Time is distance over speed: 6000 at 40 a second would take 150 seconds, and the wait below
  // would then allow 210.
  const float seconds = game->movex / game->drivespeed;
  // Keeps the test meaningful: if the content changed and the road became short, the long drive
  // would no longer be tried.
  EXPECT_GT(seconds, 60) << "not a slow road";
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, seconds + 60));
  EXPECT_TRUE(Sent(UIEventCode::NetErrorQuit).empty());
}

TEST_F(WordDrive, SoundsThatCannotBeLoadedCountAsOverAtOnce) {
  const auto game = StartLevel([this] {
    // A reference, so the paths change in the level's own content, which the game plays from.
    QuesContent& level = main().quesContents;
    for (auto* sound : {&level.subjectAudio, &level.audioUp, &level.audioStart})
      sound->localPath = "file:///nothing.mp3";
    main().testDetails.at(0).quesContents->AudioList.at(0).localPath = "file:///nothing.mp3";
  });
  // A start that waited for the end of a sound that never began would hang here, so each failed
  // load has to let the next stage begin.
  ASSERT_TRUE(RunUntil([&] { return game->ismove; }, 15)) << "the drive never started";
}

TEST_F(WordDrive, ContentTheGameCannotPlayEndsInTheErrorDialog) {
  // Each edit spoils one thing in otherwise good content. The limits lie beyond what the tests
  // above accept: a speed of 40 and 100 rows are driven, a speed of 1 and ten million rows are
  // refused.
  const std::function<void(Main&)> edits[] = {
      [](Main& main) { main.testDetails.at(0).quesContents->falseList.clear(); },
      [](Main& main) { main.quesContents->backgroundList.resize(5); },
      [](Main& main) { main.quesContents->trueAudioList.resize(1); },
      [](Main& main) { main.testDetails.at(0).quesContents->speed = -1; },
      // A road that would take hours to scroll by.
      [](Main& main) { main.testDetails.at(0).quesContents->speed = 1; },
      // Rows in the millions, whose cards would not fit in memory.
      [](Main& main) { main.testDetails.at(0).quesContents->quantity = 10'000'000; },
  };
  for (const auto& edit : edits) {
    StartLevel([this, edit] { edit(main()); });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
    // The next edit must meet a fresh level, and its dialog must not be mistaken for this one.
    Reopen();
  }
}

// A bundle that the level's package lacks stops the drive behind its dialog: no voice, no countdown, no road.
TEST_F(WordDrive, AMissingAnimationStopsTheGameBehindItsDialog) {
  for (const char* bundle : {"action_wordbg1", "action_wordcoins"}) {
    SCOPED_TRACE(bundle);
    const auto game = StartLevel([bundle] {
      // Removed after the download and before the game scene, so the loading scene still succeeds
      // and the loss shows only when the game wants the bundle.
      std::filesystem::remove(Tools::ABSpinePathNoFile(LevelProgress::Instance().CurrQuesIndex, "wordgame/") + bundle);
    });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
    const QuesContent& level = main().quesContents;
    // Voices are collected during the whole wait, since one could start and end before a single
    // check at the end.
    std::set<std::string> heard;
    (void)RunUntil(
        [&] {
          for (const auto& sound : {level.audioUp, level.audioStart}) {
            if (IsPlaying(Stem(sound))) heard.insert(Stem(sound));
          }
          // The wait ends early only if the drive or the countdown begins, which the checks below
          // then report; when all is well it lasts the full 20 seconds, so its result is ignored.
          return game->ismove || game->countimg->node().active();
        },
        20);
    // Exactly one text: a second dialog for the same loss would fail here.
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(game->countimg->node().active());
    EXPECT_FALSE(game->ismove);
    Reopen();
  }
}

// A bundle that fails once the intro has begun holds the intro behind its dialog: its video and the scenery that
// loops behind it stand still.
TEST_F(WordDrive, ABundleThatFailsDuringTheIntroHoldsItsVideoAndSceneryBehindTheDialog) {
  const auto game = StartLevel([] {
    std::filesystem::remove(Tools::ABSpinePathNoFile(LevelProgress::Instance().CurrQuesIndex, "wordgame/") +
                            "action_wordjwdrive");
  });
  ASSERT_TRUE(game);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
  RunFor(0.5);
  // Something that never started would stand still too, so video and scenery must both be under
  // way before their rest means anything.
  ASSERT_GT(game->VideoplayRawImg->time(), 0) << "the intro video never started";
  ASSERT_TRUE(game->Skeleton_bg1->loops()) << "the scenery never started";
  const double videoAt = game->VideoplayRawImg->time();
  const float sceneryAt = game->Skeleton_bg1->Current().time();
  RunFor(1.5);
  // The video may differ by 0.05 seconds between the readings, while the scenery's time must be
  // exactly the same.
  EXPECT_NEAR(game->VideoplayRawImg->time(), videoAt, 0.05) << "the intro video plays on";
  EXPECT_EQ(game->Skeleton_bg1->Current().time(), sceneryAt) << "the scenery loops on";
}

}  // namespace
}  // namespace tumbo
