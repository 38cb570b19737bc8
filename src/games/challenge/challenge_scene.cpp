// What stands where in the list and the race. Sizes are those of the reference screen, 2284 by 1284; the screens'
// adaptation scales the play area to the screen, and the masks round it hide what the scale leaves over.
#include "engine/graphics/group.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "games/challenge/challenge_game.h"
#include "games/challenge/challenge_list.h"
#include "ui/hand_back.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

using namespace challenge;

namespace {

constexpr Vec2 kPlayArea{2284, 1284};
constexpr Vec2 kCover{3400, 2200};
// The start background: the play area in its middle, and room round it for the widest phone and the squarest pad.
constexpr Vec2 kGround{2800, 1712};
constexpr float kStripWidth = 3200, kStripImage = 1280;
constexpr float kSideX = 850;
constexpr Color kSky = Color::Hex(0xbfe9ff), kFrame = Color::Hex(0x7dbfe6);
constexpr Vec2 kReturnSize{150, 150};
// In the sky above the question card, as far below the top as a phone needs.
constexpr Vec2 kCountdownAt{0, -60}, kCountdownSize{240, 150};

// The sky and the meadow reach past the play area to the screen's edges, and the masks stand just outside those; the
// adaptation gives them their sizes.
Vec2 ScreenInUnits() {
  const ThemeFit fit = FitTheme(ScreenSize());
  return ScreenSize() / fit.ratio;
}

template <class Screen>
void EdgeMasks(Builder area, Screen& screen) {
  const auto masks = BuildEdgeMasks(area, glm::max(ScreenInUnits(), kPlayArea), kFrame);
  screen.topmask = masks.topmask;
  screen.belowmask = masks.belowmask;
  screen.leftmask = masks.leftmask;
  screen.rightmask = masks.rightmask;
}

// An option: its frame takes taps; inside lie the background, the masked picture, the answer frame and the sign.
void BuildOption(Node& node, float side) {
  const Builder option(node);
  option.Put({.size = {side, side}});
  auto& frame = option.Add<Image>();
  frame.hitTarget = true;
  option.Add<Button>();
  auto& item = option.Add<challengeOption>();
  const Vec2 inner = Vec2(side - 24);
  item.bgRect = option.Image("bgRect", {.size = inner}, {.color = kWhite});
  const auto window = option.Image("maskRect", {.size = inner}, {.color = kWhite});
  window.Add<Mask>();
  item.maskRect = window;
  item.mainImg = window.Image("mainImg", {.size = inner - Vec2(30)}, {.mode = ImageMode::Fit});
  item.checkmarkImg = option.Image("checkmarkImg", {.size = Vec2(side + 16)}, {.color = Color::Hex(0xfff5c4)});
  item.resultImg = option.Image("resultImg", {.anchor = Anchor::TopRight, .at = {10, 10}, .size = {96, 96}});
}

// The frame of a main picture, and the picture in it.
Handle<Image> MainPicture(Builder panel, std::string name, const Place& place) {
  const auto frame = panel.Image(name + "_frame", place, {.color = kWhite});
  auto& dress = frame.Add<challengeMainImg>();
  dress.mainImgFrameRect = frame;
  dress.bgRect = frame.Image("bgRect", {.size = place.size - Vec2(24)}, {.color = kWhite});
  const auto window = frame.Image("maskRect", {.size = place.size - Vec2(24)}, {.color = kWhite});
  window.Add<Mask>();
  dress.maskRect = window;
  dress.checkmarkRect = frame.Image("checkmarkRect", {.size = place.size + Vec2(12)}, {.color = kClear});
  const auto picture = window.Image(std::move(name), {.size = place.size - Vec2(60)}, {.mode = ImageMode::Fit});
  dress.mainImg = picture;
  return picture;
}

struct PanelLook {
  Place mainPicture;
  Place options;
  float spacing;
  float optionSide;
};
// In the order of kTemplates.
constexpr PanelLook kPanelLooks[] = {
    {{.at = {0, 120}, .size = {440, 330}}, {.at = {0, -250}, .size = {1240, 280}}, 36, 250},
    {{.at = {-290, -70}, .size = {600, 600}}, {.at = {330, -70}, .size = {340, 640}}, 30, 300},
    {{.at = {-290, -70}, .size = {600, 600}}, {.at = {330, -70}, .size = {240, 720}}, 18, 224},
    {{}, {.at = {0, -70}, .size = {1100, 460}}, 90, 420},
    {{}, {.at = {0, -70}, .size = {1240, 380}}, 50, 350},
};

void BuildPanels(Builder area, challengeGame& game) {
  for (size_t i = 0; i < std::size(kTemplates); ++i) {
    const Template& look = kTemplates[i];
    const PanelLook& place = kPanelLooks[i];
    const auto panel = area.Child(std::string(look.panel), {.anchor = Anchor::Fill, .hidden = true});
    challengeGame::Panel& slot = game.panels[i];
    slot.panel = panel;
    if (!look.mainPicture.empty()) slot.mainImg = MainPicture(panel, std::string(look.mainPicture), place.mainPicture);
    if (look.column) {
      const auto parent = panel.Column(std::string(look.optionParent), place.options, {.spacing = {0, place.spacing}});
      slot.optionParent = parent;
      slot.layout = *parent;
    } else {
      const auto parent = panel.Row(std::string(look.optionParent), place.options, {.spacing = {place.spacing, 0}});
      slot.optionParent = parent;
      slot.layout = *parent;
    }
  }
}

// A portrait under its mask, its name plate, its row of cells, its ship and its star.
struct Side {
  Handle<Image> mask, head, frame, plate, cells;
  Handle<Text> name;
};
Side BuildSide(Builder area, float x, const char* head, const char* mask, const char* plate, const char* name,
               const char* cells) {
  Side side;
  const auto window = area.Image(mask, {.at = {x, 440}, .size = {190, 190}}, {.color = kWhite});
  window.Add<Mask>();
  side.mask = window;
  side.head = window.Image(head, {.size = {190, 190}}, {.mode = ImageMode::Cover});
  side.frame = area.Image(std::string(head) + "frame", {.at = {x, 440}, .size = {230, 230}}, {.mode = ImageMode::Fit});
  side.plate = area.Image(plate, {.at = {x, 290}, .size = {280, 84}}, {.mode = ImageMode::Sliced});
  side.name = Builder(side.plate->node())
                  .Text(name, kFill, {.size = 44, .color = kWhite, .wraps = false, .shrinksToFit = true});
  // Ten cells with a little room at each end, and so a pad's edge well clear of the row.
  side.cells = area.Image(cells, {.at = {x, 200}, .size = {490, 72}}, {.mode = ImageMode::Sliced});
  side.cells->node().Add<Row>().spacing = {8, 0};
  return side;
}

// The canvas with its screen, before the sky, and the play area that the adaptation scales; then the dialogs over all.
template <class Screen>
Builder Stage(Builder scene, Screen*& screen) {
  const auto canvas = scene.Canvas("GameCanvas");
  screen = &canvas.Add<Screen>();
  screen->GameCanvas = canvas;
  canvas.Image("sky", kFill, {.color = kSky});
  const auto area = canvas.Child("gameparent", {.size = kPlayArea});
  screen->gameparent = area;
  return area;
}

void Dialogs(Builder canvas, std::string_view dialog) {
  const auto dialogs = canvas.Child("Dialogs", kFill);
  dialogs.Add<Canvas>().sortingOrder = overlay::kDialog;
  Instantiate(dialog, dialogs);
}

void BuildRace(Builder scene) {
  challengeGame* made = nullptr;
  const Builder area = Stage(scene, made);
  challengeGame& game = *made;
  const Builder canvas = *game.GameCanvas;

  const auto strip =
      area.Child("bgMove", {.anchor = Anchor::Bottom, .size = {kStripWidth, 3 * kStripImage}, .pivot = Vec2(0.5f, 0)});
  game.bgMove = strip;
  game.bg3 = strip.Image("bg3", {.anchor = Anchor::Bottom, .size = {kStripWidth, kStripImage}, .pivot = Vec2(0.5f, 0)},
                         {.mode = ImageMode::Cover});
  game.bg2 = strip.Image(
      "bg2",
      {.anchor = Anchor::Bottom, .at = {0, kStripImage}, .size = {kStripWidth, kStripImage}, .pivot = Vec2(0.5f, 0)},
      {.mode = ImageMode::Cover});
  game.bg1 = strip.Image("bg1",
                         {.anchor = Anchor::Bottom,
                          .at = {0, 2 * kStripImage},
                          .size = {kStripWidth, kStripImage},
                          .pivot = Vec2(0.5f, 0)},
                         {.mode = ImageMode::Cover});

  const auto race = area.Child("gameArea", kFill);
  game.gameArea = race;
  const auto question = race.Image("Subjectbg", {.at = {0, -80}, .size = {1380, 1000}},
                                   {.blank = palette::kCream, .mode = ImageMode::Sliced});
  game.Subjectbg = question;
  game.subjectImage = question;
  game.titleImg = question.Image("titleImg", {.at = {40, 380}, .size = {1080, 190}}, {.mode = ImageMode::Fit});
  const auto speaker = question.With<SkeletonView>("Skeleton_sounds", {.at = {-590, 380}, .size = {150, 150}});
  speaker->hitTarget = true;
  game.Skeleton_sounds = speaker;
  game.speakerButton = speaker.Add<Button>();
  const auto body = question.Child("questions", {.anchor = Anchor::Fill, .at = {0, -40}});
  BuildPanels(body, game);

  const auto vs = race.Image("VSbg", {.anchor = Anchor::Top, .at = kCountdownAt, .size = kCountdownSize},
                             {.mode = ImageMode::Sliced});
  game.VSbg = vs;
  game.VSimg = vs.Image("VSimg", {.size = {200, 140}}, {.mode = ImageMode::Fit});
  game.titlecountText = vs.Text("titlecountText", kFill, {.text = "10", .size = 96, .color = palette::kInk});

  const Side mascot = BuildSide(race, -kSideX, "headJW", "JWmask", "nickbgjw", "JWnicknametxt", "JWprogressbg");
  game.JWmask = mascot.mask;
  game.headJW = mascot.head;
  game.nickbgjw = mascot.plate;
  game.JWnicknametxt = mascot.name;
  game.JWprogressbg = mascot.cells;
  const Side child = BuildSide(race, kSideX, "headUser", "Usermask", "nickbgUser", "Usernicknametxt", "Userprogressbg");
  game.Usermask = child.mask;
  game.headUser = child.head;
  game.UserHeadframe = child.frame;
  game.nickbgUser = child.plate;
  game.Usernicknametxt = child.name;
  game.Userprogressbg = child.cells;

  // Until the race starts, the plate stands in the countdown's place, so that the question below is seen whole.
  const auto plate = race.Image("starcountImg", {.anchor = Anchor::Top, .at = kCountdownAt, .size = kCountdownSize},
                                {.mode = ImageMode::Sliced});
  game.starcountImg = plate;
  game.starcountImage = plate;

  // The race's result and its streak rewards brighten the sky behind them rather than darken the child's moment.
  game.bgmask = area.Image("bgmask", {.size = kPlayArea, .hidden = true}, {.color = palette::kGlow});
  const auto ship = [&](const char* name, float x) {
    return area.With<SkeletonView>(name, {.at = {x, -250}, .size = {420, 420}});
  };
  game.Skeleton_JW = ship("Skeleton_JW", -kSideX);
  game.Skeleton_User = ship("Skeleton_User", kSideX);
  game.Skeleton_starJW = area.With<SkeletonView>("Skeleton_starJW", {.at = {-kSideX, 40}, .size = {200, 200}});
  game.Skeleton_starUser = area.With<SkeletonView>("Skeleton_starUser", {.at = {kSideX, 40}, .size = {200, 200}});
  // The closing card stands under the fireworks and the winner's ribbon, which fly in over its glow.
  game.Skeleton_gameend = area.With<SkeletonView>("Skeleton_gameend", {.size = {1200, 900}, .hidden = true});
  game.Skeleton_fireworks = area.With<SkeletonView>("Skeleton_fireworks", {.size = {1400, 900}, .hidden = true});
  game.Skeleton_ribbon = area.With<SkeletonView>("Skeleton_ribbon", {.size = {700, 300}, .hidden = true});
  // It holds the race's taps while a reward plays and shades nothing: the banner stands out over the race's own
  // colours, and the answer that earned it stays bright beneath.
  game.transitionMask = area.Blocker("transitionMask", {.size = kCover, .hidden = true});

  const auto guide = area.Image("GuideVideoMask", {.size = kCover, .hidden = true}, {.blank = palette::kCream});
  guide->hitTarget = true;
  game.GuideVideoMask = guide;
  game.guideVideoImage = guide;
  game.guideVideoBg = guide.Image("guideVideoBg", {.size = {1400, 840}}, {.mode = ImageMode::Sliced});
  const auto screen = guide.Image("guideVideoplay", {.size = {1280, 720}}, {.color = kWhite});
  game.guideVideoplay = screen.Add<VideoPlayer>();
  game.VideostarGame = guide.Button("VideostarGame", {.at = {0, -500}, .size = {360, 140}});
  game.RayCastMask = area.Blocker("RayCastMask", {.size = kCover, .hidden = true});
  EdgeMasks(area, game);

  const auto buttons = canvas.Child("btnparents", {});
  game.btnparents = buttons;
  game.returnButton = buttons.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {40, -30}, .size = kReturnSize},
                                     {.mode = ImageMode::Fit});
  game.ReturnBtn = game.returnButton->node().Get<Image>();
  game.endMask = BuildEndMask(canvas);
  Dialogs(canvas, "PauseWindow");
}

