#pragma once
// Counts every operator new of the test program: a test takes the count
// before and after the code it watches. A program may replace the global
// operator new only once, so only one file of a test program includes this.
//
// Every replaceable form is replaced (plain, nothrow, array and over-aligned,
// and each operator delete, sized or not): a form left out keeps the
// library's or the sanitizer's own, so memory of one would be freed by the
// other (the standard library's temporary buffers come from the nothrow
// form, over-aligned objects from the aligned one), and its allocations would
// go uncounted.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace CountingNew {
inline std::atomic<long> allocations{0};

// Memory of the plain forms, or nullptr.
inline void* Allocate(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

// Memory of the aligned forms, or nullptr: aligned_alloc takes a size that is
// a multiple of the alignment.
inline void* AllocateAligned(std::size_t size, std::align_val_t align) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = size == 0 ? a : (size + a - 1) / a * a;
    return rounded < size ? nullptr : std::aligned_alloc(a, rounded);
}

inline void* OrThrow(void* p) {
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace CountingNew

void* operator new(std::size_t size) {
    return CountingNew::OrThrow(CountingNew::Allocate(size));
}
void* operator new[](std::size_t size) {
    return CountingNew::OrThrow(CountingNew::Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountingNew::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountingNew::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountingNew::OrThrow(CountingNew::AllocateAligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountingNew::OrThrow(CountingNew::AllocateAligned(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountingNew::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountingNew::AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
