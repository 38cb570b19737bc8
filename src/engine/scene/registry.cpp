/*
 * Turns names into live nodes and components by running the function stored under them, and logs a
 * miss.
 */
#include "engine/scene/registry.h"

namespace tumbo {

Node* Registry::Instantiate(std::string_view path, Node& parent) const {
  const auto found = templates.find(path);
  if (found == templates.end()) {
    LogError("no template is registered as {}", path);
    return nullptr;
  }
  // Without a slash, npos + 1 wraps to 0, so the whole path becomes the name.
  return &parent.Assemble(std::string(path.substr(path.rfind('/') + 1)), found->second);
}

Component* Registry::Attach(std::string_view name, Node& node) const {
  const auto found = components.find(name);
  if (found == components.end()) {
    LogError("no component is registered as {}", name);
    return nullptr;
  }
  return &found->second(node);
}

}  // namespace tumbo
