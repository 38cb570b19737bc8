// The fixture of the dialogs and the course shell: a lesson of three questions, each in a shell with an empty board.
#pragma once

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/paths.h"
#include "engine/scene/clock.h"
#include "tests/support/module/lesson_test.h"
#include "ui/course_scene.h"

namespace tumbo {

class ShellTest : public LessonTest {
 protected:
  static constexpr char kScene[] = "Shell";

  // `changes` go into the start message, and `edit` may change each question.
  void OpenShell(demo::Fields changes = {}, const std::function<void(TestDetails&)>& edit = {}) {
    StartIdle(changes);
    main().isEveryLevelDownload = false;
    main().testDetails.resize(3);
    for (TestDetails& question : main().testDetails) {
      question.id = 41;
      question.quesType = "2";
      question.subType = "6";
      question.quesContents->type = "0";
      question.quesContents->audio.localPath = Tools::StreamingAssetsPath("Resources/sounds/ClickRemind.mp3");
      if (edit) edit(question);
    }
    main().sceneName[2] = kScene;
    LoadResources::ins().StartRoutine(LoadResources::ins().LoadPhase_1());
    AddScene(kScene, [](Builder scene) { BuildCourseScene(scene); });
    OpenScene(kScene);
    RunFor(0.5);
  }

  // A scene with nothing but that dialog.
  void OpenDialog(std::string dialog, const demo::Fields& changes = {}) {
    StartIdle(changes);
    AddScene("Dialog", [dialog](Builder scene) { Instantiate(dialog, scene.Canvas("Canvas")); });
    OpenScene("Dialog");
    RunFor(0.5);
  }

  CourseShell& shell() { return CourseShell::Instance(); }
  DialogBoard& alert() { return *AlertPanel::Instance(); }
  float timeScale() { return Get<Clock>().timeScale; }
  testing::AssertionResult Press(Handle<Button> button) { return Do(demo::Tap(button->node())); }

  // The sources that are playing that built-in sound.
  int Playing(SoundEnum sound) {
    const ClipRef clip = AudioManager::Instance().BuiltInClip(sound);
    return static_cast<int>(std::ranges::count_if(SceneRoot().AllBelow<SoundSource>(), [&](const SoundSource* source) {
      return source->clip == clip && source->isPlaying();
    }));
  }
};

}  // namespace tumbo
