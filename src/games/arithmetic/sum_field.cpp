/*
 * Builds the field that shows a sum and switches it between its plain and its judged look.
 * BuildSumField stacks a face, a frame, the figures and a hidden mark on one root and returns
 * handles to them, which is why the methods can be const and still change the nodes. A verdict
 * alters the mark and the frame, and ClearVerdict undoes both.
 */
#include "games/arithmetic/sum_field.h"

#include "assets/load_resources.h"
#include "ui/palette.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

constexpr Color kNormalColor = Color::Hex(0xfff5c4);
constexpr Color kEdgeColor = Color::Hex(0xffc765);
constexpr Vec3 kShakeAngles{2, 2, 2};
constexpr int kShakeSwings = 7;
constexpr int kFigureSize = 110;

}  // namespace

Built<Text> BuildFigures(Builder parent, std::string name, const Place& place, std::string text) {
  return parent.Text(std::move(name), place,
                     {.text = std::move(text),
                      .size = kFigureSize,
                      .color = palette::kInk,
                      .outline = 2,
                      .outlineColor = palette::kInk,
                      .wraps = false,
                      .shrinksToFit = true});
}

// Going byte by byte is sound in UTF-8, where the hyphen's byte never occurs inside a longer
// character such as "×".
std::string AsShown(std::string_view sum) {
  std::string shown;
  for (const char letter : sum) letter == '-' ? shown += "\u2013" : shown += letter;
  return shown;
}

SumField BuildSumField(Builder parent, std::string name, const Place& place) {
  const auto& art = LoadResources::ins();
  const auto root =
      parent.Image(std::move(name), place, {.pixelScale = 1.15f, .color = kEdgeColor, .mode = ImageMode::Sliced});
  const Place face{.anchor = Anchor::Fill, .size = {-10, -10}};
  ShowWhenLoaded(root, art.SelectItem_BG);
  ShowWhenLoaded(root.Image("Face", face, {.mode = ImageMode::Sliced}), art.SelectItem_BG);
  const auto frame = root.Image("Frame", face, {.color = kNormalColor, .mode = ImageMode::Sliced});
  ShowWhenLoaded(frame, art.SelectItem12_Frame);
  return {.root = root,
          .text = BuildFigures(root, "Text", {.anchor = Anchor::Fill, .size = {-50, 0}}),
          .frame = frame,
          .mark = root.Image(
              "Result",
              {.anchor = Anchor::TopRight, .at = {-16, -16}, .size = {96, 96}, .pivot = Vec2(0.5f), .hidden = true})};
}

void SumField::ShowVerdict(bool right) const {
  // The qualifier is needed: inside the member, the plain name would find only the member itself,
  // which takes one argument.
  tumbo::ShowVerdict(*mark, *frame, right);
  if (!right) Shake();
}

void SumField::ClearVerdict() const {
  mark->node().SetActive(false);
  // Must match the frame colour set in BuildSumField.
  frame->color = kNormalColor;
}

// The step board also waits kShakeSeconds before it clears a wrong line, so a new duration changes
// that pause too.
void SumField::Shake() const { tween::PunchRotation(root, kShakeAngles, kShakeSeconds, kShakeSwings); }

}  // namespace tumbo
