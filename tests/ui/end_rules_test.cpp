/*
 * Checks the end-screen rules as plain functions, with no scene and no server. Each test walks a
 * table: a row fills a fresh HostParams with strings, calls a rule and compares the answer. The
 * rating turns right answers into stars, while the other rules choose the word handed to the host,
 * the face of the next button and whether the next lesson's card shows.
 */
#include "ui/ending/end_rules.h"

#include <gtest/gtest.h>

#include "ui/ending/rating.h"

namespace tumbo {
namespace {

// The percentage is cut, not rounded: 2 of 3 is 66.7 and gives 66. The second star starts between
// 33 and 34, and the third is reached by 70. With nothing asked, 0 of 0 must give 0 percent and
// one star instead of dividing by zero.
TEST(Rating, StarsFollowTheCutPercentage) {
  const struct {
    int right, asked, percent, stars;
  } cases[] = {{0, 3, 0, 1},   {1, 3, 33, 1},  {17, 50, 34, 2}, {2, 3, 66, 2},
               {7, 10, 70, 3}, {3, 3, 100, 3}, {0, 0, 0, 1}};
  for (const auto& [right, asked, percent, stars] : cases) {
    EXPECT_EQ(PercentOf(right, asked), percent) << right << "/" << asked;
    EXPECT_EQ(StarsFor(percent), stars) << percent;
  }
}

TEST(EndRules, ThePanelMarksTheRecordByTheWayOut) {
  using enum PanelExit;
  const struct {
    PanelExit exit;
    const char *version, *unit, *gameType, *bigChallenge, *before, *after;
  } cases[] = {
      {Return, "3", "2", "2", "0", "", "finish"},     {Return, "3", "4", "2", "0", "", "next"},
      {Return, "3", "4", "2", "0", "next", "finish"}, {Return, "5", "4", "2", "0", "", "finish"},
      {TryNext, "3", "2", "2", "0", "", "nextUnit"},  {TryNext, "3", "4", "2", "0", "", "next"},
      {TryNext, "3", "2", "2", "0", "exit", "next"},  {TryNext, "3", "2", "2", "0", "error", "error"},
      {OlderNext, "5", "1", "2", "0", "", "finish"},  {OlderNext, "5", "1", "2", "1", "", "next"},
  };
  // The row must be a reference: `&row - cases` gives its index only while it points into the
  // table.
  for (const auto& row : cases) {
    HostParams lesson;
    lesson.courseVersion = row.version;
    lesson.unitMark = row.unit;
    lesson.gameType = row.gameType;
    lesson.bigChallenge = row.bigChallenge;
    Json entry = Json::Object{{"courseVersion", row.version}};
    // An empty `before` leaves "info" unset. What is already there matters: for Return with
    // version 3 and unit 4, an unset mark becomes "next", but an earlier "next" becomes "finish".
    // TryNext replaces "exit" and keeps "error".
    if (*row.before) entry.Set("info", row.before);
    MarkEntry(entry, row.exit, lesson, {});
    EXPECT_EQ(entry["info"].text(), row.after) << "row " << &row - cases;
  }

  Json blank = Json::Object{};
  MarkEntry(blank, PracticeNext, {}, Json::Object{{"gameId", "7"}});
  // Comparing the whole text also fixes the order of the keys, with the given fields before the
  // added ones.
  EXPECT_EQ(blank.Dump(), R"({"gameId":"7","isUpdate":"0","info":"next"})");
}

TEST(EndRules, ThePanelsNextButtonSaysWhereItLeads) {
  using enum NextFace;
  const struct {
    const char *gameType, *version, *unit, *endMonth, *festival;
    NextFace face;
  } cases[] = {
      {"1", "3", "4", "202409", "0", NextModule}, {"2", "3", "1", "202409", "0", NextUnit},
      {"2", "3", "4", "202409", "0", Success},    {"2", "4", "1", "202508", "0", NextModule},
      {"2", "4", "1", "202508", "4", Success},    {"2", "4", "1", "202409", "0", Success},
      {"2", "6", "1", "202508", "0", Success},
  };
  for (const auto& row : cases) {
    HostParams lesson;
    lesson.gameType = row.gameType;
    lesson.courseVersion = row.version;
    lesson.unitMark = row.unit;
    // The start is the same for each row, so `endMonth` alone decides whether the lesson spans
    // months. In version 4, an end in 202508 gives NextModule, and an end in the starting month
    // gives Success.
    lesson.startMonth = "202409";
    lesson.endMonth = row.endMonth;
    lesson.isFestival = row.festival;
    EXPECT_EQ(PanelFace(lesson), row.face) << "row " << &row - cases;
  }
}

TEST(EndRules, TheSceneTellsTheHostAndTheChildWhatComesNext) {
  using enum NextFace;
  // kNoTask differs from kAll only in its last number, 0 in place of 3, so rows that differ in
  // these two show what that number decides.
  constexpr Outlook kAll{true, false, 2, 3, 3}, kNoTask{true, false, 2, 3, 0}, kLast{false, true}, kUnknown{};
  const struct {
    const char *theme, *gameType, *version, *month, *week;
    Outlook outlook;
    const char *onward, *back;
    NextFace face;
    bool card;
  } cases[] = {
      {"3", "1", "5", "202409", "1", kUnknown, "finish", "finish", NextModule, false},
      {"1", "1", "5", "202409", "1", kUnknown, "next", "next", NextModule, false},
      {"4", "1", "5", "202409", "1", kAll, "next", "exit", NextModule, false},
      {"4", "2", "5", "202409", "1", kNoTask, "nextLession", "exit", NextModule, true},
      {"4", "2", "5", "202409", "1", kLast, "home", "exit", NextUnit, false},
      {"4", "3", "5", "202409", "3", kAll, "nextLession", "ChallengeHome", NextModule, true},
      {"4", "3", "5", "202409", "3", kNoTask, "challengeHome", "ChallengeHome", NextUnit, false},
      {"4", "3", "5", "202409", "4", kAll, "challengeHome", "ChallengeHome", NextUnit, true},
      {"4", "3", "4", "202502", "1", kAll, "nextLession", "ChallengeHome", NextModule, true},
      {"4", "3", "4", "202501", "1", kUnknown, "challengeHome", "ChallengeHome", NextUnit, false},
      {"4", "3", "5", "210009", "1", kAll, "challengeHome", "challengeHome", NextModule, true},
      {"4", "3", "5", "soon", "1", kUnknown, "challengeHome", "challengeHome", Course, false},
  };
  // With kAll and version 5, week 3 still leads to "nextLession" while week 4 ends at
  // "challengeHome". The words are compared letter by letter, so "ChallengeHome" and
  // "challengeHome" are different answers.
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    HostParams lesson;
    lesson.isSpecialTheme = row.theme;
    lesson.gameType = row.gameType;
    lesson.courseVersion = row.version;
    lesson.courseMonth = row.month;
    lesson.week = row.week;
    EXPECT_EQ(SceneExitInfo(lesson, row.outlook, false), row.onward);
    EXPECT_EQ(SceneExitInfo(lesson, row.outlook, true), row.back);
    EXPECT_EQ(SceneFace(lesson, row.outlook), row.face);
    EXPECT_EQ(ShowsNextLessonCard(lesson, row.outlook), row.card);
  }
}

}  // namespace
}  // namespace tumbo
