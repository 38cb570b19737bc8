/*
 * Builds the thinking map and runs it, showing one long list of months through a clipping
 * viewport. BuildScene wires the handles. OnStart then starts LoadlocalRes, which loads the art,
 * starts InsLevels to make the months and calls LevelPageChange to slide to the opening page.
 * InsLevels ends in LevelUnlock, which turns the progress strings into the states, locks and
 * badges that a month's click handling relies on. TinkingV2Control carries curr_page and
 * gamereturn across a game, which is how the map finds its page again.
 */
#include "games/thinking/month_map.h"

#include <cmath>

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/http_request.h"
#include "core/level_progress.h"
#include "core/main.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/thinking/month_rules.h"
#include "games/thinking/route_rules.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/alert_panel.h"
#include "ui/palette.h"
#include "util/kiv_numbers.h"

namespace tumbo {

using namespace thinking;

namespace {

constexpr float kPageSeconds = 0.5f;
constexpr float kPulseDelay = 0.2f, kPulseSeconds = 0.5f, kPulseScale = 1.2f;
constexpr char kNotOpen[] = "这个月的内容还没有开放哟！";
constexpr char kLockedLevel[] = "请先完成前面的关卡哦";
// A node's height and the list's spacing: a page of two months is 2 × (440 + 60) = 1000 design units.
constexpr float kNodeHeight = 440, kSpacing = 60;
constexpr Vec2 kBackdrop{3000, 1750}, kViewport{1560, 1000}, kIconSize{300, 300}, kTitleSize{380, 380};
constexpr Vec2 kBadgeSize{250, 94}, kLockSize{120, 120}, kPageButton{170, 170};
// The title spans -750 to -370 and the icons -310 to -10, 50 to 350 and 410 to 710, so every gap
// is 60. A larger title or icon eats into those gaps.
constexpr float kIconX[] = {-160, 200, 560}, kTitleX = -560;
constexpr char kLevelTemplate[] = "ThinkGmaeV2/levelPrefeb";

// One month of the list: its title picture, and its three levels, each with a star badge and a lock.
void BuildMonth(Node& root) {
  root.size = {kViewport.x, kNodeHeight};
  const Builder row(root);
  auto& month = root.Add<ThinkingGameListLevel>();
  // The month's picture shows in its own colours, and nothing shows of it until it has come.
  month.leveltitle = row.Image("leveltitle", {.at = {kTitleX, 0}, .size = kTitleSize});
  month.leveltitle->hiddenWhileEmpty = true;
  for (int sub = 0; sub < 3; ++sub) {
    const auto button = row.Button(fmt::format("button{}", sub + 1), {.at = {kIconX[sub], 30}, .size = kIconSize},
                                   {.color = palette::kCream});
    month.buttons[sub] = button;
    // The picture lies on the button's own node, so a loaded icon paints the button and the unlock
    // pulse scales the button with it.
    month.levels[sub] = button.node().Get<Image>();
    // The icon reaches down to -120 and the badge spans -123 to -217, just inside the node's lower
    // edge at -220. LevelUnlock decides when it shows.
    month.displayicons[sub] = row.Image(fmt::format("displayicon{}", sub + 1),
                                        {.at = {kIconX[sub], -170}, .size = kBadgeSize, .hidden = true});
    // The lock sits on the level's top right corner, clear of its label.
    month.lockimgs[sub] =
        row.Image(fmt::format("lockimg{}", sub + 1), {.at = {kIconX[sub] + 115, 150}, .size = kLockSize});
  }
}

// A picture of the map shows in its own colours; a sub-level's cream plate is only what stands until it has come.
void ShowFile(const FileRecord& file, Handle<Image> into, const Object& owner) {
  if (file.localPath.empty()) return;
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size,
                                            {owner, [into](const TextureRef& texture) {
                                               // The picture may arrive after its node is gone, or
                                               // arrive empty. In both cases nothing is changed.
                                               if (!into || !texture) return;
                                               into->SetSprite(Tools::CreateSprite(texture, true));
                                               into->color = kWhite;
                                             }});
}

template <class List>
std::string FirstPath(const List& list) {
  return list.empty() ? std::string() : std::string(list.front().localPath);
}

// Gives the first entry's media, or an empty one, so callers need not ask whether an entry exists.
// The empty one is static because a reference to it is returned.
const model::resourceContent& MapMedia() {
  static const model::resourceContent none;
  const Main& main = Main::Instance();
  return main.testDetails_ThinkV2List.empty() ? none : main.testDetails_ThinkV2List.front().resourceContents;
}

}  // namespace

