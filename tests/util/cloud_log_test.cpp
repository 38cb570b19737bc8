/*
 * Checks the signed request that puts an item into the cloud log, and the upload built on it. The
 * first two tests pass fixed keys and a fixed time and compare exact text, while the trial goes
 * through the test server.
 */
#include "util/cloud_log.h"

#include "engine/io/digest.h"
#include "tests/support/module/module_test.h"
#include "util/kiv_up_load_bi_log.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(CloudLog, ReproducesThePutOfTheServicesOwnClient) {
  // The time is an argument, so the Date header and the signature come out the same on each run.
  // The project, demo, becomes the first part of the host, and the store goes into the path.
  const HttpCall call =
      SignedLogPut({"https://logs.example", "testKeyId", "testKeySecret"},
                   {"demo", "demo_store", "demo_topic", {{"opName", "start"}, {"month", "九月"}}}, 1725148800);
  EXPECT_EQ(call.url, "https://demo.logs.example/logstores/demo_store/shards/lb");
  EXPECT_EQ(Hex(call.body),
            "0a280880ddceb606120f0a066f704e616d6512057374617274120f0a056d6f6e74681206e4b99de69c881a0a64656d6f5f746f70"
            "6963");
  EXPECT_EQ(demo::ValueOf(call.headers, "Date"), "Sun, 01 Sep 2024 00:00:00 GMT");
  EXPECT_EQ(demo::ValueOf(call.headers, "Content-MD5"), "34DC1BC2269533891AC0CE0A8B124CE2");
  EXPECT_EQ(demo::ValueOf(call.headers, "Authorization"), "LOG testKeyId:J6IjqQNvMz7jeZwqKzf29/GqI+0=");
}

TEST(CloudLog, LeavesAnEmptyTopicOut) {
  const HttpCall call =
      SignedLogPut({"https://logs.example", "testKeyId", "testKeySecret"}, {"demo", "demo_store", "", {}}, 1725148800);
  EXPECT_EQ(Hex(call.body), "0a060880ddceb606");
}

using CloudLogTrial = ModuleTest;

TEST_F(CloudLogTrial, EachCallPutsTheFixedItemAndAFailureIsOnlyLogged) {
  server.Inject({.path = "/logstores/missing/*", .status = 404});
  for (const char* store : {"trial", "trial", "missing"}) KivUpLoadBILog::ins().UploadAliyunBILog(store);
  RunFrames(2);

  // The three fields share one key, so they have to stay a list in order; a map would keep just
  // one.
  const auto trial =
      testing::FieldsAre("zudivoz-ivi-zoz-2", "trial", "dotnet_topic", 1726401600u,
                         ElementsAre(Pair("testDataKey", "01"), Pair("testDataKey", "02"), Pair("testDataKey", "03")));
  EXPECT_THAT(server.LogItems(), ElementsAre(trial, trial));
  EXPECT_TRUE(Logged("云日志上报失败(missing)"));
}

}  // namespace
}  // namespace tumbo
