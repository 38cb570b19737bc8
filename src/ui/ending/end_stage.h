// What the end panel and the end scene have in common: the mascot under three stars, the three buttons, and the
// count-down that presses "next" for a child who just watches.
//
//   Mask                 keeps taps from the game
//   GameOver             the background
//     SmallAge/Tumbo, Star1, Star2, Star3, Buttons/Restart, Buttons/Next
//     ReturnBtn
//   EndMask
#pragma once

#include <array>

#include "core/screen.h"
#include "engine/ui/builder.h"
#include "ui/ending/end_rules.h"
#include "ui/result_list.h"

namespace tumbo {

// The game is over: notes the time, tells the reminders and whoever waits for the end panel, and silences every clip.
void AnnounceGameOver();

class EndStage : public ScreenBase {
 public:
  using Action = std::function<void()>;

  // Fills a screen-sized node with the tree above, fitted to the screen and hidden.
  static Handle<EndStage> Build(Builder root);

  Handle<Image> gameOverPanel, endMask;
  // Scenery over the background: balloons, confetti and a hill.
  Handle<Image> party;
  Handle<Node> smallAgeTrans, tumboImg, btns;
  std::array<Handle<Image>, 3> stars;
  Handle<Button> returnBtn, restartBtn, nextBtn;

  // The background is the course's tiled picture, in place of the plain cream.
  void ShowCourseBackground();
  // Silences the game and covers it.
  void Show();
  // Covers the game with the panel, and announces nothing: a book has no game whose end others wait for.
  void Reveal();
  // Pops up the stars one by one, the first `lit` of them filled.
  Routine ShowStars(int lit);

  // What a press does to a running count-down. Replay and return leave it running: they leave the screen by themselves,
  // or wait for the lesson's record and then do. Once the screen is on its way out, presses do nothing.
  enum class CountDown { Stops, RunsOn };
  void OnPress(Handle<Button> button, Action action, CountDown countDown = CountDown::Stops);
  void ShowFace(const Sprite& face);
  // `faces` is a field of the preload cache.
  void StartCountDown(const std::array<Sprite, 4>& faces, Action whenOver);
  bool childHasChosen() const { return chosen; }

  // On JsonToApp: the pending list, now that the lesson's record is in it. The child may leave from here on.
  ResultList TakeSubmittedList();
  // On the way to the host.
  void ForgetPendingList();

  // Starts a module with the last message and these changes. The message is logged after `logPrefix`, if there is one.
  void Restart(const StartMessage& changes, std::string_view logPrefix = {});
  void Replay(const StartMessage& changes, std::string_view logPrefix);
  // The screen is on its way out by other means.
  void Leave();
  bool isLeaving() const { return leaving; }

 protected:
  void OnCreate() override;

 private:
  void FitToScreen();
  Routine SwitchCountDownImg(const std::array<Sprite, 4>* faces, Action whenOver);

  Handle<Node> mask;
  RoutineHandle countDown;
  bool chosen = false, leaving = false;
};

}  // namespace tumbo
