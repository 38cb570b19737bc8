// The module as an app that embeds it meets it: the settings it refuses, the data folder it holds, the callbacks that
// throw, the start messages it ignores and the allocator it sets up.

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/host.h"
#include "demo/server/module_settings.h"
#include "engine/io/files.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::HasSubstr;

// Settings that open a module on `data` and wait for a start message; no service is asked before one comes.
Settings IdleSettings(const fs::path& data) {
  Settings settings = demo::ModuleSettings("http://127.0.0.1:1");
  settings.dataFolder = data;
  settings.virtualClock = true;
  settings.log = [](LogLevel, std::string_view) {};
  return settings;
}

// The text of the exception that opening a module threw, or the empty text.
template <class Exception>
std::string Refusal(const Settings& settings) {
  try {
    Module module(settings, {});
  } catch (const Exception& refused) {
    return refused.what();
  }
  return {};
}

TEST(Embedding, SettingsThatCannotWorkAreRefusedByName) {
  const ScratchFolder folder;
  const ScratchFolder noArt;
  const struct {
    fs::path data, packaged;
    std::string named;
  } cases[] = {
      {"", demo::GeneratedContent() / "packaged", "dataFolder"},
      {"data", demo::GeneratedContent() / "packaged", "dataFolder data"},
      {"./a/../data", demo::GeneratedContent() / "packaged", "dataFolder ./a/../data"},
      {folder / "data", noArt.path(), "packagedFolder " + noArt.path().string()},
      {folder / "data", "", "packagedFolder is empty"},
  };
  for (const auto& [data, packaged, named] : cases) {
    Settings settings = IdleSettings(data);
    settings.packagedFolder = packaged;
    EXPECT_THAT(Refusal<SettingsError>(settings), HasSubstr(named)) << data << " " << packaged;
  }
  // Nothing was made in the working folder or at the root on the way.
  EXPECT_FALSE(fs::exists("data") || fs::exists("Download") || fs::exists("/Download"));
}

// One process holds the data folder in a module while another tries to open one on it; then the holder is killed.
TEST(Embedding, ADataFolderServesOneProcessAtATimeAndAKilledOneLetsGo) {
  const ScratchFolder data;
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    Module module(IdleSettings(data.path()), {});
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    static_cast<void>(read(hold[0], &byte, 1));
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);

  EXPECT_THAT(Refusal<DataFolderInUse>(IdleSettings(data.path())), HasSubstr(data.path().string()));
  // Another folder is free.
  const ScratchFolder other;
  EXPECT_EQ(Refusal<std::exception>(IdleSettings(other.path())), "");

  kill(holder, SIGKILL);
  int status = 0;
  waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  // Two modules of one process share the folder, side by side, and a third one after them.
  {
    Module first(IdleSettings(data.path()), {});
    EXPECT_EQ(Refusal<std::exception>(IdleSettings(data.path())), "");
  }
  EXPECT_EQ(Refusal<std::exception>(IdleSettings(data.path())), "");
  for (const int end : {ready[0], ready[1], hold[0], hold[1]}) close(end);
}

// What a host notices of its own exceptions: none comes back to it, each is in the log at error level, and the lesson
// plays on to its hand-back.
class ThrowingHost : public ModuleTest {
 protected:
  // The module logs as it closes, into `errors`.
  ~ThrowingHost() override {
    server.Release();
    Close();
  }
  void Record() {
    settings.log = [this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
      log.emplace_back(line);
    };
  }
  std::vector<std::string> errors;
};

TEST_F(ThrowingHost, ACallbackThatThrowsIsLoggedAndTheLessonPlaysOn) {
  Record();
  const auto Throws = [](auto value) {
    return [](auto&&...) -> decltype(value) { throw std::runtime_error("host fault"); };
  };
  callbacks.HideSplash = [] { throw 7; };
  callbacks.setOrientation = [](Orientation) { throw std::runtime_error("host fault"); };
  callbacks.keepScreenAwake = [](bool) { throw std::runtime_error("host fault"); };
  callbacks.hasPermission = Throws(true);
  callbacks.requestPermission = [](std::string_view) { throw 7; };
  callbacks.networkKind = Throws(NetworkKind::Wifi);
  callbacks.openUrl = [](const std::string&) { throw std::runtime_error("host fault"); };
  callbacks.vibrate = [] { throw 7; };
  callbacks.deviceTurn = Throws(DeviceTurn::LandscapeLeft);
  callbacks.finishVortaGame = [this](const std::string& results) {
    handBacks.push_back(results);
    throw 7;
  };
  Reopen();
  const size_t before = errors.size();
  EXPECT_FALSE(host::HasPermission("android.permission.RECORD_AUDIO"));
  EXPECT_EQ(host::Turn(), DeviceTurn::Other);
  EXPECT_EQ(host::Network(), NetworkKind::Wifi);
  host::RequestPermission("android.permission.RECORD_AUDIO");
  host::OpenUrl("https://shop.example");
  host::Vibrate();
  host::KeepScreenAwake(true);
  EXPECT_EQ(errors.size() - before, 7u);

  StartLesson("choice-first");
  EXPECT_TRUE(Autoplay());
  EXPECT_TRUE(module->finished());
  EXPECT_EQ(handBacks.size(), 1u);
  EXPECT_THAT(errors, testing::Contains(HasSubstr("host fault")));
  EXPECT_THAT(errors, testing::Contains(HasSubstr("not a std::exception")));
}

TEST_F(ThrowingHost, AStartMessageThatIsIgnoredSaysSoInOneErrorLine) {
  Record();
  Reopen();
  for (const std::string message : {"", "not json", "[1]", R"({"courseId":"1"})", R"({"isSpecialTheme":"x"})"}) {
    errors.clear();
    module->Send("Main", "messageFromApp", message);
    RunFrames();
    EXPECT_EQ(std::ranges::count_if(errors, [](const std::string& line) { return line.find("ignored") != line.npos; }),
              1)
        << message;
  }
  EXPECT_EQ(scene(), "GameDelegate");
  errors.clear();
  StartIdle();
  EXPECT_THAT(errors, testing::Not(testing::Contains(HasSubstr("ignored"))));
}

// The allocator keeps no large block for ever once a module has opened, however large a block it has seen freed.
TEST(Embedding, AModuleMakesTheAllocatorHandLargeBlocksBack) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
#endif
  // Left alone, the allocator learns from a large block that is freed to keep blocks of up to that size.
  void* large = malloc(8 << 20);
  static_cast<volatile char*>(large)[0] = 1;
  free(large);
  const ScratchFolder data;
  Module module(IdleSettings(data.path()), {});
  const size_t mapped = mallinfo2().hblks;
  void* block = malloc(2 << 20);
  static_cast<volatile char*>(block)[0] = 1;
  EXPECT_EQ(mallinfo2().hblks, mapped + 1);
  free(block);
}

}  // namespace
}  // namespace tumbo
