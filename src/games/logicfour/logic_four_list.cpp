/*
 * Builds the level map and runs it, one page of ten icons at a time. OnCreate starts several
 * routines side by side; GetGameList fetches the list, and EnterGameInfo turns it into progress
 * numbers, chooses the page and starts UpdateInfo, which draws it. A page is known by its last
 * level, 10, 20 and so on, held in levelProgress.currSceneMaxLevel. That record outlives the
 * scene, so turning a page means changing it and loading the scene again. Pictures and sounds
 * arrive in their own time, so the drawing waits for sprites, and a missing voice counts as zero
 * seconds.
 */
#include "games/logicfour/logic_four_list.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/loader.h"
#include "download/theme_query.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/io/worker.h"
#include "engine/scene/scenes.h"
#include "games/logicfour/map_pictures.h"
#include "games/logicfour/row_panels.h"
#include "games/logicfour/story_player.h"
#include "ui/hand_back.h"
#include "ui/palette.h"

namespace tumbo {

using namespace logicfour;

namespace {

// Icons 0 and 9 of a page have no mark, which leaves eight, for the levels ending in 2 to 9.
constexpr int kSkinMarks = 8;
constexpr float kBob = 50, kBobSeconds = 1;
constexpr float kFireworksWait = 2;
// The gameMonth of a level that is listed but not open yet; Click answers it with a message and
// loads nothing.
constexpr int kUnreleased = 299909;
constexpr char kVoiceFolder[] = "Sound/LogicFour/";
// A name here is both the file's name without its ending and the key in voices, so PlayVoice stays
// silent for a name that is not in this list.
constexpr const char* kVoices[] = {"intoList", "End1_11",  "End12_21_1", "End12_21_2", "End22_31",
                                   "End32_41", "End42_51", "End52_61",   "newMapHint", "getSkin"};

// The path across the map: the guide and the ten icons stand at fractions of the screen's width, so that a page fills
// a phone's and a pad's width alike, and zigzag about heights of a phone's screen of reference, which the map scales.
constexpr float kPathLeft = 0.10f, kPathStep = 0.073f;
// Even stops stand high and odd ones low: the guide at 0.10 of the width and -60, the first icon
// at 0.173 and -260, and the tenth icon, stop 10, at 0.83 and -60.
constexpr float kLow = -260, kHigh = -60;
constexpr Vec2 kIconSize{160, 160}, kGuideSize = kIconSize * 1.1f, kMarkerSize{60, 60}, kArrowSize{90, 90};

// Stop j of the path: 0 is the guide, j is icon j - 1.
Vec2 PathStop(int j) { return {kPathLeft + kPathStep * static_cast<float>(j), j % 2 == 0 ? kHigh : kLow}; }

// Stands `node` at a stop's fraction of the width, `y` above the middle.
void StandAt(Node& node, float across, float y) {
  // Both anchors meet in one point, so the node keeps its own size and moves only along with the
  // screen's width.
  node.anchorMin = node.anchorMax = Vec2(across, 0.5f);
  node.position = {0, y};
}

// An arrow over an icon: its foot stays above the icon's top through the whole bob.
Handle<Image> ArrowOver(Builder icon, const std::string& name) {
  const auto arrow = icon.Image(name, {.anchor = Anchor::Top, .size = kArrowSize, .hidden = true});
  // The pivot lies 0.6 of the arrow's height below its foot, which is 54 units for a height of 90.
  // ArrowMove lowers the arrow by up to 50, so 4 units remain above the icon. A larger bob or a
  // smaller arrow needs another pivot.
  arrow.node().pivot = Vec2(0.5f, -0.6f);
  return arrow;
}

// The month of the level at a zero-based place in the list. A place outside the list gives an
// empty text, so that a key can still be built from it.
std::string MonthOf(const Main& main, int entry) {
  return entry >= 0 && static_cast<size_t>(entry) < main.testDetails.size()
             ? std::to_string(main.testDetails[static_cast<size_t>(entry)].gameMonth)
             : "";
}

}  // namespace

// The preference key that tells whether a story has been seen, separate for each webID, edition
// and theme. In preview it ends in the page. Otherwise it ends in the block of ten that the passed
// levels have reached, 2 for 23 passed levels, and a month from the list, so it needs
// main.testDetails filled first.
std::string StorySeenKey(const Main& main, int page, bool previewMode, int passLevel) {
  const std::string prefix = fmt::format("Story_{}_{}_{}_", main.webID, main.versionName, main.themeId);
  if (previewMode) return prefix + std::to_string(page);
  const int block = passLevel / kIconsPerPage;
  return prefix + std::to_string(block) + "_" + MonthOf(main, block);
}

// Sizes and heights here are for the phone screen of reference, and AdaptUI multiplies them once
// the map is created. A part added here that must follow the screen's height needs its line there
// as well. OnCreate uses the handles set here without testing them.
void LogicFourListManager::BuildScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  const auto panel = canvas.Child("GameMainPanel", kFill);
  auto& map = panel.Add<LogicFourListManager>();
  // The picture is a phone's height of reference tall and covers the screen once the map scales it.
  map.bg = panel.Image("bg",
                       {.size = Vec2(Tools::ScreenWidth(), Tools::ScreenHeight()) *
                                (Tools::PhoneScreenHeight_Reference / Tools::ScreenHeight())},
                       {.color = palette::kCream, .mode = ImageMode::Cover});
  map.bg->color = kWhite;
  const auto path = panel.Child("Path", kFill);
  for (int i = 0; i < kIconsPerPage; ++i) {
    // Marker i stands midway between stops i and i + 1, so marker 0 lies between the guide and the
    // first icon. As the stops alternate between -60 and -260, the markers come out in one row at
    // -160.
    const Vec2 from = PathStop(i), to = PathStop(i + 1);
    const auto marker = path.Image(fmt::format("progress{}", i), {.size = kMarkerSize, .hidden = true});
    StandAt(marker, (from.x + to.x) / 2, (from.y + to.y) / 2);
    map.progress.push_back(marker);
  }
  const auto levels = panel.Child("Levels", kFill);
  const auto guide = levels.Button("guideLevel", {.size = kGuideSize, .hidden = true});
  StandAt(guide, PathStop(0).x, PathStop(0).y);
  map.guideLevel = guide.node().Get<Image>();
  map.guideArrow = ArrowOver(guide, "guideArrow");
  std::vector<Builder> icons;
  for (int i = 0; i < kIconsPerPage; ++i) {
    const auto icon = levels.Button(fmt::format("level{}", i), {.size = kIconSize});
    StandAt(icon, PathStop(i + 1).x, PathStop(i + 1).y);
    // Closed until UpdateInfo has put the pictures in place and knows which levels may be played.
    icon->interactable = false;
    map.levelList.push_back(icon.node().Get<Image>());
    icons.push_back(icon);
  }
  // Arrow i points at icon i; the page-end arrow at the page's last icon.
  for (int i = 0; i <= kIconsPerPage; ++i) {
    map.arrowList.push_back(
        ArrowOver(icons[static_cast<size_t>(std::min(i, kIconsPerPage - 1))], fmt::format("arrow{}", i)));
  }
  // Mark e belongs to the level ending in the digit e + 2, which is icon e + 1.
  for (int e = 0; e < kSkinMarks; ++e) {
    const auto mark =
        icons[static_cast<size_t>(e + 1)].Image(fmt::format("skinMark{}", e), {.size = {60, 60}, .hidden = true});
    mark.node().anchorMin = mark.node().anchorMax = Vec2(0.95f, 0.95f);
    map.skinPreviewList.push_back(mark);
  }
  map.yanhua = panel.With<SkeletonView>("yanhua", {.anchor = Anchor::BottomLeft});
  // The page arrows wear the shared return picture once the preload cache holds it; the next one is mirrored to
  // point ahead.
  map.next = panel.Button(
      "next",
      {.anchor = Anchor::Right, .at = {-115, 0}, .size = {150, 150}, .pivot = Vec2(0.5f, 0.5f), .hidden = true});
  // The turn about the y axis keeps the button in its place only because its pivot is in the
  // middle. For the same reason it stands at -115: half its width of 150 and a margin of 40.
  map.next->node().rotation.y = 180;
  map.previous = panel.Button("previous", {.anchor = Anchor::Left, .at = {40, 0}, .size = {150, 150}, .hidden = true});
  map.returnBtn =
      panel.Button("returnBtn", {.anchor = Anchor::TopLeft, .at = {40, -40}, .size = {150, 150}}, {.art = "ui/return"});
  map.shop = panel.Button("shop", {.anchor = Anchor::TopRight, .at = {-40, -40}, .size = {150, 150}},
                          {.art = "logicfour/shop"});
  // Under the coin that the button shows.
  Builder(map.shop->node())
      .Text("Label", {.anchor = Anchor::Bottom, .at = {0, 14}, .size = {120, 46}},
            {.text = "积分", .size = 34, .color = palette::kInk, .wraps = false, .shrinksToFit = true});
  map.integralRect =
      panel.Image("integralRect", {.anchor = Anchor::TopRight, .at = {-220, -40}, .size = {300, 120}, .hidden = true},
                  {.mode = ImageMode::Sliced});
  map.integral =
      Builder(map.integralRect->node()).Text("integral", kFill, {.text = "0", .size = 56, .color = palette::kInk});
  // The map sizes and places this group from its buttons.
  const auto corner =
      panel.Row("StoryAndSkin", {.anchor = Anchor::BottomRight, .pivot = Vec2(0.5f)}, {.spacing = {50, 0}});
  map.story = corner.Button("story", {.size = {160, 160}});
  map.skin = corner.Button("skin", {.size = {160, 160}});
  map.ad = AdvertStrip::Build(panel, {.showCode = "3", .gameName = "逻辑Four"});
  map.skinShowPanel = panel.Child("skinShowPanel", {.anchor = Anchor::Fill, .hidden = true});
  Builder(*map.skinShowPanel).Blocker("Shade", kFill, palette::kDim);
  // ShowSkin looks up Mask and Image by these names, so they must change together with it.
  Builder(*map.skinShowPanel).Child("Mask", {.size = {900, 600}}).Image("Image", kFill, {.mode = ImageMode::Cover});
  // Covers the screen to hold off touches while it is active: during the fireworks, and from the
  // choice of a level until the next scene.
  map.raycast = panel.Blocker("raycast", kFillHidden);

