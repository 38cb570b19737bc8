// What stands where on the board game's screen. Sizes are those of a phone's reference screen; AdaptRes gives each
// element its share of the screen's width, and stands the two sides in the room beside the board.
#include "engine/graphics/group.h"
#include "engine/input/pointable.h"
#include "games/logicfour/logic_four_game.h"
#include "ui/hand_back.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kAvatar{260, 260}, kCountPanel{340, 150}, kButton{190, 190}, kScorePanel{380, 110};
constexpr Color kScoreInk = Color::Hex(0x7a4b1c);

// The child's piece: taps turn it, drags move it. Dragging is the child's only during play after the guide.
class LogicFourDragHandle : public Component {
 protected:
  // Connects the pointer's signals to the node's position and to UI events. The component adds its
  // own Pointable, so the node needs only this handle.
  void OnCreate() override {
    auto& pointer = node().Add<Pointable>();
    // The turn is read afresh at each event, so a drag under way stops moving the piece as soon as
    // the turn passes.
    const auto moves = [] {
      const LogicFourTurns& turns = LogicFourTurns::Instance();
      return turns.isMeHandleOne && !turns.tutorial();
    };
    // Cleared on each press; otherwise the flag left by an earlier drag would swallow the next
    // tap.
    pointer.onDown.Connect(*this, [this](const PointerEvent&) { isDrag = false; });
    pointer.onDragBegin.Connect(*this, [this, moves](const PointerEvent& event) {
      if (!moves()) return;
      node().position += event.delta;
      DispatchUIEvent(UIEventCode::LogicFourDraging);
    });
    // The flag is set before the turn is tested, so a drag that may not move the piece still does
    // not count as a tap on release.
    pointer.onDrag.Connect(*this, [this, moves](const PointerEvent& event) {
      isDrag = true;
      if (moves()) node().position += event.delta;
    });
    // The last delta goes in before the event, so a listener that reads the position finds the
    // piece where it was dropped.
    pointer.onDragEnd.Connect(*this, [this, moves](const PointerEvent& event) {
      if (!moves()) return;
      node().position += event.delta;
      DispatchUIEvent(UIEventCode::LogicFourDragEnd);
    });
    // A release without a drag is a tap. The turn is not tested here, so the listener has to
    // decide whether the tap counts.
    pointer.onUp.Connect(*this, [this](const PointerEvent& event) {
      if (!isDrag) DispatchUIEvent(UIEventCode::LogicFourMyItemTouchDown, Vec3(event.position, 0));
    });
  }

 private:
  bool isDrag = false;
};

// Returns the count's text and hands the piece's picture back through `piece`. The panel itself is
// not returned, so a caller that wants it must find it by `name`.
Handle<Text> CountPanel(Builder area, Handle<Image>& piece, const char* name) {
  const auto panel = area.Image(name, {.at = {0, -40}, .size = kCountPanel}, {.mode = ImageMode::Sliced});
  // The count keeps clear of the panel's rim on the right, as the piece does on the left.
  piece = panel.Image("Piece", {.at = {-95, 0}, .size = {110, 55}});
  return panel.Text("Count", {.at = {55, 0}, .size = {150, 100}},
                    {.text = "0个", .size = 64, .color = kScoreInk, .wraps = false, .shrinksToFit = true});
}

}  // namespace

