// Things reached by name or by type, so that one layer can use what a later one provides.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace tumbo {

class Registry {
 public:
  // A template fills the fresh node that it is given. A function that takes a Builder fits too.
  void AddTemplate(std::string path, std::function<void(Node&)> build) {
    templates[std::move(path)] = std::move(build);
  }
  bool HasTemplate(std::string_view path) const { return templates.contains(path); }
  // A new child of `parent`, named by the last step of the path. Null when nobody registered the path.
  Node* Instantiate(std::string_view path, Node& parent) const;

  template <class T>
  void AddComponent(std::string name) {
    components[std::move(name)] = [](Node& node) -> Component& { return node.Add<T>(); };
  }
  bool HasComponent(std::string_view name) const { return components.contains(name); }
  // Adds the component of that name to `node`. Null when nobody registered the name.
  Component* Attach(std::string_view name, Node& node) const;

 private:
  std::map<std::string, std::function<void(Node&)>, std::less<>> templates;
  std::map<std::string, std::function<Component&(Node&)>, std::less<>> components;
};

inline Node* Instantiate(std::string_view path, Node& parent) { return Get<Registry>().Instantiate(path, parent); }

// Where a class keeps its `Instance`: one weak handle per type and run.
template <class T>
Handle<T>& InstanceSlot() {
  return Get<Handle<T>>();
}

// The component T that lives for the run, made on first use on a node of that name that is kept across scenes.
template <class T>
T& RunLong(std::string_view nodeName) {
  Handle<T>& slot = InstanceSlot<T>();
  if (!slot) {
    SceneRoot().Assemble(std::string(nodeName), [&](Node& node) {
      node.KeepAcrossScenes();
      slot = node.Add<T>();
    });
  }
  return *slot;
}

}  // namespace tumbo
