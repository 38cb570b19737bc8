/*
 * Builds the scene with all the game canvases hidden, then shows the one whose subType matches the
 * current level. One table of rows drives both the building and the choice, so the two cannot
 * disagree. If no row matches, the error is logged at creation and the player is sent out at
 * start.
 */
#include "games/thinking/think_v2_scene.h"

#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "games/thinking/card_game.h"
#include "games/thinking/click_thinking_game.h"
#include "games/thinking/think_v2_end.h"

namespace tumbo {

const std::vector<ThinkV2GameRow>& ThinkV2Games() {
  static const std::vector<ThinkV2GameRow> rows = {
      {"1", &ClickThinkingGameV2::BuildCanvas},
      {"2", &MemoryThinkingGameV2::BuildCanvas},
      {"3", &PairThinkingGameV2::BuildCanvas},
  };
  return rows;
}

void ThinkV2Manager::RegisterTemplates() { ThinkV2Card::RegisterTemplates(); }

void ThinkV2Manager::OnCreate() {
  GetMainInfo();
  // CurrQuesIndex counts from 1, so level 3 is entry 2. An index outside the list gives an empty
  // subType, which matches no row.
  const int index = levelProgress.CurrQuesIndex - 1;
  const std::string_view subType = main.HasQuestion(index) ? std::string_view(main.testDetails[index].subType) : "";
  for (const auto& [each, canvas] : canvases) {
    if (canvas) canvas->SetActive(false);
  }
  const auto row = std::ranges::find(canvases, subType, [](const auto& each) { return each.first; });
  if (row == canvases.end() || !row->second) return LogError("思维游戏V2没有这个类型: {}", subType);
  shown = row->second;
  shown->SetActive(true);
  Tools::CanvasAdapt(*shown);
}

void ThinkV2Manager::OnStart() {
  // A game that nothing shows would leave the child with no way on.
  if (!shown) QuitWithError("网络数据异常");
}

void ThinkV2Manager::BuildScene(Builder scene) {
  std::vector<std::pair<std::string_view, Handle<Node>>> canvases;
  for (const ThinkV2GameRow& row : ThinkV2Games()) canvases.emplace_back(row.subType, row.buildCanvas(scene));
  const auto top = scene.Canvas("WindowCanvas", 10);
  top.node().tag = "Canvas";
  ThinkGmaeEnd::BuildPanel(top);
  Instantiate("PauseWindow", top);
  // Last, so that it starts once the dialogs that it may call on are there.
  scene.node().Assemble("ThinkV2Manager", [&canvases](Node& node) {
    auto& manager = node.Add<ThinkV2Manager>();
    manager.canvases = std::move(canvases);
    const std::array slots{&manager.GameCanvasGame1, &manager.GameCanvasGame2, &manager.GameCanvasGame3};
    for (const auto& [subType, canvas] : manager.canvases) {
      // The first character picks the slot: "2" gives '2' - '1' = 1, GameCanvasGame2. Other
      // characters fall outside the range and leave the slots alone.
      const int slot = subType.empty() ? -1 : subType.front() - '1';
      if (slot >= 0 && slot < static_cast<int>(slots.size())) *slots[slot] = canvas;
    }
  });
}

}  // namespace tumbo
