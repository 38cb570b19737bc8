// The host app's side of one run of the module: start message, pop-up, splash and hand-back.
#pragma once

#include "engine/base/result.h"
#include "host/options.h"

namespace tumbo::desktop {

// Gives the hand-back, which it has also printed; empty text when the user quit first.
Result<std::string> Play(const std::string& startMessage, Settings settings, const Options& options);

}  // namespace tumbo::desktop
