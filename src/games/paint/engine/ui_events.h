// What the controls of a painting scene can ask of the engine.
#pragma once

#include "games/paint/engine/cameras.h"

namespace tumbo::Vandrel::Crayvane::Logic {

// Each handler passes its control's event straight on, so the handle that it uses must be set
// before the control can fire.
class UIEvents : public Component {
 public:
  Handle<GameManager> gameManager;
  Handle<CameraDrag> cameraDrag;
  Handle<CameraZoom> cameraZoom;
  // Emitted at the end of ToolClickEvent, once the engine holds the new tool and content; a null
  // tool emits nothing.
  Signal<> onToolChosen;

  void ToolClickEvent(Handle<Tool> tool);
  void ToolContentClickEvent(Handle<ToolContent> content) const { gameManager->SelectToolContent(std::move(content)); }
  void NextButtonClickEvent() const { gameManager->NextShape(); }
  void PreviousButtonClickEvent() const { gameManager->PreviousShape(); }
  void ResetZoom() const { cameraZoom->ResetZoom(); }

  void OnPointerEnterDrawArea() const { gameManager->pointerInDrawArea = true; }
  void OnPointerExitDrawArea() const { gameManager->pointerInDrawArea = false; }
  void OnDrawAreaClickDown() const { gameManager->clickDownOnDrawArea = true; }
  void OnDrawAreaClickUp() const { gameManager->clickDownOnDrawArea = false; }
  void EnableGameManager() const { gameManager->interactable = true; }
  // While a press on the draw area is held, interactable keeps its value; otherwise it turns
  // false. It never turns a false flag on.
  void DisableGameManager() const { gameManager->interactable &= gameManager->clickDownOnDrawArea; }
};

}  // namespace tumbo::Vandrel::Crayvane::Logic
