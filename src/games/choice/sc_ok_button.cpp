/*
 * Judges the tiles in the two areas when the confirm button is clicked, then gives another try,
 * opens the second phase or ends the question. The answer is read once in OnCreate. From then on
 * every placement leads through OkSwitch, and a click runs Decide, which holds the deciding flag
 * until the board may be used again.
 */
#include "games/choice/sc_ok_button.h"

#include "engine/tween/tween.h"
#include "ui/course_scene.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

using Mark = SortingArea::Mark;

constexpr int kTriesInFirstPhase = 2;
constexpr float kVerdictSeconds = 1, kAnswerSeconds = 5;
constexpr Vec3 kWobbleDegrees{2, 2, 2};
constexpr int kWobbleSwings = 8;

}  // namespace

void SCOKButton::OnCreate() {
  GetMainInfo();
  const QuesContent& question = testDetail().quesContents;
  const auto read =
      ReadSortingAnswer({question.answerFst1, question.answerFst2, question.answerSnd1, question.answerSnd2},
                        std::min<int>(question.choiceList.size(), kSortingTiles));
  refused = !read;
  // A question that cannot be judged is refused before the board starts: it would otherwise open, ask its question
  // and remind the child of it behind the data dialog.
  if (refused) return game->SetEnabled(false);
  answers = *read;
}

void SCOKButton::OnStart() {
  if (refused) return RefuseQuestion();
  game->onPlaced.Connect(*this, [this] { OkSwitch(); });
  OkButton->onClick.Connect(*this, [this] { StartRoutine(Decide()); });
  OkSwitch();
}

// Only the number of tiles counts here, not where they lie: an answer of three tiles makes the
// button ready with any three placed.
void SCOKButton::OkSwitch() { OkButton->SetReady(!deciding && IsComplete(game->slotPlace(), answer())); }

Routine SCOKButton::Decide() {
  deciding = true;
  OkSwitch();
  // Read before PhaseTwo can run, since the rest of the routine depends on the phase that was
  // confirmed.
  const bool leadsOn = game->Phase == 1 && answers.phase2;
  const bool right = MarkAreas();
  ++(right ? RightNumber : MistakeNumber);
  game->PlayClip(right ? "RightAudio" : leadsOn ? fmt::format("Wrong{}Audio", MistakeNumber) : "WrongAudio");
  co_await Seconds(kVerdictSeconds);
  if (!leadsOn) co_return EndQuestion();

  for (const SortingArea& area : game->areas) area.ShowMark(Mark::Neutral);
  const bool outOfTries = MistakeNumber == kTriesInFirstPhase;
  if (outOfTries) {
    game->ShowAnswer(answers.phase1);
    co_await Seconds(kAnswerSeconds);
  }
  if (right || outOfTries) {
    game->PhaseTwo(answers.phase1[1]);
    MistakeNumber = 0;
  }
  deciding = false;
  OkSwitch();
}

bool SCOKButton::MarkAreas() const {
  bool allRight = true;
  for (size_t index = 0; const SortingArea& area : game->areas) {
    const bool right = IsAreaRight(game->slotPlace()[index], answer()[index]);
    area.ShowMark(right ? Mark::Right : Mark::Wrong);
    if (!right) tween::PunchRotation(area.Mistake, kWobbleDegrees, kVerdictSeconds, kWobbleSwings, 0);
    // No early exit on a wrong area, because the other one still needs its mark.
    allRight &= right;
    ++index;
  }
  return allRight;
}

void SCOKButton::EndQuestion() {
  // RightNumber is not reset between phases, so a two-phase question needs both right. Missing the
  // first phase twice and then solving the second gives 1 against Phase 2, which is recorded as
  // wrong.
  const bool right = RightNumber == game->Phase;
  Log("Test---------------------------{}", game->Phase * 2 - (right ? 1 : 0));
  CourseShell::Instance().RecordAnswer(right);
  CourseShell::Instance().Advance();
}

}  // namespace tumbo
