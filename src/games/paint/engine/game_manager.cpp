/*
 * Runs the painting: it sets up the container for strokes, keeps the chosen tool and its content,
 * and turns a touch into Line nodes. While interactable is set, each update reads the input and
 * feeds the current line, which takes its look from the tool and the content, and its sorting
 * order from the container. The shape and its container are shown and hidden together. Resetting a
 * shape puts its parts back and stores their state in the container again.
 */
#include "games/paint/engine/game_manager.h"

#include "engine/graphics/image.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace tumbo::Vandrel::Crayvane::Logic {
namespace {

// With no more points than this, a stroke was a tap.
constexpr int kPointsOfATap = 2;

void SetContentsShown(const Tool& tool, bool shown) {
  for (const auto& content : tool.contents) {
    if (content) content->node().SetActive(shown);
  }
}

// The colour is set on the graphic as well as in the target, so the part turns white at once
// instead of easing. StoreIn has to come last, since it copies what the graphic holds by then.
void ResetParts(const ShapesManager::Shape& shape, DrawingContents& contents) {
  for (ShapePart* part : shape.Parts()) {
    part->spriteRenderer().color = kWhite;
    part->ApplyInitialColor();
    part->ApplyInitialSortingOrder();
    part->StoreIn(contents);
  }
  // The next stroke gets order 1 again.
  contents.currentSortingOrder = contents.lastPartSortingOrder = 0;
}

}  // namespace

void GameManager::OnCreate() {
  BindUIEvent({UIEventCode::ChangePaintState, UIEventCode::SwitchToolContent});
  if (!Area::shapesDrawingContents()) InstantiateDrawingContents();
}

void GameManager::InstantiateDrawingContents() {
  for (const auto& shape : ShapesManager::instance()->shapes) {
    if (!shape.gamePrefab) continue;
    Node& holder = drawingArea->AddChild(shape.gamePrefab->name + " Contents");
    holder.layer = kMiddleCameraLayer;
    // Hidden until ShowShape shows it along with the shape.
    holder.SetActive(false);
    auto& contents = holder.Add<DrawingContents>();
    for (const ShapePart* part : shape.Parts()) part->StoreIn(contents);
    // There is one slot for all shapes, so strokes go to the container that was made last.
    Area::shapesDrawingContents() = contents;
  }
}

void GameManager::OnStart() {
  if (currentTool) ShowContentOnTools(currentTool->selectedContentIndex);
  if (!toolContentsParent) Log("toolContentsParent is undefined");
  LoadCurrentToolContents();
  LoadCurrentShape();
}

void GameManager::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == UIEventCode::ChangePaintState) {
    currState = data.As<PaintState>();
  } else {
    // Only two events are bound, so this is SwitchToolContent. Of its payload only the thickness
    // is used.
    currentThickness = data.As<SwitchTools>().thickness;
  }
}

void GameManager::OnUpdate() {
  if (!interactable || !currentTool) return;
  HandleInput();
  if (currState == PaintState::InPainting_Second) UseLineFeature();
}

void GameManager::HandleInput() {
  const Input& input = Get<Input>();
  if (input.KeyWentDown(Key::Right)) NextShape();
  if (input.KeyWentDown(Key::Left)) PreviousShape();
  // UseLineFeature still runs in this frame, as OnUpdate has already passed its check, so the
  // touch that ended can finish its stroke. Drawing stops from the next frame on.
  if (input.pointerWentUp()) interactable = false;
}

void GameManager::UseLineFeature() {
  const auto& touches = Get<Input>().touches();
  if (touches.size() != 1) {
    // A second finger drops the stroke as it stands. The one that stays behind draws nothing,
    // because a new line needs a touch that begins.
    currentLine = nullptr;
    return;
  }
  const Touch& touch = touches.front();
  if (touch.phase == TouchPhase::Began) LineFeatureOnClickBegan();
  if (touch.phase == TouchPhase::Ended) LineFeatureOnClickReleased();
  if (!currentLine) return;

  const Vec2 point = drawCamera->ScreenToWorld(touch.position);
  const auto under = CollidersAt(point);
  // A tool lying over the picture only holds points back. The stroke goes on, and its next point
  // joins straight up with the last one before the tool.
  if (std::ranges::any_of(under, [](const Collider* collider) { return collider->node().tag == "Tool"; })) return;
  if (!under.empty()) {
    // The line starts with no width and gets it here, before the point, because AddPoint may shed
    // a drip whose widths are shares of this one. A new thickness changes the whole stroke so far.
    currentLine->SetWidth(currentThickness, currentThickness);
    currentLine->AddPoint(point);
  } else if (currentLine->GetPointsCount() > 0) {
    // A stroke never bridges a gap: the next one is ready for when the finger comes back.
    LineFeatureOnClickReleased();
    LineFeatureOnClickBegan();
  }
}

