// The end panel of the second-generation thinking games: when the game's fifth page is over it reports the level,
// shows the end picture or end animation, brings in three stars one after another, posts the result, and goes back
// to the map by way of the loading scene, about 3.7 s later.
#pragma once

#include <array>

#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"

namespace tumbo {

class ThinkGmaeEnd : public SingletonBaseUI<ThinkGmaeEnd> {
 public:
  // On a canvas above the games.
  static void BuildPanel(Builder canvas);

  Handle<Node> gameOverPanel, panelMask, SmallAge, endMask;
  Handle<Image> bg, tumboImg;
  std::array<Handle<Image>, 3> stars;
  Handle<SkeletonView> Skeleton_jwend;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void AdaptUI();
  Routine LoadSource();
  void GameOverUIShow();
  Routine SmallAndOldAgeEnd();
  void CalculateResultsThinkV2();

  float ratio = 1;
  bool opened = false;
};

}  // namespace tumbo
