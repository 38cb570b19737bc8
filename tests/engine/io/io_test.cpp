/*
 * Archives, folders, preferences and worker jobs are put through the engine's io layer and read
 * back, partly after being damaged, refused or cut short by a kill. Tests on the Io fixture write
 * below its `data` folder. The worker tests share one order of calls: OnWorker starts the job,
 * RunFrames lets the virtual clock wait for it, and Outcome is read once IsDone holds. The path
 * table needs no engine and runs without the fixture.
 */
#include <atomic>
#include <csignal>
#include <thread>

#include "engine/io/bundle.h"
#include "engine/io/store.h"
#include "engine/io/worker.h"
#include "engine/scene/random.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

// The EngineTest base is built before this member, so `data` is ready when the archive's path is
// derived from it.
struct Io : EngineTest {
  const fs::path archive = data / "a.zip";
};

TEST_F(Io, AnArchiveWithAPasswordOpensOnlyWithIt) {
  const std::string text(1000, 'x');
  ASSERT_TRUE(WriteZip(archive, {{"小 猫/"}, {"小 猫/a.txt", text}}, "secret"));
  // Entries are numbered in the order they were given. Index 0 is the folder entry with its
  // closing slash, so the text is at index 1.
  EXPECT_EQ(*ZipReader::Open(archive, "secret")->Read(1), text);
  // A wrong or absent password shows up at Read: Open still has to give a reader, which is
  // dereferenced here without a check.
  EXPECT_FALSE(ZipReader::Open(archive, "wrong")->Read(1));
  EXPECT_FALSE(ZipReader::Open(archive)->Read(1));
}

TEST_F(Io, NoEntryIsWrittenOutsideItsFolder) {
  const std::string absolute = data / "x";
  // WriteZip has to accept these names, so that the refusal under test is Extract's. The last one
  // is a folder entry, which may not climb out either.
  ASSERT_TRUE(WriteZip(archive, {{"../x", "!"}, {absolute, "!"}, {"a/../../x", "!"}, {"..\\x", "!"}, {"../x/"}}));
  fs::create_directory(data / "out");
  const auto zip = ZipReader::Open(archive);
  for (size_t i = 0; i < zip->entries().size(); ++i) EXPECT_FALSE(zip->Extract(i, data / "out")) << i;
  // From data/out, both "../x" and "a/../../x" lead to data/x, which is also the absolute name, so
  // one look covers all three.
  EXPECT_FALSE(fs::exists(absolute));
}

TEST(Paths, APathIsInsideItsFolderOnlyOnceItsStepsAreWorkedOut) {
  struct Case {
    std::string_view folder, relative;
    std::optional<std::string_view> joined;
  };
  // A nullopt means that the pair is refused. Steps are folded before the comparison: "a/../b.png"
  // ends at /data/cache/b.png and is accepted, while "a/../../x" ends at /data/x. The folder
  // itself, an absolute second path and a name with a zero byte are refused as well.
  const Case cases[] = {
      {"/data/cache/", "3_bg.png", "/data/cache/3_bg.png"},
      {"/data/cache", "a/b.png", "/data/cache/a/b.png"},
      {"cache", "a", "cache/a"},
      {"/data/cache/", "a/../b.png", "/data/cache/b.png"},
      {"/data/./cache", "a", "/data/cache/a"},
      {"/data//cache/", "a", "/data/cache/a"},
      {"/data/cache/", "a/", "/data/cache/a/"},
      {"/data/cache/", "../cache2/a", std::nullopt},
      {"/data/cache/", "a/../../x", std::nullopt},
      {"/data/cache/", "..", std::nullopt},
      {"/data/cache/", ".", std::nullopt},
      {"/data/cache/", "", std::nullopt},
      {"/data/cache/", "/data/cache/a", std::nullopt},
      {"/data/x/../cache/", "../x/a", std::nullopt},
      {"/data/cache/", std::string_view("a\0b", 3), std::nullopt},
  };
  for (const auto& [folder, relative, joined] : cases) {
    SCOPED_TRACE(fmt::format("{} + {}", folder, relative));
    const std::optional<fs::path> path = JoinInside(folder, relative);
    // The comparison is between strings because fs::path compares step by step and would take
    // "a//b" and "a/b" for equal.
    EXPECT_EQ(path ? std::optional(path->string()) : std::nullopt, joined);
  }
  EXPECT_TRUE(IsInside("/data/cache", "/data/cache/a"));
  // "/data/cache2/a" begins with the same characters as the folder, so whole steps have to be
  // compared, not a text prefix.
  EXPECT_FALSE(IsInside("/data/cache", "/data/cache2/a"));
  EXPECT_FALSE(IsInside("/data/cache/", "/data/cache/"));
  EXPECT_FALSE(IsInside("/data/cache", "/data/cache/a/../.."));
  EXPECT_FALSE(IsInside("/data/cache", "data/cache/a"));
}