  const auto dialogs = canvas.Child("Panels", kFill);
  // The panels and the pause window have canvases of their own, so that their sorting orders, and
  // not their place in the tree, decide what lies over the map.
  dialogs.Add<Canvas>().sortingOrder = overlay::kTutorial;
  map.skinList = dialogs.Child("skinList", {.hidden = true});
  SkinListPanel::Build(*map.skinList);
  map.storyList = dialogs.Child("storyList", {.hidden = true});
  StoryListPanel::Build(*map.storyList);
  map.storyPanel = dialogs.Child("storyPanel", {.anchor = Anchor::Fill, .hidden = true});
  // The story list gets the same panel in which AutoPlayCartoon opens a story by itself.
  map.storyList->Get<StoryListPanel>()->storyPanel = map.storyPanel;
  const auto top = canvas.Child("Dialogs", kFill);
  top.Add<Canvas>().sortingOrder = overlay::kDialog;
  Instantiate("PauseWindow", top);
}

// The routines started here run side by side and meet only through flags and loaded pictures. A
// new one must wait for what it needs and not count on the order of these calls.
void LogicFourListManager::OnCreate() {
  GetMainInfo();
  Log("进入逻辑four列表===========");
  integralRect->node().SetActive(false);
  for (const char* name : kVoices) {
    // The clip comes later through the callback. Until then the name has no clip in voices, and
    // VoiceLength gives 0 for it.
    audioManager.GetAudioClip(Tools::StreamingAssetsPath(std::string(kVoiceFolder) + name + ".mp3"),
                              {*this, [this, name](const ClipRef& clip) { voices[name] = clip; }});
  }
  for (auto [name, clip] : {std::pair{"clickLevel", &clickLevel}, std::pair{"clickSkinOrStory", &clickSkinOrStory},
                            std::pair{"TurnPage", &TurnPage}}) {
    audioManager.GetAudioClip(Tools::StreamingAssetsPath(std::string(kVoiceFolder) + name + ".mp3"),
                              {*this, [clip](const ClipRef& loaded) { *clip = loaded; }});
  }
  StartRoutine(DressMap());
  StartRoutine(LoadDiffVersionRes());
  AdaptUI();
  StartRoutine(GetGameList());
  BindUIEvent({UIEventCode::AutoPlayAudio});
  StartRoutine(CreatSpine());
  audioManager.PlaySmallAgeBGM(Tools::StreamingAssetsPath(std::string(kVoiceFolder) + "bgm.mp3"));
  // Index 0 stands for the guide, and icon i passes i + 1, the same numbering as the stops of the
  // path.
  guideLevel->node().Get<Button>()->onClick.Connect(*this, [this] { Click(0); });
  ad->PostRequest5();
  returnBtn->onClick.Connect(*this, [this] {
    PlayMapSound(clickLevel);
    DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, true);
  });
  next->onClick.Connect(*this, [this] { NextPage(); });
  previous->onClick.Connect(*this, [this] { PreviousPage(); });
  for (auto [button, panel] : {std::pair{story, storyList}, std::pair{skin, skinList}}) {
    button->onClick.Connect(*this, [this, panel] {
      // Stopping comes first, or the touch sound would be cut off together with the voice that is
      // still playing.
      audioManager.StopClipsWithoutBGM();
      PlayMapSound(clickSkinOrStory);
      panel->SetActive(true);
    });
  }
  shop->onClick.Connect(*this, [] {
    Log("跳转商城");
    ToShopApp(ShopMessage());
  });
  for (size_t i = 0; i < levelList.size(); ++i) {
    levelList[i]->node().Get<Button>()->onClick.Connect(*this, [this, i] {
      if (levelList[i]->node().Get<Button>()->interactable) Click(static_cast<int>(i) + 1);
    });
  }
  raycast->SetActive(false);
}

