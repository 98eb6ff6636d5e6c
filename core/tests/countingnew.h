#pragma once
// Counts every operator new of the test program: a test takes the count
// before and after the code it watches. A program may replace the global
// operator new only once, so only one file of a test program includes this.

#include <atomic>
#include <cstdlib>
#include <new>

namespace CountingNew {
inline std::atomic<long> allocations{0};
} // namespace CountingNew

void* operator new(std::size_t size) {
    CountingNew::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
