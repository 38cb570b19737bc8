// The park's achievements: a badge for each month, paged one at a time, the characters learned this year counted up
// against the year's total, a figure that speaks about it, and the month details panel.
#pragma once

#include <map>

#include "core/screen.h"
#include "engine/audio/clip.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/button.h"

namespace tumbo {

class Bundle;
class ChineseCharacterAchievementManager;

enum class AudioEnum { finishChange, openAchieve, openAchieveBut0Finish, clickDetailUnopened, wordsFinishChanged };

class BadgeItem final : public SingletonBaseUI<BadgeItem> {
 public:
  Handle<Image> bg;
  Handle<Text> text, noObtain;
  std::string itemMonth;
  bool isGray = false;
  Handle<ChineseCharacterAchievementManager> chineseCharacterAchievementManager;

  void Init(std::string month, Handle<ChineseCharacterAchievementManager> manager);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  Routine Turn();
};

class MonthDetailsItem final : public SingletonBaseUI<MonthDetailsItem> {
 public:
  Handle<Text> monthText, wordsText;
  Handle<Image> repairImg, lockImg, img;
  std::string month;
  bool isOpen = false;
  Handle<ChineseCharacterAchievementManager> achievementManager;

  void Init(int monthNumber, Handle<ChineseCharacterAchievementManager> manager, const Sprite& itemBg,
            const Sprite& buke, const Sprite& suo, const Sprite& star);

 protected:
  void OnCreate() override;
};

class MonthDetailsManager final : public SingletonBaseUI<MonthDetailsManager> {
 public:
  Handle<Button> close;
  Handle<Image> closeImg, bg;
  Handle<Node> content, mask;
  Handle<ChineseCharacterAchievementManager> achievementManager;
  Sprite itemBg, buke, suoSp, star;
  std::vector<Handle<MonthDetailsItem>> cards;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine GetABPack();
  void CreatItems();
};

class ChineseCharacterAchievementManager final : public SingletonBaseUI<ChineseCharacterAchievementManager> {
 public:
  Handle<Node> canvas, gamePanel, maskBg, leftRect, rightScroll, content, monthDetailsPanel, btnparents;
  Handle<Button> returnBtn, preBtn, nextBtn, detailBtn;
  Handle<Image> returnImg, preImg, nextImg, detailImg, myAchievement, myBadge, bg, allWordsImg, scrollImg, viewportImg;
  Handle<Text> finishText, finish2Text, slashText, allText;
  Handle<SkeletonView> skeletonGraphic;

  int currPage = 0, allPage = 0, wordnum = 0;
  bool beStop = false, clickOhterBtn = false;
  std::map<std::string, std::vector<ClipRef>> audioDic;
  std::vector<Handle<BadgeItem>> badges;

  const std::vector<ClipRef>& Clips(AudioEnum kind) const;
  void HandleAnimationComplete();
  // Back to idle, where the figure is there already.
  void Idle();
  bool Loaded() const { return skeletonGraphic && skeletonGraphic->data(); }

  // An error raised on this screen, by its bundle or by a picture that cannot be read, stops the screen behind the
  // dialog: the count, the voice and the wait for the strip's frame end there.
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void Adapt() override;
  void OtherButton();
  Routine GetABPack();
  Routine CreatItems();
  Routine MoveScroll(bool right);
  void ButtonsByPage();
  Routine GetDetails();
  Routine learnWordTxt(int target);
  float Speak(AudioEnum kind);
  void PlayFigure(int animation, bool loop, bool idleAfter);
};

// A sprite of a picture in a bundle, or none.
Sprite BundleSprite(const Bundle& bundle, std::string_view name, float border = 0);

}  // namespace tumbo
