#include "core/libmexp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace core_libmexp_test_file {

namespace {

// std::exp of a value the compiler cannot fold: the library's own answer.
double LibraryExp(double x) {
    volatile double v = x;
    return std::exp(v);
}

::testing::AssertionResult SameExp(double x) {
    const double a = LibmExp(x);
    const double b = LibraryExp(x);
    if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "exp(" << x << ") " << a << " against std::exp's " << b << " (bits "
           << std::bit_cast<std::uint64_t>(a) << " and "
           << std::bit_cast<std::uint64_t>(b) << ")";
}

TEST(LibmExpTest, GivesTheLibrarysBitsForEveryArgument) {
#if defined(__x86_64__) && defined(__GLIBC__)
    // The unwrapped entry is the one taken here.
    EXPECT_EQ(VSM_LIBM_EXP_FINITE, 1);
#endif
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            100.0,
                            -100.0,
                            500.0,
                            -600.0,
                            709.782712893384,   // the last finite result
                            709.7827128933841,  // the first overflow
                            -708.3964185322641, // the smallest normal result
                            -745.1332191019411, // the smallest subnormal result
                            -745.1332191019412,
                            -1000.0,
                            1000.0,
                            inf,
                            -inf,
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            0x1p-60,
                            -0x1p-60};
    for (const double x : edges) {
        EXPECT_TRUE(SameExp(x));
    }
    std::mt19937_64 random(20261220);
    // The sweeps' range, where every last digit counts.
    std::uniform_real_distribution<double> sweep(-760.0, 720.0);
    // Any bits at all: tiny, huge, subnormal, NaN payloads.
    std::uniform_int_distribution<std::uint64_t> bits;
    int failures = 0;
    for (int i = 0; i < 400000 && failures < 10; ++i) {
        const double x = i % 4 == 3 ? std::bit_cast<double>(bits(random)) : sweep(random);
        if (!SameExp(x)) {
            ADD_FAILURE() << SameExp(x).message();
            ++failures;
        }
    }
}

} // namespace

} // namespace core_libmexp_test_file
