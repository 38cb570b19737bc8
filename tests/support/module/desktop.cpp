/*
 * Runs the program that lies beside the test's own executable through the shell, and collects its
 * exit status and both outputs from files in a scratch folder.
 */
#include "tests/support/module/desktop.h"

#include <sys/wait.h>

#include "engine/io/files.h"

namespace tumbo {

DesktopRun RunDesktop(const std::string& arguments, const std::string& input, const std::string& wrapper,
                      const std::filesystem::path& data) {
  const ScratchFolder folder;
  const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename("tumbo");
  EXPECT_TRUE(WriteFile(folder / "in", input));
  // The display variables are removed before the wrapper starts, so one that the wrapper sets
  // still reaches the program. After the cd, a relative data folder lies in the scratch folder.
  const auto command =
      fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY {} '{}' --data '{}' {} <in >out 2>err",
                  folder.path().string(), wrapper, program.string(), data.empty() ? "data" : data.string(), arguments);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, *ReadFile(folder / "out"), *ReadFile(folder / "err")};
}

}  // namespace tumbo
