#include <map>

#include "demo/players/hands.h"
#include "engine/input/input.h"
#include "engine/input/pointable.h"
#include "engine/scene/clock.h"
#include "tests/faults/fault_test.h"
#include "ui/alert_panel.h"
#include "ui/exit_panel.h"

namespace tumbo {
namespace {

class Toddler : public FaultTest {
 protected:
  bool Over() { return !handBacks.empty() || !engine().faults().empty(); }
  int Below(int limit) { return static_cast<int>(random() % limit); }

  void Pass(int frames) {
    for (int i = 0; i < frames && !Over(); ++i) RunFrames();
  }

  // Mostly on something that listens, since that is where the bugs are.
  Vec2 Spot() {
    const auto targets = demo::Visible<Pointable>();
    const Vec2 jitter(Below(81) - 40, Below(81) - 40);
    if (targets.empty() || Below(4) == 0) return Vec2(Below(1000), Below(1000)) * ScreenSize() / 1000.f;
    return demo::CenterOf(targets[Below(static_cast<int>(targets.size()))]->node()) + jitter;
  }

  void Stroke(Vec2 from, Vec2 to, int frames, int finger = 0) {
    Get<Input>().PointerDown(from, finger);
    for (int i = 1; i <= frames; ++i) {
      Pass(1);
      Get<Input>().PointerMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)), finger);
    }
    Get<Input>().PointerUp(to, finger);
    Pass(1);
  }

  bool Press(const Node* node) {
    const auto point = node ? demo::TouchPoint(*node) : std::nullopt;
    if (point) Stroke(*point, *point, 2);
    return point.has_value();
  }

  // The course games ask in the alert panel; the books and the shelf in the exit panel; other scenes in their own.
  static DialogBoard* Dialog() {
    if (const auto alert = AlertPanel::Instance(); alert && alert->isShown()) return &*alert;
    if (const auto exit = ExitPanel::Instance(); exit && exit->isShown()) return &*exit;
    for (const auto& dialog : demo::Visible<DialogBoard>()) {
      if (dialog->isShown()) return dialog.get();
    }
    return nullptr;
  }
  static bool DialogIsUp() { return Dialog() != nullptr; }

  void Fidget() {
    // Whoever opens the quit question nearly always thinks better of it.
    if (DialogIsUp() && Below(20) > 0) {
      Press(&Dialog()->cancelBtn->node());
      return Pass(Below(30));
    }
    const Vec2 spot = Spot();
    const int whim = Below(100);
    if (whim < 40) {
      Stroke(spot, spot, 1 + Below(6));
    } else if (whim < 60) {
      for (int taps = 2 + Below(2); taps > 0; --taps) Stroke(spot, spot, 1);
    } else if (whim < 88) {
      Stroke(spot, Spot(), 3 + Below(30));
    } else if (whim < 92) {
      Stroke(spot, spot, 60 + Below(180));
    } else if (whim < 97) {
      Get<Input>().PointerDown(spot);
      Stroke(Spot(), Spot(), 1 + Below(10), 1);
      Get<Input>().PointerUp(spot);
    } else {
      module->SetFocus(false);
      Pass(Below(60));
      module->SetFocus(true);
    }
    Pass(Below(8) == 0 ? Below(180) : Below(10));
  }

  // With nothing but the return button and the dialog's confirm button.
  bool Leave() {
    for (int seconds = 0; seconds < demo::Driver::kPatience && !Over(); ++seconds) {
      if (DialogBoard* dialog = Dialog()) {
        // A dialog whose only way out is its other button has no confirm button to show.
        if (!Press(&dialog->confirmBtn->node())) Press(&dialog->cancelBtn->node());
      } else {
        // A page laid over the screen is closed first, as a child would, to reach the way out.
        const auto pressAny = [this](const auto& named) {
          for (const auto& target : demo::Visible<Pointable>()) {
            if (named(target->node().name) && Press(&target->node())) return true;
          }
          return false;
        };
        // A game's own question asks with the same two buttons.
        pressAny([](const std::string& name) { return name == "ConfirmBtn"; }) ||
            pressAny([](const std::string& name) { return demo::kWaysOut.contains(name); }) ||
            pressAny([](const std::string& name) {
              // The song's share panel closes by a touch beside it, on its mask, and an open dropdown's list by a
              // touch beside it, on its backdrop.
              return name.starts_with("CloseButton") || name == "btn_close" || name == "close" || name == "sharemask" ||
                     name == "Backdrop";
            }) ||
            // The goalkeeper choice has no way out but on: a keeper leads to the kick, whose return button leads out.
            pressAny([](const std::string& name) { return name.starts_with("goalkeeper"); });
      }
      Pass(60);
    }
    return !handBacks.empty();
  }

  // clang-format off
  static inline const std::set<std::string> kLevelChains = {
      "LetterBiscuitsMain1",
      "PhoneticGame",
      "LetterAirshipMain",
      "PhoneticAirshipGame",
      "LetterBridgeMain",
      "PhoneticBridgeGame",
      "PenaltykickChoice",
      "PenaltykickMain",
      "PhoneticPenaltykickGame",
      "LetterBalloonMain",
      "PhoneticBalloomGmae",
      "LetterAdventureMain",
      "PhoneticAdventureGame",
      "ThinkingGame",
  };
  // clang-format on
  // Scenes that play several questions of a course in a row, each reported as it is answered.
  static inline const std::set<std::string> kPlays = {"LetterBridgeCourse", "ChinesecharacterChoice"};
  // A theme's map, from which the child may open any level it has reached.
  // One a line, so that families add theirs without touching each other's.
  // clang-format off
  static inline const std::set<std::string> kMaps = {
      "GameLevelListNew",
      "PhoneticLevelList",
      "LogicFourList",
      "NewBookShelf",
      "BookShelf",
      "CNWordList",
      "ChineseCharacterSelectLevel",
      "ChineseCharacterAchievement_2409",
      "BigChallengeFiveList",
      "LogicalThinkingList",
      "ThinkingGameList",
      "ThinkingGameListV2",
  };
  // clang-format on
  // Each question of a word level is drawn from the day's slice, so its position says nothing of the one before.
  static inline const std::set<std::string> kDrawnLevels = {"ThreeWordGame1", "ThreeWordGameV2"};
  // A book's reader counts its question by the book's place on the shelf's list, not by the lesson's order.
  static inline const std::set<std::string> kReaders = {"NewPictureBook", "PictureBook"};

  // As each question is left for another: it was reported as often as in an orderly play, and none was jumped over.
  void WatchQuestions(const std::vector<std::string>& orderly) {
    Get<Scenes>().onLoaded.Connect(owner, [this, orderly, number = 0, left = std::string(),
                                           leftScene = std::string()](const auto& opened) mutable {
      const bool loading = opened == "LoadScene", isGame = !loading && opened != "EndScene" && !kMaps.contains(opened);
      // A play is due the reports of every question of its game type that an orderly play gave.
      const auto gameType = left.substr(left.find(' ') + 1);
      const auto due = kPlays.contains(leftScene)
                           ? std::ranges::count_if(
                                 orderly, [&](const std::string& question) { return question.ends_with(gameType); })
                           : std::min<ptrdiff_t>(std::ranges::count(orderly, left), 1);
      const auto reports = std::ssize(std::set(answered.begin(), answered.end()));
      EXPECT_EQ(reports, std::ssize(answered)) << "a question was reported twice in " << leftScene;
      EXPECT_TRUE(reports == due || (loading && reports < due)) << "question " << left << " was reported " << reports;
      // The read-aloud game's "again" button opens the same question anew, and a theme level goes on in further
      // scenes: a second stage, the airship after the companion choice.
      const bool again = (opened == "NewRecordGameVLK" || kLevelChains.contains(opened)) &&
                         LevelProgress::Instance().CurrQuesIndex == number;
      if (isGame && !again && !fromMap && !kDrawnLevels.contains(opened) && !kReaders.contains(opened))
        EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, number + 1) << "in " << opened;
      if (!loading) fromMap = kMaps.contains(opened);
      questionsMet += isGame;
      number = isGame ? LevelProgress::Instance().CurrQuesIndex : 0;
      left = isGame ? QuestionInPlay() : "";
      leftScene = opened;
      answered.clear();
    });
  }

  std::mt19937 random{RoundSeed()};
  int questionsMet = 0;
  bool fromMap = false;
};

TEST_P(Toddler, BreaksNothingAndCanStillLeave) {
  ASSERT_TRUE(PlaysToTheEnd());
  const auto orderly = answered;

  const double seconds = IsLongRound() ? 600 : 45;
  for (double played = 0; played < seconds && !HasFailure(); played += Get<Clock>().realTime()) {
    Restart();
    WatchQuestions(orderly);
    StartLesson(GetParam());
    while (!Over() && played + Get<Clock>().realTime() < seconds) Fidget();
    EXPECT_TRUE(Leave()) << "in " << scene() << [] {
      std::string names;
      for (const auto& target : demo::Visible<Pointable>()) names += " " + target->node().name;
      return names;
    }();
    EXPECT_EQ(std::set(answered.begin(), answered.end()).size(), answered.size()) << "question " << QuestionInPlay();
    EXPECT_LE(answered.size(), kPlays.contains(scene()) ? 3u : 1u) << "question " << QuestionInPlay();
  }
  fmt::print("figure: {}: {} s of fidgeting in {} questions\n", GetParam(), seconds, questionsMet);
}

INSTANTIATE_TEST_SUITE_P(Lessons, Toddler, testing::ValuesIn(LessonNames()), LessonLabel);

}  // namespace
}  // namespace tumbo