// The handles filled here belong to the controller added to GameArea. They are still empty while
// Add runs, so nothing inside Add may rely on them.
void LogicFourGameController::BuildScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  const auto backdrop = canvas.Image("gameBG", kFill, {.color = palette::kCream, .mode = ImageMode::Cover});
  const auto area = canvas.Child("GameArea", kFill);
  auto& game = area.Add<LogicFourGameController>();
  game.gameBG = backdrop;
  game.gameBG->color = kWhite;

  // The board's layers hang under this one root, which carries the offset of -55. Cells, lines,
  // marks and pieces start with the same placement, so a position in one layer means the same in
  // the others.
  const auto boardRoot = area.Child("BoardRoot", {.at = {0, -55}});
  game.boardBG = boardRoot.Image("boardBG", {}, {.mode = ImageMode::Sliced});
  game.boardImage = boardRoot.Image("board", {}, {.color = kBlack.WithAlpha(0.9f)});
  game.cellLayer = boardRoot.Child("Cells");
  game.lineLayer = boardRoot.Child("ItemLine");
  game.markLayer = boardRoot.Child("boardAnimationPosition");
  game.pieceLayer = boardRoot.Child("Pieces");
  const Builder pieces = *game.pieceLayer;
  game.guideArea = pieces.Image("guideArea", {.hidden = true}, {.mode = ImageMode::Sliced});
  // The pivot lies a quarter along the width. On a picture twice as wide as high, such as the
  // count panel's 110 by 55, that is 27.5 from the left edge, the middle of the left square, and
  // the piece turns about it. The child's piece and the red frame share this pivot, so one
  // position and angle fit all three.
  game.yourItem = pieces.Image("yourItem", {.pivot = Vec2(0.25f, 0.5f), .hidden = true});
  game.myItem =
      pieces.Image("myItem", {.at = {-1500, -200}, .pivot = Vec2(0.25f, 0.5f), .hidden = true}, {.hitTarget = true});
  game.myItem->node().Add<LogicFourDragHandle>();
  game.redFrame = pieces.Image("redFrame", {.pivot = Vec2(0.25f, 0.5f), .hidden = true}, {.mode = ImageMode::Sliced});

  const auto mine = area.Child("myArea", {});
  game.myArea = mine;
  game.myIconFrameTransform = mine.Child("myIconFrameTransform", {.at = {0, 260}});
  game.myIconMask = Builder(*game.myIconFrameTransform).Image("myIconMask", {.size = kAvatar});
  // The mask cuts the icon, its child, to shape. The frame hangs beside the mask, because at 260 *
  // 1.08 = 280.8 it is larger and would be cut as well.
  game.myIconMask->node().Add<Mask>();
  game.myIcon = Builder(game.myIconMask->node()).Image("myIcon", kFill, {.mode = ImageMode::Cover});
  game.myIconFrame = Builder(*game.myIconFrameTransform).Image("myIconFrame", {.size = kAvatar * 1.08f}, {});
  game.mySurplusNumbers = CountPanel(mine, game.myItemShow, "mySurplusBG");
  // CountPanel gives back only the text, so the panel is fetched by the name passed to it; the two
  // strings must change together.
  game.mySurplusBG = *mine.node().Find("mySurplusBG")->Get<Image>();
  const auto buttons = mine.Child("Buttons", {.at = {0, -270}});
  game.myOkButton = buttons.Button("myOkButton", {.at = {-110, 0}, .size = kButton});
  game.myTakeBackButton2 = buttons.Button("myTakeBackButton2", {.at = {110, 0}, .size = kButton});
  // The piece turns when it is tapped; this button stays out of sight.
  game.myRotationButton = buttons.Button("myRotationButton", {.at = {0, -200}, .size = kButton, .hidden = true});

  const auto yours = area.Child("yourArea", {});
  game.yourArea = yours;
  game.AIIconFrameTransform = yours.Child("AIIconFrameTransform", {.at = {0, 260}});
  game.yourIconMask = Builder(*game.AIIconFrameTransform).Image("yourIconMask", {.size = kAvatar});
  game.yourIconMask->node().Add<Mask>();
  game.yourIcon = Builder(game.yourIconMask->node()).Image("yourIcon", kFill, {.mode = ImageMode::Cover});
  game.yourIconFrame = Builder(*game.AIIconFrameTransform).Image("yourIconFrame", {.size = kAvatar * 1.08f}, {});
  game.yourSurplusNumbers = CountPanel(yours, game.yourItemShow, "yourSurplusBG");
  game.yourSurplusBG = *yours.node().Find("yourSurplusBG")->Get<Image>();
  // The computer's own controls and its thinking sign, which stay out of sight.
  const auto controls = yours.Child("Buttons", {.at = {0, -270}});
  game.yourOkButton = controls.Button("yourOkButton", {.at = {-110, 0}, .size = kButton, .hidden = true});
  game.AIButton = controls.Button("AIButton", {.at = {110, 0}, .size = kButton, .hidden = true});
  game.AIThinking = yours.Child("AIThinking", {.at = {0, 60}, .size = {200, 200}, .hidden = true});
  game.AIThinkLoading = game.AIThinking->Add<SkeletonView>();

  // The score hangs in the sky with room above it, clear of the board.
  const auto score =
      area.Image("scoreBG", {.anchor = Anchor::Top, .at = {0, -44}, .size = kScorePanel}, {.mode = ImageMode::Sliced});
  game.scorePanel = score;
  const TextLook digits{.text = "0", .size = 84, .color = kScoreInk};
  game.textMyScore = score.Text("textMyScore", {.at = {-110, 0}, .size = {150, 120}}, digits);
  game.textDot = score.Text("textDot", {.size = {60, 120}}, {.text = ":", .size = 84, .color = kScoreInk});
  game.textYourScore = score.Text("textYourScore", {.at = {110, 0}, .size = {150, 120}}, digits);

  game.back = area.Button("back", {.anchor = Anchor::TopLeft, .at = {40, -30}, .size = {150, 150}});
  game.whoFirst = area.Image("whoFirst", {.size = {700, 200}, .hidden = true}, {.mode = ImageMode::Sliced});
  game.whoFirstText = Builder(*game.whoFirst).Text("whoFirstText", kFill, {.size = 64});
  game.gameOverBG = area.Image("gameOverBG", {.hidden = true}, {.color = kClear, .mode = ImageMode::Sliced});
  game.gameOverText = Builder(game.gameOverBG->node()).Text("gameOverText", kFill, {.text = "", .size = 84});
  // The trophy and the cheer stand over the darkened screen.
  game.centerAnimationPosition = area.Child("centerAnimationPosition");
  // The pivot lies 45 from the hand's left edge and 15 from its top, so placing the hand on a
  // target puts that point there, not the picture's middle.
  game.guideHand =
      area.Image("guideHand", {.size = {150, 150}, .pivot = Vec2(0.3f, 0.9f), .hidden = true}, {.art = "ui/hand"});
  // Dialogs get a canvas of their own with the dialog sorting order. The node must exist before
  // the next line looks it up by name.
  canvas.Child("Dialogs", kFill).Add<Canvas>().sortingOrder = overlay::kDialog;
  Instantiate("PauseWindow", *canvas.node().Find("Dialogs"));
}

}  // namespace tumbo
