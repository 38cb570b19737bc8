// The route puzzle: the leader crosses a board of 40 cells route by route. Each route has a gap; of three bars of
// squares, two fill it together, and then the leader walks the route. Two stages, each with its own backdrop, music
// and routes; at the end the level's progress is stored and posted, and the map opens again.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/thinking/route_rules.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

// One board cell: its underlay, the frame of a cell still to fill, and the fill.
class LogicalThinkingRoute : public SingletonBaseUI<LogicalThinkingRoute> {
 public:
  Handle<Image> route, routeframe, routefill;

 protected:
  void OnCreate() override;
};

class LogicalThinkingGame : public SingletonBaseUI<LogicalThinkingGame> {
 public:
  static void BuildScene(Builder scene);
  static void RegisterTemplates();

  Handle<Node> GameCanvas, gameparent, routeParent, leaderLayer, routeendMask, handHandle, RayCastMask;
  Handle<Image> gamebg, optionbg, handSprite;
  Handle<Button> ReturnBtn;
  std::array<Handle<Button>, 3> choicelist;
  Handle<SkeletonView> Skeleton_openshow, Skeleton_leader, Skeleton_stagebg, Skeleton_routeend;
  EdgeMasks masks;

  int stage = 1, routenums = 1, stage1route = 0, stage2route = 0;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ResInits();
  void Inits(int stageNum);
  void currentgameroute(int routenum);
  Routine createOptions();
  void optionsGrid(int optionnum, Button& parent);
  void clickOption(int index);
  Routine answerRight(int index);
  Routine leaderMove();
  void stageEnd();
  void resetInist();
  void resetOption();
  void stageChange(int stageNum);
  void Initsstage2();
  Routine NoviceGuidanceTip(float audioTime);
  void GameFinsidh();
  Routine LogicThinkSubmitResult(int passed, int located);
  void PlaceLeader(int cell);
  void LeaderLoop(std::string_view name);
  void LeaderOnce(std::string_view name);
  Handle<SoundSource> Play(const std::string& name, bool loop = false);
  std::span<const thinking::RouteStep> StageSteps() const;

  std::string basePath, commonKey;
  std::array<std::vector<thinking::RouteStep>, 2> stages;
  std::vector<Handle<LogicalThinkingRoute>> cells;
  thinking::Route current;
  std::array<int, 3> optionSquares{};
  int choicetotalnum = 0, fillindex = 0, routetrueindex = 0, indexnum = 0;
  bool filling = false, finished = false;
  Handle<SoundSource> music, voice;
  RoutineHandle guide;
};

}  // namespace tumbo