// Fits the map to the screen by the ratio of its height to that of the phone of reference. Nearly
// all of it multiplies what is there, so a second call would scale the map twice.
void LogicFourListManager::AdaptUI() {
  if (Node* canvas = FindNode("GameCanvas")) Tools::CanvasAdapt(*canvas);
  const float ratio = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  const auto sized = [ratio](Node& node) { node.size *= ratio; };
  // StandAt leaves x at 0 and puts the place across the screen in the anchors, so scaling the
  // position changes just the height. Parts that are merely sized keep their margins.
  const auto sizedAndPlaced = [ratio](Node& node) {
    node.size *= ratio;
    node.position *= ratio;
  };
  node().Find("bg")->scale *= ratio;
  integralRect->node().scale *= ratio;
  // One index serves three lists: there are as many markers as icons, and one arrow more, which is
  // why the page-end arrow follows after the loop.
  for (size_t i = 0; i < levelList.size(); ++i) {
    sizedAndPlaced(levelList[i]->node());
    sizedAndPlaced(progress[i]->node());
    sized(arrowList[i]->node());
  }
  sized(arrowList.back()->node());
  sizedAndPlaced(guideLevel->node());
  sizedAndPlaced(guideArrow->node());
  for (Handle<Button> button : {next, previous, story, skin}) sized(button->node());
  Node& corner = *story->node().parent();
  // Needs the buttons already scaled. At a ratio of 1 the group is 160 + 160 + 50 = 370 wide and
  // 160 high, so its middle goes to -235 and 130, which leaves 50 free at the right and at the
  // bottom.
  corner.size = {story->node().size.x + skin->node().size.x + 50, story->node().size.y};
  corner.position = {-50 - corner.size.x / 2, corner.size.y / 2 + 50};
  Tools::LayoutAdapt(corner);
  sized(returnBtn->node());
  yanhua->node().anchorMin = yanhua->node().anchorMax =
      Tools::IsPhone() ? Vec2(0.7026762f, 0.30932f) : Vec2(0.8295118f, 0.3351145f);
  yanhua->node().position = {};
  ad->strip->scale *= ratio;
  ad->strip->position = {0, ratio * ad->strip->size.y / 2};
  for (const auto& mark : skinPreviewList) mark->node().scale *= ratio * 1.5f;
}

// Puts on the pictures that do not depend on the child's page, waiting for one after another: a
// late background holds back the return picture, the guide and the two corner buttons.
// logicFirstEnter stays true until the last of them is set.
Routine LogicFourListManager::DressMap() {
  LoadResources& art = LoadResources::ins();
  main.logicFirstEnter = true;
  for (const auto& mark : skinPreviewList) mark->SetSprite({});
  const std::string& edition = main.versionName;
  if (const PageSet* first = PageSetOf(edition, 1)) {
    LogError("等待第一张背景图加载=>>{}", edition == "6" ? "BG1_11" : "BG_Month4");
    co_await Loaded(art.*first->background);
    // PageBackground may have been quicker with the page that the child is on, and the first
    // page's picture must not cover it.
    if (!bg->sprite() || bg->sprite() == Sprite()) bg->SetSprite(art.*first->background);
    LogError("后台设置关卡数为{}", main.levelNumber);
  }
  co_await Loaded(art.returnBtn);
  for (const auto& arrow : {next, previous}) arrow->node().Get<Image>()->SetSprite(art.returnBtn);
  if (const auto guide = GuideOpen(edition)) {
    co_await Loaded(art.*guide);
    guideLevel->SetSprite(art.*guide);
  }
  ShowWhenLoaded(integralRect, art.SelectItem_BG_Low);
  co_await Loaded(art.storySp, art.skinSp);
  story->node().Get<Image>()->SetSprite(art.storySp);
  skin->node().Get<Image>()->SetSprite(art.skinSp);
  main.logicFirstEnter = false;
}

// Every arrow starts with the edition's first arrow picture, which the sixth page, having none of its own, keeps. A
// page's own arrow that came first stays.
Routine LogicFourListManager::LoadDiffVersionRes() {
  const PageSet* first = PageSetOf(main.versionName, 1);
  if (!first || !first->arrow) co_return;
  // Held by reference, because the sprite may still be empty here and is filled during the wait.
  const Sprite& arrowPicture = LoadResources::ins().*first->arrow;
  co_await Loaded(arrowPicture);
  for (const auto& arrow : arrowList) {
    if (!arrow->sprite()) arrow->SetSprite(arrowPicture);
  }
  if (!guideArrow->sprite()) guideArrow->SetSprite(arrowPicture);
}

