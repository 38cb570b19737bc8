/*
 * Builds the jigsaw's node tree and hands the manager its handles: board, picture, nine cells,
 * submit button and an empty panel. The pieces are not built with the scene; the manager calls
 * BuildPuzzlePiece for each once it knows the question. Cells and pieces share the same size and
 * rim, so that a piece covers its hole.
 */
#include "assets/load_resources.h"
#include "core/tools.h"
#include "games/drag/puzzle_manager.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

constexpr float kCell = 240, kBoard = kPuzzleSide * kCell + 48, kPanelWidth = 556;
// A piece's mark is small and sits in a corner, which the verdict turns away from the animal in the board's middle.
constexpr Place kMark{.anchor = Anchor::BottomRight, .at = {-6, 6}, .size = {72, 72}, .hidden = true};

Handle<Image> BuildRim(Builder parent, const Place& place) {
  const auto rim = parent.Image("SelectFrame", place, {.pixelScale = 1.5f, .mode = ImageMode::Sliced});
  ShowWhenLoaded(rim, LoadResources::ins().SelectItemRect_Frame);
  return rim;
}

Handle<TargetItem> BuildCell(Builder picture, int index) {
  // Cells run row by row from the top left: index 0 is centred at {-240, 240}, index 5 at {240,
  // 0}.
  const Vec2 center = Vec2(index % kPuzzleSide - 1, 1 - index / kPuzzleSide) * kCell;
  const auto cell = picture.With<TargetItem>(fmt::format("target{}", index + 1), {.at = center, .size = Vec2(kCell)});
  // A dropped piece looks for its cell by this tag.
  cell.node().tag = kCellTag;
  cell->boxCollider = cell.Add<BoxCollider>();
  cell->frameImg = BuildRim(cell, kFillHidden);
  cell->resultImg = cell.Image("Result", kMark);
  return cell;
}

}  // namespace

void BuildPuzzleScene(Builder scene) {
  const auto screen = BuildCourseScene(scene);
  auto& puzzle = screen.Add<PuzzlesManager>();

  const bool phone = Tools::IsPhone();
  const float scale = phone ? Tools::ScaleRatioWidthH() : Tools::ScreenWidth() / Tools::PadScreenWidth_Reference;
  // Divided by the scale, a pad's gap stays 100 on the screen however large the table is drawn.
  const float gap = phone ? 150 : 100 / scale;
  const Vec2 at = Vec2(0, phone ? -130 : -150) * scale;
  const auto table = screen.Child("Table", {.at = at, .size = {kBoard + gap + kPanelWidth, kBoard}, .scale = scale});

  const auto board =
      table.Image("Board", {.anchor = Anchor::Left, .size = Vec2(kBoard)}, {.art = "ui/panel", .border = 40});
  const auto picture = board.Image("MainImg", {.size = Vec2(kPuzzleSide * kCell)});
  // The board is what moves in and out, and it takes the picture and the cells along as its
  // children.
  puzzle.mainImgRect = board;
  puzzle.mainImg = picture;
  for (int i = 0; i < kPuzzleCells; ++i) puzzle.targetItems[i] = BuildCell(picture, i);

  puzzle.submitBtn =
      table.Button("SubmitBtn", {.anchor = Anchor::Right, .at = {250, 0}, .size = {180, 180}}, {.art = "drag/submit"});
  // No size yet: AddPieces sets it by the number of pieces, and the tray fills whatever it
  // becomes.
  const auto panel = table.Child("Options", {.anchor = Anchor::Right});
  panel.Image("Tray", {.anchor = Anchor::Fill, .size = {64, 52}}, {.art = "ui/panel", .border = 40});
  puzzle.OptionsParent = panel;
}

Handle<DragItem> BuildPuzzlePiece(Builder panel, int index) {
  // 240 and the rim of 12 make 252, which leaves 6 on each side of the picture.
  const auto card = panel.Image(fmt::format("option{}", index), {.size = Vec2(kCell + kPieceRim)},
                                {.color = kWhite, .hitTarget = true});
  auto& piece = card.Add<DragItem>();
  piece.bgImg = card;
  piece.picture = card.Image("Image", {.size = Vec2(kCell)});
  piece.frameImg = BuildRim(card, kFill);
  piece.resultImg = card.Image("Result", kMark);
  return piece;
}

}  // namespace tumbo
