// The host app's side of one run of the module: start message, pop-up, splash and hand-back.
#pragma once

#include "engine/base/result.h"
#include "host/options.h"

namespace tumbo::desktop {

// Gives the hand-back, which it has also printed; empty text when the user quit first. Without a start message the
// settings name a demo scene, which hands nothing back: it ends when its scripted child is done, on Escape, or when
// the window closes.
Result<std::string> Play(const std::string& startMessage, Settings settings, const Options& options);

}  // namespace tumbo::desktop
