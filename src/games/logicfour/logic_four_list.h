// The logic-four level map, scene "LogicFourList": pages of ten levels after the guide level, the child's progress
// on them, the page arrows, the story and skin panels, the points shop, fireworks over a completed page and the
// advert strip. A touch on a level opens its game through the loading scene.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "games/logicfour/map_rules.h"
#include "ui/theme_map_exits.h"

namespace tumbo {

class LogicFourListManager : public SingletonBaseUI<LogicFourListManager> {
 public:
  static void BuildScene(Builder scene);

  void ExecuteUIEvent(UIEventCode code, const EventData& data) override;
  // The guide is 0, icon i is i + 1.
  void Click(int index);

  Handle<Image> bg, guideLevel, guideArrow, integralRect;
  std::vector<Handle<Image>> levelList, progress, arrowList, skinPreviewList;
  Handle<Button> next, previous, returnBtn, story, skin, shop;
  Handle<Node> raycast, storyList, skinList, storyPanel, skinShowPanel;
  Handle<Text> integral;
  Handle<SkeletonView> yanhua;
  Handle<AdvertStrip> ad;
  // The map's own sounds: a level or the way back touched, a story or skin list opened, a page turned.
  ClipRef clickLevel, clickSkinOrStory, TurnPage;

  const logicfour::MapProgress& mapProgress() const { return numbers; }
  int curr_Level() const { return numbers.currLevel(); }
  bool storyEnd = true;
  // Once the service's list is on the map and the page's story is told; until then the icons show no progress.
  bool listDrawn = false;

 protected:
  void OnCreate() override;

 private:
  void AdaptUI();
  Routine GetGameList();
  Routine EnterGameInfo(std::string reply);
  Routine UpdateInfo();
  Routine PreviewMode();
  Routine PageBackground(int page);
  Routine LetFireworks();
  Routine BackScenePlayAudio();
  float playHintAudio();
  Routine CreatSpine();
  Routine DressMap();
  Routine LoadDiffVersionRes();
  void ArrowMove(Image& arrow);
  void NextPage();
  void PreviousPage();
  void AutoPlayCartoon();
  Routine GuideSkinRecord(int sort);
  void GetSkinPrev();
  void ShowCurrPageSkinPreview();
  Routine CloseSkinPreview();
  Routine ShowSkin();
  void PlayVoice(const std::string& name);
  void PlayMapSound(const ClipRef& clip);
  float VoiceLength(const std::string& name) const;
  bool IconsNeverCome(int page);
  const Sprite* PagePicture(int page, bool passed, int icon) const;

  logicfour::MapProgress numbers;
  std::vector<model::GameSkinClass> skin2;
  std::map<int, std::string> unlockSkinDic;
  std::map<std::string, ClipRef> voices;
  bool allDone = false;
  Tween sequence;
};

}  // namespace tumbo
