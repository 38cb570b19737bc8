/*
 * Raises reporting calls inside a running module and compares the log items that reach the demo
 * server, down to the order of their keys. A test normally sends a start message with StartIdle,
 * whose fields the reports draw on, then raises an event through the fixture's helpers, which
 * clear the server's record, run frames and read back what arrived. State set in the module, such
 * as the flags in main() or the clock, lasts from one event to the next, and several tests depend
 * on that. The last tests turn to delivery: a service that does not answer, a closing module and a
 * missing account.
 */
#include "core/theme_state.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "reporting/up_load_bi_log.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using namespace UpLoadBILog;
using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;

// Where an event's own keys begin. The item spelled out in the first test has 4 event keys, 18
// common keys, the same 18 in lower case, and then monthage: 4 + 18 + 18 + 1 = 41.
constexpr size_t kCommonPairs = 41;
constexpr char kPuts[] = "/logstores/*";

// "key=value key=value", from the pair at `first` on.
std::string Spell(const demo::LogItem& item, size_t first) {
  std::vector<std::string> pairs;
  // `first` must not exceed the number of pairs, or the subspan is undefined; kCommonPairs
  // therefore suits only items that carry the common block.
  for (const auto& [key, value] : std::span(item.pairs).subspan(first)) pairs.push_back(key + "=" + value);
  return Join(pairs, " ");
}

class BehaviourEvents : public ModuleTest {
 protected:
  // Clearing the record first leaves just what this raise sent, and the frames give the posts time
  // to arrive before the items are read.
  std::vector<demo::LogItem> ItemsOf(const std::function<void()>& raise) {
    server.ClearRecord();
    raise();
    RunFrames();
    return server.LogItems();
  }
  // at(0) throws when nothing arrived, so a silent event fails the test here instead of reading
  // past an empty list.
  demo::LogItem ItemOf(const std::function<void()>& raise) { return ItemsOf(raise).at(0); }

  // The event's name and its own keys, or "nothing".
  std::string Own(const std::function<void()>& raise) {
    // The set sorts the events and merges equal ones, so the expected text does not depend on the
    // order of arrival. A doubled event would not show in it.
    std::set<std::string> events;
    for (const auto& item : ItemsOf(raise)) events.insert(item["opName"] + ": " + Spell(item, kCommonPairs));
    return events.empty() ? "nothing" : Join({events.begin(), events.end()}, "\n");
  }

  size_t LinesWith(std::string_view text) {
    return std::ranges::count_if(log, [&](const std::string& line) { return Contains(line, text); });
  }
};

TEST_F(BehaviourEvents, AnItemIsTheEventKeysThenTheCommonItemThenItsOwnKeys) {
  StartIdle({{"InSpecialThemeType", "18"}});
  const demo::LogItem item = ItemOf(BlindBox);

  EXPECT_EQ(item.project + " " + item.logstore + " " + item.topic, "project-for-lms lms_behavior dotnet_topic");
  EXPECT_EQ(Join(demo::NamesOf(item.pairs), " "),
            "opStart opName opstart opname "
            "deviceID deviceBrand deviceName deviceOSVersion appVersion webID ucode hasRecord opSource opDuration "
            "systemVersion personVersion opStartDay newestVersion __partition_time__ newestMonth authorStatus "
            "expireStatus "
            "deviceid devicebrand devicename deviceosversion appversion webid ucode hasrecord opsource opduration "
            "systemversion personversion opstartday newestversion partitiontime newestmonth authorstatus expirestatus "
            "monthage month inspecialthemetype istestdata");
  EXPECT_EQ(item["opname"], "blindbox");
  EXPECT_EQ(item["webid"], "10001");
  EXPECT_THAT(item["partitiontime"], testing::MatchesRegex("2024091[56]"));
  // opStart is in milliseconds and the item's time in seconds, rounded to the nearest: an opStart
  // ending in 499 rounds down, one ending in 500 rounds up.
  EXPECT_EQ(item.time, (std::stoll(item["opStart"]) + 500) / 1000);
  // Starts one pair early, at 40, to take in monthage, the last pair that kCommonPairs skips.
  EXPECT_EQ(Spell(item, kCommonPairs - 1), "monthage=60 month=202409 inspecialthemetype=18 istestdata=1");
}

