/*
 * Implements the tree of nodes: where each one lies, whether it is active, and who owns it. A
 * parent owns its children through `below`, while `up` points back without owning. Placement is
 * worked out afresh on each call, from anchors, pivot, scale and rotation up to the root, so a
 * moved parent carries its subtree along. `awake` is stored instead, and RefreshActive has to run
 * whenever a switch or a parent changes. Destruction is only queued here and carried out by the
 * SceneTree.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/scheduler.h"

namespace tumbo {
namespace {

// Cosine and sine, exact at right angles so that a card seen edge-on has no width at all.
Vec2 Turn(float degrees) {
  if (degrees == 0) return {1, 0};
  const Vec2 turn{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
  return std::fmod(degrees, 90.f) == 0 ? glm::round(turn) : turn;
}

// Drops the depth of a 3D turn without perspective: z turns first, then x, then y. A y rotation of
// 60 degrees halves the width, and one of 180 mirrors it.
Affine Flattened(Vec3 rotation) {
  const Vec2 x = Turn(rotation.x), y = Turn(rotation.y), z = Turn(rotation.z);
  const Affine tilt{.x = {y.x, 0}, .y = {x.y * y.y, x.x}};
  return tilt * Affine{.x = z, .y = {-z.y, z.x}};
}

Routine DestroyLater(Handle<Node> node, float seconds) {
  co_await Seconds(seconds);
  node->Destroy();
}

void CollectComponents(const Node& node, std::vector<Component*>& all) {
  for (const auto& part : node.components()) all.push_back(part.get());
  for (const auto& child : node.children()) CollectComponents(*child, all);
}

}  // namespace

// The result is relative to the pivot, which lies at the origin. In a parent of 200 by 100,
// anchors (0, 0) and (1, 1) with a size of (-20, -20) give an extent of 180 by 80, and a central
// pivot puts its corner at (-90, -40).
Rect Node::RectIn(const Rect& parentRect) const {
  const Vec2 extent = parentRect.size * (anchorMax - anchorMin) + size;
  return {-extent * pivot, extent};
}

Vec2 Node::LocalPositionIn(const Rect& parentRect) const {
  return parentRect.At(anchorMin + (anchorMax - anchorMin) * pivot) + position;
}

Affine Node::TransformIn(const Rect& parentRect) const {
  const Affine turned = rotation == Vec3{} ? Affine{} : Flattened(rotation);
  return {turned.x * scale.x, turned.y * scale.y, LocalPositionIn(parentRect)};
}

Affine Node::worldTransform() const { return up ? up->worldTransform() * TransformIn(up->rect()) : Affine{}; }

void Node::SetWorldPosition(Vec2 point) {
  // A parent seen edge-on or scaled to 0 has no inverse, and the node then stays where it is. The
  // root has no parent and must not be moved this way.
  if (const auto inverse = up->worldTransform().Inverse()) SetLocalPosition(*inverse * point);
}

Vec2 Node::ToLocal(Vec2 world) const {
  const auto inverse = worldTransform().Inverse();
  return inverse ? *inverse * world : Vec2{};
}

Rect Node::worldBounds() const {
  const Affine world = worldTransform();
  const Rect local = rect();
  // Adding the absolute sides gives the upright box around a turned rectangle: 100 by 40 turned by
  // 90 degrees becomes 40 by 100.
  const Vec2 extent = glm::abs(world.x * local.size.x) + glm::abs(world.y * local.size.y);
  return {world * local.center() - extent * 0.5f, extent};
}

void Node::SetActive(bool active) {
  switchedOn = active;
  RefreshActive();
}

void Node::RefreshActive() {
  // The whole subtree changes state before any hook runs, so no hook sees it half done.
  std::vector<Component*> touched;
  SpreadActive(touched);
  if (!awake) {
    // Routines end before OnDisable runs, while delayed calls go on.
    for (Component* part : touched) part->StopAllRoutines();
  }
  for (Component* part : touched) part->Sync();
}

void Node::SpreadActive(std::vector<Component*>& touched) {
  const bool shouldWake = switchedOn && (!up || up->awake);
  // An unchanged node ends the descent, since its children depend only on it and on their own
  // switches.
  if (std::exchange(awake, shouldWake) == shouldWake) return;
  for (const auto& part : parts) touched.push_back(part.get());
  for (const auto& child : below) child->SpreadActive(touched);
}

int Node::siblingIndex() const {
  return static_cast<int>(std::ranges::find(up->below, this, &std::unique_ptr<Node>::get) - up->below.begin());
}

// `up` still names the old parent afterwards: SetSiblingIndex relies on that, and SetParent
// replaces it.
std::unique_ptr<Node> Node::Detach() {
  const auto place = up->below.begin() + siblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  up->below.erase(place);
  return self;
}

void Node::SetSiblingIndex(int index) {
  std::unique_ptr<Node> self = Detach();
  // The count no longer includes this node, so with three siblings an index of 9 is clamped to 2,
  // the last place.
  up->below.insert(up->below.begin() + std::clamp(index, 0, up->childCount()), std::move(self));
}

void Node::SetParent(Node& parent, Keep keep) {
  if (parent.IsWithin(*this)) throw std::logic_error("cannot move " + Path() + " into itself");
  // Measured before the move, as all three depend on the old parent.
  const Affine oldSpace = up->worldTransform();
  const Vec2 place = worldPosition(), extent = rect().size;
  parent.below.push_back(Detach());
  up = &parent;

  if (const auto inverse = parent.worldTransform().Inverse(); inverse && keep == Keep::World) {
    // Leads from the old parent's space into the new one's. Its axis lengths go into the scale and
    // its angle into the rotation: leaving a parent turned by 90 degrees for an unturned one adds
    // 90.
    const Affine change = *inverse * oldSpace;
    // A mirrored change cannot be expressed by turning, so it flips the x scale and the sense of
    // the rotation.
    const float mirror = change.Determinant() < 0 ? -1 : 1;
    scale *= Vec2{mirror * glm::length(change.x), glm::length(change.y)};
    rotation.z = mirror * rotation.z + glm::degrees(std::atan2(-change.y.x, change.y.y));
    SetRectSize(extent);
    SetWorldPosition(place);
  }
  RefreshActive();
}

bool Node::IsWithin(const Node& ancestor) const { return this == &ancestor || (up && up->IsWithin(ancestor)); }

Node& Node::AddChild(std::string childName) {
  Node& child = *below.emplace_back(std::make_unique<Node>());
  child.name = std::move(childName);
  child.layer = layer;
  child.up = this;
  child.awake = awake;
  child.serial = tumbo::Get<SceneTree>().NextSerial();
  return child;
}

Node& Node::Assemble(std::string childName, const std::function<void(Node&)>& build) {
  Node& child = AddChild(std::move(childName));
  // Hooks wait until `build` is done, so that OnCreate finds the whole subtree in place.
  tumbo::Get<SceneTree>().WithHooksHeld([&] { build(child); });
  return child;
}

Node* Node::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : below) {
    if (child->name != path.substr(0, slash)) continue;
    // Siblings may share a name, so a dead end under one goes on to the next: "a/b" is found under
    // the second "a" if the first has no "b".
    if (Node* found = slash == path.npos ? child.get() : child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The root's name is left out, except for the root itself.
std::string Node::Path() const { return up && up->up ? up->Path() + "/" + name : name; }

Component& Node::Attach(std::unique_ptr<Component> part) {
  Component& added = *parts.emplace_back(std::move(part));
  // Set before Welcome, since hooks may ask for node().
  added.home = this;
  tumbo::Get<SceneTree>().Welcome(added);
  return added;
}

std::vector<Component*> Node::ComponentsBelow() const {
  std::vector<Component*> all;
  CollectComponents(*this, all);
  return all;
}

void Node::Destroy() {
  // The flag keeps a node from being queued twice.
  if (!std::exchange(doomed, true)) tumbo::Get<SceneTree>().doomedNodes.push_back(*this);
}

void Node::DestroyAfter(float seconds) { tumbo::Get<Scheduler>().Start(*this, DestroyLater(*this, seconds)); }

void Node::DestroyChildren() {
  for (const auto& child : below) child->Destroy();
}

// Kills the handles of the whole subtree in one pass, ahead of any destructor in it.
void Node::Expire() {
  ExpireHandles();
  for (const auto& part : parts) part->ExpireHandles();
  for (const auto& child : below) child->Expire();
}

Node& SceneRoot() { return Get<SceneTree>().root(); }

Node* FindNode(std::string_view path) { return Get<SceneTree>().FindActive(path); }

}  // namespace tumbo
