/*
 * Replaces the plain global operator new and delete so that every size passing through them raises
 * one shared atomic maximum, which a test resets before the step it measures.
 */
#include "assets/AllocProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> gLargest{0};

void* Take(size_t n) {
  size_t seen = gLargest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once another thread has stored a larger size.
  while (n > seen && !gLargest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void AllocProbe::Reset() { gLargest = 0; }
size_t AllocProbe::Largest() { return gLargest; }

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
