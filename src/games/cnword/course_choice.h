// The course's character choice: three questions in one scene, each a title picture that asks about a character and
// picture tiles to tap. Its answers go to the lesson's results, and the end scene rates them.
#pragma once

#include "games/cnword/three_tile_board.h"

namespace tumbo {

class AlertPanel;

namespace cnword {

// The position of the choice whose key, in decimal, is `check`; empty when none is.
std::optional<size_t> RightChoice(const std::vector<model::ChoiceObj>& choices, std::string_view check);
// After the shuffle: a right choice that fell beyond the first `shown` changes places with one of them.
void KeepRightShown(std::vector<model::ChoiceObj>& choices, std::string_view check, size_t shown);
// Every play earns a star, and each right answer one more up to three.
int CourseStars(int right);

}  // namespace cnword

class ChinesecharacterChoice final : public ThreeTileBoard {
 public:
  static constexpr int kQuestions = 3;

  ChinesecharacterChoice() : ThreeTileBoard(cnword::kCourseChoice) { InstanceSlot<ChinesecharacterChoice>() = *this; }
  static Handle<ChinesecharacterChoice> Instance() { return InstanceSlot<ChinesecharacterChoice>(); }

  Handle<AlertPanel> alertPanel;
  WordLevelProgress progress;  // topicindex, correcttopicindex and topicfeedbacklist of this play.
  std::vector<model::ChoiceObj> choices;
  std::vector<bool> isResOption;

  const QuesContent& LevelContent() const override;
  const QuesContent& Question() const override { return current().quesContents; }
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;
  // The question now played: it moves on with LevelProgress::CurrQuesIndex from one question to the next.
  const TestDetails& current() const;
  // The questions of this play, at most three, from the one it opened on.
  int questionCount() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Resgamefile();
  Routine gameInits();
  Routine InsOptions();
  // The verdicts on the current question: a right one counts, and each leads on once the main figure has answered.
  Routine ChoiceAnsw();
  Routine ChoiceFalse();
  Routine Verdict(bool right);
  void CurrQuestopic();
  Routine jumpacene();
  Routine GetStarNum(float seconds);

  int first = 0, playing = 0;  // Positions in Main::testDetails: the play's first question and the current one.
};

}  // namespace tumbo
