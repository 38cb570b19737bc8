/*
 * Runs download jobs against a scripted server and checks which files they request, which failures
 * they report, what stays on disk and whether they end at all. The fixture turns file names into
 * an order for book 12, and a test changes that order's options before it hands it to a job. A job
 * that must end is awaited through Do; one that may be held for good is started on main() and
 * given a few seconds instead. The cases share the server's faults and record, the event list and
 * the book's folder, so a loop resets what its next case depends on.
 */
#include "engine/scene/clock.h"
#include "tests/download/loader_test.h"

namespace tumbo::download {
namespace {

class JobTest : public LoaderTest {
 protected:
  // The lesson is empty and no loader is added, so the requests a test sees come from its own
  // jobs. Begin also clears the server's record.
  JobTest() {
    Serve({});
    Begin();
  }

  // Each name is registered with the server as a side effect and gets the key "pages/<name>". The
  // size 10 is the length of kFileBytes; with another number a whole file would count as damaged.
  Order OrderOf(const std::vector<std::string>& names) {
    Order order{.manifest = Manifest(Tools::BookPath("12/"))};
    for (const std::string& name : names) order.manifest.Add({"pages/" + name, File(name)["url"].text(), 10});
    return order;
  }

  // The coroutine keeps only the pointer, so the job has to outlive the routine that runs it.
  static Routine Run(Job* job) { co_await job->Run(); }

  // Runs the order, and gives what it was told of its failures.
  std::vector<std::pair<FileFailure, std::string>> Failures(Order order, bool* outcome = nullptr) {
    std::vector<std::pair<FileFailure, std::string>> told;
    // This replaces any onFailure the order already had. The lambda refers to the local list,
    // which is declared before the job and so outlives it.
    order.onFailure = [&](FileFailure failure, const std::string& what) { told.emplace_back(failure, what); };
    Job job(std::move(order));
    // Do waits for the end of the run, so this helper fits only orders whose job finishes. A job
    // held behind the network's dialog would fail here.
    EXPECT_TRUE(Do(Run(&job)));
    if (outcome) *outcome = job.IsDone() && job.Outcome();
    return told;
  }
};

using enum FileFailure;
using Told = std::vector<std::pair<FileFailure, std::string>>;

// The file a.png is already there with its ten bytes, so the plan misses two files of 10 bytes, 20
// in all. Running the same job after its plan must then request just those two.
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

// The first job is stalled on a.png before it reaches shared.png. The second has to wait
// meanwhile, and once it goes on it finds shared.png on disk: the file is requested once, and
// b.png comes last.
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

// The three runs build on each other's record and files. The first finds no record. The second,
// for edition 4, accepts the record of edition 7 because alsoOurs names it. The third has one file
// more than the record knows, which gives NewFiles.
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
  // A changed identity replaces the old entry instead of adding a second one. The totals are those
  // of the third run, two files of 10 bytes, and the identity's members follow the sizes, as
  // AfterSizes asks.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].Dump().starts_with(
      R"({"alreadyLoadNum":2,"allNum":2,"alreadyLoadSize":20,"allSize":20,"versionName":"4","bookID":"12",)"));
}

