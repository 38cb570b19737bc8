/*
 * Runs the line-matching game: it builds two rows of items, lets taps join them and judges the
 * result. LineBoard holds the links and the waiting items, while the controller holds the nodes
 * and repaints them from the board in ShowBoard after each tap. An index into lines is the index
 * of the top item the line starts from. JudgeAnswer is reached from the confirm button or, with
 * AutoJudge, from the tap that completes the board, and it ends by moving on to the next question.
 */
#include "games/drag/line_game.h"

#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;

struct RowStyle {
  const char* name;
  float y;
  Vec2 pivot;  // Outside the card, so that the lines run between the rows.
  Anchor markCorner;
};

// Indexed by LineRow, so the top row must come first. A pivot of -0.05 lies 5% of the card's
// height, 0.05 * 370 = 18.5 units, below its lower edge, and 1.05 lies as far above the upper edge
// of a bottom card.
constexpr RowStyle kRows[] = {{"UpItem", -70, {0.5f, -0.05f}, Anchor::TopRight},
                              {"DownItem", -220, {0.5f, 1.05f}, Anchor::BottomRight}};
constexpr float kPitchOfThree = 620, kPitchOfFour = 470;
constexpr Vec2 kCardSize{400, 370};
constexpr float kLineWidth = 16;
constexpr float kScaleSeconds = 0.5f;

constexpr Color kFree = Color::Hex(0xffc765), kFreeRim = Color::Hex(0xfff5c4);
constexpr Color kSelected = Color::Hex(0x54b0f5), kJoined = Color::Hex(0xff9f43);

void Tint(Polyline& line, Color start, Color end) {
  const float width = kLineWidth * LineGameController::adaptSizeX();
  line.SetStyle({.startWidth = width, .endWidth = width, .startColor = start, .endColor = end});
}

}  // namespace

float LineGameController::adaptSizeX() { return Tools::ScaleRatioWidthW(); }
float LineGameController::adaptSizeY() { return Tools::ScaleRatioWidthH(); }

void LineGameController::BuildScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  auto& game = board.Add<LineGameController>();
  const auto area = board.Child("LineGameBG", {.at = {0, 30 * adaptSizeY()}});
  game.LineGameBG = area;
  // The lines have a node of their own, so that a pause or the end of the game can hide them all
  // in one step while the items stay.
  game.lineLayer = area.Child("Lines");
  game.confirmButton = BuildConfirmButton(
      board, "ConfirmButton",
      {.anchor = Anchor::BottomRight, .at = Vec2{-110, 110} * adaptSizeX(), .scale = adaptSizeX() * 1.2f});
}

void LineGameController::OnStart() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
  BindUIEvent({GamePause, GameContinue, StartVolumeOver, HideLineInLineGame});
  main.currentScene = SceneIndex::LineGame;
  // The rows are read by the top row's count: another count, or a shorter bottom row, could never be joined up.
  if (!BuildItems()) return RefuseQuestion();
  if (gameRule == GameRule::LimitChoice) Log("itemUp.Count = {}", lines.size());
  // Under AutoJudge the button stays hidden and judging starts from Tap instead.
  confirmButton->node().SetActive(judgeRule == JudgeRule::ConfirmButtonJudge);
  confirmButton->onClick.Connect(*this, [this] { StartRoutine(JudgeAnswer()); });
  ShowBoard();
  StartRoutine(StartAnimation());
}

void LineGameController::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == GamePause || eventCode == GameContinue) lineLayer->SetActive(eventCode == GameContinue);
  if (eventCode == StartVolumeOver && data.Or(false)) DispatchUIEvent(OldAgeRemind);
  // Matters only with bigAgeAniStop, since EndAnimation then leaves the line layer showing. The
  // links in the board stay as they are, so a later ShowBoard would draw the lines again.
  if (eventCode != HideLineInLineGame || !main.bigAgeAniStop) return;
  for (const auto& line : lines) line->SetPoints({});
}

bool LineGameController::BuildItems() {
  const QuesContent& content = testDetail().quesContents;
  const int count = static_cast<int>(content.choiceList1.size());
  // A longer bottom row is allowed and its surplus ignored: with three choices above and five
  // below, only the first three below are built.
  if ((count != 3 && count != 4) || std::ssize(content.choiceList2) < count) return false;
  board = LineBoard(count, gameRule);
  for (int i = 0; i < count; ++i) {
    items[kUp].push_back(BuildItem(kUp, i, count, content.choiceList1[i]));
    items[kDown].push_back(BuildItem(kDown, i, count, content.choiceList2[i]));
    lines.push_back(Builder(*lineLayer).With<Polyline>("GameLine"));
    Tint(*lines.back(), kJoined, kJoined);
  }
  return true;
}