TEST_F(BehaviourEvents, OnlyProductionOutsideTestModeIsRealData) {
  // The first entry alone spells out std::tuple; the element type is deduced from it and the
  // braced entries convert to it. Inside the loop `server` is the case's text and hides the
  // fixture's server.
  for (const auto& [server, testMode, expected] :
       {std::tuple("0", false, "0"), {"0", true, "1"}, {"1", false, "1"}, {"2", false, "1"}}) {
    StartIdle({{"severType", server}});
    // The module is not reopened between rounds, so the flag is written in each; otherwise the
    // true of the second case could carry over into the third.
    main().isGameTest = testMode;
    EXPECT_EQ(ItemOf(BlindBox)["istestdata"], expected) << server << testMode;
  }
}

TEST_F(BehaviourEvents, BeforeTheFirstMessageThereIsNoCommonItem) {
  // Without a StartIdle the item's own keys follow the four event keys directly, which is why the
  // spelling starts at 4.
  EXPECT_EQ(Spell(ItemOf(BlindBoxMyCardBook), 4), "month= istestdata=1");
}

TEST_F(BehaviourEvents, ASecondMessageReachesTheRepeatedBlockButNotTheCommonItem) {
  StartIdle({{"webID", "first"}});
  StartIdle({{"webID", "second"}});
  main().isPeripheryBook = true;
  const demo::LogItem item = ItemOf([] { PictureExit_Page_Moudle("9", "3", "True"); });

  // Asserted rather than expected, because the spelling from kCommonPairs below needs an item
  // longer than 41 pairs.
  ASSERT_THAT(item.pairs, SizeIs(70));
  // webID stands in the item twice. The lookup by name finds the earlier one, in the common item,
  // which still has the first message's value; the later block has the second's.
  EXPECT_EQ(item["webID"], "first");
  EXPECT_THAT(Spell(item, kCommonPairs),
              testing::MatchesRegex("istestdata=1 opStart=[0-9]+ opName=nums_page_exit deviceID=.* webID=second .* "
                                    "bookID=9 page=3 playStatus=True versionName=10 monthage=10 themeId= bookName= "
                                    "mainTitle="));
}

TEST_F(BehaviourEvents, ADexEventBorrowsTheLastStampAndRenewsTheDay) {
  StartIdle();
  // No stamped event has been raised yet in this test, so there is no stamp to borrow and opStart
  // is expected empty.
  const demo::LogItem first = ItemOf(PictureFirstGetAtlasMoudle);
  EXPECT_THAT(first.pairs, SizeIs(45));
  EXPECT_FALSE(demo::Has(first.pairs, "opName"));
  EXPECT_THAT(Spell(first, 0),
              testing::StartsWith("opstart= opname=nums_first_getaltas opStart= istestdata=1 deviceID="));

  const demo::LogItem previous = ItemOf(BlindBox);
  Get<Clock>().SkipDate(24 * 3600);
  const demo::LogItem later = ItemOf([] { PictureAtlasGetTimesMoudle("9", "4"); });
  // The clock has moved on by a day, yet opStart equals that of the BlindBox event before it, so
  // it was borrowed and not taken afresh.
  EXPECT_EQ(later["opStart"], previous["opStart"]);
  EXPECT_GT(later["opStartDay"], previous["opStartDay"]);
  // The renewed day belongs to the dex event's item alone: a plain event raised after it still has
  // the day from before the skip.
  EXPECT_EQ(ItemOf(BlindBox)["opStartDay"], previous["opStartDay"]);
}

