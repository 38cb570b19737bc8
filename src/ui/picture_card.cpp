/*
 * Builds a card as a stack on one node: a coloured edge on the node itself, then the face, the
 * masked picture and the rim. An option card adds a badge in the corner and a star skeleton. A
 * verdict shows in two places, the badge's sprite and the rim's colour, and clearing it undoes
 * both. The motions all drive the same root, so the one-shot ones first stop the pulse.
 */
#include "ui/picture_card.h"

#include "assets/load_resources.h"
#include "core/tools.h"

namespace tumbo {
namespace {

constexpr Color right_Color = Color::Hex(0x55dbcb);
constexpr Color wrong_Color = Color::Hex(0xff8c82);
constexpr Color option_Color = Color::Hex(0xfff5c4);
constexpr Color kEdgeColor = Color::Hex(0xffc765);

// The face lies a little inside the edge, so its corners are that much tighter.
constexpr float kEdgeRoundness = 1.9f, kFaceRoundness = 1.75f;
// 36 * 1.75 gives 63. The mask takes its corner from the face's roundness, so that the picture is
// cut along the same curve as the layers around it.
constexpr float kFaceRadius = 36 * kFaceRoundness;
constexpr Place kFace{.anchor = Anchor::Fill, .size = {-12, -12}};
constexpr Vec2 kBadgeSize{110, 110};

constexpr float kSwollen = 1.1f;
// One way only: Bounce runs it twice, out and back, so 2 * 0.5 makes one second.
constexpr float kBounceSeconds = 0.5f;
constexpr Vec2 kShakeReach{30, 0};
constexpr float kShakeSeconds = 1;
constexpr float kSwellSeconds = 0.75f, kSwollenSeconds = 1, kShrinkSeconds = 0.5f;

// A killed pulse leaves the root at whatever scale it had reached, so the scale is put back to 1
// before another motion starts from it.
void Settle(const OptionCard& card) {
  card.pulse.Kill();
  card.root->scale = {1, 1};
}

}  // namespace

// A screen exactly 1920 wide still gets Select06_Frame.
const Sprite& CardRim() {
  constexpr float kNarrowScreen = 1920;
  const auto& art = LoadResources::ins();
  return Tools::ScreenWidth() <= kNarrowScreen ? art.Select06_Frame : art.SelectItem12_Frame;
}

PictureCard BuildPictureCard(Builder card, const Sprite& rim) {
  const auto& art = LoadResources::ins();
  auto& edge = card.Add<Image>();
  edge.mode = ImageMode::Sliced;
  edge.pixelScale = kEdgeRoundness;
  edge.color = kEdgeColor;
  // The frame may arrive after the card is built; until then the edge stays hidden.
  edge.hiddenWhileEmpty = true;
  ShowWhenLoaded(edge, art.SelectItem12_Frame);

  const auto layer = [&](std::string name, const Sprite& field) {
    const auto image = card.Image(std::move(name), kFace, {.pixelScale = kFaceRoundness, .mode = ImageMode::Sliced});
    ShowWhenLoaded(image, field);
    return image;
  };
  layer("bg", art.SelectItem_BG);
  const auto mask = card.With<Mask>("mask", kFace);
  mask->cornerRadius = kFaceRadius;
  const auto picture = mask.Image("MainImg", kFill, {.mode = ImageMode::Fit});
  const auto checkmark = layer("Checkmark", rim);
  // The neutral colour, which ClearVerdict puts back.
  checkmark->color = option_Color;
  return {.maskRect = mask, .mainImg = picture, .checkmarkImg = checkmark};
}

OptionCard BuildOptionCard(Builder card) {
  const auto& art = LoadResources::ins();
  OptionCard option{BuildPictureCard(card, art.Select06_Frame)};
  card.node().Get<Image>()->hitTarget = true;
  // With its pivot in the middle and its centre at (-55, -55) from the top right corner, the
  // 110-unit badge touches the card's corner from inside.
  option.resultImg = card.Image(
      "Result",
      {.anchor = Anchor::TopRight, .at = -kBadgeSize / 2.f, .size = kBadgeSize, .pivot = Vec2(0.5f), .hidden = true});
  option.rightStar = card.With<SkeletonView>("RightStar", {}, art.rightstar);
  option.root = card;
  return option;
}

void ShowVerdict(Image& mark, Image& rim, bool right) {
  mark.SetSprite(Art(right ? "Common/Images/yes" : "Common/Images/no"));
  mark.node().SetActive(true);
  rim.color = right ? right_Color : wrong_Color;
}

// The qualifier is needed: inside the struct, the member's name hides the free function.
void OptionCard::ShowVerdict(bool right) const { tumbo::ShowVerdict(*resultImg, *checkmarkImg, right); }

void OptionCard::ClearVerdict() const {
  resultImg->node().SetActive(false);
  checkmarkImg->color = option_Color;
}

void OptionCard::BurstStars() const { rightStar->Play("action_animation"); }

// Takes 0.75 + 1 + 0.5 = 2.25 seconds. A second call goes on from the scale reached instead of
// jumping back to 1. The tween is kept so that Settle can stop it.
void OptionCard::Pulse() {
  pulse.Kill();
  pulse = tween::Sequence(root)
              .Append(tween::Scale(root, kSwollen, kSwellSeconds))
              .Wait(kSwollenSeconds)
              .Append(tween::Scale(root, 1, kShrinkSeconds));
}

Tween OptionCard::Bounce() const {
  Settle(*this);
  return tween::Scale(root, kSwollen, kBounceSeconds).Loops(2, Yoyo).Ease(Ease::InOutQuad);
}

Tween OptionCard::Shake(int swings) const {
  Settle(*this);
  return tween::PunchPosition(root, kShakeReach, kShakeSeconds, swings);
}

void PlayVerdictSound(bool right, float volume) {
  AudioManager::Instance().PlayAudio(right ? SoundEnum::AnswerCorrect : SoundEnum::AnswerWrong, false, volume);
}

// Returns to its caller after raising the event, so the caller has to stop work on the question
// itself.
void RefuseQuestion() {
  LogError("the question cannot be laid out, or cannot be answered");
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常");
}

}  // namespace tumbo
