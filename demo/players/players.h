// The scripted children. A family adds `<family>_players.cpp` with one function, and names it at the end here.
//
//   Routine PlayQuiz(Turn turn) {
//     const auto quiz = co_await See<Quiz>("the quiz");
//     co_await Tap(quiz->options.at(turn.right ? quiz->answer : 0));
//   }
//   void AddQuizPlayers(Players& players) { players.push_back({"QuizScene", PlayQuiz}); }
#pragma once

#include "demo/players/hands.h"

namespace tumbo::demo {

struct Turn {
  // Whether to answer this question right. After a wrong answer a child still sees the question to its end.
  bool right = true;
  // The answers of the whole run, "r" or "w" question by question, for a scene that asks several questions itself.
  std::string answers;

  // Whether to answer the question of that number, from 0, right: those beyond the answers are.
  bool Right(size_t question) const { return question >= answers.size() || answers[question] != 'w'; }
};

// Starts each time its scene opens, and stops when that scene closes.
struct Player {
  // Empty for one that plays in every scene, such as the parent who answers the error dialog.
  std::string_view scene;
  Routine (*play)(Turn);
};

using Players = std::vector<Player>;

// A question that the content leaves without anything to play (a grid of a kind the game does not know, a picture
// without a paint template) stands empty but for its way out: the child goes home by the course's return button and
// says yes to the question whether to leave.
Routine LeaveTheEmptyQuestion();

void AddArithmeticPlayers(Players& players);
void AddDialogPlayers(Players& players);
void AddEndingPlayers(Players& players);
void AddDragPlayers(Players& players);
void AddSingleChoicePlayers(Players& players);
void AddMultipleChoicePlayers(Players& players);
void AddRecordPlayers(Players& players);
void AddTapPlayers(Players& players);
void AddPaintPlayers(Players& players);
void AddPhonePlayers(Players& players);
void AddLogicFourPlayers(Players& players);
void AddBlindBoxPlayers(Players& players);
void AddShelfPlayers(Players& players);
void AddBookPlayers(Players& players);
void AddLetterPlayers(Players& players);
void AddThinkingPlayers(Players& players);
void AddChallengePlayers(Players& players);
void AddCharacterTestPlayers(Players& players);
void AddCnwordPlayers(Players& players);
void AddUtilityDemoPlayers(Players& players);

inline Players AllPlayers() {
  Players players;
  AddArithmeticPlayers(players);
  AddDialogPlayers(players);
  AddEndingPlayers(players);
  AddDragPlayers(players);
  AddSingleChoicePlayers(players);
  AddMultipleChoicePlayers(players);
  AddRecordPlayers(players);
  AddTapPlayers(players);
  AddPaintPlayers(players);
  AddPhonePlayers(players);
  AddLogicFourPlayers(players);
  AddBlindBoxPlayers(players);
  AddShelfPlayers(players);
  AddBookPlayers(players);
  AddLetterPlayers(players);
  AddThinkingPlayers(players);
  AddChallengePlayers(players);
  AddCharacterTestPlayers(players);
  AddCnwordPlayers(players);
  AddUtilityDemoPlayers(players);
  return players;
}

}  // namespace tumbo::demo
