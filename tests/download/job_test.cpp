#include "engine/scene/clock.h"
#include "tests/download/loader_test.h"

namespace tumbo::download {
namespace {

class JobTest : public LoaderTest {
 protected:
  JobTest() {
    Serve({});
    Begin();
  }

  Order OrderOf(const std::vector<std::string>& names) {
    Order order{.manifest = Manifest(Tools::BookPath("12/"))};
    for (const std::string& name : names) order.manifest.Add({"pages/" + name, File(name)["url"].text(), 10});
    return order;
  }

  static Routine Run(Job* job) { co_await job->Run(); }
};

TEST_F(JobTest, PlanningTellsWhatIsMissingAndFetchesNothing) {
  ASSERT_TRUE(WriteFile(Tools::BookPath("12/pages/a.png"), kFileBytes));
  Job job(OrderOf({"a.png", "b.png", "c.png"}));
  ASSERT_TRUE(Do(job.Plan()));
  EXPECT_EQ(job.missingBytes(), 20);
  EXPECT_THAT(Fetched(), IsEmpty());

  ASSERT_TRUE(Do(Run(&job)));
  EXPECT_TRUE(job.Outcome());
  EXPECT_THAT(Fetched(), ElementsAre("b.png", "c.png"));
}

TEST_F(JobTest, TwoJobsNeverWorkOnOneFileAtOnce) {
  Job first(OrderOf({"a.png", "shared.png"})), second(OrderOf({"shared.png", "b.png"}));
  Stall("a.png");
  for (Job* job : {&first, &second}) main().StartRoutine(Run(job));
  RunFor(1);
  EXPECT_FALSE(second.IsDone());
  Release();
  ASSERT_TRUE(RunUntil([&] { return first.IsDone() && second.IsDone(); }));
  EXPECT_TRUE(first.Outcome() && second.Outcome());
  EXPECT_THAT(Fetched(), ElementsAre("a.png", "shared.png", "b.png"));
}

TEST_F(JobTest, TheRecordTellsWhatItKnowsOfTheManifestUnderAnyOfItsIdentities) {
  const auto keyOf = [](const char* edition) {
    return ResumeKey{.identity = {{"versionName", edition}, {"bookID", "12"}},
                     .alsoOurs = {{{"versionName", "7"}, {"bookID", "12"}}},
                     .identityAt = IdentityAt::AfterSizes};
  };
  const auto verdictOf = [&](const char* edition, const std::vector<std::string>& names) {
    Order order = OrderOf(names);
    order.resume = keyOf(edition);
    Job job(std::move(order));
    EXPECT_TRUE(Do(Run(&job)));
    return job.verdict();
  };
  EXPECT_EQ(verdictOf("7", {"a.png"}), Verdict::None);
  EXPECT_EQ(verdictOf("4", {"a.png"}), Verdict::Resume);
  EXPECT_EQ(verdictOf("4", {"a.png", "b.png"}), Verdict::NewFiles);
  const Json::Array entries =
      (*Json::Parse(*ReadFile(Tools::BookPath("12/ResumeFromBreakPoint.json"))))["dicForVersions"].items();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].Dump().starts_with(
      R"({"alreadyLoadNum":2,"allNum":2,"alreadyLoadSize":20,"allSize":20,"versionName":"4","bookID":"12",)"));
}

TEST_F(JobTest, OneFileAtATimeWaitsWhileTheGameIsPaused) {
  Order order = OrderOf({"a.png", "b.png"});
  order.holdWhilePaused = true;
  Job job(std::move(order));
  SetTimeScale(0);
  main().StartRoutine(Run(&job));
  RunFor(2);
  EXPECT_THAT(Fetched(), IsEmpty());
  SetTimeScale(1);
  ASSERT_TRUE(RunUntil([&] { return job.IsDone(); }));
  EXPECT_THAT(Fetched(), ElementsAre("a.png", "b.png"));
  EXPECT_TRUE(job.endedInDownload());
}

TEST_F(JobTest, ASavedListOfTheSameVersionFetchesAllAtOnceAndKeepsTheList) {
  const std::string list = Tools::BookPath("12/list.json");
  ASSERT_TRUE(WriteFile(list, R"({"data": {"version": "8"}})"));
  for (const auto& [version, sameVersion] : {std::pair{"8", true}, std::pair{"9", false}}) {
    fs::remove_all(Tools::BookPath("12/pages"));
    Order order = OrderOf({"a.png", "b.png"});
    order.questionListPath = list;
    order.listVersion = version;
    order.questionList = [] { return Json().Set("data", Json().Set("version", "9")); };
    Job job(std::move(order));
    ASSERT_TRUE(Do(Run(&job)));
    EXPECT_EQ(job.isSameVersion(), sameVersion);
  }
  EXPECT_EQ((*Json::Parse(*ReadFile(list)))["data"]["version"], Json("9"));
}

TEST_F(JobTest, APackageThatIsMissingOrBrokenFailsWithItsOwnKind) {
  ASSERT_TRUE(WriteFile(Tools::BookPath("12/broken.zip"), "not a zip"));
  const std::pair<const char*, JobFailure> cases[] = {{"absent.zip", JobFailure::MissingArchive},
                                                      {"broken.zip", JobFailure::BrokenArchive}};
  for (const auto& [archive, kind] : cases) {
    Order order = OrderOf({});
    order.packages = {{Tools::BookPath(std::string("12/") + archive), Tools::BookPath("12/out")}};
    order.missingArchiveFails = true;
    Job job(std::move(order));
    ASSERT_TRUE(Do(Run(&job)));
    EXPECT_FALSE(job.Outcome());
    EXPECT_EQ(job.failure(), kind);
  }
  EXPECT_FALSE(fs::exists(Tools::BookPath("12/broken.zip")));
}

}  // namespace
}  // namespace tumbo::download
