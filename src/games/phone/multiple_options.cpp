/*
 * Runs one question with several right tiles, from the spoken question to the next call.
 * OptionItem turns its toggle into AddChose or RemoveChose with its index, and the manager keeps
 * the chosen numbers in ints. The confirm button starts GameOver, which matches ints against the
 * sets in answerList and runs ShowRight or ShowWrong before it loads the next call. The question
 * plays in SubAudioOver, with StopVolume beside it to rest the speaker; subPlay tells StopVolume
 * and RestartCountDown whether it is still playing.
 */
#include "games/phone/multiple_options.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/io/bundle.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "games/phone/phone_rules.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {

using enum UIEventCode;
using namespace phone;

namespace {

constexpr char kSubAudioOver[] = "SubAudioOver", kStopVolume[] = "StopVolume";
constexpr float kFeedbackScale = 0.85f, kSpeakerScale = 0.8f;
constexpr Vec2 kSpeakerAnchor{0.2455556f, 0.4783571f};
constexpr int kOverlayPosition = 4;
constexpr Insets kTileBorder{40, 40, 40, 42};

void ReportResult(std::string_view game) { UpLoadBILog::TumboPhoneGameBI_TumbophoneMultiplechoiceResult(game); }

}  // namespace

MutipleOptionsManager::MutipleOptionsManager()
    : PhoneCall({.finishGame = "2",
                 .reportResult = ReportResult,
                 .finishLabel = "完成6选n游戏CRM统计",
                 .exitLabel = "退出6选n游戏CRM统计"}) {}

void MutipleOptionsManager::OnCreate() { InstanceSlot<MutipleOptionsManager>() = *this; }

void MutipleOptionsManager::OnStart() {
  GetMainInfo();
  BindUIEvent({UIEventCode::RestartCountDown, AddChose, RemoveChose});
  loadingPanel->SetActive(false);
  confirmBtn->onClick.Connect(*this, [this] { StartRoutine(GameOver()); });
  returnBtn->onClick.Connect(*this, [this] { AskToQuit(exitAudio); });
  StartRoutine(LoadResource());
  StartRoutine(GetSpine());
  StartRoutine(CreatVolumeSpine());
  answerRight->node().SetActive(false);
  raycast->SetActive(false);
  AddLetterbox();
}

float MutipleOptionsManager::CountdownSeconds() const {
  // A countTime of -5 becomes 0, so the countdown is over at once.
  return static_cast<float>(std::max(testDetail().quesContents->countTime, 0));
}

void MutipleOptionsManager::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // Qualified because PhoneCall has a method of this name, which hides the enumerator inside the
  // class.
  if (eventCode == UIEventCode::RestartCountDown) return RestartCountDown();
  const int* tile = data.If<int>();
  if (!tile) return;
  // Turning a tile off counts as activity too: from the first tap on, the end of the question
  // starts no reminders.
  noOperation = false;
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(SoundEnum::ClickSound);
  // Tiles send their index from 0 while ints counts from 1, so tile 0 goes in as 1.
  const int number = *tile + 1;
  if (eventCode == AddChose) {
    ints.push_back(number);
  } else if (const auto found = std::ranges::find(ints, number); found != ints.end()) {
    ints.erase(found);
  }
}

Routine MutipleOptionsManager::LoadResource() {
  const auto& art = LoadResources::ins();
  co_await Loaded(art.returnBtn);
  returnBtn->node().Get<Image>()->SetSprite(art.returnBtn);

  const QuesContent& content = testDetail().quesContents;
  const Handle<Image> question = explain->node().Find("Image")->Get<Image>();
  for (const auto& [picture, image] :
       {std::pair<const FileRecord*, Handle<Image>>{&content.background, tumbo_bg}, {&content.explain, question}}) {
    HttpRequest::Instance().GetLocalTexture2D(
        picture->localPath, picture->size,
        {*image, [image](const TextureRef& texture) { image->SetSprite(Tools::CreateSprite(texture)); }});
  }
  LoadClip(content.subAudio, subAudio);
  LoadClip(content.countDowntip, countDowntip);
  LoadClip(content.victoryAudio, victoryAudio);
  LoadClip(content.failAudio, failAudio);
  LoadClip(content.endAudio, endAudio);
  LoadClip(content.exitAudio, exitAudio);
  LoadClip(content.userDefeatedAudio, userDefeatedAudio);
  LoadClip(content.userVictoryAudio, userVictoryAudio);
  for (int i = 0; i < std::ssize(content.answerChoiseList); ++i) {
    // An unreadable set stays in the map as an empty optional, so the sets after it keep their
    // numbers.
    answerList[i] = ReadAnswerSet(content.answerChoiseList[i].theAnswerList);
    if (!answerList[i]) LogError("答案无法读取: {}", std::string_view(content.answerChoiseList[i].theAnswerList));
  }
}

