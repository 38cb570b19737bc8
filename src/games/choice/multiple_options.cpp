#include "games/choice/multiple_options.h"

#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr Color select_Color = Color::Hex(0x6ebaff);
constexpr int kShakeSwings = 10;
// How far the shared burst's stars fly from its middle, how far past a tile's corners they should fly, and how much
// larger than drawn they may grow on the way.
constexpr float kStarReach = 240, kClearance = 40, kLargestRing = 1.45f;

void BlockTouches(bool blocked) { CourseShell::Instance().BlockTouches(blocked); }

// The stars fly out from behind the tiles, so that they cover no picture, the chosen one least of all, and show in
// the gaps and round the grid. Several tiles may burst at once. The ring is sized to clear the tile's corners, but
// a tall or a wide tile's stars only clear its nearer edges, and stay small.
void BurstBehindTheTiles(const OptionCard& card, Node& tile) {
  Node& stars = card.rightStar->node();
  if (stars.parent() == &tile) {
    stars.scale = Vec2(std::min((glm::length(tile.rect().size) / 2 + kClearance) / kStarReach, kLargestRing));
    stars.SetParent(*tile.parent(), Keep::World);
  }
  stars.SendToBack();
  card.BurstStars();
}

}  // namespace

void MultipleOption::OnCreate() {
  GetMainInfo();
  card = BuildOptionCard(node());
  toggle = node().Add<Toggle>();
  toggle->onChange.Connect(*this, [this](bool isOn) { ChangeState(isOn); });
}

void MultipleOption::Init(int index, const std::vector<int>& answerList) {
  const auto& choice = testDetail().quesContents->choiceList.at(index);
  audioIndex = index;
  key = choice.key;
  rightKey = std::ranges::count(answerList, key) > 0;
  node().name = std::to_string(key);
  ShowPicture(card.mainImg, choice, true);
}

void SmallMultipleOptions::OnCreate() {
  MultipleOption::OnCreate();
  BindUIEvent({FollowAudioShow});
}

void SmallMultipleOptions::ExecuteUIEvent(UIEventCode, const EventData& data) {
  if (testDetail().subType == "1" && data.As<int>() == audioIndex) card.Pulse();
}

void SmallMultipleOptions::ChangeState(bool isOn) {
  BlockTouches(isOn);
  if (isOn) {
    node().BringToFront();
    StartRoutine(GameOverAni());
  } else {
    card.ClearVerdict();
    StartRoutine(ReportNextFrame());
  }
}

Routine SmallMultipleOptions::GameOverAni() {
  card.ShowVerdict(rightKey);
  PlayVerdictSound(rightKey);
  if (rightKey) {
    BurstBehindTheTiles(card, node());
    co_await card.Bounce();
    Log("动画结束");
    BlockTouches(false);
  } else {
    co_await card.Shake(kShakeSwings);
    toggle->SetOn(false);
    DispatchUIEvent(AswerRightShowStar, false);
  }
  Report(rightKey);
}

Routine SmallMultipleOptions::ReportNextFrame() {
  co_await NextFrame();
  Report(false);
}

void SmallMultipleOptions::Report(bool selected) {
  DispatchUIEvent(MultipleOptionSelected, OptionSelectModel{selected, rightKey, key, node()});
}

void OldMultipleOptions::OnCreate() {
  MultipleOption::OnCreate();
  BindUIEvent({MultipleJudgeResult});
  if (main.curr_subType != "1") ShowWhenLoaded(card.checkmarkImg, LoadResources::ins().SelectItem12_Frame);
}

void OldMultipleOptions::ChangeState(bool isOn) {
  DispatchUIEvent(CloseOldAgeRemind);
  card.ClearVerdict();
  if (isOn) card.checkmarkImg->color = select_Color;
  DispatchUIEvent(MultipleOptionSelected, OptionSelectModel{.BeSelected = isOn, .Key = key});
}

void OldMultipleOptions::ExecuteUIEvent(UIEventCode, const EventData& data) {
  BlockTouches(true);
  const bool wanted = std::ranges::count(data.As<std::vector<int>>(), key) > 0;
  if (wanted || isOn()) GameOverAni(wanted && isOn());
}

void OldMultipleOptions::GameOverAni(bool right) {
  Log("{}", right ? "答对了" : "答错了");
  card.ShowVerdict(right);
  if (!right) {
    card.Shake(kShakeSwings);
    return;
  }
  DispatchUIEvent(ChangeMainImg);
  if (main.gameType == "3") return;
  BurstBehindTheTiles(card, node());
  card.Bounce();
}

}  // namespace tumbo
