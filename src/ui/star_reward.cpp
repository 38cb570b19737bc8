#include "ui/star_reward.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/tools.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

// The row stands in the band along the top of the screen, level with the return button, where games put no answers:
// grown to three times its size, a star lower down would land on the very picture the child chose. It is measured in
// screen pixels from the top, so that the row keeps clear of the answers on a pad's taller screen too. The middle of
// the band is the younger child's speaker, which would show round a grown star: the row stands in the band's right
// half.
constexpr float kStarSide = 80, kStarSpacing = 420, kRowBelowTop = 140;
constexpr Vec2 kRowAnchor{0.75f, 1};
constexpr float kGrownScale = 3, kGrowSeconds = 0.5f;
constexpr float kLostStarsGoAt = 2.4f, kTakeOffAt = 2.45f, kBoxOpensAt = 2.75f;
constexpr float kFlightSeconds = 0.6f, kShrinkSeconds = 0.4f;

// A swoop over the top and down the left side, in fractions of the screen. The box is the last point. It stands in
// the bottom left corner, which games leave to scenery: their buttons, such as a microphone, sit on the right.
constexpr Vec2 kWaypoints[] = {{0.4f, 0.76f},  {0.32f, 0.82f}, {0.23f, 0.82f},
                               {0.16f, 0.72f}, {0.12f, 0.58f}, {0.1f, 0.42f}};

}  // namespace

Handle<StarReward> StarReward::Build(Builder parent) {
  const auto root = parent.With<StarReward>("Stars", kFill);
  const auto layer = root.Blocker("StarMask", kFillHidden, palette::kStarGlow);
  root->starMask = layer;
  root->box =
      layer.Image("Box", {.anchor = Anchor::BottomLeft, .at = {300, 230}, .size = {380, 345}, .pivot = Vec2(0.5f)},
                  {.mode = ImageMode::Fit});
  Tools::RectAndPositionAdapt(root->box->node());
  for (int i = 0; i < kStars; ++i) {
    const auto slot = layer.Child(fmt::format("Star{}", i), {.at = {(i - 1) * kStarSpacing, -kRowBelowTop}});
    AnchorAt(slot, kRowAnchor);
    slot.node().scale = Vec2(Tools::ScaleRatioWidthW());
    Tools::RectXAdapt(slot);
    Star& star = root->stars[i];
    star.sparkle = slot.With<SkeletonView>("Sparkle", {.hidden = true});
    star.picture = slot.Image("Picture", {.size = Vec2(kStarSide)}, {.mode = ImageMode::Fit});
    const auto twinkle = slot.Image("LittleStar", {.at = {110, 80}, .size = {36, 36}, .hidden = true});
    twinkle.Add<LittleStarAutoRotate>();
    star.twinkle = twinkle;
  }
  return root;
}

Routine StarReward::Judge(bool right) {
  co_await NextFrame();
  if (!right) {
    kept = std::max(kept - 1, 1);
    DispatchUIEvent(UIEventCode::SmallAgeAswerWrong_Again);
    co_return;
  }
  co_await NextFrame();
  box->node().SetActive(true);
  DispatchUIEvent(UIEventCode::CloseRemind);
  // One flight a question: a second right answer while the stars fly would ring the chime again and start a second
  // flight over the first.
  if (Main::Instance().period == "1" && !std::exchange(rewarding, true)) co_await Reward();
}

Routine StarReward::Reward() {
  constexpr float kPause = 0.2f, kShakeDegrees = 30, kShakeElasticity = 0.16f;
  constexpr int kShakeVibrato = 4;
  const auto& art = LoadResources::ins();
  auto& audio = AudioManager::Instance();

  co_await Loaded(art.StarFrame);
  audio.StopAllClips();
  co_await Seconds(kPause);
  audio.PlayAudio(SoundEnum::NextQuestion);
  co_await Loaded(art.SolidStar, art.Box_Close, art.Box_Open);

  starMask->SetActive(true);
  box->SetSprite(art.Box_Close);
  Tween flight;
  for (int i = 0; i < kStars; ++i) {
    stars[i].picture->SetSprite(art.StarFrame);
    if (i < kept) Light(stars[i]);
    flight = Fly(stars[i], i < kept);
  }
  tween::Sequence(*this)
      .CallAt(kTakeOffAt, [] { DispatchUIEvent(UIEventCode::CloseAudio); })
      .CallAt(kBoxOpensAt, [this, &art] { box->SetSprite(art.Box_Open); });
  co_await flight;

  audio.PlayAudio(SoundEnum::StarsFlyIntoBox);
  co_await tween::PunchRotation(box->node(), {0, 0, kShakeDegrees}, 1, kShakeVibrato, kShakeElasticity)
      .Ease(Ease::Linear);
  starMask->SetActive(false);
  onDone.Emit();
}

void StarReward::Light(const Star& star) {
  const auto& art = LoadResources::ins();
  star.picture->SetSprite(art.SolidStar);
  star.twinkle->SetSprite(art.LittleStar);
  star.twinkle->node().SetActive(true);
  if (!art.thestars) return;
  star.sparkle->SetData(art.thestars);
  star.sparkle->node().SetActive(true);
  star.sparkle->Play("animation");
}

Tween StarReward::Fly(const Star& star, bool isKept) {
  constexpr tween::PathStyle kFacingAhead{.world = true, .lookAhead = 0.8f};
  std::vector<Vec2> path;
  for (const Vec2& fraction : kWaypoints) path.push_back(node().ToWorld(node().rect().At(fraction)));
  path.push_back(box->node().worldPosition());

  const auto sequence = tween::Sequence(*this);
  for (Node* part : {&star.picture->node(), &star.twinkle->node()}) {
    sequence.Append(tween::Scale(part, kGrownScale, kGrowSeconds));
  }
  for (Node* part : {&star.picture->node(), &star.twinkle->node()}) {
    sequence.Insert(kTakeOffAt, tween::Path(part, path, kFlightSeconds, kFacingAhead).Ease(Ease::Linear));
    sequence.Insert(kBoxOpensAt, tween::Scale(part, 0.f, kShrinkSeconds));
  }
  return sequence.CallAt(kLostStarsGoAt, [&star, isKept] { star.picture->node().SetActive(isKept); })
      .CallAt(kTakeOffAt, [&star] { star.sparkle->node().SetActive(false); });
}

}  // namespace tumbo
