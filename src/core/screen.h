// The base of every screen, dialog, loader and game piece: its links to the run's state, its place on the event bus,
// and the steps that lead from one question of a lesson to the next.
//
//   class Quiz : public SingletonBaseUI<Quiz> {
//     void OnStart() override {
//       GetMainInfo();
//       StartRoutine(NextLevelResLoad());
//       BindUIEvent({UIEventCode::NextQues});
//     }
//     void ExecuteUIEvent(UIEventCode, const EventData&) override { GameEndOrNextScene(); }
//   };
#pragma once

#include <functional>
#include <vector>

#include "core/audio_manager.h"
#include "core/event_bus.h"
#include "core/level_progress.h"
#include "core/main.h"
#include "core/themes.h"
#include "engine/scene/registry.h"

namespace tumbo {

// Ends the run in the error dialog.
inline void QuitWithError(std::string_view message) { DispatchUIEvent(UIEventCode::NetErrorQuit, message); }
// The same, for a game that stops behind its dialog: its routines and delayed calls end first, so that nothing it
// was loading or about to say comes after the dialog.
inline void QuitWithError(Component& game, std::string_view message) {
  game.StopAllRoutines();
  game.CancelDelayed();
  QuitWithError(message);
}
// What the dialog of an error does as it opens: the scene's own sounds stop, looping ones too, its videos and its
// looping skeletons stand still, and the music that outlives scenes plays on.
void StopSceneMedia();
// The same, because the lesson needs a scene or a loader that this build lacks.
void QuitAsTooOld();

// Adds the component that is registered under that name, or else calls QuitAsTooOld and gives null.
Component* AddLoader(std::string_view name, Node& node);

class ScreenBase : public MonoBase {
 public:
  Main& main = Main::Instance();
  LevelProgress& levelProgress = LevelProgress::Instance();
  AudioManager& audioManager = AudioManager::Instance();

  bool isSmallAge = false;
  float audioDurationTime = 0;  // Seconds between reminders; see ChangeRemindTime.
  bool firstPlay = false;       // The child has never played this template.

  // Takes the age band and the current question. Every screen calls it first.
  void GetMainInfo();
  // That question, in Main::testDetails. A blank one when there was none.
  TestDetails& testDetail() const;

  // Does nothing while any code is bound.
  void BindUIEvent(std::vector<UIEventCode> codes);
  void RemoveUIEvent(const std::vector<UIEventCode>& codes);

  // Fits the canvas and the common controls under "SafeArea" to the screen.
  virtual void Adapt();

  // Copies the current question into the usage fields.
  void UpdateBIData();
  // Reports the answer, and marks the template as played.
  void UploadBI();
  void ChangeRemindTime();

  // The question is done: waits for the next one's files where they come one by one, then CheckLoadNextScene.
  void GameEndOrNextScene();
  // Opens the next question's scene, or ends the lesson.
  void CheckLoadNextScene();
  // `sceneIndex` is a question type.
  Routine LoadNextScene(int sceneIndex);

  // Starts fetching the next question's files. A course game starts it as it opens.
  Routine NextLevelResLoad();
  // Runs `action` once those files are there, behind the loading view if need be. Does nothing in a lesson that was
  // downloaded whole.
  Routine GameEndHandle(std::function<void()> action);
  void DownLoadEveryLevelInit();

 protected:
  void OnDestroy() override;

 private:
  void EndLesson();
  void OpenNextQuestion();

  std::vector<UIEventCode> list;
  int questionPosition = -1;
};

template <class T>
class SingletonBaseUI : public ScreenBase {
 public:
  SingletonBaseUI() { BecomeInstance(); }

  // The newest T, unless another has claimed the place since. Empty when that one is gone.
  static Handle<T> Instance() { return static_cast<T*>(InstanceSlot<SingletonBaseUI>().get()); }
  void BecomeInstance() { InstanceSlot<SingletonBaseUI>() = *this; }

  void Adapt() override {
    if (!Instance()) BecomeInstance();
    ScreenBase::Adapt();
  }
};

}  // namespace tumbo