// Gives null when the skeleton cannot be loaded; ShowRight and ShowWrong then leave the animation
// out and still play their voices.
Task<Handle<SkeletonView>> MutipleOptionsManager::AddFeedback(std::string bundle, std::string asset, std::string name) {
  const SkeletonRef skeleton = co_await LoadSpine(bundle, asset);
  if (!skeleton) co_return nullptr;
  const auto view = Builder(*panel).With<SkeletonView>(name, {}, skeleton);
  view->FitToBounds();
  view.node().scale = Vec2(kFeedbackScale);
  view.node().SetActive(false);
  co_return *view;
}

Routine MutipleOptionsManager::GetSpine() {
  co_await ShowLoading();
  winSke = co_await AddFeedback("6_n_win", "bang_SkeletonData", "win");
  failSke = co_await AddFeedback("6_n_fail", "wenhao_SkeletonData", "fail");
  loadingPanel->SetActive(false);

  const auto overlay = Builder(*panel).Blocker("IdlePanel", kFill, phone::kCallDim);
  // With three children, the overlay included, it lands at index 2; from five children on it takes
  // place 4.
  overlay.node().SetSiblingIndex(std::min(kOverlayPosition, panel->childCount() - 1));
  for (const Handle<SkeletonView>& feedback : {winSke, failSke}) {
    // Moved under the overlay, so maskImg has to be active before either animation can be seen;
    // GameOver turns it on first.
    if (feedback) feedback->node().SetParent(overlay);
  }
  maskImg = overlay;
  maskImg->SetActive(false);
  // GameOver waits for this because it uses maskImg, which is not set before this point. It
  // becomes true even if both skeletons failed to load.
  feedbackReady = true;

  const QuesContent& content = testDetail().quesContents;
  for (int i = 0; i < std::ssize(content.answerChoiseList); ++i) {
    const model::AnswerChoise& answer = content.answerChoiseList[i];
    // An answer with an animation gets no picture, so its number is missing from answerRights and
    // ShowRight has to look it up with find.
    if (!answer.answerAnimation.url.isNull()) continue;
    bool stored = false;
    HttpRequest::Instance().GetLocalTexture2D(answer.answerPic.localPath, answer.answerPic.size,
                                              {*this, [this, i, &stored](const TextureRef& texture) {
                                                 answerRights[i] = Tools::CreateSprite(texture);
                                                 stored = true;
                                               }});
    // The callback writes to the local stored through a reference, so the routine has to stay here
    // until that has happened.
    co_await Until([&stored] { return stored; });
  }
}

Routine MutipleOptionsManager::CreatVolumeSpine() {
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::SpinePath("Volume/") + "volume.volume");
  const SkeletonRef skeleton = bundle ? LoadSkeleton(*bundle, "bofang_SkeletonData") : nullptr;
  if (skeleton) {
    const auto speaker = Builder(*explain->node().parent()).With<SkeletonView>("Volume", {}, skeleton);
    Node& node = speaker;
    node.anchorMin = node.anchorMax = kSpeakerAnchor;
    node.position = {};
    node.scale = Vec2(kSpeakerScale);
    speaker->FitToBounds();
    speaker->hitTarget = true;
    node.Add<Button>().onClick.Connect(*this, [this] { Replay(); });
    volumeSke = *speaker;
  } else {
    LogError("喇叭动画加载错误");
  }
  // The first playing of the question starts here as well, even when the speaker failed to load.
  Replay();
}

void MutipleOptionsManager::SetSpeakerTouchable(bool touchable) {
  if (volumeSke) volumeSke->node().Get<Button>()->interactable = touchable;
}

void MutipleOptionsManager::Replay() {
  // Both routines stop before the new start, so that neither the old end of the question nor the
  // old rest of the speaker falls into the new playing.
  StopRoutine(kSubAudioOver);
  StopRoutine(kStopVolume);
  subPlay = false;
  StopIdleChain();
  audioManager.StopClipsWithoutBGM();
  if (volumeSke) volumeSke->Loop(0);
  StartRoutine(SubAudioOver(), kSubAudioOver);
}

Routine MutipleOptionsManager::SubAudioOver() {
  // Set before the wait for the clip, so that RestartCountDown during loading repeats the question
  // instead of an idle step.
  subPlay = true;
  if (!subAudio.arrived) co_await Arrival(subAudio);
  Play(subAudio);
  if (volumeSke) volumeSke->Loop(0);
  StartRoutine(StopVolume(), kStopVolume);
  co_await Seconds(subAudio.length());
  subPlay = false;
  if (!noOperation) co_return;
  ScaleAni();
  BeginIdleChain();
}

