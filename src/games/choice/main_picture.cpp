/*
 * Shows a question's main picture, either as a still image or as a looping animation, and signals
 * when the animation is about to start. BuildMainPicture supplies the card that both paths draw
 * into.
 */
#include "games/choice/main_picture.h"

#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "ui/animated_stage.h"

namespace tumbo {
namespace {

constexpr Vec2 kAnimationSize{550, 380};
// The first question's animation waits for the curtain.
constexpr float kFirstAnimationDelay = 2;

}  // namespace

void MainPicture::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::ChangeMainImg});
}

void MainPicture::OnStart() {
  if (isAnimated()) {
    StartRoutine(Animate());
  } else {
    ShowPicture(card.mainImg, testDetail().quesContents->topic, true);
  }
}

void MainPicture::ExecuteUIEvent(UIEventCode, const EventData&) {
  const QuesContent& content = testDetail().quesContents;
  // An animated question keeps its animation; a still one changes only if the content has a
  // picture for the answer.
  if (!isAnimated() && content.isAnswer == "1") ShowPicture(card.mainImg, content.answerTopic, true);
}

Routine MainPicture::Animate() {
  const auto assets = co_await GetABPack("click", bundleError);
  failed = !assets;
  // From here on exactly one of the two flags is true.
  ready = !failed;
  if (failed) co_return;
  const Handle<SkeletonView> action = AdaptSpine(*card.maskRect, *assets, kAnimationSize).action;
  co_await Seconds(levelProgress.CurrQuesIndex == 1 ? kFirstAnimationDelay : 0);
  // Sent before the loop starts: ChoiceLayout responds by asking the question, or on a first play
  // by opening the options.
  onAnimationReady.Emit();
  Log("播放第一个动画{}", action->data()->animations.size());
  action->Loop(0);
}

Built<MainPicture> BuildMainPicture(Builder parent, const Place& place, std::string_view bundleError) {
  const auto picture = parent.With<MainPicture>("MainImgFrame", place, bundleError);
  picture->card = BuildPictureCard(picture, LoadResources::ins().SelectItem12_Frame);
  return picture;
}

}  // namespace tumbo
