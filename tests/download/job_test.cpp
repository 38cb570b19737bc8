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

TEST_F(JobTest, TheQuestionListLiesWhereTheOrderSaysAndGoesWithADamagedFile) {
  const std::string own = Tools::BookPath("12/") + "JsonTestDetails.json";
  ASSERT_TRUE(WriteFile(JsonPath(), "{}"));
  for (const int64_t size : {10, 11}) {
    Order order = OrderOf({"a.png"});
    order.manifest = Manifest(order.manifest.folder());
    order.manifest.Add({"pages/a.png", File("a.png")["url"].text(), size});
    order.questionList = [] { return Json().Set("questions", 1); };
    order.questionListFile = own;
    Job job(std::move(order));
    ASSERT_TRUE(Do(Run(&job)));
    EXPECT_EQ(job.Outcome(), size == 10);
    EXPECT_EQ(fs::exists(own), size == 10);
    fs::remove(Tools::BookPath("12/pages/a.png"));
  }
  EXPECT_TRUE(fs::exists(JsonPath()));
}

TEST_F(JobTest, AFailedJobTellsWhatWentWrong) {
  struct Case {
    const char* what;
    int64_t size;
    bool refused, packaged;
    JobFailure failure;
  };
  const Case cases[] = {
      {"good", 10, false, false, JobFailure::None},
      {"never arrives", 10, true, false, JobFailure::Transport},
      {"arrives of another size", 11, false, false, JobFailure::WrongSize},
      {"is no archive", 10, false, true, JobFailure::BrokenArchive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearFaults();
    if (c.refused) server.Inject({.path = "*/a.png", .status = 404});
    Order order{.manifest = Manifest(Tools::BookPath("12/"))};
    order.manifest.Add({"a.png", File("a.png")["url"].text(), c.size});
    if (c.packaged) order.packages.push_back({Tools::BookPath("12/a.png"), Tools::BookPath("12/unpacked/")});
    Job job(std::move(order));
    ASSERT_TRUE(Do(Run(&job)));
    EXPECT_EQ(job.Outcome(), c.failure == JobFailure::None);
    EXPECT_EQ(job.failure(), c.failure);
    fs::remove(Tools::BookPath("12/a.png"));
  }
}

}  // namespace
}  // namespace tumbo::download