// The skeleton stays off until its data is in. If the fireworks fall due before that,
// EnterGameInfo leaves out the animation but still draws the finished page.
Routine LogicFourListManager::CreatSpine() {
  yanhua->SetEnabled(false);
  co_await Loaded(LoadResources::ins().yanhua);
  yanhua->SetData(LoadResources::ins().yanhua);
  yanhua->SetEnabled(true);
}

Routine LogicFourListManager::GetGameList() {
  const std::string query = ThemeQuery();
  Log("传给服务端的参数==========={}", query);
  // The icons have no pictures yet; clear, they stay unseen until UpdateInfo paints them white.
  // After a failed or empty reply they stay like this, and closed to touch.
  for (const auto& icon : levelList) icon->color = kClear;
  guideLevel->node().SetActive(false);
  progress[0]->node().SetActive(false);
  const HttpReply reply = co_await GetWithFreshToken(Defines::ToyGame + query);
  if (!reply.ok()) co_return LogError("服务端请求异常======================{}", reply.error);
  if (reply.body.empty()) co_return;
  Log("列表刷新\n{}", reply.body);
  StartRoutine(EnterGameInfo(reply.body));
}

// Takes the map from the reply to the finished page. The order matters: numbers come from the
// reply before the page is chosen, the page is stored before anything is drawn, and testDetails is
// filled before icons open. Fireworks, the hint's voice and the story each hold up what follows
// them, whereas the drawing itself runs on beside this routine.
Routine LogicFourListManager::EnterGameInfo(std::string text) {
  // The level list is as long as the loader's, and is read off the frame as the loader's is.
  auto reply = co_await OnWorker([text] { return download::ReadReply(text); });
  if (!reply) co_return LogError("网络数据异常(Title)");
  // Refers into the reply, whose contents move into main further down. From that point on, kept is
  // the name to read by.
  const ResData& data = reply->data;
  if (data.gameDetailsVOList.empty()) co_return LogError("网络数据异常(Content)");
  main.integrals = data.integral;
  integral->text = std::to_string(data.integral);
  main.passedLevel = data.passedLevel;
  skin2 = data.gameSkin2;
  GetSkinPrev();
  main.locatedLevel = data.locatedLevel;
  const int entries = static_cast<int>(data.gameDetailsVOList.size());
  // A text that is not a number counts as level 0, like a child who has not begun.
  const int passed = ParseInt(data.passedLevel).value_or(0), located = ParseInt(data.locatedLevel).value_or(0);
  // A level below zero is none of the map's: every drawing of the page would count from before its first icon.
  if (passed < 0 || located < 0) {
    LogError("网络数据异常(Level) {} {}", passed, located);
    co_return QuitWithError(*this, download::kBadData);
  }
  // The count in main.levelNumber goes first; the length of the list stands in when that count is
  // not above zero.
  numbers = MapProgress::From(main.levelNumber > 0 ? main.levelNumber : entries, passed, located);
  // The reply is as large as the levels' content and this routine lasts as long as the map: it is kept once, in the
  // record, and not beside it.
  main.SpecialThemeTwodata = std::move(reply->data);
  reply = Failure{""};
  const ResData& kept = main.SpecialThemeTwodata;
  main.version = ParseInt(kept.version).value_or(main.version);
  main.unlockSkin = kept.unlockSkin;
  // ShowSkin uses a level's place in this sorted list as the place of its skin in main.skins, so
  // the order must be kept.
  std::ranges::sort(main.unlockSkin);
  // Filled only when empty, so that a page turn does not bring back the levels that ShowSkin has
  // taken out.
  if (levelProgress.getSkinList.empty()) levelProgress.getSkinList = main.unlockSkin;

  const int p = numbers.passLevel;
  if (p % kIconsPerPage == 8) StartRoutine(BackScenePlayAudio());
  // The fireworks need a page just completed: with 20 levels passed, the page last shown must be
  // 20 and the last game must have been won. With 21 passed, or after turning to another page,
  // nothing is celebrated.
  if (p > 0 && p % kIconsPerPage == 0 && levelProgress.currSceneMaxLevel == p && main.isLogicFourSuccess) {
    raycast->SetActive(p != numbers.lockLevelMAX);
    const std::string text = fmt::format("Yanhua_{}_{}_{}_{}_{}", main.webID, main.versionName, main.themeId,
                                         MonthOf(main, numbers.mainPassLevel - 1), numbers.mainPassLevel);
    // One entry holds the text of the latest celebration. If it is the same, this page has had its
    // fireworks and a return to the map goes straight to the drawing.
    if (Prefs().GetString("yanhua") != text) {
      StartRoutine(LetFireworks());
      Prefs().SetString("yanhua", text);
      if (yanhua->data()) {
        yanhua->Play("animation").OnComplete(*this, [this] { yanhua->PlayEmpty(1); });
      }
      Log("延时两秒");
      co_await Seconds(kFireworksWait);
    }
  }
  // Takes away what LetFireworks has shown and lets touches through again, so that the page is
  // drawn from a blank state.
  guideLevel->node().SetActive(false);
  for (const auto& icon : levelList) icon->color = kClear;
  for (const auto& marker : progress) marker->node().SetActive(false);
  raycast->SetActive(false);

  // Chooses the page from the child's progress and from the page and flag that the last visit or
  // page turn left. The result goes back into levelProgress, where the drawing, the marks and the
  // story read it.
  const PageChoice choice = EntryPage(numbers, levelProgress.currSceneMaxLevel, levelProgress.isCurrScene);
  levelProgress.currSceneMaxLevel = choice.page;
  for (const int page : choice.backgrounds) StartRoutine(PageBackground(page));
  Log("levelProgress.currSceneMaxLevel ={}", levelProgress.currSceneMaxLevel);
  co_await Until([this] { return allDone; });
  ShowCurrPageSkinPreview();
  // Click and the story key look levels up in this list, so it must be in place before UpdateInfo
  // opens the icons.
  main.testDetails = model::SharedCopies(main.SpecialThemeTwodata.gameDetailsVOList);
  co_await NextFrame();
  StartRoutine(UpdateInfo());
  StartRoutine(CloseSkinPreview());
  // The hint is heard out before a new skin or a story begins; a wait of 0 means that there was no
  // hint to play.
  if (const float wait = playHintAudio(); wait > 0) {
    Log("等待{}", wait);
    co_await Seconds(wait);
  }
  StartRoutine(ShowSkin());
  AutoPlayCartoon();
  // AutoPlayCartoon clears the flag when it opens a story, and the AutoPlayAudio event sets it
  // again at the end.
  co_await Until([this] { return storyEnd; });
  const int shown = levelProgress.currSceneMaxLevel;
  // A page must still follow the one shown: with 30 levels, page 20 passes as 21 < 30, while page
  // 30 does not. lockLevelMAX bounds it as well. This can only turn the button on, after
  // UpdateInfo has made its own choice.
  if (curr_Level() < main.levelNumber && shown + 1 < main.levelNumber && shown < numbers.lockLevelMAX) {
    Log("预览  后台题目大于当前值,打开下一页按钮");
    next->node().SetActive(true);
  }
  // Says that the hint and the story are over. The icons' pictures may still be on their way,
  // since UpdateInfo is not awaited.
  listDrawn = true;
}

