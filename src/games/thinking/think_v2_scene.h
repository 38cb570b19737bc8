// The scene "ThinkingGameV2": a canvas for each of the three second-generation thinking games, of which the level's
// subType shows one, the end panel over them and the pause window on top.
#pragma once

#include <string_view>
#include <vector>

#include "core/screen.h"
#include "engine/ui/builder.h"

namespace tumbo {

// A game of the scene: the subType that asks for it, and the builder of its hidden canvas.
struct ThinkV2GameRow {
  std::string_view subType;
  Handle<Node> (*buildCanvas)(Builder scene);
};
const std::vector<ThinkV2GameRow>& ThinkV2Games();

class ThinkV2Manager : public SingletonBaseUI<ThinkV2Manager> {
 public:
  static void BuildScene(Builder scene);
  static void RegisterTemplates();

  // The canvases of the click, memory and pair games; empty for a game this build lacks.
  Handle<Node> GameCanvasGame1, GameCanvasGame2, GameCanvasGame3;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  std::vector<std::pair<std::string_view, Handle<Node>>> canvases;
  Handle<Node> shown;
};

}  // namespace tumbo
