// The painting engine: it turns the finger into strokes wherever it is over a collider of the picture.
#pragma once

#include "core/screen.h"
#include "engine/graphics/camera.h"
#include "engine/ui/layout.h"
#include "games/paint/engine/line.h"
#include "games/paint/engine/shapes.h"

namespace tumbo {

// The payload of ChangePaintState. Strokes are drawn only in the first.
enum class PaintState { InPainting_Second, InDraging, GeneratePhotos };

enum class PaintTool { Pencil, Eraser };

// The payload of SwitchToolContent.
struct SwitchTools {
  PaintTool paintTool = PaintTool::Pencil;
  float thickness = 0;  // World units.
};

}  // namespace tumbo

namespace tumbo::Vandrel::Crayvane::Logic {

// Has to be created after the ShapesCanvas.
class GameManager : public SingletonBaseUI<GameManager> {
 public:
  Handle<Node> drawingArea;
  Handle<Camera> drawCamera;
  Handle<Grid> toolContentsParent;  // Where a scene shows the tool's contents in a grid.

  Handle<Tool> currentTool;
  Handle<ToolContent> currentToolContent;
  float currentThickness = 0;

  // Drawing is allowed from a press on the draw area until the finger lifts.
  bool interactable = false;
  bool pointerInDrawArea = false, clickDownOnDrawArea = false;

  bool HoldsHandTool() const { return currentTool && currentTool->feature == Tool::ToolFeature::Hand; }

  void LoadCurrentToolContents();
  void SelectToolContent(Handle<ToolContent> content);
  static void ShowToolContents(const Tool& tool);
  static void HideToolContents(const Tool& tool);

  void LoadCurrentShape();
  // There is only ever one shape, so both show it again with its strokes.
  void NextShape();
  void PreviousShape() { NextShape(); }
  void CleanCurrentShapeScreen();
  void CleanShapes();

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void InstantiateDrawingContents();
  void ShowShape(bool shown);
  void SetShapeOrder() const;
  void SetShapeOrderColor() const;
  void ShowContentOnTools(int index) const;

  void HandleInput();
  void UseLineFeature();
  void LineFeatureOnClickBegan();
  void LineFeatureOnClickReleased();

  PaintState currState = PaintState::InPainting_Second;
  Handle<Line> currentLine;
};

}  // namespace tumbo::Vandrel::Crayvane::Logic
