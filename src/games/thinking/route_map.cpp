/*
 * Shows the route levels as a strip of pages and opens the one that is tapped. OnStart connects
 * the buttons and restores the stored progress, which also picks the opening page. Arrows and
 * swipes both end in Page, which slides the strip, and Butswitch then settles which ways are open.
 * A tap goes through OnClick, and for later levels levelAfter, which check that the level may be
 * played before loading it. RayCastMask blocks taps during a slide, and `opening` keeps it up once
 * a level is on its way.
 */
#include "games/thinking/route_map.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/thinking/route_rules.h"
#include "reporting/up_load_bi_log.h"
#include "ui/alert_panel.h"
#include "ui/palette.h"

namespace tumbo {

using namespace thinking;

namespace {

constexpr float kPageSeconds = 0.5f, kSwipeDistance = 5;
constexpr float kFirstLevelDelay = 1, kLaterLevelDelay = 2;
constexpr char kNotOpen[] = "这个月的内容还没有开放哟！";
constexpr Vec2 kBackdrop{3000, 1750}, kViewport{1300, 1000}, kLevelSize{720, 720}, kArrowSize{190, 190};
constexpr float kArrowX = 800;

Handle<SoundSource> NewSound(Node& owner, bool loop = false) {
  SoundSource& source = owner.AddChild("sound").Add<SoundSource>();
  source.loop = loop;
  return source;
}

}  // namespace

// Swipes are read from the raw pointer, which no dialog blocks: a swipe on the quit question would turn the page as
// soon as the question was cancelled. A press that begins while a dialog holds the map turns no page.
void LogicThinkSlideLongPress::OnUpdate() {
  // A gesture lasts one frame; it is worked out afresh from the press position each time.
  gestureState = GestureState::Null;
  const Input& input = Get<Input>();
  const bool held = AlertPanel::HoldsGame();
  if (input.pointerWentDown()) {
    mousePos = input.pointer();
    pressCounts = !held;
  }
  if (held || !pressCounts) return;
  // The frame of the press itself is left out, as it has just set `mousePos`. Example: a drag by
  // (6, 3) is about 6.7 long, over the 5 needed, and more sideways than upright, so it counts as
  // Right; a drag by (3, 6) does nothing.
  if (input.pointerIsDown() && !input.pointerWentDown()) {
    const Vec2 d = input.pointer() - mousePos;
    if (glm::length(d) > kSwipeDistance && std::abs(d.x) > std::abs(d.y)) {
      if (d.x > 0 && isOpenright) gestureState = GestureState::Right;
      if (d.x < 0 && isOpenleft) gestureState = GestureState::Left;
    }
  }
  if (!logicthinklist || !(isOpenleft || isOpenright)) return;
  if (gestureState == GestureState::Right) {
    // Closing both ways keeps the next frames of the same drag from turning further pages during
    // the slide. Butswitch opens them again. Dragging to the right pulls the strip right, which
    // brings the earlier page, hence leftMove.
    isOpenleft = isOpenright = false;
    logicthinklist->leftMove();
  } else if (gestureState == GestureState::Left) {
    isOpenleft = isOpenright = false;
    logicthinklist->rightMove();
  }
}

// Must give the same keys as `commonKey` in the route game, which writes the progress that
// LevelPos reads.
std::string LogicalThinkingList::Key(std::string_view name) const {
  return RouteKeyPrefix(main.webID, main.versionName, main.serverType) + std::string(name);
}

void LogicalThinkingList::OnCreate() {
  const ThemeFit fit = AdaptThemeScreen(*GameCanvas, {gameparent.get(), &ReturnBtn->node()}, masks);
  btnparents->SetRectSize(fit.band);
  GetMainInfo();
}

void LogicalThinkingList::OnStart() {
  Inits();
  LevelPos();
  if (const std::string unpacked = Tools::ABPackOutPutPath("AssetBundle"); std::filesystem::exists(unpacked)) {
    Tools::DeleteDictory(unpacked);
  }
  // The level played last leaves its unpacked files here, among them the route game's sounds. The
  // map can delete them because its own sounds lie under themelist/.
  const std::string played = Tools::path(fmt::format("themegame/{}/", levelProgress.CurrQuesIndex));
  if (std::filesystem::exists(played)) {
    Log("1111111-清理逻辑思维游戏解压包");
    Tools::DeleteDictory(played);
  }
}

void LogicalThinkingList::Inits() {
  basePath = "file://" + Tools::path("themelist/logicalthinkinglist/sound/");
  music = NewSound(node(), true);
  HttpRequest::Instance().PlayLocalAudio(basePath + "bgm.mp3", music);
  leftBtn->onClick.Connect(*this, [this] {
    Log("左边点击");
    leftMove();
  });
  rightBtn->onClick.Connect(*this, [this] {
    Log("右边点击");
    rightMove();
  });
  for (int num = 0; num < kRouteLevels; ++num) {
    // `num` counts from 0 and is captured by value, so each button keeps its own number.
    gamelevels[num]->onClick.Connect(*this, [this, num] { StartRoutine(OnClick(num)); });
  }
  StartRoutine(ResInits());
  ReturnBtn->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
}

Routine LogicalThinkingList::ResInits() {
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.RectangleReturn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.RectangleReturn);
  co_await Loaded(art.LogicalThinkinglist_bg);
  gamebg->SetSprite(art.LogicalThinkinglist_bg);
  const Sprite PreloadedArt::* levels[] = {
      &PreloadedArt::LogicalThinkinglist_level1, &PreloadedArt::LogicalThinkinglist_level2,
      &PreloadedArt::LogicalThinkinglist_level3, &PreloadedArt::LogicalThinkinglist_level4};
  for (int level = 0; level < kRouteLevels; ++level) {
    co_await Loaded(art.*levels[level]);
    gamelevels[level]->node().Get<Image>()->SetSprite(art.*levels[level]);
  }
  co_await Loaded(art.LogicalThinkinglist_btn_grey);
  greysp = art.LogicalThinkinglist_btn_grey;
  co_await Loaded(art.LogicalThinkinglist_btn_yellow);
  yelloesp = art.LogicalThinkinglist_btn_yellow;
  // Called again once both arrow pictures are there; an earlier call, after the opening slide, may
  // have found them still empty and left the arrows undressed.
  Butswitch();
}

