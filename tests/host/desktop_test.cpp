#include "tests/support/module/desktop.h"

#include "demo/server/module_settings.h"
#include "demo/server/server.h"
#include "engine/graphics/bitmap.h"
#include "engine/io/files.h"
#include "tests/support/engine/virtual_desktop.h"

namespace tumbo {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Desktop, BadUsageGetsOneLineAndStatusTwo) {
  const ScratchFolder folder;
  ASSERT_TRUE(WriteFile(folder / "empty.json", "") && WriteFile(folder / "list.json", "[1]"));
  const struct {
    std::string arguments, named;
  } cases[] = {
      {"no-such-lesson", "no-such-lesson"},
      {"--message missing.json", "missing.json"},
      {"--message " + (folder / "empty.json").string(), "empty.json"},
      {"--message " + (folder / "list.json").string(), "list.json"},
      {"--device 5x", "5x"},
      {"--device --headless choice-first", "needs a value"},
      {"choice-first --answers rxw", "rxw"},
      {"--date 2024-02-31", "2024-02-31"},
      {"--what", "--what"},
  };
  for (const auto& [arguments, named] : cases) {
    const DesktopRun run = RunDesktop(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr(named));
  }
  EXPECT_THAT(RunDesktop("--list").out, HasSubstr("choice-first\t"));
}

TEST(Desktop, WithNoDisplayALessonPlaysItselfAndIsPhotographed) {
  const ScratchFolder shots;
  const DesktopRun run = RunDesktop("--device 780x360 --shots " + shots.path().string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("info":"next")"));
  EXPECT_THAT(run.err, HasSubstr("screenshots are in " + shots.path().string()));
  int verdicts = 0;
  for (const auto& file : fs::directory_iterator(shots.path())) {
    verdicts += file.path().string().ends_with("-verdict.png");
    const auto picture = DecodePicture(*ReadFile(file));
    bool drawn = false;
    for (float x = 10; x < 780 && !drawn; x += 20) drawn = picture->Sample({x, 180}) != picture->Sample({5, 5});
    EXPECT_TRUE(drawn) << file << " is blank";
  }
  EXPECT_EQ(verdicts, 3);
}

// The stand-in answers at the same address for the same data folder, as a real service does: what the module stored in
// one run, such as a book's addresses in its resume record, still serves in the next.
TEST(Desktop, ABookOpenedAgainInALaterRunWithTheSameDataFolderPlays) {
  const ScratchFolder data;
  const DesktopRun first = RunDesktop("book-flow1 --headless --autoplay", {}, {}, data.path());
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.err.find("the error dialog says"), std::string::npos);
  // A page that is gone is fetched again from where the record says it lies.
  const fs::path book = data / "Books/4/21/Book301";
  ASSERT_TRUE(fs::remove(book / "301_backImg_p1.jpg"));
  const DesktopRun second = RunDesktop("book-flow1 --headless --autoplay", {}, {}, data.path());
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err.find("the error dialog says"), std::string::npos) << second.out;
  EXPECT_THAT(second.out, Not(HasSubstr(R"("info":"exit")")));
  EXPECT_TRUE(fs::exists(book / "301_backImg_p1.jpg"));
}

TEST(Desktop, AMessageFilePlaysAgainstAnotherServerAndADeadOneEndsInTheErrorDialog) {
  const ScratchFolder folder;
  std::optional<demo::Server> server(std::in_place);
  ASSERT_TRUE(WriteFile(folder / "start.json", server->StartMessage("choice-first")));
  const auto arguments =
      fmt::format("--message {} --server {} --headless --autoplay", (folder / "start.json").string(), server->Url());
  EXPECT_EQ(RunDesktop(arguments).status, 0);
  EXPECT_EQ(server->Last("/games/record").Field("accuracy"), "100");

  server.reset();
  const DesktopRun dead = RunDesktop(arguments);
  EXPECT_EQ(dead.status, 0);
  EXPECT_THAT(dead.err, HasSubstr("the error dialog says 网络异常"));
}

TEST(Desktop, TheConsoleDrivesAGameAndAStuckScriptNamesWhatItWaitedFor) {
  const DesktopRun quit =
      RunDesktop("choice-first --headless --console", "scene SingleChoice\nwait 1\ntree\nfocus off\nquit\n");
  EXPECT_EQ(quit.status, 0);
  EXPECT_THAT(quit.out, HasSubstr("ReturnBtn at "));

  const DesktopRun stuck = RunDesktop("choice-first --headless --console", "tap Nothing/Here\n");
  EXPECT_EQ(stuck.status, 1);
  EXPECT_THAT(stuck.err, HasSubstr("the scene SingleChoice stopped answering: waited for Nothing/Here"));
}

TEST(Desktop, TheConsoleTapsAnUprightScreenWhereItIsDrawn) {
  // The rock button stands in the middle, 550 pixels above the bottom of the turned phone.
  const ScratchFolder folder;
  const std::string shot = (folder / "upright.png").string();
  const DesktopRun run = RunDesktop("phone-call --headless --console --device phone",
                                    "scene TumboPhone\nwait 3\ntap 540 550\nwait 2\nshot " + shot + "\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr("猜拳结果"));
  EXPECT_THAT(run.out, testing::Not(HasSubstr("ExitVideoGame")));
  const auto picture = DecodePicture(*ReadFile(shot));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1080);
  EXPECT_EQ(picture->height, 2340);
}