void BuildList(Builder scene) {
  challengeGameList* made = nullptr;
  const Builder area = Stage(scene, made);
  challengeGameList& list = *made;
  const Builder canvas = *list.GameCanvas;
  list.starbg = area.Image("starbg", {.size = kGround}, {.mode = ImageMode::Cover});
  list.Skeleton_staranim =
      area.With<SkeletonView>("Skeleton_staranim", {.at = {0, 120}, .size = {900, 640}, .hidden = true});
  list.stargameBtn = area.Button("stargameBtn", {.at = {0, -360}, .size = {520, 160}}, {.mode = ImageMode::Fit});
  const auto hand = area.Child("handHandle", {.at = {230, -450}, .size = {170, 170}, .hidden = true});
  list.handHandle = hand;
  const auto handImage = hand.Image("handSprite", kFill, {.art = "ui/hand"});
  handImage.Add<Group>();
  list.handSprite = handImage;
  EdgeMasks(area, list);

  const auto buttons = canvas.Child("btnparents", {});
  list.btnparents = buttons;
  list.returnButton = buttons.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {40, -30}, .size = kReturnSize},
                                     {.mode = ImageMode::Fit});
  list.ReturnBtn = list.returnButton->node().Get<Image>();
  list.BlindboxBtn =
      buttons.Button("BlindboxBtn", {.anchor = Anchor::Right, .size = {220, 220}, .pivot = Vec2(1.2f, 0.5f)},
                     {.mode = ImageMode::Sliced});
  const Builder blindBox = list.BlindboxBtn->node();
  list.Blindboximg = blindBox.Image("Blindboximg", {.size = {170, 170}}, {.mode = ImageMode::Fit});
  list.BlindboxTip = blindBox.Text("BlindboxTip", {.at = {0, -140}, .size = {300, 60}},
                                   {.text = "去抽卡", .size = 40, .color = palette::kInk});
  list.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  Dialogs(canvas, "AlertPanel");
}

}  // namespace

void RegisterChallenge() {
  Scenes& scenes = Get<Scenes>();
  scenes.Register("BigChallengeFive", BuildRace);
  scenes.Register("BigChallengeFiveList", BuildList);
  Registry& registry = Get<Registry>();
  for (size_t i = 0; i < std::size(kTemplates); ++i) {
    const float side = kPanelLooks[i].optionSide;
    registry.AddTemplate(std::string(kTemplates[i].option), [side](Node& node) { BuildOption(node, side); });
  }
}

}  // namespace tumbo
