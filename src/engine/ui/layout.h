// Layouts place a node's active children, and fitters size a node to what it holds. Both work late in the frame, and
// a layout only when something it depends on has changed, so a child may be moved away afterwards. Disabling a layout
// leaves the children where they are.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace tumbo {

class Layout : public Component {
 public:
  Vec2 spacing;  // A row uses x, a column y.
  Insets padding;
  Vec2 align{0.5f, 0.5f};  // Where the children gather: {0, 1} is the top left.

  // The size that just holds the children and the padding.
  Vec2 PreferredSize() const;
  // Arranges now, without waiting for the frame's layout step.
  void Arrange();
  void ArrangeIfChanged();

 protected:
  void OnCreate() override;
  void OnEnable() override { arranged.clear(); }

  // Each child's box, with the top-left corner of them all at the origin, into `boxes`, which comes empty.
  virtual void Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const = 0;

 private:
  using Seats = std::vector<std::pair<Handle<Node>, Rect>>;

  // Into `children` and `boxes`, kept for their room: a layout is planned every frame.
  void PackActiveChildren() const;
  void Plan(Seats& seats) const;
  void Place();

  Seats arranged, planned;
  mutable std::vector<Node*> children;
  mutable std::vector<Rect> boxes;
};

// Left to right, each child at its own size.
class Row : public Layout {
 protected:
  void Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const override;
};

// Top to bottom, each child at its own size.
class Column : public Layout {
 protected:
  void Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const override;
};

// Row by row from the top left, each child resized to the cell.
class Grid : public Layout {
 public:
  Vec2 cell{100, 100};
  int columns = 0;  // 0 takes as many as `rows` needs, or else as many as fit.
  int rows = 0;

 protected:
  void Pack(const std::vector<Node*>& children, std::vector<Rect>& boxes) const override;
};

// Keeps its node at the preferred size of the layout or graphic on it.
class SizeFitter : public Component {
 public:
  SizeFitter(bool width, bool height) : width(width), height(height) {}

  bool width, height;

  void Fit();

 protected:
  void OnCreate() override;
};

// Runs the layouts and fitters at and below `node` at once.
void LayOutNow(Node& node);

}  // namespace tumbo