// Null means either that the edition has no set for this page or that the picture is not loaded
// yet. Whoever waits for a picture must therefore test for the set first, or the wait would not
// end.
const Sprite* LogicFourListManager::PagePicture(int page, bool passed, int icon) const {
  const PageSet* set = PageSetOf(main.versionName, page / kIconsPerPage);
  if (!set) return nullptr;
  const auto& icons = LoadResources::ins().*(passed ? set->passed : set->open);
  const auto found = icons.find(icon);
  return found == icons.end() ? nullptr : &found->second;
}

// Map pages are loaded only as far as the service's count of levels reaches, and only from the folders that the bundle
// has. A list that places the child on another page, or previews one, would leave the map waiting for its icons for
// ever: the list is bad data, and the map's data dialog says so.
bool LogicFourListManager::IconsNeverCome(int page) {
  // True means that quitting has begun, so the caller has to return at once. Page 40 is asked
  // about as set 4.
  if (LoadResources::ins().LogicFourPageAsked(page / kIconsPerPage)) return false;
  LogError("网络数据异常(Page) {}", page);
  QuitWithError(*this, download::kBadData);
  return true;
}

// Draws the page in levelProgress. DrawPage works out what to show, and the rest applies it: page
// buttons first, then the icons, the path, the touchable levels and the arrows. The waits for
// pictures lie in between, so no level can be chosen before the ten icons and the path are there.
Routine LogicFourListManager::UpdateInfo() {
  const int page = levelProgress.currSceneMaxLevel;
  previous->node().SetActive(false);
  next->node().SetActive(false);
  // NextPage turns the preview on for a page that is not the current one, even if the child has
  // played it. With a current level of 25, page 20 is below it and leaves the preview here, while
  // page 40 stays in it.
  if (levelProgress.isCurrScene || page < curr_Level()) {
    levelProgress.previewMode = false;
    Log("预览模式关闭");
  }
  // The skin the child chose last comes from the service only on the first drawing after the list was loaded.
  if (const auto last = ParseInt(main.lastSkin); last && std::exchange(main.logicFourLastSkinFresh, false)) {
    main.curr_skinID = *last;
    Log("上次选中的皮肤={}", *last);
  }
  if (levelProgress.LastCursorPos == -1) levelProgress.LastCursorPos = curr_Level();
  const PageDrawing drawing = DrawPage(numbers, page, levelProgress.isCurrScene, main.passedLevel == "0");
  previous->node().SetActive(drawing.previous);
  next->node().SetActive(drawing.next);
  // Branches off after the page buttons are set, so that the child can turn pages in a preview
  // too.
  if (levelProgress.previewMode) {
    Log("预览模式");
    co_return co_await PreviewMode();
  }
  Log("非预览模式");
  if (PageSetOf(main.versionName, page / kIconsPerPage) && IconsNeverCome(page)) co_return;
  for (int i = 0; i < kIconsPerPage; ++i) {
    Image& icon = *levelList[static_cast<size_t>(i)];
    icon.SetSprite({});
    const bool passed = drawing.icons[static_cast<size_t>(i)] == IconState::Passed;
    if (PageSetOf(main.versionName, page / kIconsPerPage)) {
      // The icons fill in order, so one late picture holds back those after it. PagePicture is
      // asked again after the wait, when its answer is no longer null.
      co_await Until([&] { return PagePicture(page, passed, i) != nullptr; });
      icon.SetSprite(*PagePicture(page, passed, i));
    }
    icon.color = kWhite;
  }
  LoadResources& art = LoadResources::ins();
  if (const PageSet* set = PageSetOf(main.versionName, page / kIconsPerPage)) {
    co_await Loaded(art.*set->path);
    for (const auto& marker : progress) marker->SetSprite(art.*set->path);
  }
  for (int i = 0; i < kIconsPerPage; ++i) {
    // Reached only after the pictures are in; until then the icons keep the closed state from
    // BuildScene.
    levelList[static_cast<size_t>(i)]->node().Get<Button>()->interactable =
        drawing.touchable[static_cast<size_t>(i)] && drawing.handlers;
    progress[static_cast<size_t>(i)]->node().SetActive(drawing.markers[static_cast<size_t>(i)]);
  }
  // Must come before the one arrow is shown below, or that arrow would be hidden as well.
  if (drawing.arrowsHidden) {
    for (const auto& arrow : arrowList) arrow->node().SetActive(false);
  }
  guideLevel->node().SetActive(drawing.guideIcon);
  guideArrow->node().SetActive(drawing.guideArrow);
  if (drawing.guideArrow) ArrowMove(*guideArrow);
  if (drawing.arrow) {
    Log("显示第{}个箭头", *drawing.arrow);
    // Arrow 10 is the page-end arrow, and a higher number is brought down to it, so 12 shows the
    // same arrow as 10.
    Image& arrow = *arrowList[static_cast<size_t>(std::min<int>(*drawing.arrow, kIconsPerPage))];
    arrow.node().SetActive(true);
    ArrowMove(arrow);
  }
  if (drawing.guidePassed) {
    if (const auto passed = GuidePassed(main.versionName)) {
      co_await Loaded(art.*passed);
      guideLevel->SetSprite(art.*passed);
    }
  }
}

