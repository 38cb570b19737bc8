// How the host sets up the allocator.
#pragma once

#include <malloc.h>

namespace tumbo::desktop {

// Left alone, the allocator learns from the first decoded picture to keep blocks of that size for ever.
inline void ReturnLargeBlocksToTheSystem() { mallopt(M_MMAP_THRESHOLD, 256 << 10); }

}  // namespace tumbo::desktop
