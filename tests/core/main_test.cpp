/*
 * Feeds start messages to the module's Main object, by name through Send or by calling
 * messageFromApp, and checks the state, server addresses and log that result. Settings are changed
 * before Reopen, which starts the module again with them. Later tests cover the minute counter,
 * the self-started test mode, and what closing and finishing do.
 */
#include "core/host.h"
#include "engine/io/files.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using namespace std::string_literals;
using namespace testing;
using MainTest = ModuleTest;

TEST_F(MainTest, AMessageThatCannotBeUsedChangesNothing) {
  // A theme that is no number, no theme, an array, an object as courseId, and an empty text: none
  // may start a course, so the NextGameType that follows has nothing to act on.
  for (const std::string& message : {server.StartMessage("", {{"isSpecialTheme", "x"}}), R"({"courseId":"1"})"s, "[1]"s,
                                     R"({"isSpecialTheme":"0","courseId":{}})"s, ""s}) {
    module->Send("Main", "messageFromApp", message);
  }
  module->Send("Main", "NextGameType", "2");
  RunFor(1);
  EXPECT_EQ(scene(), "GameDelegate");
  EXPECT_EQ(main().courseId + main().gameType, "");
  EXPECT_EQ(server.Count(), 0u);
}

TEST_F(MainTest, AMessageFillsTheStateAndTheReportFields) {
  StartIdle({{"isSpecialTheme", " 4"},
             {"obtainStar", "3+2"},
             {"courseVersion", "12"},
             {"isExp", "0"},
             {"systemVersion", "5"},
             {"naturalweek", "9"},
             {"week", "3"},
             {"period", "1"},
             {"versionName", "4"}});
  // "3+2" is split at the plus: both parts go to TwoStars, the first alone to obtainStar.
  EXPECT_THAT(main().TwoStars, ElementsAre("3", "2"));
  EXPECT_EQ(main().obtainStar, "3");
  EXPECT_TRUE(main().isFree && main().isHongmengsys && main().getBIValueFromApp);
  EXPECT_EQ(main().naturalWeek, "9");
  EXPECT_EQ(main().version, 4);
  EXPECT_NEAR(main().gameStartTime - *settings.startUnixMillis, 150, 50);
  EXPECT_EQ(main().upLoadBI.gameType, "middleTest");
  EXPECT_EQ(main().upLoadBI.ucode, "demo-child");
  EXPECT_EQ(main().upLoadCRM.versionName, "Emvo版");
  EXPECT_EQ(main().upLoadCRM.week, "3");
}

TEST_F(MainTest, AChainedMessageKeepsTheServersTheOrientationAndTheEntryPath) {
  settings.test = {"http://127.0.0.1:1", "http://127.0.0.1:2"};
  Reopen();
  EXPECT_EQ(Defines::BaseUrl(), server.Url() + "/api/v2.0");

  StartIdle({{"severType", "1"}, {"isPortrait", "1"}, {"InSpecialThemeType", "3"}});
  // The checks below expect the first message's severType, isPortrait and InSpecialThemeType to
  // win over these. gameType does change, and courseId, which is not sent again, stays.
  main().ResendMessage(
      {{"severType", "7"}, {"isPortrait", "0"}, {"InSpecialThemeType", "4"}, {"versionName", "x"}, {"gameType", "2"}});
  EXPECT_EQ(main().gameType, "2");
  EXPECT_EQ(main().courseId, "1");
  EXPECT_EQ(Defines::BaseUrl(), "http://127.0.0.1:1/api/v2.0");
  EXPECT_EQ(Defines::ToeknUrl(), "http://127.0.0.1:2");
  EXPECT_THAT(ScreenSize(), IsAt(1080, 2340));
  EXPECT_EQ(main().InSpecialThemeType, "3");
  EXPECT_EQ(main().version, 6);
}

