// What the four arithmetic boards share: they slide in, ask the question, report one verdict and make way for the next.
#pragma once

#include "engine/tween/tween.h"
#include "games/arithmetic/line_editor.h"
#include "ui/course_scene.h"

namespace tumbo {

class ArithmeticBoard : public ScreenBase {
 public:
  Handle<Node> left;        // The picture and what is typed.
  Handle<Node> inputBoard;  // Holds the keypad.
  Handle<Image> mainImg;    // Empty on a board without a picture.

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;
  // False when the board has refused its question, which then ends in the error dialog.
  bool isPlayable() const { return playable; }

 protected:
  // Where the keypad rests, and how long the two halves take to come in.
  struct Entrance {
    float keypadX = 0;
    float growSeconds = 0.75f, slideSeconds = 0.75f;
  };

  void OnCreate() override;
  void OnStart() override;

  // Reads the question. False when it cannot be answered.
  virtual bool SetUp() = 0;
  virtual void Press(const KeyModule& key) = 0;
  virtual Entrance entrance() const { return {}; }
  virtual Routine Ask() { return shell.Ask(Defines::ArithmeticGame, "Arithmetic"); }

  // Types or deletes, shows the line, and tells the child about a key that breaks a rule.
  static void Edit(LineEditor& line, const KeyModule& key, Text& shown);
  // Gives the length of the sound.
  float PlayVerdict(bool right, float volume = 1);
  // Reports the verdict, and leaves when its sound has ended.
  Routine GameOver(bool right);

  CourseShell& shell = CourseShell::Instance();

 private:
  Routine MoveToScene();
  Routine StartAudioPlayEnd();
  Routine MoveBackScene();

  bool playable = false;
};

}  // namespace tumbo
