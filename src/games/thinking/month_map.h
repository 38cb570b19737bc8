// The second-generation thinking map: seven months of three sub-levels in a vertical list, two months a page, turned
// by the page buttons or an upward or downward swipe. A click on an open or finished sub-level opens its game by way
// of the loading scene, which brings the child back to the page the child left.
#pragma once

#include <array>

#include "core/screen.h"
#include "engine/ui/builder.h"
#include "ui/finger_drag.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

class ThinkingGameListV2;

// Turns one page a press, once the pointer has moved 5 % of the screen's width mainly up or down.
class ThinkGameFingerDrag : public FingerDrag {
 public:
  ThinkGameFingerDrag();

  Handle<ThinkingGameListV2> thinkgame;
};

// One month: its title picture and three sub-levels with their badges and locks.
class ThinkingGameListLevel : public Component {
 public:
  std::array<Handle<Image>, 3> levels, displayicons, lockimgs;
  std::array<Handle<Button>, 3> buttons;
  Handle<Image> leveltitle;
  std::array<std::string, 3> lockstates;
  int levelindex = 0;

  void ResNetworkLoad(int index);
  void LevelOnclick(int sub);

 protected:
  void OnStart() override;

 private:
  Routine LoadSource();
  Routine Lockstr(std::string state);
};

class ThinkingGameListV2 : public SingletonBaseUI<ThinkingGameListV2> {
 public:
  static void BuildScene(Builder scene);
  // The month node that the list makes seven of.
  static void RegisterTemplates();

  void NextPage();
  void PreviousPage();
  void TurnToPage();
  void LevelPageChange();
  void UpdateBtnStatus();
  void LevelUnlock();

  static constexpr int page = 4;
  float length = 0;
  bool raycastStatus = false;
  bool islevelend = false;
  std::vector<std::string> levelnumlist;
  std::string ThinkV2Key;
  std::array<Handle<ThinkingGameListLevel>, 7> nodes;

  Handle<Node> GameCanvas, gameparent, titleparent, gametitle, levelContent, LevelViewport, RayCastMask;
  Handle<Image> bg;
  Handle<Button> pre, next, btn_return;
  EdgeMasks masks;
  Handle<ThinkGameFingerDrag> drag;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Inits();
  void IntolistOnce();
  void ResNetworkLoad();
  Routine LoadlocalRes();
  Routine InsLevels();
  void displayStar(int index);
  void ScrollTo(int target, std::function<void()> done);
  std::string Key(std::string_view name) const { return ThinkV2Key + std::string(name); }
};

}  // namespace tumbo