TEST_F(JobTest, OneFileAtATimeWaitsWhileTheGameIsPaused) {
  Order order = OrderOf({"a.png", "b.png"});
  order.holdWhilePaused = true;
  Job job(std::move(order));
  // The pause is set before the job starts, so even its first request has to wait. When the scale
  // returns to 1 the job goes on by itself.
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
  // The saved list says 8. The first order matches it and must leave it alone, although
  // questionList would give 9. Had it been overwritten, the second order, for version 9, would
  // count as the same version and fail its check.
  for (const auto& [version, sameVersion] : {std::pair{"8", true}, std::pair{"9", false}}) {
    // Without the pages gone, the second order would find the first one's files and have nothing
    // to fetch.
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

// Checks the kind of each report and how often it comes. A failed transfer is told at every try,
// while a wrong size is told once, after the last try has been judged.
TEST_F(JobTest, EachFailureIsToldByItsKind) {
  struct Case {
    demo::Fault fault;
    bool secondTry, transportDialog;
    Told told;
    size_t requests;
  };
  // With a second try, a lasting status error gives two requests and two Transport reports, but a
  // lasting wrong size gives two requests and one WrongSize. A fault that happens once is repaired
  // by the second request and is not told at all. An empty answer counts as a wrong size.
  const Case cases[] = {
      {{demo::Fault::Status, "*/b.png"}, true, false, {{Transport, "pages/b.png"}, {Transport, "pages/b.png"}}, 2},
      {{demo::Fault::Status, "*/b.png"}, false, false, {{Transport, "pages/b.png"}}, 1},
      {{demo::Fault::WrongSize, "*/b.png"}, true, true, {{WrongSize, "pages/b.png"}}, 2},
      {{demo::Fault::WrongSize, "*/b.png"}, false, true, {{WrongSize, "pages/b.png"}}, 1},
      {{.kind = demo::Fault::WrongSize, .path = "*/b.png", .times = 1}, true, true, {}, 2},
      {{demo::Fault::Empty, "*/b.png"}, false, true, {{WrongSize, "pages/b.png"}}, 1},
  };
  for (const Case& each : cases) {
    fs::remove_all(Tools::BookPath("12/"));
    server.ClearFaults();
    server.ClearRecord();
    events.clear();
    server.Inject(each.fault);
    Order order = OrderOf({"a.png", "b.png"});
    order.secondTry = each.secondTry;
    order.transportDialog = each.transportDialog;
    bool outcome = true;
    EXPECT_EQ(Failures(std::move(order), &outcome), each.told) << each.fault.kind << each.secondTry;
    EXPECT_EQ(outcome, each.told.empty());
    EXPECT_EQ(server.Count("*/b.png"), each.requests);
    // No row may raise the network's dialog: the rows with a status error switch it off, and in
    // the others the transfer itself succeeds.
    EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
    // When the job fails, nothing may stay under the file's name, or a later plan that looks only
    // for presence would take it as fetched.
    EXPECT_FALSE(fs::exists(Tools::BookPath("12/pages/b.png")) && !outcome);
  }
}

// After the network's dialog for a transfer that left no file, the job stays behind it: nothing fetches the file
// again, deletes the saved list or gives a verdict that would cover the dialog, and the bar stands where it was.
TEST_F(JobTest, AFailedTransferThatLeftNoFileHoldsTheJobBehindItsDialog) {
  const std::string list = Tools::BookPath("12/list.json");
  for (const demo::Fault& fault :
       {demo::Fault{demo::Fault::Status, "*/b.png", 404}, demo::Fault{demo::Fault::Status, "*/b.png"},
        demo::Fault{demo::Fault::Refuse, "*/b.png"}}) {
    SCOPED_TRACE(fault.kind);
    fs::remove_all(Tools::BookPath("12/"));
    // The list is put there so that the test can see it survive: a job held behind the dialog has
    // reached no verdict and must not delete it.
    ASSERT_TRUE(WriteFile(list, "{}"));
    server.ClearFaults();
    server.ClearRecord();
    events.clear();
    server.Inject(fault);
    Order order = OrderOf({"a.png", "b.png", "c.png"});
    order.questionListPath = list;
    std::vector<Progress> shown;
    order.onProgress = [&](Progress progress) { shown.push_back(progress); };
    Told told;
    order.onFailure = [&](FileFailure failure, const std::string& what) { told.emplace_back(failure, what); };
    Job job(std::move(order));
    main().StartRoutine(Run(&job));
    // The job is not expected to end, so the test lets a fixed time pass instead of waiting for
    // it.
    RunFor(3);
    EXPECT_FALSE(job.IsDone());
    EXPECT_TRUE(job.isHalted());
    EXPECT_EQ(told, (Told{{Transport, "pages/b.png"}}));
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络异常,请重新登录036"));
    // The failure of b.png does not stop the pass: c.png is still requested, and b.png is not
    // asked for again.
    EXPECT_THAT(Fetched(), ElementsAre("a.png", "b.png", "c.png"));
    EXPECT_TRUE(fs::exists(list));
    // An error page is never kept under the file's name.
    EXPECT_FALSE(fs::exists(Tools::BookPath("12/pages/b.png")));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().halted);
    // The last progress told stays at the 10 bytes of a.png, although c.png was requested after
    // the failure.
    EXPECT_EQ(shown.back().doneSize, 10) << "only a.png had come whole";
  }
}

// A transfer cut short leaves what it had for the sizes to judge: verifying fetches it again, and the job ends well
// behind the dialog that the cut raised, or, cut again, in damage, which takes the saved list with it. A file that is
// not there at all still holds the job, whatever came of the others.
TEST_F(JobTest, AFileCutShortIsFetchedAgainByVerifying) {
  const std::string list = Tools::BookPath("12/list.json");
  struct Case {
    int cuts;
    bool missingToo;
    Told told;
    bool done;
  };
  // One cut is told as Transport and repaired by the second fetch. Two cuts use up that fetch as
  // well, so a second Transport and then WrongSize follow. In the last row b.png is repaired too,
  // but c.png was answered 404 and is absent, so the job does not end.
  const Case cases[] = {
      {1, false, {{Transport, "pages/b.png"}}, true},
      {2, false, {{Transport, "pages/b.png"}, {Transport, "pages/b.png"}, {WrongSize, "pages/b.png"}}, true},
      {1, true, {{Transport, "pages/b.png"}, {Transport, "pages/c.png"}}, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << each.cuts << each.missingToo);
    fs::remove_all(Tools::BookPath("12/"));
    ASSERT_TRUE(WriteFile(list, "{}"));
    server.ClearFaults();
    server.ClearRecord();
    events.clear();
    // The fault wears off after this many requests. With one cut the second request for b.png gets
    // the whole file.
    server.Inject({.kind = demo::Fault::Cut, .path = "*/b.png", .times = each.cuts});
    if (each.missingToo) server.Inject({.path = "*/c.png", .status = 404});
    Order order = OrderOf({"a.png", "b.png", "c.png"});
    order.questionListPath = list;
    Told told;
    order.onFailure = [&](FileFailure failure, const std::string& what) { told.emplace_back(failure, what); };
    Job job(std::move(order));
    main().StartRoutine(Run(&job));
    RunFor(3);
    EXPECT_EQ(job.IsDone(), each.done);
    EXPECT_EQ(told, each.told);
    EXPECT_EQ(server.Count("*/b.png"), 2u);
    EXPECT_EQ(server.Count("*/c.png"), 1u);
    if (job.IsDone()) EXPECT_EQ(job.Outcome(), each.cuts == 1);
    // Only the row with two cuts ends in damage, and only there is the saved list deleted. A
    // repaired or held job keeps it.
    EXPECT_EQ(fs::exists(list), each.cuts == 1);
    EXPECT_EQ(FileSize(Tools::BookPath("12/pages/b.png")),
              each.cuts == 1 ? std::optional<uintmax_t>(10) : std::nullopt);
  }
}

// Two ways for a failed transfer to end the job instead of holding it: the dialog is switched off,
// or the failure comes in verifying's second try and secondTryFailureEnds is set.
TEST_F(JobTest, WithoutTheDialogOrWhereTheSecondTryEndsItAFailedTransferIsAVerdict) {
  struct Case {
    bool transportDialog, secondTryFailureEnds;
  };
  for (const Case& each : {Case{false, false}, Case{true, true}}) {
    fs::remove_all(Tools::BookPath("12/"));
    server.ClearFaults();
    server.ClearRecord();
    events.clear();
    server.Inject({demo::Fault::Status, "*/b.png"});
    Order order = OrderOf({"a.png", "b.png"});
    order.transportDialog = each.transportDialog;
    order.secondTryFailureEnds = each.secondTryFailureEnds;
    if (each.transportDialog) {
      // The file comes damaged, and verifying's second try cannot fetch it.
      server.ClearFaults();
      server.Inject({.kind = demo::Fault::WrongSize, .path = "*/b.png", .times = 1});
      // The first request passes this fault by and gets the wrong size from the one above. The
      // second meets it and fails.
      server.Inject({.path = "*/b.png", .after = 1});
    }
    bool outcome = true;
    const Told told = Failures(std::move(order), &outcome);
    EXPECT_FALSE(outcome);
    // Only the last report is compared, since the test is about how the job ends. In both cases
    // b.png is requested twice.
    EXPECT_EQ(told.back(), (std::pair{Transport, std::string("pages/b.png")}));
    // The dialog's event is still sent once where transportDialog is on, even though the job goes
    // on to its verdict.
    EXPECT_EQ(Sent(UIEventCode::NetErrorQuit).size(), each.transportDialog ? 1u : 0u);
    EXPECT_EQ(server.Count("*/b.png"), 2u);
  }
}

// With stopAfterFailedTransfer the cut on a.png ends the pass at once: b.png is not requested, and
// the part of a.png that had come is removed instead of being kept for the size check.
TEST_F(JobTest, AFailedTransferCanEndThePassAndTakeWhatItLeft) {
  server.Inject({demo::Fault::Cut, "*/a.png"});
  Order order = OrderOf({"a.png", "b.png"});
  order.stopAfterFailedTransfer = true;
  const std::string list = Tools::BookPath("12/list.json");
  order.questionListPath = list;
  order.questionList = [] { return Json().Set("data", Json().Set("version", "9")); };
  Job job(std::move(order));
  main().StartRoutine(Run(&job));
  RunFor(3);
  EXPECT_FALSE(job.IsDone());
  EXPECT_THAT(Fetched(), ElementsAre("a.png"));
  EXPECT_FALSE(fs::exists(Tools::BookPath("12/pages/a.png")));
  EXPECT_FALSE(fs::exists(list)) << "saved as if the pass had come to its end";
}

// Fetch and Finish are called one by one so that the file can be deleted between them. With no
// second try, verifying reports it as Missing, not as WrongSize.
TEST_F(JobTest, AFileLostAfterItsTransferIsMissing) {
  Order order = OrderOf({"a.png"});
  order.secondTry = false;
  Told told;
  order.onFailure = [&](FileFailure failure, const std::string& what) { told.emplace_back(failure, what); };
  Job job(std::move(order));
  // The job is a parameter because a coroutine keeps its parameters in its own frame, while
  // captures would live only as long as the lambda object.
  const auto stages = [](Job* job) -> Routine {
    co_await job->Fetch();
    fs::remove(Tools::BookPath("12/pages/a.png"));
    co_await job->Finish();
  };
  ASSERT_TRUE(Do(stages(&job)));
  EXPECT_FALSE(job.Outcome());
  EXPECT_EQ(told, (Told{{Missing, "pages/a.png"}}));
}

// A file gone by the time the job verifies, as one that a retry on arrival deleted, is fetched again: a check that
// passed it over would never count every file, and the scene that waits for them would never open.
TEST_F(JobTest, AFileLostAfterItsTransferIsFetchedAgainByVerifying) {
  Order order = OrderOf({"a.png"});
  Job job(std::move(order));
  const auto stages = [](Job* job) -> Routine {
    co_await job->Fetch();
    fs::remove(Tools::BookPath("12/pages/a.png"));
    co_await job->Finish();
  };
  ASSERT_TRUE(Do(stages(&job)));
  EXPECT_TRUE(job.Outcome());
  // One request came from Fetch and one from verifying within Finish.
  EXPECT_EQ(server.Count("*/a.png"), 2u);
  EXPECT_EQ(FileSize(Tools::BookPath("12/pages/a.png")), 10u);
}

// On disk a.png is whole, b.png is absent and c.png has 5 of its 10 bytes. Present looks only for
// the file and skips c.png, Checked compares sizes and fetches it again, and FetchAll ignores what
// is there.
TEST_F(JobTest, ThePolicyDecidesWhatOnDiskCounts) {
  struct Case {
    Policy policy;
    std::vector<std::string> fetched;
  };
  const Case cases[] = {
      {Policy::Present, {"b.png"}},
      {Policy::Checked, {"b.png", "c.png"}},
      {Policy::FetchAll, {"a.png", "b.png", "c.png"}},
  };
  for (const Case& each : cases) {
    server.ClearRecord();
    // All three files are put back for each policy, because the case before has fetched some of
    // them.
    ASSERT_TRUE(WriteFile(Tools::BookPath("12/pages/a.png"), kFileBytes));
    ASSERT_TRUE(WriteFile(Tools::BookPath("12/pages/c.png"), "short"));
    fs::remove(Tools::BookPath("12/pages/b.png"));
    Order order = OrderOf({"a.png", "b.png", "c.png"});
    order.policy = each.policy;
    // A second try would repair c.png during verifying and hide the difference between the
    // policies.
    order.secondTry = false;
    bool outcome = false;
    const Told told = Failures(std::move(order), &outcome);
    EXPECT_EQ(Fetched(), each.fetched);
    // The damaged file that the plan took as there is caught by verifying.
    EXPECT_EQ(outcome, each.policy != Policy::Present);
  }
}

// The file a.png stands in two groups but is fetched once. While holdAfter answers true for group
// 0, nothing of the next group may be requested.
TEST_F(JobTest, GroupsComeOneAfterAnotherAndAKeyOfTwoGroupsOnce) {
  Order order = OrderOf({"a.png", "b.png", "c.png"});
  order.groups = {{"pages/a.png"}, {"pages/b.png", "pages/a.png"}, {}, {"pages/c.png"}};
  bool holding = true;
  std::vector<size_t> asked;
  order.holdAfter = [&](size_t group) {
    asked.push_back(group);
    return group == 0 && holding;
  };
  Job job(std::move(order));
  main().StartRoutine(Run(&job));
  RunFor(1);
  EXPECT_THAT(Fetched(), ElementsAre("a.png"));
  holding = false;
  ASSERT_TRUE(RunUntil([&] { return job.IsDone(); }, 2));
  EXPECT_TRUE(job.Outcome());
  EXPECT_THAT(Fetched(), ElementsAre("a.png", "b.png", "c.png"));
  // The index counts the empty group as well, so the last group asked about is 3, not 2.
  EXPECT_EQ(asked.back(), 3u);
  EXPECT_EQ(job.marks().size(), 3u);
}

// An absent archive is a failure only when archiveRequired is set, but a broken one always is, so
// the outcome is false in both rounds.
TEST_F(JobTest, UnpackingTellsAnAbsentArchiveFromABrokenOne) {
  ASSERT_TRUE(WriteFile(Tools::BookPath("12/broken.zip"), "not a zip"));
  const std::string target = Tools::ABPackOutPutPath("AssetBundle/12/");
  ASSERT_TRUE(WriteFile(target + "absent/old.ab", "old"));
  // The round without the requirement has to come first: it leaves old.ab in place, and the other
  // round removes it.
  for (const bool required : {false, true}) {
    Order order{.manifest = Manifest(Tools::BookPath("12/"))};
    order.packages = {{Tools::BookPath("12/absent.zip"), target + "absent"},
                      {Tools::BookPath("12/broken.zip"), target + "broken"}};
    order.archiveRequired = required;
    bool outcome = true;
    Told told = Failures(std::move(order), &outcome);
    EXPECT_FALSE(outcome);
    Told expected{{BrokenArchive, Tools::BookPath("12/broken.zip")}};
    // Reports follow the order of the packages, so NoArchive comes first. The broken archive is
    // still tried after it.
    if (required) expected.insert(expected.begin(), {NoArchive, Tools::BookPath("12/absent.zip")});
    EXPECT_EQ(told, expected);
    EXPECT_EQ(fs::exists(target + "absent/old.ab"), !required);
    EXPECT_FALSE(fs::exists(Tools::BookPath("12/broken.zip")));
    // The job deletes an archive it cannot unpack, so the next round needs a new one.
    ASSERT_TRUE(WriteFile(Tools::BookPath("12/broken.zip"), "not a zip"));
  }
}

}  // namespace
}  // namespace tumbo::download