ThinkGameFingerDrag::ThinkGameFingerDrag() {
  // The swipe is read from the raw pointer, which no dialog blocks: one on the quit question would turn the page as
  // soon as the question was cancelled.
  busy = [this] { return !thinkgame || thinkgame->raycastStatus || AlertPanel::HoldsGame(); };
  // Both callbacks dereference thinkgame without a check and rely on busy, which answers true
  // while the handle is unset.
  NextPage = [this] { thinkgame->NextPage(); };
  PreviousPage = [this] { thinkgame->PreviousPage(); };
}

// A month beyond the page list gets no pictures. The title is requested before the icons are
// counted, so an entry with fewer than three icons still shows its title.
void ThinkingGameListLevel::ResNetworkLoad(int index) {
  const auto& pages = MapMedia().thinkV2pageList;
  if (static_cast<int>(pages.size()) <= index) return;
  const model::ThinkV2pageList& entry = pages[index];
  ShowFile(entry.backImg, leveltitle, *this);
  if (entry.iconList.size() < 3) return;
  for (int sub = 0; sub < 3; ++sub) ShowFile(entry.iconList[sub], levels[sub], *this);
}

void ThinkingGameListLevel::OnStart() {
  StartRoutine(LoadSource());
  // Sub-levels count from 1 in LevelOnclick, while the arrays here count from 0.
  for (int sub = 0; sub < 3; ++sub) buttons[sub]->onClick.Connect(*this, [this, sub] { LevelOnclick(sub + 1); });
}

Routine ThinkingGameListLevel::LoadSource() {
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.listlevel_lock);
  for (const auto& lock : lockimgs) lock->SetSprite(art.listlevel_lock);
}

void ThinkingGameListLevel::LevelOnclick(int sub) {
  AudioManager::Instance().PlayAudio(SoundEnum::ClickAudio);
  const Main& main = Main::Instance();
  // Questions count from 1 across all months: the first sub-level of the third month is 2 * 3 + 1
  // = 7. This number and the level strings are recorded before the click is judged, so a refused
  // click changes them too.
  const int question = levelindex * 3 + sub;
  LevelProgress::Instance().CurrQuesIndex = question;
  auto& record = TinkingV2Control::Instance();
  record.currentlevelstr = LevelString(levelindex + 1, sub);
  const auto& reached = main.SpecialThemeThinkV2listdata.levelNumberList;
  if (static_cast<int>(reached.size()) > levelindex)
    record.unlocklevelstr = UnlockLevelString(reached[levelindex], sub);
  // The state goes in by value, so the routine still has its own copy after waiting a frame.
  StartRoutine(Lockstr(lockstates[sub - 1]));
}

Routine ThinkingGameListLevel::Lockstr(std::string state) {
  co_await NextFrame();
  Main& main = Main::Instance();
  const int question = LevelProgress::Instance().CurrQuesIndex;
  // The size test comes first to keep the index in range: question 7 needs at least seven entries.
  // An unreleased question wins over the lock state, so even a locked sub-level then shows the
  // "not open" message.
  const bool released = static_cast<int>(main.testDetails.size()) >= question &&
                        main.testDetails[question - 1].gameMonth != kUnreleasedMonth;
  if (!released || state == kNotOpened) co_return DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kNotOpen));
  if (state == kLocked) co_return DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kLockedLevel));
  const std::string number = std::to_string(question);
  UpLoadBILog::ThinkingGameBI_Level1toend(number);
  // A click has no duration, so one timestamp serves as both start and end.
  const std::string now = std::to_string(KivTool::TimeStampMilliSecond());
  UpLoadCRM::CRMRequest({.CRMoperaName = "3",
                         .CRMblockName = "玩具课",
                         .CRMoperaElement = "新版思维游戏关卡" + number,
                         .CRMstartDate = now,
                         .CRMendDate = now,
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "点击思维游戏关卡" + number + "CRM统计"});
  main.download = 1;
  // Makes the next TurnToPage keep curr_page, and lets LevelUnlock play the tip for a finished
  // month.
  TinkingV2Control::Instance().gamereturn = true;
  AudioManager::Instance().StopAllClips();
  LoadScene("LoadScene");
}

