#include <algorithm>
#include <ranges>

#include "demo/players/players.h"
#include "games/choice/multiple_choice.h"
#include "games/choice/sc_ok_button.h"
#include "games/choice/sorting_rules.h"

namespace tumbo::demo {
namespace {

constexpr float kLookSeconds = 0.5f;

// A child who is wrong starts with a wrong tile, and then finds the right ones as far as the game lets it.
Routine PlayMultipleChoice(Turn turn) {
  const auto game = co_await See<MultipleChoiceManager>("the multiple-choice game");
  if (MultipleChoiceGrid(game->testDetail().subType, game->isSmallAge).tiles == 0)
    co_return co_await LeaveTheEmptyQuestion();  // it shows no tiles
  co_await See<MultipleOption>("the tiles");
  std::vector<Handle<MultipleOption>> tiles = Visible<MultipleOption>();
  const auto wrongTiles = std::ranges::stable_partition(tiles, [](const auto& tile) { return tile->rightKey; });
  const size_t rightCount = tiles.size() - wrongTiles.size();
  const bool slips = !turn.right && !wrongTiles.empty();

  if (slips) co_await Tap(tiles.back()->node());
  // For older children the wrong tile stays on, in the place of a right one.
  for (size_t i = slips && !game->isSmallAge ? 1 : 0; i < rightCount; ++i) co_await Tap(tiles[i]->node());
  // Where the answer names a tile that is not shown, the right ones are too few for the confirm button, and the child
  // picks others until it takes the answer, so that it is judged wrong and the game goes on.
  const auto confirm = game->confirmBtn;
  for (const auto& tile : tiles) {
    if (!confirm->isLive() || confirm->TakesInput()) break;
    if (!tile->isOn()) co_await Tap(tile->node());
  }
  if (confirm->TakesInput()) co_await Tap(confirm->node());
}

// Lets go over the caption, where no slot is.
Routine DropInto(Handle<Node> tile, Handle<Node> area) {
  co_await WaitFor("a tile to drag", [=] { return CanTouch(tile); });
  co_await DragBy(tile, area->worldBounds().At({0.5f, 0.75f}) - CenterOf(*tile));
}

// A child who is wrong mixes up the two areas.
Routine PlayClassification(Turn turn) {
  const auto judge = co_await See<SCOKButton>("the classification game");
  const auto game = judge->game;
  co_await NextFrame();
  // A tile on the board that no area holds yet.
  const auto isLoose = [game](size_t tile) {
    return game->choices[tile]->node().activeInTree() &&
           std::ranges::none_of(game->slotPlace(), [&](const auto& group) { return std::ranges::count(group, tile); });
  };
  while (true) {
    const TileGroups answer = judge->answer();
    for (size_t area = 0; area < answer.size() && judge->MistakeNumber == 0; ++area) {
      for (const int key : answer[area]) {
        // An answer that names a tile that is not on the board, or one that an area already holds, leaves no right
        // drop: the child drops another loose tile there, and the confirm judges it wrong.
        size_t tile = static_cast<size_t>(key);
        if (tile >= game->choices.size() || !isLoose(tile)) {
          const auto loose = std::ranges::find_if(std::views::iota(size_t{0}, game->choices.size()), isLoose);
          if (*loose == game->choices.size()) continue;
          tile = *loose;
        }
        // An answer may hold more positions than an area has slots: what is left over goes into the other area,
        // where the confirm can still judge it.
        size_t into = turn.right ? area : 1 - area;
        if (std::ssize(game->slotPlace()[into]) >= kSlotsPerArea) into = 1 - into;
        if (std::ssize(game->slotPlace()[into]) >= kSlotsPerArea) continue;
        co_await DropInto(game->choices[tile]->node(), game->areas[into].AnswerArea);
      }
    }
    co_await Tap(judge->node());
    co_await Seconds(kLookSeconds);
    Snapshot("verdict");
    co_await WaitFor("the next try", [=] { return !judge->isDeciding(); });
  }
}

}  // namespace

void AddMultipleChoicePlayers(Players& players) {
  players.push_back({"MultipleChoiceNew", PlayMultipleChoice});
  players.push_back({"SecondaryClassification", PlayClassification});
}

}  // namespace tumbo::demo
