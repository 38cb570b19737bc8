/*
 * Builds the read-aloud page and hands its nodes to the GameController and the PageRecorder, which
 * both sit on the canvas and share the record button. The background belongs to the canvas and
 * covers it, while the text strip and the game's buttons are laid out in a game area of fixed
 * design size that is scaled as one.
 */
#include "games/record/game_controller.h"
#include "games/record/record_games.h"
#include "ui/mic_permission.h"
#include "ui/palette.h"
#include "util/kiv_layout.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

constexpr Vec2 kDesignSize{2282, 1284};
constexpr Vec2 kLargeButton{272.16f, 272.16f}, kSmallButton{179.23f, 179.23f};
// The outer seats mirror each other, each 0.158 from the middle one.
constexpr Vec2 kLeftSeat{0.342f, 0.18f}, kMiddleSeat{0.5f, 0.19f}, kRightSeat{0.658f, 0.18f};

// Picks the side that limits the design, so that the whole area fits. A 2568 x 1284 screen is
// wider than 16:9 and goes by height, giving 1; a 1141 x 1000 screen is narrower and goes by
// width, giving 0.5.
float SelfAdaption() {
  const Vec2 screen = ScreenSize();
  return screen.x / screen.y >= 16.f / 9 ? screen.y / kDesignSize.y : screen.x / kDesignSize.x;
}

Built<Button> CreateButton(Builder area, std::string name, Vec2 seat, Vec2 size, std::string_view picture = {}) {
  const auto button = area.Button(std::move(name), {.size = size}, {.mode = ImageMode::Fit});
  KivTool::AnchorMinMax(button, seat);
  if (!picture.empty()) ShowReadAloudPicture(button, picture);
  return button;
}

}  // namespace

void BuildReadAloudScene(Builder scene) {
  const float scale = SelfAdaption();
  const auto canvas = scene.Canvas("GameCanvas");
  auto& game = canvas.Add<GameController>();
  game.gameBG = canvas.Image("GameBG", kFill, {.art = "KivUtility/Images/yellow", .mode = ImageMode::Cover});

  const auto area = canvas.Child("GameArea", {.size = kDesignSize, .scale = scale});
  const auto strip = area.Image("Mask", {.at = {0, 210}, .size = {1560, 230}}, {.art = "ui/panel", .border = 50});
  strip.Add<Mask>().showGraphic = true;
  game.GuShitext = strip.Text("GuShitext", {.anchor = Anchor::Fill, .size = {-80, -30}},
                              {.size = 140, .color = palette::kInk, .shrinksToFit = true});
  game.Example1 = CreateButton(area, "Example1", {0.085f, 0.76f}, kSmallButton);
  game.Example = CreateButton(area, "Example", {0.184f, kLeftSeat.y}, kSmallButton);
  // Takes the same seat as BoFangButton, so it starts inactive; otherwise the two would lie on top
  // of each other.
  game.ButtonAngin = CreateButton(area, "ButtonAngin", kLeftSeat, kSmallButton, "angin.png");
  game.ButtonAngin->node().SetActive(false);
  game.BoFangButton = CreateButton(area, "BoFangButton", kLeftSeat, kSmallButton, "broadcastButton1.png");
  game.NextButton = CreateButton(area, "NextButton", kRightSeat, kSmallButton, "NextButton.png");

  const auto record = CreateButton(area, "ClickrecordButton", kMiddleSeat, kLargeButton, "RecordButton.png");
  game.ClickrecordButton = record;
  game.recorder = canvas.Add<PageRecorder>();
  game.recorder->button = record;
  const auto ring = record.Image("RecordMask", kFillHidden, {.mode = ImageMode::FillClockwise});
  KivTool::GetSAImage(ring, "NewRecordGameVLK/BigChallengeFive/1111.png");
  game.recorder->recordMask = ring;

  game.awardanimation = area.Child("AwardAnimation");
  game.guideHand = area.Image(
      "GuideHand", {.size = {120, 120}, .pivot = Vec2{0.4f, 0.9f}, .scale = 1.5f, .hidden = true}, {.art = "ui/hand"});

  // Hangs on the canvas, outside the scaled area, so its offset and size need the scale
  // themselves: at 0.5 it stands at (20, -15).
  const auto back = canvas.Button(
      "ReturnBtn", {.anchor = Anchor::TopLeft, .at = Vec2(40, -30) * scale, .size = {160, 160}, .scale = scale});
  KivTool::GetSAImage(back, "CommonDownload/common_res/back2309.png");
  game.backButton = back;
  game.RecordRequest = BuildRecordRequest(canvas);
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
