// The shell that every course game puts its board into: background, banner, level strip, return and volume buttons,
// reminders, touch blocker, tutorial, waiting screen, end panel and alert panel.
//
//   void BuildQuizScene(Builder scene) {
//     auto board = BuildCourseScene(scene);
//     board.Add<Quiz>();
//   }
//
//   Routine Quiz::Play() {
//     auto& shell = CourseShell::Instance();
//     co_await shell.Open(SceneIndex::SingleChoice);
//     if (!Prefs().Has(Defines::SingleGame)) co_await shell.PlayTutorial("Single");
//     DispatchUIEvent(UIEventCode::GameStartPlayAudio);
//     ...
//     shell.RecordAnswer(right);
//     shell.Advance();
//   }
#pragma once

#include "ui/alert_panel.h"

namespace tumbo {

class CourseShell : public ScreenBase {
 public:
  // Of the open scene. Throws in a scene that has none.
  static CourseShell& Instance() { return *InstanceSlot<CourseShell>(); }

  Handle<AlertPanel> alertPanel;
  Handle<Node> raycast;  // The touch blocker "RayCastMask", off at first. It spares the return button.
  Handle<Node> novicePanel, returnBtn, volumeBtn;

  // The usual opening: names the scene, starts fetching the next question, brings in the strip and the banner, and on
  // the first question waits for the intro voice. It ends when the curtain is up. For scenes that are sent
  // StartAudioPlayEnd; a game that opens differently sends these events itself.
  Routine Open(SceneIndex scene);
  // Shows that template's video, and ends when it has. It leaves the touch blocker on.
  Routine PlayTutorial(std::string templateName);
  // Lets the child in and asks the question; after the tutorial, when that first-play key is not stored yet.
  Routine Ask(std::string firstPlayKey, std::string templateName);
  // For a game that opens behind the curtain: gives the intro voice, where there is one, time to finish.
  Routine WaitForIntro();
  void BlockTouches(bool blocked) { raycast->SetActive(blocked); }

  // Only the first verdict on a question counts.
  void RecordAnswer(bool right);
  // Every verdict counts: for a game that reports each of its pieces' tries on one question.
  void RecordEachAnswer(bool right);
  // Goes on to the next question or the end of the lesson, once. The star reward calls it by itself.
  void Advance();
  // The same, by way of the star reward for the younger band.
  void RewardAndAdvance();
  bool isAnswered() const { return answered; }
  bool isOver() const { return advanced; }

 protected:
  void OnCreate() override;

 private:
  bool answered = false, advanced = false;
};

// Builds "GameCanvas" with the shell on it, and gives its empty, screen-sized child for the game. That child lies over
// the background and under everything else. A registered template "EndPanel" is put in too.
Builder BuildCourseScene(Builder scene, std::string boardName = "GameController");

// The templates "AlertPanel", "NextLevelLoad", "ExitPanel", "PauseWindow" and "WordPauseWindow".
void RegisterDialogs();

}  // namespace tumbo
