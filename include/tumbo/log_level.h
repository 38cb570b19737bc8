// How much a line of the module's log matters.
#pragma once

namespace tumbo {

enum class LogLevel { Info, Warning, Error };

}  // namespace tumbo
