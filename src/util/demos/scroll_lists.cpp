/*
 * Fills a copied scroll template with numbered buttons and hands back handles to the view, its
 * content and the items, in index order.
 */
#include "util/demos/scroll_lists.h"

namespace tumbo::demos {

ScrollList BuildScrollList(const ScrollListPlan& plan, Node& parent, std::function<void(int)> clicked) {
  Node& view = InstantiatePrefab(plan.prefab, parent);
  KivTool::SizeDelta(view, plan.viewSize);
  KivTool::AnchorMinMax(view, {0.5f, 0.5f});
  Node& content = *view.Find("Viewport/Content");
  auto& layout = *content.Get<Layout>();
  layout.spacing = plan.spacing;
  // Column and row templates have no Grid, so the cell and the counts apply to grids alone.
  if (auto* grid = content.Get<Grid>()) {
    grid->cell = plan.cell;
    grid->columns = plan.columns;
    grid->rows = plan.rows;
  }
  ScrollList list{view, content, {}};
  for (int index = 0; index < plan.items; ++index) {
    Node& item = InstantiatePrefab("Button", content);
    if (plan.itemSize != Vec2()) KivTool::SizeDelta(item, plan.itemSize);
    if (plan.itemPivot) item.pivot = *plan.itemPivot;
    Text& label = LabelOf(item);
    label.text = std::to_string(index + plan.firstLabel);
    label.fontSize = plan.fontSize;
    // Each handler keeps its own copy of the callback and index, as the loop variable is gone by
    // the time of a click.
    if (clicked) item.Get<Button>()->onClick.Connect(item, [clicked, index] { clicked(index); });
    list.items.push_back(item);
  }
  // The content is sized to its items before they are placed, so that they start from its corner.
  content.size = layout.PreferredSize();
  LayOutNow(view);
  return list;
}

}  // namespace tumbo::demos
