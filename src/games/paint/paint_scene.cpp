#include "games/paint/paint_scene.h"

#include "core/tools.h"
#include "engine/scene/scenes.h"
#include "games/paint/paint_picture.h"
#include "games/paint/paint_templates.h"
#include "games/paint/select_pencil.h"
#include "games/paint/stickers.h"
#include "ui/common_ui_control.h"
#include "ui/course_scene.h"
#include "ui/palette.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

using namespace painting;

// Over any number of strokes.
constexpr int kOutlineOrder = 1'000'000;
constexpr Vec2 kPosterSize{1900, 1080};
// The pencils and the stickers stand at the right, clear of Next.
constexpr Vec2 kToolsAnchor{1, 0.59f};
// Where the pencil box's art puts its pencils, from its node on the screen's right edge: each button lies on its
// pencil.
constexpr Vec2 kPencilSize{240, 150};
constexpr float kPencilMiddle = -190;
constexpr Color kChosenTool = Color::Hex(0x0097ee);

Handle<Camera> AddCamera(Builder parent, std::string name, Layer layer) {
  const auto camera = parent.With<Camera>(std::move(name));
  camera->depth = layer;
  camera->layers = 1u << layer;
  return camera;
}

Builder WorldCanvas(Builder root, std::string name, Layer layer, Handle<Camera> camera) {
  const auto canvas = root.Canvas(std::move(name));
  canvas.node().layer = layer;
  canvas->camera = std::move(camera);
  return canvas;
}

void BuildWorld(Builder root, PaintScene& scene) {
  const auto mainCamera = AddCamera(root, "MainCamera", kMainCameraLayer);
  WorldCanvas(root, "Backdrop", kMainCameraLayer, mainCamera)
      .Image("Paper", kFill, {.art = "PaintGame/paper", .mode = ImageMode::Tiled});
  scene.captureCamera = AddCamera(root, "MiddleCamera", kMiddleCameraLayer);
  AddCamera(scene.captureCamera->node(), "LowCamera", kLowCameraLayer);

  root.With<ShapesManager>("ShapesManager");
  const auto shapes = WorldCanvas(root, "ShapesCanvas", kMiddleCameraLayer, scene.captureCamera);
  shapes.Add<WorldSpaceRender>();
  const auto container = shapes.With<Canvas>("Shapes");
  container->sortingOrder = kOutlineOrder;
  shapes.Add<ShapesCanvas>().shapesContainer = container;
  scene.shapeCanvas = shapes;
  scene.shapeContent = container;

  const auto strokes = root.With<DrawCanvas>("DrawCanvas");
  scene.drawCanvas = strokes;
  scene.drawContent = strokes.Child("Area");
}

UIEvents& BuildEngine(Builder board, PaintScene& scene) {
  auto& engine = board.node().parent()->Add<GameManager>();
  engine.drawingArea = scene.drawContent;
  engine.drawCamera = scene.captureCamera;

  const auto events = board.With<UIEvents>("UIEvents");
  auto& zoom = events.Add<CameraZoom>();
  auto& drag = events.Add<CameraDrag>();
  zoom.targetCamera = drag.targetCamera = scene.captureCamera;
  events->gameManager = engine;
  events->cameraZoom = drag.cameraZoom = scene.zoom = zoom;
  events->cameraDrag = zoom.cameraDrag = drag;
  return *events;
}

void BuildDrawArea(Builder board, UIEvents& events) {
  auto& area = board.Blocker("DrawArea").Add<Pointable>();
  area.onEnter.Connect(events, [&events] { events.OnPointerEnterDrawArea(); });
  area.onExit.Connect(events, [&events] { events.OnPointerExitDrawArea(); });
  area.onUp.Connect(events, [&events] { events.OnDrawAreaClickUp(); });
  area.onDown.Connect(events, [&events] {
    events.OnDrawAreaClickDown();
    if (!events.gameManager->HoldsHandTool()) events.EnableGameManager();
  });
}

void BuildPencils(Builder panel, UIEvents& events) {
  const auto box = panel.With<SelectPencil>("Pencil");
  box.node().anchorMin = box.node().anchorMax = kToolsAnchor;
  box->spineAni = box.Add<SkeletonView>();
  const auto buttons = box.Column("Buttons", {.at = {kPencilMiddle, 0}});

  const auto pencil = panel.With<Tool>("PencilTool");
  pencil->lineTextureMode = LineTextureMode::Tile;
  pencil.Add<ToolContent>();
  for (size_t index = 0; index <= std::size(kPencilColors); ++index) {
    buttons.Button(fmt::format("Pencil{}", index), {.size = kPencilSize});
    const auto content = pencil.With<ToolContent>(fmt::format("Color{}", index));
    const Color color = index < std::size(kPencilColors) ? kPencilColors[index] : kWhite;
    content->gradientColor = {color, color};
    pencil->contents.push_back(content);
  }
  box->tool = events.gameManager->currentTool = pencil;
  events.gameManager->currentToolContent = pencil->Content(0);
  box->onChosen.Connect(events, [&events, &tool = *pencil](int index) {
    events.ToolClickEvent(tool);
    events.ToolContentClickEvent(tool.Content(index));
  });
}

