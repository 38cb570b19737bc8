/*
 * Holds the table of paint templates, and works out pen widths, picture choices, sticker slots and
 * screen layouts. Pen widths come from the table through FindPaintTemplate, and the sticker
 * functions turn a question's choices into slots and picture indexes. Most layout functions first
 * ask whether the screen is phone-shaped. Nothing is kept here between calls: PickPicture's memory
 * is the record that its caller passes in.
 */
#include "games/paint/paint_rules.h"

#include <cmath>
#include <numeric>

#include "core/defines.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/random.h"

namespace tumbo {
namespace {

// Each character of subTypes is a subtype of its own, so the first row serves both "1" and "4".
constexpr PaintTemplate kTemplates[] = {
    {.subTypes = "14",
     .control = "PaintControl",
     .thickness = Defines::PaintThickness,
     .hasStickers = true,
     .tiltsPhoto = true,
     .emptyZoomScale = 0.8f,
     .remindsByClipInterval = true,
     .clearsPosterEffect = true,
     .openingError = "资源加载错误005",
     .effectError = "资源加载错误006"},
    {.subTypes = "2",
     .control = "PaintGameNoStickerControl",
     .thickness = Defines::PaintNoStickerThickness,
     .tiltsPhoto = true,
     .remindsByClipInterval = true,
     .clearsPosterEffect = true,
     .openingError = "资源加载错误009",
     .effectError = "资源加载错误010"},
    {.subTypes = "3",
     .control = "PaintGameNoStickerWithSpineControl",
     .thickness = Defines::PaintWithoutSpineThickness,
     .paintReminder = SoundEnum::LetsStickers,
     .openingError = "资源加载错误011",
     .animationError = "资源加载错误013",
     .effectError = "资源加载错误014"},
    {.subTypes = "5",
     .control = "PaintFillNumberControl",
     .thickness = Defines::PaintFillNumThickness,
     .openingError = "资源加载错误007",
     .effectError = "资源加载错误008"},
    {.subTypes = "6",
     .control = "PaintWithSpine",
     .thickness = Defines::PaintThickness,
     .hasStickers = true,
     .nextCoolDown = 2,
     .emptyZoomScale = 0.7f,
     .remindsByClipInterval = true,
     .clearsPosterEffect = true,
     .openingError = "资源加载错误015",
     .animationError = "资源加载错误017",
     .effectError = "资源加载错误016"},
};

constexpr float kLastPencilExtra = 0.1f, kPadPenScale = 0.8f;
constexpr float kPhoneRatio = 1.7f;

// Topic pictures with a window at this height were tuned by hand on these pads.
constexpr float kTunedY = -130;
constexpr struct {
  Vec2 screen;
  float xFactor, y, scale;
} kTunedPads[] = {
    {{2732, 2048}, 1, -150, 0.95f},
    {{2000, 1200}, 2, -110, 1.19f},
    {{2560, 1600}, 1, -140, 1.15f},
    {{2800, 1752}, 1, -155, 1.14f},
};

}  // namespace

const PaintTemplate* FindPaintTemplate(std::string_view subType) {
  for (const PaintTemplate& kind : kTemplates) {
    // Only a single character can match: "14" finds no template, although the first row holds that
    // very text.
    if (subType.size() == 1 && Contains(kind.subTypes, subType)) return &kind;
  }
  return nullptr;
}

float PenThickness(std::string_view subType, bool lastPencil, bool phone) {
  const PaintTemplate* kind = FindPaintTemplate(subType);
  // The last pencil's extra is added before the pad's scaling, so on a pad it is worth 0.1 * 0.8 =
  // 0.08. An unknown subtype gives 0.
  return kind ? (kind->thickness + (lastPencil ? kLastPencilExtra : 0)) * (phone ? 1 : kPadPenScale) : 0;
}

float ZoomScale(std::string_view text, float fallback) {
  const auto scale = ParseFloat(text);
  // Text that is no number, and also infinity or NaN, gives the fallback; any finite number is
  // taken as it is.
  return scale && std::isfinite(*scale) ? *scale : fallback;
}

int PickPicture(PickRecord& record, int count) {
  std::vector<int> candidates(count);
  std::iota(candidates.begin(), candidates.end(), 0);
  // An entry that does not parse becomes -1, which equals no candidate, so it removes nothing.
  for (const std::string& used : Split(record.used, ',')) std::erase(candidates, ParseInt(used).value_or(-1));
  // With a fresh record and a count of 3, the first three calls give three different pictures. The
  // fourth finds times at 3 and picks from all of them, and from then on repeats are possible and
  // used no longer grows.
  if (record.times++ >= count || candidates.empty()) return RandomInt(0, count);

  const int picked = candidates[RandomInt(0, static_cast<int>(candidates.size()))];
  const bool isFirst = record.used.empty();
  record.used += fmt::format("{}{}", isFirst ? "" : ",", picked);
  if (!isFirst) Log("随机记录{}", record.used);
  return picked;
}

std::vector<int> StickersOfSlot(const QuesContent& question, int answer) {
  const auto pictures = static_cast<int>(std::min(question.choiceList.size(), question.answerList.size()));
  std::vector<int> stickers;
  for (const auto& choice : question.choiceList) {
    // Keys count from 1 and the results from 0. With 4 choices but 3 answers, key 3 gives index 2
    // and key 4 is dropped, so each result is a valid index into answerList.
    if (choice.answer == answer && choice.key >= 1 && choice.key <= pictures) stickers.push_back(choice.key - 1);
  }
  return stickers;
}

std::vector<int> StickerSlots(const QuesContent& question) {
  std::vector<int> slots;
  int previous = 0;
  for (const auto& choice : question.choiceList) {
    // Compares only with the choice just before, so equal answers must stand together: 1, 1, 2
    // makes two slots, but 1, 2, 1 makes three. The exchange runs for each choice, even one whose
    // slot is left out for having no stickers.
    const bool isNew = std::exchange(previous, choice.answer) != choice.answer;
    if (isNew && !StickersOfSlot(question, choice.answer).empty()) slots.push_back(choice.answer);
  }
  return slots;
}

bool IsPhoneShaped(Vec2 screen) { return screen.x / screen.y >= kPhoneRatio; }

Vec2 FitToScreen(Vec2 size, Vec2 screen) {
  // One axis fills the screen and the other follows the picture's proportions: 1000 by 800 on a
  // screen of 2000 by 1000 becomes 1250 by 1000.
  return IsPhoneShaped(screen) ? Vec2(size.x * screen.y / size.y, screen.y)
                               : Vec2(screen.x, size.y * screen.x / size.x);
}

Rect PosterCrop(Vec2 mask, Vec2 screen) {
  const int axis = IsPhoneShaped(screen) ? 0 : 1;
  Vec2 margin;
  // The same margin comes off both ends of the axis. A mask 1200 wide on a screen of 2000 by 1000
  // leaves 1000 - 600 = 400 on each side. A mask larger than the screen gives 0, not a negative
  // margin.
  margin[axis] = std::max(std::round(std::floor(screen[axis] / 2) - mask[axis] / 2), 0.f);
  return {margin, screen - 2.f * margin};
}

PaintingPlace PlaceBehindTopicOnPad(Vec2 axis, Vec2 screen) {
  constexpr float kNarrowScale = 0.95f, kWideScale = 1.15f, kWideY = -140;
  constexpr float kWide = 1.5f, kWider = 1.53f;
  for (const auto& pad : kTunedPads) {
    // Both the exact screen size and the height must match; a tuned pad with another axis.y falls
    // through to the general rules below.
    if (pad.screen == screen && axis.y == kTunedY) return {{axis.x * pad.xFactor, pad.y}, pad.scale};
  }
  const float ratio = screen.x / screen.y;
  if (ratio > kWider) return {{axis.x, kWideY}, kWideScale};

  const bool isReferencePad = screen == Vec2(Tools::PadScreenWidth_Reference, Tools::PadScreenHeight_Reference);
  const float height = isReferencePad ? Tools::PhoneScreenHeight_Reference : Tools::PadScreenHeight_Reference;
  const float growth = ratio > Tools::NormalRatio ? screen.y / Tools::PadScreenHeight_Reference : 1;
  // Ratios above 1.53 have already returned, so the wide scale here serves only those above 1.5
  // and up to 1.53.
  return {{axis.x, axis.y * height / screen.y}, ratio > kWide ? kWideScale : kNarrowScale * growth};
}

float PlainPosterScale(float zoomScale, Vec2 screen) {
  constexpr float kWide = 1.6f, kWideScale = 0.75f, kNarrow = 1.4f, kNarrowFactor = 0.95f;
  if (IsPhoneShaped(screen)) return zoomScale;
  const float ratio = screen.x / screen.y;
  // From 1.6 up to the phone's 1.7 the scale is fixed, and zoomScale has no say.
  if (ratio >= kWide) return kWideScale;
  // A screen of 4 to 3 has a ratio of about 1.33, so a zoomScale of 0.8 becomes 0.8 * 0.95 = 0.76.
  // Between 1.4 and 1.6 the screen's height sets the factor.
  return zoomScale * (ratio <= kNarrow ? kNarrowFactor : screen.y / Tools::PadScreenHeight_Reference);
}

}  // namespace tumbo
