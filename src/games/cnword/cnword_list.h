// The first park's level list: today's three levels with their stars, the calendar, the month's bar of stars with
// its cups, the trophy button and the spoken guides. A level button draws the level's questions from today's slice
// and goes through the loading scene to the word game.
#pragma once

#include <array>

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/net/http_call.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/cnword/daily_slices.h"

namespace tumbo {

class Button;
class Slider;
class Text;

// The list's entries in the store.
class CNWLocal : public SingletonBaseUI<CNWLocal> {
 public:
  static constexpr std::string_view ABname = "spine.action_baowu", CartoonName = "baowu_SkeletonData",
                                    CartooncLipsName = "loop";
  cnword::ParkKeys Keys() const;

 protected:
  void OnCreate() override { GetMainInfo(); }
};

class CNWordListMain : public SingletonBaseUI<CNWordListMain> {
 public:
  static constexpr int EverydayLNum = 3;
  static constexpr float Starsmooth = 10;

  Handle<Node> SafeArea, BG, Window, Calendar, ReturnWindow, GuideHand, Information, Mask, CNWCupAnimF, CartoonTrophy;
  Handle<Node> StarSlider, SliderFill;
  std::array<Handle<Button>, EverydayLNum> LevelButton;
  std::array<Handle<Image>, EverydayLNum> LevelImage, ButtonImage, TrophyImage;
  std::array<std::array<Handle<Image>, EverydayLNum>, EverydayLNum> StarImage;
  Handle<Slider> Slider;
  Handle<Image> SliderBackground, BGImage, SterVfx, label, GuideHandImage;
  Handle<Text> DateText, CopyrightText;
  Handle<Button> AchievementButton, CDButton, CloseButton, ReturnButton, TestDateButton;
  Handle<SkeletonView> CNWCupAnim;
  ClipRef BackgroundAudio, ButtonAudio, UpdatePromptsAudio, LevelTutorialsAudio, ACMPmentTutorialsAudio, BronzeAudio,
      SilverAudio, GoldAudio;

  float StarTotal = 0;
  std::array<int, EverydayLNum> StarNumber{};
  std::array<cnword::LevelCounts, EverydayLNum> counts{};
  int date = 0, year = 0, month = 0, day = 0;
  int HandShow = 0;
  int CNWLretryCup = 0, CNWLretryLevel = 0;

  void First();
  void SwitchImage();
  Routine StarDynamics();
  Routine SetText();
  Routine AudioPlay();
  void StartLevel(int level);
  void Request();
  Routine Achievement();
  void CD();
  void Close();
  void Return();
  Routine UploadLevel(int UnlockLevel);
  Routine UploadCup(int UnlockCup);
  Routine DestroyFile();
  void GuideHandShow(Handle<Node> target);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine LoadSource();
  // Posts the form once more after one refresh of a refused token; `retried` counts this visit's tries.
  Routine PostWithRetry(std::string path, Pairs form, int* retried);
  const GameJsonModel* Reply(int level) const;
  void StoreDate();
  Task<bool> Say(ClipRef clip);
  void ShowPicture(Handle<Image> image, const std::string& key) const;

  cnword::ParkKeys keys;
  Sprite StarGray, StarYellow;
};

void BuildWordListScene(Builder scene);

}  // namespace tumbo
