/*
 * Holds what the phone games share: loading clips and skeletons, the idle chain, the reports and
 * the move to the next call. While noOperation holds, TipCountDown, PlayTipAudio, EndCountDown and
 * PlayEndAudio start one another in turn, and the last one sends ReturnApp. Four flags record
 * which step is running, so that RestartCountDown can stop the chain and start the same step
 * again. The games supply the clips, the time and the animations through virtual methods, and
 * begin the chain after their question.
 */
#include "games/phone/phone_call.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/scene/clock.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "games/phone/phone_rules.h"
#include "reporting/up_load_crm.h"

namespace tumbo {

using enum UIEventCode;
using namespace phone;

namespace {

// StopIdleChain stops the routines by these names. The first is also written out in
// FingerGuessingGameManager::SelectAnswer, so the two must stay equal.
constexpr char kTip[] = "TipCountDown", kTipPlay[] = "PlayTipAudio", kEnd[] = "EndCountDown",
               kEndPlay[] = "PlayEndAudio";

UpLoadCRM::Record CallRecord(std::string_view label) {
  return {.CRMelement3 = "综合测试",
          .CRMelement4 = "阶段" + Main::Instance().StageNumber,
          .CRMoperaName = "39",
          .CRMblockName = "Tumbo电话",
          .CRMoperaElement = "Tumbo电话",
          .CRMBehavior = std::string(label)};
}

}  // namespace

Vec2 PhoneCall::Screen() { return {Tools::ScreenWidth(), Tools::ScreenHeight()}; }

void PhoneCall::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  if (eventCode == UIEventCode::RestartCountDown) RestartCountDown();
}

void PhoneCall::Start(Routine (PhoneCall::*step)(), std::string_view name) {
  StartRoutine((this->*step)(), std::string(name));
}

Routine PhoneCall::TipCountDown() {
  tipCountD = true;
  co_await Seconds(CountdownSeconds());
  // Cleared before the next step starts, so that a restart does not find two steps at once.
  tipCountD = false;
  Start(&PhoneCall::PlayTipAudio, kTipPlay);
}

Routine PhoneCall::PlayTipAudio() {
  if (!noOperation) co_return;
  if (!Reminder().arrived) co_await Arrival(Reminder());
  tipPlay = true;
  Play(Reminder());
  OnReminder();
  co_await Seconds(Reminder().length());
  tipPlay = false;
  ScaleAni();
  Start(&PhoneCall::EndCountDown, kEnd);
}

Routine PhoneCall::EndCountDown() {
  endCountD = true;
  co_await Seconds(CountdownSeconds());
  endCountD = false;
  Start(&PhoneCall::PlayEndAudio, kEndPlay);
}

Routine PhoneCall::PlayEndAudio() {
  if (!noOperation) co_return;
  if (!Farewell().arrived) co_await Arrival(Farewell());
  endPlay = true;
  Play(Farewell());
  co_await Seconds(Farewell().length());
  endPlay = false;
  // Asked again because the child may act while the farewell plays; then no exit record is sent
  // and the call stays open.
  if (!noOperation) co_return;
  SendExitRecord(style.exitLabel);
  DispatchUIEvent(ReturnApp);
}

void PhoneCall::PulseInTurn(const std::vector<Handle<Node>>& targets, float gap) {
  constexpr float kPulseScale = 1.3f, kPulseHalf = 0.5f;
  auto pulse = tween::Sequence(*this);
  for (int i = 0; const Handle<Node>& target : targets) {
    // With a gap of 0.5 the third target starts to grow at second 1, is largest at 1.5 and has its
    // size back at 2, while a fourth would start at 1.5. A gap of 1 lets one pulse end before the
    // next begins.
    const float start = gap * static_cast<float>(i++);
    pulse = pulse.Insert(start, tween::Scale(target, kPulseScale, kPulseHalf))
                .Insert(start + kPulseHalf, tween::Scale(target, 1, kPulseHalf));
  }
}

void PhoneCall::RestartCountDown() {
  if (subPlay) return RestartQuestion();
  // The flags tell where the child was, and stopping clears them.
  const bool tipCounting = tipCountD, tipPlaying = tipPlay, endCounting = endCountD, endPlaying = endPlay;
  StopQuestion();
  StopIdleChain();
  RestartIdleStep(tipCounting, tipPlaying, endCounting, endPlaying);
}

void PhoneCall::StopIdleChain() {
  for (const char* name : {kTip, kTipPlay, kEnd, kEndPlay}) StopRoutine(name);
  tipCountD = tipPlay = endCountD = endPlay = false;
}