void ThinkingGameListV2::OnCreate() {
  GetMainInfo();
  const ThemeFit fit = AdaptThemeScreen(*GameCanvas, {gameparent.get(), gametitle.get(), &btn_return->node()}, masks);
  titleparent->SetRectSize({Tools::ScreenWidth(), fit.ratio * Tools::ScreenHeight_Reference});
  ResNetworkLoad();
}

void ThinkingGameListV2::ResNetworkLoad() { ShowFile(MapMedia().backPicList, bg, *this); }

void ThinkingGameListV2::OnStart() {
  StartRoutine(LoadlocalRes());
  Inits();
  IntolistOnce();
}

Routine ThinkingGameListV2::LoadlocalRes() {
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.returnBtn);
  btn_return->node().Get<Image>()->SetSprite(art.returnBtn);
  co_await Loaded(art.listlevel_next);
  // Both buttons share one picture; BuildScene turns them by 90 and -90 degrees so that they point
  // opposite ways.
  for (const auto& button : {pre, next}) button->node().Get<Image>()->SetSprite(art.listlevel_next);
  // displayStar uses the star sprites without waiting for them, so they are loaded before
  // InsLevels starts. Paging touches levelContent but no month node, so LevelPageChange need not
  // wait for InsLevels.
  co_await Loaded(art.listlevel_startwo, art.listlevel_starthree);
  StartRoutine(InsLevels());
  LevelPageChange();
}

void ThinkingGameListV2::Inits() {
  btn_return->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
  islevelend = false;
  levelnumlist.clear();
  // The entries give LevelUnlock each month's progress, and their number gives TurnToPage the
  // opening page.
  for (const auto& entry : main.SpecialThemeThinkV2listdata.levelNumberList) levelnumlist.emplace_back(entry);
  if (const std::string music = FirstPath(MapMedia().backAudioList); !music.empty()) {
    AudioManager::Instance().PlayAudio(music, {}, true);
  }
}

void ThinkingGameListV2::IntolistOnce() {
  // Key() puts this prefix before every stored mark, which keeps marks apart by webID, version and
  // theme. It must be set before LevelUnlock builds its keys.
  ThinkV2Key = std::string(main.webID) + std::string(main.versionName) + std::string(main.themeId);
  const std::string today = Tools::GetSystemDate();
  if (Prefs().GetString(Key("ThinkV2")) == today) {
    Log("同一天多次进入游戏");
  } else if (const std::string tip = FirstPath(MapMedia().levelTipAudioListOne); !tip.empty()) {
    Log("点击关卡开始今天的思维训练吧!");
    AudioManager::Instance().PlayAudio(tip);
  }
  // The date is stored whether or not a tip was found, so an opening without one also uses up the
  // day.
  Prefs().SetString(Key("ThinkV2"), today);
}

void ThinkingGameListV2::RegisterTemplates() { Get<Registry>().AddTemplate(kLevelTemplate, BuildMonth); }

