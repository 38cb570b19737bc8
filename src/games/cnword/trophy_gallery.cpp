/*
 * Shows this month's cups and pages through past trophies, using pictures that are already
 * downloaded. OnCreate starts LoadSource, which collects the shared button and plinth art, while
 * OnStart starts SwitchImage, which fills the cups and the first history page and then waits for
 * that art; the two routines meet in the sprite fields. SwitchImage also works out `page`, and the
 * arrows then move CurrentPage and have TurnPage refill the slots through ShowPage. Pictures
 * arrive by callback, so Load ties a history picture to the page it was asked for.
 */
#include "games/cnword/trophy_gallery.h"

#include "assets/load_resources.h"
#include "core/cn_data.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "games/cnword/park_rules.h"

namespace tumbo {
namespace {

// kCups is also the upper limit for the number of cups won. The paging takes its slot count from
// the size of HistoryCup, which the builder fills kHistorySlots times.
constexpr int kCups = 3, kHistorySlots = 4;
constexpr int kAllPages = 0;  // A cup slot belongs to no page.

}  // namespace

namespace cnword {

// Rounds up, so that a part-filled last page counts: 9 trophies in 4 slots give (9 + 3) / 4 = 3
// pages, and 8 give 2. The test of `slots` also keeps zero out of the division.
int HistoryPages(int trophies, int slots) { return slots < 1 || trophies < 1 ? 0 : (trophies + slots - 1) / slots; }

// A page out of range gives first 0 and count 0, so a loop over it does nothing. With 9 trophies
// and 4 slots, page 3 starts at (3 - 1) * 4 = 8 and holds min(9 - 8, 4) = 1.
HistoryPage PageOf(int page, int trophies, int slots) {
  if (page < 1 || page > HistoryPages(trophies, slots)) return {};
  const int first = (page - 1) * slots;
  return {.first = first, .count = std::min(trophies - first, slots)};
}

}  // namespace cnword

void CNWordCupMain::OnCreate() {
  GetMainInfo();
  SetTimeScale(1);
  const float ratio = cnword::Ratio(Tools::ScreenWidth(), Tools::ScreenHeight());
  // The background and the return button are children of the canvas, not of SafeArea, so they need
  // the scale themselves. The frame, cups, slots and arrows hang under SafeArea.
  for (Handle<Node> part : {SafeArea, Handle<Node>(ReturnButton->node()), trophyBG}) part->scale = Vec2(ratio);
  StartRoutine(LoadSource());
}

// The sprites are awaited one after another, so a slow one holds back those behind it. An empty
// field means "not loaded yet" to the routines that wait on it.
Routine CNWordCupMain::LoadSource() {
  auto& art = LoadResources::ins();
  co_await Loaded(art.salver);
  salver = art.salver;
  co_await Loaded(art.YellowBack);
  YellowBack = art.YellowBack;
  co_await Loaded(art.LeftBt);
  LeftBt = art.LeftBt;
  co_await Loaded(art.RighttBt);
  RighttBt = art.RighttBt;
}

void CNWordCupMain::OnStart() {
  StartRoutine(SwitchImage());
  ReturnButton->onClick.Connect(*this, [this] {
    // Keeps a second tap from starting another scene change.
    ReturnButton->interactable = false;
    ReturnBtn();
  });
  LeftButton->onClick.Connect(*this, [this] { LeftBtn(); });
  RightButton->onClick.Connect(*this, [this] { RightBtn(); });
  audioManager.BGMPlay(BackgroundAudio);
}

// Counts the trophies of the first theme. No theme, or no reply for it, counts as none, which
// leads to zero pages and a row of plinths.
int CNWordCupMain::History() const {
  const auto& themes = CNData::Instance().CNWthemeId;
  if (themes.empty()) return 0;
  const auto& replies = Get<ThemeReplies>().model;
  const auto found = replies.find(themes.front());
  return found == replies.end() ? 0 : static_cast<int>(found->second.data.trophyAll.size());
}

// Callers check that downloadedPath holds `key` before they call, since the entry found is used
// directly. A size that is not known is passed as 0.
void CNWordCupMain::Load(Handle<Image> slot, const std::string& key, int forPage) {
  const CNData& park = CNData::Instance();
  const auto url = park.downloadedPath.find(key);
  const auto size = park.downloadSize.find(key);
  const auto show = [this, slot, forPage](const TextureRef& texture) {
    // The page is compared when the texture arrives, not when it is asked for: a picture requested
    // for page 1 is dropped if CurrentPage is 2 by then, as it would cover a trophy of page 2.
    // Cups, frame and background pass kAllPages and skip the test.
    if (forPage != kAllPages && forPage != CurrentPage) return;
    slot->SetSprite(Tools::CreateSprite(texture, true));
  };
  HttpRequest::Instance().GetLocalTexture2D(url->second, size == park.downloadSize.end() ? 0 : size->second,
                                            {*slot, show});
}

Routine CNWordCupMain::SwitchImage() {
  const CNData& park = CNData::Instance();
  if (park.downloadedPath.contains("trophyBackground2")) {
    Load(trophyBG->Get<Image>(), "trophyBackground2", kAllPages);
  } else {
    Log("未找到奖杯成就背景图片trophyBackground2");
  }
  if (park.downloadedPath.contains("trophyBackground1")) {
    Log("奖杯成就外框图片trophyBackground1{}", park.downloadedPath.at("trophyBackground1"));
    Load(trophyFrame->Get<Image>(), "trophyBackground1", kAllPages);
  } else {
    Log("未找到历史奖杯图片奖杯成就外框图片trophyBackground1");
  }
  // UnlockCup comes from outside this screen, so it is held to 0..3 before it serves as a loop
  // bound. With 2 cups won, slots 0 and 1 take "trophy0" and "trophy1", and slot 2 takes
  // "trophy3", the picture shared by the cups not yet won.
  const int won = std::clamp(park.UnlockCup, 0, kCups);
  for (int cup = won; cup < std::ssize(TrophyImage); ++cup) {
    if (park.downloadedPath.contains("trophy3")) {
      Load(TrophyImage[cup], "trophy3", kAllPages);
    } else {
      Log("未找到本月的奖杯图片trophy3");
    }
  }
  for (int cup = 0; cup < won && cup < std::ssize(TrophyImage); ++cup) {
    const std::string key = "trophy" + std::to_string(cup);
    if (park.downloadedPath.contains(key)) {
      Load(TrophyImage[cup], key, kAllPages);
    } else {
      Log("未找到本月的奖杯图片{}", key);
    }
  }

  const int slots = std::ssize(HistoryCup), trophies = History();
  page = cnword::HistoryPages(trophies, slots);
  residual = slots > 0 ? trophies % slots : 0;
  // The first page logs its picture paths only when it is full: 3 trophies in 4 slots stay quiet,
  // 4 do not. Missing pictures are logged either way.
  co_await ShowPage(1, trophies >= slots);
  if (page > 1) RightButton->node().SetActive(true);

  // LoadSource runs on its own and may still be waiting, so each button gets its art once the
  // field is filled. The pictures requested above do not depend on this.
  co_await Until([this] { return static_cast<bool>(YellowBack); });
  ReturnButton->node().Get<Image>()->SetSprite(YellowBack);
  co_await Until([this] { return static_cast<bool>(LeftBt); });
  LeftButton->node().Get<Image>()->SetSprite(LeftBt);
  co_await Until([this] { return static_cast<bool>(RighttBt); });
  RightButton->node().Get<Image>()->SetSprite(RighttBt);
}

// Trophy i of the whole history goes to slot i - first: on page 2 of 4 slots, "trophyAll5" lands
// in slot 1. A trophy whose file is missing leaves its slot as it was.
Task<bool> CNWordCupMain::ShowPage(int shown, bool logged) {
  const CNData& park = CNData::Instance();
  const int slots = std::ssize(HistoryCup);
  const cnword::HistoryPage trophies = cnword::PageOf(shown, History(), slots);
  for (int i = trophies.first; i < trophies.first + trophies.count; ++i) {
    const std::string key = "trophyAll" + std::to_string(i);
    if (park.downloadedPath.contains(key)) {
      if (logged) Log("历史奖杯图片{}", park.downloadedPath.at(key));
      Load(HistoryCup[i - trophies.first], key, shown);
    } else {
      Log("未找到历史奖杯图片{}", key);
    }
  }
  // A full page needs no plinth and so never waits for one. With one trophy on the page, slots 1
  // to 3 get the plinth, which also replaces what the previous page showed there.
  if (trophies.count < slots) {
    co_await Until([this] { return static_cast<bool>(salver); });
    for (int slot = trophies.count; slot < slots; ++slot) HistoryCup[slot]->SetSprite(salver);
  }
  co_return true;
}

// Does not check the range itself: the left arrow is hidden on page 1, which keeps CurrentPage
// from falling below it. Having moved back, there is a later page, so the right arrow can be shown
// at once.
void CNWordCupMain::LeftBtn() {
  --CurrentPage;
  RightButton->node().SetActive(true);
  StartRoutine(TurnPage(CurrentPage));
}

void CNWordCupMain::RightBtn() {
  ++CurrentPage;
  LeftButton->node().SetActive(true);
  StartRoutine(TurnPage(CurrentPage));
}

// Hides the arrow that would lead past either end, after LeftBtn or RightBtn has shown the
// opposite one. With two pages, going right to page 2 shows the left arrow and hides the right.
Routine CNWordCupMain::TurnPage(int shown) {
  // The stop comes before the tap sound, or it would cut that sound off too.
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(ButtonAudio);
  if (CurrentPage == 1) LeftButton->node().SetActive(false);
  if (shown == page) RightButton->node().SetActive(false);
  co_await ShowPage(shown, true);
}

void CNWordCupMain::ReturnBtn() {
  audioManager.StopAllClips();
  audioManager.PlayAudio(ButtonAudio);
  LoadScene("CNWordList");
}

namespace {

constexpr Vec2 kDesign{2284, 1284}, kBackground{3400, 1900};
constexpr Vec2 kCup{300, 300}, kHistory{250, 250}, kArrow{150, 150};
constexpr float kCupGap = 420, kHistoryGap = 360, kCupsY = 230, kHistoryY = -280, kArrowX = 860;

}  // namespace

void BuildTrophyGalleryScene(Builder scene) {
  const auto canvas = scene.Canvas("Canvas");
  Tools::CanvasAdapt(canvas.node());
  auto& gallery = canvas.Add<CNWordCupMain>();
  gallery.trophyBG =
      canvas.Image("trophyBG", {.size = kBackground}, {.blank = Color::Hex(0xfff3d6), .mode = ImageMode::Cover});
  const auto safe = canvas.Child("SafeArea", {.size = kDesign});
  gallery.SafeArea = safe;
  gallery.trophyFrame = safe.Image("trophyFrame", {.size = {2000, 1180}}, {.mode = ImageMode::Sliced});
  for (int cup = 0; cup < kCups; ++cup) {
    // Centres the cups on the middle one: x is -420, 0 and 420.
    gallery.TrophyImage.push_back(safe.Image(
        fmt::format("Trophy{}", cup), {.at = {(cup - 1) * kCupGap, kCupsY}, .size = kCup}, {.mode = ImageMode::Fit}));
  }
  for (int slot = 0; slot < kHistorySlots; ++slot) {
    gallery.HistoryCup.push_back(
        safe.Image(fmt::format("HistoryCup{}", slot),
                   {.at = {(slot - (kHistorySlots - 1) / 2.f) * kHistoryGap, kHistoryY}, .size = kHistory},
                   {.mode = ImageMode::Fit}));
  }
  // Both arrows start hidden. SwitchImage shows the right one when there is more than one page,
  // and RightBtn shows the left one.
  gallery.LeftButton = safe.Button("LeftButton", {.at = {-kArrowX, kHistoryY}, .size = kArrow, .hidden = true},
                                   {.mode = ImageMode::Fit});
  gallery.RightButton = safe.Button("RightButton", {.at = {kArrowX, kHistoryY}, .size = kArrow, .hidden = true},
                                    {.mode = ImageMode::Fit});
  gallery.ReturnButton = canvas.Button(
      "ReturnButton", {.anchor = Anchor::TopLeft, .at = {40, -40}, .size = {150, 150}, .pivot = Vec2(0, 1)},
      {.mode = ImageMode::Fit});
  gallery.BackgroundAudio = PackagedClip("CNWordList/BackgroundAudio");
  gallery.ButtonAudio = PackagedClip("CNWordList/ButtonAudio");
  // A picture that the texture loader cannot read ends the visit in the dialog of the park's screens, which leads
  // home from any of them.
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
