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

// The sixth castle stands low enough that its bubble keeps clear of the box's, and its mascot a little right of it.
constexpr MapStops kLetterStops{
    .icons = {{{-420, 330}, {300, 330}, {-1000, -180}, {-400, -250}, {335, -220}, {1000, -120}, {840, 255}}},
    .stands = {{{-204, 189}, {540, 180}, {-800, -330}, {-200, -400}, {535, -370}, {1290, -310}, {600, 165}}},
};

// A pad shows only the map's left or right part: the stops keep clear of the middle band where either part ends, so
// that at every stop one of them shows the mascot with nothing cut. The fourth stop stands in that band, narrower
// than it, and all stay inside what a phone shows.
constexpr MapStops kThinkingStops{
    .icons = {{{-440, 330}, {420, 330}, {-1000, -180}, {0, -250}, {520, -220}, {1060, -60}, {900, 290}}},
    .stands = {{{-204, 189}, {640, 180}, {-800, -330}, {-240, -400}, {740, -370}, {1260, -300}, {680, 170}}},
};

}  // namespace

const MapTheme kLetterMap{
    .scene = "GameLevelListNew",
    .family = ThemeFamily::wordGame,
    .levels = {&A::level0, &A::level1, &A::level2, &A::level3, &A::level4, &A::level5},
    .scenery = {&A::shubg, &A::shanbao, &A::xiaoren},
    .treasure = &A::baowu,
    .stops = kLetterStops,
    .downloadFolder = "/Download/lettergame/",
    .gameName = "字母游戏",
};

const MapTheme kPinyinMap{
    .scene = "PhoneticLevelList",
    .family = ThemeFamily::phoneticGame,
    .levels = {&A::phonetic_level0, &A::phonetic_level1, &A::phonetic_level2, &A::phonetic_level3, &A::phonetic_level4,
               &A::phonetic_level5},
    .scenery = {&A::shubg, &A::shanbao, &A::xiaoren},
    .treasure = &A::baowu,
    .stops = kLetterStops,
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
    .stops = kThinkingStops,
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
// Where the map opens, a castle whole at an edge keeps this much room, in pixels, from it; cutting a castle counts
// this many times as much as cutting the rim of a bubble, and cutting the tree, the fort or the figure this many.
constexpr float kCastleGap = 24, kCastleWeight = 8, kSceneryWeight = 2;
constexpr Vec2 kFirstWalkFrom{-546, 236}, kFirstWalkTo{-204, 189};
constexpr float kFirstWalkSeconds = 1.8f, kFirstBurstAfter = 2, kWalkSeconds = 3, kBurstSeconds = 0.8f,
                kClickSeconds = 1.3f;
constexpr float kVanishSeconds = 1.5f, kWhirlSeconds = 2, kWhirlSpeed = 2, kCleanUpDelay = 0.2f;
constexpr int kTurningLevel = 2;
constexpr char kNotOpenYet[] = "这个月的内容还没有开放哟";

constexpr float kMascotScale = 0.7f;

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
  // A map wider than the screen scrolls, and opens on its middle.
  const float width = kDesign.x * ratio + kListMargin;
  scrollView->content->SetRectSize({width, Tools::ScreenHeight()});
  // The backdrop runs on under the list's margin, so that the ends of the scroll show no plain ground.
  listbg->node().SetRectSize({kDesign.x + kListMargin / ratio, kDesign.y});
  scrollView->horizontal = width > Tools::ScreenWidth() + kScrollSlack;
  scrollView->vertical = false;
  Tools::RectAdapt(btn_return->node());
  btn_return->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
  audiosounds->CheckAudioSources(bgsound, true);
  StartRoutine(LoadSource());
}

