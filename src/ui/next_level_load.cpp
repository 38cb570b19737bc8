/*
 * Covers the game with a running figure while the next question loads, and offers a way to quit
 * from there. Events switch the view on and off, and each showing restarts CreatSpine, which
 * dresses the one runner for the child's age. The back button opens the quit board, whose confirm
 * button hands the exit message to the host.
 */
#include "ui/next_level_load.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/tools.h"
#include "engine/scene/clock.h"
#include "ui/hand_back.h"
#include "ui/widgets.h"

namespace tumbo {

void NextLevelLoad::Build(Builder root) {
  // The component sits on the root, and only the view below it is switched on and off, so hiding
  // the view does not disable the component.
  const Handle<NextLevelLoad> screen = root.Add<NextLevelLoad>();
  const auto view =
      root.Image("LoadAnimation", kFillHidden, {.art = "ui/sky", .mode = ImageMode::Cover, .hitTarget = true});
  screen->loadAnimation = view;
  screen->runner = view.With<SkeletonView>("Runner");
  screen->backButton =
      view.Button("BackButton", {.anchor = Anchor::TopLeft, .at = {64, -70}, .size = {190, 190}}, {.art = "ui/return"});
  screen->BuildBoard(root, overlay::kWaiting);
}

void NextLevelLoad::OnCreate() {
  BindUIEvent({UIEventCode::NextLevelLoadShow, UIEventCode::NextLevelLoadClose});
  board->scale = Vec2(LoadingScale());
  DialogBoard::OnCreate();
  Tools::RectAndPositionAdapt(backButton->node());
  Dress(backButton, LoadResources::ins().returnBtn);
  Bind(backButton, [this] { QuitShowAni(); });
  Bind(cancelBtn, [this] { SlideOut(); });
  Bind(confirmBtn, [this] { ConfirmButtonClick(); });
}

void NextLevelLoad::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  // Only two codes are bound, so whatever is not Show means Close.
  const bool shows = eventCode == UIEventCode::NextLevelLoadShow;
  loadAnimation->SetActive(shows);
  if (!shows) return;
  Log("NextLevelLoadShow.");
  RestartRoutine(CreatSpine(), "CreatSpine");
}

// Each wait sets up the one runner again rather than adding one more: runners added per wait would all keep running
// their loop, stacked on one another, for the rest of a lesson that waits once a question.
Routine NextLevelLoad::CreatSpine() {
  constexpr float kSmallAgeDrop = -100, kOlderSpeed = 1.3f;
  const SkeletonRef& animation = isSmallAge ? LoadResources::ins().small_run : LoadResources::ins().bigage;
  // The view is already up at this point; the runner is set up only once its skeleton has arrived.
  co_await Loaded(animation);
  runner->SetData(animation);
  runner->timeScale = isSmallAge ? 1 : kOlderSpeed;
  runner->node().position.y = isSmallAge ? Tools::valueAdapt(kSmallAgeDrop) : 0;
  runner->node().scale = Vec2(LoadingScale());
  runner->Loop(0);
}

void NextLevelLoad::QuitShowAni() {
  AudioManager::Instance().PauseAllAudio();
  // The clock stops in the callback, after the slide, since a slide that runs on game time would
  // otherwise stand still.
  SlideIn([] { SetTimeScale(0); });
}

void NextLevelLoad::ConfirmButtonClick() {
  DispatchUIEvent(UIEventCode::StopCalculateGameTime);
  // Undoes the stop made by QuitShowAni before the host takes over.
  SetTimeScale(1);
  HandBack(R"([{"info":"exit"}])", EndMask, "传给APP数据:  ");
}

}  // namespace tumbo
