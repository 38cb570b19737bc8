// What stands where in the two test scenes, in the play field's reference size of 2284 × 1284, and the registration of
// the family's tests.
#include "games/cnchar/test/character_test_scene.h"

#include "engine/audio/clip.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "games/cnchar/test/newer_test.h"
#include "games/cnchar/test/older_test.h"
#include "ui/alert_panel.h"
#include "ui/ending/end_panel.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

constexpr Vec2 kField{2284, 1284}, kCard{360, 460}, kSpeaker{220, 220};
// Adapted to the screen's width, which makes it as large as the games' return button on a pad and a little larger on a
// phone.
constexpr Place kReturnPlace{.anchor = Anchor::TopLeft, .at = {70, -60}, .size = {196, 196}};
constexpr Color kCardInk = Color::Hex(0x3b2a1e);
// Behind a found card: a light lift of the field, which keeps its trees and hills in their colours.
constexpr Color kFoundVeil{palette::kGlow.r, palette::kGlow.g, palette::kGlow.b, 0.18f};
constexpr int kCharacterSize = 230;
constexpr Vec2 kOlderRow{0, -80};
// Low in the field, so that the king waits above the first card, clear of it.
constexpr Vec2 kNewerRow{0, -360}, kNewerSpeaker{990, -10};

Handle<SkeletonView> Figure(Builder parent, std::string name, Vec2 at = {}, Vec2 size = kField) {
  const auto figure = parent.With<SkeletonView>(std::move(name), {.at = at, .size = size});
  figure.node().SetActive(false);
  return figure;
}

void BuildCard(Node& root) {
  root.size = kCard;
  auto& front = root.Add<Image>();
  front.SetSprite(Art("ui/rounded"));
  front.mode = ImageMode::Sliced;
  front.color = palette::kCream;
  front.hitTarget = true;
  auto& card = root.Add<ChineseCharacterOption>();
  card.front = front;
  card.button = root.Add<Button>();
  const Builder builder(root);
  card.wordtesttxt = builder.Text("wordtesttxt", {.size = kCard - Vec2(60)},
                                  {.size = kCharacterSize, .color = kCardInk, .wraps = false, .shrinksToFit = true});
  card.cardBackImg = builder.Image("cardBackImg", {.anchor = Anchor::Fill, .hidden = true},
                                   {.art = "ui/rounded", .mode = ImageMode::Sliced});
}

// The parts that both tests share, on the screen `game` that sits on the object "ChineseCharacterTestGame".
Builder BuildField(Builder scene, CharacterTest& game, Builder screen) {
  const auto canvas = scene.node().Find("GameCanvas");
  game.gameCanvas = *canvas;
  game.gamebg = screen.Image("gamebg", kFill, {.color = palette::kCream, .mode = ImageMode::Cover});
  const auto field = screen.Child("gameparent", {.size = kField});
  game.gameparent = field;
  return field;
}

void FinishField(CharacterTest& game, Builder screen, Builder field) {
  // The cards stand at the grid's centre, which is where the reshuffle gathers them: (1000, -450) from its top-left
  // corner.
  const auto grid =
      field.Grid("OptionParent", {.at = kNewerRow, .size = {2000, 900}}, {.spacing = {70, 40}, .cell = kCard});
  game.grid = grid;
  game.optionParent = grid;
  const auto speaker =
      field.With<SkeletonView>("Skeleton_sounds", {.anchor = Anchor::TopRight, .at = {-150, -130}, .size = kSpeaker});
  speaker->hitTarget = true;
  speaker.Add<Button>();
  game.speaker = speaker;
  // The background fills the screen behind the field, so the masks around it stay clear.
  game.masks = BuildEdgeMasks(field, kField, kClear);
  // It covers the play field and the speaker, never the way out.
  game.rayCastMask = screen.Blocker("RayCastMask", kFillHidden).node();
  const auto back = screen.Button("ReturnBtn", kReturnPlace, {.mode = ImageMode::Fit});
  game.returnBtn = back.node().Get<Image>();
  game.returnBtnNode = back.node();
}

