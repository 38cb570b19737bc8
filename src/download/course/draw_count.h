// How many blind-box cards the child may still draw.
#pragma once

#include "engine/scene/routine.h"

namespace tumbo::download {

// Asks for the draws of every course in the child's history, and stores their sum for the blind-box screens.
Routine RequestreqCard();

}  // namespace tumbo::download
