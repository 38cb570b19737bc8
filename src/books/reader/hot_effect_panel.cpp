/*
 * Shows one hot spot's picture and plays its clip through a chain of routines. Init fills the
 * panel and starts VolumePlay, which waits until LoadSource has put the icon's art in place, plays
 * the clip and hands over to Wait; after the opening play, but not after a replay, Wait goes on to
 * Wait5Seconds. OnUpdate runs a separate countdown whose noOperation flag decides whether the hand
 * appears there. Close empties the panel and stops its sound and routines.
 */
#include "books/reader/hot_effect_panel.h"

#include "assets/load_resources.h"
#include "books/reader/new_page_control.h"
#include "books/reader/new_picture_manager.h"
#include "core/tools.h"
#include "engine/input/pointable.h"
#include "engine/scene/clock.h"

namespace tumbo {

namespace {

constexpr float kIdleSeconds = 5;

}  // namespace

void ShowHotEffectPanel::OnCreate() {
  GetMainInfo();
  frameRect = node().Find("BG");
  close->onClick.Connect(*this, [this] { Close(); });
  mask->GetOrAdd<Pointable>().onClick.Connect(*this, [this] { Close(); });
  StartRoutine(LoadSource());
}

Routine ShowHotEffectPanel::LoadSource() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.hotClose);
  close->node().Get<Image>()->SetSprite(art.hotClose);
  co_await Loaded(art.Rectangle);
  frameRect->Get<Image>()->SetSprite(art.Rectangle);
  co_await Loaded(art.hotVolume);
  volume->SetData(art.hotVolume);
  volume->node().SetActive(true);
  volume->node().GetOrAdd<Pointable>().onClick.Connect(*this, [this] { StartRoutine(VolumePlay(true), "Volume"); });
}

void ShowHotEffectPanel::OnStart() {
  if (parent) node().scale = parent->scale;
  mask->SetRectSize({Tools::ScreenWidth(), Tools::ScreenHeight()});
  // The panel has just taken its parent's scale, which the backdrop inherits, so dividing by it
  // keeps the backdrop at screen size: at a panel scale of 0.5 the backdrop's own scale doubles.
  mask->scale = mask->scale / node().scale.x;
}

void ShowHotEffectPanel::Init(const Sprite& sprite, ClipRef clip) {
  if (newPictureManager) newPictureManager->showIsOpen = true;
  audioClip = std::move(clip);
  show->SetSprite(sprite);
  show->SetNativeSize();
  frameRect->SetRectSize(show->node().rect().size);
  // The icon's place is taken from the frame's new size, so the frame is resized first: a width of
  // 600 puts it at x 300.
  volume->node().position = {frameRect->rect().size.x * 0.5f, 0};
  StartRoutine(VolumePlay(false), "Volume");
}

Routine ShowHotEffectPanel::VolumePlay(bool click) {
  co_await Until([this] { return volume && volume->data(); });
  AudioManager::Instance().StopClipsWithoutBGM();
  if (!volume->data()->animations.empty()) volume->Loop(0);
  AudioManager::Instance().PlayAudio(audioClip, 1);
  // A replay has to restart this timer; otherwise the wait of the earlier play would still the
  // icon while the new one sounds.
  RestartRoutine(Wait(click), "Wait");
}

Routine ShowHotEffectPanel::Wait(bool click) {
  co_await Seconds(LengthOf(audioClip));
  if (!click) StartRoutine(Wait5Seconds());
  volume->PlayEmpty(0);
  volume->hitTarget = true;
}

Routine ShowHotEffectPanel::Wait5Seconds() {
  co_await Seconds(kIdleSeconds);
  if (!noOperation) co_return;
  hand->SetActive(true);
  if (Graphic* picture = hand->Get<Graphic>()) page_hints::Twinkle(*this, *picture, page_hints::Rest::BeforeFirstBlink);
}

void ShowHotEffectPanel::OnUpdate() {
  if (time <= 0) return;
  time -= DeltaTime();
  if (time <= 0 && !opera) noOperation = true;
}

void ShowHotEffectPanel::Close() {
  show->SetSprite({});
  audioClip = nullptr;
  opera = true;
  hand->SetActive(false);
  AudioManager::Instance().StopClipsWithoutBGM();
  if (newPictureManager) newPictureManager->showIsOpen = false;
  node().SetActive(false);
  StopAllRoutines();
}

}  // namespace tumbo