TEST_F(BehaviourEvents, TheWeekIsSentForCoursesSinceSeptember2024) {
  // A readable month decides first: 202408 and 210009 both leave the two week keys out when a week
  // is given. A week of 0 is sent as 1. An empty week or an unreadable month does not suppress the
  // keys but falls back to week=1, even for 202408.
  const std::tuple<const char*, const char*, const char*> kCases[] = {
      {"202409", "3", "planid=12 naturalweek=37 week=3"},
      {"202409", "0", "planid=12 naturalweek=37 week=1"},
      {"202408", "3", "planid=12"},
      {"210009", "3", "planid=12"},
      {"202408", "", "planid=12 naturalweek=37 week=1"},
      {"soon", "3", "planid=12 naturalweek=37 week=1"},
  };
  for (const auto& [month, week, ending] : kCases) {
    StartIdle({{"courseMonth", month}, {"week", week}, {"naturalweek", "37"}});
    // naturalweek and week come after planid, so an ending of planid=12 also proves that both are
    // absent.
    EXPECT_THAT(Own(BigChallengeFive_draw_BI), EndsWith(ending)) << month << " " << week;
  }
}

TEST_F(BehaviourEvents, KeysComeAndGoWithTheirConditions) {
  struct Case {
    demo::Fields message;
    std::function<void()> raise;
    const char* expected;
  };
  // Each case gives the message, the call and the whole text expected from Own, so an extra key
  // fails as surely as a missing one. Worth noting are the edges: a completion of 101 or an
  // accuracy of -1 sends nothing while an accuracy of 100 is sent, ten characters fall in the
  // bracket from 10 to under 20, and of two think themes the first is reported.
  const Case kCases[] = {
      {{{"InSpecialThemeType", "12"}},
       [] { CommonGameEntry_category_BI(""); },
       "cls_commongameentry_category: istestdata=1 period=2 version=60"},
      {{{"InSpecialThemeType", "4"}, {"monthMax", "202501"}},
       [] { CommonGameEntry_category_BI("绘本"); },
       "cls_commongameentry_category: istestdata=1 period=2 version=60 intocategory=每日推荐 gametype=绘本 "
       "month=202501"},
      {{{"week", "2"}, {"courseMonth", "202408"}},
       [] { Flow2_firstpositiverate_BI("1", std::nullopt, "3", "1", "0"); },
       "cls_large_upgrade_flow2_firstpositiverate: istestdata=1 period=2 version=60 month=202408 planid=12 quesnum=1 "
       "isfinished=3 islearned=非首次学习 iscorrect=回答正确"},
      {{{"courseName", ""}}, [] { FlowClick("2"); }, "nothing"},
      {{{"InSpecialThemeType", "0"}, {"versionName", "5"}, {"themeId", "7"}},
       ThemeEntryReport,
       "word_level_banner: istestdata=1 themetype=0 versionName=5 themeId=7"},
      {{{"InSpecialThemeType", "3"}, {"versionName", "8"}, {"themeId", "15"}},
       ThemeEntryReport,
       "word_level_window: istestdata=1 themetype=3 versionName=8 themeId=15"},
      {{{"InSpecialThemeType", "7"}}, ThemeEntryReport, "nothing"},
      {{{"themeId", "13"}}, LogicFourJumpModule_LogicfourLevel, "logicfour_level: version=6 istestdata=1"},
      {{{"versionName", "5"}},
       [] { LetterAutoJumpModule_Word_Level1toend("6"); },
       "word_level1toend: level=6 videoclick= versionname=Fimra版 themeid="},
      {{{"versionName", "11"}},
       [] { LetterAutoJumpModule_Word_Level1toend("5"); },
       "word_level1toend: level=5 versionname= themeid="},
      {{{"versionName", "10"}},
       [] { LetterAutoJumpModule_Word_Level1toend("5"); },
       "word_level1toend: level=5 versionname=周边商品 themeid="},
      {{},
       [] { ChineseCharacter_intoandfinish_BI("", WordInterval(10), std::nullopt); },
       "chinesecharacter_intoandfinish: versionname=Gelvo版 istestdata=1 themeid= stagegame= "
       "wordinterval=学会10字及以上且少于20字"},
      {{},
       [] { ThinkingGameBI_Level1toend_No_Finish("2"); },
       "thinkinggame_level1toend_no_finish: game=2 versionName=6 istestdata=1"},
      {{},
       [] { Get<TinkingControl>().ThinkThemeId = {"135", "136"}, ThinkingGameBI_Level1toend_No_Finish("2"); },
       "thinkinggame_level1toend_no_finish: game=2 versionName=6 istestdata=1 themeId=135"},
      {{{"isFestival", "4"}},
       [] { BigChallengeFive_quescorrect_BI("2", "71", true); },
       "bigchallengegame_quescorrect: istestdata=1 period=2 version=60 planid=12 is_correct=1 month=209910 "
       "naturalweek=1 week=1 quesnum=2 topicId=71"},
      {{{"isFestival", "3"}}, [] { BigChallengeFive_firstpositiverate_BI("71", "0", "0", "0"); }, "nothing"},
      {{}, [] { BigChallengeFive_largeupgradechallengecompletion_BI("101"); }, "nothing"},
      {{}, [] { BigChallengeFive_largeupgradechallengeaccuracy_BI("-1"); }, "nothing"},
      {{{"isFestival", "2"}},
       [] { BigChallengeFive_largeupgradechallengeaccuracy_BI("100"); },
       "cls_large_upgrade_challenge_accuracy: istestdata=1 period=2 version=60 month=209909 planid=12 naturalweek=1 "
       "week=1 accuracys=100"},
  };
  for (const Case& each : kCases) {
    // A fresh module for each case, since some calls leave state behind, such as the ThinkThemeId
    // that one case sets.
    Reopen();
    StartIdle(each.message);
    EXPECT_EQ(Own(each.raise), each.expected);
  }
}