Routine ThinkingGameListV2::InsLevels() {
  for (int i = 0; i < kMonths; ++i) {
    Node* row = Instantiate(kLevelTemplate, *levelContent);
    if (!row) co_return QuitWithError(*this, "网络数据异常");
    row->name = fmt::format("level{}", i);
    // Months hang down from the list's origin, with centres at -220, -720, -1220 and so on.
    row->position = {0, -(kNodeHeight / 2 + i * (kNodeHeight + kSpacing))};
    nodes[i] = row->Get<ThinkingGameListLevel>();
    ThinkingGameListLevel& month = *nodes[i];
    month.levelindex = i;
    month.ResNetworkLoad(i);
    for (int sub = 0; sub < 3; ++sub) {
      month.buttons[sub]->node().name = fmt::format("{}_{}", i, sub + 1);
      // Closed is the starting state. It stays for months that have no entry or no progress.
      month.lockstates[sub] = kNotOpened;
    }
  }
  // The wait lets OnStart finish, so ThinkV2Key and levelnumlist are filled before LevelUnlock
  // reads them.
  co_await NextFrame();
  LevelUnlock();
}

void ThinkingGameListV2::LevelUnlock() {
  const auto& questions = main.testDetails;
  for (int i = 0; i < static_cast<int>(levelnumlist.size()) && i < kMonths; ++i) {
    const std::string& entry = levelnumlist[i];
    const int k = MonthProgress(entry);
    // The second argument tells whether the month's first question exists: the third month, i = 2,
    // needs more than 6 questions.
    const MonthUnlock unlock = UnlockFor(k, static_cast<int>(questions.size()) > i * 3);
    ThinkingGameListLevel& month = *nodes[i];
    if (unlock.changes) {
      for (int sub = 0; sub < 3; ++sub) {
        month.lockstates[sub] = unlock.states[sub];
        if (unlock.badge[sub]) month.displayicons[sub]->node().SetActive(true);
        if (unlock.hideLock[sub]) month.lockimgs[sub]->node().SetActive(false);
      }
    }
    if (unlock.pulsed > 0) {
      // The mark names month and progress, such as "locklevel13" for the second month at progress
      // 3, so each step pulses once. It is stored as the pulse starts, not when it ends.
      const std::string key = Key(fmt::format("locklevel{}{}", i, k));
      if (Prefs().GetString(key) != "lockend") {
        Handle<Node> icon = month.levels[unlock.pulsed - 1]->node();
        // Two yoyo loops grow the icon to 1.2 times its size and bring it back, half a second each
        // way. An odd count would leave it enlarged.
        tween::Scale(icon, icon->scale.x * kPulseScale, kPulseSeconds).Delay(kPulseDelay).Loops(2, Yoyo);
        Prefs().SetString(key, "lockend");
      } else {
        Log("已经播放过解锁动画,不在播放");
      }
    }
    // gamereturn is still set here, because TurnToPage clears it when its half-second slide ends,
    // while this runs about a frame after the slide begins. islevelend limits the tip to one month
    // a visit; another finished month keeps its mark unset for a later return. Progress of 4 also
    // means the entry is not empty, so front() is valid.
    if (k >= 4 && TinkingV2Control::Instance().gamereturn && !islevelend) {
      const std::string monthKey = Key(std::string(1, entry.front()) + "ThinkV2");
      if (Prefs().GetString(monthKey) != "1") {
        islevelend = true;
        Log("再点点其他关卡试试吧!");
        if (const std::string tip = FirstPath(MapMedia().levelTipAudioListTwo); !tip.empty()) {
          AudioManager::Instance().PlayAudio(tip);
        }
        Prefs().SetString(monthKey, "1");
      }
    }
    displayStar(i);
  }
}

// Picks the badge pictures; showing them is left to LevelUnlock. A star count other than 2 or 3
// leaves the picture alone, and a later record for the same sub-level overrides an earlier one.
void ThinkingGameListV2::displayStar(int index) {
  const LoadResources& art = LoadResources::ins();
  for (const auto& won : main.SpecialThemeThinkV2listdata.AllLevelNumberList) {
    const int badge = BadgeOf(won.finishLevel, index);
    if (badge == 0) continue;
    Image& image = *nodes[index]->displayicons[badge - 1];
    if (won.obtainStar == 3) image.SetSprite(art.listlevel_starthree);
    if (won.obtainStar == 2) image.SetSprite(art.listlevel_startwo);
  }
}

