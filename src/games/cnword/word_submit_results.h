// How the park's word games report: the first park's stars and its once-a-day gate, and the revamped park's stage
// and learned words. Both services live on nodes kept for the run, so a report goes on after the screen that started
// it has gone.
#pragma once

#include "core/model/theme_records.h"
#include "core/screen.h"
#include "engine/net/http_call.h"

namespace tumbo {

class WordSubmitResults : public SingletonBaseUI<WordSubmitResults> {
 public:
  static WordSubmitResults& Instance();

  std::vector<int> leveltopicstar{0, 0, 0};

  // Posts Main::starNums for the edition and theme.
  void CalculateResults();
  Routine SubmitResult(Pairs form);
  // The first game of a day clears the day's entries.
  void integraltime();
  void getintegralnum() {}
  // The daily point, which nothing sends yet.
  void integralResults();
  Routine integralSubmitResult(Pairs form);

 private:
  // P, ahead of each of the gate's keys.
  std::string Prefix() const;
};

class WordSubmitResultsv2 : public SingletonBaseUI<WordSubmitResultsv2> {
 public:
  static WordSubmitResultsv2& Instance();

  // Reports that `lockLevel` is open in the current month.
  Routine UploadLevel(int lockLevel);
  // Reports the level's learned words, as they stand when it is called.
  Routine UploadLearnedChinesecharacters();
  // The stage report's query, which is its body too.
  static std::string StageQuery(const Main& main, const LevelProgress& progress, int stage);

 private:
  Routine Send(std::string url, std::string body, std::string successLog);
};

// The usage event and the behaviour record of a finished word level, in either park.
void ReportWordLevelFinish(bool revamped);

// A question screen of the revamped park unlocks the month's next level, in a month that unlocks as it is played.
void UnlockNextRevampedLevel();

}  // namespace tumbo
