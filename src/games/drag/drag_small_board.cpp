// Puts the younger children's board together from the question.
#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "games/drag/drag_small_game.h"

namespace tumbo {
namespace {

const ImageLook kOptionLook{.mode = ImageMode::Fit};
// Keeps an option's picture off the rim of its card.
constexpr float kOptionMargin = 24;

// Equal left and right anchors tie the node to one point across its parent. The vertical anchors
// stay as they were.
void PlaceAt(Node& node, float anchorX, Vec2 position) {
  node.anchorMin.x = node.anchorMax.x = anchorX;
  node.position = position;
}

}  // namespace

// The result points into the list, so it must not be kept once the list changes.
const FileRecord* GetRightImageObj(const JsonList<model::ChoiceObj>& list, int key) {
  const auto found = std::ranges::find(list, key, &FileRecord::key);
  return found == list.end() ? nullptr : &*found;
}

void SmallAgeDragGame::AdaptBySubType() {
  const SmallDragLayout& layout = variant.layout;
  node().scale = Vec2(DragBoardScale());
  // Side by side, the main area hangs from the left edge and the options from the right; otherwise
  // both are centred. In sub-type 2 the main area is 1100 wide and placed at 550, half its width.
  PlaceAt(*mainGroupTransform, layout.beside ? 0 : 0.5f, layout.mainPosition);
  PlaceAt(*choseGroupTrans, layout.beside ? 1 : 0.5f, layout.gridPosition);
  mainGroupTransform->size = layout.mainSize;

  mainCard = BuildPictureCard(*mainGroupTransform, LoadResources::ins().SelectItem12_Frame);
  mainCard.mainImg->mode = ImageMode::Simple;
  const bool isPicture = subType < kFirstCellType ? content().type == "0" : rule() == DropRule::EachToItsCell;
  if (isPicture) ShowPicture(mainCard.mainImg, content().topic);
  // Leaving here keeps the whole picture from becoming a drop target, as each cell is one by
  // itself.
  if (rule() == DropRule::EachToItsCell) return AddTargetCells();
  if (rule() == DropRule::None) return;
  // A drop is looked up by this tag and a collider, so the picture needs both to receive an
  // option.
  mainCard.mainImg->node().tag = kDropTargetTag;
  mainCard.mainImg->node().Add<BoxCollider>();
}

void SmallAgeDragGame::AddTargetCells() {
  const auto grid = Builder(*mainCard.maskRect).Child("ImageGroup", kFill);
  for (int index = 0; const auto& answer : content().answerList) {
    const Place place{.at = variant.layout.TargetCenter(index++), .size = variant.layout.targetCell};
    // The name is the answer's key, which FillCell() compares with the key of the dropped option.
    const auto cell = grid.With<BoxCollider>(std::to_string(answer.key), place);
    cell.node().tag = kDropTargetTag;
    // This must stay the cell's first child, since FillCell() reveals child 0 after a right drop.
    ShowPicture(cell.Image("trulyImage", kFillHidden), answer);
  }
}

void SmallAgeDragGame::AddOption(int index) {
  const SmallDragLayout& layout = variant.layout;
  const auto& choice = content().choiceList[index];
  const Vec2 center = layout.OptionCenter(index, static_cast<int>(content().choiceList.size()));
  // HandRemind() finds the option to point at by this name.
  const auto card = Builder(*choseGroupTrans).Child(std::to_string(choice.key), {.at = center, .size = layout.cell});
  BuildPictureCard(card, CardRim());

  // A cell of 580 by 260 leaves 556 by 236. A sub-type without a layout has a cell of 0, which the
  // clamp keeps from going negative.
  const Place place{.size = glm::max(layout.cell - kOptionMargin, Vec2(0))};
  const auto shadow = card.Image("Shadow", place, kOptionLook);
  if (const FileRecord* outline = OutlineOf(index)) ShowPicture(shadow, *outline);

  const auto picture = card.Image("LoadingImage", place, kOptionLook);
  picture->hitTarget = true;
  ShowPicture(picture, choice);
  // The component sits on the picture and not on the card, so the card and its outline stay behind
  // during a drag.
  picture.Add<SmallAgeDragGameItem>(*this, card.node()).key = choice.key;
}

// Cell layouts match outlines by key, and the lower sub-types by position in the list. Null means
// that the shadow gets no picture.
const FileRecord* SmallAgeDragGame::OutlineOf(int index) const {
  const auto& dottedList = content().dottedList;
  const int key = content().choiceList[index].key;
  if (rule() == DropRule::EachToItsCell) {
    Log("2244判断对错");
    return GetRightImageObj(dottedList, key);
  }
  if (subType >= kFirstCellType) return nullptr;
  const bool judging = subType < kFirstFreeType;
  Log("{}", judging ? "判断对错" : "不判断对错");
  if (index < std::ssize(dottedList)) return &dottedList[index];
  // With no outline at this position, the judged sub-types fall back to the answer's own. If the
  // answer is "2", the option with key 2 gets it and the others get none.
  return judging && std::to_string(key) == content().answer ? &content().answerDotted : nullptr;
}

}  // namespace tumbo
