/*
 * Builds the upright scene that holds both phone calls side by side and shows the one the current
 * question asks for. Each builder switches its canvas off, lays out the parts and hands them to
 * the call's component as handles, after which FinishCanvas adds the overlays and the adapter.
 * When TumboManager is created, it reads the question's subtype and switches on one canvas, or
 * quits on a subtype it does not know. The handles are filled in after the component that reads
 * them has been added, so an OnCreate here relies on running after the building.
 */
#include "games/phone/phone_scene.h"

#include "core/defines.h"
#include "core/tools.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "games/phone/finger_guessing.h"
#include "games/phone/multiple_options.h"
#include "games/phone/tumbo_exit_panel.h"
#include "reporting/up_load_bi_log.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

// The play area is drawn for an upright phone; the adapter fits it to the screen.
constexpr Vec2 kPanelSize{1080, 1920};
constexpr Place kReturnPlace{.anchor = Anchor::TopLeft, .at = {40, -60}, .size = {150, 150}};
constexpr Vec2 kHandSize{300, 300};
constexpr float kHandGap = 50;
// A tile pulses to 1.3 times its size, with its frame when it is chosen; the outer columns must still stand inside
// the call's upright frame.
constexpr Vec2 kTileSize{280, 280};
// An outer column's centre stands 280 + 40 = 320 from the middle. A chosen tile with its frame is
// 304 wide, and at 1.3 times reaches 197.6 from its own centre, so it ends at 517.6, inside the
// 540 of half the play area. A larger tile or gap has to be checked against this sum.
constexpr float kTileGap = 40;
// The rows stand further apart than the columns, so that a tile of the upper row, grown with its frame, stays clear
// of the tile below it.
constexpr float kRowGap = 90;
constexpr int kTiles = 6, kTileColumns = 3;
constexpr Color kWarm = Color::Hex(0xffe3b8);

// What lies over the play area of either call: the bars and the loading panel; and the adapter.
Node& FinishCanvas(Builder canvas, PhoneCall& game, Builder panel, Handle<Image> bg) {
  // The callers have filled the play area by now, so these two come after it and lie over it.
  game.mask = canvas.Child("mask", kFill);
  game.loadingPanel = canvas.Blocker("LoadingPanel", kFillHidden, palette::kCream);
  auto& adapt = canvas.Add<GuessingAdapt>();
  adapt.canvas = canvas;
  adapt.panel = panel;
  adapt.bg = bg->node();
  return canvas;
}

Node& BuildFingerGuess(Builder scene) {
  const auto canvas = scene.Canvas("FingerGuess");
  auto& game = canvas.Add<FingerGuessingGameManager>();
  canvas.node().SetActive(false);
  game.bg = canvas.Image("bg", kFill, {.blank = kWarm, .mode = ImageMode::Cover});
  const auto panel = canvas.Child("Panel", {.size = kPanelSize});
  game.tumbo_bg = panel.Image("tumbo_bg", {.at = {0, 300}, .size = {1000, 1000}}, {.mode = ImageMode::Fit});
  // The stage has the place and size of the picture before it, so what hangs from it stays centred
  // on that picture.
  const auto stage = panel.Child("Volume", {.at = {0, 300}, .size = {1000, 1000}});
  game.volumeParent = stage;
  game.Hand = stage.Image("Hand", {.size = {300, 300}, .hidden = true});
  // Three hands of 300 and two gaps of 50 make a row 1000 wide, which leaves 40 free on either
  // side of the 1080 play area.
  const auto hands = panel.Row("Hands", {.at = {0, -620}, .size = {3 * kHandSize.x + 2 * kHandGap, kHandSize.y}},
                               {.spacing = {kHandGap, 0}});
  game.jiandao = hands.Button("jiandao", {.size = kHandSize}, {.mode = ImageMode::Fit});
  game.shitou = hands.Button("shitou", {.size = kHandSize}, {.mode = ImageMode::Fit});
  game.bu = hands.Button("bu", {.size = kHandSize}, {.mode = ImageMode::Fit});
  game.returnBtn = panel.Button("ReturnBtn", kReturnPlace, {.mode = ImageMode::Fit});
  game.raycast = panel.Blocker("RayCast", kFillHidden);
  return FinishCanvas(canvas, game, panel, game.bg);
}

