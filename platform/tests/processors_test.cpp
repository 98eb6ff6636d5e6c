#include "platform/processors.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace platform_processors_test_file {

using namespace Platform::Processors;

// The count follows the thread's affinity mask: all its processors, then one
// or two of them on a thread tied to those, never more than the machine has.
TEST(Processors, UsableCoresFollowTheAffinityMask) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof(mine), &mine), 0);
    const int all = UsableCores();
    EXPECT_EQ(all, CPU_COUNT(&mine));
    EXPECT_GE(all, 1);
    std::vector<int> allowed;
    for (int c = 0; c < CPU_SETSIZE && allowed.size() < 2; ++c) {
        if (CPU_ISSET(c, &mine)) {
            allowed.push_back(c);
        }
    }
    for (std::size_t n = 1; n <= allowed.size(); ++n) {
        int seen = 0;
        std::thread tied([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (std::size_t k = 0; k < n; ++k) {
                CPU_SET(allowed[k], &some);
            }
            if (pthread_setaffinity_np(pthread_self(), sizeof(some), &some) == 0) {
                seen = UsableCores();
            }
        });
        tied.join();
        EXPECT_EQ(seen, static_cast<int>(n));
    }
}

} // namespace platform_processors_test_file
