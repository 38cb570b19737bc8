// Commands on standard input, each answered on standard output.
#pragma once

#include "demo/players/driver.h"

namespace tumbo::desktop {

// Runs until "quit", the end of the input or the hand-back, and says whether it was "quit". The game goes on between
// commands only when `live`.
// "network KIND" changes what `network` says.
Result<bool> RunConsole(Module& module, demo::Driver& driver, bool live, NetworkKind& network);

}  // namespace tumbo::desktop
