// The state of the first character park, which its level list, loaders, word games and dialogs hand to each other.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tumbo {

// How far the child is in a word level of three questions.
struct WordLevelProgress {
  int topicindex = 0;
  int correcttopicindex = 0;                                                    // Right answers so far.
  std::vector<std::string> topicfeedbacklist{"correct", "correct", "correct"};  // Or "wrong".

 protected:
  // Each park keeps more of a level than this, so only the park itself may start its level again: a reset through
  // this part alone would leave the rest of the last level behind.
  void Resetgamedata() { *this = {}; }
};

struct CNData : WordLevelProgress {
  static CNData& Instance();

  using WordLevelProgress::Resetgamedata;

  // The questions of the chosen level, as positions in Main::testDetails.
  std::vector<int> ThirdGameData;
  std::vector<std::string> CNWthemeId;  // One theme for each level.
  std::string CNWversion;
  std::string LevelKey, zipOutputPath, TextDate, TextMonth;

  // The park's files by key: where each goes, its file:// address and its size.
  std::map<std::string, std::string> downloadPath, downloadedPath;
  std::map<std::string, int64_t> downloadSize;
  // By theme id.
  std::map<std::string, int> LevelStarNumber, LevelQuestionNumber;

  int UnlockCup = 0, UnlockLevel = 0, leveltopicindex = 0;
  int BIstats = 0;          // 1 once the visit to the list was reported.
  int JumpAchievement = 0;  // 1 opens the trophies in place of the list.
  // The router refused the level, so the error dialog returns to the park instead of quitting.
  bool isload = false;

  // These three outlast CNDataReset.
  bool ischoicemulti = false, isdownloadfinsh = false;
  std::vector<int> WordMultiCurrQueslist;

  void CNDataReset();
  // The question of a multi-select turn: every turn plays the level's first question. `num` is 0 to 4.
  int WordMultiCurrQues(int num);
};

}  // namespace tumbo
