// Runs the desktop host as a user would, in a scratch data folder.
#pragma once

#include "tests/support/engine/engine_test.h"

namespace tumbo {

struct DesktopRun {
  int status;
  std::string out, err;
};

// `arguments` go through the shell, and `input` is the standard input. It has no display unless `wrapper`, which stands
// before the program, gives it one. The data folder is a new one, unless `data` names one that outlives the run.
DesktopRun RunDesktop(const std::string& arguments, const std::string& input = {}, const std::string& wrapper = {},
                      const std::filesystem::path& data = {});

}  // namespace tumbo
