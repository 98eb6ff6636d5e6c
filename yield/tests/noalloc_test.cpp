// The per-step calls of a yield run allocate nothing: the program's
// allocation functions are replaced by counting ones here.
#include "yield/pvtemperature.h"
#include "yield/timeseries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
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

namespace {

using namespace PvTemprature;

TEST(NoAllocationTest, TemperatureCalcAndChannelAccess) {
    TCalcPvTemprature empty;
    TCalcPvTemprature simple;
    TSimpleParam monthly;
    monthly.annual = false;
    simple.SetSimpleCalc(monthly);
    TCalcPvTemprature jis;
    jis.SetJisCalc({});
    TCalcPvTemprature sandia;
    sandia.SetSandiaCalc({});
    TDataEachTime record;
    record.SetInverterCount(4);
    empty.Calc(1, 1.0, 1.0, 1.0, false); // first use sets up the fallback

    const long before = allocations.load();
    double sum = 0.0;
    for (int step = 0; step < 1000; ++step) {
        const int month = 1 + step % 12;
        const double g = step * 0.001;
        for (const TCalcPvTemprature* holder : {&empty, &simple, &jis, &sandia}) {
            sum += holder->Calc(month, 20.0, g, 2.0, step % 2 == 0);
        }
        sum += simple.GetMeanTemperatureRise(month, {});
        for (int c = 0; c < kChannelCount; ++c) {
            record.SetValue(c, g, step % 4);
            sum += record.GetValue(c, -1);
        }
    }
    EXPECT_EQ(allocations.load(), before);
    EXPECT_GT(sum, 0.0);
    // The counter does count.
    TCalcPvTemprature replaced;
    replaced.SetJisCalc({});
    EXPECT_GT(allocations.load(), before);
}

} // namespace
