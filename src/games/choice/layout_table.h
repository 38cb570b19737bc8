// The single-choice layouts as data: which one a question gets, and how each differs from the others.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/math.h"

namespace tumbo {

enum class Arrangement { Row, Column, Grid };
inline constexpr int kGridSide = 2;

// Where a layout stands on the screen. On a pad it is scaled by height, and then by `padScale`.
struct LayoutPlacement {
  Vec2 phoneAnchor, padAnchor;
  float padScale;
};

struct MainPictureStyle {
  Vec2 at, size;
  std::string_view bundleError;
};

// The options' way in and out, when a layout for older children is allowed to move.
struct OptionTrack {
  Vec2 start, rest, exit;
  bool waitsForCurtain = false;
};

struct LayoutStyle {
  std::string_view templateName;
  std::string_view component;
  // Layouts for younger children stand still, give further tries and time their own first reminder.
  bool younger = false;
  Arrangement arrangement;
  std::array<Vec2, 3> optionSizes;  // With two, three and four options.
  float spacing;
  float margin = 0;  // At either end of a row.
  LayoutPlacement placement;
  OptionTrack options;
  std::optional<MainPictureStyle> mainPicture;
  // With no more options than this, each one's own sound is played. A layout with any loads them.
  int readsOutUpTo = 0;
  // How much higher than its anchor the layout's middle stands. A column of older children's options is tall enough
  // to run into a phone's bottom edge otherwise.
  float raise = 0;

  Vec2 OptionSize(int optionNum) const;
  Vec2 ContainerSize(Vec2 optionSize, int count) const;
};

std::span<const LayoutStyle> LayoutStyles();

struct LayoutChoice {
  std::string_view templateName;
  int optionNum;
};

// Empty for a subType that has no layout.
std::optional<LayoutChoice> SingleChoiceLayout(int subType, bool younger);
std::optional<LayoutChoice> SoundQuizLayout(int subType);

}  // namespace tumbo
