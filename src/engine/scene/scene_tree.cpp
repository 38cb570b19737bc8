/*
 * Drives components from their first Sync to their removal. Welcome gives a component its serial
 * and lists it in `all`, which the update and focus passes walk by index because hooks can add to
 * it. Destruction is deferred: nodes and components wait in the doomed lists until RunDestroys
 * retires and frees them, and dead handles are then swept from `all`.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>

#include "engine/base/log.h"

namespace tumbo {

// An inactive node ends the search of its whole branch. For "Menu/Play" the walk matches nodes
// named "Menu" and asks them for "Play"; of several hits the lowest serial wins.
Node* SceneTree::FindActive(std::string_view path) {
  const size_t slash = path.find('/');
  Node* oldest = nullptr;
  const auto visit = [&](const auto& self, Node& node) -> void {
    if (!node.active()) return;
    if (node.name == path.substr(0, slash)) {
      Node* found = slash == path.npos ? &node : node.Find(path.substr(slash + 1));
      if (found && found->activeInTree() && (!oldest || found->serial < oldest->serial)) oldest = found;
    }
    for (const auto& child : node.children()) self(self, *child);
  };
  for (const auto& node : top.children()) visit(visit, *node);
  return oldest;
}

void SceneTree::Welcome(Component& component) {
  component.serial = NextSerial();
  component.held = holds > 0;
  all.push_back(component);
  if (component.held) held.push_back(component);
  component.Sync();
}

void SceneTree::WithHooksHeld(const std::function<void()>& build) {
  ++holds;
  Guarded(build);
  if (--holds > 0) return;
  // Only the outermost build gets here. The list is swapped out first, so a hook that builds more
  // fills a fresh one, and the flags all drop before the first Sync.
  const auto built = std::exchange(held, {});
  for (const auto& component : built) component->held = false;
  for (const auto& component : built) component->Sync();
}

void SceneTree::RunStarts() {
  // OnStart may queue more, so rounds go on until none are left. `started` is set before the hook,
  // so a component queued twice starts once.
  while (!unstarted.empty()) {
    auto due = std::exchange(unstarted, {});
    std::erase_if(due, [](const auto& component) { return !component; });
    std::ranges::sort(due, {}, [](const auto& component) { return component->serial; });
    for (const auto& component : due) {
      if (component->live && !std::exchange(component->started, true)) Guarded([&] { component->OnStart(); });
    }
  }
}

void SceneTree::RunOnStarted(void (Component::*hook)()) {
  for (size_t i = 0; i < all.size(); ++i) {
    Component* component = all[i].get();
    if (component && component->live && component->started) Guarded([&] { (component->*hook)(); });
  }
}

void SceneTree::RunFocus(bool focused) {
  for (size_t i = 0, count = all.size(); i < count; ++i) {
    Component* component = all[i].get();
    if (component && component->node().activeInTree()) Guarded([&] { component->OnFocus(focused); });
  }
}

void SceneTree::Deliver(std::string_view object, std::string_view method, const std::string& text) {
  Node* node = FindActive(object);
  if (!node) return LogWarning("no object {} to receive {}", object, method);
  for (size_t i = 0, count = node->parts.size(); i < count; ++i) {
    Guarded([&] { node->parts[i]->OnMessage(method, text); });
  }
}

void SceneTree::RunDestroys() {
  // A destroy hook may doom more, hence the rounds.
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    const auto components = std::exchange(doomedComponents, {});
    const auto nodes = std::exchange(doomedNodes, {});
    // Retire runs on all that this round dooms before any of it is removed, so it can still reach
    // the others.
    for (const auto& component : components) {
      if (component) component->Retire();
    }
    for (const auto& node : nodes) {
      if (!node) continue;
      for (Component* component : node->ComponentsBelow()) component->Retire();
    }

    for (const auto& handle : components) {
      Component* component = handle.get();
      if (!component) continue;
      component->ExpireHandles();
      auto& parts = component->node().parts;
      const auto place = std::ranges::find(parts, component, &std::unique_ptr<Component>::get);
      // Held until the end of this step, so the destructor runs after `parts` has closed the gap.
      const auto leaving = std::move(*place);
      parts.erase(place);
    }
    for (const auto& handle : nodes) {
      Node* node = handle.get();
      if (!node) continue;
      node->Expire();
      // The returned owner is dropped at once, which frees the node and what is below it.
      node->Detach();
    }
    std::erase_if(all, [](const auto& component) { return !component; });
  }
}

void SceneTree::DestroyScene() {
  for (const auto& node : top.children()) {
    if (!node->persistent) node->Destroy();
  }
  RunDestroys();
}

void SceneTree::DestroyEverything() {
  // The scene goes first, since its last hooks still count on what lives for the run.
  DestroyScene();
  top.DestroyChildren();
  RunDestroys();
}

}  // namespace tumbo