LineGameController::Item LineGameController::BuildItem(LineRow row, int index, int count, const FileRecord& choice) {
  const RowStyle& style = kRows[row];
  // Centres the row on 0: three items stand at -620, 0 and 620, four at -705, -235, 235 and 705,
  // before adaptSizeX is applied.
  const float x = (count == 3 ? kPitchOfThree : kPitchOfFour) * (index - (count - 1) / 2.f);
  const auto root =
      Builder(*LineGameBG)
          .Child(
              style.name,
              {.at = {x * adaptSizeX(), style.y * adaptSizeY()}, .size = kCardSize, .pivot = style.pivot, .scale = 0});
  // A top item's key belongs with the bottom item whose answer equals it. Both go into the same
  // field, so JudgePair can compare two items directly.
  Item item{.key = row == kUp ? choice.key : choice.answer,
            .root = root,
            .card = BuildPictureCard(root, LoadResources::ins().SelectItem12_Frame),
            .dot = root.Image("Dot", {.size = {44, 44}}, {.art = "ui/circle"}),
            .mark = root.Image("Mark", {.anchor = style.markCorner, .size = {110, 110}, .hidden = true})};
  // Puts the dot on the root's pivot, which lies outside the card and is where the line ends.
  item.dot->node().SetLocalPosition({});
  ShowPicture(item.card.mainImg, choice);
  root.node().Get<Image>()->hitTarget = true;
  root.Add<Button>().onClick.Connect(*this, [this, row, index] { Tap(row, index); });
  return item;
}

Routine LineGameController::StartAnimation() {
  constexpr float kDelay = 0.1f;
  ScaleItems(adaptSizeX(), main.bigAgeAniStop ? 0 : kScaleSeconds).Delay(kDelay);
  DispatchUIEvent(Game_startAni);
  co_await CourseShell::Instance().Ask(Defines::LineGame, "Line");
}

// Inserting each tween at 0 starts them all together, so the sequence lasts `seconds` however many
// items there are.
Tween LineGameController::ScaleItems(float scale, float seconds) {
  const auto together = tween::Sequence(*this);
  for (const auto& row : items) {
    for (const Item& item : row) together.Insert(0, tween::Scale(item.root, scale, seconds));
  }
  return together;
}

void LineGameController::Tap(LineRow row, int index) {
  // A judgement of its own stops the items; after the confirm button's they take taps until the scene leaves.
  if (judged && judgeRule == JudgeRule::AutoJudge) return;
  if (gameRule == GameRule::FreedomChioce) DispatchUIEvent(CloseOldAgeRemind);
  board.Tap(row, index);
  ShowBoard();
  if (judgeRule == JudgeRule::AutoJudge && board.IsComplete()) StartRoutine(JudgeAnswer());
}

// Repaints every item and line, because one tap can change several: undoing a line also frees the
// partner in the other row.
void LineGameController::ShowBoard() {
  for (int i = 0; i < std::ssize(lines); ++i) {
    for (const LineRow row : {kUp, kDown}) {
      const Color color = board.IsSelected(row, i) ? kSelected : board.PartnerOf(row, i) ? kJoined : kFree;
      items[row][i].dot->color = color;
      items[row][i].card.checkmarkImg->color = color == kFree ? kFreeRim : color;
    }
    // Cleared first, since the top item may have lost its partner since the last call.
    lines[i]->SetPoints({});
    if (const auto down = board.PartnerOf(kUp, i)) {
      lines[i]->SetPoints({items[kUp][i].root->localPosition(), items[kDown][*down].root->localPosition()});
    }
  }
  confirmButton->SetReady(board.IsComplete());
}

// The top item must have a partner, or value() throws; JudgeAnswer makes sure of it by checking
// IsComplete first. The pair holds copies of the items, whose handles still lead to the nodes on
// screen.
bool LineGameController::JudgePair(int up) {
  constexpr float kShakeDegrees = 2;
  constexpr int kShakeVibrato = 8;
  const std::array pair{items[kUp][up], items[kDown][board.PartnerOf(kUp, up).value()]};
  const bool right = pair[kUp].key == pair[kDown].key;
  if (!right) Log("错误的颜色显示");
  right ? Tint(*lines[up], rightColorStart, rightColorEnd) : Tint(*lines[up], wrongColorStart, wrongColorEnd);
  for (const Item& item : pair) {
    ShowVerdict(*item.mark, *item.card.checkmarkImg, right);
    // Read after ShowVerdict, so that the dot takes the rim's colour as the verdict left it.
    item.dot->color = item.card.checkmarkImg->color;
    if (!right) tween::PunchRotation(item.root, Vec3(kShakeDegrees), 1, kShakeVibrato, 0);
  }
  return right;
}

Routine LineGameController::JudgeAnswer() {
  confirmButton->interactable = false;
  if (!board.IsComplete()) co_return;
  bool allRight = true;
  // JudgePair runs for each line even after a wrong one, so every pair shows its own verdict.
  for (int up = 0; up < std::ssize(lines); ++up) allRight &= JudgePair(up);
  // A later press shows the verdicts of the lines as they are now, and the answer stays reported once.
  if (std::exchange(judged, true)) co_return;
  PlayVerdictSound(allRight);
  CourseShell::Instance().RecordAnswer(allRight);
  DispatchUIEvent(CloseAudio);
  co_await EndAnimation();
  CourseShell::Instance().Advance();
}

Routine LineGameController::EndAnimation() {
  constexpr float kVerdictSeconds = 1.5f;
  co_await Seconds(kVerdictSeconds);
  if (!main.bigAgeAniStop) {
    DispatchUIEvent(CurrentGameEndAni);
    // ScaleItems shrinks only the items' roots, so the lines would otherwise be left standing at
    // full size.
    lineLayer->SetActive(false);
    ScaleItems(0, kScaleSeconds);
  }
  // Waited for in both cases, so the game moves on 1.5 + 0.5 = 2 seconds after the verdict with or
  // without the animation. It also covers the shrinking, which is not awaited itself.
  co_await Seconds(kScaleSeconds);
}

}  // namespace tumbo
