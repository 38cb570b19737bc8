/*
 * Turns a question's subType into a layout and supplies the measurements that layout is built
 * with. A lookup by subType, and for single choice also by age, gives a template name and an
 * option count; the name matches a row of the style table, and the count selects the option size
 * in that row. The two tables are joined by these strings alone, so a template renamed in one has
 * to be renamed in the other. Everything here is constant data, and a subType outside its table
 * yields an empty result.
 */
#include "games/choice/layout_table.h"

#include <algorithm>

namespace tumbo {
namespace {

using enum Arrangement;

// The range that optionSizes covers: its three entries stand for two, three and four options, so
// widening the range means lengthening that array too.
constexpr int kFewestOptions = 2, kMostOptions = 4;

constexpr float kOlderY = 0.3675f, kYoungerPhoneY = 0.4069375f, kYoungerPadY = 0.45f;
constexpr LayoutPlacement kOlder{{0.5f, kOlderY}, {0.5f, kOlderY}, 0.8f};
// On a pad the scale comes to 0.96, against 0.8 for older children, and the anchor is higher than
// on a phone.
constexpr LayoutPlacement kYounger{{0.5f, kYoungerPhoneY}, {0.5f, kYoungerPadY}, 0.8f * 1.2f};
// Halves the room between a phone's bottom edge and the question's banner, around the tallest column.
constexpr float kTallColumnRaise = 40;
// The options enter from x 2000, stop at 500 to the right of the middle, and leave the way they
// came.
constexpr OptionTrack kBesidePicture{.start = {2000, 0}, .rest = {500, 0}, .exit = {2000, 0}};

// Options narrow as their number grows, which keeps the row's width in bounds: with a spacing of
// 40, two take 1400, three 1640 and four 1680.
constexpr std::array<Vec2, 3> kTallOptions{{{680, 780}, {520, 660}, {390, 570}}};
// The entry for four is left empty, since the tables below give these columns two or three options
// only.
constexpr std::array<Vec2, 3> kWideOptions{{{1000, 420}, {760, 270}}};
// Only the entry for four is filled, as the grids that use it are chosen with four options.
constexpr std::array<Vec2, 3> kSquareOptions{{{}, {}, {350, 350}}};

// Every main picture has the proportions of a main animation. The grid beside the first one is fixed in place, so the
// picture takes what balances the two across the screen.
constexpr Vec2 kBesideGridPicture{940, 650}, kMediumPicture{1000, 690}, kSmallPicture{900, 620};

// clang-format off
constexpr LayoutStyle kStyles[] = {
    {.templateName = "Old_Hor", .component = "OldHorizontal",
     .arrangement = Row, .optionSizes = kTallOptions, .spacing = 40, .placement = kOlder,
     .options = {.start = {0, -1200}, .exit = {0, -1200}, .waitsForCurtain = true}, .readsOutUpTo = kMostOptions},
    {.templateName = "Old_Ver", .component = "OldVertical",
     .arrangement = Column, .optionSizes = kWideOptions, .spacing = 80, .placement = kOlder,
     .options = {.start = {2000, 0}, .exit = {3000, 0}}, .readsOutUpTo = kMostOptions, .raise = kTallColumnRaise},
    {.templateName = "Old_Hor_Main", .component = "OldHorizontal_Main",
     .arrangement = Row, .optionSizes = {{{480, 250}, {250, 250}, {250, 250}}}, .spacing = 40, .placement = kOlder,
     .options = {.start = {0, -700}, .rest = {0, -300}, .exit = {0, -1000}},
     .mainPicture = {{{0, 175}, kSmallPicture, "资源加载错误019"}}},
    {.templateName = "Old_Ver_Main", .component = "OldVertical_Main",
     .arrangement = Column, .optionSizes = {{{350, 350}, {500, 250}, {500, 180}}}, .spacing = 80, .placement = kOlder,
     .options = kBesidePicture, .mainPicture = {{{-350, 0}, kMediumPicture, "资源加载错误020"}},
     .raise = kTallColumnRaise},
    {.templateName = "Old_Grid_Main", .component = "OldGrid_Main",
     .arrangement = Grid, .optionSizes = kSquareOptions, .spacing = 60, .placement = kOlder,
     .options = kBesidePicture, .mainPicture = {{{-410, 0}, kBesideGridPicture, "资源加载错误018"}}},

    {.templateName = "Small_Hor", .component = "SmallHorizontal", .younger = true,
     .arrangement = Row, .optionSizes = kTallOptions, .spacing = 40, .margin = 20, .placement = kYounger,
     .readsOutUpTo = kMostOptions},
    {.templateName = "Small_Ver", .component = "SmallVertical", .younger = true,
     .arrangement = Column, .optionSizes = kWideOptions, .spacing = 75, .placement = kYounger,
     .readsOutUpTo = kMostOptions},
    {.templateName = "Small_Grid", .component = "SmallGrid", .younger = true,
     .arrangement = Grid, .optionSizes = {{{}, {}, {680, 410}}}, .spacing = 50, .placement = kYounger},
    {.templateName = "Small_Hor_Main", .component = "SmallHorizontal_Main", .younger = true,
     .arrangement = Row, .optionSizes = {{{580, 270}, {500, 260}, {350, 270}}}, .spacing = 40,
     .placement = {{0.5f, kYoungerPhoneY}, {0.5f, kYoungerPhoneY}, 0.8f},
     .options = {.rest = {0, -340}}, .mainPicture = {{{0, 145}, kSmallPicture, "资源加载错误022"}}},
    {.templateName = "Small_Ver_Main", .component = "SmallVertical_Main", .younger = true,
     .arrangement = Column, .optionSizes = {{{415, 415}, {510, 250}}}, .spacing = 80,
     .placement = {{0.55f, kYoungerPhoneY}, {0.6f, kYoungerPadY}, 0.9f},
     .options = {.rest = {380, 0}}, .mainPicture = {{{-460, 0}, kMediumPicture, "资源加载错误023"}}, .readsOutUpTo = 2},
    {.templateName = "Small_Grid_Main", .component = "SmallGrid_Main", .younger = true,
     .arrangement = Grid, .optionSizes = kSquareOptions, .spacing = 40,
     .placement = {kYounger.phoneAnchor, kYounger.padAnchor, 0.9f},
     .options = {.rest = {540, 0}}, .mainPicture = {{{-390, 0}, kMediumPicture, "资源加载错误021"}}},
};

// By subType, from 1: for younger children, then for older ones.
constexpr LayoutChoice kSingleChoice[][2] = {
    {{"Small_Hor_Main", 2},  {"Old_Hor_Main", 2}},
    {{"Small_Hor", 2},       {"Old_Ver_Main", 2}},
    {{"Small_Ver_Main", 2},  {"Old_Hor_Main", 3}},
    {{"Small_Ver", 2},       {"Old_Ver_Main", 3}},
    {{"Small_Hor_Main", 3},  {"Old_Hor_Main", 4}},
    {{"Small_Hor", 3},       {"Old_Grid_Main", 4}},
    {{"Small_Ver_Main", 3},  {"Old_Ver_Main", 4}},
    {{"Small_Ver", 3},       {"Old_Hor", 2}},
    {{"Small_Hor_Main", 4},  {"Old_Ver", 2}},
    {{"Small_Hor", 4},       {"Old_Hor", 3}},
    {{"Small_Grid_Main", 4}, {"Old_Ver", 3}},
    {{"Small_Grid", 4},      {"Small_Grid", 4}},
};
// clang-format on

constexpr LayoutChoice kSoundQuiz[] = {
    {"Old_Ver_Main", 4}, {"Old_Grid_Main", 4}, {"Old_Ver_Main", 2}, {"Old_Ver_Main", 3}};

}  // namespace

Vec2 LayoutStyle::OptionSize(int optionNum) const {
  // Three options read entry 1. A count outside the range takes the nearest entry, so one option
  // is sized like two, and five like four.
  return optionSizes[std::clamp(optionNum, kFewestOptions, kMostOptions) - kFewestOptions];
}

// Gaps lie only between cells, one fewer than the cells in each direction, so count must be at
// least one. Three options in Small_Hor, 520 by 660 each, give 3 * 520 + 2 * 40 + 2 * 20 = 1680
// across and 660 down.
Vec2 LayoutStyle::ContainerSize(Vec2 optionSize, int count) const {
  // A grid keeps room for two by two whatever the count.
  const Vec2 cells = arrangement == Row ? Vec2(count, 1) : arrangement == Column ? Vec2(1, count) : Vec2(kGridSide);
  return cells * optionSize + (cells - 1.f) * spacing + Vec2(2 * margin, 0);
}

// The rows live as long as the program, so a layout may keep a reference to its own, as
// ChoiceLayout does.
std::span<const LayoutStyle> LayoutStyles() { return kStyles; }

// SubType 5 gives Small_Hor_Main with three options to younger children and Old_Hor_Main with four
// to older ones.
std::optional<LayoutChoice> SingleChoiceLayout(int subType, bool younger) {
  // Checked before the subtraction below is used as an index: 0 and 13 both come back empty.
  if (subType < 1 || subType > std::ssize(kSingleChoice)) return std::nullopt;
  return kSingleChoice[subType - 1][younger ? 0 : 1];
}

// Takes no age, because the sound quiz has one list for everyone, made up of older children's
// layouts.
std::optional<LayoutChoice> SoundQuizLayout(int subType) {
  if (subType < 1 || subType > std::ssize(kSoundQuiz)) return std::nullopt;
  return kSoundQuiz[subType - 1];
}

}  // namespace tumbo
