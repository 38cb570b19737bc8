/*
 * Times how long a module is played by moving the clock instead of waiting. Start and stop events
 * bracket the time, and spells without focus are taken off it. A stop has two results: the minutes
 * are kept in the preferences as "module+minutes" until a later launch reports them as a log
 * event, and the seconds are posted at once, one time per run. The fixture's Stored and Posted
 * read these two separately, as either may be missing without the other.
 */
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

constexpr char kSeconds[] = "/courseV2/setUsageDuration";

class PlayTime : public ModuleTest {
 protected:
  void Begin(const char* moduleCode = "1") { DispatchUIEvent(UIEventCode::StartCalculateGameTime, moduleCode); }
  void End() { DispatchUIEvent(UIEventCode::StopCalculateGameTime); }
  void Pass(int minutes) { Get<Clock>().SkipDate(minutes * 60); }
  void Focus(bool focused) {
    module->SetFocus(focused);
    RunFrames();
  }
  void Away(int minutes) {
    Focus(false);
    Pass(minutes);
    Focus(true);
  }
  std::string Stored() { return Prefs().GetString("CalculateGameDuration", "nothing"); }
  std::vector<std::string> Posted() {
    // After Close there is no module to run frames on, but the server still holds what it
    // received.
    if (module) RunFrames();
    std::vector<std::string> bodies;
    for (const auto& post : server.Requests(kSeconds)) bodies.push_back(post.body);
    return bodies;
  }
};

TEST_F(PlayTime, SecondsGoOutAtOnceAndMinutesWithTheNextLaunch) {
  StartIdle({{"courseVersion", "4"}});
  Begin();
  Pass(9);
  Away(3);
  End();
  // The clock moved 12 minutes, 3 of them without focus, so 9 are stored and 9 * 60 = 540 seconds
  // are posted.
  EXPECT_EQ(Stored(), "1+9");
  Reopen();
  EXPECT_THAT(Posted(),
              testing::ElementsAre(R"({"version":"4","basicId":"12","monthInfo":"202409","duration":"540"})"));
  EXPECT_THAT(server.Progress(), testing::HasSubstr(R"("playedSeconds":540)"));

  StartIdle();
  // Starting to time in the next run is what sends the stored minutes, under the module they were
  // stored with, and empties the preference.
  Begin("5");
  RunFrames();
  const demo::LogItem event = server.Events("duration_statistics").at(0);
  EXPECT_EQ(event["module"] + "+" + event["usageDuration"], "1+9");
  EXPECT_EQ(Stored(), "nothing");
}

TEST_F(PlayTime, WhatIsReportedDependsOnTheModuleAndItsLength) {
  struct Case {
    demo::Fields message;
    const char* module;
    int minutes;
    const char* stored;
    const char* posted;
  };
  // Sixty minutes is the longest time accepted: 61 is dropped altogether, as is 0. A malformed
  // month or an empty basicId stops the post but not the storing, and the special theme in the
  // fourth case does the reverse.
  const Case kCases[] = {
      {{}, "1", 0, "nothing", ""},
      {{}, "1", 61, "nothing", ""},
      {{}, "1", 60, "1+60", R"({"version":"6","basicId":"12","monthInfo":"202409","duration":"3600"})"},
      {{{"courseVersion", "3"}, {"isSpecialTheme", "2"}, {"versionName", "7"}},
       "999",
       1,
       "nothing",
       R"({"version":"7","basicId":"12","monthAge":"60","monthInfo":"202409","duration":"60"})"},
      {{{"isSpecialTheme", "2"}, {"gameType", ""}}, "999", 2, "999+2", ""},
      {{{"courseMonth", "20249"}}, "1", 2, "1+2", ""},
      {{{"basicId", ""}}, "1", 2, "1+2", ""},
  };
  for (const Case& each : kCases) {
    Reopen();
    // Cleared so that the first post found below belongs to this case.
    server.ClearRecord();
    StartIdle(each.message);
    Begin(each.module);
    Pass(each.minutes);
    End();
    EXPECT_EQ(Stored(), each.stored);
    EXPECT_EQ(Posted().empty() ? "" : Posted().front(), each.posted);
  }
}

// A stop while nothing is timed measures from 1970: nothing is stored or sent, but the run's seconds report is spent.
TEST_F(PlayTime, AStrayStopSpendsTheRunsSecondsReport) {
  StartIdle();
  End();
  Begin();
  Pass(2);
  End();
  EXPECT_EQ(Stored(), "1+2");
  EXPECT_THAT(Posted(), testing::IsEmpty());
}

TEST_F(PlayTime, AStrayFocusChangesNothingAndClosingStopsTheClock) {
  StartIdle();
  Focus(false);
  Begin();
  Pass(2);
  Focus(true);
  Close();
  // Focus was lost before the timing began, so its return takes nothing off and the full two
  // minutes count, stopped by the close.
  EXPECT_THAT(Posted(), testing::ElementsAre(testing::HasSubstr(R"("duration":"120")")));
}

// A second start takes the time again but keeps what was spent in the background; a stop forgets the minutes of it,
// while the seconds of it stay for the run.
TEST_F(PlayTime, ABackgroundSpellCountsUntilTheStopAndItsSecondsForTheRun) {
  StartIdle();
  Begin();
  Away(3);
  Begin();
  Pass(5);
  End();
  // The second start resets the time to zero but not the 3 minutes away: 5 - 3 = 2.
  EXPECT_EQ(Stored(), "1+2");
  EXPECT_THAT(Posted(), testing::ElementsAre(testing::HasSubstr(R"("duration":"120")")));

  Begin("6");
  Pass(2);
  End();
  // The stop above forgot the minutes away, so these two count in full. No second post follows,
  // because the run has already sent its seconds.
  EXPECT_EQ(Stored(), "6+2");
  EXPECT_THAT(Posted(), testing::SizeIs(1));
}

}  // namespace
}  // namespace tumbo
