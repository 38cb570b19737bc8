// A page of the older picture-book reader and its strip of dialogue lines: each line's speaker, words, picture and
// clip, a dot for each line, a replay button in the manual mode, and the hints once the page has been heard.
#pragma once

#include <map>

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/button.h"

namespace tumbo {

class PictureManager;
class PageBanner;

inline constexpr char kBannerName[] = "Banner(Clone)";
inline constexpr char kDotTemplate[] = "PictureBook/Prefabs/item";

class PageControl : public SingletonBaseUI<PageControl> {
 public:
  int index = 0;
  Handle<Node> raycast;
  Handle<PictureManager> pictureManager;
  Handle<PageBanner> pageBanner;

  void Init(int number, PictureManager& manager);
  // Every animation of the page back to rest at once.
  void IdleSpine();
  void ChangeRaycast(bool openRaycast, bool andBanner);

 protected:
  void OnCreate() override;
};

class PageBanner : public SingletonBaseUI<PageBanner> {
 public:
  // Fills the strip template, the node that each page's strip is copied from.
  static void Build(Node& node);

  Handle<PageControl> pageControl;
  Handle<PictureManager> pictureManager;
  std::vector<ClipRef> audioClips;
  std::vector<std::string> dialogues;
  std::vector<Sprite> pics;
  std::vector<int> characters;
  std::map<int, Sprite> avatars;
  int curr_AudioIndex = 0;
  Handle<Text> dialogue;
  Handle<Image> pic, headImg;
  Handle<Node> left, progressParent;
  Handle<Button> replay;
  std::vector<Handle<Image>> progresss;
  Sprite read, unRead;
  bool tweenEnd = true, isNarrationPlay = false, currSpinePlaying = false, strokeOperation = false;
  std::string clickSpineName;
  std::vector<Handle<SkeletonView>> fingerList;
  Handle<Node> handObj;
  Handle<SkeletonView> moveHand;

  void Init(std::vector<ClipRef> clips, std::vector<std::string> texts, std::vector<Sprite> pictures,
            std::vector<int> roles, bool alreadyHas, std::map<int, Sprite> avatarDic, bool comeback);
  void PlayHeadSpine(Sprite avatar, std::string text, ClipRef audioClip, Sprite picture, std::string skeleName);
  void OpenRePlay();
  void CloseRePlay();
  void MoveTween(bool next, bool isReplay);
  void ManualSwitchPreviousPage();
  void ManualSwitchNextPage(bool isReplay);
  void Replay(bool isClick);
  // Keeps the replay button from taking taps for a second.
  Routine TempCloseRaycast();
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  int lines() const { return std::ssize(audioClips); }
  bool Automatic() const;
  bool& AutoPlayStatus() const;
  void PlayLine(int line);
  void ShowDot(int line);
  Routine CreatSpine();
  Routine LoadSource();
  Routine WaitRead(bool comeback);
  Routine Initialize(bool comeBack);
  Routine NarrationAutoPlay();
  Routine PlayHeadSpineAni(Sprite avatar, std::string text, ClipRef audioClip, Sprite picture, std::string skeleName);
  Routine Turn(bool isReplay);
  Routine WaitAudioEnd(float seconds);
  Routine HandMove();
  void StartNarration();
  // Once the page is heard, the blocker lifts and each untapped hot spot shows its hint.
  void ShowTapHints();
  void HandTwinkle(int k);
  void SetInit();
  void CloseTips();
  void StopStrip();
  int PageNumber() const;
  bool OnView() const;
};

}  // namespace tumbo
