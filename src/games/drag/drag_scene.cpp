/*
 * Builds the node tree of the drag question and hands its parts to the components that run it.
 * Both age bands' boards are made every time and start hidden, and EntranceManager holds a handle
 * to each so that it can show one. The older board is complete here but for its content, while the
 * younger one gets empty groups that SmallAgeDragGame fills from the question.
 */
#include "games/drag/drag_game.h"
#include "games/drag/drag_small_game.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

constexpr Vec2 kCardSize{640, 820}, kChoiceSize{240, 240};
// The pivot at 0.6 sets the badge off centre on the corner: of its 110 units, 66 lie to one side
// and 44 to the other.
constexpr Place kBadge{.anchor = Anchor::TopRight, .size = {110, 110}, .pivot = Vec2(0.6f), .hidden = true};
const ImageLook kTray{.art = "ui/panel", .border = 40, .pixelScale = 1.4f};

Handle<ShowCardNumItem> BuildCard(Builder area, int index) {
  // Card 0 stands at -600 and card 1 at 120. With cards 640 wide, the step of 720 leaves a gap of
  // 80.
  const float x = -600.f + 720 * index;
  const auto card =
      area.With<ShowCardNumItem>(fmt::format("showCardNumItem{}", index), {.at = {x, 0}, .size = kCardSize});
  card.node().tag = kCardTag;
  card.Add<BoxCollider>();
  card.Image("Frame", kFill, kTray);
  card->topic = BuildPictureCard(card.Child("Topic", {.at = {0, 150}, .size = {580, 460}}), CardRim());

  const Place slotPlace{.at = {0, -245}, .size = {270, 270}};
  const auto slot = card.Button("card_select_bg", slotPlace, {.art = "ui/rounded", .border = 40, .pixelScale = 1.9f});
  slot.node().tag = kSlotTag;
  card->card_select_Btn = slot;
  card->card_select_yesOrNo_bg = slot.node().Get<Image>();
  // Small hands need not aim: anywhere on the card will do.
  card->card_select_bg_Collider = slot.Add<BoxCollider>(kCardSize);
  // The collider belongs to the slot, which sits 245 below the card's middle. The opposite offset
  // moves it back up, so that it covers the card exactly.
  card->card_select_bg_Collider->offset = -slotPlace.at;
  card->slot = BuildPictureCard(slot.Child("Choice", {.size = kChoiceSize}), CardRim());
  card->returnImg = slot.Button("returnImg", kBadge, {.art = "drag/undo"});
  // The mark shares its place with the return button, so the two would overlap if both were shown.
  card->card_select_yesOrNo = slot.Image("yesOrNo", kBadge);
  return card;
}

Handle<SelectAreaItem> BuildChoice(Builder list, int index) {
  const auto item = list.With<SelectAreaItem>(fmt::format("selectItems{}", index), {.size = kChoiceSize});
  item->card = BuildPictureCard(item, CardRim());
  item.node().Get<Image>()->hitTarget = true;
  return item;
}

Handle<Node> BuildOlderGame(Builder board) {
  const auto game = board.With<DragGameController>("GameArea", kFillHidden);
  const float scale = DragBoardScale();
  // The node's own scale does not affect its position, so the offset is scaled by hand to stay in
  // proportion.
  const auto area = game.Child("DragArea", {.at = {0, -70 * scale}, .scale = scale});
  game->dragArea = area;
  for (int i = 0; i < std::ssize(game->cards); ++i) game->cards[i] = BuildCard(area, i);

  const auto tray = area.Image("SelectArea", {.at = {720, 0}, .size = {320, kCardSize.y}}, kTray);
  // Three choices of 240 with two gaps of 20 take 760, which fits the tray's height of 820.
  const auto list = tray.With<Mask>("Viewport", kFill).Column("Content", kFill, {.spacing = {0, 20}});
  // The controller slides this column as a whole when the board enters and leaves.
  game->verticalLayoutGroup = list;
  for (int i = 0; i < std::ssize(game->items); ++i) game->items[i] = BuildChoice(list, i);
  return game;
}

Handle<Node> BuildYoungerGame(Builder board) {
  const auto game = board.With<SmallAgeDragGame>("GameAreaSmallAgeSingleDrag", {.size = {1720, 1200}, .hidden = true});
  game->mainGroupTransform = game.Child("MainGroup");
  game->choseGroupTrans = game.Child("ChoseGroup");
  game->SafeArea = game.Child("SafeArea");
  return game;
}

}  // namespace

void BuildDragScene(Builder scene) {
  const auto board = BuildCourseScene(scene, "GameMainPanel");
  auto& entrance = board.Add<EntranceManager>();
  entrance.GameArea = BuildOlderGame(board);
  entrance.GameAreaSmallAgeSingleDrag = BuildYoungerGame(board);
}

}  // namespace tumbo
