/*
 * Checks the two matching games, turning over pairs of cards and joining items with lines. The
 * line rules are first tried on a bare LineBoard, with taps and results written as short strings;
 * the other tests play whole lessons by tapping. Matching::Open stores both tutorials as seen
 * before the lesson begins and returns when the question's voice starts, so later times count from
 * there. Touches are blocked for a while after two cards have been compared, and the tests use the
 * length of that block to tell a pair from a miss.
 */
#include "assets/load_resources.h"
#include "engine/io/store.h"
#include "games/drag/flop_game.h"
#include "games/drag/line_game.h"
#include "tests/support/module/lesson_test.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;

// Taps are written "u0 d2". The board reads as each top item's partner, then the selected top and bottom items.
std::string AfterTaps(GameRule rule, std::string_view taps) {
  LineBoard board(3, rule);
  // A letter other than u counts as the bottom row, and the index is a single digit.
  for (const std::string& tap : Split(taps, ' ')) board.Tap(tap[0] == 'u' ? kUp : kDown, tap[1] - '0');
  std::string state;
  for (int i = 0; i < 3; ++i) state += board.PartnerOf(kUp, i) ? std::to_string(*board.PartnerOf(kUp, i)) : "-";
  // Selections are listed by index, top before bottom, and the expected strings have to follow
  // that order.
  for (int i = 0; i < 3; ++i) {
    if (board.IsSelected(kUp, i)) state += fmt::format(" u{}", i);
    if (board.IsSelected(kDown, i)) state += fmt::format(" d{}", i);
  }
  return state;
}

TEST(LineRules, TapsSelectJoinAndUndo) {
  // The columns are the taps, the free result and the limited one. After "u0 d1 d2 u0" the free
  // board has moved top 0 from bottom 1 to 2, while the limited one keeps the first line and
  // leaves d2 selected.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"u0 d1", "1--", "1--"},          {"d1 u0", "1--", "1--"},          {"u0 u2", "--- u2", "--- u2"},
      {"u0 u0", "---", "---"},          {"u0 d1 u0", "--- u0", "1--"},    {"u0 d1 d1", "--- d1", "1--"},
      {"u0 d1 d2 u0", "2--", "1-- d2"}, {"u0 d1 u2 d1", "--1", "1-- u2"},
  };
  for (const auto& [taps, free, limited] : cases) {
    EXPECT_EQ(AfterTaps(GameRule::FreedomChioce, taps), free) << taps;
    EXPECT_EQ(AfterTaps(GameRule::LimitChoice, taps), limited) << taps;
  }
}

struct Matching : LessonTest {
  // Runs to the question's voice, for a child who has seen the tutorials.
  void Open(std::string_view lesson, const demo::Fields& changes = {}) {
    for (const char* key : {Defines::FlopGame, Defines::LineGame}) Prefs().SetInt(key, 1);
    Begin(lesson, {}, changes);
    ASSERT_TRUE(RunUntilEvent(GameStartPlayAudio));
  }

  FlopCard& card(int index) { return *FlopTapGameController::Instance()->cardBtns.at(index); }
  LineGameController& lineGame() { return *LineGameController::Instance(); }
  void Tap(Handle<Node> node) { ASSERT_TRUE(Do(demo::Tap(node))); }

  // Measured from the second tap. A result of 0 means that the two taps blocked nothing, so no
  // comparison took place.
  double SecondsBlockedAfter(int first, int second) {
    Tap(card(first).node());
    Tap(card(second).node());
    return Time([] { return !CourseShell::Instance().raycast->active(); });
  }

  void Join(int up, int down) {
    Tap(lineGame().items[kUp].at(up).root);
    Tap(lineGame().items[kDown].at(down).root);
  }
};

