// The child at the end screens, who admires the stars and goes on.
#include "demo/players/players.h"
#include "ui/ending/end_stage.h"

namespace tumbo::demo {
namespace {

constexpr float kAdmiringSeconds = 0.6f;
// By then a screen that has a next button shows it.
constexpr float kLongestShow = 8;
// The child looks up for the end screen a few times a second: looking in every frame walked the whole scene, which
// in a large game took a third of a scripted play's time.
constexpr float kGlanceSeconds = 0.2f;

Routine GoOn(Turn) {
  const auto shown = [] {
    const auto stages = Visible<EndStage>();
    return stages.empty() || !stages.front()->gameOverPanel->node().active() ? nullptr : stages.front();
  };
  Handle<EndStage> stage;
  while (!(stage = shown())) co_await RealSeconds(kGlanceSeconds);
  if (co_await Until([&] { return stage->btns->activeInTree(); }, kLongestShow)) {
    co_await Seconds(kAdmiringSeconds);
    Snapshot("end");
    co_await Tap(stage->nextBtn->node());
    co_await Seconds(kLongestShow);
  }
  co_await Tap(stage->returnBtn->node());
}

}  // namespace

void AddEndingPlayers(Players& players) { players.push_back({"", GoOn}); }

}  // namespace tumbo::demo
