// The first-generation thinking game: three topics a level, each a spoken question over a row of pictures. A wrong
// pick asks again; a right one plays its animation and opens the next topic, whose files arrived meanwhile. After the
// third the level is stored and posted, and the map opens. It is also level 1 of the route puzzles' map.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

class ThinkingGame : public SingletonBaseUI<ThinkingGame> {
 public:
  static void BuildScene(Builder scene);
  static void RegisterTemplates();

  Handle<Node> GameCanvas, gameparent, optionparent, loadpage, RayCastMask;
  Handle<Image> bg, GameMainPanel;
  Handle<Button> ReturnBtn;
  Handle<SkeletonView> Skeleton_openshow, Skeleton_feedbacktrue, Skeleton_feedbackfalse, Skeleton_jw;
  EdgeMasks masks;
  std::vector<Handle<Button>> option;

  // The name of the right option, and whether the question waits for a tap.
  std::string answer() const { return std::string(topic.quesContents->answer); }
  bool isAsking() const { return questionAsked && !cutRemind; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine LoadSource();
  void Inits();
  void LoadNexttopic();
  Routine InsOptions();
  Routine Question();
  Routine TipSound();
  Routine Correctanswer(Handle<Button> picked);
  Routine Wronganswer(Handle<Button> picked);
  Routine jumpScene();
  void GameFinish();
  void CalculateResults(int level);
  Task<std::vector<ClipRef>> LoadBundle(std::string name, Handle<SkeletonView> view, std::string asset);
  void BindSounds(SkeletonView& view, const std::vector<ClipRef>& clips);
  bool IsRouteTheme() const;
  Handle<SoundSource> Music() const;

  TestDetails topic;
  std::string commonKey;
  std::vector<ClipRef> openingSounds, rightSounds, wrongSounds;
  bool cutRemind = false, questionAsked = false;
  RoutineHandle reminder;
};

}  // namespace tumbo
