/*
 * Plays two lessons through trouble with the disk: the desktop host killed while it downloads, a
 * data folder that cannot be made, and a cap on file size in the place of a full disk. The kill
 * test starts the host as a child process on the fixture's own server and data folder, then reads
 * the download record that the dead host left there. After that the fixture plays the same lesson
 * over those remains, and the server's request counts are held against the record.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <set>

#include "tests/faults/fault_test.h"

namespace tumbo {
namespace {

class Storage : public FaultTest {
 protected:
  // Runs the desktop host, and kills it that long after its request for the n-th file.
  void RunAndKill(size_t file, std::chrono::microseconds delay) {
    // The host is looked for beside the test's own binary, which /proc/self/exe links to, so the
    // working directory does not matter.
    std::vector<std::string> words{fs::read_symlink("/proc/self/exe").replace_filename("tumbo"),
                                   GetParam(),
                                   "--headless",
                                   "--autoplay",
                                   "--server",
                                   server.Url(),
                                   "--data",
                                   data.path()};
    // These pointers reach into the strings of words, which must stay unchanged until the spawn;
    // the null ends the list.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t silence;
    posix_spawn_file_actions_init(&silence);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
      posix_spawn_file_actions_addopen(&silence, stream, "/dev/null", O_WRONLY, 0);
    }

    server.ClearRecord();
    pid_t host = 0;
    const int error = posix_spawn(&host, argv[0], &silence, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&silence);
    // Leaves before the kill if the spawn failed: with host still 0, kill would strike the test's
    // own process group.
    ASSERT_EQ(error, 0);
    // Only an EXPECT, so that a host that never asks for the file is still killed and reaped
    // below.
    EXPECT_TRUE(server.WaitFor("/files/*", file, std::chrono::seconds(120)));
    std::this_thread::sleep_for(delay);
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
  }

  // How many keys of each address the record calls complete. Fails on a record that cannot be read.
  std::map<std::string, size_t> MarkedComplete() {
    std::map<std::string, size_t> complete;
    const auto text = ReadFile(data / "Download/ResumeFromBreakPoint.json");
    // A kill before the first write leaves no record, which counts as an empty one; so a failed
    // parse means that text holds something.
    const auto record = Json::Parse(text ? *text : "{}");
    if (!record) return ADD_FAILURE() << "the record is torn: " << *text, complete;
    for (const Json& entry : (*record)["dicForVersions"].items()) {
      for (const auto& [key, done] : entry["fileNameAndPath"].members()) {
        complete[entry["dictionarys"][key]["url"].text().substr(server.Url().size())] += done.flag();
      }
    }
    return complete;
  }
};

TEST_P(Storage, AKillDuringTheDownloadCostsNoFinishedFile) {
  ASSERT_TRUE(PlaysToTheEnd());
  const auto files = server.Requests("/files/*");
  std::map<std::string, size_t> needed;
  for (const demo::Request& file : files) ++needed[file.path];

  std::mt19937 random(RoundSeed());
  const int kills = IsLongRound() ? 100 : 2;
  for (int round = 0; round < kills; ++round) {
    const size_t file = 1 + random() % files.size();
    const std::chrono::microseconds delay(random() % 3000);
    SCOPED_TRACE(fmt::format("killed {} µs after the request for file {}", delay.count(), file));
    EmptyCache();
    RunAndKill(file, delay);
    const auto complete = MarkedComplete();
    ASSERT_TRUE(PlaysToTheEnd());
    // With two requests needed and one marked complete, a count of one passes and a count of two
    // fails.
    for (const auto& [path, count] : complete) EXPECT_LE(server.Count(path) + count, needed[path]) << path;
  }
  fmt::print("figure: {}: {} kills\n", GetParam(), kills);
}

TEST_P(Storage, AFolderThatCannotBeWrittenGivesTheDialog) {
  // Permissions mean nothing to root, but nobody can write below a file.
  ASSERT_TRUE(WriteFile(data / "file", ""));
  settings.dataFolder = data / "file/data";
  Restart();
  EXPECT_TRUE(Play());
  EXPECT_TRUE(MetErrorDialog());
}

TEST_P(Storage, AFullDiskGivesTheDialogAndDoesNoLastingHarm) {
  Close();
  rlimit roomy{};
  getrlimit(RLIMIT_FSIZE, &roomy);
  // Only the soft limit drops, to 1024 bytes, because an unprivileged process could not raise a
  // lowered hard limit again.
  const rlimit full{1024, roomy.rlim_max};
  // By default this signal ends the process; ignored, the write that passes the limit fails with
  // an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  Restart();
  const testing::AssertionResult played = Play();
  setrlimit(RLIMIT_FSIZE, &roomy);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(played);
  EXPECT_TRUE(MetErrorDialog());
  EXPECT_TRUE(PlaysToTheEnd());
}

INSTANTIATE_TEST_SUITE_P(Lessons, Storage, testing::Values("loader-per-level", "loader-whole"), LessonLabel);

}  // namespace
}  // namespace tumbo
