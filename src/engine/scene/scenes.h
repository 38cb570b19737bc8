// The scenes of the program, and the change from one to the next.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/signal.h"

namespace tumbo {

// A requested scene change. A routine that outlives the scene can await it.
class SceneLoad {
 public:
  // A held load leaves the current scene running until it is released, which may be never.
  SceneLoad Hold() const {
    state->held = true;
    return *this;
  }
  void Release() const { state->held = false; }
  bool IsDone() const { return state->done; }

 private:
  friend class Scenes;

  struct State {
    std::string name;
    bool held = false, done = false;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

class Scenes {
 public:
  // Puts the scene's top nodes under the root. A function that takes a Builder fits too.
  using Build = std::function<void(Node& root)>;

  // Registering a name again replaces the scene and keeps its index.
  void Register(std::string name, Build build, std::optional<int> index = {});
  bool Has(std::string_view name) const { return builds.contains(name); }

  // The change happens at the end of the frame. Of several asked for in one frame, the last wins.
  SceneLoad Load(std::string name);
  SceneLoad Load(int index);
  SceneLoad Reload() { return Load(currentName); }

  const std::string& current() const { return currentName; }
  // -1 when the current scene has no index.
  int currentIndex() const;
  // How many scenes were opened so far, which tells one visit to a scene from the next.
  int visits() const { return opened; }

  // The old scene is gone, and the new one is not built yet.
  Signal<const std::string&> onUnloaded;
  // The new scene's creation hooks have run.
  Signal<const std::string&> onLoaded;
  // A scene that nobody registered was asked for; the current one stays.
  Signal<const std::string&> onMissing;

 private:
  friend class Engine;

  void SwitchIfAsked();

  std::map<std::string, Build, std::less<>> builds;
  std::map<int, std::string> names;
  std::vector<SceneLoad> pending;
  std::string currentName;
  int opened = 0;
};

SceneLoad LoadScene(std::string name);
SceneLoad LoadScene(int index);

}  // namespace tumbo
