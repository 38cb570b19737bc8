#include "tests/support/allocations/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tumbo {
namespace {

std::atomic<size_t> allocations = 0;

void* Allocate(size_t bytes) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(bytes ? bytes : 1)) return block;
  throw std::bad_alloc();
}

}  // namespace

size_t AllocationsSoFar() { return allocations.load(std::memory_order_relaxed); }

}  // namespace tumbo

void* operator new(size_t bytes) { return tumbo::Allocate(bytes); }
void* operator new[](size_t bytes) { return tumbo::Allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return tumbo::Allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
