// Typing on an arithmetic keypad, for the scripted child and for tests.
#pragma once

#include "demo/players/hands.h"

namespace tumbo::demo {

// Taps the key of each character in turn, and OK for a line feed.
Routine TypeKeys(std::string keys);

}  // namespace tumbo::demo
