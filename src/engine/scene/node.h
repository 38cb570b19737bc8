// A named rectangle in the scene tree, which carries components and children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tumbo {

// What stays the same when a node gets a new parent: its own numbers, or where it is on screen.
enum class Keep { Local, World };

class Node final : public Object {
 public:
  std::string name;
  std::string tag;
  int layer = 0;  // Which cameras see it, 0 to 31. A new child takes its parent's.

  // Placement, free to change at any time. The anchors are fractions of the parent's rectangle and the pivot is a
  // fraction of this one. When the anchors are apart, `size` is what this node adds to the span between them.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;  // From the anchors to the pivot.
  Vec2 size;
  Vec2 scale{1, 1};
  Vec3 rotation;  // Degrees about z, then x, then y, projected flat.

  // This node's rectangle in its own space, whose origin is the pivot.
  Rect rect() const { return RectIn(parentRect()); }
  // Sets `size` so that the rectangle comes out as `extent`, whatever the anchors.
  void SetRectSize(Vec2 extent) { size += extent - rect().size; }

  // The pivot in the parent's space and in the world. On a canvas the world is the screen, in pixels.
  Vec2 localPosition() const { return LocalPositionIn(parentRect()); }
  void SetLocalPosition(Vec2 point) { position += point - localPosition(); }
  Vec2 worldPosition() const { return worldTransform().origin; }
  void SetWorldPosition(Vec2 point);

  Affine worldTransform() const;
  Vec2 ToWorld(Vec2 local) const { return worldTransform() * local; }
  // The origin, when this node is squashed flat.
  Vec2 ToLocal(Vec2 world) const;
  // The upright box around the rectangle, in the world.
  Rect worldBounds() const;

  // For walks down the tree, which know the parent's rectangle already.
  Rect RectIn(const Rect& parentRect) const;
  Affine TransformIn(const Rect& parentRect) const;

  // An inactive node hides and silences all that is below it, and ends their routines.
  bool active() const { return switchedOn; }
  bool activeInTree() const { return awake; }
  void SetActive(bool active);

  // Null only for the root of the tree. Later siblings are drawn on top, and are hit first.
  Node* parent() const { return up; }
  const std::vector<std::unique_ptr<Node>>& children() const { return below; }
  int childCount() const { return static_cast<int>(below.size()); }
  // Throws when there is no such child.
  Node& child(int index) const { return *below.at(static_cast<size_t>(index)); }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void BringToFront() { SetSiblingIndex(up->childCount() - 1); }
  void SendToBack() { SetSiblingIndex(0); }
  void SetParent(Node& parent, Keep keep = Keep::Local);
  // True for the ancestor itself too.
  bool IsWithin(const Node& ancestor) const;

  Node& AddChild(std::string childName);
  // Adds a child and lets `build` fill it. Creation hooks wait until it returns, so they find everything in place.
  Node& Assemble(std::string childName, const std::function<void(Node&)>& build);

  // The descendant at "SafeArea/ReturnBtn", active or not. Null when there is none.
  Node* Find(std::string_view path) const;
  // The names from the top of the scene down to this node.
  std::string Path() const;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // This node's first T, or null.
  template <class T>
  T* Get() const {
    for (const auto& part : parts) {
      if (T* found = dynamic_cast<T*>(part.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }

  // The nearest T on this node or above it, or null.
  template <class T>
  T* GetAbove() const {
    for (const Node* at = this; at; at = at->up) {
      if (T* found = at->Get<T>()) return found;
    }
    return nullptr;
  }

  // Every T on this node and below it, active or not, in drawing order.
  template <class T>
  std::vector<T*> AllBelow() const {
    std::vector<T*> all;
    for (Component* part : ComponentsBelow()) {
      if (T* found = dynamic_cast<T*>(part)) all.push_back(found);
    }
    return all;
  }

  // The first of AllBelow, or null.
  template <class T>
  T* GetBelow() const {
    const auto all = AllBelow<T>();
    return all.empty() ? nullptr : all.front();
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return parts; }

  // Takes effect at the end of the frame, for all that is below too.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyChildren();
  bool isDoomed() const { return doomed; }

  // Lets a node at the top of the scene outlive scene changes.
  void KeepAcrossScenes() { persistent = true; }
  bool keptAcrossScenes() const { return persistent; }

 private:
  friend class SceneTree;

  Rect parentRect() const { return up ? up->rect() : Rect{}; }
  Vec2 LocalPositionIn(const Rect& parentRect) const;
  Component& Attach(std::unique_ptr<Component> part);
  std::unique_ptr<Node> Detach();
  std::vector<Component*> ComponentsBelow() const;
  void RefreshActive();
  void SpreadActive(std::vector<Component*>& touched);
  void Expire();

  Node* up = nullptr;
  uint64_t serial = 0;
  std::vector<std::unique_ptr<Node>> below;
  std::vector<std::unique_ptr<Component>> parts;
  bool switchedOn = true, awake = true, doomed = false, persistent = false;
};

// The invisible parent of the scene's top nodes.
Node& SceneRoot();

// The oldest active node of that name anywhere, or the one at "Name/Child/Grandchild". Null when there is none.
Node* FindNode(std::string_view path);

}  // namespace tumbo
