// The scene that all paint templates share. Three cameras draw the world: the backdrop, the regions, and the painting
// itself, which alone goes onto the poster. The tools and the poster lie over them on the course canvas.
#pragma once

#include "engine/ui/builder.h"
#include "games/paint/engine/ui_events.h"

namespace tumbo {

struct PaintScene {
  Handle<Camera> captureCamera;
  Handle<painting::CameraZoom> zoom;
  Handle<Node> shapeCanvas, shapeContent;
  Handle<Node> drawCanvas, drawContent;

  Handle<Node> imageParent;  // "PaintGame", which holds all that follows.
  Handle<Node> colorContent;
  Handle<ScrollView> stickerPanel;
  Handle<Column> dragContent;
  Handle<Button> nextStep, nextLevel;
  Handle<Image> whiteBoard;  // Hides it all during the opening.
  Handle<Image> whiteMask;   // Shows the topic picture; its rectangle is what the poster keeps of the screen.
  Handle<Node> whiteGround;
  Handle<Image> blackGround;  // Behind the poster: where its proportions leave the screen bare.
  Handle<Image> PhotoFrame, flashEffect, posterRemind;
};

// Puts the question's template in charge of the scene.
class SelectPaintModel : public SingletonBaseUI<SelectPaintModel> {
 public:
  PaintScene scene;

 protected:
  void OnCreate() override;
};

void RegisterPaintGame();

// Shows "BlackGround" just behind `poster`: where the poster's proportions leave the screen bare, one plain colour
// frames it from edge to edge. A picture there would meet the poster at a seam.
void ShowPosterMargins(const PaintScene& scene, Node& poster);

}  // namespace tumbo