TEST_F(BehaviourEvents, LeavingReportsTheModuleThatWasLeft) {
  StartIdle({{"period", "1"}, {"gameType", "2"}});
  EXPECT_EQ(Own([] { LeaveReport("0"); }),
            "cls_middle_try_leave: istestdata=1 version=6 month=202409 courseID=1 unit=1 exitGameID=0 gameNo=1 "
            "isFirst=1 exitQuesType= exitsubType=");

  StartIdle({{"period", "1"}, {"gameType", "2"}, {"courseVersion", "4"}});
  // Period and game type are as above, but with this preference, course version 4 and the argument
  // 1 the exit is reported as the large test. It yields two events, which Own lists
  // alphabetically, so the completion rate stands before the leave.
  Prefs().SetString("large_test_module", "");
  EXPECT_EQ(Own([] { LeaveReport("1"); }),
            "cls_large_test_comrate: istestdata=1 version=4 month=202409 courseID=1 isFirst=0 hasFinished=1\n"
            "cls_large_test_leave: istestdata=1 version=4 month=202409 courseID=1 exitGameID=0 gameNo=1 isFirst=0 "
            "exitQuesType= exitsubType=");
}

TEST_F(BehaviourEvents, AnAnswerInACourseLessonIsReportedUnderTheCoursesEdition) {
  // With versionName empty the edition is taken from courseVersion.
  StartIdle({{"versionName", ""}, {"courseVersion", "4"}});
  main().curr_answerRight = "1";
  const demo::LogItem item = ItemOf([&] { Spawn<ScreenBase>().UploadBI(); });
  EXPECT_EQ(item["opName"] + " " + item["version"] + " " + item["result"], "cls_play_game Emvo版 1");
}

TEST_F(BehaviourEvents, AFlowsCompletionCountsTheQuestionsDone) {
  StartIdle();
  const auto rate = [&](Text flow, bool dropOut) {
    return ItemOf([=] { FlowFinish(flow, dropOut); })["completionrate"];
  };
  // No questions are loaded yet, and the rate must come out as 0 rather than as a division by
  // zero.
  EXPECT_EQ(rate("2", true), "0");
  EXPECT_EQ(rate("2", false), "0");

  main().testDetails.resize(3);
  LevelProgress::Instance().CurrQuesIndex = 3;
  // CurrQuesIndex counts the question in progress, so dropping out at the third of three leaves
  // two done, 2 / 3 = 66.66667 percent, while finishing counts all three.
  EXPECT_EQ(rate("2", true), "66.66667");
  EXPECT_EQ(rate("2", false), "100");
  EXPECT_EQ(rate("3", true), "0");
}

