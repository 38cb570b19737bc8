/*
 * Runs the card screen from its data to its exits. OnCreate turns the server's replies into
 * tables, OnStart wires the buttons and opens the first page, and InterfaceSwitch then moves
 * between page 0 (drawing), 1 (my cards) and 2 (the card book). CatdsLoadImage deals a group's
 * cards into a grid, from which a tap leads to the detail view or to the pop-up. Pictures and
 * sounds finish later through callbacks, so shared counters such as IncompleteNum, TutorialNumber
 * and CatdsLoadImageNumber tell current work from work that has been overtaken.
 */
#include "games/blindbox/blind_box_start.h"

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"
#include "games/blindbox/bb_local.h"
#include "games/blindbox/draw_card.h"
#include "games/blindbox/my_card.h"
#include "games/blindbox/my_card_book.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/alert_panel.h"
#include "util/kiv_http.h"
#include "util/kiv_layout.h"
#include "util/kiv_sounds.h"
#include "util/kiv_views.h"

namespace tumbo {

using namespace blindbox;

namespace {

// Keys of BlindBoxImage, which must match the table's names exactly. CopyOrShowBG also compares
// against the two backgrounds to send them to their own images.
constexpr char kCardBookBackground[] = "卡册背景";
constexpr char kDrawBackground[] = "抽卡背景";
constexpr char kPopupPicture[] = "跳转弹窗";
constexpr char kSpeaking[] = "click_action_animation";
// Must equal the height that the scene builder gives SafeArea.
constexpr float kDesignHeight = 1284;
// The rounded mask is a disc cut into quarters at its centre, so that its corners are true quarter circles.
constexpr float kMaskDiscRadius = 128, kMaskCorner = 36;
// The hand hangs 50 below its target's centre, so that it points at the button instead of covering
// it.
constexpr float kHandDrop = 50, kHandBlinkSeconds = 0.7f;
// Counted from the end of the voice, not its start: a clip of 8 seconds brings the hand after 13.
constexpr float kCloseHintDelay = 5;
// The zoom time is for one direction; out and back take half a second together.
constexpr float kShakeSeconds = 0.5f, kZoomSeconds = 0.25f, kZoom = 1.2f;
constexpr Color kLoadingColour = Color::Hex(0xFFFAE6), kShownColour = Color::Hex(0x000000);

void SendRecord(const char* operaName, const char* operaElement, const char* behaviour) {
  UpLoadCRM::CRMRequestNow({.CRMelement4 = "1",
                            .CRMoperaName = operaName,
                            .CRMblockName = "课程",
                            .CRMoperaElement = operaElement,
                            .CRMoperaDesc = "完成",
                            .CRMBehavior = behaviour});
}

// An empty handle is passed over, so callers need not test for a part that a page lacks.
void Show(const Handle<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void ShowOnly(const std::vector<Handle<Node>>& pages, const Handle<Node>& shown) {
  for (const Handle<Node>& page : pages) Show(page, page == shown);
}

}  // namespace

// Reports the error and returns; it does not end the caller, which goes on with whatever data it
// has.
void BlindBoxStart::Quit(const std::string& error) {
  LogError("{}", error);
  DispatchUIEvent(UIEventCode::NetErrorQuit, error);
}

// GetMainInfo comes first because everything below reads main. The tables are ready by the end,
// before OnStart chooses the first page from DrawCardTotal.
void BlindBoxStart::OnCreate() {
  GetMainInfo();
  for (const Handle<Image>& image : {MyCardBG0, MyCardBG1, MyCardBG2, MyCardBookBG, DrawCardBG, ChangImage}) {
    KivTool::ScaleAdapt(image->node(), false);
  }
  KivTool::ScaleAdapt(*GuideHand, false);
  KivTool::ScaleAdapt(*SafeArea, false);
  // Must follow the scaling, since it divides by the scale just set. With a screen width of 2000
  // and a scale of 0.8 the area becomes 2500 wide, which fills 2000 once scaled.
  SafeArea->SetRectSize({Tools::ScreenWidth() / SafeArea->scale.x, kDesignHeight});

  const ChildCourse child{main.versionMonthBasicIdSynthIdList, main.isAppOrGame, main.courseVersion, main.courseMonth};
  // A faulty history is told, and the tables are still built as far as they can be.
  if (const auto error = PublicDataHandling(*this, child, main.BlindBoxPublicData.data)) Quit(*error);
  CardDataHandling();
  DrawNumberDataHandling();
}

void BlindBoxStart::CardDataHandling() {
  if (const auto error = blindbox::CardDataHandling(*this, main.BlindBoxCardData.data)) Quit(*error);
}

void BlindBoxStart::DrawNumberDataHandling() {
  blindbox::DrawNumberDataHandling(*this, main.BlindBoxDrawNumberData.data);
  // The key starts with webID, so the totals of different children stay apart on one device.
  Prefs().SetInt(main.webID + "DrawNumber", DrawCardTotal);
}

void BlindBoxStart::OnStart() {
  UpLoadBILog::BlindBox();
  EditionDataConversion(*this, std::to_string(InitVersion));
  EditionButton->SetOptions(EditionOptions(*this));
  StartLoadImage();

  // Clearing isHandShow is what lets a waiting GuideHandShow finish and hide the hand; without it
  // the hint could still come up after the view had closed.
  const auto closeDetail = [this] {
    isHandShow = false;
    StopAll();
    CardSpecificsBG->SetActive(false);
  };
  CloseButton1->onClick.Connect(*this, closeDetail);
  CardSpecificsBG->Get<Button>()->onClick.Connect(*this, closeDetail);
  CloseButton2->onClick.Connect(*this, [this] {
    StopAll();
    ChangeBG->SetActive(false);
  });
  ReturnButton->onClick.Connect(*this, [this] {
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    ReturnFunction();
  });
  // From the drawing page ReturnFunction leads to my cards, so this button shares the way out,
  // with its reports, and then hides itself.
  MyCardButton->onClick.Connect(*this, [this] {
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    ReturnFunction();
    MyCardButton->node().SetActive(false);
  });
  ShowFirstPage();
  // May be null when the package has no such skeleton; the voice then plays without a moving
  // speaker.
  SpeakerAnim = LoadSpineAnimationFromABPackage(BBLocal::SpeakerABPath(), "audio_SkeletonData", SuonaButton->node());
}

void BlindBoxStart::SetCameraColour(bool loading) {
  if (MainCamera) MainCamera->background = loading ? kLoadingColour : kShownColour;
}

// The first page waits for its backgrounds, on a warm colour meanwhile.
void BlindBoxStart::ShowFirstPage() {
  // Month backgrounds are keyed by edition and month, so edition 3 and month 202409 give
  // "3_202409".
  const std::string opening = fmt::format("{}_{}", InitVersion, InitMonth);
  // Shared between the runs of the callback, which is called for each background that arrives,
  // while the page may be opened just once.
  auto shown = std::make_shared<bool>(false);
  if (DrawCardTotal < 1) {
    SetCameraColour(true);
    CopyOrShowBG(opening, false, [this, shown] {
      // The count is tested before the flag is set, so an early arrival does not use up the one
      // opening. With three pictures under way the callback can see 2, then 1, then 0, and the
      // last opens the page.
      if (IncompleteNum >= 1 || std::exchange(*shown, true)) return;
      SetCameraColour(false);
      InterfaceSwitch(1);
      // The backgrounds of the other pages are fetched after the first page is up, so that they do
      // not delay it.
      CopyOrShowBG(kCardBookBackground, false);
      CopyOrShowBG(kDrawBackground, false);
    });
    return;
  }
  CopyOrShowBG(kDrawBackground, false, [this, shown, opening] {
    if (IncompleteNum >= 1 || std::exchange(*shown, true)) return;
    SetCameraColour(false);
    InterfaceSwitch(0);
    CopyOrShowBG(opening, false);
    CopyOrShowBG(kCardBookBackground, false);
  });
}

// Blanks the image at once and fills it when the texture arrives, so the old picture is not left
// standing during the load.
void BlindBoxStart::LoadSAImage(Handle<Image> image, const std::string& Path, bool isPixelFiltering) {
  if (!image) return;
  if (Path.empty()) LogError("图片地址丢失{}", image->node().name);
  image->SetSprite(Art("Common/Images/blank"));
  image->mode = ImageMode::Simple;
  const auto arrived = [this, image, isPixelFiltering](const TextureRef& texture) {
    // Tested again because the image may have gone while the texture was loading.
    if (!texture || !image) return;
    if (isPixelFiltering) texture->pointFilter = true;
    image->SetSprite(Tools::CreateSprite(texture, true));
    // The edition button's parts are shown together with its picture, so the caption and arrow do
    // not stand there without a background.
    if (image == EditionButtonImage) {
      Show(DropDownLabelMask, true);
      Show(DropDownArrow ? Handle<Node>(DropDownArrow->node()) : Handle<Node>(), true);
    }
  };
  BlindBoxGetLocalTexture(Tools::StreamingAssetsPath(Path), arrived, true);
}

void BlindBoxStart::BlindBoxGetLocalTexture(std::string url, std::function<void(const TextureRef&)> actionResult,
                                            bool compress) {
  (void)compress;
  Textures().Load(std::move(url), kPrivate, {.logPrefix = "盲盒图片", .failureMessage = "网络数据异常027"},
                  {*this, std::move(actionResult)});
}

// Blanks the image, loads the file, then fits, rounds and reports in that order. The flags add
// steps: SelfAdaption sizes the node to the picture, isCardSpecifics carries that size to the
// detail view's frame, and isHaveMask uses the parent's Image as a rounded backing.
void BlindBoxStart::LoadDLImage(Handle<Image> image, const std::string& Path, bool SelfAdaption, bool isCardSpecifics,
                                bool isHaveMask, ImageLoaded ImageLoadFinish1, ImageLoaded ImageLoadFinish2) {
  if (!image) return;
  if (Path.empty()) LogError("图片地址丢失{}", image->node().name);
  image->SetSprite(Art("Common/Images/blank"));
  image->mode = ImageMode::Simple;
  // The parent is the card's mask: it shows nothing of the card until the picture is in, then rounds its corners.
  Handle<Image> mask;
  if (Node* parent = image->node().parent(); isHaveMask && parent && parent->Get<Image>()) {
    mask = *parent->Get<Image>();
    mask->SetSprite(Art("Common/Images/blank"));
  }
  // Captures by value since it runs after this call has returned; the mask has to be found before
  // this point or the copy would be empty.
  const auto arrived = [=, this](const TextureRef& texture) {
    if (!texture || !image) return;
    const Sprite sprite = Tools::CreateSprite(texture, true);
    image->SetSprite(sprite);
    if (SelfAdaption) {
      image->node().SetRectSize(sprite.size());
      KivTool::ScaleAdapt(image->node(), false);
      if (isCardSpecifics) {
        CardSpecificsBG2->SetRectSize(image->node().rect().size);
        CardSpecificsBG1->SetRectSize(image->node().rect().size);
        // The scale moves from the picture to the outer frame, so that border and picture shrink
        // together. Left on both, a scale of 0.8 would show the picture at 0.64.
        CardSpecificsBG1->scale = image->node().scale;
        image->node().scale = {1, 1};
      }
    }
    if (mask) {
      mask->SetSprite(Art("Common/Images/round_white", Insets::All(kMaskDiscRadius)));
      mask->mode = ImageMode::Sliced;
      // The sprite's corners are 128 in radius, and 36 / 128 = 0.28125 draws them at 36 whatever
      // the card's size.
      mask->pixelScale = kMaskCorner / kMaskDiscRadius;
    }
    // The order counts: CopyOrShowBG lowers IncompleteNum in the first callback, and the opening
    // callback passed as the second reads the lowered value.
    if (ImageLoadFinish1) ImageLoadFinish1();
    if (ImageLoadFinish2) ImageLoadFinish2();
  };
  const bool background = std::ranges::any_of(std::array{MyCardBG0, MyCardBG1, MyCardBG2, MyCardBookBG, DrawCardBG},
                                              [&](const auto& each) { return each == image; });
  BlindBoxGetLocalTexture("file://" + Path, arrived, !background);
}

// Centres the skeleton in its parent, in front of its siblings, and returns null if it can't be
// had.
SkeletonView* BlindBoxStart::LoadSpineAnimationFromABPackage(const std::string& path, const std::string& dataAssetName,
                                                             Node& transform) {
  SkeletonView* animation = KivTool::GetSpineAniFromAB(path, dataAssetName, transform);
  if (!animation) return nullptr;
  Node& node = animation->node();
  node.position = {};
  node.name = dataAssetName;
  node.BringToFront();
  animation->FitToBounds();
  // Taps must pass through to the button that the skeleton decorates.
  animation->hitTarget = false;
  return animation;
}

// Stops, plays or does both, by its arguments. A given Stop ends that one source; isStopAll, or a
// call with nothing in it, ends all the listed ones; a Path then starts a new source, whose handle
// is returned. Without a Path the result is an empty handle. Music is held in bgm and not in
// AllAudioSource, so stopping the voices leaves it playing.
Handle<SoundSource> BlindBoxStart::PlayOrStopAudio(const std::string& Path, bool isStopAll, bool isBgm,
                                                   SkeletonView* AudioAnim, const std::string& AudioAnimLipsName,
                                                   Handle<SoundSource> Stop, std::function<void(float)> AudioLength) {
  const auto drop = [this](const Handle<SoundSource>& source) {
    if (source) source->node().Destroy();
    std::erase(AllAudioSource, source);
  };
  if (Stop) drop(Stop);
  const bool nothing = Path.empty() && !isBgm && !AudioAnim && AudioAnimLipsName.empty() && !Stop;
  if (isStopAll || nothing) {
    // Destroys directly instead of through drop, which would erase from the list while it is being
    // walked.
    for (const Handle<SoundSource>& source : AllAudioSource) {
      if (source) source->node().Destroy();
    }
    AllAudioSource.clear();
  }
  Handle<SkeletonView> animation = AudioAnim ? Handle<SkeletonView>(*AudioAnim) : Handle<SkeletonView>();
  if ((Stop || isStopAll) && animation) animation->ClearTrack(0);
  if (Path.empty()) return {};

  auto& source = node().AddChild("Sound").Add<SoundSource>();
  const Handle<SoundSource> handle = source;
  if (isBgm) {
    // There is one piece of music at a time, so the new one replaces the old.
    if (bgm) bgm->node().Destroy();
    bgm = handle;
  } else {
    AllAudioSource.push_back(handle);
  }
  int play = 0;
  if (animation && !AudioAnimLipsName.empty()) {
    // Numbers the plays of one skeleton. If voice 1 is cut off by voice 2, the late ending of
    // voice 1 finds 2 in the table, not its own 1, and leaves the mouth moving for voice 2.
    play = ++AudioAnimPlayNumber[AudioAnim];
    animation->Loop(kSpeaking, 0);
  }
  // Set before the sound starts, so that a wait through IsAudioDone does not take the new play for
  // a finished one. The flag belongs to the path, so two plays of one file share it.
  isAudioPlayFinish[Path] = false;
  const auto ended = [this, Path, isBgm, animation, play, handle, drop] {
    if (isBgm) return;
    if (animation && AudioAnimPlayNumber[&*animation] == play) animation->ClearTrack(0);
    drop(handle);
    isAudioPlayFinish[Path] = true;
  };
  KivSounds& sounds = KivTool::sounds();
  sounds.StartRoutine(sounds._PlaySEPathFinish(
      handle, "file://" + Path, {*this, [ended](const ClipRef&) { ended(); }}, isBgm,
      {*this, [AudioLength](const ClipRef& clip) { AudioLength ? AudioLength(clip->length()) : void(); }},
      {*this, ended}));
  return handle;
}

// An unknown name is logged and still silences what was playing; the handle returned is then
// empty.
Handle<SoundSource> BlindBoxStart::PlayNamed(const std::string& name) {
  const std::string path = BlindBoxAudio.Get(name);
  if (path.empty()) Log("盲盒音频不存在{}", name);
  StopAll();
  return PlayOrStopAudio(path, true);
}

// An empty path, or one that was not played, counts as done, so a wait on a missing voice does not
// hang.
bool BlindBoxStart::IsAudioDone(const std::string& path) const {
  const auto found = isAudioPlayFinish.find(path);
  return path.empty() || found == isAudioPlayFinish.end() || found->second;
}

// Points the hand at a target after Time seconds and keeps it there until something clears
// isHandShow. An empty target just takes the hand away. The hand becomes a child of the target and
// is placed by the target's own anchored position, so the target should stand at (0, 0) in a
// holder: one at (200, 0) would throw the hand 200 to the side.
Routine BlindBoxStart::GuideHandShow(Handle<Node> _transform, float Time) {
  Image* hand = GuideHand->Get<Image>();
  if (_transform) {
    GuideHand->SetParent(*_transform);
    GuideHand->BringToFront();
    GuideHand->anchorMin = GuideHand->anchorMax = {0.5f, 0.5f};
    GuideHand->position = _transform->position - Vec2(0, kHandDrop);
  }
  isHandShow = true;
  // Outdates any GuideHandWait still running for an earlier target.
  ++TutorialNumber;
  handBlink.Kill();
  hand->color.a = 0;
  // The hand lies over the button it points to, so it must not catch the tap meant for that
  // button.
  hand->hitTarget = false;
  handBlink = tween::Fade(*hand, 1, kHandBlinkSeconds).Loops(kForever, Yoyo);
  if (!_transform) {
    handBlink.Kill();
    GuideHand->SetActive(false);
    co_return;
  }
  StartRoutine(GuideHandWait(Time));
  // Clearing isHandShow during the delay ends the wait too, and the hand is then not shown at all.
  co_await Until([this] { return isGuideHandWaitFinish || !isHandShow; });
  if (isHandShow) {
    GuideHand->SetActive(true);
    co_await Until([this] { return !isHandShow; });
  }
  handBlink.Kill();
  GuideHand->SetActive(false);
}

// Remembers the number it started under. If hand 4 is replaced by hand 5 during the delay, the
// wait for 4 ends with 4 against 5 and does not bring hand 5 out early.
Routine BlindBoxStart::GuideHandWait(float time) {
  const int generation = TutorialNumber;
  isGuideHandWaitFinish = false;
  co_await Seconds(time);
  if (generation == TutorialNumber) isGuideHandWaitFinish = true;
}

void BlindBoxStart::StartLoadImage() {
  struct Fixed {
    Handle<Image> image;
    const char* path;
    bool pointFilter;
  };
  // Where a button is absent its entry holds an empty handle, which LoadSAImage skips. The month
  // arrows are not listed, because RestorePageTurn picks their coloured or grey picture.
  const Fixed fixed[] = {
      {CardBookImage, "Image/BlindBox/CardBook.png", false},
      {CardBookButton, "Image/BlindBox/CardBookBack.png", true},
      {ChangeButton ? Handle<Image>(*ChangeButton->node().Get<Image>()) : Handle<Image>(),
       "Image/BlindBox/ChangeBack.png", false},
      {CloseButton1 ? Handle<Image>(*CloseButton1->node().Get<Image>()) : Handle<Image>(), "Image/BlindBox/Close2.png",
       false},
      {CloseButton2 ? Handle<Image>(*CloseButton2->node().Get<Image>()) : Handle<Image>(), "Image/BlindBox/Close.png",
       false},
      {DrawCardButton, "Image/BlindBox/DrawCard.png", false},
      {DropDownArrow, "Image/BlindBox/DropDown.png", true},
      {EditionButtonImage, "Image/BlindBox/EditionBack.png", false},
      {CardLabel, "Image/BlindBox/LabelBack3.png", false},
      {CardLabelImage, "Image/BlindBox/LabelBack4.png", true},
      {ReturnButton ? Handle<Image>(*ReturnButton->node().Get<Image>()) : Handle<Image>(),
       "CommonDownload/common_res/back2309.png", true},
      {TreasureBoxImage, "Image/BlindBox/TreasureBox.png", false},
      {MyCardButton ? Handle<Image>(*MyCardButton->node().Get<Image>()) : Handle<Image>(),
       "Image/BlindBox/MyCardChange.png", false},
  };
  for (const Fixed& each : fixed) LoadSAImage(each.image, each.path, each.pointFilter);
  for (const Handle<Image>& image : Up) LoadSAImage(image, "Image/BlindBox/up.png");
  for (const Handle<Image>& image : Down) LoadSAImage(image, "Image/BlindBox/Down.png");
  for (const Handle<Image>& image : New) LoadSAImage(image, "Image/BlindBox/NewBack.png", true);
  for (const Handle<Image>& image : Number) LoadSAImage(image, "Image/BlindBox/NumberBack.png", true);
  LoadDLImage(ChangImage, BlindBoxImage.Get(kPopupPicture));
}

// Clears sounds and hand from the page being left, then shows the new page before its Init runs,
// so that Init works on an active page.
void BlindBoxStart::InterfaceSwitch(int Interface) {
  Log("界面切换===={}", Interface);
  StopAll();
  StartRoutine(GuideHandShow({}, 0));
  const std::vector<Handle<Node>> pages{_DrawCard, _MyCard, _MyCardBook};
  if (Interface == 2) {
    ShowOnly(pages, _MyCardBook);
    if (const auto book = MyCardBook::Instance()) book->MyCardBookInit();
  } else if (Interface == 1) {
    ShowOnly(pages, _MyCard);
    if (const auto cards = MyCard::Instance()) cards->MyCardInit();
    // Reports the opening once and lowers the flag, so later switches to this page stay silent
    // until it is raised again.
    if (std::exchange(isBlindBoxMyCard, false)) {
      UpLoadBILog::BlindBoxMyCard("我的卡牌界面");
      SendRecord("3", "我的卡牌", "打开我的卡牌界面CRM统计");
    }
  } else if (Interface == 0) {
    ShowOnly(pages, _DrawCard);
    if (const auto draw = DrawCard::Instance()) draw->DrawCardInit();
    SendRecord("85", "抽卡", "打开抽卡界面次数CRM统计");
  }
  // Set last, so during the Init calls above NowScene still names the page that was left.
  NowScene = Interface;
}

// Steps back by page: the card book and the drawing page lead to my cards, and my cards leads out
// of the scene.
void BlindBoxStart::ReturnFunction() {
  StopAll();
  if (NowScene == 2) return InterfaceSwitch(1);
  if (NowScene == 1) {
    Log("盲盒跳大挑战参数main.isAppOrGame=={}", main.isAppOrGame);
    // Leaving takes a moment, and a second tap must not start it again.
    ReturnButton->interactable = false;
    const auto month = ParseInt(main.courseMonth);
    constexpr int kLastMonthOfTheOldList = 202408;
    // Decides between the course scene and the return to the app. With isAppOrGame "1", newedition
    // not "0" and JumpPath 0, month 202407 goes to the course, while 202409 goes to the app; any
    // other JumpPath opens the course for both. A month that is not a number goes to the app.
    if (main.isAppOrGame == "1" && main.newedition != "0" && month &&
        (main.JumpPath != 0 || *month <= kLastMonthOfTheOldList)) {
      return ChangeScenes();
    }
    if (const auto panel = AlertPanel::Instance()) panel->ReturnApp("0");
    return;
  }
  if (NowScene != 0) return;
  InterfaceSwitch(1);
  const auto draw = DrawCard::Instance();
  const auto local = BBLocal::Instance();
  // OnceADay stands last because asking it also stores the stamp; asked earlier, it would spend
  // the day's mark when no card was showing.
  if (draw && draw->isShowCard && local && local->OnceADay(local->blindbox_drawcardnotfinish())) {
    UpLoadBILog::BlindBoxDrawCardFinish("未完成抽卡");
  }
  SendRecord("86", "抽卡", "完成抽卡界面次数CRM统计");
}

// Leaves for the course scene, first moving main to another month if one is given. Without
// arguments, or with the current edition and month, main's course stays as it is.
void BlindBoxStart::ChangeScenes(std::optional<std::string> ChangeVersion, std::optional<std::string> ChangeMonth) {
  if (ChangeVersion && ChangeMonth && (*ChangeVersion != main.courseVersion || *ChangeMonth != main.courseMonth)) {
    const std::string versionMonth = *ChangeVersion + "_" + *ChangeMonth;
    // A month outside the child's history has no course to open, so the current one is kept.
    if (_basicIdList.Has(versionMonth)) {
      main.courseVersion = *ChangeVersion;
      main.courseMonth = *ChangeMonth;
      main.basicId = _basicIdList.Get(versionMonth);
      main.synthId = _synthIdList.Get(versionMonth);
      main.IsContinuouslyPlay = false;
      // A month without a known week keeps the week already in main.
      if (const std::string week = WeekOf(*ChangeVersion, *ChangeMonth); !week.empty()) main.week = week;
    }
  }
  main.isSpecialTheme = "4";
  if (main.courseVersion == "4") StartRoutine(LoadResources::ins().LoadPhase_1());
  main.InSpecialThemeType = "19";
  LoadScene(kLoadingScene);
}

// Loads the background of that name and, for a month, those of the months on either side, so that
// turning a page finds its picture ready. The three month slots are reused, and BGPaths records
// which path each image holds or is waiting for. With isShow it also makes the named background
// the visible one.
void BlindBoxStart::CopyOrShowBG(const std::string& CopyBGName, bool isShow, ImageLoaded ImageLoadFinish) {
  std::vector<std::string> collected;
  const std::string picture = BlindBoxImage.Get(CopyBGName), month = BlindBoxBack.Get(CopyBGName);
  if (!picture.empty()) collected.push_back(picture);
  if (!month.empty()) {
    collected.push_back(month);
    const std::vector<std::string> parts = Split(CopyBGName, '_');
    const auto edition = ParseInt(parts[0]);
    const auto shownMonth = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    std::vector<int> months;
    // Prefers the list that the my-cards page is already using; before that is filled, the months
    // come from the edition's entry in the version table.
    if (const auto cards = MyCard::Instance(); cards && !cards->Months.empty()) {
      months = cards->Months;
    } else if (edition) {
      auto all = GameDataHandling(BlindBoxVersionMonthPath.Version_Month);
      months = all[*edition];
    }
    // Of 202407, 202408 and 202409, the middle month adds both others, while 202407 adds just
    // 202408.
    const auto at = shownMonth ? std::ranges::find(months, *shownMonth) : months.end();
    if (at != months.end()) {
      const size_t p = static_cast<size_t>(at - months.begin());
      const auto neighbour = [&](size_t index) {
        const std::string path = BlindBoxBack.Get(fmt::format("{}_{}", parts[0], months[index]));
        if (!path.empty()) collected.push_back(path);
      };
      if (p >= 1) neighbour(p - 1);
      if (p + 1 < months.size()) neighbour(p + 1);
    }
  }
  // With nothing to load no arrival will come, so the callback runs now and its caller is not left
  // waiting.
  if (collected.empty() && ImageLoadFinish) ImageLoadFinish();

  const auto shows = [this](const std::string& path) {
    return std::ranges::any_of(BGPaths, [&](const auto& entry) { return entry.second == path; });
  };
  for (const std::string& path : collected) {
    // The drawing and card book backgrounds have images of their own; they take no month slot and
    // are not counted in IncompleteNum.
    if (path == picture && (CopyBGName == kCardBookBackground || CopyBGName == kDrawBackground)) {
      const Handle<Image> target = CopyBGName == kCardBookBackground ? MyCardBookBG : DrawCardBG;
      if (BGPaths[&target->node()] == path) continue;
      BGPaths[&target->node()] = path;
      LoadDLImage(target, path, false, false, false, ImageLoadFinish);
      continue;
    }
    // A month already in a slot, or on its way there, is not loaded again.
    if (path == picture || shows(path)) continue;
    ++IncompleteNum;
    Handle<Image> slot;
    // Takes a slot that is empty or whose month is no longer wanted. With 07, 08 and 09 held,
    // turning to 09 wants 08, 09 and 10, so 10 replaces 07 and the other two stay.
    for (const Handle<Image>& each : MonthSlots()) {
      const std::string shown = BGPaths[&each->node()];
      if (shown.empty() || std::ranges::find(collected, shown) == collected.end()) {
        slot = each;
        break;
      }
    }
    if (!slot) {
      if (--IncompleteNum < 1) RestorePageTurn();
      continue;
    }
    // Recorded before the picture arrives, so that the next path in this loop does not choose the
    // same slot.
    BGPaths[&slot->node()] = path;
    LoadDLImage(
        slot, path, false, false, false,
        [this] {
          if (--IncompleteNum == 0) RestorePageTurn();
        },
        ImageLoadFinish);
  }
  if (isShow) {
    const std::string own = picture.empty() ? month : picture;
    for (const Handle<Image>& each : {MyCardBG0, MyCardBG1, MyCardBG2, MyCardBookBG, DrawCardBG}) {
      // Looked up with find, so an image that has had no background yet keeps its state and gains
      // no empty entry.
      const auto recorded = BGPaths.find(&each->node());
      if (recorded != BGPaths.end()) each->node().SetActive(recorded->second == own);
    }
  }
  // Nothing is under way when the months were all at hand, so no arrival will free the buttons and
  // it is done here.
  if (IncompleteNum < 1) RestorePageTurn();
}

// Makes the page-turn controls usable again once the backgrounds are in. Each arrow follows
// IsLeftEnable or IsRightEnable, so at the first or last month it stays off and grey.
void BlindBoxStart::RestorePageTurn() {
  IncompleteNum = 0;
  if (LeftButton) {
    LeftButton->node().Get<Button>()->interactable = IsLeftEnable;
    LoadSAImage(LeftButton, IsLeftEnable ? "Image/BlindBox/LeftColor.png" : "Image/BlindBox/LeftGrey.png");
  }
  if (RightButton) {
    RightButton->node().Get<Button>()->interactable = IsRightEnable;
    LoadSAImage(RightButton, IsRightEnable ? "Image/BlindBox/RightColor.png" : "Image/BlindBox/RightGrey.png");
  }
  if (EditionButton) EditionButton->interactable = true;
}

// Takes its strings by value, because the routine goes on after the caller's own may be gone. A
// version or basicId that is not a number is left out of the body, and a failed upload is logged
// without a retry.
Routine BlindBoxStart::UploadGrowth(std::string _version, std::string _monthInfo, std::string _basicId) {
  Json body;
  if (const auto version = ParseInt(_version)) body.Set("version", *version);
  if (const auto basicId = ParseInt(_basicId)) body.Set("basicId", *basicId);
  body.Set("monthInfo", _monthInfo);
  const HttpReply reply = co_await KivTool::Post(Defines::BaseUrl() + "/gameV2/saveChestRecord", body.Dump());
  if (reply.ok()) main.tokenRefreshed = true;
  reply.ok() ? Log("宝箱记录上传成功{}", reply.body) : LogError("宝箱记录上传失败{}", reply.error);
}

// Runs Finish only if no grid has been dealt since: handed 5, it does nothing once CatdsLoadImage
// has raised the number to 6. While the stored number is -1 it runs regardless.
Routine BlindBoxStart::Delayed(float Time, std::function<void()> Finish, int _CatdsLoadImageNumber) {
  co_await Seconds(Time);
  if (CatdsLoadImageNumber == -1 || CatdsLoadImageNumber == _CatdsLoadImageNumber) Finish();
}

// Deals one page of the group under key into the grid and returns the pictures of the first
// face-up and first face-down card on it, either of which may be empty. AllPageNumber remembers
// the page for each key, so coming back to a group opens it where it was left.
FrontAndBack BlindBoxStart::CatdsLoadImage(InsertionMap<int>& AllPageNumber, Handle<Image> UpButtion,
                                           Handle<Image> DownButtion, const CardGrid& grid,
                                           const InsertionMap<CardInformation>& CardsDataTemp, const std::string& key,
                                           int tempNowMonth, int MonthNumber, Handle<Image> LeftButtion,
                                           Handle<Image> RightButtion, std::optional<std::string> BGName) {
  Log("为卡牌组件加载图片===={}", key);
  FrontAndBack result;
  const auto hideAll = [&] {
    Show(UpButtion ? Handle<Node>(UpButtion->node()) : Handle<Node>(), false);
    Show(DownButtion ? Handle<Node>(DownButtion->node()) : Handle<Node>(), false);
    for (const Handle<Button>& cell : grid.CardMasks) cell->node().SetActive(false);
  };
  const CardInformation* group = CardsDataTemp.Find(key);
  if (!group) {
    hideAll();
    ChangePopup(UpButtion, DownButtion);
    return result;
  }
  const CardInformation cards = VisibleCards(*group);
  // Past this point there is at least one cell, which the paging and the front and back lookups
  // below rely on.
  if (grid.CardMasks.empty()) return result;
  // Cancels steps that Delayed still holds for the cards dealt before.
  ++CatdsLoadImageNumber;

  const int cellsPerPage = static_cast<int>(grid.CardMasks.size());
  if (!AllPageNumber.Has(key)) AllPageNumber[key] = 0;
  const GridPage page = PageOf(static_cast<int>(cards.size()), cellsPerPage, AllPageNumber.Get(key));
  Show(UpButtion ? Handle<Node>(UpButtion->node()) : Handle<Node>(), page.showUp);
  Show(DownButtion ? Handle<Node>(DownButtion->node()) : Handle<Node>(), page.showDown);

  // Month arrows and background are handled only when the caller gives both numbers and both
  // arrows.
  const bool monthMode = tempNowMonth != -1 && MonthNumber != -1 && LeftButtion && RightButtion;
  if (monthMode) {
    // Months count from 0, so of five months index 0 has no left and index 4 no right. Both flags
    // must be set before the background call, which may reach RestorePageTurn at once.
    IsLeftEnable = tempNowMonth != 0;
    IsRightEnable = tempNowMonth + 1 != MonthNumber;
    LeftButtion->node().SetActive(true);
    RightButtion->node().SetActive(true);
    BGName ? CopyOrShowBG(*BGName, true) : RestorePageTurn();
  }

  // A shorter page would otherwise keep cards of the longer one before it.
  for (const Handle<Button>& cell : grid.CardMasks) cell->node().SetActive(false);
  // A group of nothing but unowned all-correct cards shows as empty; only a missing group asks how to get a card.
  if (cards.empty()) return result;
  for (int i = 0; i < page.cellsShown; ++i) grid.CardMasks[i]->node().SetActive(true);
  Node* firstRow = grid.CardMasks.front()->node().parent();
  Node* secondRow = grid.CardMasks.back()->node().parent();
  if (firstRow) firstRow->SetActive(true);
  // An unused lower row is hidden whole, so that the column can centre the upper one.
  if (secondRow && secondRow != firstRow) secondRow->SetActive(page.secondRow);

  const auto local = BBLocal::Instance();
  for (int i = 0; i < page.cellsShown; ++i) {
    // Page 1 with eight cells and i = 2 gives card 10, the eleventh of the group.
    const CardRecord& card = cards[page.page * cellsPerPage + i];
    const Handle<Button>& cell = grid.CardMasks[i];
    grid.CardNews[i]->SetActive(false);
    grid.CardNumbers[i]->SetActive(false);
    // The cells are reused, so without this a tap would also open the card that was here before.
    cell->onClick.Clear();
    if (ChangeButton) ChangeButton->onClick.Clear();
    cell->interactable = true;
    // Undoes a shake or zoom that may have been under way when the page changed.
    cell->node().rotation = {};
    cell->node().scale = {1, 1};
    if (!IsFaceUp(*this, card)) {
      LoadDLImage(grid.CardImages[i], AllCardTypePath.Get(card.cardType), false, false, true);
      if (!result.Back) result.Back = grid.CardImages[i]->node();
      // The handler keeps its own copy of the card, since the list it comes from ends with this
      // call.
      cell->onClick.Connect(*this, [=, this] { FaceDownTap(cell, card, monthMode, UpButtion, DownButtion); });
      continue;
    }
    LoadDLImage(grid.CardImages[i], card.cardFrontPath, false, false, true);
    if (!result.Front) result.Front = grid.CardImages[i]->node();
    // The badge depends on whether the mark exists, not on its day: the first opening stores it,
    // and the card is not new again.
    if (local && !Prefs().Has(local->blindbox_specifics(card.id))) grid.CardNews[i]->SetActive(true);
    const Handle<Node> badge = grid.CardNews[i];
    cell->onClick.Connect(*this, [=, this] { FaceUpTap(cell, badge, card, monthMode); });
    if (const std::string count = CountBadge(card.cardNum); !count.empty()) {
      grid.CardNumbers[i]->SetActive(true);
      grid.CardNumberTexts[i]->text = count;
    }
  }
  return result;
}

// Shakes the card under the tap blocker, then opens the pop-up. The blocker must come off when the
// shake ends, or the pop-up below it could not be tapped.
void BlindBoxStart::FaceDownTap(Handle<Button> cell, CardRecord card, bool monthMode, Handle<Image> up,
                                Handle<Image> down) {
  if (const auto cards = MyCard::Instance(); monthMode && cards) cards->StopGuide();
  TransparentMask->SetActive(true);
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  tween::PunchRotation(cell->node(), {2, 2, 2}, kShakeSeconds, 8, 0).OnComplete(*this, [=, this] {
    TransparentMask->SetActive(false);
    ChangePopup(up, down, card);
  });
}

void BlindBoxStart::FaceUpTap(Handle<Button> cell, Handle<Node> badge, CardRecord card, bool monthMode) {
  if (const auto cards = MyCard::Instance(); monthMode && cards) cards->StopGuide();
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  TransparentMask->SetActive(true);
  const auto local = BBLocal::Instance();
  // Reports a card's opening once a day: the stamp is compared with today's and rewritten when it
  // differs.
  if (local && Prefs().GetString(local->blindbox_specifics(card.id)) != local->BIStoreData()) {
    Prefs().SetString(local->blindbox_specifics(card.id), local->BIStoreData());
    UpLoadBILog::BlindBoxSpecifics(card.id, AllEdition.Get(card.Version), card.Month);
  }
  if (badge) badge->SetActive(false);
  // Started before the zoom, so the half second of movement already serves to load the large
  // picture.
  LoadDLImage(CardSpecifics, card.cardPicPath, true, true, true);
  SuonaButton->onClick.Clear();
  SuonaButton->onClick.Connect(*this, [this, card] {
    // A tap on the speaker before the hand has appeared calls off the closing hint; once the hand
    // is visible it stays.
    if (!GuideHand->activeInTree()) isHandShow = false;
    // Passing the former handle as Stop ends the running voice first, so repeated taps restart it
    // and do not layer it.
    CardSpecificsAudio = PlayOrStopAudio(card.cardVideoPath, false, false, SpeakerAnim, kSpeaking, CardSpecificsAudio);
  });
  StartRoutine(OpenDetail(cell, card));
}

// Zooms the card to 1.2 and back, and only then lifts the tap blocker and opens the view. The
// closing hint is started from the length callback because the voice's length is known just once
// its clip is loaded.
Routine BlindBoxStart::OpenDetail(Handle<Button> cell, CardRecord card) {
  co_await tween::Scale(cell->node(), kZoom, kZoomSeconds);
  co_await tween::Scale(cell->node(), 1, kZoomSeconds);
  TransparentMask->SetActive(false);
  CardSpecificsBG->SetActive(true);
  CardSpecificsAudio =
      PlayOrStopAudio(card.cardVideoPath, false, false, SpeakerAnim, kSpeaking, CardSpecificsAudio,
                      [this](float L) { StartRoutine(GuideHandShow(CloseButton1->node(), L + kCloseHintDelay)); });
}

// Sets the wording and the button's action from whether draws are left. With a draw the button
// opens the drawing page; without one it opens the course, for the tapped card's month if there is
// a card and otherwise for the current month. The old action is cleared first, or one tap would
// run both.
void BlindBoxStart::ChangePopup(Handle<Image> UpButtion, Handle<Image> DownButtion, std::optional<CardRecord> card) {
  ChangeButton->onClick.Clear();
  const bool hasDraw = DrawCardTotal >= 1;
  const auto local = BBLocal::Instance();
  // The finish mark counts only when it bears today's stamp; one from another day reads as not
  // played.
  const bool playedAgain = local && Prefs().Has(local->blindbox_drawcardfinish()) &&
                           Prefs().GetString(local->blindbox_drawcardfinish()) == local->BIStoreData();
  const PopupWording wording = PopupFor(hasDraw, card ? std::optional(card->cardType) : std::nullopt, playedAgain);
  ChangeText->text = wording.text;
  ChangeButtonText->text = wording.caption;
  // A kind without a voice of its own leaves whatever is playing alone.
  if (!wording.sound.empty()) PlayNamed(wording.sound);
  if (hasDraw) {
    ChangeButton->onClick.Connect(*this, [this, UpButtion, DownButtion] {
      if (UpButtion) UpButtion->node().SetActive(false);
      if (DownButtion) DownButtion->node().SetActive(false);
      ChangeBG->SetActive(false);
      InterfaceSwitch(0);
    });
  } else {
    ChangeButton->onClick.Connect(*this, [this, card] {
      // ChangeScenes keeps the current course if the card's month is not in the child's history.
      card ? ChangeScenes(card->Version, card->Month) : ChangeScenes(main.courseVersion, main.courseMonth);
    });
  }
  ChangeBG->SetActive(true);
}

}  // namespace tumbo
