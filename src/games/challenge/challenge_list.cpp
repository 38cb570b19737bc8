/*
 * Runs the screen from which a child starts the challenge, opens the blind box or goes back.
 * OnStart connects the buttons, decides by festival whether the blind box is offered, shows the
 * hand hint and loads the art in a routine. The start and blind box taps leave their choice in
 * main and then load the same loading scene, so those fields must be set before LoadScene. Saved
 * marks under commonKey carry what was already seen from one visit to the next.
 */
#include "games/challenge/challenge_list.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/course/draw_count.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/alert_panel.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

constexpr float kBlindBoxDrop = -120;
constexpr float kHandRest = 1, kHandFade = 0.5f;
constexpr float kBadgeRest = 3, kBadgeTurn = -25, kBadgeElasticity = 0.5f;
constexpr int kBadgeVibrato = 6;

// Any value other than these three, an empty one included, counts as outside.
bool OutsideFestival(const Main& main) { return !IsOneOf(main.isFestival, "2", "3", "4"); }

}  // namespace

void challengeGameList::OnCreate() {
  GetMainInfo();
  AdaptationPhoneAndPad();
  SetTimeScale(1);
}

void challengeGameList::AdaptationPhoneAndPad() {
  const ThemeFit fit = AdaptThemeScreen(*GameCanvas, {gameparent.get(), &ReturnBtn->node(), &BlindboxBtn->node()},
                                        {topmask, belowmask, leftmask, rightmask});
  ratio = fit.ratio;
  ratioPhone = Tools::ScreenWidth() / Tools::ScreenHeight();
  btnparents->SetRectSize(fit.band);
  // The drop grows with the fit: a ratio of 0.5 puts the button at -60.
  BlindboxBtn->node().position = {0, kBlindBoxDrop * ratio};
}

void challengeGameList::OnStart() {
  RayCastMask->SetActive(false);
  // Must come before StarGameFun and NoviceGuidanceTip, which both look up saved values under this
  // prefix.
  commonKey = main.webID + main.courseVersion + main.basicId;
  StarGameFun();
  NoviceGuidanceTip();
  UpLoadBILog::BigChallengeFive_getintolist_BI();
  StartRoutine(gamelistResDownload());
  // Back to 0 on each start of the list; OnStartButton sets it to 2 when the race is chosen.
  main.challengeResPart = 0;
  main.isAppOrGame = "1";
}

void challengeGameList::StarGameFun() {
  // In a festival the button is hidden and the number of draws is not requested.
  if (OutsideFestival(main)) {
    StartRoutine(DrawNumberDataHandling());
  } else {
    BlindboxBtn->node().SetActive(false);
  }
  if (main.isFestival == "3" && main.bigChallenge == "1") UpLoadActive::ins().JudgeActiveRequest(promotion::kChallenge);
  BlindboxTip->SetActive(false);
  // The sound is skipped when the saved date is today's; this class only reads that date.
  const std::string drawnOn = Prefs().GetString(commonKey + "bigchallenDrawcard");
  const std::string& countAudio = main.quesContents->countAudio.localPath;
  if (drawnOn != Tools::GetSystemDate() && !countAudio.empty()) audioManager.PlayAudio(countAudio);
  stargameBtn->onClick.Connect(*this, [this] { OnStartButton(); });
  BlindboxBtn->onClick.Connect(*this, [this] { OnBlindBox(); });
  returnButton->onClick.Connect(*this, [this] { OnReturn(); });
}

// A request without an answer counts as 0 draws, and the badge stays still.
Routine challengeGameList::DrawNumberDataHandling() {
  const std::optional<int> draws = co_await download::RequestDrawCount();
  // Draws are waiting: the badge gives a shake every few seconds.
  if (draws.value_or(0) > 0) {
    // Yoyo plays alternate passes backwards: rest 3, shake 1, then shake 1, rest 3. Shakes so come
    // in pairs with a rest of 6 between pairs.
    tween::Sequence(*Blindboximg)
        .Wait(kBadgeRest)
        .Append(tween::PunchRotation(Blindboximg->node(), {0, 0, kBadgeTurn}, 1, kBadgeVibrato, kBadgeElasticity))
        .Loops(kForever, Yoyo);
  }
}

