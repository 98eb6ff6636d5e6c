#include "platform/memory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace Platform::Memory {

void AdviseLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!data || pageSize <= 0) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    if (bytes > UINTPTR_MAX - begin) {
        return;
    }
    // madvise takes whole pages: the pages wholly inside the range.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes) / page * page;
    if (last > first) {
        // Refused (an older kernel, no large pages): the memory works as before.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace Platform::Memory
