/*
 * Runs one throw of the guessing game, from the spoken question to the next call. OnStart sets
 * three routines going side by side: CreatVolumeSpine plays the question, LoadRockImg fetches
 * pictures and then clips, and GetSpine loads the skeletons. They meet through the arrived flags
 * of the clips and spines. A click on a hand goes through SelectAnswer, which ends the idle
 * reminders, to CalculateResult, which draws the outcome, shows both throws and the result,
 * reports it and loads the next call.
 */
#include "games/phone/finger_guessing.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/scene/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "engine/ui/button.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {

using enum UIEventCode;
using namespace phone;

namespace {

constexpr char kSubAudioOver[] = "SubAudioOver";
constexpr float kPulseGap = 1;
constexpr float kAfterResult = 1;
constexpr float kWaitScale = 0.85f, kBattleScale = 0.841f, kResultScale = 0.85f;
constexpr char kSkeletonAsset[] = "action_SkeletonData";

void ReportResult(std::string_view game) { UpLoadBILog::TumboPhoneGameBI_TumbophoneFingerguessingResult(game); }

}  // namespace

FingerGuessingGameManager::FingerGuessingGameManager()
    : PhoneCall({.finishGame = "1",
                 .reportResult = ReportResult,
                 .finishLabel = "完成猜拳游戏CRM统计",
                 .exitLabel = "退出猜拳游戏CRM统计"}) {}

void FingerGuessingGameManager::OnCreate() { InstanceSlot<FingerGuessingGameManager>() = *this; }

void FingerGuessingGameManager::OnStart() {
  GetMainInfo();
  BindUIEvent({UIEventCode::RestartCountDown});
  loadingPanel->SetActive(false);
  StartRoutine(CreatVolumeSpine());
  returnBtn->onClick.Connect(*this, [this] {
    Wait(1);
    AskToQuit(exitAudio);
  });
  for (const auto& [button, hand] : {std::pair{jiandao, Guess::jiandao}, {shitou, Guess::shitou}, {bu, Guess::bu}}) {
    button->onClick.Connect(*this, [this, hand] { SelectAnswer(hand); });
  }
  raycast->SetActive(false);
  AddLetterbox();
  StartRoutine(LoadRockImg());
  StartRoutine(GetSpine());
}

Routine FingerGuessingGameManager::CreatVolumeSpine() {
  co_await ShowLoading();
  const auto& art = LoadResources::ins();
  co_await Loaded(art.returnBtn);
  returnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  // LoadRockImg asks for this clip after the gesture pictures have arrived, so the question waits
  // for them too.
  if (!subAudio.arrived) co_await Arrival(subAudio);
  // Set before the routine starts: while it is true, RestartCountDown repeats the question instead
  // of an idle step.
  subPlay = true;
  StartRoutine(SubAudioOver(), kSubAudioOver);
}

Routine FingerGuessingGameManager::LoadRockImg() {
  const QuesContent& content = testDetail().quesContents;
  rateOfWinner = RateOfWinner(content.probability);
  HttpRequest& http = HttpRequest::Instance();
  for (const auto& [picture, image] :
       {std::pair{&content.bottombackground, bg}, {&content.bottombackground2, tumbo_bg}, {&content.actionPic, Hand}}) {
    http.GetLocalTexture2D(picture->localPath, picture->size, {*image, [image, this](const TextureRef& texture) {
                                                                 image->SetSprite(Tools::CreateSprite(texture));
                                                                 if (image == Hand) Hand->node().SetActive(false);
                                                               }});
  }

  // Sized in full before the first request, as the callbacks write to their places by index.
  rocks.assign(content.guessingList.size(), Sprite());
  for (size_t i = 0; i < rocks.size(); ++i) {
    const model::ImageFile& picture = content.guessingList[i];
    http.GetLocalTexture2D(picture.localPath, picture.size, {*this, [this, i](const TextureRef& texture) {
                                                               rocks[i] = Tools::CreateSprite(texture, true);
                                                             }});
    // One picture at a time: the next request, and the clips further down, start once this one is
    // in.
    co_await Until([this, i] { return static_cast<bool>(rocks[i]); });
  }
  // The first three pictures go to jiandao, shitou and bu in that order. A fourth would be loaded
  // but given to no button; with two, bu keeps the look it had.
  for (size_t i = 0; i < std::min<size_t>(rocks.size(), 3); ++i) {
    const std::array buttons{jiandao, shitou, bu};
    buttons[i]->node().Get<Image>()->SetSprite(rocks[i]);
  }

  LoadClip(content.subAudio, subAudio);
  LoadClip(content.tipAudio, tipAudio);
  LoadClip(content.victoryAudio, victoryAudio);
  LoadClip(content.failAudio, failAudio);
  LoadClip(content.tieAudio, tieAudio);
  LoadClip(content.endAudio, endAudio);
  LoadClip(content.exitAudio, exitAudio);
  LoadClip(content.gestureAudio, gestureAudio);
  LoadClip(content.userDefeatedAudio, userDefeatedAudio);
  LoadClip(content.userVictoryAudio, userVictoryAudio);
}