void GameManager::LineFeatureOnClickBegan() {
  const auto& contents = Area::shapesDrawingContents();
  if (!contents || !contents->isLive()) return;
  Line& line = contents->node().AddChild("Line").Add<Line>();
  currentLine = line;
  line.SetWidth(0, 0);
  line.SetSortingOrder(contents->NextSortingOrder());

  const Tool& tool = *currentTool;
  // A patterned stroke takes its texture from the content's sprite and has no round caps; any
  // other takes the tool's material.
  const bool patterned = tool.repeatedTexture && currentToolContent;
  line.SetMaterial(patterned ? Material{currentToolContent->sprite.texture} : tool.drawMaterial, tool.lineTextureMode,
                   !patterned);
  line.createPaintLines = tool.createPaintLines;
  line.roundedDrips = tool.roundedEdges;
  if (currentToolContent && currentToolContent->applyColor) line.SetColor(currentToolContent->gradientColor);
}

// More than two points stay as a stroke. One or two become a dot if the tool has rounded edges;
// otherwise the node goes and its order is given back: after a tap with order 7 the counter is 6
// again, and the next stroke gets 7.
void GameManager::LineFeatureOnClickReleased() {
  const Handle<Line> line = std::exchange(currentLine, nullptr);
  if (!line) return;
  const int points = line->GetPointsCount();
  line->Destroy();
  if (points > kPointsOfATap) return;
  if (points > 0 && currentTool->roundedEdges) return line->TurnIntoDot();
  if (points > 0) --Area::shapesDrawingContents()->currentSortingOrder;
  line->node().Destroy();
}

void GameManager::LoadCurrentToolContents() {
  if (!currentTool) return Log("Current tool is undefined");
  if (!toolContentsParent) return;
  const Tool& tool = *currentTool;
  toolContentsParent->cell = tool.sliderContentsCellSize;
  toolContentsParent->spacing = tool.sliderContentsSpacing;
  ShowToolContents(tool);
  for (const auto& content : tool.contents) {
    if (content && content->shadow) content->shadow->SetActive(tool.enableContentsShadow);
  }
  // An index without content leaves the former choice in place.
  if (const auto selected = tool.Content(tool.selectedContentIndex)) currentToolContent = selected;
}

// The entry is found by its node's name, not by identity, and the first match wins. Without a
// match the content is still the current one, but the tool's index and the pictures on the tools
// stay as they were.
void GameManager::SelectToolContent(Handle<ToolContent> content) {
  if (!content) return;
  currentToolContent = content;
  for (int index = 0; currentTool && index < std::ssize(currentTool->contents); ++index) {
    const auto entry = currentTool->Content(index);
    if (!entry) Log("contents[{}]为空", index);
    if (!entry || entry->node().name != content->node().name) continue;
    currentTool->selectedContentIndex = index;
    ShowContentOnTools(index);
    break;
  }
  SetShapeOrderColor();
}

// Goes over all tools in the scene, not just the current one. Each shows its own content at this
// index, and keeps its picture if it has none there.
void GameManager::ShowContentOnTools(int index) const {
  for (const Tool* tool : SceneRoot().AllBelow<Tool>()) {
    const auto content = tool->Content(index);
    if (!content || tool->useAsCursor) continue;
    Image* face = tool->node().Get<Image>();
    const Image* picture = content->node().Get<Image>();
    if (face && picture) face->SetSprite(picture->sprite());
  }
}

void GameManager::ShowToolContents(const Tool& tool) { SetContentsShown(tool, true); }
void GameManager::HideToolContents(const Tool& tool) { SetContentsShown(tool, false); }

void GameManager::LoadCurrentShape() {
  if (!ShapesManager::instance()->selected()) return;
  SetShapeOrder();
  SetShapeOrderColor();
  ShowShape(true);
}

void GameManager::NextShape() {
  ShowShape(false);
  LoadCurrentShape();
}

void GameManager::ShowShape(bool shown) {
  const auto* shape = ShapesManager::instance()->selected();
  if (shape && shape->gamePrefab) shape->gamePrefab->SetActive(shown);
  if (const auto& contents = Area::shapesDrawingContents()) contents->node().SetActive(shown);
}

void GameManager::SetShapeOrder() const {
  const auto manager = ShapesManager::instance();
  if (const auto label = ShapesCanvas::instance()->shapeOrder) {
    // Counted from one: index 0 in a list of one shape gives "1/1".
    label->text = fmt::format("{}/{}", manager->lastSelectedShape + 1, manager->shapes.size());
    label->node().SetActive(true);
  }
}

void GameManager::SetShapeOrderColor() const {
  const auto label = ShapesCanvas::instance()->shapeOrder;
  if (label && currentToolContent) label->color = currentToolContent->gradientColor.start;
}

void GameManager::CleanCurrentShapeScreen() {
  const auto& contents = Area::shapesDrawingContents();
  if (!contents) return;
  // Only the strokes go; the container stays to take new ones.
  contents->node().DestroyChildren();
  if (const auto* shape = ShapesManager::instance()->selected()) ResetParts(*shape, *contents);
}

void GameManager::CleanShapes() {
  const auto& contents = Area::shapesDrawingContents();
  if (!contents) return;
  // Has to come before the container is destroyed, because ResetParts writes into it.
  for (const auto& shape : ShapesManager::instance()->shapes) ResetParts(shape, *contents);
  contents->node().Destroy();
}

}  // namespace tumbo::Vandrel::Crayvane::Logic