TEST_F(Io, ACutOrDamagedArchiveIsAnErrorAndNeverWrongBytes) {
  const std::string text = fmt::format("{}", fmt::join(std::views::iota(0, 200), ","));
  ASSERT_TRUE(WriteZip(archive, {{"a.txt", text}}));
  const std::string whole = *ReadFile(archive);
  for (size_t at = 0; at < whole.size(); ++at) {
    // The cut runs from the empty string to one byte short of the whole, and no such prefix may
    // open.
    EXPECT_FALSE(Bundle::FromBytes(whole.substr(0, at)));
    std::string damaged = whole;
    // RandomInt leaves out its upper bound, so the mask is 1 to 255. A mask of 0 would leave the
    // byte as it was.
    damaged[at] = static_cast<char>(damaged[at] ^ RandomInt(1, 256));
    const auto bundle = Bundle::FromBytes(damaged);
    // A damaged archive may fail to open, fail to read, or still give the right text when the
    // changed byte had no bearing on it. Only a successful read with other bytes breaks the rule.
    if (const auto read = bundle ? bundle->ReadAsset("a") : Failure{}) {
      EXPECT_EQ(*read, text);
    }
  }
}

TEST_F(Io, ABundleListsItsAssetsInEntryOrder) {
  ASSERT_TRUE(WriteZip(archive, {{"z 1.mp3", "sound"}, {"猫.json", "bones"}, {"猫.png", "page"}, {"a.mp3", "more"}}));
  const auto bundle = Bundle::Open(archive);
  // Names come without their extension and in the archive's order, so "z 1" stands before "a".
  EXPECT_THAT(bundle->AssetNames({".mp3"}), ElementsAre("z 1", "a"));
  // Two entries share the name "猫", and the extension list decides which is read.
  EXPECT_EQ(*bundle->ReadAsset("猫", {".png"}), "page");
}

TEST_F(Io, AValueStoredJustBeforeAKillIsThereAtTheNextStart) {
  // EXPECT_EXIT runs this in a child process. SIGKILL cannot be caught, so no destructor or exit
  // handler gets to save anything: each call must have stored its change by the time it returns,
  // deletions included.
  const auto storeAndDie = [] {
    Prefs().SetInt("gone", 1);
    Prefs().Delete("gone");
    Prefs().SetFloat("half", 0.5f);
    Prefs().SetString("'; DROP TABLE store; --", "007");
    Prefs().SetInt("stars", 3);
    std::raise(SIGKILL);
  };
  EXPECT_EXIT(storeAndDie(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Prefs().GetInt("stars"), 3);
  EXPECT_EQ(Prefs().GetFloat("half"), 0.5f);
  EXPECT_EQ(Prefs().GetString("'; DROP TABLE store; --"), "007");
  EXPECT_FALSE(Prefs().Has("gone"));
}

TEST_F(Io, AStoreThatCannotBeOpenedStillLastsForTheRun) {
  // A folder in the place of the database file makes opening it fail, and values must then be held
  // for the length of the run.
  fs::create_directory(data / "store.db");
  Prefs().SetInt("stars", 3);
  EXPECT_EQ(Prefs().GetInt("stars"), 3);
  EXPECT_TRUE(Logged("progress will not be kept"));
}

TEST_F(Io, TheVirtualClockWaitsForAWorker) {
  // The job sleeps in real time while frames run on virtual time, so it is done after RunFrames
  // only if the frames wait for it.
  const auto work = OnWorker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::this_thread::get_id();
  });
  RunFrames();
  ASSERT_TRUE(work.IsDone());
  EXPECT_NE(work.Outcome(), std::this_thread::get_id());
}

