// What sets the paint templates apart, and their arithmetic: pen widths, the random picture, and the poster's geometry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/game_json_model.h"
#include "core/sound_enum.h"
#include "engine/base/math.h"

namespace tumbo {

struct PaintTemplate {
  std::string_view subTypes;  // One digit for each.
  std::string_view control;   // Its registered name.
  float thickness;            // Of a colour pencil on a phone, in world units.
  bool hasStickers = false;
  bool tiltsPhoto = false;  // The poster is shown as a photo, tilted in its frame.
  float nextCoolDown = 3;   // Seconds without a finger on the screen.
  float emptyZoomScale = 1;
  SoundEnum paintReminder = SoundEnum::LetsPaintAndNext;
  bool remindsByClipInterval = false;  // Its reminders are a clip's length further apart.
  bool clearsPosterEffect = false;
  std::string_view openingError, animationError, effectError;
};

// Null for a subType that has none.
const PaintTemplate* FindPaintTemplate(std::string_view subType);

float PenThickness(std::string_view subType, bool lastPencil, bool phone);

// `fallback` for anything but a number.
float ZoomScale(std::string_view text, float fallback);

// Which pictures this device has had. It is shared by all questions, however many pictures they have.
struct PickRecord {
  int times = 0;
  std::string used;  // "2,0,1"
};
// One of `count` pictures, without a repeat until each has had its turn.
int PickPicture(PickRecord& record, int count);

// The entries of choiceList that are stickers of that slot, as key - 1, without those whose pictures are missing.
std::vector<int> StickersOfSlot(const QuesContent& question, int answer);
// The slots' answer values, from the top.
std::vector<int> StickerSlots(const QuesContent& question);

bool IsPhoneShaped(Vec2 screen);
// `size` scaled to the screen's height on a phone, and to its width on a pad.
Vec2 FitToScreen(Vec2 size, Vec2 screen);
// The band across the middle of the screen that the mask covers.
Rect PosterCrop(Vec2 mask, Vec2 screen);

struct PaintingPlace {
  Vec2 position;
  float scale;  // On top of the question's zoomScale.
};
// Where the painting shows through a topic picture that lies over it, on a pad. `axis` is the question's.
PaintingPlace PlaceBehindTopicOnPad(Vec2 axis, Vec2 screen);
// The painting's scale on the poster of the game without stickers.
float PlainPosterScale(float zoomScale, Vec2 screen);

}  // namespace tumbo
