#include "ui/picture_card.h"

#include "assets/load_resources.h"

namespace tumbo {
namespace {

constexpr Color right_Color = Color::Hex(0x55dbcb);
constexpr Color wrong_Color = Color::Hex(0xff8c82);
constexpr Color option_Color = Color::Hex(0xfff5c4);
constexpr Color kEdgeColor = Color::Hex(0xffc765);

// The face lies a little inside the edge, so its corners are that much tighter.
constexpr float kEdgeRoundness = 1.9f, kFaceRoundness = 1.75f;
constexpr Place kFace{.anchor = Anchor::Fill, .size = {-12, -12}};
constexpr Vec2 kBadgeSize{110, 110};

}  // namespace

PictureCard BuildPictureCard(Builder card, const Sprite& rim) {
  const auto& art = LoadResources::ins();
  auto& edge = card.Add<Image>();
  edge.mode = ImageMode::Sliced;
  edge.pixelScale = kEdgeRoundness;
  edge.color = kEdgeColor;
  edge.hiddenWhileEmpty = true;
  ShowWhenLoaded(edge, art.SelectItem12_Frame);

  const auto layer = [&](std::string name, const Sprite& field) {
    const auto image = card.Image(std::move(name), kFace, {.pixelScale = kFaceRoundness, .mode = ImageMode::Sliced});
    ShowWhenLoaded(image, field);
    return image;
  };
  layer("bg", art.SelectItem_BG);
  const auto mask = layer("mask", art.SelectItem_BG);
  mask.Add<Mask>();
  const auto picture = mask.Image("MainImg", kFill, {.mode = ImageMode::Fit});
  const auto checkmark = layer("Checkmark", rim);
  checkmark->color = option_Color;
  return {.maskRect = mask, .mainImg = picture, .checkmarkImg = checkmark};
}

OptionCard BuildOptionCard(Builder card) {
  const auto& art = LoadResources::ins();
  OptionCard option{BuildPictureCard(card, art.Select06_Frame)};
  card.node().Get<Image>()->hitTarget = true;
  option.resultImg = card.Image(
      "Result",
      {.anchor = Anchor::TopRight, .at = -kBadgeSize / 2.f, .size = kBadgeSize, .pivot = Vec2(0.5f), .hidden = true});
  option.rightStar = card.With<SkeletonView>("RightStar", {}, art.rightstar);
  return option;
}

void ShowVerdict(Image& mark, Image& rim, bool right) {
  mark.SetSprite(Art(right ? "Common/Images/yes" : "Common/Images/no"));
  mark.node().SetActive(true);
  rim.color = right ? right_Color : wrong_Color;
}

void OptionCard::ShowVerdict(bool right) const { tumbo::ShowVerdict(*resultImg, *checkmarkImg, right); }

void OptionCard::ClearVerdict() const {
  resultImg->node().SetActive(false);
  checkmarkImg->color = option_Color;
}

void OptionCard::BurstStars() const { rightStar->Play("action_animation"); }

}  // namespace tumbo