void ThinkingGameListV2::LevelPageChange() {
  UpdateBtnStatus();
  // ScrollTo multiplies by this, so it is set before TurnToPage. It comes to 1000, the viewport's
  // height.
  length = 2 * (kNodeHeight + kSpacing);
  pre->onClick.Connect(*this, [this] { PreviousPage(); });
  next->onClick.Connect(*this, [this] { NextPage(); });
  TurnToPage();
}

void ThinkingGameListV2::ScrollTo(int target, std::function<void()> done) {
  RayCastMask->SetActive(true);
  // The mask does not stop swipes, which read the raw pointer, so this flag makes the drag,
  // NextPage and PreviousPage hold back until the slide ends.
  raycastStatus = true;
  const float top = kViewport.y / 2;
  // The list's origin rests at the viewport's top edge, 500. Page 2 moves it to 500 + 1000 = 1500,
  // which brings the third month to the top.
  tween::MoveLocalY(levelContent, top + MonthPagePosition(target, length), kPageSeconds)
      .OnComplete(*this, [this, done = std::move(done)] {
        // done may change curr_page, which UpdateBtnStatus reads, so it runs first.
        done();
        RayCastMask->SetActive(false);
        raycastStatus = false;
        UpdateBtnStatus();
      });
}

void ThinkingGameListV2::TurnToPage() {
  auto& record = TinkingV2Control::Instance();
  if (!record.gamereturn) record.curr_page = MonthOpeningPage(static_cast<int>(levelnumlist.size()));
  ScrollTo(record.curr_page, [] { TinkingV2Control::Instance().gamereturn = false; });
}

void ThinkingGameListV2::NextPage() {
  const int current = TinkingV2Control::Instance().curr_page;
  if (current >= page || raycastStatus) return;
  // curr_page changes when the slide ends; until then it names the page being left.
  ScrollTo(current + 1, [] { ++TinkingV2Control::Instance().curr_page; });
}

void ThinkingGameListV2::PreviousPage() {
  const int current = TinkingV2Control::Instance().curr_page;
  if (current <= 1 || raycastStatus) return;
  ScrollTo(current - 1, [] { --TinkingV2Control::Instance().curr_page; });
}

void ThinkingGameListV2::UpdateBtnStatus() {
  const int current = TinkingV2Control::Instance().curr_page;
  Log("第{}页", current);
  pre->node().SetActive(current > 1);
  next->node().SetActive(current < page);
}

void ThinkingGameListV2::BuildScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& map = canvas.Add<ThinkingGameListV2>();
  map.GameCanvas = canvas;
  const Vec2 reference{Tools::ScreenWidth_Reference, Tools::ScreenHeight_Reference};
  const auto parent = canvas.Child("gameparent", {.size = reference});
  map.gameparent = parent;
  map.bg = parent.Image("bg", {.size = kBackdrop}, {.color = palette::kCream, .mode = ImageMode::Cover});
  map.bg->color = kWhite;
  const auto viewport = parent.Child("LevelViewport", {.at = {-60, -70}, .size = kViewport});
  viewport.Add<Mask>();
  map.LevelViewport = viewport;
  const auto list = viewport.Child("levelContent", {.at = {0, kViewport.y / 2}});
  map.levelContent = list;
  // The viewport's right edge is at -60 + 780 = 720 and the buttons begin at 900 - 85 = 815, clear
  // of the list.
  map.pre = parent.Button("pre", {.at = {900, 260}, .size = kPageButton, .angle = 90});
  map.next = parent.Button("next", {.at = {900, -400}, .size = kPageButton, .angle = -90});
  map.masks = BuildEdgeMasks(parent, kBackdrop, palette::kCream);
  const auto titles = canvas.Child("titleparent", {.size = reference});
  map.titleparent = titles;
  map.gametitle = titles.Child("gametitle", {.anchor = Anchor::Top, .size = {900, 160}});
  map.btn_return = titles.Button("btn_return", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {180, 180}});
  map.drag = canvas.With<ThinkGameFingerDrag>("drag");
  map.drag->thinkgame = map;
  map.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
