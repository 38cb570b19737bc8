// The single-choice word game of both parks: the question picture speaks, the child taps one of three words, and the
// marks fill one question at a time. The first park moves on after any answer; the revamped park asks again, in a
// new order, until the answer is right.
#pragma once

#include "games/cnword/three_tile_board.h"
#include "games/cnword/word_park.h"

namespace tumbo {

class WordChoiceGame : public ThreeTileBoard {
 public:
  const cnword::WordPark& park;
  bool isquecount = false;  // The next question lies outside the list.
  bool choiceend = false;   // The last answer was right.

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  WordChoiceGame(const cnword::WordPark& park, const cnword::BoardRow& row) : ThreeTileBoard(row), park(park) {}
  void OnCreate() override;
  void OnStart() override;

 private:
  // Whether the question and the level hold all that the game needs.
  bool Playable() const;
  // Fetches the next question's files while this one is played.
  void LoadNextRes();
  Routine Resgamefile();
  Routine gameInits();
  void Answered(bool right);
  Routine AfterVerdict(Playback verdict, bool right);
  void CurrQuestopic();
  void AskAgain();
  Routine jumpacene();
  void EndLevel();
  Routine GetStarNum(float seconds);
  std::string BundleFile(std::string_view bundle) const;

  int playing = 0;  // The question this screen plays; the prefetch moves LevelProgress on.
};

class MainGameWord1 : public WordChoiceGame {
 public:
  MainGameWord1() : WordChoiceGame(cnword::kFirstPark, cnword::kWordChoice) { InstanceSlot<MainGameWord1>() = *this; }
  static Handle<MainGameWord1> Instance() { return InstanceSlot<MainGameWord1>(); }
};

class MainGameWordV2 : public WordChoiceGame {
 public:
  MainGameWordV2() : WordChoiceGame(cnword::kRevampedPark, cnword::kWordChoiceV2) {
    InstanceSlot<MainGameWordV2>() = *this;
  }
  static Handle<MainGameWordV2> Instance() { return InstanceSlot<MainGameWordV2>(); }
};

}  // namespace tumbo
