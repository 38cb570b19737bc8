#include "ui/walking_map.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"
#include "ui/theme_map_exits.h"

namespace tumbo {

using A = PreloadedArt;

namespace {

// Every stop, its bubble and the mascot beside it stand inside what a pad shows of the map, which is its middle
// part, 40 pixels in from the edges of a pad and of a phone, and clear of the buttons along the top: the back button
// at the left, the shop and the points at the right. The first stand is where the first walk ends. The third level
// lies back to the left, below the first, for the turn; the others run on to the right.
constexpr MapStops kStops{
    .icons = {{{-560, 300}, {110, 300}, {-650, -400}, {-250, -70}, {110, -430}, {645, 110}, {650, -400}}},
    .stands = {{{-204, 189}, {380, 190}, {-390, -470}, {20, -130}, {380, -470}, {380, -60}, {385, -330}}},
};

}  // namespace

const MapTheme kLetterMap{
    .scene = "GameLevelListNew",
    .family = ThemeFamily::wordGame,
    .levels = {&A::level0, &A::level1, &A::level2, &A::level3, &A::level4, &A::level5},
    .scenery = {&A::shubg, &A::shanbao, &A::xiaoren},
    .treasure = &A::baowu,
    .stops = kStops,
    .downloadFolder = "/Download/lettergame/",
    .gameName = "字母游戏",
    .scrolls = true,
};

const MapTheme kPinyinMap{
    .scene = "PhoneticLevelList",
    .family = ThemeFamily::phoneticGame,
    .levels = {&A::phonetic_level0, &A::phonetic_level1, &A::phonetic_level2, &A::phonetic_level3, &A::phonetic_level4,
               &A::phonetic_level5},
    .scenery = {&A::shubg, &A::shanbao, &A::xiaoren},
    .treasure = &A::baowu,
    .stops = kStops,
    .downloadFolder = "/Download/phoneticgame/",
    .gameName = "拼音游戏",
    .airtogameBySubType = true,
    .monthGatesNextLevel = true,
    .advertStrip = true,
    .advertForMembers = true,
};

const MapTheme kThinkingMap{
    .scene = "ThinkingGameList",
    .family = ThemeFamily::ThinkingGame,
    .levels = {},
    .scenery = {&A::thinkbganim, &A::thinkmapanim, &A::thinkmotianlun, &A::thinkwater},
    .treasure = &A::thinkbaowu,
    .stops = kStops,
    .downloadFolder = "/Download/thinkgame/",
    .gameName = "思维游戏",
    .advertStrip = true,
    .thinking = true,
    .idle = "idle2",
    .ribbon = "a_action_animation",
    .ribbonSound = SoundEnum::thinklist_caidai,
    .rewards = {"car", "lion", "teacher", "bear", "tumbo", "zirra"},
};

namespace map_rules {

bool NextLevelOpens(int cleared, const Progress& progress) {
  return cleared == kMaxLevel ||
         (cleared < progress.entries && cleared < progress.levelNumber && !progress.nextUnreleased);
}

int LocatedAfter(int cleared, const Progress& progress) {
  if (cleared == kMaxLevel) return kTreasureBox;
  return NextLevelOpens(cleared, progress) ? cleared + 1 : cleared;
}

int BubblesHidden(bool ismove, int cleared, int located, const Progress& progress) {
  if (!ismove || cleared >= progress.entries) return located - 1;
  return NextLevelOpens(cleared, progress) ? located - 2 : located - 1;
}

std::optional<std::array<std::string_view, 3>> ThinkingThemes(int level, std::string_view serverType,
                                                              std::string_view versionName, std::string_view themeId) {
  using Themes = std::array<std::string_view, 3>;
  constexpr Themes kTestFour[] = {{"29", "30", "31"}, {"32", "33", "34"}, {"32", "33", "34"}};
  constexpr Themes kTestThree[] = {{"49", "50", "51"}, {"52", "53", "54"}, {"55", "56", "57"}};
  constexpr Themes kTestLater{"29", "30", "31"};
  constexpr Themes kRelease[] = {{"40", "46", "47"}, {"48", "49", "50"}, {"51", "52", "53"},
                                 {"54", "55", "56"}, {"57", "58", "59"}, {"60", "61", "62"}};
  constexpr Themes kFour[] = {{"66", "67", "68"}, {"70", "71", "72"}, {"73", "74", "75"},
                              {"76", "77", "78"}, {"79", "80", "81"}, {"82", "83", "84"}};
  constexpr Themes kThree[] = {{"104", "105", "106"}, {"107", "108", "109"}, {"110", "111", "112"},
                               {"113", "114", "115"}, {"116", "117", "118"}, {"119", "120", "121"}};
  if (level < 1 || level > kMaxLevel) return std::nullopt;
  const size_t at = level - 1;
  if (serverType == "1") {
    if (level > 3) return kTestLater;
    if (versionName == "4") return kTestFour[at];
    if (versionName == "3") return kTestThree[at];
    return std::nullopt;
  }
  const bool release = versionName == "4" && IsOneOf(themeId, "40", "48", "51", "54", "57", "60");
  if (release) return kRelease[at];
  if (versionName == "4") return kFour[at];
  if (versionName == "3") return kThree[at];
  return std::nullopt;
}

}  // namespace map_rules

namespace {

constexpr Vec2 kDesign{2996, 1284};
// A map wider than the screen scrolls; the list is a little wider than its art.
constexpr float kListWidth = 2778, kListMargin = 20, kScrollSlack = 120;
constexpr Vec2 kFirstWalkFrom{-546, 236}, kFirstWalkTo{-204, 189};
constexpr float kFirstWalkSeconds = 1.8f, kFirstBurstAfter = 2, kWalkSeconds = 3, kBurstSeconds = 0.8f,
                kClickSeconds = 1.3f;
constexpr float kVanishSeconds = 1.5f, kWhirlSeconds = 2, kWhirlSpeed = 2, kCleanUpDelay = 0.2f;
constexpr int kTurningLevel = 2;
constexpr char kNotOpenYet[] = "这个月的内容还没有开放哟";

constexpr float kMascotScale = 0.5f;
// The stops and their bubbles as their pictures are, drawn a little smaller, so that seven of them and the mascot
// beside each fit into what a pad shows.
constexpr Vec2 kStopSize{360, 360}, kBubbleSize{350, 350}, kWhirlSize{260, 260};
constexpr float kStopScale = 0.8f;

AirshiptoGame GameOfSubType(const std::string& subType) {
  Log("模版类型===={}", subType);
  const int type = ParseInt(subType).value_or(0);
  constexpr int kFirstAirshipType = 19, kLastAirshipType = 22;
  if (type < kFirstAirshipType || type > kLastAirshipType) return AirshiptoGame::gamedefault;
  return static_cast<AirshiptoGame>(type - kFirstAirshipType + 1);
}

ClipRef MapClip(std::string_view name) { return PackagedClip(fmt::format("lettermap/{}", name)); }

}  // namespace

std::string gamelevelistMain::Key(std::string_view name) const {
  return main.webID + main.versionName + main.themeId + std::string(name);
}

int gamelevelistMain::StoredLevel(std::string_view name, int last) const {
  return std::clamp(Prefs().GetInt(Key(name)), 0, last);
}

int& gamelevelistMain::RunLevel() const {
  return theme.thinking ? Get<TinkingControl>().Globallevel : GlobalControlLetter::Instance().Globallevel;
}

bool gamelevelistMain::RunFinished() const {
  return theme.thinking ? Get<TinkingControl>().isglobalendgame : GlobalControlLetter::Instance().isglobalendgame;
}

const std::vector<TestDetails>& gamelevelistMain::Levels() const {
  return theme.thinking ? main.testDetails_Think : main.testDetails;
}

map_rules::Progress gamelevelistMain::ProgressNow() const {
  const auto& levels = Levels();
  const bool unreleased = theme.monthGatesNextLevel && ClearedLevel >= 0 &&
                          ClearedLevel < static_cast<int>(levels.size()) &&
                          levels[ClearedLevel].gameMonth == map_rules::kUnreleasedMonth;
  return {.entries = static_cast<int>(levels.size()), .levelNumber = main.levelNumber, .nextUnreleased = unreleased};
}

bool gamelevelistMain::LevelClosed(int level) const {
  const auto& levels = Levels();
  return static_cast<int>(levels.size()) < level || levels[level - 1].gameMonth == map_rules::kUnreleasedMonth ||
         main.levelNumber < level;
}

void gamelevelistMain::OnCreate() {
  GetMainInfo();
  main.currentScene = SceneIndex::GameLevelListNew;
  const float ratio = CoverRatio(ScreenSize(), kDesign);
  mapRoot->scale = Vec2(ratio);
  // The reward, the ribbon and the points keep to the screen's width.
  const float ratiobg2 = Tools::ScreenWidth() / kDesign.x;
  baowu_Skeleton->node().scale = caidai_Skeleton->node().scale = integralParent->scale = Vec2(ratiobg2);
  // The strip waits just above the top edge, as wide as the screen lets it be, for its slide.
  if (ad) {
    // Half the adapted height above the top edge, from where it would slide in.
    ad->strip->position = {0, ratiobg2 * ad->strip->size.y * 0.5f};
    if (theme.advertForMembers) {
      Tools::RectAdapt(*ad->strip);
    } else {
      ad->strip->scale = Vec2(ratiobg2);
    }
  }
  if (scrollView) {
    // A map wider than the screen scrolls, and opens on its middle.
    const float width = kDesign.x * ratio + kListMargin;
    scrollView->content->SetRectSize({width, Tools::ScreenHeight()});
    // The backdrop runs on under the list's margin, so that the ends of the scroll show no plain ground.
    listbg->node().SetRectSize({kDesign.x + kListMargin / ratio, kDesign.y});
    scrollView->horizontal = width > Tools::ScreenWidth() + kScrollSlack;
    scrollView->vertical = false;
    scrollView->SetFraction({0.5f, 0});
  }
  Tools::RectAdapt(btn_return->node());
  btn_return->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
  audiosounds->CheckAudioSources(bgsound, true);
  StartRoutine(LoadSource());
}

void gamelevelistMain::AdaptationPhoneAndPad() {
  if (!scrollView) return;
  Tools::CanvasAdapt(node());
  const float ratio = CoverRatio(ScreenSize(), bg->node().rect().size);
  scrollView->node().scale = Vec2(ratio);
  const float width = ratio * kListWidth + kListMargin;
  scrollView->content->SetRectSize({width, Tools::ScreenHeight()});
  scrollView->horizontal = width > Tools::ScreenWidth() + kScrollSlack;
}

void gamelevelistMain::OnStart() {
  SetTimeScale(1);
  anisskin.assign(theme.rewards.begin(), theme.rewards.end());
  RayCastMask->SetActive(false);
  for (int num = 0; num < map_rules::kMaxLevel; ++num) {
    levelViews[num]->node().Get<Button>()->onClick.Connect(*this, [this, num] { StartRoutine(OnClick(num)); });
  }
  treabox->node().Get<Button>()->onClick.Connect(*this, [this] { StartRoutine(OnClick(map_rules::kMaxLevel)); });
  btn_shop->onClick.Connect(*this, [] {
    Log("跳转商城");
    ToShopApp(ShopMessage());
  });
  if (ad) ad->PostRequest5();
  if (const std::string unpacked = Tools::ABPackOutPutPath("AssetBundle"); std::filesystem::exists(unpacked)) {
    Tools::DeleteDictory(unpacked);
  }
  if (!main.isThemeGameDownloadFixed) {
    After(kCleanUpDelay, [this] {
      Log("清理缓存,清理解压文件");
      const std::string folder = Tools::PersistentDataFolder() + std::string(theme.downloadFolder);
      if (std::filesystem::exists(folder)) Tools::DeleteDictory(folder);
    });
  }
}

Routine gamelevelistMain::LoadSource() {
  auto& art = LoadResources::ins();
  // The map's art comes with the preload set that the type of the theme's question chooses. A type that chooses none
  // would leave the map blank for ever, its return button without a picture to find it by: the data dialog leads out
  // instead.
  if (!co_await art.WillLoad(&PreloadedArt::btn_return)) {
    LogError("地图资源不会加载 quesType={}", main.curr_quesType);
    co_return QuitWithError(*this, "网络数据异常");
  }
  if (!theme.thinking) {
    co_await Loaded(art.LongOK, art.listbg, art.luxian);
    btn_shop->node().Get<Image>()->SetSprite(art.LongOK);
    listbg->SetSprite(art.listbg);
    luxian->SetSprite(art.luxian);
  }
  co_await Loaded(art.btn_return);
  btn_return->node().Get<Image>()->SetSprite(art.btn_return);
  // The levels, the box, the mascot and the rest come on together once all of them are there, and the mascot is
  // placed in that same frame. A level that came on a step earlier took a tap before the mascot stood: it opened
  // while the first walk, a reward or a walk was still to come, and cut them off.
  co_await Until([this] {
    const auto& art = LoadResources::ins();
    for (int level = 0; level < map_rules::kMaxLevel && theme.levels[level]; ++level) {
      if (!(art.*theme.levels[level])) return false;
    }
    for (SkeletonRef PreloadedArt::* piece : theme.scenery) {
      if (!(art.*piece)) return false;
    }
    return (theme.thinking || art.treabox) && art.tumbo && art.paopao && art.xuanwo && art.*theme.treasure &&
           art.caidai;
  });
  for (int level = 0; level < map_rules::kMaxLevel && theme.levels[level]; ++level) {
    levelViews[level]->SetData(art.*theme.levels[level]);
    levelViews[level]->Loop("idle");
    levelViews[level]->SetEnabled(true);
  }
  // The thinking map's box is part of its art.
  if (!theme.thinking) {
    treabox->SetData(art.treabox);
    treabox->Loop("idle");
    treabox->SetEnabled(true);
  }
  tumbo->SetData(art.tumbo);
  tumbo->Loop(std::string(theme.idle));
  paopao0_Skeleton->SetData(art.paopao);
  paopao0_Skeleton->Loop("idle");
  for (auto& bubble : UnlockSkeletionList) {
    bubble->SetData(art.paopao);
    bubble->Loop("idle");
    bubble->node().SetActive(true);
  }
  for (auto& whirl : XuanwoSkeletionList) whirl->SetData(art.xuanwo);
  baowu_Skeleton->SetData(art.*theme.treasure);
  for (size_t i = 0; i < theme.scenery.size() && i < scenery.size(); ++i) {
    scenery[i]->SetData(art.*theme.scenery[i]);
    scenery[i]->Loop(0);
  }
  caidai_Skeleton->SetData(art.caidai);
  paopao0_Skeleton->node().SetActive(true);
  tumbo->node().SetActive(true);
  TumboWalkPos();
}

void gamelevelistMain::TumboWalkPos() {
  txt_integral->text = std::to_string(main.integrals);
  const bool firstEntry = RunLevel() == 0;
  const auto passed = ParseInt(main.passedLevel), located = ParseInt(main.locatedLevel);
  // The service's progress is stored as whole numbers. One that is none has no value to store: reading it anyway
  // would end this step at once, the mascot at no level and every lock left on, with nothing that says why. The
  // data dialog leads out instead.
  if (firstEntry && (!passed || !located)) return QuitWithError("网络数据异常");
  if (firstEntry) {
    Prefs().SetInt(Key("Globallevel"), *passed);
    Prefs().SetInt(Key("currentlevel"), *located);
  }
  ClearedLevel = StoredLevel("Globallevel", map_rules::kMaxLevel);
  CurrentPosLevel = StoredLevel("currentlevel", map_rules::kTreasureBox);
  // A new child whom the server puts elsewhere stands at the first level, once it is open.
  if (firstEntry && ClearedLevel == 0 && CurrentPosLevel != 1 && map_rules::NextLevelOpens(0, ProgressNow())) {
    Prefs().SetInt(Key("currentlevel"), 1);
    CurrentPosLevel = 1;
  }
  // A child without a passed level starts at the first one, wherever the server puts the mascot.
  const bool comesFromLevel = levelProgress.CurrQuesIndex <= map_rules::kMaxLevel;
  if (ClearedLevel == 0 && (firstEntry || comesFromLevel)) return FirstLevelUnlock();
  firstEntry ? FirstEntry() : BackFromLevel();

  // The last reward is still to come where this device showed the fifth one. A child whose fifth was shown elsewhere
  // gets neither it nor the walk, and finds the box open at the next entry afresh.
  if (ClearedLevel == map_rules::kMaxLevel && Prefs().GetInt(Key("AnimEnd")) == map_rules::kMaxLevel - 1) {
    ismove = true;
    UnlockSkeletionClose();
    PlaceMascot(map_rules::kMaxLevel - 1);
    BaowuAnimPlay();
  }
  if (CurrentPosLevel == map_rules::kTreasureBox && Prefs().GetInt(Key("treaopen")) == 1) OpenBox();
}

void gamelevelistMain::FirstEntry() {
  if (CurrentPosLevel == ClearedLevel + 1) {
    ismove = false;
    UnlockSkeletionClose();
    PlaceMascot(CurrentPosLevel == map_rules::kTreasureBox ? ClearedLevel - 1 : ClearedLevel);
  } else {
    if (ClearedLevel == map_rules::kMaxLevel || map_rules::NextLevelOpens(ClearedLevel, ProgressNow())) {
      Prefs().SetInt(Key("currentlevel"), map_rules::LocatedAfter(ClearedLevel, ProgressNow()));
    }
    CurrentPosLevel = StoredLevel("currentlevel", map_rules::kTreasureBox);
    ismove = true;
    UnlockSkeletionClose();
    PlaceMascot(ClearedLevel - 1);
    if (CurrentPosLevel > 1) ClearedLevel == Prefs().GetInt(Key("AnimEnd")) ? TumboMove() : BaowuAnimPlay();
  }
  if (CurrentPosLevel == map_rules::kTreasureBox) {
    OpenBox();
    Prefs().SetInt(Key("treaopen"), 1);
  }
}

void gamelevelistMain::BackFromLevel() {
  const int played = levelProgress.CurrQuesIndex;
  if (played > map_rules::kMaxLevel) return;
  PlaceMascot(played - 1);
  const bool walks = RunFinished() && played >= ClearedLevel && Prefs().GetInt(Key("treaopen")) != 1 &&
                     Prefs().GetInt(Key("WalkEnd")) < ClearedLevel && CurrentPosLevel <= main.levelNumber;
  ismove = walks;
  UnlockSkeletionClose();
  if (walks) ClearedLevel == Prefs().GetInt(Key("AnimEnd")) ? TumboMove() : BaowuAnimPlay();
  if (!walks && theme.thinking) audiosounds->CheckAudioSources(thinktiplistSound);
}

void gamelevelistMain::OpenBox() {
  ismove = false;
  UnlockSkeletionClose();
  treabox->Loop("idle2");
}

void gamelevelistMain::PlaceMascot(int point) {
  tumbo->node().position = pointposlist.at(std::clamp(point, 0, map_rules::kTreasureBox - 1));
}

void gamelevelistMain::UnlockSkeletionClose() {
  paopao0_Skeleton->node().SetActive(false);
  const int hidden = map_rules::BubblesHidden(ismove, ClearedLevel, CurrentPosLevel, ProgressNow());
  for (int i = 0; i < std::min<int>(hidden, UnlockSkeletionList.size()); ++i) {
    UnlockSkeletionList[i]->node().SetActive(false);
  }
}

void gamelevelistMain::FirstLevelUnlock() {
  tumbo->node().position = kFirstWalkFrom;
  RayCastMask->SetActive(true);
  paopao0_Skeleton->node().SetActive(true);
  tumbo->Loop("walk");
  tween::Move(tumbo->node(), kFirstWalkTo, kFirstWalkSeconds);
  // The burst runs beside the walk, as the unlock after a later walk does: the voice comes as the mascot arrives.
  StartRoutine([](gamelevelistMain* self) -> Routine {
    co_await Seconds(kFirstBurstAfter);
    self->audiosounds->CheckAudioSources(self->level1Sound);
    self->tumbo->Loop(std::string(self->theme.idle));
    self->paopao0_Skeleton->Play("broken");
    co_await Seconds(kBurstSeconds);
    self->paopao0_Skeleton->node().SetActive(false);
    self->RayCastMask->SetActive(false);
  }(this));
}

void gamelevelistMain::TumboMove() {
  RayCastMask->SetActive(false);
  if (ClearedLevel != map_rules::kMaxLevel && !map_rules::NextLevelOpens(ClearedLevel, ProgressNow())) return;
  RayCastMask->SetActive(true);
  tumbo->ClearTracks();
  tumbo->Loop("walk");
  if (ClearedLevel == kTurningLevel) tumbo->node().rotation = {0, 180, 0};
  tween::Move(tumbo->node(), pointposlist.at(ClearedLevel), kWalkSeconds);
  StartRoutine(JiesuoSkeletion());
}

Routine gamelevelistMain::JiesuoSkeletion() {
  co_await Seconds(kWalkSeconds);
  if (theme.thinking) audiosounds->CheckAudioSources(thinktiplistSound);
  tumbo->ClearTracks();
  tumbo->Loop(std::string(theme.idle));
  tumbo->node().rotation = {};
  const Handle<SkeletonView> bubble = UnlockSkeletionList.at(ClearedLevel - 1);
  bubble->Play("broken");
  co_await Seconds(kBurstSeconds);
  bubble->node().SetActive(false);
  if (ClearedLevel == map_rules::kMaxLevel) {
    if (treabox->data()) treabox->Play("open");
    audiosounds->PlayAudio(SoundEnum::gamelist_baoxiang);
    tumbo->Play("happy").OnComplete(*this, [this] {
      tumbo->Loop(std::string(theme.idle));
      caidai_Skeleton->node().SetActive(true);
      const Playback ribbon = caidai_Skeleton->Play(std::string(theme.ribbon));
      // The thinking map's ribbon runs under its own mask and goes with it; the other maps' ribbons stay where they
      // fell, over a map that still takes taps.
      if (theme.thinking) {
        caidaiMask->SetActive(true);
        ribbon.OnComplete(*this, [this] {
          caidai_Skeleton->node().SetActive(false);
          caidaiMask->SetActive(false);
        });
      }
      audiosounds->PlayAudio(theme.ribbonSound);
    });
    Prefs().SetInt(Key("treaopen"), 1);
  }
  Prefs().SetInt(Key("WalkEnd"), ClearedLevel);
  RayCastMask->SetActive(false);
}

void gamelevelistMain::BaowuAnimPlay() {
  if (ClearedLevel < 1 || ClearedLevel > map_rules::kMaxLevel) return;
  SkeletonView& reward = *baowu_Skeleton;
  reward.SetSkin(anisskin.at(ClearedLevel - 1));
  reward.Reinitialize();
  reward.node().SetActive(true);
  anis.clear();
  for (const auto& animation : reward.data()->animations) anis.push_back(animation.name);
  if (anis.size() < 2) {
    LogError("{} 动画不存在", anis.empty() ? "" : anis.front());
    return;
  }
  RayCastMask->SetActive(true);
  baowuimg->SetActive(true);
  curr_Index = 0;
  const auto finish = [this] {
    baowu_Skeleton->completed.Disconnect(*this);
    baowuimg->SetActive(false);
    Prefs().SetInt(Key("AnimEnd"), ClearedLevel);
    TumboMove();
    baowu_Skeleton->node().SetActive(false);
  };
  reward.completed.Connect(*this, [this, finish](const std::string&) {
    if (curr_Index + 1 == static_cast<int>(anis.size())) return finish();
    const int step = curr_Index++;
    // A reward of only two animations has no third to play after its second, and a one-shot that is over completes
    // no more: the reward ends here rather than leave the map frozen under its blocker.
    if (step == 0 && anis.size() <= 2) return finish();
    if (step == 0) baowu_Skeleton->Play(anis[2]);
    if (step == 1) baowu_Skeleton->Loop(anis[0]);
  });
  reward.Play(anis[1]);
}

Routine gamelevelistMain::OnClick(int num) {
  RayCastMask->SetActive(true);
  if (num < map_rules::kMaxLevel) {
    audiosounds->PlayAudio(SoundEnum::dianjiSound);
    if (levelViews[num]->data()) {
      levelViews[num]->Play("click");
      co_await Seconds(kClickSeconds);
      levelViews[num]->Loop("idle");
    }
    // A later level takes its themes before its check; the first only once it opens.
    if (theme.thinking && num > 0) SetThinkThemeId(num + 1);
    if (!theme.airtogameBySubType && !theme.thinking) {
      constexpr AirshiptoGame kByButton[] = {AirshiptoGame::gamedefault,   AirshiptoGame::BridgeGame,
                                             AirshiptoGame::Penaltykick,   AirshiptoGame::BallomsGame,
                                             AirshiptoGame::AdventureGame, AirshiptoGame::gamedefault};
      GlobalControlLetter::Instance().airtogame = kByButton[num];
    }
    if (num == 0) {
      // The first thinking level opens whenever the list has one; the month holds back only the first letter or
      // pinyin level.
      const auto& levels = Levels();
      if (theme.thinking && levels.empty()) {
        audiosounds->CheckAudioSources(weikaifangSound);
        DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kNotOpenYet));
      } else if (!theme.thinking && (levels.empty() || levels[0].gameMonth == map_rules::kUnreleasedMonth)) {
        audiosounds->CheckAudioSources(weikaifangSound);
      } else {
        if (theme.thinking) SetThinkThemeId(1);
        ReportLevelTap(1);
        co_await EnterLevel(1);
      }
    } else {
      co_await levelAfter(num + 1);
    }
  } else if (theme.thinking ? Levels().empty() : Levels().size() < map_rules::kMaxLevel) {
    audiosounds->CheckAudioSources(weikaifangSound);
  } else {
    levelProgress.CurrQuesIndex = map_rules::kTreasureBox;
    if (CurrentPosLevel <= map_rules::kMaxLevel) audiosounds->CheckAudioSources(jiesuoSound);
  }
  RayCastMask->SetActive(false);
}

