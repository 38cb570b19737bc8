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
  // Whether the scene is named when it opens.
  virtual bool NamesScene() const { return true; }
  // The sound quiz places its layout a frame after it starts, the single choice at once.
  virtual bool PlacesLater() const { return false; }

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
  // An age band that is no number stops the reading of the question before the scene is named.
  bool NamesScene() const override;
};

class SoundManager : public ChoiceController {
 public:
  SoundManager() : ChoiceController(SceneIndex::SoundGame) {}

 protected:
  std::optional<LayoutChoice> ChooseLayout(int subType) const override { return SoundQuizLayout(subType); }
  bool PlacesLater() const override { return true; }
};

}  // namespace tumbo
