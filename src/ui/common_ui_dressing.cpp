/*
 * Dresses the shared controls for the lesson at hand: panel, title card, mask and banner are
 * picked from the fields of main and the question type. Title card, mask and banner frame come
 * from the preload cache through ShowWhenLoaded. The banner's moves work on two separate values:
 * TopicMove brings its anchor down to the return button's line, and TopicReturn lifts its
 * position.
 */
#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "ui/common_ui_control.h"

namespace tumbo {
namespace {

using TitleCard = Sprite PreloadedArt::*;

bool IsFestival(const Main& main) { return !IsOneOf(main.isFestival, "", "0"); }

// Null for a lesson that has none.
TitleCard TitleCardOf(const Main& main) {
  using A = PreloadedArt;
  const bool isSmallAge = main.period == "1";
  // A festival outranks the theme, so it is asked first.
  if (IsFestival(main)) return isSmallAge ? &A::small : &A::big;
  if (main.isSpecialTheme == "0" && main.gameType == "1") return isSmallAge ? &A::trySmall : &A::tryBig;
  if (main.isSpecialTheme == "0") return isSmallAge ? &A::challengeSmall : &A::challengeBig;
  if (main.isSpecialTheme != "4") return nullptr;
  if (main.gameType == "1") return &A::practice;
  if (main.gameType == "2") return &A::challengetask;
  // Reached with theme 4 and a gameType other than 1 or 2: period 2 needs courseVersion 4 to get a
  // card, period 1 does not.
  return isSmallAge || (main.period == "2" && main.courseVersion == "4") ? &A::challengeBig : nullptr;
}

}  // namespace

void CommonUIControl::CheckCache() const {
  const bool isMiddle = isSmallAge && main.courseVersion != "4", isPractice = main.gameType == "1";
  // For example, a younger child's courseVersion 3 with gameType 1 uses middle_test_module; with
  // courseVersion 4 it uses large_exercise_module. A value already stored is left alone.
  const char* key = isMiddle ? (isPractice ? "middle_test_module" : "middle_try_module")
                             : (isPractice ? "large_exercise_module" : "large_test_module");
  if (!Prefs().Has(key)) Prefs().SetString(key, "");
}

void CommonUIControl::DressMainPanel() {
  const std::string& quesType = testDetail().quesType;
  const bool fillsTheScreen = isSmallAge && IsOneOf(quesType, "7", "8");
  GameMainPanel->color = fillsTheScreen ? kBlack : kWhite;
  // The older band's games, which all have the volume button, see the scene through a blank panel.
  if (main.period == "2" && volumeBtn) {
    GameMainPanel->SetSprite(Art("Common/Images/blank"));
    if (backdrop) backdrop->node().SetActive(true);
    return;
  }
  // Types 7 and 8 stay black for the younger band, and type 9 gets no picture here.
  if (fillsTheScreen || quesType == "9") return;
  ShowWhenLoaded(GameMainPanel, LoadResources::ins().GameMainBG);
}

void CommonUIControl::ShowLevelBG() {
  const auto& art = LoadResources::ins();
  if (const TitleCard card = TitleCardOf(main)) ShowWhenLoaded(alertPanel->levelBG, art.*card);
  if (IsFestival(main) || main.isSpecialTheme != "4" || !IsOneOf(main.gameType, "1", "2")) return;
  alertPanel->alertMask->mode = ImageMode::Tiled;
  ShowWhenLoaded(alertPanel->alertMask, art.challengetaskPracticeBG);
}

void CommonUIControl::LoadBanner() {
  constexpr float kNarrowScreen = 1920, kPadZoom = 1.2f;
  banner->node().SetActive(main.period == "2");
  if (isSmallAge) return;
  const auto& art = LoadResources::ins();
  // A width of exactly 1920 still takes the low picture.
  ShowWhenLoaded(banner, Tools::ScreenWidth() <= kNarrowScreen ? art.SelectItem_BG_Low : art.SelectItem_BG);
  ShowPicture(bannerPicture, testDetail().quesContents->explain);
  Tools::RectAndPositionAdapt(bannerPicture->node());
  Tools::RectAdapt(banner->node());
  if (!Tools::IsPhone()) banner->node().scale = Vec2(kPadZoom);
}

void CommonUIControl::TopicMove() {
  Node& frame = banner->node();
  const Vec2 anchor{0.5f, returnBtn->node().anchorMin.y};
  // A zero offset puts the banner exactly on its anchor, which goes from 1.2 to the return
  // button's height.
  frame.position = {};
  if (main.bigAgeAniStop) {
    frame.anchorMin = frame.anchorMax = anchor;
  } else {
    tween::Anchors(frame, anchor, 1);
  }
}

void CommonUIControl::TopicReturn() {
  constexpr float kRise = 800, kSeconds = 0.5f;
  // The position moves here, not the anchor: from 0 to the adapted 800.
  tween::MoveY(banner->node(), Tools::valueAdapt(kRise), kSeconds);
}

}  // namespace tumbo
