#pragma once
// Counts every operator new of the test program: a test takes the count
// before and after the code it watches. A program may replace the global
// operator new only once, so only one file of a test program includes this.
//
// Every replaceable form is replaced (plain, nothrow, array and over-aligned,
// and each operator delete, sized or not): a form left out keeps the
// library's own, so memory of one would be freed by the other (the standard
// library's temporary buffers come from the nothrow form, over-aligned
// objects from the aligned one), and its allocations would go uncounted.
//
// Under the address sanitizer nothing is replaced: the sanitizer's own
// operators check that each block goes back through the form that made it
// (and of its size), which replacements over malloc would hide, and its
// allocation hook counts instead (malloc's blocks too).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VSM_COUNTING_NEW_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSM_COUNTING_NEW_HOOK 1
#endif
#endif

#if defined(VSM_COUNTING_NEW_HOOK)
#include <sanitizer/allocator_interface.h>
#endif

namespace CountingNew {
inline std::atomic<long> allocations{0};

#if defined(VSM_COUNTING_NEW_HOOK)

inline void CountAllocation(const volatile void*, std::size_t) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
// The sanitizer installs a pair only.
inline void IgnoreFree(const volatile void*) {}
// Not inline: an inline variable that nothing reads may never be made.
[[maybe_unused]] static const int hookInstalled =
    __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreFree);

} // namespace CountingNew

#else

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

#endif