// The mark is set only by OnStartButton, so a child who leaves by another button sees the hand
// again.
void challengeGameList::NoviceGuidanceTip() {
  if (Prefs().GetInt(commonKey + "tiphandList") == 1) return;
  handHandle->SetActive(true);
  // One round lasts 2 seconds: 1 at rest, 0.5 fading out and 0.5 fading back in.
  tween::Sequence(*handSprite)
      .Wait(kHandRest)
      .Append(tween::FadeGroup(handSprite->node(), 0, kHandFade))
      .Append(tween::FadeGroup(handSprite->node(), 1, kHandFade))
      .Loops(kForever);
}

Routine challengeGameList::gamelistResDownload() {
  const FileRecord& ground = main.quesContents->startGameGround;
  if (!ground.localPath.empty()) {
    HttpRequest::Instance().GetLocalTexture2D(
        ground.localPath, ground.size,
        {*starbg, [this](const TextureRef& texture) { starbg->SetSprite(Tools::CreateSprite(texture, true)); }});
  }
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath() + "action_vsbg");
  // Without the skeleton the view is left alone, and the button art below is still loaded.
  if (SkeletonRef skeleton = bundle ? LoadSkeleton(*bundle, "action_SkeletonData") : nullptr) {
    Skeleton_staranim->SetData(std::move(skeleton));
    Skeleton_staranim->hitTarget = false;
    Skeleton_staranim->node().SetActive(true);
    Skeleton_staranim->Play("appear");
  } else {
    LogError("AB包加载错误: action_vsbg");
  }
  const auto& art = LoadResources::ins();
  // No handle is checked in the loop, so both button nodes must carry an Image.
  const std::pair<const Sprite*, Handle<Image>> shared[] = {
      {&art.challengeStarimg, stargameBtn->node().Get<Image>()},
      {&art.challengeBlindboxbg, BlindboxBtn->node().Get<Image>()},
      {&art.challengeBlindbox, Blindboximg},
      {&art.RectangleReturn, ReturnBtn},
  };
  for (const auto& [sprite, image] : shared) {
    co_await Loaded(*sprite);
    image->SetSprite(*sprite);
  }
}

void challengeGameList::OnStartButton() {
  UpLoadBILog::BigChallengeFive_listclickstar_BI();
  UpLoadCRM::CRMRequestNow({.CRMelement3 = main.upLoadCRM.week,
                            .CRMelement4 = "开始游戏",
                            .CRMoperaName = "3",
                            .CRMblockName = "课程",
                            .CRMoperaElement = "大挑战",
                            .CRMBehavior = "大挑战开始游戏CRM统计"});
  Prefs().SetInt(commonKey + "tiphandList", 1);
  // Stopping comes first, or it would cut off the click sound as well.
  audioManager.StopAllClips();
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  RayCastMask->SetActive(true);
  main.challengeResPart = 2;
  LoadScene(kLoadingScene);
}

// Differs from OnStartButton in what it leaves in main: the theme fields are set here, while
// challengeResPart keeps the 0 from OnStart.
void challengeGameList::OnBlindBox() {
  main.JumpPath = 1;
  main.InSpecialThemeType = "18";
  UpLoadBILog::BigChallengeFive_listclickblindbox_BI("0");
  UpLoadCRM::CRMRequestNow({.CRMelementPath = "挑战卡",
                            .CRMoperaName = "3",
                            .CRMblockName = "课程",
                            .CRMoperaElement = "大挑战",
                            .CRMBehavior = "大挑战挑战卡点击CRM统计"});
  audioManager.StopAllClips();
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  RayCastMask->SetActive(true);
  main.isSpecialTheme = "3";
  LoadScene(kLoadingScene);
}

// Neither raises the mask nor changes the scene. Without an AlertPanel instance the tap only stops
// the sounds and clicks.
void challengeGameList::OnReturn() {
  UpLoadBILog::BigChallengeFive_listclicktreurn_BI();
  audioManager.StopAllClips();
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  if (const Handle<AlertPanel> panel = AlertPanel::Instance()) panel->ReturnApp("0");
}

}  // namespace tumbo
