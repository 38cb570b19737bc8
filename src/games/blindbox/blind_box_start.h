// The blind-box screen: its tables, the media that its three pages share, which page shows, the card grid with its
// detail view and how-to-get pop-up, and the two ways out. The pages reach it through Instance().
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "games/blindbox/card_tables.h"

namespace tumbo {

// The cells of one grid, in the order they fill: four to a row, two rows.
struct CardGrid {
  std::vector<Handle<Button>> CardMasks;
  std::vector<Handle<Image>> CardImages;
  std::vector<Handle<Node>> CardNews, CardNumbers;
  std::vector<Handle<Text>> CardNumberTexts;
};

// The first face-up and the first face-down card of a filled page, at which guides point.
struct FrontAndBack {
  Handle<Node> Front, Back;
};

class BlindBoxStart : public SingletonBaseUI<BlindBoxStart>, public blindbox::CardTables {
 public:
  using ImageLoaded = std::function<void()>;

  // Scene objects.
  Handle<Node> _MyCard, _MyCardBook, _DrawCard, SafeArea;
  Handle<Node> CardSpecificsBG, CardSpecificsBG1, CardSpecificsBG2, ChangeBG, TransparentMask, GuideHand;
  Handle<Image> CardSpecifics, ChangImage;
  Handle<Button> ReturnButton, SuonaButton, CloseButton1, CloseButton2, ChangeButton, MyCardButton;
  Handle<Text> ChangeText, ChangeButtonText;
  Handle<Camera> MainCamera;
  Handle<Image> CardBookImage, CardBookButton, DrawCardButton, DropDownArrow, CardLabel, CardLabelImage;
  Handle<Image> TreasureBoxImage, LeftButton, RightButton, EditionButtonImage;
  Handle<Node> DropDownLabelMask;
  Handle<Dropdown> EditionButton;
  std::vector<Handle<Image>> Up, Down, New, Number;
  Handle<Image> MyCardBG0, MyCardBG1, MyCardBG2, MyCardBookBG, DrawCardBG;

  SkeletonView* SpeakerAnim = nullptr;
  Handle<SoundSource> CardSpecificsAudio, bgm;
  std::vector<Handle<SoundSource>> AllAudioSource;
  std::map<const SkeletonView*, int> AudioAnimPlayNumber;
  std::map<std::string, bool> isAudioPlayFinish;
  std::map<const Node*, std::string> BGPaths;
  bool IsLeftEnable = false, IsRightEnable = false;
  bool isHandShow = true, isGuideHandWaitFinish = false, isBlindBoxMyCard = true;
  int TutorialNumber = 0, IncompleteNum = 0, CatdsLoadImageNumber = 0, NowScene = 0;

  // Media.
  void LoadSAImage(Handle<Image> image, const std::string& Path, bool isPixelFiltering = false);
  void LoadDLImage(Handle<Image> image, const std::string& Path, bool SelfAdaption = false,
                   bool isCardSpecifics = false, bool isHaveMask = false, ImageLoaded ImageLoadFinish1 = {},
                   ImageLoaded ImageLoadFinish2 = {});
  // Pictures are kept as they come: `compress` asks for nothing here, as everywhere in the module.
  void BlindBoxGetLocalTexture(std::string url, std::function<void(const TextureRef&)> actionResult, bool compress);
  SkeletonView* LoadSpineAnimationFromABPackage(const std::string& path, const std::string& dataAssetName,
                                                Node& transform);
  Handle<SoundSource> PlayOrStopAudio(const std::string& Path = {}, bool isStopAll = false, bool isBgm = false,
                                      SkeletonView* AudioAnim = nullptr, const std::string& AudioAnimLipsName = {},
                                      Handle<SoundSource> Stop = {}, std::function<void(float)> AudioLength = {});
  // Plays a named sound of the catalogue alone.
  Handle<SoundSource> PlayNamed(const std::string& name);
  // Whether the sound at that path has ended. One that never played, or could not be read, has.
  bool IsAudioDone(const std::string& path) const;
  Routine GuideHandShow(Handle<Node> _transform, float Time);
  Routine GuideHandWait(float time);
  void StartLoadImage();

  // Flow.
  void InterfaceSwitch(int Interface);
  void ReturnFunction();
  void ChangeScenes(std::optional<std::string> ChangeVersion = {}, std::optional<std::string> ChangeMonth = {});
  void CopyOrShowBG(const std::string& CopyBGName, bool isShow, ImageLoaded ImageLoadFinish = {});
  void RestorePageTurn();
  Routine UploadGrowth(std::string _version, std::string _monthInfo, std::string _basicId);
  Routine Delayed(float Time, std::function<void()> Finish, int _CatdsLoadImageNumber);
  void SetCameraColour(bool loading);

  // The grid. `key` is the group; with `tempNowMonth` and `MonthNumber` not -1 and both arrows given it works by month.
  FrontAndBack CatdsLoadImage(blindbox::InsertionMap<int>& AllPageNumber, Handle<Image> UpButtion,
                              Handle<Image> DownButtion, const CardGrid& grid,
                              const blindbox::InsertionMap<blindbox::CardInformation>& CardsDataTemp,
                              const std::string& key, int tempNowMonth = -1, int MonthNumber = -1,
                              Handle<Image> LeftButtion = {}, Handle<Image> RightButtion = {},
                              std::optional<std::string> BGName = {});
  void ChangePopup(Handle<Image> UpButtion, Handle<Image> DownButtion,
                   std::optional<blindbox::CardRecord> card = std::nullopt);

  // The tables again, after a save.
  void CardDataHandling();
  void DrawNumberDataHandling();
  // Stops every sound but the music.
  void StopAll() { PlayOrStopAudio(); }
  // Logs the error and ends the screen in its dialog.
  void Quit(const std::string& error);
  // Runs on the screen, so that it outlives a page that is switched off.
  void StartOnScreen(Routine routine) { StartRoutine(std::move(routine)); }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void ShowFirstPage();
  void FaceDownTap(Handle<Button> cell, blindbox::CardRecord card, bool monthMode, Handle<Image> up,
                   Handle<Image> down);
  void FaceUpTap(Handle<Button> cell, Handle<Node> badge, blindbox::CardRecord card, bool monthMode);
  Routine OpenDetail(Handle<Button> cell, blindbox::CardRecord card);
  std::vector<Handle<Image>> MonthSlots() const { return {MyCardBG0, MyCardBG1, MyCardBG2}; }

  Tween handBlink;
};

}  // namespace tumbo
