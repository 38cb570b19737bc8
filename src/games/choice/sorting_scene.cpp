/*
 * Builds the node tree of the classification game: caption, two answer areas, confirm button and a
 * tray of ten tiles. BuildClassification creates the controller first and fills its handles as the
 * parts appear, then gives the judge on the button its link to that controller. No question data
 * is used here, so tiles, slots and verdict pictures start hidden.
 */
#include "games/choice/sorting_scene.h"

#include "assets/load_resources.h"
#include "engine/scene/scenes.h"
#include "games/choice/sc_ok_button.h"
#include "ui/course_scene.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kTileSize{170, 170};
constexpr Vec2 kAreaSize{908, 440};
constexpr float kAreaGap = 28;

Built<Image> Plate(Builder parent, std::string name, const Place& place) {
  const auto plate = parent.Image(std::move(name), place, {.mode = ImageMode::Sliced});
  ShowWhenLoaded(plate, LoadResources::ins().SelectItem_BG);
  return plate;
}

SortingArea BuildArea(Builder parent, int number) {
  const auto named = [&](std::string_view stem) { return fmt::format("{}{}", stem, number); };
  const float side = number == 1 ? -1 : 1;
  // The centres lie at -468 and 468, half of 908 + 28, which leaves the gap of 28 between the
  // inner edges.
  auto area = parent.Child(named("AnswerArea"), {.at = {side * (kAreaSize.x + kAreaGap) / 2, 0}, .size = kAreaSize});
  SortingArea parts{.AnswerArea = area};
  parts.Defalt = area.Image(named("Defalt"), kFill, {.art = named("sorting/area")});
  parts.Proper = area.Image(named("Proper"), kFillHidden, {.art = "sorting/right"});
  parts.Mistake = area.Image(named("Mistake"), kFillHidden, {.art = "sorting/wrong"});

  auto caption = Plate(area, named("Caption") + "BG", {.anchor = Anchor::Top, .at = {0, -34}, .size = {500, 156}});
  parts.Caption = caption.Image(named("Caption"), kFill, {.mode = ImageMode::Fit});

  auto slots = area.Row(named("slots"), {.at = {0, -94}}, {.spacing = {6, 0}});
  for (int slot = 1; slot <= kSlotsPerArea; ++slot) {
    // The first digit counts areas from 0 and the second counts slots from 1, so area 1 has slot01
    // to slot05 and area 2 has slot11 to slot15.
    slots.Child(fmt::format("slot{}{}", number - 1, slot), {.size = kTileSize, .hidden = true});
  }
  parts.slots = slots;
  return parts;
}

Handle<SCChoices> BuildTile(Builder tray, int number) {
  auto tile = tray.Image(fmt::format("choices{}", number + 1), {.size = kTileSize, .hidden = true},
                         {.art = "sorting/tile", .hitTarget = true});
  auto& choice = tile.Add<SCChoices>();
  // The number counts from 0 like the tile numbers in TileGroups, while the node name counts from
  // 1: tile 0 is "choices1".
  choice.ChoicesNumber = number;
  choice.picture = tile.Image("Picture", {.anchor = Anchor::Fill, .size = {-12, -12}}, {.mode = ImageMode::Fit});
  return choice;
}

void BuildClassification(Builder scene) {
  auto board = BuildCourseScene(scene);
  auto& game = board.Add<SCGameController>();

  auto caption = Plate(board, "MainCaptionBG", {.size = {1500, 190}});
  caption.Image("Rim", {.anchor = Anchor::Fill, .size = {10, 10}},
                {.art = "ui/frame", .border = 40, .color = palette::kYellow});
  game.MainCaptionBG = caption;
  game.MainCaption =
      caption.Image("MainCaption", {.anchor = Anchor::Fill, .size = {-160, -20}}, {.mode = ImageMode::Fit});

  auto areas = board.Child("AnswerArea");
  game.AnswerArea = areas;
  // The order matters, because the judge compares area 0 with group 0 of the answer and area 1
  // with group 1.
  game.areas = {BuildArea(areas, 1), BuildArea(areas, 2)};

  auto button = BuildConfirmButton(board, "OKButton", {});
  auto& judge = button.Add<SCOKButton>();
  judge.OkButton = button;
  // The judge reaches for the game as soon as its OnCreate runs, so this handle must be set by
  // then.
  judge.game = game;
  game.OKButton = button;

  auto tray = board.Row("ChoicesLayout", {}, {.spacing = {16, 0}});
  game.ChoicesLayout = tray;
  // All ten tiles are made however many the question has, and the index in choices equals the tile
  // number.
  for (int tile = 0; tile < kSortingTiles; ++tile) game.choices.push_back(BuildTile(tray, tile));
}

}  // namespace

void RegisterClassification() { Get<Scenes>().Register("SecondaryClassification", BuildClassification); }

}  // namespace tumbo
