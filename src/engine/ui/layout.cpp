/*
 * Sizes nodes to their content and seats the children of rows, columns and grids. Fitters and
 * layouts enrol with one service, which runs the whole scene in the layout phase, or one subtree
 * at once through LayOutNow(). A layout's Pack() sets out boxes from a top left corner at zero,
 * with y running down into negatives; Plan() moves them into the node's rect, and Place() writes
 * them to the children.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/graphics/graphic.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

int Depth(const Node& node) { return node.parent() ? Depth(*node.parent()) + 1 : 0; }

class LayoutService : public Service {
 public:
  std::vector<Handle<SizeFitter>> fitters;
  std::vector<Handle<Layout>> layouts;

  void Tick(Phase phase) override {
    if (phase == Phase::Layout) Run(SceneRoot());
  }

  // Sizes travel up the tree, then places travel down. The lists of those due are kept for their room, unless a run
  // comes inside another.
  void Run(const Node& top) {
    std::vector<SizeFitter*> ownFitters;
    std::vector<Layout*> ownLayouts;
    // Due() clears and refills the list it is given, so a run started from within another needs
    // lists of its own, or it would pull them from under the outer loop.
    const bool inner = std::exchange(running, true);
    auto& dueFitters = inner ? ownFitters : fittersDue;
    auto& dueLayouts = inner ? ownLayouts : layoutsDue;
    // Deepest first, since an outer fitter measures children that inner ones may still resize.
    for (SizeFitter* fitter : Due(fitters, top, -1, dueFitters)) fitter->Fit();
    // Outermost first, since seating a child can change its size, and the child's own layout must
    // work with the new one.
    for (Layout* layout : Due(layouts, top, 1, dueLayouts)) layout->ArrangeIfChanged();
    // Puts back what was found: an inner run leaves the flag set for the outer one.
    running = inner;
  }

 private:
  template <class T>
  static const std::vector<T*>& Due(std::vector<Handle<T>>& all, const Node& top, int direction, std::vector<T*>& due) {
    std::erase_if(all, [](const auto& handle) { return !handle; });
    due.clear();
    for (const auto& handle : all) {
      if (handle->isLive() && handle->node().IsWithin(top)) due.push_back(handle.get());
    }
    std::ranges::sort(due, {}, [&](const T* each) { return direction * Depth(each->node()); });
    return due;
  }

  std::vector<SizeFitter*> fittersDue;
  std::vector<Layout*> layoutsDue;
  bool running = false;
};

// The far right and the lowest bottom of boxes packed from zero. A box at {0, -40} of size {100,
// 40} gives {100, 40}.
Vec2 Extent(const std::vector<Rect>& boxes) {
  Vec2 extent;
  for (const Rect& box : boxes) extent = glm::max(extent, Vec2{box.max().x, -box.min.y});
  return extent;
}

Vec2 Total(const Insets& padding) { return {padding.left + padding.right, padding.bottom + padding.top}; }

Vec2 Largest(const std::vector<Node*>& nodes) {
  Vec2 largest;
  for (const Node* node : nodes) largest = glm::max(largest, node->rect().size);
  return largest;
}

}  // namespace

void Layout::OnCreate() { Get<LayoutService>().layouts.push_back(*this); }

void Layout::PackActiveChildren() const {
  children.clear();
  for (const auto& child : node().children()) {
    if (child->active() && !child->isDoomed()) children.push_back(child.get());
  }
  boxes.clear();
  Pack(children, boxes);
}

Vec2 Layout::PreferredSize() const {
  PackActiveChildren();
  return Extent(boxes) + Total(padding);
}

void Layout::Plan(Seats& seats) const {
  PackActiveChildren();
  const Vec2 extent = Extent(boxes);
  const Vec2 spare = node().rect().size - Total(padding) - extent;
  // `align` shares out the spare room: 0 is left and bottom, 1 is right and top. In a node of 400
  // by 100 without padding, content of 300 by 40 aligned at 0.5 has 100 by 60 to spare, so its top
  // left lies 50 in and 70 up.
  const Vec2 topLeft = node().rect().min + Vec2{padding.left, padding.bottom + extent.y} + spare * align;
  seats.clear();
  for (size_t i = 0; i < boxes.size(); ++i)
    seats.emplace_back(children[i], Rect{topLeft + boxes[i].min, boxes[i].size});
}

void Layout::Arrange() {
  Plan(arranged);
  Place();
}

void Layout::Place() {
  for (const auto& [child, seat] : arranged) {
    child->anchorMin = child->anchorMax = {0.5f, 0.5f};
    child->size = seat.size;
    // With both anchors at the parent's centre, position is the distance from there to the child's
    // pivot.
    child->position = seat.At(child->pivot) - node().rect().center();
  }
}

void Layout::ArrangeIfChanged() {
  Plan(planned);
  // Seats depend on the children's sizes, not their positions, so a child moved by other code,
  // such as a shake, is left alone until some seat changes.
  if (planned == arranged) return;
  arranged = planned;
  Place();
}

void Row::Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const {
  const float height = Largest(children).y;
  float x = 0;
  for (const Node* child : children) {
    const Vec2 size = child->rect().size;
    // With a tallest child of 100 and align 0.5, a child of 60 gets y = 20 - 100 = -80 and spans
    // -80 to -20, centred in the row.
    boxes.push_back({{x, (height - size.y) * align.y - height}, size});
    x += size.x + spacing.x;
  }
}

void Column::Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const {
  const float width = Largest(children).x;
  float y = 0;
  for (const Node* child : children) {
    const Vec2 size = child->rect().size;
    // Heights of 40 and 60 with spacing 10 put the bottoms at -40 and -110.
    boxes.push_back({{(width - size.x) * align.x, y - size.y}, size});
    y -= size.y + spacing.y;
  }
}

void Grid::Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const {
  constexpr float kRoundingSlack = 0.01f;
  const int count = static_cast<int>(children.size());
  const Vec2 pitch = cell + spacing;
  // One spacing is added because the last cell in a row needs none after it. Cells of 100 with
  // spacing 10 in a width of 320 give 330 / 110, and the slack keeps rounding from turning that 3
  // into 2.
  const float room = node().rect().size.x - Total(padding).x + spacing.x + kRoundingSlack;
  const int fitting = static_cast<int>(room / std::max(pitch.x, 1.f));
  // Fixed columns win over fixed rows, and rows over what fits. Seven children in 3 rows need (7 +
  // 2) / 3 = 3 columns. At least 1, as the loop divides by it.
  const int across = std::max(1, columns > 0 ? columns : rows > 0 ? (count + rows - 1) / rows : fitting);
  for (int i = 0; i < count; ++i) boxes.push_back({Vec2(i % across, -(i / across)) * pitch - Vec2{0, cell.y}, cell});
}

void SizeFitter::OnCreate() { Get<LayoutService>().fitters.push_back(*this); }

void SizeFitter::Fit() {
  // A layout on the node decides before a graphic does, and with neither the size stays as it is.
  // It is asked anew for each axis, so the height sees the new width.
  const auto preferred = [this] {
    if (const auto* layout = node().Get<Layout>()) return layout->PreferredSize();
    const auto* graphic = node().Get<Graphic>();
    return graphic ? graphic->PreferredSize() : node().rect().size;
  };
  // The width goes first, since the height of wrapped text follows from it.
  if (width) node().SetRectSize({preferred().x, node().rect().size.y});
  if (height) node().SetRectSize({node().rect().size.x, preferred().y});
}

void LayOutNow(Node& node) { Get<LayoutService>().Run(node); }

}  // namespace tumbo
