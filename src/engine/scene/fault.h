// What becomes of a mistake in game code: it ends the one callback, is logged and counted, and the frame goes on.
#pragma once

#include <string_view>

namespace tumbo {

// Logs a programming or packaging mistake and adds it to Engine::faults(), which fails tests and autoplay.
void ReportFault(std::string_view what);

// Reports the exception that is being handled.
void ReportCaughtException();

// Runs `step` and says whether it came to its end.
template <class Step>
bool Guarded(Step&& step) {
  try {
    step();
    return true;
  } catch (...) {
    ReportCaughtException();
    return false;
  }
}

}  // namespace tumbo