void LogicalThinkingList::LevelPos() {
  main.isintoGame = false;
  // 0 means that no level has been finished since the program started, so the numbers in `main`
  // replace the stored ones, with unreadable text counting as 0. After a finished level, what
  // GameFinsidh stored stands.
  if (Get<TinkingControl>().Globallevel == 0) {
    Prefs().SetInt(Key("Globallevel"), ParseInt(main.passedLevel).value_or(0));
    Prefs().SetInt(Key("currentlevel"), ParseInt(main.locatedLevel).value_or(0));
  }
  ClearedLevel = Prefs().GetInt(Key("Globallevel"));
  CurrentPosLevel = Prefs().GetInt(Key("currentlevel"));
  const int page = OpeningPage(ClearedLevel, CurrentPosLevel, main.levelNumber);
  // Page 1 is at x = 0, so page 3 needs a move of -2 × kPageWidth.
  if (page > 1) Page(-(page - 1) * kPageWidth);
  Log("完成的关卡======={}", CurrentPosLevel);
}

void LogicalThinkingList::leftMove() {
  Log("左滑==");
  Page(kPageWidth);
}

void LogicalThinkingList::rightMove() {
  Log("右滑==");
  Page(-kPageWidth);
}

// Moves the strip by `by`: a positive value brings the earlier page, a negative one the later. The
// mask keeps taps off the arrows and levels until Butswitch runs at the end.
void LogicalThinkingList::Page(float by) {
  RayCastMask->SetActive(true);
  tween::MoveLocalX(levelMove, levelMove->position.x + by, kPageSeconds).Ease(Ease::InBack).OnComplete(*this, [this] {
    Butswitch();
  });
}

void LogicalThinkingList::Butswitch() {
  if (!opening) RayCastMask->SetActive(false);
  // Keeps the strip between the last page and the first: a move to +kPageWidth from the first page
  // ends at 0 again.
  levelMove->position.x = std::clamp(levelMove->position.x, kLastPageX, 0.f);
  const Arrows arrows = ArrowsAt(levelMove->position.x);
  const auto dress = [this](Button& arrow, bool active, float angle) {
    // The picture is changed only once its art has loaded; angle and state are set in any case.
    if (Sprite look = active ? yelloesp : greysp) arrow.node().Get<Image>()->SetSprite(look);
    arrow.node().rotation = {0, 0, angle};
    arrow.interactable = active;
  };
  const bool lastPage = !arrows.forward;
  // The yellow and the grey picture are turned opposite ways: yellow stands at 180 on the left and
  // 0 on the right, grey at 0 on the left and 180 on the right.
  dress(*leftBtn, arrows.back, arrows.back ? 180 : 0);
  dress(*rightBtn, arrows.forward, lastPage ? 180 : 0);
  // The flags are named after the drag, not the arrow: a drag to the right goes back, one to the
  // left goes forward.
  slide->isOpenright = arrows.back;
  slide->isOpenleft = arrows.forward;
}

void LogicalThinkingList::PlayOnce(const std::string& name) {
  HttpRequest::Instance().PlayLocalAudio(basePath + name, NewSound(node()));
}

void LogicalThinkingList::NotOpen() {
  audiosounds->Play(weikaifangSound);
  DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kNotOpen));
  if (!opening) RayCastMask->SetActive(false);
}