void BuildViewTools(Builder panel, UIEvents& events) {
  const auto tools = panel.Column("ViewTools", {.at = {154, 330}}, {.spacing = {0, 24}});
  tools.node().anchorMin = tools.node().anchorMax = {};
  tools.node().position *= Tools::ScaleRatioWidthW();
  tools.node().scale = Vec2(Tools::ScaleRatioWidthW());
  const auto add = [&](std::string name, std::string_view art) {
    return tools.Button(std::move(name), {.size = {150, 150}}, {.art = art});
  };
  CameraZoom& zoom = *events.cameraZoom;
  auto& closer = add("ZoomIn", "PaintGame/zoom_in").node().GetOrAdd<Pointable>();
  closer.onDown.Connect(zoom, [&zoom] { zoom.OnZoomInPress(); });
  closer.onUp.Connect(zoom, [&zoom] { zoom.OnZoomInPressRelease(); });
  auto& further = add("ZoomOut", "PaintGame/zoom_out").node().GetOrAdd<Pointable>();
  further.onDown.Connect(zoom, [&zoom] { zoom.OnZoomOutPress(); });
  further.onUp.Connect(zoom, [&zoom] { zoom.OnZoomOutPressRelease(); });

  const auto handButton = add("Hand", "PaintGame/hand");
  Tool& hand = handButton.Add<Tool>();
  hand.feature = Tool::ToolFeature::Hand;
  // A second tap gives the pencil back, for a child who came here by accident.
  handButton->onClick.Connect(events, [&events, &hand, pencil = events.gameManager->currentTool] {
    events.ToolClickEvent(events.gameManager->HoldsHandTool() ? pencil : hand);
  });
  // Nothing can be painted with the hand, so it has to be plain to see that it is in use.
  const auto ring = handButton.Image("Ring", {.anchor = Anchor::Fill, .size = {44, 44}, .hidden = true},
                                     {.art = "ui/frame", .border = 40, .color = kChosenTool});
  events.onToolChosen.Connect(ring.node(),
                              [&events, &ring = ring.node()] { ring.SetActive(events.gameManager->HoldsHandTool()); });
}

void BuildControls(Builder game, PaintScene& scene, UIEvents& events) {
  const auto panel = game.Child("ToolsPanel", kFill);
  const auto colors = panel.Child("ColorContent", kFill);
  BuildPencils(colors, events);
  BuildViewTools(colors, events);
  scene.colorContent = colors;

  scene.stickerPanel = panel.ScrollView("DragContent", {.size = {420, 0}, .hidden = true});
  Node& stickers = scene.stickerPanel->node();
  stickers.anchorMin = stickers.anchorMax = kToolsAnchor;
  scene.dragContent = stickers.Find("Viewport/Content")->Add<Column>();

  const Place corner{.anchor = Anchor::BottomRight, .at = {-190, 170}, .size = {200, 200}, .pivot = Vec2(0.5f)};
  scene.nextStep = game.Button("Next", corner, {.art = "PaintGame/next"});
  scene.nextLevel = game.Button("NextLevel", corner, {.art = "PaintGame/next"});
  scene.nextLevel->node().SetActive(false);
}

void BuildPosterParts(Builder game, PaintScene& scene) {
  const Place poster{.size = kPosterSize, .hidden = true};
  scene.blackGround = game.Image("BlackGround", kFillHidden, {.color = kBlack});
  scene.whiteGround = game.Image("WhiteGround", poster, {.color = kWhite});
  scene.whiteMask = game.Image("WhiteMask", poster);
  // On a phone the frame has the photo's own scale, so its rim lies on the photo's edge and the tilted pair stays
  // inside the screen's height; a pad has room for the rim around the photo.
  const float frameScale = Tools::IsPhone() ? 0.8f : 0.83f;
  scene.PhotoFrame =
      game.Image("PhotoFrame", {.size = kPosterSize, .scale = frameScale, .angle = kPhotoTilt, .hidden = true});
  scene.flashEffect = game.Image("Flash", kFill, {.color = kClear});
  scene.flashEffect->sortingOrder = 1;
  scene.posterRemind = game.Image("PosterRemind", {.anchor = Anchor::Bottom, .size = {1100, 130}, .hidden = true});
  // The poster effect arrives later, and would rain over the words.
  scene.posterRemind->sortingOrder = 1;
  scene.whiteBoard = game.Blocker("WhiteBoard", kFill, palette::kCream);
}