// Draws a page for looking at only: no icon takes a touch. Pages beyond the child's progress get
// the pictures of open levels, except the first page, which has no pictures set here.
Routine LogicFourListManager::PreviewMode() {
  const int page = levelProgress.currSceneMaxLevel;
  for (int i = 0; i < kIconsPerPage; ++i) {
    Image& icon = *levelList[static_cast<size_t>(i)];
    icon.SetSprite({});
    icon.node().Get<Button>()->interactable = false;
    if (numbers.passLevel < page && page > kIconsPerPage) {
      // Page 60 takes its pictures from edition 6 whatever the child's edition is; the other pages
      // use their own edition's set.
      if (const PageSet* set = PageSetOf(page == 60 ? "6" : main.versionName, page / kIconsPerPage)) {
        // One answer holds for the whole page, so it is asked once, before the first wait that
        // might not end.
        if (i == 0 && IconsNeverCome(page)) co_return;
        const auto& icons = LoadResources::ins().*set->open;
        co_await Until([&] { return icons.contains(i); });
        icon.SetSprite(icons.at(i));
      }
    }
    icon.color = kWhite;
  }
  if (numbers.passLevel < page) {
    for (const auto& marker : progress) marker->node().SetActive(false);
  }
}

// Replaces the arrows' pictures whatever they show, while LoadDiffVersionRes fills in empty ones
// only. So the page's own arrow wins in whichever order the two finish.
Routine LogicFourListManager::PageBackground(int page) {
  const PageSet* set = PageSetOf(main.versionName, page / kIconsPerPage);
  if (!set) co_return;
  if (!set->name.empty()) Log("{}", set->name);
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.*set->background);
  bg->SetSprite(art.*set->background);
  if (!set->arrow) co_return;
  co_await Loaded(art.*set->arrow);
  for (const auto& arrow : arrowList) arrow->SetSprite(art.*set->arrow);
  guideArrow->SetSprite(art.*set->arrow);
}

// Shows the completed page as passed while EnterGameInfo holds the map for kFireworksWait. Nothing
// it draws is final, as EnterGameInfo blanks the page afterwards and UpdateInfo draws it anew.
Routine LogicFourListManager::LetFireworks() {
  for (const auto& icon : levelList) {
    icon->SetSprite({});
    icon->color = kWhite;
  }
  // Only a page that the child has just completed is redrawn; the page-end arrow bobs in any case.
  const int page = numbers.passLevel;
  const PageSet* set = page % kIconsPerPage == 0 ? PageSetOf(main.versionName, page / kIconsPerPage) : nullptr;
  if (set) {
    LoadResources& art = LoadResources::ins();
    co_await Loaded(art.*set->background);
    bg->SetSprite(art.*set->background);
    for (int i = 0; i < kIconsPerPage; ++i) {
      co_await Until([&] { return PagePicture(page, true, i) != nullptr; });
      levelList[static_cast<size_t>(i)]->SetSprite(*PagePicture(page, true, i));
    }
    co_await Loaded(art.*set->path);
    // Past the first page of the level ranges, the way from the guide is not this page's.
    const bool fromFirst = !set->levelRange || page == kIconsPerPage;
    // On page 20 of a set with level ranges the loop starts at marker 1 and leaves marker 0
    // hidden.
    for (size_t i = fromFirst ? 0 : 1; i < progress.size(); ++i) {
      progress[i]->SetSprite(art.*set->path);
      progress[i]->node().SetActive(true);
    }
    if (page == kIconsPerPage) {
      guideLevel->node().SetActive(true);
      if (const auto passed = GuidePassed(main.versionName)) {
        co_await Loaded(art.*passed);
        guideLevel->SetSprite(art.*passed);
      }
    }
  }
  arrowList.back()->node().SetActive(true);
  ArrowMove(*arrowList.back());
}

// Plays the voice for a child two levels short of a page's end, in edition 6 and outside a
// preview. EnterGameInfo calls it when the passed levels end in 8; a number without an entry here,
// such as 68, plays nothing.
Routine LogicFourListManager::BackScenePlayAudio() {
  if (levelProgress.previewMode || main.versionName != "6") co_return;
  const int p = numbers.passLevel;
  if (p == 18) {
    PlayVoice("End12_21_1");
    // The second part follows when the first has been heard. If the first is not loaded its length
    // is 0, and the second starts at once.
    co_await Seconds(VoiceLength("End12_21_1"));
    co_return PlayVoice("End12_21_2");
  }
  constexpr std::pair<int, const char*> kEnds[] = {
      {8, "End1_11"}, {28, "End22_31"}, {38, "End32_41"}, {48, "End42_51"}, {58, "End52_61"}};
  for (const auto& [passed, voice] : kEnds) {
    if (p == passed) PlayVoice(voice);
  }
}

// Plays the hint once for each new PurchaseDate and returns how long to wait for it. The date is
// stored before playing, so a clip that is not loaded yet is not made up for later. As "0" is the
// default, a date of "0" counts as heard.
float LogicFourListManager::playHintAudio() {
  const std::string key = main.webID + "_storePurchaseDate";
  if (Prefs().GetString(key, "0") == main.PurchaseDate) return 0;
  Prefs().SetString(key, main.PurchaseDate);
  PlayVoice("newMapHint");
  return VoiceLength("newMapHint");
}

void LogicFourListManager::PlayVoice(const std::string& name) {
  if (const auto found = voices.find(name); found != voices.end() && found->second)
    audioManager.PlayAudio(found->second);
}

void LogicFourListManager::PlayMapSound(const ClipRef& clip) {
  // Through the audio manager, so that a sound of a touch that leaves the scene is heard out.
  if (clip) audioManager.PlayAudio(clip);
}

// Makes the same test as PlayVoice, so a voice that stays silent also costs no waiting time.
float LogicFourListManager::VoiceLength(const std::string& name) const {
  const auto found = voices.find(name);
  return found != voices.end() && found->second ? found->second->length() : 0;
}