Routine gamelevelistMain::levelAfter(int sub) {
  if (LevelClosed(sub)) {
    audiosounds->CheckAudioSources(weikaifangSound);
    DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kNotOpenYet));
    co_return;
  }
  levelProgress.CurrQuesIndex = sub;
  if (CurrentPosLevel < sub) {
    audiosounds->CheckAudioSources(jiesuoSound);
    co_return;
  }
  ReportLevelTap(sub);
  co_await EnterLevel(sub);
}

void gamelevelistMain::SetThinkThemeId(int level) {
  const auto themes = map_rules::ThinkingThemes(level, main.serverType, main.versionName, main.themeId);
  if (!themes) return;
  auto& ids = Get<TinkingControl>().ThinkThemeId;
  ids.assign(themes->begin(), themes->end());
}

void gamelevelistMain::ReportLevelTap(int level) {
  const std::string number = std::to_string(level);
  theme.thinking ? UpLoadBILog::ThinkingGameBI_Level1toend(number)
                 : UpLoadBILog::LetterAutoJumpModule_Word_Level1toend(number);
  const std::string game(theme.gameName);
  UpLoadCRM::CRMRequestNow({.CRMelement4 = level == 1 && !theme.thinking ? "逻辑/阅读/特色" : "关卡" + number,
                            .CRMoperaName = "3",
                            .CRMblockName = "玩具课",
                            .CRMoperaElement = game,
                            .CRMBehavior = "点击" + game + "关卡" + number + "CRM统计"});
}

