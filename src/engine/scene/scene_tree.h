// Owns the nodes and calls their components' hooks at the right moments. Games use Node and Component instead.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

namespace tumbo {

class SceneTree {
 public:
  Node& root() { return top; }
  Node* FindActive(std::string_view path);

  // Runs `build`, and only then the creation hooks of what it added, in the order it added them.
  void WithHooksHeld(const std::function<void()>& build);

  // Destroys, at once, every top node that is not kept across scenes.
  void DestroyScene();

 private:
  friend class Component;
  friend class Engine;
  friend class Node;

  uint64_t NextSerial() { return ++serials; }
  void Welcome(Component& component);

  void RunStarts();
  void RunFixedUpdates() { RunOnStarted(&Component::OnFixedUpdate); }
  void RunUpdates() { RunOnStarted(&Component::OnUpdate); }
  void RunOnStarted(void (Component::*hook)());
  void RunFocus(bool focused);
  void Deliver(std::string_view object, std::string_view method, const std::string& text);
  void RunDestroys();
  void DestroyEverything();

  Node top;
  uint64_t serials = 0;
  int holds = 0;
  std::vector<Handle<Component>> all, held, unstarted, doomedComponents;
  std::vector<Handle<Node>> doomedNodes;
};

}  // namespace tumbo
