#include "engine/base/log.h"

namespace tumbo {

void WriteLog(LogLevel, std::string_view line) { fmt::print(stderr, "{}\n", line); }

}  // namespace tumbo