// Button 0 is the first level, which needs no progress, just a level list that isn't empty.
// Buttons 1 to 3 go on as levels 2 to 4.
Routine LogicalThinkingList::OnClick(int num) {
  PlayOnce("clicksound.mp3");
  Log("点击音效");
  if (num > 0) {
    constexpr const char* kNames[] = {"", "第二关", "第三关", "第四关"};
    Log("{}", kNames[num]);
    co_await levelAfter(num + 1);
    co_return;
  }
  Log("第一关=============");
  if (main.testDetails_LogicThink.empty()) co_return NotOpen();
  const bool testServer = main.serverType == "1";
  levelProgress.CurrQuesIndex = 1;
  main.download = 1;
  if (main.versionName == "5") {
    main.themeId = RouteLevelTheme(1, testServer);
    auto& thinking = Get<TinkingControl>();
    thinking.ThinkThemeId.clear();
    for (std::string_view topic : FirstLevelTopics(testServer)) thinking.ThinkThemeId.emplace_back(topic);
  }
  UpLoadBILog::ThinkingGameBI_Level1toend("1");
  // The level is on its way: no other tap may change what it opens.
  opening = true;
  RayCastMask->SetActive(true);
  co_await Seconds(kFirstLevelDelay);
  LoadScene("LoadScene");
  Get<TinkingControl>().Globalnum = 0;
  main.isintoGame = true;
}

Routine LogicalThinkingList::levelAfter(int sub) {
  const auto& levels = main.testDetails_LogicThink;
  // The size is tested first because the next test reads the entry: level 3 needs at least 3
  // entries and looks at levels[2].
  if (static_cast<int>(levels.size()) < sub || levels[sub - 1].gameMonth == kUnreleasedMonth ||
      main.levelNumber < sub) {
    co_return NotOpen();
  }
  levelProgress.CurrQuesIndex = sub;
  Log("是否解锁{}", CurrentPosLevel);
  // With `CurrentPosLevel` at 2, level 2 opens, while level 3 plays the sound for a locked level
  // and stays on the map.
  if (CurrentPosLevel < sub) {
    audiosounds->Play(jiesuoSound);
    if (!opening) RayCastMask->SetActive(false);
    co_return;
  }
  if (GameThemeType(ThemeFamily::LogicThinkingGame, main.serverType, "0")) {
    main.themeId = RouteLevelTheme(sub, main.serverType == "1");
  }
  UpLoadBILog::ThinkingGameBI_Level1toend(std::to_string(sub));
  // Set before the wait, so that a Butswitch or NotOpen in these two seconds leaves the mask up.
  opening = true;
  RayCastMask->SetActive(true);
  co_await Seconds(kLaterLevelDelay);
  main.download = 1;
  LoadScene("LoadScene");
  main.isintoGame = true;
}

void LogicalThinkingList::BuildScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& map = canvas.Add<LogicalThinkingList>();
  map.GameCanvas = canvas;
  const auto parent =
      canvas.Child("gameparent", {.size = {Tools::ScreenWidth_Reference, Tools::ScreenHeight_Reference}});
  map.gameparent = parent;
  map.gamebg = parent.Image("gamebg", {.size = kBackdrop}, {.color = palette::kCream, .mode = ImageMode::Cover});
  map.gamebg->color = kWhite;
  // Only the page in front shows; the others wait behind the arrows.
  const auto viewport = parent.Child("LevelViewport", {.at = {0, -40}, .size = kViewport});
  viewport.Add<Mask>();
  const auto strip = viewport.Child("levelMove");
  map.levelMove = strip;
  // Level n sits at (n - 1) × kPageWidth, so moving the strip by the same amount to the left
  // brings it into the viewport.
  for (int level = 0; level < kRouteLevels; ++level) {
    map.gamelevels[level] =
        strip.Button(fmt::format("gamelevel{}", level + 1), {.at = {level * kPageWidth, 0}, .size = kLevelSize});
  }
  map.slide = strip.Add<LogicThinkSlideLongPress>();
  // OnUpdate turns no page without this handle back to the map.
  map.slide->logicthinklist = map;
  map.leftBtn = parent.Button("leftBtn", {.at = {-kArrowX, -40}, .size = kArrowSize});
  map.rightBtn = parent.Button("rightBtn", {.at = {kArrowX, -40}, .size = kArrowSize});
  map.masks = BuildEdgeMasks(parent, kBackdrop, palette::kCream);
  const auto buttons =
      canvas.Child("btnparents", {.size = {Tools::ScreenWidth_Reference, Tools::ScreenHeight_Reference}});
  map.btnparents = buttons;
  map.ReturnBtn = buttons.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {180, 180}});
  map.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  map.audiosounds = canvas.With<SoundSource>("audiosounds");
  map.weikaifangSound = PackagedClip("lettermap/weikaifangSound");
  map.jiesuoSound = PackagedClip("lettermap/jiesuoSound");
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
