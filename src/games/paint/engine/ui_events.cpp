/*
 * Makes a tapped tool the engine's current one, then refreshes its contents, the chosen content
 * and whether the camera can be dragged.
 */
#include "games/paint/engine/ui_events.h"

namespace tumbo::Vandrel::Crayvane::Logic {

void UIEvents::ToolClickEvent(Handle<Tool> tool) {
  if (!tool) return;
  GameManager& engine = *gameManager;
  if (tool->useAsToolContent) engine.currentToolContent = tool->node().Get<ToolContent>();
  // The outgoing tool's contents are hidden while currentTool still points to it.
  if (engine.currentTool) GameManager::HideToolContents(*engine.currentTool);
  engine.currentTool = tool;
  engine.LoadCurrentToolContents();
  engine.SelectToolContent(tool->Content(tool->selectedContentIndex));
  cameraDrag->isRunning = engine.HoldsHandTool();
  onToolChosen.Emit();
}

}  // namespace tumbo::Vandrel::Crayvane::Logic