Routine gamelevelistMain::EnterLevel(int level) {
  levelProgress.CurrQuesIndex = level;
  main.download = 1;
  if (!theme.thinking) main.currentgamedown = main.testDetails.at(level - 1);
  tumbo->Loop(std::string(theme.idle));
  PlaceMascot(level - 1);
  tween::Fade(*tumbo, 0, kVanishSeconds);
  SkeletonView& whirl = *XuanwoSkeletionList.at(level - 1);
  whirl.node().SetActive(true);
  whirl.timeScale = kWhirlSpeed;
  whirl.Play("idle");
  if (theme.airtogameBySubType) GlobalControlLetter::Instance().airtogame = GameOfSubType(main.currentgamedown.subType);
  co_await Seconds(kWhirlSeconds);
  whirl.node().SetActive(false);
  LoadScene("LoadScene");
  if (theme.thinking && level == 1) Get<TinkingControl>().Globalnum = 0;
}

void BuildWalkingMap(Builder scene, const MapTheme& theme) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  gamelevelistMain& map = theme.family == ThemeFamily::phoneticGame
                              ? static_cast<gamelevelistMain&>(canvas.Add<PhoneticLevelList>(theme))
                          : theme.thinking ? static_cast<gamelevelistMain&>(canvas.Add<ThinkingGameList>(theme))
                                           : canvas.Add<gamelevelistMain>(theme);
  map.bg = canvas.Image("bg", kFill, {.color = palette::kCream});
  Builder list = canvas;
  if (theme.scrolls) {
    const auto scroll = canvas.ScrollView("ScrollViewlist", kFill);
    map.scrollView = scroll;
    list = Builder(*scroll->content);
  }
  const auto root = list.Child("listContent", {.size = kDesign});
  map.mapRoot = root;
  map.listbg = root.Image("listbg", {.size = kDesign}, {.mode = ImageMode::Cover});
  map.luxian = root.Image("luxian", {.at = {0, 20}, .size = {2700, 1200}});
  if (theme.thinking) {
    // The backdrop and the way over it, and out at the sides, where only a phone shows them, the wheel and the pond.
    constexpr Place kThinkingScenery[] = {{.size = kDesign},
                                          {.at = {0, 20}, .size = {2700, 900}},
                                          {.at = {-1120, 150}, .size = {380, 380}},
                                          {.at = {1130, -420}, .size = {380, 160}}};
    const char* names[] = {"bg", "bgmap", "motianlun", "wateranim"};
    for (size_t i = 0; i < std::size(names); ++i)
      map.scenery.push_back(root.With<SkeletonView>(names[i], kThinkingScenery[i]));
  } else {
    // Out at the sides, where only a phone shows them.
    map.scenery = {root.With<SkeletonView>("Skeleton_shu", {.at = {-1150, -330}, .size = {180, 220}}),
                   root.With<SkeletonView>("Skeleton_shanbao", {.at = {-1120, 150}, .size = {360, 360}}),
                   root.With<SkeletonView>("Skeleton_xiaoren", {.at = {1150, 180}, .size = {160, 160}})};
  }
  for (int level = 0; level < map_rules::kMaxLevel; ++level) {
    const auto icon = root.With<SkeletonView>(fmt::format("level{}", level),
                                              {.at = theme.stops.icons[level], .size = kStopSize, .scale = kStopScale});
    icon->hitTarget = true;
    // An animated level shows and takes taps only once its picture is on.
    icon->SetEnabled(!theme.levels[level]);
    icon.Add<Button>();
    map.levelViews[level] = icon;
  }
  const auto box =
      root.With<SkeletonView>("treabox", {.at = theme.stops.icons[6], .size = kStopSize, .scale = kStopScale});
  box->hitTarget = true;
  box->SetEnabled(theme.thinking);
  box.Add<Button>();
  map.treabox = box;
  for (int i = 0; i < map_rules::kMaxLevel; ++i) {
    map.XuanwoSkeletionList.push_back(root.With<SkeletonView>(
        fmt::format("xuanwo{}", i), {.at = theme.stops.stands[i], .size = kWhirlSize, .hidden = true}));
  }
  map.paopao0_Skeleton = root.With<SkeletonView>(
      "paopao0_Skeleton", {.at = theme.stops.icons[0], .size = kBubbleSize, .scale = kStopScale, .hidden = true});
  for (int i = 1; i <= map_rules::kMaxLevel; ++i) {
    map.UnlockSkeletionList.push_back(root.With<SkeletonView>(
        fmt::format("paopao{}", i),
        {.at = theme.stops.icons[i], .size = kBubbleSize, .scale = kStopScale, .hidden = true}));
  }
  std::ranges::copy(theme.stops.stands, map.pointposlist.begin());
  map.tumbo = root.With<SkeletonView>(
      "tumbo", {.at = theme.stops.stands[0], .size = {260, 300}, .scale = kMascotScale, .hidden = true});
  map.caidaiMask = canvas.Blocker("caidaiMask", {.anchor = Anchor::Fill, .size = {200, 200}, .hidden = true});
  map.caidai_Skeleton = canvas.With<SkeletonView>("caidai_Skeleton", {.size = kDesign, .hidden = true});
  map.baowuimg = canvas.Image("baowuimg", kFillHidden, {.color = palette::kInk.WithAlpha(0.6f)});
  map.baowu_Skeleton = canvas.With<SkeletonView>("baowu_Skeleton", {.size = {600, 600}, .hidden = true});

  const auto integral =
      canvas.Image("integralParent", {.anchor = Anchor::TopRight, .at = {-60, -50}, .size = {360, 130}},
                   {.art = "ui/panel", .border = 40});
  map.integralParent = integral.node();
  // The points stand beside a coin, which tells what they count; the shop's button shows what a tap opens.
  integral.Image("coin", {.anchor = Anchor::Left, .at = {24, 0}, .size = {96, 96}}, {.art = "lettermap/coin"});
  map.txt_integral = integral.Text("txt_integral", {.anchor = Anchor::Fill, .at = {50, 0}, .size = {-140, 0}},
                                   {.size = 64, .color = palette::kInk});
  map.btn_shop = canvas.Button("btn_shop", {.anchor = Anchor::TopRight, .at = {-440, -50}, .size = {140, 140}});
  Builder(map.btn_shop->node()).Image("sign", {.at = {0, 6}, .size = {92, 92}}, {.art = "lettermap/shop"});
  // Adapted to the screen's width, which makes it within a tenth of the games' return button on a phone and a pad.
  map.btn_return = canvas.Button("btn_return", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {192, 192}});
  if (theme.advertStrip) {
    // It waits above the screen for a slide-in that no step of the map asks for.
    map.ad = AdvertStrip::Build(canvas, {.showCode = theme.thinking ? "2" : "1",
                                         .gameName = theme.thinking ? "思维游戏" : "字母游戏",
                                         .guestsJump = !theme.advertForMembers,
                                         .showsOnArrival = true,
                                         .namesExpiry = !theme.thinking});
    map.ad->node().SetActive(true);
  }
  map.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  map.audiosounds = canvas.With<LetterAudio>("audiosounds");
  map.bgsound = MapClip("bgsound");
  map.level1Sound = MapClip("level1Sound");
  map.jiesuoSound = MapClip("jiesuoSound");
  map.weikaifangSound = MapClip("weikaifangSound");
  map.thinktiplistSound = MapClip("thinktiplistSound");
  if (theme.thinking) {
    // The thinking map has neither points nor a shop.
    integral.node().SetActive(false);
    map.btn_shop->node().SetActive(false);
    map.listbg->node().SetActive(false);
    map.luxian->node().SetActive(false);
  }
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