// A step starts from its beginning: a countdown stopped at second 12 of 15 waits the full 15
// again. With no flag set, nothing starts.
void PhoneCall::RestartIdleStep(bool tipCounting, bool tipPlaying, bool endCounting, bool endPlaying) {
  if (tipCounting) Start(&PhoneCall::TipCountDown, kTip);
  if (tipPlaying) Start(&PhoneCall::PlayTipAudio, kTipPlay);
  if (endCounting) Start(&PhoneCall::EndCountDown, kEnd);
  if (endPlaying) Start(&PhoneCall::PlayEndAudio, kEndPlay);
}

void PhoneCall::LoadClip(const FileRecord& sound, Clip& into) {
  if (sound.localPath.empty()) {
    // A sound without a file counts as arrived with no clip, since Arrival would otherwise wait
    // for ever; Play skips it.
    into.arrived = true;
    return;
  }
  // The callback writes through the reference, so the Clip has to outlive the request, as a member
  // does. The flag is set after the clip, which the waiting routines go on to use.
  HttpRequest::Instance().GetAudioClip(sound.localPath, {*this, [&into](const ClipRef& clip) {
                                                           into.clip = clip;
                                                           into.arrived = true;
                                                         }});
}

Routine PhoneCall::Arrival(const Clip& clip) {
  co_await Until([&clip] { return clip.arrived; });
}

Routine PhoneCall::Arrival(const Spine& spine) {
  co_await Until([&spine] { return spine.arrived; });
}

void PhoneCall::Play(const Clip& clip) {
  if (clip.clip) audioManager.PlayAudio(clip.clip);
}

Task<SkeletonRef> PhoneCall::LoadSpine(std::string bundle, std::string asset) {
  const auto loaded = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath() + bundle);
  // Null if either the bundle or the skeleton in it could not be loaded, so callers have one case
  // to check.
  SkeletonRef skeleton = loaded ? LoadSkeleton(*loaded, asset) : nullptr;
  // The game goes on without it, and the steps that wait for it are only shorter.
  if (!skeleton) LogError("AB包加载错误: {}", bundle);
  co_return skeleton;
}

void PhoneCall::AddLetterbox() {
  for (const Bar& bar : LetterboxBars(Screen())) {
    const auto made = Builder(*mask).Image(bar.name, {}, {.color = kBlack});
    Node& node = made;
    node.anchorMin = node.anchorMax = bar.anchor;
    node.position = bar.offset;
    node.size = bar.size;
  }
}

Routine PhoneCall::ShowLoading() {
  const auto& art = LoadResources::ins();
  co_await Loaded(art.tumboLoading);
  auto loading = Builder(*loadingPanel).With<SkeletonView>("tumboLoading", {}, art.tumboLoading);
  loading->FitToBounds();
  loading->Loop(0);
  loading.node().scale = Vec2(LoadingScale(Screen()));
  // Shown once the view is sized and running; the caller has to close the panel again.
  loadingPanel->SetActive(true);
}

void PhoneCall::AskToQuit(const Clip& exitAudio) {
  audioManager.StopClipsWithoutBGM();
  Play(exitAudio);
  DispatchUIEvent(QuitShowAni);
}

void PhoneCall::SendFinishRecord() const {
  UpLoadCRM::Record record = CallRecord(style.finishLabel);
  record.CRMoperaDesc = "完成";
  // Both stamps are taken while sending, so they mark the end of the call and not its length,
  // which goes out as 0.
  record.CRMstartDate = std::to_string(Tools::GetTimeMilliSecondStamp());
  record.CRMendDate = std::to_string(Tools::GetTimeMilliSecondStamp());
  record.CRMoperaTime = "0";
  record.CRMoperaPercentage = "100";
  UpLoadCRM::CRMRequest(record);
}

void PhoneCall::SendExitRecord(std::string_view label) const { UpLoadCRM::CRMRequestNow(CallRecord(label)); }

void PhoneCall::LoadNextCall() {
  if (levelProgress.CurrQuesIndex >= std::ssize(main.testDetails)) return DispatchUIEvent(NextSection);
  // The index moves on as it is read: with three calls, 2 loads the last and leaves 3, and the
  // next time the check above goes to NextSection.
  const TestDetails& next = main.testDetails.at(levelProgress.CurrQuesIndex++);
  const auto type = ParseInt(next.quesType);
  if (!type) return QuitWithError("网络数据异常");
  StartRoutine(LoadNextScene(*type));
}

}  // namespace tumbo
