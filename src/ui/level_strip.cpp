/*
 * Builds a column of question numbers and scrolls it to the current one. GenerateCarouselMap fills
 * the column once, each item sizes itself in Init, and ScrollToIdxVertical then uses the resulting
 * heights to place the content and trim the track behind it.
 */
#include "ui/level_strip.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/tween/tween.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

// The strip's height follows from these: four small items 288, the large one 129.6, four gaps 144
// and 4 more make 565.6.
constexpr float kItemSide = 72, kSpacing = 36;
constexpr float kCurrentScale = 1.8f;
// The third of the five places in view, so question 3 sits in the middle without any scrolling.
constexpr int kMiddlePlace = 3;
// Five items, of which one is large.
constexpr Vec2 kStripSize{150, (4 + kCurrentScale) * kItemSide + 4 * kSpacing + 4};

}  // namespace

Handle<LevelShowSliderItem> LevelShowSliderItem::Build(Builder parent) {
  const auto item = parent.With<LevelShowSliderItem>("levelShowItem", {.size = Vec2(kItemSide)});
  item->itemImg = item.Image("item_bg", kFill);
  item->level_text = item.Text("Text", kFill, {.size = 46, .color = palette::kInk, .wraps = false});
  Tools::RectAdapt(item, true);
  Tools::TextAdapt(item->level_text->node());
  // Read after RectAdapt and before Init enlarges the node, so it is the adapted height of a small
  // item.
  item->level_rect_height = item.node().size.y;
  return item;
}

void LevelShowSliderItem::Init(int index, int maxLevel, int currLevel) {
  // Outside 1 to maxLevel only the children are hidden; the node itself stays active in the
  // column.
  for (const auto& child : node().children()) child->SetActive(index >= 1 && index <= maxLevel);
  const bool isCurrent = index == currLevel;
  level_text->text = std::to_string(index);
  level_text->node().scale = Vec2(isCurrent ? kCurrentScale : 1);
  node().size = Vec2(level_rect_height * (isCurrent ? kCurrentScale : 1));
  ShowWhenLoaded(itemImg, isCurrent ? LoadResources::ins().Big : LoadResources::ins().Small);
}

Handle<LevelStrip> LevelStrip::Build(Builder parent, float padAnchor) {
  constexpr float kPhoneAnchor = 0.045f, kHeightAnchor = 0.4766f;
  const auto strip = parent.With<LevelStrip>("SliderRect", {.size = kStripSize, .hidden = true});
  strip.node().anchorMin = strip.node().anchorMax = {Tools::IsPhone() ? kPhoneAnchor : padAnchor, kHeightAnchor};
  strip->track = strip.Image("Track", {.anchor = Anchor::Fill, .size = {-10, 30}},
                             {.art = "ui/rounded", .border = 40, .pixelScale = 1.4f, .color = kWhite.WithAlpha(0.6f)});
  const auto viewport = strip.Child("ScrollView", kFill).With<Mask>("Viewport", kFill);
  strip->sliderRectContent =
      viewport.Column("Content", {.anchor = Anchor::TopEdge}, {.spacing = {0, kSpacing}, .align = {0.5f, 1}});
  return strip;
}

void LevelStrip::GenerateCarouselMap(int questions, int current) {
  // A second call changes nothing, even with another `current`. The track is trimmed by
  // subtraction, so running the scroll twice would shorten it twice.
  if (sliderRectContent->node().childCount() > 0) return;
  node().SetActive(true);
  float itemHeight = 0;
  for (int index = 1; index <= questions; ++index) {
    const auto item = LevelShowSliderItem::Build(sliderRectContent->node());
    item->Init(index, questions, current);
    itemHeight = item->level_rect_height;
  }
  ScrollToIdxVertical(current, itemHeight);
}

void LevelStrip::ScrollToIdxVertical(int current, float itemHeight) {
  constexpr float kScrollSeconds = 0.01f;
  Node& content = sliderRectContent->node();
  const float step = sliderRectContent->spacing.y + itemHeight;
  // The current item is larger than the others, so the strip stops where the content really ends: a uniform step
  // would leave the last badge cut off by the viewport.
  const float end = sliderRectContent->PreferredSize().y - node().rect().size.y;
  // Starts one step short of the unclamped goal. With a step of 108, question 5 starts at 108 and
  // moves to 216.
  content.position.y = (current - 1 - kMiddlePlace) * step;
  // With ten questions at unadapted sizes the content is 1101.6 high and `end` is 536, so question
  // 10 stops there instead of at 756.
  const float goal = std::min((current - kMiddlePlace) * step, end);
  tween::MoveY(content, goal, kScrollSeconds);

  // Early in a lesson, or in a short one, the top places are empty and get no track.
  const float gap = std::max(-goal, 0.f);
  // For question 1 the goal is -216: the track loses 216 of its height and moves down by 108,
  // which keeps its lower end where it was.
  track->size.y -= gap;
  track->position.y -= gap / 2;
}

}  // namespace tumbo