void PaintUIAdapt(const PaintScene& scene, bool topicInFront, bool tiltedPhoto) {
  constexpr float kNextScale = 1.2f, kNextLevelScale = 1.5f, kPhoneStickerScale = 0.8f, kPadStickerScale = 0.9f;
  scene.whiteMask->node().size = FitToScreen(kPosterSize, ScreenSize());
  Tools::RectAndPositionAdapt(scene.nextStep->node());
  Tools::RectAndPositionAdapt(scene.nextLevel->node());
  scene.nextStep->node().scale = Vec2(kNextScale);
  scene.nextLevel->node().scale = Vec2(kNextLevelScale);

  Node& notice = scene.posterRemind->node();
  Tools::RectAdapt(notice);
  // It hangs one width left of the bottom's middle and one height up. Its pivot, half a width beyond its left edge,
  // centres it there: below the photo on a pad, and on the foot of an upright poster, whose corners hold pictures and
  // whose edges a toast in a corner would straddle. A phone has no room below a tilted photo: there the toast is a
  // little smaller and its pivot lies on its left part and a little above its middle, so that it lies low in the
  // bottom left corner, where the photo's lower edge rises and leaves the room that the toast needs to cover nothing
  // of the child's picture, and still stands clear of the screen's edges.
  constexpr float kBesideTiltedPhoto = 0.9f;
  const bool besidePhoto = Tools::IsPhone() && tiltedPhoto;
  notice.pivot = besidePhoto ? Vec2(0.33f, 0.6f) : Vec2(-0.5f, 0.5f);
  if (besidePhoto) notice.scale = Vec2(kBesideTiltedPhoto);
  notice.position = {-notice.size.x, notice.size.y};

  Node& stickers = scene.stickerPanel->node();
  Tools::RectAdapt(stickers);
  stickers.position = {Tools::valueAdapt(10) - stickers.size.x / 2, 0};
  const float padScale = std::min(Tools::ScreenHeight() / Tools::PadScreenHeight_Reference, 1.f) * kPadStickerScale;
  if (topicInFront) stickers.scale *= Tools::IsPhone() ? kPhoneStickerScale : padScale;
}

void BuildPaintScene(Builder root) {
  PaintScene scene;
  BuildWorld(root, scene);
  const auto board = BuildCourseScene(root);
  // The course's background lies on the canvas, over the whole world.
  CommonUIControl::Instance()->GameMainPanel->SetEnabled(false);
  UIEvents& events = BuildEngine(board, scene);
  BuildDrawArea(board, events);

  const auto game = board.Child("PaintGame", kFill);
  scene.imageParent = game;
  BuildControls(game, scene, events);
  BuildPosterParts(game, scene);
  game.Add<SelectPaintModel>().scene = scene;
}

}  // namespace

void SelectPaintModel::OnCreate() {
  GetMainInfo();
  const PaintTemplate* kind = FindPaintTemplate(testDetail().subType);
  PaintUIAdapt(scene, testDetail().quesContents->isPrepose == "1", kind && kind->tiltsPhoto);
  if (kind) {
    Get<Registry>().Attach(kind->control, node());
  } else {
    // No painting: the pencils, which draw nothing, and the return button are what is left.
    LogError("no paint template for subType {}", testDetail().subType);
    scene.whiteBoard->node().SetActive(false);
  }
}

void ShowPosterMargins(const PaintScene& scene, Node& poster) {
  // A calm mount, a shade deeper than the paper, so that the poster stands out as one picture.
  constexpr Color kMount = Color::Hex(0xf1e4c6);
  Image& margins = *scene.blackGround;
  margins.color = kMount;
  margins.node().SetActive(true);
  if (margins.node().parent() != poster.parent()) return;
  int behind = poster.siblingIndex();
  if (margins.node().siblingIndex() < behind) --behind;
  margins.node().SetSiblingIndex(behind);
}

void RegisterPaintGame() {
  Get<Scenes>().Register("PaintGame", BuildPaintScene);
  Registry& registry = Get<Registry>();
  registry.AddTemplate(kShapeTemplate, BuildPaintPicture);
  registry.AddTemplate(kSlotTemplate, BuildStickerSlot);
  registry.AddComponent<PaintControl>("PaintControl");
  registry.AddComponent<PaintGameNoStickerControl>("PaintGameNoStickerControl");
  registry.AddComponent<PaintGameNoStickerWithSpineControl>("PaintGameNoStickerWithSpineControl");
  registry.AddComponent<PaintFillNumberControl>("PaintFillNumberControl");
  registry.AddComponent<PaintWithSpine>("PaintWithSpine");
}

}  // namespace tumbo