// A new race counts its questions from nothing, but keeps the last race's completion until it completes one.
TEST_F(BehaviourEvents, ANewRaceCountsItsProgressAfreshAndKeepsTheLastCompletion) {
  StartIdle();
  main().upLoadBI.quesnums = "7";
  main().upLoadBI.completionrates = "70";
  EXPECT_EQ(ItemOf(RaceStartReport)["opName"], "bigchallengegame_geiintogame");
  EXPECT_EQ(main().upLoadBI.quesnums, "0");
  EXPECT_EQ(main().upLoadBI.completionrates, "70");
}

TEST_F(BehaviourEvents, BothParksCountTheDaysOfTheMonthWithAFinishedLevel) {
  StartIdle();
  // No theme has been set yet, and without one the older park reports nothing.
  EXPECT_EQ(Own([] { CnwordListLevelFinish("1"); }), "nothing");

  const auto newer = [&](const char* day) {
    LevelProgress::Instance().chinesetoday = day;
    return ItemOf([] { ChineseCharacterLevelFinish("1", "202409"); })["number"];
  };
  const auto older = [&](const char* day) {
    CNData::Instance().CNWthemeId = {"30"};
    Get<ThemeReplies>().model["30"].data.today = day;
    return ItemOf([] { CnwordListLevelFinish("1"); })["number"];
  };
  // The braces evaluate from left to right, which matters because each call adds to one shared
  // count. The first of September gives 1, again 1 for the same day, the second gives 2 through
  // the other park, the empty day falls back to the local date and makes 3, and October starts
  // again at 1.
  EXPECT_THAT((std::vector{newer("20240901"), newer("20240901"), older("20240902"), newer(""), newer("20241001")}),
              ElementsAre("1", "1", "2", "3", "1"));
  EXPECT_EQ(LinesWith("临时获取本地日期"), 1u);
}

TEST_F(BehaviourEvents, ASilentServiceCostsOneErrorLinePerEventAndNoFrame) {
  StartIdle();
  server.Inject({demo::Fault::Stall, kPuts});
  Get<Http>().ExpectStall("/logstores/");
  BlindBox();
  BlindBoxMyCardBook();
  ASSERT_TRUE(server.WaitFor(kPuts, 2));

  // One second short of the idle limit nothing has failed; the further 60 seconds carry both posts
  // past it. The count of two at the end shows that neither was sent again.
  RunFor(Http::kIdleSeconds - 1);
  EXPECT_EQ(LinesWith("云日志上报失败"), 0u);
  RunFor(60);
  EXPECT_EQ(LinesWith("云日志上报失败"), 2u);
  EXPECT_EQ(server.Count(kPuts), 2u);
}

TEST_F(BehaviourEvents, OnTheRealClockNeitherFramesNorClosingWaitOutASilentService) {
  settings.virtualClock = false;
  // The module is opened anew so that it runs on the real clock.
  Reopen();
  server.Inject({demo::Fault::Stall, kPuts});
  BlindBox();
  ASSERT_TRUE(server.WaitFor(kPuts));

  const auto start = std::chrono::steady_clock::now();
  RunFrames(10);
  Close();
  const std::chrono::duration<float> taken = std::chrono::steady_clock::now() - start;
  // Half the idle limit is a wide margin for ten frames and a close, yet too short for either to
  // have waited for the request to time out.
  EXPECT_LT(taken.count(), Http::kIdleSeconds / 2);
}

TEST_F(BehaviourEvents, AnEventRaisedAsTheModuleClosesStillArrives) {
  StartIdle();
  BlindBox();
  // No frame runs between the event and the close, so the closing itself has to let the post
  // finish.
  Close();
  EXPECT_THAT(server.Events("blindbox"), SizeIs(1));
}

TEST_F(BehaviourEvents, WithoutKeysNothingIsSentAndOneLineSaysSo) {
  settings.cloudLog.accessKey.clear();
  Reopen();
  StartIdle();
  // Two events are raised, yet the log is expected to mention the missing account once.
  ItemsOf([] { BlindBox(), BlindBoxDrawCard(); });
  EXPECT_EQ(server.Count(kPuts), 0u);
  EXPECT_EQ(LinesWith("未配置云日志账号"), 1u);
}

}  // namespace
}  // namespace tumbo
