// Areas that notice each other and answer point queries. Nothing bounces: games move their nodes themselves.
//
//   piece.Add<BoxCollider>().onStay.Connect(*this, [this](Collider& other) {
//     if (other.node().tag == "Slot") Drop(other.node());
//   });
#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

namespace tumbo {

class Collider : public Component {
 public:
  // Each gets the other collider, in a fixed step. Stay comes in every step of an overlap, the first included. Exit
  // also comes, at once, when either of the two is disabled, hidden or destroyed.
  Signal<Collider&> onEnter, onStay, onExit;

  bool Contains(Vec2 worldPoint) const;
  bool Overlaps(const Collider& other) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The box around the shape, in the node's space.
  virtual Rect Box() const = 0;
  virtual bool FillsBox() const { return true; }
  // `fraction` runs across the box.
  virtual bool IsSolid(Vec2 /*fraction*/) const { return true; }

 private:
  friend class Physics;

  // From the unit square to the box in the world.
  Affine Placement() const;
  bool HasSolidPointIn(const Collider& other) const;

  std::vector<Handle<Collider>> touching;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(std::optional<Vec2> size = {}) : size(size) {}

  std::optional<Vec2> size;  // Without one it follows the node's rectangle.
  Vec2 offset;               // From the middle of the node's rectangle.

  Rect Box() const override;
};

// The visible pixels of a sprite that is stretched over the node's rectangle.
class SpriteCollider : public Collider {
 public:
  explicit SpriteCollider(Sprite sprite = {}) : sprite(std::move(sprite)) {}

  Sprite sprite;

 protected:
  Rect Box() const override { return node().rect(); }
  bool FillsBox() const override { return false; }
  bool IsSolid(Vec2 fraction) const override { return sprite && sprite.IsSolid(fraction); }
  // A touch may come at any moment, and finding the sprite's shape means decoding it.
  void OnEnable() override {
    Collider::OnEnable();
    if (sprite) sprite.texture->PrepareShape();
  }
};

// The live colliders at a point of the world, the one that was switched on last first.
std::vector<Collider*> CollidersAt(Vec2 worldPoint);

}  // namespace tumbo
