// The controllers of the single choice and of the sound quiz. They put the question's layout into the scene, which does
// the rest.
#pragma once

#include "core/screen.h"
#include "games/choice/layout_table.h"

namespace tumbo {

// Followed by a layout's template name.
inline constexpr char kLayoutTemplates[] = "SingleChoice/Prefab/";

class ChoiceController : public ScreenBase {
 public:
  Handle<Node> mainArea;

 protected:
  explicit ChoiceController(SceneIndex scene) : scene(scene) {}

  void OnCreate() override;
  void OnStart() override;
  virtual std::optional<LayoutChoice> ChooseLayout(int subType) const = 0;

 private:
  Routine LoadGameMould();
  SoundEnum IntroClip() const;

  SceneIndex scene;
};

class SingleChoiceManager : public ChoiceController {
 public:
  SingleChoiceManager() : ChoiceController(SceneIndex::SingleChoice) {}

 protected:
  std::optional<LayoutChoice> ChooseLayout(int subType) const override;
};

class SoundManager : public ChoiceController {
 public:
  SoundManager() : ChoiceController(SceneIndex::SoundGame) {}

 protected:
  std::optional<LayoutChoice> ChooseLayout(int subType) const override { return SoundQuizLayout(subType); }
};

}  // namespace tumbo