TEST_F(MainTest, NoTokenReachesTheLog) {
  // With 8 characters before the padding and 15 after it, the token starts at offset 793, so a cut
  // at 800 falls inside it. That is why the checks look for the fragments SEC and RET and not for
  // the whole word.
  const std::string padding(770, 'x');
  for (const std::string& message : {
           R"({"isSpecialTheme":"0","TestToken":"Bearer SECRET","RefreshToken" : "a\"SECRET"})"s,
           R"({"pad":")" + padding + R"(","TestToken":"SECRETSECRETSECRET"})",
           R"({"RefreshToken":"SECRET)"s,
           R"({TestToken: Bearer SECRET, 'RefreshToken': 'SECRET'})"s,
           R"("{\"TestToken\":\"SECRET\",\"RefreshToken\":\"SECRET\"}")"s,
           "TestToken"s,
       }) {
    main().messageFromApp(message);
  }
  EXPECT_FALSE(Logged("SEC"));
  EXPECT_FALSE(Logged("RET"));
  EXPECT_FALSE(Logged("**"));
  EXPECT_TRUE(Logged(R"({"isSpecialTheme":"0","TestToken":"","RefreshToken" : ""})"));
}

TEST_F(MainTest, ALongMessageIsLoggedInPiecesOfWholeCharacters) {
  std::string message;
  for (int i = 0; i < 2000; ++i) message += "字";
  log.clear();
  main().messageFromApp(message);
  // Each character takes three bytes, so a piece of 800 is 2400 bytes and the last 400 are 1200.
  // The number in brackets counts the characters logged so far.
  EXPECT_THAT(log, ElementsAre(EndsWith(message), EndsWith("(800)\n" + message.substr(0, 2400)), HasSubstr("(1600)"),
                               EndsWith("(2000)\n" + message.substr(0, 1200)), StartsWith("error = "),
                               StartsWith("the start message is ignored")));
}

TEST_F(MainTest, TheMinuteCounterStartsAgainAndStopsAtFive) {
  main().StartTime();
  RunFor(100);
  EXPECT_EQ(main().questimes, "1");
  main().StartTime();
  // Had the second StartTime kept the first 100 s, the total of 150 s would read "2". The later
  // 370 s would read "6" without the limit.
  RunFor(50);
  EXPECT_EQ(main().questimes, "0");
  RunFor(320);
  EXPECT_EQ(main().questimes, "5");
}

TEST_F(MainTest, TestModeStartsItself) {
  settings.isGameTest = true;
  settings.testStart = {.refreshToken = "given", .values = {{"isSpecialTheme", "0"}, {"naturalWeek", "5"}}};
  Reopen();
  RunFrames();
  EXPECT_EQ(main().TestToken, "Bearer ");
  EXPECT_EQ(main().RefreshToken, "given");
  EXPECT_EQ(main().PurchaseDate, "29990101");
  // The key that fills this field is spelled naturalweek, so the value given as naturalWeek is not
  // taken.
  EXPECT_EQ(main().naturalWeek, "");
}

TEST_F(MainTest, ClosingRemovesWhatWasUnpackedAndKeepsTheDownloads) {
  for (const char* file : {"AssetBundle/1/a", "Download/themelist/logicalthinkinglist/a", "Download/a.zip"}) {
    ASSERT_TRUE(WriteFile(data / file, "x"));
  }
  Close();
  EXPECT_FALSE(fs::exists(data / "AssetBundle/1/a"));
  EXPECT_FALSE(fs::exists(data / "Download/themelist/logicalthinkinglist/a"));
  // Download holds both kinds: the file under themelist goes with what was unpacked, the zip
  // beside that folder stays.
  EXPECT_TRUE(fs::exists(data / "Download/a.zip"));
}

TEST_F(MainTest, TheHostGetsOneHandBack) {
  host::finishVortaGame("[1]");
  RunFrames();
  // The second result must be dropped even though a frame has passed since the first.
  host::finishVortaGame("[2]");
  EXPECT_TRUE(module->finished());
  EXPECT_THAT(handBacks, ElementsAre("[1]"));
}

}  // namespace
}  // namespace tumbo