void FinishScene(CharacterTest& game, Builder canvas) {
  game.endPanel = Instantiate("EndPanel", canvas)->Get<EndPanel>();
  Instantiate("AlertPanel", canvas);
}

template <class Game>
Game& BuildScreen(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  return canvas.Child("ChineseCharacterTestGame", kFill).template Add<Game>();
}

void BuildNewerTest(Builder scene) {
  auto& game = BuildScreen<ChineseCharacterGame2>(scene);
  const Builder screen(game.node());
  const Builder field = BuildField(scene, game, screen);
  game.Skeleton_stagebg = Figure(field, "Skeleton_stagebg");
  game.Skeleton_connect = Figure(field, "Skeleton_connect", {0, 200}, {900, 600});
  game.Skeleton_openshowking = Figure(field, "Skeleton_openshowking", {0, 220}, {520, 620});
  game.Skeleton_openshow = Figure(field, "Skeleton_openshow", {150, 60}, {1500, 1000});
  FinishField(game, screen, field);
  // A found card stands out against a brightened field, as rewards do, rather than a darkened one.
  game.optionMask = field.Image("OptionMask", {.size = kField, .hidden = true}, {.color = kFoundVeil}).node();
  game.optionMask->SetSiblingIndex(game.optionParent->siblingIndex() + 1);
  game.stagerewardMask =
      field.Image("stagerewardMask", {.size = kField, .hidden = true}, {.color = palette::kGlow}).node();
  game.Skeleton_stagereward = Figure(field, "Skeleton_stagereward", {}, {1600, 1100});
  // The king runs in across the top of the field, so the speaker waits at the right, below his way and above the
  // cards.
  Node& speaker = game.speaker->node();
  speaker.anchorMin = speaker.anchorMax = Vec2(0.5f);
  speaker.position = kNewerSpeaker;
  speaker.BringToFront();
  for (const auto& mask : {game.masks.topmask, game.masks.belowmask, game.masks.leftmask, game.masks.rightmask}) {
    mask->BringToFront();
  }
  game.audiobgm = game.node().Add<SoundSource>();
  FinishScene(game, *game.gameCanvas);
}

void BuildOlderTest(Builder scene) {
  auto& game = BuildScreen<ChineseCharacterGame>(scene);
  const Builder screen(game.node());
  const Builder field = BuildField(scene, game, screen);
  FinishField(game, screen, field);
  game.optionMask = field.Image("OptionMask", {.size = kField, .hidden = true}, {.color = kFoundVeil}).node();
  // Where the row comes back to between questions.
  game.optionParent->position = kOlderRow;
  game.Skeleton_guidekk = Figure(field, "Skeleton_guidekk", {0, 60}, {1400, 1000});
  game.Skeleton_stage1feedback = Figure(field, "Skeleton_stage1feedback", {}, {1400, 1000});
  game.Skeleton_stage1reward = Figure(field, "Skeleton_stage1reward", {}, {1600, 1100});
  game.Skeleton_stage2reward = Figure(field, "Skeleton_stage2reward", {}, {1600, 1100});
  game.stageSound = game.node().Add<SoundSource>();
  // A rising chime as the six cards of the second stage come in.
  game.stageSound->clip = PackagedClip("sounds/changeSound");
  game.speaker->node().BringToFront();
  for (const auto& mask : {game.masks.topmask, game.masks.belowmask, game.masks.leftmask, game.masks.rightmask}) {
    mask->BringToFront();
  }
  FinishScene(game, *game.gameCanvas);
}

}  // namespace

void RegisterCharacterTests() {
  Get<Registry>().AddTemplate("ChineseCharacterTestGame/WordTestOption", BuildCard);
  Scenes& scenes = Get<Scenes>();
  scenes.Register("ChineseCharacterTestGame2", BuildNewerTest);
  scenes.Register("ChineseCharacterTestGame", BuildOlderTest);
}

}  // namespace tumbo
