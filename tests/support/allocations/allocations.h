// Counts the allocations of the whole program, so that a test can hold a path to making none or few.
#pragma once

#include <cstddef>

namespace tumbo {

// Every operator new of every thread since the program started.
size_t AllocationsSoFar();

}  // namespace tumbo
