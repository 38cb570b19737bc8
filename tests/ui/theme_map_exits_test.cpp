/*
 * Checks the ways out of the themed map: sending a level record, going to the shop and following
 * an advert. The record tests run a coroutine against the test server and wait for its outcome,
 * while the other two call a function and look at what it returns or hands back. Each case starts
 * from its own start message, whose fields reappear in what is sent.
 */
#include "ui/theme_map_exits.h"
#include "engine/net/http.h"
#include "tests/ui/shell_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Gives SubmitResult a component to run on and keeps its outcome. `arrived` stays empty until the
// coroutine ends, so a test can tell a record still under way from one that failed.
struct Sender : Component {
  std::optional<bool> arrived;
  std::vector<long> failures;

  Routine Submit(LevelRecord record) {
    arrived = co_await SubmitResult(std::move(record), [this](long status) { failures.push_back(status); });
  }
};

struct ThemeMapExits : ShellTest {
  static demo::Fields LogicFour() { return {{"isSpecialTheme", "1"}, {"versionName", "6"}, {"themeId", "14"}}; }
};

TEST_F(ThemeMapExits, ALevelRecordIsAFormInTheServicesOrderAndBringsThePoints) {
  StartIdle(LogicFour());
  server.Override("/commonGame/record", demo::Reply::Data(R"({"integral": 35})"));
  auto& sender = Spawn<Sender>();
  sender.StartRoutine(sender.Submit({"7", "4", "5"}));
  ASSERT_TRUE(RunUntil([&] { return sender.arrived.has_value(); }));
  EXPECT_TRUE(*sender.arrived);
  EXPECT_EQ(main().integrals, 35);
  // The version and theme come from the start message, the game and levels from the record.
  // ElementsAre also fixes the order of the fields.
  EXPECT_THAT(server.Last("/commonGame/record").form,
              ElementsAre(Pair("version", "6"), Pair("themeId", "14"), Pair("gameId", "7"), Pair("passedLevel", "4"),
                          Pair("locatedLevel", "5"), Pair("integral", "0")));
  const demo::Request record = server.Last("/commonGame/record");
  EXPECT_EQ(record.Header("Authorization"), main().TestToken);
  EXPECT_EQ(record.Header("referer"), settings.referer);
  EXPECT_EQ(record.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_NE(record.Header("User-Agent"), "Darwin") << "the record has none of the course posts' other headers";
  EXPECT_EQ(record.Header("code"), "");
}

TEST_F(ThemeMapExits, ARecordThatFailsOrNeverAnswersEndsWithItsStatus) {
  // The stalled row expects 0 although its fault carries 503 too, since no answer means no status.
  const struct {
    demo::Fault::Kind kind;
    long status;
  } kCases[] = {{demo::Fault::Status, 503}, {demo::Fault::Stall, 0}};
  for (const auto& row : kCases) {
    StartIdle(LogicFour());
    server.Inject({.kind = row.kind, .path = "*/commonGame/record", .status = 503});
    if (row.kind == demo::Fault::Stall) engine().Get<Http>().ExpectStall("/commonGame/record");
    auto& sender = Spawn<Sender>();
    sender.StartRoutine(sender.Submit({"7", "4", "5"}));
    ASSERT_TRUE(RunUntil([&] { return sender.arrived.has_value(); }, 6));
    EXPECT_FALSE(*sender.arrived);
    // Exactly one report for each record; the sender is new in each round, so nothing is left over
    // from the row before.
    EXPECT_THAT(sender.failures, ElementsAre(row.status));
    server.Release();
    // The faults are cleared before the next row, which injects its own for the same path.
    server.ClearFaults();
  }
  EXPECT_EQ(RecordFailureText(503), "数据发送失败[503]");
}

TEST_F(ThemeMapExits, TheShopHandsBackItsOwnRecord) {
  StartIdle(LogicFour());
  ToShopApp(ShopMessage());
  EXPECT_THAT(handBacks, ElementsAre(R"([{"info":"jifenShop"}])"));
  EXPECT_EQ(Sent(UIEventCode::StopCalculateGameTime).size(), 1u);
}

TEST_F(ThemeMapExits, TheAdvertLeadsToTheThinkingGamesOrTheCourse) {
  EXPECT_EQ(AdvertEdition("4"), "36");
  EXPECT_EQ(AdvertEdition("9"), "41");
  EXPECT_EQ(AdvertEdition("3"), "0");
  const struct {
    const char *month, *edition, *course, *guest;
    bool guestsJump;
    // Empty where no restart is expected. The last two rows differ only in isUserToGuest: with
    // guestsJump off, 0 gives no message and 1 gives a restart with theme 4 and game type 3.
    std::optional<std::pair<const char*, const char*>> restart;  // isSpecialTheme, gameType
  } kCases[] = {
      {"202309", "4", "", "0", true, {{"4", "3"}}},  {"202309", "8", "12", "0", true, {{"0", "2"}}},
      {"202308", "6", "0", "0", true, {}},           {"202309", "5", "", "0", false, {}},
      {"202309", "5", "", "1", false, {{"4", "3"}}},
  };
  for (const auto& row : kCases) {
    StartIdle({{"monthMax", row.month},
               {"versionName", row.edition},
               {"courseId", row.course},
               {"isUserToGuest", row.guest}});
    const auto message = AdvertJump(main(), {.showCode = "3", .gameName = "逻辑Four", .guestsJump = row.guestsJump});
    // Checked ahead of the message, as the type becomes 20 even in the rows that return nothing.
    EXPECT_EQ(main().InSpecialThemeType, "20");
    ASSERT_EQ(message.has_value(), row.restart.has_value()) << row.edition;
    if (!message) continue;
    const Json restart = *Json::Parse(*message);
    EXPECT_EQ(restart["isSpecialTheme"].text(), row.restart->first);
    EXPECT_EQ(restart["gameType"].text(), row.restart->second);
    EXPECT_EQ(restart["TestToken"].text(), main().TestToken);
  }
}

}  // namespace
}  // namespace tumbo