// The first question's pairs are the cards 0 and 5, 1 and 3, 2 and 4.
TEST_F(Matching, CardsShowForFourSecondsAndAMissBlocksLongerThanAPair) {
  Open("flip-pairs");
  EXPECT_NEAR(Time([&] { return !card(0).isFaceUp(); }), 4.25, 0.1);
  EXPECT_NEAR(SecondsBlockedAfter(0, 1), 3, 0.2);
  // The missed cards are still turning back when touches are free again.
  RunFor(0.5);
  EXPECT_FALSE(card(0).isFaceUp());
  EXPECT_NEAR(SecondsBlockedAfter(0, 5), 1, 0.2);
  // The seconds do not matter here; the helper is used because it also waits until the next card
  // can be tapped.
  SecondsBlockedAfter(1, 3);
  SecondsBlockedAfter(2, 4);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

// A card tapped during the preview turns down with the others when it ends, and is a card like any other after.
TEST_F(Matching, ACardTurnedDuringThePreviewTurnsDownWithTheOthers) {
  Open("flip-pairs");
  RunFor(2);
  Tap(card(0).node());
  // Together with the two seconds before the tap this makes 5, past the end of the preview at
  // about 4.25.
  RunFor(3);
  for (int index = 0; index < 6; ++index) EXPECT_FALSE(card(index).isFaceUp()) << index;
  // The early tap must leave nothing behind: the card turns up, stays up and still pairs with 5,
  // as the short block of 1 s shows.
  Tap(card(0).node());
  RunFor(0.5);
  EXPECT_TRUE(card(0).isFaceUp());
  Tap(card(5).node());
  EXPECT_NEAR(Time([] { return !CourseShell::Instance().raycast->active(); }), 1, 0.2);
  EXPECT_TRUE(card(0).isFaceUp() && card(5).isFaceUp());
}

// The end of the preview turns every card down, but a pair found meanwhile keeps its ticks, and stays found.
TEST_F(Matching, APairFoundDuringThePreviewKeepsItsTicks) {
  Open("flip-pairs");
  RunFor(1);
  SecondsBlockedAfter(0, 5);
  // One second, about one of blocking and these 3.5 come to 5.5, so the preview is over.
  RunFor(3.5);
  for (const int index : {0, 5}) {
    const Node& mark = *card(index).node().Find("Mark");
    EXPECT_FALSE(card(index).isFaceUp()) << index;
    EXPECT_TRUE(mark.activeInTree()) << index;
    EXPECT_EQ(mark.Get<Image>()->sprite(), Art("Common/Images/yes")) << index;
  }
  // A found pair ignores taps even though it lies face down.
  EXPECT_NEAR(SecondsBlockedAfter(0, 5), 0, 0.05);
  SecondsBlockedAfter(1, 3);
  SecondsBlockedAfter(2, 4);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(Matching, NeitherOneCardTwiceNorAFoundPairCounts) {
  Open("flip-pairs");
  RunFor(5);
  EXPECT_NEAR(SecondsBlockedAfter(0, 0), 0, 0.05);
  Tap(card(5).node());
  // The board has three pairs, so if these repeats counted they would finish it. The wait that
  // follows gives such an ending time to be recorded.
  for (int again = 0; again < 3; ++again) SecondsBlockedAfter(0, 5);
  RunFor(5);
  EXPECT_THAT(Records(), IsEmpty());
  EXPECT_TRUE(card(0).isFaceUp() && card(5).isFaceUp());
}

TEST_F(Matching, TheConfirmButtonLivesOnlyWhileEverythingIsJoined) {
  Open("line-pairs");
  const Handle<Node> confirm = lineGame().confirmButton->node();
  // The right lines are 0 to 2, 1 to 0 and 2 to 1. Of the three drawn here the first alone is
  // right, hence the two colours after the confirmation.
  Join(0, 2);
  Join(1, 1);
  EXPECT_FALSE(demo::CanTouch(confirm));
  Join(2, 0);
  EXPECT_TRUE(demo::CanTouch(confirm));
  // Tapping a joined item removes its line and leaves the item selected, so one tap on the bottom
  // row restores it.
  Tap(lineGame().items[kUp][2].root);
  EXPECT_FALSE(demo::CanTouch(confirm));
  Tap(lineGame().items[kDown][0].root);
  Tap(confirm);
  EXPECT_EQ(lineGame().items[kUp][0].dot->color, Color::Hex(0x55dbcb));
  EXPECT_EQ(lineGame().items[kUp][1].dot->color, Color::Hex(0xff8c82));
  EXPECT_NEAR(Time([&] { return CourseShell::Instance().isOver(); }), 2, 0.1);
  EXPECT_THAT(Records(), ElementsAre(false));
}

// The younger children's button has one face, which it keeps whether or not it can be pressed.
TEST_F(Matching, AYoungerChildsConfirmButtonLooksTheSameBeforeAndAfterEverythingIsJoined) {
  Open("line-pairs", {{"period", "1"}});
  const Image& face = *lineGame().confirmButton->node().Get<Image>();
  // Copies the sprite and the colour, so that "before" keeps the look from when nothing was
  // joined.
  const auto look = [&] { return std::pair(face.sprite(), face.color); };
  const auto before = look();
  EXPECT_EQ(before.first, LoadResources::ins().LongOK);
  EXPECT_EQ(before.second, kWhite);
  Join(0, 2);
  Join(1, 1);
  Join(2, 0);
  // Confirms that the button's state did change, without which an equal look would mean nothing.
  EXPECT_TRUE(demo::CanTouch(lineGame().confirmButton->node()));
  EXPECT_EQ(look(), before);
}

// Until the scene leaves, the lines may still change after the judgement, and a second press judges them again
// without a second report.
TEST_F(Matching, AfterTheJudgementLinesChangeAndASecondPressJudgesWithoutReporting) {
  Open("line-pairs");
  const Handle<Node> confirm = lineGame().confirmButton->node();
  Join(0, 2);
  Join(1, 1);
  Join(2, 0);
  Tap(confirm);
  const LineGameController::Item& wrong = lineGame().items[kUp][1];
  EXPECT_EQ(wrong.dot->color, Color::Hex(0xff8c82));
  // Removing the line also removes the verdict: the dot takes the colour of a selected item, then
  // that of a joined one, and shows the mistake again only after the next press.
  Tap(wrong.root);
  EXPECT_EQ(wrong.dot->color, Color::Hex(0x54b0f5));
  EXPECT_FALSE(demo::CanTouch(confirm));
  Tap(lineGame().items[kDown][1].root);
  EXPECT_EQ(wrong.dot->color, Color::Hex(0xff9f43));
  Tap(confirm);
  EXPECT_EQ(wrong.dot->color, Color::Hex(0xff8c82));
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(Matching, FinalLinesThatJudgeThemselvesAreReportedOnce) {
  // The scene is registered before the lesson opens, and BuildScene runs first in it because
  // lineGame() needs the controller that it creates.
  AddScene("LineGame", [this](Builder scene) {
    LineGameController::BuildScene(scene);
    lineGame().gameRule = GameRule::LimitChoice;
    lineGame().judgeRule = JudgeRule::AutoJudge;
  });
  Open("line-pairs");
  Join(0, 2);
  Join(1, 0);
  // The third line completes the answer, and no button is pressed.
  Join(2, 1);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(Matching, AQuestionThatCannotBePlayedEndsInTheQuitDialog) {
  // The line game loses an item on either side in turn, two against three and then three against
  // two.
  const std::pair<const char*, Edit> cases[] = {
      {"flip-pairs", [](TestDetails& q) { q.quesContents->choiceList.resize(4); }},
      {"flip-pairs", [](TestDetails& q) { q.quesContents->choiceList[0].isSame = 9; }},
      {"line-pairs", [](TestDetails& q) { q.quesContents->choiceList1.resize(2); }},
      {"line-pairs", [](TestDetails& q) { q.quesContents->choiceList2.pop_back(); }},
  };
  for (const auto& [lesson, edit] : cases) {
    Reopen();
    Begin(lesson, edit);
    ASSERT_TRUE(Autoplay());
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常"));
  }
}

}  // namespace
}  // namespace tumbo
