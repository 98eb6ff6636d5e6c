#include "platform/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace Platform::Processors {

int UsableCores() {
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#ifdef CPU_ALLOC
    // Room for more processors than the machine reports: the mask may name
    // processors beyond the online count.
    const int room = std::max(machine, 1024);
    cpu_set_t* set = CPU_ALLOC(room);
    if (!set) {
        return machine;
    }
    const std::size_t bytes = CPU_ALLOC_SIZE(room);
    CPU_ZERO_S(bytes, set);
    int count = 0;
    if (sched_getaffinity(0, bytes, set) == 0) {
        count = CPU_COUNT_S(bytes, set);
    }
    CPU_FREE(set);
    return count > 0 ? count : machine;
#else
    return machine;
#endif
}

} // namespace Platform::Processors