TEST(Desktop, TheDeviceCanBeOffWifiFromTheStartOrFromTheConsole) {
  const DesktopRun asked = RunDesktop("error-shelf-damaged --headless --autoplay --network cellular");
  EXPECT_EQ(asked.status, 0);
  EXPECT_THAT(asked.err, HasSubstr("the download tip asks first"));
  EXPECT_THAT(asked.err, HasSubstr("the error dialog says 文件损坏053"));

  const DesktopRun told = RunDesktop("error-shelf-damaged --headless --console", "network none\nwait 3\nquit\n");
  EXPECT_EQ(told.status, 0);
  EXPECT_THAT(told.err, HasSubstr("非wifi网络"));
  EXPECT_EQ(RunDesktop("--network dialup").status, 2);
}

// Each is told at once, before anything is downloaded, and the data folder is left as it was.
TEST(Desktop, AFolderThatCannotBeWrittenOrAHeadlessRunWithNoPlayerIsRefusedAtStart) {
  const ScratchFolder folder;
  ASSERT_TRUE(WriteFile(folder / "file", "x") && WriteFile(folder / "start.json", "{}"));
  const std::string underFile = (folder / "file/shots").string();
  const struct {
    std::string arguments;
    fs::path data;
    std::string named;
  } cases[] = {
      {"choice-first --headless --autoplay", folder / "file/data", (folder / "file/data").string()},
      {"choice-first --headless --autoplay", "/proc/tumbo-data", "/proc/tumbo-data"},
      {"choice-first --headless --autoplay --shots " + underFile, folder / "data", underFile},
      {"choice-first --headless --autoplay --shots /proc/tumbo-shots", folder / "data", "/proc/tumbo-shots"},
      {"choice-first --headless", folder / "data", "--autoplay or --console"},
      {"--message " + (folder / "start.json").string() + " --headless", folder / "data", "--autoplay or --console"},
  };
  for (const auto& [arguments, data, named] : cases) {
    const DesktopRun run = RunDesktop(arguments, {}, {}, data);
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.err;
    EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr(named)) << arguments;
    EXPECT_FALSE(fs::exists(folder / "data/Download")) << arguments;
  }
}

TEST(Desktop, ADataFolderThatAnotherProcessPlaysInIsRefused) {
  const ScratchFolder data;
  Settings settings = demo::ModuleSettings("http://127.0.0.1:1");
  settings.dataFolder = data.path();
  settings.log = [](LogLevel, std::string_view) {};
  std::optional<Module> holder(std::in_place, settings, Callbacks{});
  const DesktopRun refused = RunDesktop("choice-first --headless --autoplay", {}, {}, data.path());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(std::ranges::count(refused.err, '\n'), 1) << refused.err;
  EXPECT_THAT(refused.err, HasSubstr(data.path().string()));
  EXPECT_FALSE(fs::exists(data / "server-progress.json"));

  holder.reset();
  const DesktopRun played = RunDesktop("choice-first --headless --autoplay", {}, {}, data.path());
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_THAT(played.out, HasSubstr(R"("info":"next")"));
}

// Once a process has a second thread, every character that it reads from a file takes a lock, and the window system
// reads its keyboard tables a character at a time as it starts: that made the window's first pixels later by a tenth.
TEST(Desktop, TheWindowOpensBeforeTheHostStartsAThread) {
  const DesktopRun run = RunDesktop("choice-first", {}, fmt::format("env LD_PRELOAD='{}'", TUMBO_WINDOW_START));
  EXPECT_THAT(run.err, HasSubstr("the window system starts with the process alone"));
}

// Each library that a program is linked with is loaded, and every symbol of it linked, before the program's first line
// runs, and it makes every later lookup longer. Nothing asks for these before the lesson's first request: the stand-in
// services' HTTP library with the TLS and compression ones that it brings, and libzip and libcrypto, whose tables
// alone took a tenth of the page faults of the start. Together they took several milliseconds of the first pixels.
TEST(Desktop, TheWindowOpensBeforeTheLibrariesThatTheFirstRequestWantsAreLoaded) {
  const DesktopRun run = RunDesktop("choice-first", {}, fmt::format("env LD_PRELOAD='{}'", TUMBO_WINDOW_START));
  EXPECT_THAT(run.err, HasSubstr("libSDL2"));
  for (const char* later : {"httplib", "libssl", "libcrypto", "libzip"}) EXPECT_THAT(run.err, Not(HasSubstr(later)));
}

// The first frame draws no text and reads no setting, so the font, with SDL_ttf, FreeType and HarfBuzz that it loads,
// and the settings, with SQLite, are opened once it is shown. A window shows it that much sooner.
TEST(Desktop, TheFirstFrameIsShownBeforeTheFontAndItsLibrariesAreOpened) {
  const VirtualDesktop desktop;
  // D-Bus, which a window opens, never frees what it sets up for a process: the leak checker would fail the run.
  const DesktopRun run = RunDesktop("choice-first --console", "wait 1\nquit\n",
                                    fmt::format("env LD_PRELOAD='{}' DISPLAY='{}' SDL_AUDIODRIVER=dummy "
                                                "ASAN_OPTIONS=detect_leaks=0",
                                                TUMBO_WINDOW_START, std::getenv("DISPLAY")));
  const std::string shown = run.err.substr(0, run.err.find('\n', run.err.find("the first frame is shown with:")));
  EXPECT_THAT(shown, HasSubstr("the first frame is shown with:"));
  for (const char* later : {"libSDL2_ttf", "libfreetype", "libharfbuzz", "libsqlite3"})
    EXPECT_THAT(shown, Not(HasSubstr(later)));
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Desktop, TheHelpNamesTheProgramAsItWasCalled) {
  const DesktopRun help = RunDesktop("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("Usage: " + fs::read_symlink("/proc/self/exe").replace_filename("tumbo").string()));
  EXPECT_THAT(help.out, Not(HasSubstr("./run")));
}

}  // namespace
}  // namespace tumbo
