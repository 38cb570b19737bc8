// The two audio scenes, which page 45 of the demo scene opens with its music playing. Both act on the one audio
// manager, which outlives scene changes; they make one if there is none.
#pragma once

#include "util/demos/stage.h"

namespace tumbo::demos {

class AudioSceneController : public Component {
 public:
  struct Wire {
    const char* button;  // The name of the scene's button, and its caption.
    const char* caption;
    void (*onClick)();
  };

  explicit AudioSceneController(std::span<const Wire> table) : table(table) {}

  // By the name of the field.
  Handle<Button> Find(std::string_view name) const;

 protected:
  void OnStart() override;

 private:
  std::span<const Wire> table;
};

// "AudioPlayScene1": an effect, a change of music, pause and resume, the other scene and the way back.
class Scene1Controller final : public AudioSceneController {
 public:
  Scene1Controller();
};

// "AudioPlayScene2": the other music, stopping everything or all but the music, and the first scene.
class Scene2Controller final : public AudioSceneController {
 public:
  Scene2Controller();
};

void RegisterAudioDemos();

}  // namespace tumbo::demos
