#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace platform_memory_test_file {

using namespace Platform::Memory;

// The advice keeps every byte: on a buffer already written, on ranges that
// start and end inside pages, on a part of the buffer and on empty ranges.
TEST(Memory, LargePageAdviceKeepsTheContents) {
    std::vector<std::uint32_t> buffer(3 * 1024 * 1024 + 7);
    std::iota(buffer.begin(), buffer.end(), 1u);
    AdviseLargePages(buffer.data(), buffer.size() * sizeof(std::uint32_t));
    AdviseLargePages(buffer.data() + 3, 100000);
    AdviseLargePages(buffer.data(), 0);
    AdviseLargePages(nullptr, 4096);
    for (std::size_t k = 0; k < buffer.size(); ++k) {
        ASSERT_EQ(buffer[k], static_cast<std::uint32_t>(k + 1)) << k;
    }
    // Still writable where the advice reached.
    buffer[buffer.size() / 2] = 0;
    EXPECT_EQ(buffer[buffer.size() / 2], 0u);
}

}  // namespace platform_memory_test_file