// The map has one sequence, and starting it for an arrow stops the one before, so a single arrow
// bobs at a time. The arrow starts at the top, where the second move ends, and the loop of two
// seconds joins without a jump.
void LogicFourListManager::ArrowMove(Image& arrow) {
  sequence.Kill();
  const float ratio = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  Node& node = arrow.node();
  node.position = {0, kBob * ratio};
  sequence = tween::Sequence(arrow)
                 .Append(tween::MoveY(node, -kBob * ratio, kBobSeconds))
                 .Append(tween::MoveY(node, kBob * ratio, kBobSeconds))
                 .Loops(kForever);
}

// Opens the level behind the guide or an icon. What the loading scene and the later return to this
// map read has to be stored before LoadScene is called.
void LogicFourListManager::Click(int index) {
  const int level = LevelOfClick(curr_Level(), levelProgress.currSceneMaxLevel, index);
  // A level of 0 or less wraps round to a huge number here, so the one test below catches it along
  // with levels past the end.
  const size_t entry = static_cast<size_t>(level - 1);
  if (entry >= main.testDetails.size()) return;
  if (main.testDetails[entry].gameMonth == kUnreleased) {
    return DispatchUIEvent(UIEventCode::ShowErrorText, "这个月的内容还没有开放哟");
  }
  audioManager.StopAllClips();
  PlayMapSound(clickLevel);
  // Holds off a second tap while the next scene loads.
  raycast->SetActive(true);
  // ShowSkin compares this with the level of the last won skin when the child comes back.
  levelProgress.CurrQuesIndex = level;
  Log("levelProgress.CurrQuesIndex ==={}", level);
  main.download = 1;
  main.currentgamedown = main.testDetails[entry];
  levelProgress.LastCursorPos = curr_Level();
  LoadScene(static_cast<int>(SceneIndex::LoadScene));
}

void LogicFourListManager::NextPage() {
  Log("lockLevelMAX =={}", numbers.lockLevelMAX);
  // Inside this method the plain name means the method itself, so the page rule needs its
  // namespace. An empty result means that no further page is open, and nothing has been changed.
  const auto turn = logicfour::NextPage(numbers, levelProgress.currSceneMaxLevel, levelProgress.isCurrScene);
  if (!turn) return DispatchUIEvent(UIEventCode::GameVersionNotExist, "内容暂未开放,获取新版APP查看是否有更新");
  levelProgress.currSceneMaxLevel = turn->page;
  levelProgress.isCurrScene = turn->isCurrScene;
  levelProgress.previewMode = !turn->isCurrScene;
  Log("{}", levelProgress.previewMode ? "预览模式开启" : "预览模式关闭");
  Log("currSceneMaxLevel=={}", turn->page);
  Log("是否当前关{}", turn->isCurrScene);
  // A second tap before the reload would move on by another page.
  next->interactable = false;
  audioManager.StopClipsWithoutBGM();
  // Played past the stop, so that it lasts through the reload.
  PlayMapSound(TurnPage);
  LoadScene("LogicFourList");
}

// Goes back a page and reloads the map. The preview flag is left as it is, because UpdateInfo
// clears it for a page that is current or already played.
void LogicFourListManager::PreviousPage() {
  const PageTurn turn = logicfour::PreviousPage(numbers, levelProgress.currSceneMaxLevel);
  levelProgress.currSceneMaxLevel = turn.page;
  levelProgress.isCurrScene = turn.isCurrScene;
  Log("上一页 currSceneMaxLevel={}", turn.page);
  Log("是否当前关{}", turn.isCurrScene);
  previous->interactable = false;
  audioManager.StopClipsWithoutBGM();
  PlayMapSound(TurnPage);
  LoadScene("LogicFourList");
}

// The event marks the end of a story and lets EnterGameInfo go on to the next-page button. The
// welcome voice is left out while the story list is open.
void LogicFourListManager::ExecuteUIEvent(UIEventCode code, const EventData&) {
  if (code != UIEventCode::AutoPlayAudio) return;
  storyEnd = true;
  if (!storyList->active()) PlayVoice("intoList");
}

// Opens the story that belongs to this entry if its key is not stored yet. The returns for a seen
// story, for a number out of range and for a missing player leave storyEnd untouched, so those
// cases do not hold up EnterGameInfo.
void LogicFourListManager::AutoPlayCartoon() {
  const int page = levelProgress.currSceneMaxLevel;
  const std::string key = StorySeenKey(main, page, levelProgress.previewMode, numbers.passLevel);
  Log("{} {}", key, Prefs().Has(key));
  if (Prefs().Has(key)) return;
  const auto sort = StoryOfEntry(numbers, page, levelProgress.previewMode);
  if (!sort) {
    storyEnd = false;
    return;
  }
  // A number that the stories do not reach has nothing to play.
  if (*sort < 1 || static_cast<size_t>(*sort) > main.logicFourStoryDetails.size()) return;
  if (!Get<Registry>().HasComponent(kStoryPlayer)) return Log("没有故事播放器,跳过故事");
  // Cleared only after the player is known to exist, since without one no story could end and set
  // the flag again.
  storyEnd = false;
  Log("故事详情没有缓存,播放");
  storyPanel->SetActive(true);
  StartRoutine(GuideSkinRecord(*sort));
  StoryPlayer* player = storyPanel->Get<StoryPlayer>();
  // The player stays on the panel, so a later story finds it there and a second one is not added.
  if (!player) player = dynamic_cast<StoryPlayer*>(AddLoader(kStoryPlayer, *storyPanel));
  if (!player) return;
  player->Init(*sort, true);
  if (player->storyImg) player->storyImg->hitTarget = false;
}

// Reports the story as it opens. Texts that are not numbers are sent as 0. A failed transfer and a
// reply whose code is not "200" are both logged, and neither stops the story or is tried again.
Routine LogicFourListManager::GuideSkinRecord(int sort) {
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::GuideSkinRecord,
                           {{"version", std::to_string(ParseInt(main.versionName).value_or(0))},
                            {"themeId", std::to_string(ParseInt(main.themeId).value_or(0))},
                            {"dataFlag", "1"},
                            {"guideSort", std::to_string(sort)}});
  call.timeout = 5;
  const HttpReply reply = co_await Send(WithHeaders(Headers::FormPost, std::move(call)));
  if (!reply.ok()) co_return LogError("{}", reply.error);
  // The story has been seen all the same; a record that the service did not take is only noted.
  const auto body = Json::Parse(reply.body);
  if (!body || (*body)["code"].text() != "200") LogError("故事上报失败{}", reply.body);
}

