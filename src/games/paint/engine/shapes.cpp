/*
 * Makes the shapes and keeps the state of their parts. ShapesManager lists the templates,
 * ShapesCanvas then creates them hidden and writes the nodes back into that list, and each part
 * restores its colour and order from the drawing container when it starts. The single instances
 * are reached through InstanceSlot.
 */
#include "games/paint/engine/shapes.h"

#include "engine/base/strings.h"
#include "engine/graphics/camera.h"
#include "engine/scene/registry.h"
#include "games/paint/engine/smoothing.h"

namespace tumbo::Vandrel::Crayvane::Logic {
namespace {

constexpr float colorLerpSpeed = 7;

template <class T>
bool BecomeOnlyOne(T& component) {
  // False tells the caller that its node is being destroyed and that it should set up nothing
  // more.
  Handle<T>& first = InstanceSlot<T>();
  if (first) {
    component.node().Destroy();
    return false;
  }
  first = component;
  return true;
}

}  // namespace

Handle<DrawingContents>& Area::shapesDrawingContents() { return InstanceSlot<DrawingContents>(); }

// Keyed by node name, so parts of one shape need different names. The colour is the one on show,
// which may still be on its way to targetColor.
void ShapePart::StoreIn(DrawingContents& contents) const {
  contents.shapePartsColors[node().name] = spriteRenderer().color;
  contents.shapePartsSortingOrder[node().name] = spriteRenderer().sortingOrder;
}

void ShapePart::OnStart() {
  Graphic& graphic = spriteRenderer();
  // Read before the stored order replaces it, or ApplyInitialSortingOrder would bring back the
  // wrong one.
  initialSortingOrder = graphic.sortingOrder;
  const auto& contents = Area::shapesDrawingContents();
  if (!contents || !contents->shapePartsColors.contains(node().name)) return;
  graphic.color = targetColor = contents->shapePartsColors[node().name];
  graphic.sortingOrder = contents->shapePartsSortingOrder[node().name];
}

void ShapePart::OnUpdate() {
  Color& color = spriteRenderer().color;
  if (color != targetColor) color = Mix(color, targetColor, FollowShare(colorLerpSpeed));
}

std::vector<ShapePart*> ShapesManager::Shape::Parts() const {
  const Node* parts = gamePrefab ? gamePrefab->Find("Parts") : nullptr;
  return parts ? parts->AllBelow<ShapePart>() : std::vector<ShapePart*>();
}

Handle<ShapesManager> ShapesManager::instance() { return InstanceSlot<ShapesManager>(); }

const ShapesManager::Shape* ShapesManager::selected() const {
  // Points into the vector, so it must not be kept while shapes are added.
  return lastSelectedShape >= 0 && lastSelectedShape < std::ssize(shapes) ? &shapes[lastSelectedShape] : nullptr;
}

void ShapesManager::OnCreate() {
  if (BecomeOnlyOne(*this)) shapes.push_back({kShapeTemplate});
}

Handle<ShapesCanvas> ShapesCanvas::instance() { return InstanceSlot<ShapesCanvas>(); }

void ShapesCanvas::OnCreate() {
  if (!BecomeOnlyOne(*this)) return;
  if (!shapesContainer) return LogError("Shapes Container is undefined");
  auto& shapes = ShapesManager::instance()->shapes;
  if (shapes.empty()) LogWarning("No Shapes Found in the list");
  shapesContainer->DestroyChildren();
  // By reference, because the new node has to land in the manager's own list, where GameManager
  // looks for it.
  for (auto& shape : shapes) {
    shape.gamePrefab = Instantiate(shape.templatePath, *shapesContainer);
    if (!shape.gamePrefab) continue;
    shape.gamePrefab->SetActive(false);
    auto* picture = shape.gamePrefab->Get<Graphic>();
    if (picture && shape.gamePrefab->name == "FreeArea") picture->SetEnabled(false);
  }
}

void DrawCanvas::OnCreate() { BecomeOnlyOne(*this); }

void WorldSpaceRender::OnStart() { node().Get<Canvas>()->SetEnabled(false); }

void SingletonManager::OnCreate() {
  for (const std::string& path : values) {
    // For "PaintGame/Prefabs/Cake" it looks for a node named "Cake".
    if (!FindNode(Split(path, '/').back())) Instantiate(path, SceneRoot());
  }
}

}  // namespace tumbo::Vandrel::Crayvane::Logic
