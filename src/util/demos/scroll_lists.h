// One builder for every scroll list and scroll grid of the demos: a template, filled with numbered buttons.
#pragma once

#include <functional>
#include <optional>

#include "util/demos/stage.h"

namespace tumbo::demos {

struct ScrollListPlan {
  std::string_view prefab;  // "ScrollViewVertical" and the like.
  Vec2 viewSize;
  Vec2 spacing;  // A vertical list uses y, a horizontal one x.
  Vec2 cell;     // Grids only, which also fix one of these two counts.
  int columns = 0, rows = 0;
  int items = 0;
  Vec2 itemSize;  // Lists only: a grid gives its items the cell's size.
  std::optional<Vec2> itemPivot;
  int firstLabel = 0;
  int fontSize = 50;
};

struct ScrollList {
  Handle<Node> view, content;
  std::vector<Handle<Node>> items;
};

// Under `parent`, centred. A click on item i calls `clicked` with i, if it is given.
ScrollList BuildScrollList(const ScrollListPlan& plan, Node& parent, std::function<void(int)> clicked = {});

}  // namespace tumbo::demos
