// The home screen of the character park: one learning month at a time, with its three levels, the bar of characters
// learned with four treasure boxes, a lion and a medal, the rules, the achievements and the way out.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "games/cnchar/park/park_rules.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

// On the open month list: shows its background while the list is open.
class ChineseCharacterdropdown : public Component {
 public:
  Handle<Image> bg;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

class ChineseCharacterSelectLevelManager final : public SingletonBaseUI<ChineseCharacterSelectLevelManager> {
 public:
  Handle<Node> gameCanvas, gameparent, btnparents, encourageMask, rayCastMask, stagenumParent, ruleMask;
  Handle<Image> gamebg, Dropdownimg, dropdoenbg, btnlevel1, btnlevel2, btnlevel3, sliderbg, sliderfill, returnBtn;
  Handle<Image> ruledescriptionImg, ruledescriptionBg, rulecloseImg, learnedwordimg;
  Handle<Dropdown> dropdown;
  Handle<Node> DropTemplate;
  Handle<Slider> slider;
  Handle<Button> sliderbtn, ruledescription, ruleclose, returnButton;
  Handle<Text> ruletext, numtxt, numtxt2;
  std::array<Handle<Text>, 4> stagenum;
  std::array<Handle<SkeletonView>, 4> treasurebox;
  Handle<SkeletonView> Skeleton_lion, Skeleton_medal;
  EdgeMasks masks;

  std::vector<std::string> opDic;
  std::string animpath, materialpath, commonKey;
  float ratio = 1, ratioPhone = 1;

  // The progress display.
  float currentfinishWords = 0, currentfinishWordsInto = 0, currentword = 0;
  int wordnum = 0;
  bool issliderrun = false, issliderrunend = false, isprogressmovesound = false;
  float valuetime = 0;
  park::Thresholds thresholds{};

  void OnValueChanged(int index);
  void LevelClick(int level);
  static std::string ReturnfinishCharact(int count);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void AdaptationPhoneAndPad();
  void PlaceMonthList();
  void AddMonthOption();
  void Inits();
  void StartSetUp();
  Routine monthlyResDload();
  Routine LoadSource();
  void animPath(std::string_view name);
  void lockLevel(int level);
  void StartLevel(int level, bool firstPlayCheck, std::optional<int> unlocks);
  void OnclickLevelBI();
  void PlayMonthSound(std::string_view folder, std::string_view file);
  void LoadMonthPicture(Handle<Image> target, std::string_view file, bool sliced = false);
  void LoadSizedPicture(Handle<Image> target, const FileRecord& file);
  Task<SkeletonRef> LoadFigure(std::string bundle);
  const model::ChineseCharactermonthCartoon* ShownMonth() const;

  // The progress display, in its own file.
  bool ProgressSetUp();
  void treasureboxPos();
  void progressAnimState();
  Routine learnWordTxt();
  Routine progressmoveSound(float seconds);
  Routine openbox(int box);
  Routine medalsetAnim();

  bool rulesBound = false;
  RoutineHandle setUp;
};

}  // namespace tumbo
