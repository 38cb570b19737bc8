#include "games/thinking/think_v2_scene.h"

#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "games/thinking/think_v2_end.h"

namespace tumbo {

const std::vector<ThinkV2GameRow>& ThinkV2Games() {
  static const std::vector<ThinkV2GameRow> rows = {};
  return rows;
}

void ThinkV2Manager::RegisterTemplates() {}

void ThinkV2Manager::OnCreate() {
  GetMainInfo();
  const int index = levelProgress.CurrQuesIndex - 1;
  const std::string_view subType = main.HasQuestion(index) ? std::string_view(main.testDetails[index].subType) : "";
  for (const auto& [each, canvas] : canvases) {
    if (canvas) canvas->SetActive(false);
  }
  const auto row = std::ranges::find(canvases, subType, [](const auto& each) { return each.first; });
  // A game that nothing shows would leave the child with no way on.
  if (row == canvases.end() || !row->second) {
    LogError("思维游戏V2没有这个类型: {}", subType);
    return QuitWithError("网络数据异常");
  }
  row->second->SetActive(true);
  Tools::CanvasAdapt(*row->second);
}

void ThinkV2Manager::BuildScene(Builder scene) {
  auto& manager = scene.With<ThinkV2Manager>("ThinkV2Manager").operator*();
  const std::array slots{&manager.GameCanvasGame1, &manager.GameCanvasGame2, &manager.GameCanvasGame3};
  for (const ThinkV2GameRow& row : ThinkV2Games()) {
    const Handle<Node> canvas = row.buildCanvas(scene);
    manager.canvases.emplace_back(row.subType, canvas);
    const int slot = row.subType.empty() ? -1 : row.subType.front() - '1';
    if (slot >= 0 && slot < static_cast<int>(slots.size())) *slots[slot] = canvas;
  }
  const auto top = scene.Canvas("WindowCanvas", 10);
  top.node().tag = "Canvas";
  ThinkGmaeEnd::BuildPanel(top);
  Instantiate("PauseWindow", top);
}

}  // namespace tumbo
