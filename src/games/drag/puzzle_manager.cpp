/*
 * Plans the board from the question's choices, opens the holes, deals the pieces and runs the
 * entrance, then judges once on submit and moves on. The plan has to come first in OnStart,
 * because the panel's height, the number of pieces and the open cells are all read from it.
 * Verdicts travel as UI events: each cell is told that the game is over and marks itself or the
 * piece it holds.
 */
#include "games/drag/puzzle_manager.h"

#include "core/texture_cache.h"
#include "ui/course_scene.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float mainImgMoveBeforeX = 1800;
constexpr float kEnterSeconds = 1, kEnterAfterRise = 1, kLeaveDelay = 1, kLeaveSeconds = 0.75f;
constexpr Vec2 kPieceSpacing{52, 14};

}  // namespace

void PuzzlesManager::OnCreate() {
  GetMainInfo();
  BindUIEvent({StartVolumeOver});
  submitBtn->onClick.Connect(*this, [this] { StartRoutine(GameOverGetTween()); });
}

void PuzzlesManager::OnStart() {
  const auto planned = PlanPuzzle(testDetail().quesContents);
  // Too few pieces would leave places that nothing fills, and a piece's cell off the board would be looked up past it.
  if (!planned) return RefuseQuestion();
  plan = *planned;
  ShowPicture(mainImg, testDetail().quesContents->topic);
  AddPieces();
  for (int cell = 0; cell < kPuzzleCells; ++cell) {
    if (plan.holes[cell]) targetItems[cell]->OpenFor(*plan.holes[cell]);
  }
  StartRoutine(GameStartGetTween());
}

void PuzzlesManager::ExecuteUIEvent(UIEventCode, const EventData& data) {
  if (data.As<bool>()) DispatchUIEvent(OldAgeRemind);
}

void PuzzlesManager::AddPieces() {
  // A cell of 240 gives a pitch of 240 + 12 + 52 = 304 across and 240 + 12 + 14 = 266 down, so six
  // pieces make a panel of 556 by 798.
  const Vec2 pitch = targetItems.front()->node().size + kPieceRim + kPieceSpacing;
  OptionsParent->size = {2 * pitch.x - kPieceSpacing.x, plan.pieces / 2 * pitch.y};
  for (int index = 0; index < plan.pieces; ++index) {
    const auto piece = BuildPuzzlePiece(*OptionsParent, index);
    piece->node().anchorMin = piece->node().anchorMax = CalculateAnchors(index, plan.pieces);
    piece->Init(testDetail().quesContents->choiceList[index], *mainImgRect);
  }
}

Routine PuzzlesManager::GameStartGetTween() {
  CourseShell& shell = CourseShell::Instance();
  shell.BlockTouches(true);
  const bool isFirst = levelProgress.CurrQuesIndex == 1;
  if (!main.bigAgeAniStop) {
    // Sets board and panel apart at once; the same call with the opposite sign brings them back.
    Part(mainImgMoveBeforeX, 0);
    // A later question is asked while the board comes in.
    if (!isFirst) Part(-mainImgMoveBeforeX, kEnterSeconds);
  }
  if (isFirst && !main.bigAgeAniStop) {
    // The first one is asked once the curtain is up and the board in, which comes in as the curtain goes.
    const RoutineHandle opening = StartRoutine(shell.Open(SceneIndex::PuzzleGame));
    // The opening runs beside this routine, so the board can come in before it has ended.
    co_await Until([&] { return shell.alertPanel->introIsOver(); });
    co_await Seconds(kEnterAfterRise);
    co_await Part(-mainImgMoveBeforeX, kEnterSeconds);
    co_await Until([&] { return opening.IsDone(); });
  } else {
    co_await shell.Open(SceneIndex::PuzzleGame);
  }
  co_await shell.Ask(Defines::PuzzleGame, "Puzzle");
}

Routine PuzzlesManager::GameOverGetTween() {
  CourseShell::Instance().BlockTouches(true);
  Calculation();
  co_await Seconds(kVerdictSeconds);
  if (!main.bigAgeAniStop) {
    co_await Seconds(kLeaveDelay);
    // Placed pieces are still children of the panel. They answer with -3600 against its 1800, and
    // so leave 1800 to the left with the board.
    DispatchUIEvent(CurrentGameEndAni);
    co_await Part(mainImgMoveBeforeX, kLeaveSeconds);
  }
  CourseShell::Instance().Advance();
}

void PuzzlesManager::Calculation() {
  int alreadySeclected = 0, rightPieces = 0;
  for (const auto& cell : targetItems) {
    alreadySeclected += static_cast<bool>(cell->option);
    rightPieces += cell->answerRight();
    DispatchUIEvent(PuzzleGameOver, cell->node());
  }
  Log("正确答案数量={}", plan.rightAnswers);
  // Both counts must match. With three right answers, two right pieces and a decoy make 3 placed
  // but 2 right, which is wrong.
  const bool right = alreadySeclected == plan.rightAnswers && rightPieces == plan.rightAnswers;
  Log("{}", right ? "全对" : "回答错误");
  PlayVerdictSound(right, 1);
  CourseShell::Instance().RecordAnswer(right);
}

Tween PuzzlesManager::Part(float distance, float seconds) {
  tween::MoveBy(mainImgRect, {-distance, 0}, seconds);
  // The board's tween takes as long as the panel's, so waiting for this one covers both.
  return tween::MoveBy(OptionsParent, {distance, 0}, seconds);
}

}  // namespace tumbo
