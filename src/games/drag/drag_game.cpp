/*
 * Picks the board for the child's age band and runs the older children's question from entrance to
 * exit. The entrance manager gathers card events in a map, and once enough cards are filled it
 * sends the verdict, records it and dispatches NextQues. The controller answers that event by
 * taking the board away and advancing the course. The two classes share no fields: they meet
 * through UI events and the course shell.
 */
#include "games/drag/drag_game.h"

#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kListWaitsAt = 500, kListLeavesTo = 600;
constexpr float kEnterSeconds = 0.5f, kLeaveSeconds = 0.25f, kLookAtMarks = 1, kAfterIntro = 1.5f;

// The numbers of "3+1+0".
std::vector<int> NumbersOf(const EventData& data) {
  std::vector<int> numbers;
  // There is no fallback for a piece that is not a number, so senders must keep to plain integers
  // between the plus signs.
  for (const std::string& piece : Split(data.text(), '+')) numbers.push_back(ParseInt(piece).value());
  return numbers;
}

}  // namespace

void EntranceManager::OnCreate() {
  GetMainInfo();
  // Returning here leaves the card events unbound, so the younger game never reaches the judging
  // below.
  if (isSmallAge && testDetail().quesType == "1") return GameAreaSmallAgeSingleDrag->SetActive(true);
  BindUIEvent({DragGame_cardBeSelected, DragGame_cardBeReplaced});
  Log("{}+{}", testDetail().fieldValue, std::string_view(testDetail().fieldName));
  GameArea->SetActive(true);
}

void EntranceManager::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  const std::vector<int> numbers = NumbersOf(data);
  // The card comes last and the two numbers to compare come first: "3+1+0" marks card 0 as wrong,
  // since 3 is not 1.
  const int card = numbers.back();
  if (eventCode == DragGame_cardBeReplaced) {
    cardBeSelectedDic.erase(card);
  } else {
    cardBeSelectedDic[card] = numbers.at(0) == numbers.at(1);
    CheckSelection();
  }
}

void EntranceManager::CheckSelection() {
  // The map is keyed by card, so changing the choice on one card overwrites its entry and does not
  // count as a second card.
  if (std::ssize(cardBeSelectedDic) < beSelectNum) return;
  const bool answerResult = std::ranges::all_of(cardBeSelectedDic, [](const auto& card) { return card.second; });
  // The verdict is already worked out, so a wrong try can be forgotten here and the next one
  // starts from empty cards.
  if (!answerResult) cardBeSelectedDic.clear();
  PlayVerdictSound(answerResult);
  DispatchUIEvent(DragGame_confirmBtnIsClick, answerResult);
  if (!CourseShell::Instance().isAnswered()) Log("拖拽提交");
  CourseShell::Instance().RecordAnswer(answerResult);
  DispatchUIEvent(NextQues);
}

void DragGameController::OnCreate() {
  GetMainInfo();
  BindUIEvent({DragGame_dragBegin_cancelVerLimit, NextQues, SmallAgeAswerWrong_Again, StartVolumeOver});
  // Open() lifts this block again.
  CourseShell::Instance().BlockTouches(true);
}

void DragGameController::OnStart() {
  auto& choices = testDetail().quesContents->choiceList;
  // Each item is read from the choice of its place, and past the end of a shorter list there is none to read.
  if (choices.size() < items.size()) return RefuseQuestion();
  // This reorders the question's own list, so it must come before the items are set up by place.
  if (isRandom) Shuffle(choices);
  for (int i = 0; i < std::ssize(items); ++i) items[i]->Init(i, *dragArea);
  for (int i = 0; i < std::ssize(cards); ++i) cards[i]->Init(i);
  StartRoutine(Open());
}

void DragGameController::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == DragGame_dragBegin_cancelVerLimit) verticalLayoutGroup->SetEnabled(data.As<bool>());
  if (eventCode == StartVolumeOver && data.As<bool>()) DispatchUIEvent(OldAgeRemind);
  if (eventCode == NextQues) StartRoutine(EndAni());
  if (eventCode == SmallAgeAswerWrong_Again) {
    DispatchUIEvent(Game_startAni);
    StartRoutine(StartAni(0));
  }
}

Routine DragGameController::Open() {
  if (!main.bigAgeAniStop) {
    // This is the pose that StartAni() animates from. With bigAgeAniStop set nothing would bring
    // the board back, so it is left where it stands.
    for (const auto& card : cards) card->node().scale = {};
    verticalLayoutGroup->node().position.x = kListWaitsAt;
  }
  // Touches are free at once, and the question comes a moment after the lesson's intro, whatever the curtain does.
  CourseShell& shell = CourseShell::Instance();
  StartRoutine(shell.Open(SceneIndex::DragGame));
  shell.BlockTouches(false);
  const float intro = shell.alertPanel->audioTimeLen;
  // An intro of 4 seconds gives 5.5, and no intro gives 0.
  const float delay = intro > 0 ? intro + kAfterIntro : 0;
  co_await Seconds(delay);
  co_await StartAni(delay);
}

Routine DragGameController::StartAni(float stagger) {
  if (!main.bigAgeAniStop) {
    tween::Scale(cards[0]->node(), 1, kEnterSeconds);
    tween::Scale(cards[1]->node(), 1, kEnterSeconds).Delay(stagger);
    tween::MoveX(verticalLayoutGroup->node(), 0, kEnterSeconds).Delay(stagger);
  }
  // The tweens are not awaited, so the question begins while the board is still coming in.
  co_await CourseShell::Instance().Ask(Defines::DragGame, "Drag");
}

Routine DragGameController::EndAni() {
  co_await Seconds(kLookAtMarks);
  if (!main.bigAgeAniStop) {
    DispatchUIEvent(CurrentGameEndAni);
    CourseShell::Instance().BlockTouches(true);
    for (const auto& card : cards) tween::Scale(card->node(), 0, kLeaveSeconds);
    // Waiting for the list alone is enough, because the cards shrink over the same quarter of a
    // second.
    co_await tween::MoveX(verticalLayoutGroup->node(), kListLeavesTo, kLeaveSeconds);
    Log("做错题后重做");
  }
  CourseShell::Instance().Advance();
}

}  // namespace tumbo