Routine FingerGuessingGameManager::GetSpine() {
  // The waiting mascot comes first and ends the loading screen. The battle and result skeletons
  // load after it, and CalculateResult waits for them if the child is quicker.
  co_await AddSpine("spr_wait", tumbo_wait, "tumbo_wait", kWaitScale);
  if (tumbo_wait.view) {
    tumbo_wait.view->node().SetSiblingIndex(std::min(1, volumeParent->childCount() - 1));
    tumbo_wait.view->Loop(0);
  }
  loadingPanel->SetActive(false);
  co_await AddSpine("spr_tumbovp", tumbo_battle, "tumbo_battle", kBattleScale);
  co_await AddSpine("pvtumbo", player_battle, "player_battle", std::nullopt);
  co_await AddSpine("spr_result", tumbo_result, "tumbo_result", kResultScale);
}

// The strings are taken by value so that the coroutine keeps its own copies across the wait; slot
// is a reference and has to outlive the routine, as the members do. An empty scale leaves the
// view's scale alone.
Routine FingerGuessingGameManager::AddSpine(std::string bundle, Spine& slot, std::string name,
                                            std::optional<float> scale) {
  if (const SkeletonRef skeleton = co_await LoadSpine(bundle, kSkeletonAsset)) {
    const auto view = Builder(*volumeParent).With<SkeletonView>(name, {}, skeleton);
    view->FitToBounds();
    if (scale) view.node().scale = Vec2(*scale);
    // The first stands behind the mascot's picture, the others before the front of the stage.
    if (name != "tumbo_wait") {
      // With five children, this one included, it lands at index 3, next to last; the maximum
      // keeps the index from going under 0.
      view.node().SetSiblingIndex(std::max(0, volumeParent->childCount() - 2));
      view.node().SetActive(false);
    }
    slot.view = *view;
  }
  // Set even when the load failed, or CalculateResult would wait for ever; Show then finds no view
  // and gives 0.
  slot.arrived = true;
}

Routine FingerGuessingGameManager::SubAudioOver() {
  Play(subAudio);
  co_await Seconds(subAudio.length());
  subPlay = false;
  if (!noOperation) co_return;
  ScaleAni();
  BeginIdleChain();
}

void FingerGuessingGameManager::Wait(int animation) {
  if (tumbo_wait.view) tumbo_wait.view->Loop(animation);
}

void FingerGuessingGameManager::ScaleAni() {
  Wait(1);
  PulseInTurn({jiandao->node(), shitou->node(), bu->node()}, kPulseGap);
}

void FingerGuessingGameManager::RestartQuestion() {
  StopRoutine(kSubAudioOver);
  StartRoutine(SubAudioOver(), kSubAudioOver);
  Wait(0);
}

void FingerGuessingGameManager::SelectAnswer(Guess hand) {
  audioManager.StopClipsWithoutBGM();
  StopRoutine("TipCountDown");
  tipCountD = false;
  Wait(1);
  // PlayTipAudio and PlayEndAudio return at their start once this is false, so a countdown that
  // still runs out leads to nothing.
  noOperation = false;
  raycast->SetActive(true);
  StartRoutine(CalculateResult(hand));
}

float FingerGuessingGameManager::Show(const Spine& spine, int animation) {
  if (!spine.view) return 0;
  spine.view->node().SetActive(true);
  return spine.view->Play(animation).duration();
}

Routine FingerGuessingGameManager::CalculateResult(Guess hand) {
  constexpr int kDrawRange = 101;
  const int draw = RandomInt(0, kDrawRange);
  // With a rate of 30, a draw of 30 passes 0 to Decide without a second draw, while 31 passes a
  // fresh RandomInt(0, 2).
  const Outcome outcome = Decide(rateOfWinner, draw, draw <= rateOfWinner ? 0 : RandomInt(0, 2));
  const Guess tumbo = TumboHand(hand, outcome);
  Log("猜拳结果{} 随机数{}", static_cast<int>(outcome), draw);

  if (gestureAudio.arrived) Play(gestureAudio);
  if (!player_battle.arrived) co_await Arrival(player_battle);
  Show(player_battle, ThrowAnimation(hand));
  if (!tumbo_battle.arrived) co_await Arrival(tumbo_battle);
  // The two throws run together, and the mascot's alone sets the wait; without its view that is 0
  // seconds.
  co_await Seconds(Show(tumbo_battle, ThrowAnimation(tumbo)));

  const auto& [first, second] = outcome == Outcome::ChildWins   ? std::pair{&victoryAudio, &userVictoryAudio}
                                : outcome == Outcome::TumboWins ? std::pair{&failAudio, &userDefeatedAudio}
                                                                : std::pair{&tieAudio, &userDefeatedAudio};
  if (!first->arrived) co_await Arrival(*first);
  Play(*first);
  // Not waited for: if it is still loading, Play has no clip and skips it. A tie shares this voice
  // with a lost throw, and both are reported as "4" below.
  Play(*second);

  if (!tumbo_result.arrived) co_await Arrival(tumbo_result);
  // The outcome's number is used as the animation's index, so the order of Outcome and that of the
  // skeleton's animations must agree.
  const float resultSeconds = Show(tumbo_result, static_cast<int>(outcome));
  style.reportResult(outcome == Outcome::ChildWins ? "3" : "4");
  co_await Seconds(resultSeconds);
  co_await Seconds(kAfterResult);

  raycast->SetActive(false);
  UpLoadBILog::TumboPhoneGameBI_TumbophoneFinish(style.finishGame);
  SendFinishRecord();
  LoadNextCall();
}

}  // namespace tumbo
