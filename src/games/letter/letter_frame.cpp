/*
 * Holds what the letter games share around their play: screen scaling, question pictures, the
 * opening, quitting on an error and the spoken reminder. The reminder runs on two flags:
 * istipsound arms it, and istip is set while one is under way, so that OnUpdate doesn't start
 * another over it.
 */
#include "games/letter/letter_frame.h"

#include "core/http_request.h"
#include "core/tools.h"
#include "ui/letter_audio.h"

namespace tumbo {
namespace {

constexpr float kTransitionSkip = 1.5f;
constexpr Insets kPictureBorder{40, 40, 40, 42};

}  // namespace

float FrameRatio() {
  if (!Tools::IsPhone()) Log("平板");
  return Tools::ScreenHeight() /
         (Tools::IsPhone() ? Tools::PhoneScreenHeight_Reference : Tools::PadScreenHeight_Reference);
}

void ShowQuestionPicture(Handle<Image> image, const FileRecord& file) {
  HttpRequest::Instance().GetLocalTexture2D(
      file.localPath, file.size,
      {*image, [image](const TextureRef& texture) { image->SetSprite(Sprite(texture, kPictureBorder)); }});
}

Routine PlayOpening(Handle<SkeletonView> transition, Handle<SkeletonView> title, Handle<Node> mask) {
  transition->node().SetActive(true);
  // Not awaited, so the transition plays beside the title and hides itself when it completes.
  transition->Play("once").Seek(kTransitionSkip).OnComplete(*transition, [transition] {
    transition->node().SetActive(false);
  });
  mask->SetActive(true);
  title->node().SetActive(true);
  co_await title->Play("appear");
  co_await title->Play("disappear");
  mask->SetActive(false);
  title->node().SetActive(false);
}

void QuitLevel(Component& game, std::string_view message) {
  game.StopAllRoutines();
  if (auto* tip = game.node().Get<GameTipSound>()) {
    tip->Disarm();
    // A tween that lands later may still arm it.
    tip->SetEnabled(false);
  }
  QuitWithError(message);
}

void GameTipSound::OnUpdate() {
  if (istipsound && !istip) gametip = StartRoutine(Remind());
}

void GameTipSound::Disarm() {
  // The stopped routine no longer reaches its own reset of istip, so it is cleared here; otherwise
  // a later arming would start nothing.
  istipsound = istip = false;
  gametip.Stop();
  spoken.Stop();
}

Routine GameTipSound::Remind() {
  istip = true;
  co_await Seconds(delay);
  Log("播放提示语音===============");
  if (speech && speechRunsApart) {
    // The next delay runs while the speech does, so a speech longer than the delay is cut off
    // before it starts again.
    spoken.Stop();
    spoken = StartRoutine(speech());
    istip = false;
    co_return;
  }
  if (speech) {
    co_await speech();
    istip = false;
    co_return;
  }
  if (const auto player = LetterAudio::Instances()) player->PlayAudio(tip);
  co_await Seconds(LetterAudio::GetAudioPlayTime(tip));
  if (playTarget) playTarget();
  istip = false;
}

}  // namespace tumbo