Routine MutipleOptionsManager::StopVolume() {
  SetSpeakerTouchable(false);
  if (!subAudio.arrived) co_await Arrival(subAudio);
  co_await Seconds(subAudio.length());
  // The playback that ends in the same frame goes first.
  if (subPlay) co_await NextFrame();
  // RestartQuestion does not stop this routine by name. If a 10-second question starts again at
  // second 6, a StopVolume left from the first playing wakes at 10, finds subPlay still true and
  // leaves the speaker to the one due at 16.
  if (subPlay || !volumeSke) co_return;
  SetSpeakerTouchable(true);
  volumeSke->PlayEmpty(0);
}

void MutipleOptionsManager::RestartQuestion() {
  StopRoutine(kSubAudioOver);
  StartRoutine(SubAudioOver(), kSubAudioOver);
}

void MutipleOptionsManager::StopQuestion() {
  StopRoutine(kSubAudioOver);
  StopRoutine(kStopVolume);
  subPlay = false;
  if (volumeSke) volumeSke->PlayEmpty(0);
}

Routine MutipleOptionsManager::GameOver() {
  raycast->SetActive(true);
  co_await Until([this] { return feedbackReady; });
  const auto set = [&] {
    std::vector<std::optional<std::vector<int>>> sets;
    // The map runs in key order from 0 without gaps, so a set's position here equals its key,
    // which ShowRight uses to look in answerRights.
    for (const auto& [i, numbers] : answerList) sets.push_back(numbers);
    return MatchingAnswer(ints, sets);
  }();
  Log("选择{}  结果{}", ints.size(), set ? "正确" : "错误");
  maskImg->SetActive(true);
  co_await (set ? ShowRight(*set) : ShowWrong());

  raycast->SetActive(false);
  UpLoadBILog::TumboPhoneGameBI_TumbophoneFinish(style.finishGame);
  SendFinishRecord();
  LoadNextCall();
}

Routine MutipleOptionsManager::ShowRight(int set) {
  if (!victoryAudio.arrived) co_await Arrival(victoryAudio);
  Play(victoryAudio);
  if (winSke) {
    winSke->node().SetActive(true);
    winSke->Loop(0);
  }
  co_await Seconds(victoryAudio.length());
  if (winSke) winSke->node().SetActive(false);

  // A set without a picture shows none, for as long as its voice lasts.
  if (const auto picture = answerRights.find(set); picture != answerRights.end()) {
    answerRight->SetSprite(picture->second);
    answerRight->SetNativeSize();
    const Vec2 size = picture->second.area.size, area = panel->rect().size;
    // Fills the panel's width in portrait and its height otherwise, with one factor for both axes:
    // a picture 540 wide on a panel 1080 wide gets 2. The maximum avoids a division by 0.
    answerRight->node().scale =
        Vec2(Tools::IsPhone_Portrait() ? area.x / std::max(size.x, 1.f) : area.y / std::max(size.y, 1.f));
    answerRight->node().SetActive(true);
  }
  if (!userVictoryAudio.arrived) co_await Arrival(userVictoryAudio);
  Play(userVictoryAudio);
  co_await Seconds(userVictoryAudio.length());
  answerRight->node().SetActive(false);
  style.reportResult("3");
}

Routine MutipleOptionsManager::ShowWrong() {
  if (!failAudio.arrived) co_await Arrival(failAudio);
  Play(failAudio);
  // Plays along with failAudio and is not waited for: if it has not loaded it is left out, and
  // failAudio alone sets how long this lasts.
  Play(userDefeatedAudio);
  if (failSke) {
    failSke->node().SetActive(true);
    failSke->Loop(0);
  }
  co_await Seconds(failAudio.length());
  style.reportResult("4");
  if (failSke) failSke->node().SetActive(false);
}

void OptionItem::OnCreate() {
  GetMainInfo();
  toggle->onChange.Connect(*this, [this](bool isOn) { ValueChanged(isOn); });
  const auto& tiles = testDetail().quesContents->choiceList;
  // The toggle is already connected, so a tile whose index has no entry still sends its choice and
  // just keeps the picture it had.
  if (index < 0 || index >= std::ssize(tiles)) return;
  const Handle<Image> picture = background;
  HttpRequest::Instance().GetLocalTexture2D(
      tiles[index].localPath, tiles[index].size,
      {*this, [picture](const TextureRef& texture) { picture->SetSprite(Sprite(texture, kTileBorder)); }});
}

void OptionItem::ValueChanged(bool isOn) { DispatchUIEvent(isOn ? AddChose : RemoveChose, index); }

}  // namespace tumbo