// Maps an unlocking level to its picture's path. An entry that cannot be read is skipped but still
// counts in i, so entry 2 keeps the file name beginning "2_skin_". For a level listed twice the
// later entry stays.
void LogicFourListManager::GetSkinPrev() {
  for (size_t i = 0; i < skin2.size(); ++i) {
    model::ImageFile picture;
    if (!ReadDocument(skin2[i].gameSkin2, &picture, JsonReader::Typed)) continue;
    if (const auto level = ParseInt(skin2[i].unlockSkin)) {
      unlockSkinDic[*level] = fmt::format("{}{}_skin_{}", Tools::path(""), i, std::string(picture.name));
    }
  }
  // Set for an empty list too, because EnterGameInfo waits for it.
  allDone = true;
}

// Shows the marks of this page's levels that bring a skin. It runs before CloseSkinPreview, which
// takes away the marks of skins already won.
void LogicFourListManager::ShowCurrPageSkinPreview() {
  const int page = levelProgress.currSceneMaxLevel;
  const auto mark = [this](int level) -> Image* {
    // Level 12 gives 0, the first mark, and level 19 gives 7, the last. Levels 10 and 11 give -2
    // and -1 and have none.
    const int entry = level % kIconsPerPage - 2;
    return entry >= 0 && entry < kSkinMarks ? &*skinPreviewList[static_cast<size_t>(entry)] : nullptr;
  };
  for (const auto& [level, path] : unlockSkinDic) {
    if (level != 0 && page - kIconsPerPage <= level && level < page) {
      if (Image* image = mark(level)) ShowWhenLoaded(*image, LoadResources::ins().smallSkin);
    }
  }
  for (const int level : main.unlockSkin) {
    // Page 20 takes levels 11 to 20, while the first page takes whatever is up to 10.
    const bool onPage = page == kIconsPerPage ? level <= kIconsPerPage : page - 9 <= level && level <= page;
    if (level == 0 || !onPage || page % kIconsPerPage != 0) continue;
    if (Image* image = mark(level)) {
      image->node().SetActive(true);
      Log("皮肤显示关卡 ={}", level % kIconsPerPage);
    }
  }
}

// Asks the service which skins the child has won and hides their marks. If the request or its
// reading fails, the marks stay as they are.
Routine LogicFourListManager::CloseSkinPreview() {
  const HttpReply answer =
      co_await GetWithFreshToken(std::string(Defines::GuideAndSkinNew) + ThemeQuery() + "&dataFlag=2");
  const auto reply = answer.ok() ? download::ReadReply(answer.body) : Result<GameJsonModel>(Failure{""});
  if (!reply) co_return;
  const int page = levelProgress.currSceneMaxLevel;
  for (const model::GuideAndSkin& won : reply->data.guideSkinList) {
    const int level = won.unlockLevel;
    if (level == 0) continue;
    Log("已解锁皮肤==={}", level);
    const bool onPage = page == kIconsPerPage ? level <= 9 : page - 9 <= level && level <= page - 1;
    // The same numbering as for showing: on page 20 a skin won at level 15 hides mark 3, which
    // sits on icon 4.
    const int entry = level % kIconsPerPage - 2;
    if (!onPage || entry < 0 || entry >= kSkinMarks) continue;
    Log("已解锁皮肤关卡==={}", level % kIconsPerPage - 1);
    skinPreviewList[static_cast<size_t>(entry)]->node().SetActive(false);
  }
}

// Shows the skin just won, for as long as its voice lasts. It needs the level last played to be
// the one that gave the last skin, and a picture on the device.
Routine LogicFourListManager::ShowSkin() {
  const int level = levelProgress.CurrQuesIndex;
  const std::string key = fmt::format("Skin_{}_{}_{}_{}_{}", main.webID, main.versionName, main.themeId,
                                      MonthOf(main, numbers.passLevel / kIconsPerPage), level);
  const int shown = Prefs().GetInt(key, 0);
  Log("检查获得皮肤缓存=={},是否做过={},做过{}次", key, Prefs().Has(key), shown);
  auto& list = levelProgress.getSkinList;
  // The count rises after a showing, so the values 0 and 1 let the panel appear, at most twice for
  // a key.
  if (shown > 1 || list.empty()) co_return;
  if (const auto zero = std::ranges::find(list, 0); zero != list.end()) list.erase(zero);
  std::erase(list, levelProgress.LastGetSkinLevel);
  if (main.skins.empty() || levelProgress.LastGetSkinLevel != level) co_return;
  int index = 0;
  // The place in the sorted levels is the place in main.skins: with levels 0, 5 and 9, a skin won
  // at 9 is the third.
  for (size_t i = 0; i < main.unlockSkin.size(); ++i) {
    if (main.unlockSkin[i] == levelProgress.LastGetSkinLevel) index = static_cast<int>(i);
  }
  // A skin without a picture shows no panel.
  if (static_cast<size_t>(index) >= main.skins.size()) co_return;
  const model::LogicFourSkin& won = main.skins[static_cast<size_t>(index)];
  if (won.gameSkinImg.localPath.empty()) co_return;
  Log("获得皮肤,开始展示");
  skinShowPanel->SetActive(true);
  Node& mask = *skinShowPanel->Find("Mask");
  // Set outright rather than multiplied, so a second showing does not scale it again. AdaptUI
  // leaves this panel alone.
  mask.scale = Vec2(Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference);
  Image& picture = *mask.Find("Image")->Get<Image>();
  PlayVoice("getSkin");
  main.curr_skinID = levelProgress.LastGetSkinLevel;
  HttpRequest::Instance().GetLocalTexture2D(won.gameSkinImg.localPath,
                                            {*this, [&picture](const TextureRef& texture) {
                                               if (texture) picture.SetSprite(Tools::CreateSprite(texture, true));
                                             }});
  // If the voice is not loaded this wait is 0 and the panel closes again at once.
  co_await Seconds(VoiceLength("getSkin"));
  skinShowPanel->SetActive(false);
  picture.SetSprite({});
  // Counted after the panel has closed, so a showing that did not get this far is not counted.
  Prefs().SetInt(key, shown + 1);
}

}  // namespace tumbo
