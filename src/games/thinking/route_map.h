// The route puzzles' level map: four levels, one a page, on a strip that the arrows or a sideways swipe turn. Level 1
// is a first-generation thinking level over three topics; levels 2 to 4 are route puzzles.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/builder.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

class LogicalThinkingList;

// Turns the map's page on a sideways swipe of more than 5 pixels, one page a swipe.
class LogicThinkSlideLongPress : public Component {
 public:
  enum class GestureState { Null, Up, Down, Left, Right, Long };

  Handle<LogicalThinkingList> logicthinklist;
  bool isOpenleft = false, isOpenright = false;

 protected:
  void OnUpdate() override;

 private:
  Vec2 mousePos;
  bool pressCounts = false;
  GestureState gestureState = GestureState::Null;
};

class LogicalThinkingList : public SingletonBaseUI<LogicalThinkingList> {
 public:
  static void BuildScene(Builder scene);

  void leftMove();
  void rightMove();

  Handle<Node> GameCanvas, gameparent, btnparents, levelMove, RayCastMask;
  Handle<Image> gamebg;
  Handle<Button> leftBtn, rightBtn, ReturnBtn;
  std::array<Handle<Button>, 4> gamelevels;
  EdgeMasks masks;
  Handle<LogicThinkSlideLongPress> slide;
  Handle<SoundSource> audiosounds, music;
  ClipRef weikaifangSound, jiesuoSound;
  int ClearedLevel = 0, CurrentPosLevel = 0;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Inits();
  Routine ResInits();
  void LevelPos();
  void Page(float by);
  void Butswitch();
  Routine OnClick(int num);
  Routine levelAfter(int sub);
  void NotOpen();
  void PlayOnce(const std::string& name);
  std::string Key(std::string_view name) const;

  std::string basePath;
  Sprite greysp, yelloesp;
  bool opening = false;
};

}  // namespace tumbo