Node& BuildChoice(Builder scene) {
  const auto canvas = scene.Canvas("Choice");
  auto& game = canvas.Add<MutipleOptionsManager>();
  canvas.node().SetActive(false);
  game.bg = canvas.Image("bg", kFill, {.blank = kWarm, .mode = ImageMode::Cover});
  const auto panel = canvas.Child("Panel", {.size = kPanelSize});
  game.panel = panel;
  game.tumbo_bg = panel.Image("tumbo_bg", kFill, {.mode = ImageMode::Cover});
  const auto question = panel.Child("ExplainArea", {.anchor = Anchor::Top, .at = {0, -170}, .size = {1080, 700}});
  const auto frame = question.Image("explain", {.at = {170, 0}, .size = {660, 660}},
                                    {.art = "ui/rounded", .color = kWhite, .mode = ImageMode::Sliced});
  // A thin white rim round the picture, which fills the card.
  frame.Image("Image", {.size = {634, 634}}, {.mode = ImageMode::Fit});
  game.explain = frame;

  // Six tiles in three columns give two rows: 3 * 280 + 2 * 40 = 920 wide and 2 * 280 + 90 = 650
  // high. The division is between integers, so kTiles must stay a multiple of kTileColumns, or the
  // height would miss the last, part-filled row.
  const float columns = kTileColumns, rows = kTiles / kTileColumns;
  const auto grid = panel.Grid(
      "Options",
      {.at = {0, -330},
       .size = {columns * kTileSize.x + (columns - 1) * kTileGap, rows * kTileSize.y + (rows - 1) * kRowGap}},
      {.spacing = {kTileGap, kRowGap}, .cell = kTileSize, .columns = kTileColumns});
  for (int index = 0; index < kTiles; ++index) {
    const auto tile = grid.Toggle(fmt::format("Option{}", index), {.size = kTileSize},
                                  {.art = "ui/rounded", .color = kWhite, .mode = ImageMode::Sliced});
    auto& item = tile.Add<OptionItem>();
    // Counted from 0, while the answer sets in phone_rules.h number the tiles from 1.
    item.index = index;
    item.toggle = *tile;
    // The picture is 250 wide and leaves 15 of the white tile showing on each side; the mark below
    // is 304 wide and stands out by 12.
    item.background = tile.Image("Background", {.size = kTileSize - Vec2(30)}, {.mode = ImageMode::Fit});
    const auto mark = tile.Image("Checkmark", {.size = kTileSize + Vec2(24), .hidden = true},
                                 {.art = "phone/chosen", .mode = ImageMode::Sliced});
    tile->mark = mark;
    game.options.push_back(tile);
  }
  game.confirmBtn = panel.Button("ConfirmBtn", {.at = {0, -800}, .size = {420, 170}}, {.art = "phone/confirm"});
  game.returnBtn = panel.Button("ReturnBtn", kReturnPlace, {.mode = ImageMode::Fit});
  game.raycast = panel.Blocker("RayCast", kFillHidden);
  game.answerRight = panel.Image("answerRight", {.hidden = true});
  return FinishCanvas(canvas, game, panel, game.bg);
}

}  // namespace

// An upright phone is fitted by width: at 720 wide the 1080 play area is scaled by 0.67. Other
// screens are fitted by height: at 1536 by 2048 the scale is 2048 / 1920 = 1.07, and the area
// takes about 1152 of the width. The lower limit of 1 keeps a rect without a size from dividing by
// zero.
void GuessingAdapt::OnCreate() {
  Tools::CanvasAdapt(*canvas);
  const float width = Tools::ScreenWidth(), height = Tools::ScreenHeight();
  if (Tools::IsPhone_Portrait()) {
    panel->scale = Vec2(width / std::max(panel->rect().size.x, 1.f));
    bg->scale = Vec2(width / std::max(bg->rect().size.x, 1.f));
  } else {
    panel->scale = Vec2(height / std::max(panel->rect().size.y, 1.f));
    // Here the background takes the screen's own size instead of a scale, because fitting by
    // height alone would not settle its width.
    bg->SetRectSize({width, height});
    bg->rotation = {};
  }
}

// GetMainInfo comes first, as in the read-aloud game, before the question's details are read. The
// start record goes out before the subtype is checked, so a call of an unknown kind is recorded as
// started too; it then quits with both canvases still off.
void TumboManager::OnCreate() {
  GetMainInfo();
  const std::string& subType = testDetail().subType;
  UpLoadBILog::TumboPhoneGameBI_TumbophoneStart(subType);
  if (subType != "1" && subType != "2") {
    LogError("电话游戏没有这个类型{}", subType);
    return QuitWithError("网络数据异常");
  }
  // Subtype "1" is the hand game and "2" the choice of tiles; the check above has ruled out
  // anything else.
  const Handle<Node> shown = subType == "1" ? fingerGuess : choice;
  (subType == "1" ? choice : fingerGuess)->SetActive(false);
  shown->SetActive(true);
  Tools::CanvasAdapt(*shown);
}

// The manager is added first but needs both canvases, so its handles are filled in as each one is
// built.
void BuildTumboPhoneScene(Builder scene) {
  auto& manager = scene.Child("TumboManager").Add<TumboManager>();
  manager.fingerGuess = BuildFingerGuess(scene);
  manager.choice = BuildChoice(scene);
  TumboExitPanel::Build(scene.Child("TumboExitPanel"));
}

void RegisterPhoneGames() { Get<Scenes>().Register("TumboPhone", BuildTumboPhoneScene); }

}  // namespace tumbo
