/*
 * Sends posts, a download and an upload through the KivTool helpers to the test server, then
 * checks the bytes, headers and file parts that arrived and the callbacks and log lines that came
 * back. The calls return before their replies are in, so the expectations stand after RunFrames.
 */
#include "util/kiv_http.h"

#include "engine/io/files.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using KivHttp = ModuleTest;

TEST_F(KivHttp, APostCarriesItsBytesUnderTheTokenOfTheMoment) {
  StartIdle();
  const std::string url = Defines::BaseUrl() + Defines::SetUsageDuration;
  std::vector<long> statuses;
  // Called for a refused post too: the statuses end as 200 and 401.
  const ReplyCallback keep{owner, [&](const HttpReply& reply) { statuses.push_back(reply.status); }};

  KivTool::Post(url, R"({"name": "九月"})", keep);
  // Changed after Post returned but before a frame ran. That post still gets 200, so its token was
  // fixed during the call; the next one carries the stale token.
  main().TestToken = "Bearer stale";
  RunFrames();
  const demo::Request post = server.Last("*");
  EXPECT_EQ(post.body, R"({"name": "九月"})");
  EXPECT_THAT(post.headers, testing::IsSupersetOf(demo::Fields{{"Content-Type", "application/json;charset=utf-8"},
                                                               {"User-Agent", "Darwin"},
                                                               {"code", "xxx"},
                                                               {"referer", settings.referer}}));

  // Pairs go out form-encoded, with the space as %20.
  KivTool::Post(url, Pairs{{"a", "1 2"}}, keep);
  RunFrames();
  EXPECT_EQ(server.Last("*").body, "a=1%202");
  EXPECT_THAT(statuses, testing::ElementsAre(200, 401));
  EXPECT_TRUE(Logged("Post error = "));
}

TEST_F(KivHttp, FilesGoBothWaysAndNoCallerReplacesTheReferer) {
  const auto headers = [&](HttpCall& call) { call.headers = {{"Referer", "mine"}, {"Authorization", server.Token()}}; };
  KivTool::DownloadFile(server.AddFile("a.txt", "apple"), data / "a.txt", {}, headers);
  KivTool::UploadFile(Defines::BaseUrl() + Defines::Upload, "pear", "b.txt", {}, headers);
  RunFrames();

  EXPECT_EQ(*ReadFile(data / "a.txt"), "apple");
  EXPECT_EQ(server.Last("/files/*").Header("referer"), settings.referer);
  EXPECT_THAT(server.Last("/games/upload").uploads,
              testing::ElementsAre(testing::FieldsAre("file", "b.txt", "multipart/form-data", "pear")));
  EXPECT_TRUE(Logged("文件上传接口调用成功"));
}

}  // namespace
}  // namespace tumbo
