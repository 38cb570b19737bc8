/*
 * Records load requests and carries them out in SwitchIfAsked: the old scene is destroyed, the new
 * one is built with its creation hooks held, and signals tell of the change. A SceneLoad and its
 * copy in `pending` share one State, so a Release through either reaches the same request.
 */
#include "engine/scene/scenes.h"

#include "engine/base/doorbell.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_tree.h"

namespace tumbo {

void Scenes::Register(std::string name, Build build, std::optional<int> index) {
  if (index) names[*index] = name;
  builds[std::move(name)] = std::move(build);
}

SceneLoad Scenes::Load(std::string name) {
  SceneLoad load;
  load.state->name = std::move(name);
  return pending.emplace_back(load);
}

SceneLoad Scenes::Load(int index) { return Load(names.contains(index) ? names[index] : std::to_string(index)); }

int Scenes::currentIndex() const {
  for (const auto& [index, name] : names) {
    if (name == currentName) return index;
  }
  return -1;
}

void Scenes::SwitchIfAsked() {
  std::optional<std::string> next;
  std::erase_if(pending, [&](const SceneLoad& load) {
    // Only `pending` still refers to this request, so nobody is left to release it; a held one is
    // then dropped.
    const bool forgotten = load.state.use_count() == 1;
    if (load.state->held) return forgotten;
    next = load.state->name;
    // Done even when the name turns out to be missing, so a routine awaiting the load goes on.
    return load.state->done = true;
  });
  if (!next) return;
  if (!Has(*next)) {
    LogError("no scene is registered as {}", *next);
    return onMissing.Emit(*next);
  }

  auto& tree = Get<SceneTree>();
  tree.DestroyScene();
  if (opened++ > 0) onUnloaded.Emit(currentName);
  currentName = *next;
  tree.WithHooksHeld([&] { builds[currentName](tree.root()); });
  onLoaded.Emit(currentName);
  // Its starts need no time to pass, so the host need not sleep before running them.
  Engine::Current().doorbell()->Ring();
}

SceneLoad LoadScene(std::string name) { return Get<Scenes>().Load(std::move(name)); }

SceneLoad LoadScene(int index) { return Get<Scenes>().Load(index); }

}  // namespace tumbo