TEST_F(Io, AWorkersLinesReachTheRunsLog) {
  const auto work = OnWorker([] {
    for (int i = 0; i < 100; ++i) Log("worker line {}", i);
    return true;
  });
  // Both threads may be logging at the same moment, and the last line of each must still be found.
  for (int i = 0; i < 100; ++i) Log("main line {}", i);
  RunFrames();
  ASSERT_TRUE(work.IsDone());
  EXPECT_TRUE(Logged("worker line 99"));
  EXPECT_TRUE(Logged("main line 99"));
}

TEST_F(Io, WorkersKeepTheirThreadsAndNoWorkWaitsForAnother) {
  int mostServed = 0;
  for (int i = 0; i < 20; ++i) {
    const auto work = OnWorker([] {
      // The counter belongs to the thread, so a result of 2 or more proves that one thread has
      // served several jobs.
      thread_local int served = 0;
      return ++served;
    });
    RunFrames();
    ASSERT_TRUE(work.IsDone());
    mostServed = std::max(mostServed, work.Outcome());
  }
  EXPECT_GT(mostServed, 1) << "every work had a new thread";

  // The first job spins until the second sets the flag. If the second were queued behind it,
  // neither would end. Each lambda holds a share of the flag, so it outlives whichever finishes
  // first.
  const auto released = std::make_shared<std::atomic<bool>>(false);
  const auto waiting = OnWorker([released] {
    while (!*released) std::this_thread::yield();
    return true;
  });
  const auto releasing = OnWorker([released] { return *released = true; });
  RunFrames();
  EXPECT_TRUE(waiting.IsDone() && releasing.IsDone());
}

TEST_F(Io, StartedWorkersTakeTheFirstWorkWithoutNewThreads) {
  const auto threads = [] {
    // Linux keeps one entry here for each thread of the process, so the distance is the thread
    // count.
    return std::ranges::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
  };
  StartWorkers(3);
  RunFrames();
  // Counted after StartWorkers, so the three workers are already in the number that must not grow.
  const auto before = threads();
  // Each waits for the others, so each needs a thread of its own.
  const auto started = std::make_shared<std::atomic<int>>(0);
  std::vector<Work<bool>> works;
  for (int i = 0; i < 3; ++i) {
    works.push_back(OnWorker([started] {
      for (++*started; *started < 3;) std::this_thread::yield();
      return true;
    }));
  }
  RunFrames();
  EXPECT_TRUE(std::ranges::all_of(works, &Work<bool>::IsDone));
  EXPECT_EQ(threads(), before);
}

TEST_F(Io, ARemovedFolderIsGoneAtOnceAndItsFilesByTheNextFrame) {
  const fs::path folder = data / "Download" / "unpacked";
  ASSERT_TRUE(WriteFile(folder / "a" / "b.txt", "b"));
  ASSERT_TRUE(WriteFile(folder / "c.txt", "c"));
  // What a run that was killed halfway through a removal left behind.
  ASSERT_TRUE(WriteFile(data / ".trash" / "1-1" / "d.txt", "d"));
  ScratchFolder elsewhere;
  ASSERT_TRUE(WriteFile(elsewhere / "e" / "f.txt", "f"));

  std::error_code error;
  // The folder must have left its path when the call returns, while its parent stays. Its files
  // may remain in .trash until frames have run.
  EXPECT_TRUE(RemoveFolder(folder, error));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::is_directory(data / "Download"));
  // Outside the data folder, nothing is removed while an engine runs.
  for (const fs::path& outside : {elsewhere / "e", data / ".." / fs::path(elsewhere.path()).filename() / "e"}) {
    // The second path begins with the data folder and leaves it through "..", so a check of the
    // text alone would let it pass.
    EXPECT_FALSE(RemoveFolder(outside, error)) << outside;
    EXPECT_EQ(error, std::errc::permission_denied);
  }
  EXPECT_TRUE(fs::exists(elsewhere / "e" / "f.txt"));
  // A folder that does not exist counts as removed.
  EXPECT_TRUE(RemoveFolder(data / "never-made", error));

  RunFrames();
  EXPECT_TRUE(fs::is_empty(data / ".trash"));
  // The same path is filled and removed a second time, which must not collide with the first
  // removal.
  ASSERT_TRUE(WriteFile(folder / "c.txt", "again"));
  EXPECT_TRUE(RemoveFolder(folder, error));
  RunFrames();
  EXPECT_TRUE(fs::is_empty(data / ".trash"));
}

}  // namespace
}  // namespace tumbo
