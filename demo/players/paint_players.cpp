#include "demo/players/players.h"
#include "engine/graphics/hit_test.h"
#include "engine/physics/collider.h"
#include "games/paint/paint_game.h"
#include "games/paint/paint_rules.h"
#include "games/paint/paint_scene.h"
#include "games/paint/select_pencil.h"
#include "games/paint/stickers.h"

namespace tumbo::demo {
namespace {

// Screen pixels.
constexpr float kRowHeight = 46, kProbeStep = 12;
// Each region gets another pencil, well away from its neighbour's.
constexpr int kPencilStride = 2;

// To and fro across the region, from its top to its bottom.
std::vector<Vec2> Scribble(const SpriteCollider& region) {
  const Node& node = region.node();
  const Vec2 low = LocalToScreen(node, node.rect().min), high = LocalToScreen(node, node.rect().max());
  std::vector<Vec2> track;
  for (float y = high.y; y > low.y; y -= kRowHeight) {
    std::vector<Vec2> inside;
    for (float x = low.x; x < high.x; x += kProbeStep) {
      if (region.sprite.IsSolid((Vec2(x, y) - low) / (high - low))) inside.emplace_back(x, y);
    }
    if (inside.empty()) continue;
    if (track.size() % 4 == 2) std::ranges::reverse(inside);
    track.insert(track.end(), {inside.front(), inside.back()});
  }
  return track;
}

Routine PressNext(Handle<PaintGame> game) {
  co_await WaitFor("Next to light up", [=] { return game->TakesNext(); });
  Snapshot("painted");
  co_await Tap(game->scene.nextStep->node());
  co_await NextFrame();
}

// Nothing is wrong in painting: a child who is told to be wrong leaves the stickers alone.
Routine PlayPaintGame(Turn turn) {
  const auto selector = co_await See<SelectPaintModel>("the paint scene");
  if (!FindPaintTemplate(selector->testDetail().subType)) co_return co_await LeaveTheEmptyQuestion();
  const auto game = co_await See<PaintGame>("a paint template");
  while (game->paintState == PaintState::InPainting_Second && game->clickTimes < game->CountSteps()) {
    const int pencil = game->clickTimes * kPencilStride % std::ssize(kPencilColors);
    co_await Tap(SelectPencil::Instance()->node().child(0).child(pencil));
    co_await Stroke(Scribble(*co_await See<SpriteCollider>("a region to paint")));
    co_await PressNext(game);
  }
  // A picture without a region has nothing to paint, and Next alone takes it on.
  if (game->CountSteps() == 0) co_await PressNext(game);
  if (game->paintState == PaintState::InDraging) {
    while (turn.right && !Visible<DragFruitToItem>().empty()) {
      co_await Drag(Visible<DragFruitToItem>().back()->node(), game->mainImg->node());
    }
    co_await PressNext(game);
  }
  co_await WaitFor("the poster", [=] { return game->scene.posterRemind->isLive(); });
  co_await Seconds(1);
  Snapshot("poster");
}

}  // namespace

void AddPaintPlayers(Players& players) { players.push_back({"PaintGame", PlayPaintGame}); }

}  // namespace tumbo::demo