void gamelevelistMain::AdaptationPhoneAndPad() {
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

// A map wider than the screen opens where the mascot will stand: as near its middle as the castles let it, so that
// nothing on the map is left cut at an edge while the mascot stays in view. Each shape would rather keep a little room
// from an edge, and a castle cut weighs more than the rim of a bubble or a piece of scenery.
void gamelevelistMain::ShowMascot(Vec2 stand) {
  if (!scrollView->horizontal) return;
  const float width = scrollView->content->rect().size.x, screen = Tools::ScreenWidth(), scale = mapRoot->scale.x;
  const float x = stand.x * scale + width / 2;
  struct Shape {
    float from, to, weight;
  };
  std::vector<Shape> shapes;
  // What a view draws, which may run past its rectangle, across the list.
  const auto add = [&](const SkeletonView& view, float weight) {
    const Node& node = view.node();
    const Rect drawn = view.data() ? view.Bounds() : Rect{-node.size / 2.f, node.size};
    const float from = (node.position.x + drawn.min.x * node.scale.x) * scale + width / 2;
    const float to = (node.position.x + drawn.max().x * node.scale.x) * scale + width / 2;
    // Scenery wider than the screen cannot stand whole on it.
    if (to - from < screen) shapes.push_back({from, to, weight});
  };
  for (const auto& level : levelViews) add(*level, kCastleWeight);
  add(*treabox, kCastleWeight);
  for (const auto& piece : scenery) add(*piece, kSceneryWeight);
  // Only the bubbles that show.
  if (paopao0_Skeleton->node().active()) add(*paopao0_Skeleton, 1);
  for (const auto& bubble : UnlockSkeletionList) {
    if (bubble->node().active()) add(*bubble, 1);
  }
  const float mascotHalf = tumbo->node().size.x * tumbo->node().scale.x * scale / 2;
  const float centred = std::clamp(x - screen / 2, 0.f, width - screen);
  // How much is cut, and how much of the room beside the shapes: of each shape across an edge, the smaller of its
  // parts on either side.
  struct Loss {
    float cut, crowded;
  };
  const auto loss = [&](float left) {
    Loss sum{0, 0};
    for (const Shape& shape : shapes) {
      for (const float edge : {left, left + screen}) {
        if (shape.from < edge && shape.to > edge)
          sum.cut += shape.weight * std::min(edge - shape.from, shape.to - edge);
        if (shape.from - kCastleGap < edge && shape.to + kCastleGap > edge) {
          sum.crowded += shape.weight * std::min(edge - shape.from + kCastleGap, shape.to + kCastleGap - edge);
        }
      }
    }
    return sum;
  };
  // Where a shape stands at one edge or the other, whole or just gone, with a little room or none.
  std::vector<float> candidates{centred, 0, width - screen};
  for (const Shape& shape : shapes) {
    for (const float gap : {kCastleGap, 0.f}) {
      for (const float left : {shape.from - gap, shape.to + gap, shape.from - gap - screen, shape.to + gap - screen}) {
        candidates.push_back(std::clamp(left, 0.f, width - screen));
      }
    }
  }
  // Less cut first, then more room, then nearer the middle.
  constexpr float kSame = 0.5f;
  float best = centred;
  Loss bestLoss = loss(centred);
  for (const float left : candidates) {
    if (x - mascotHalf < left || x + mascotHalf > left + screen) continue;
    const Loss here = loss(left);
    const bool better =
        here.cut < bestLoss.cut - kSame ||
        (here.cut < bestLoss.cut + kSame &&
         (here.crowded < bestLoss.crowded - kSame ||
          (here.crowded < bestLoss.crowded + kSame && std::abs(left - centred) < std::abs(best - centred))));
    if (better) {
      best = left;
      bestLoss = here;
    }
  }
  scrollView->SetFraction({best / (width - screen), 0});
}

void gamelevelistMain::ShowPoint(int point) {
  ShowMascot(pointposlist.at(std::clamp(point, 0, map_rules::kTreasureBox - 1)));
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
  const bool walks =
      ismove && (ClearedLevel == map_rules::kMaxLevel || map_rules::NextLevelOpens(ClearedLevel, ProgressNow()));
  ShowMascot(walks ? pointposlist.at(std::clamp(ClearedLevel, 0, map_rules::kTreasureBox - 1))
                   : tumbo->node().position);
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
  ShowMascot(kFirstWalkTo);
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
  const auto scroll = canvas.ScrollView("ScrollViewlist", kFill);
  map.scrollView = scroll;
  const auto root = Builder(*scroll->content).Child("listContent", {.size = kDesign});
  map.mapRoot = root;
  map.listbg = root.Image("listbg", {.size = kDesign}, {.mode = ImageMode::Cover});
  map.luxian = root.Image("luxian", {.at = {0, 20}, .size = {2700, 900}});
  if (theme.thinking) {
    // The backdrop and the way over it, the wheel beside it and the pond: the wheel in from the edge, where a pad sees
    // it and the back button does not cover it, and the pond low under the sixth stop, clear of where the mascot
    // stands and inside what a phone shows.
    constexpr Place kThinkingScenery[] = {{.size = kDesign},
                                          {.at = {0, 20}, .size = {2700, 900}},
                                          {.at = {-850, 270}, .size = {420, 420}},
                                          {.at = {1040, -520}, .size = {380, 160}}};
    const char* names[] = {"bg", "bgmap", "motianlun", "wateranim"};
    for (size_t i = 0; i < std::size(names); ++i)
      map.scenery.push_back(root.With<SkeletonView>(names[i], kThinkingScenery[i]));
  } else {
    map.scenery = {root.With<SkeletonView>("Skeleton_shu", {.at = {-700, -470}, .size = {180, 220}}),
                   root.With<SkeletonView>("Skeleton_shanbao", {.at = {-1000, 130}, .size = {360, 360}}),
                   root.With<SkeletonView>("Skeleton_xiaoren", {.at = {1130, 200}, .size = {160, 160}})};
  }
  for (int level = 0; level < map_rules::kMaxLevel; ++level) {
    const auto icon =
        root.With<SkeletonView>(fmt::format("level{}", level), {.at = theme.stops.icons[level], .size = {320, 320}});
    icon->hitTarget = true;
    // An animated level shows and takes taps only once its picture is on.
    icon->SetEnabled(!theme.levels[level]);
    icon.Add<Button>();
    map.levelViews[level] = icon;
  }
  const auto box = root.With<SkeletonView>("treabox", {.at = theme.stops.icons[6], .size = {320, 320}});
  box->hitTarget = true;
  box->SetEnabled(theme.thinking);
  box.Add<Button>();
  map.treabox = box;
  for (int i = 0; i < map_rules::kMaxLevel; ++i) {
    map.XuanwoSkeletionList.push_back(root.With<SkeletonView>(
        fmt::format("xuanwo{}", i), {.at = theme.stops.stands[i], .size = {300, 300}, .hidden = true}));
  }
  map.paopao0_Skeleton =
      root.With<SkeletonView>("paopao0_Skeleton", {.at = theme.stops.icons[0], .size = {360, 360}, .hidden = true});
  for (int i = 1; i <= map_rules::kMaxLevel; ++i) {
    map.UnlockSkeletionList.push_back(root.With<SkeletonView>(
        fmt::format("paopao{}", i), {.at = theme.stops.icons[i], .size = {360, 360}, .hidden = true}));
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
  map.btn_return = canvas.Button("btn_return", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {140, 140}});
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
