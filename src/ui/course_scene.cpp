#include "ui/course_scene.h"

#include "core/tools.h"
#include "engine/io/store.h"
#include "ui/common_ui_control.h"
#include "ui/exit_panel.h"
#include "ui/next_level_load.h"
#include "ui/novice_tutorial_video.h"
#include "ui/palette.h"
#include "ui/pause_window.h"

namespace tumbo {

Builder BuildCourseScene(Builder scene, std::string boardName) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& shell = canvas.Add<CourseShell>();
  InstanceSlot<CourseShell>() = shell;

  // The scenery behind a main panel that shows none of its own.
  const auto backdrop = canvas.Image("Backdrop", kFillHidden, {.art = "course/backdrop", .mode = ImageMode::Cover});
  const auto background = canvas.Image("Background", kFill, {.color = palette::kCream, .mode = ImageMode::Cover});
  const auto board = canvas.Child(std::move(boardName), kFill);
  const auto controls = CommonUIControl::Build(canvas);
  shell.returnBtn = controls->returnBtn->node();
  shell.volumeBtn = controls->volumeBtn->node();
  shell.raycast = canvas.Blocker("RayCastMask", kFillHidden);
  shell.novicePanel = NoviceTutorialVideo::Build(canvas, shell.raycast);
  Instantiate("EndPanel", canvas);
  Instantiate("NextLevelLoad", canvas);
  shell.alertPanel = Instantiate("AlertPanel", canvas)->Get<AlertPanel>();
  controls->GameMainPanel = background;
  controls->backdrop = backdrop;
  controls->alertPanel = shell.alertPanel;
  return board;
}

void CourseShell::OnCreate() {
  GetMainInfo();
  alertPanel->stars->onDone.Connect(*this, [this] { Advance(); });
}

Routine CourseShell::Open(SceneIndex scene) {
  main.currentScene = scene;
  StartRoutine(NextLevelResLoad());
  DispatchUIEvent(UIEventCode::Game_startAni);
  // Only the first question opens behind the curtain: a later one is asked as soon as its game stands.
  if (levelProgress.CurrQuesIndex != 1) co_return;
  DispatchUIEvent(UIEventCode::StartPlayAudio, scene);
  co_await Until([this] { return alertPanel->introIsOver(); });
  co_await alertPanel->BoardMoveUp();
}

Routine CourseShell::PlayTutorial(std::string templateName) {
  novicePanel->SetActive(true);
  DispatchUIEvent(UIEventCode::PlayNoviceTutorial, templateName);
  co_await Until([this] { return !novicePanel->active(); });
}

Routine CourseShell::Ask(std::string firstPlayKey, std::string templateName) {
  if (!Prefs().Has(firstPlayKey)) {
    Log("第一次玩");
    co_await PlayTutorial(std::move(templateName));
  }
  BlockTouches(false);
  DispatchUIEvent(UIEventCode::GameStartPlayAudio);
}

Routine CourseShell::WaitForIntro() {
  constexpr float kAfterLessonIntro = 1, kAfterOtherIntro = 0.5f;
  if (alertPanel->audioTimeLen <= 0) co_return;
  const float seconds = alertPanel->audioTimeLen + (main.isSpecialTheme == "0" ? kAfterLessonIntro : kAfterOtherIntro);
  Log("第一题延迟{}", seconds);
  co_await Seconds(seconds);
}

void CourseShell::RecordAnswer(bool right) {
  if (!answered) RecordEachAnswer(right);
}

void CourseShell::RecordEachAnswer(bool right) {
  answered = true;
  const UIEventCode code = main.isSpecialTheme == "4" ? UIEventCode::AnswerOver_2309 : UIEventCode::AnswerOver;
  DispatchUIEvent(code, AnswerRecord{testDetail().fieldValue, testDetail().fieldName, right});
}

void CourseShell::Advance() {
  // A question moves the lesson on once: a second star flight or a second confirm would go on again and skip the
  // question after it.
  if (!std::exchange(advanced, true)) GameEndOrNextScene();
}

void CourseShell::RewardAndAdvance() {
  DispatchUIEvent(UIEventCode::AswerRightShowStar, true);
  if (!isSmallAge) Advance();
}

void RegisterDialogs() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate("AlertPanel", AlertPanel::Build);
  registry.AddTemplate("NextLevelLoad", NextLevelLoad::Build);
  registry.AddTemplate("ExitPanel", ExitPanel::Build);
  registry.AddTemplate("PauseWindow", PauseWindow::Build);
  registry.AddTemplate("WordPauseWindow", WordPauseWindow::Build);
  // A scene that raises an error it has no dialog for has been reported as a fault by then; the child gets the dialog
  // of the course games over whatever the scene shows, and leaves through it.
  EventMgr::Instance().hearUnheardError = [](UIEventCode code, const EventData& data) {
    const auto canvas = Builder(SceneRoot()).Canvas("UnheardErrorCanvas", overlay::kDialog);
    Tools::CanvasAdapt(canvas);
    // Straight to it: the bus has seen the error already.
    if (Node* panel = Instantiate("AlertPanel", canvas)) panel->Get<AlertPanel>()->ExecuteUIEvent(code, data);
  };
}

}  // namespace tumbo
