// The electrical steps of a yield run allocate nothing once the run is under
// way: every operator new of this test program is counted while a day of
// the real I-V step runs, with several inverters, shaded and unshaded
// sweeps, on the run's thread and on workers.
#include "core/progress.h"
#include "iv/ivyieldstep.h"

#include "iv/iv.h"
#include "iv/tests/ivdocument.h"
#include "model/build.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "yield/timeseries.h"
#include "yield/watt.h"
#include "core/tests/countingnew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace iv_stepallocation_test_file {

using namespace IvTest;

namespace {

// A December day of rows of eight modules, each row two strings of four on
// its own inverter, with buildings beside the rows that shade some of them
// in the morning and the afternoon.
struct TShadedDay {
    explicit TShadedDay(int inverters) {
        for (int a = 0; a < inverters; ++a) {
            Tpanel row = WiredArray(module, 8, Strings({4, 4}, a));
            row.SetTilt(30.0);
            row.SetPosition({0.0, 4.0 * a, 0.0});
            document.AddObject(&row);
        }
        for (const double x : {-7.0, 11.0}) {
            Tbuild building;
            building.SetDefaultShape();
            building.SetHeight(6.0);
            building.SetPosition({x, 2.0, 0.0});
            document.AddObject(&building);
        }
        document.RatedPower = [](const Tpanel& p) { return p.Module.Pmax; };
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        site.placeName = "Tokyo";
        document.SetSetubi(site);
        SizeCalculator(iv, document, inverters, 2, 4);
        database.Modules.push_back(module);
        watt.SetSystemStep(&step);
        watt.calcMode = 0;
        watt.calcYear = 2013;
        watt.calcMonth = 12;
        watt.calcDay = 21;
    }

    // Allocations of a run of the day at the step length (minutes).
    long AllocationsOfRun(int interval) {
        watt.intervalMinutes = interval;
        Progress::ClearAbort();
        const long before = CountingNew::allocations.load();
        EXPECT_TRUE(watt.Calculate(&document, &database, nullptr));
        return CountingNew::allocations.load() - before;
    }

    double AcEnergy() const {
        double sum = 0.0;
        for (const TDataEachTime& r : watt.results) {
            sum += r.GetValue(6, -1);
        }
        return sum;
    }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
    Twatt watt;
    Tpv database;
    TIvSystemStep step{[this]() -> TIV& { return iv; }};
};

// Twice the steps cost hardly an allocation more: the record list, and the
// shadow pools where they still grow at sun positions not seen before. One
// allocation more per daytime step would be some 60 more, one per inverter
// and step 120 or more. A record of up to two inverters holds them in
// itself; one of more has one block of its own for them, so there each
// stored record counts one.
TEST(StepAllocation, TheElectricalStepsOfSeveralInvertersAllocateNothingPerStep) {
    struct TCase {
        int inverters;
        int32_t shadowLinked;
        int32_t workers;
        bool sweepsOnWorkers;
        bool endSinglePeakSweeps;
    };
    const TCase cases[] = {
        {2, 0, 1, false, true}, {2, 0, 1, false, false}, {2, 1, 1, false, true},
        {2, 1, 1, false, false}, {2, 1, 3, true, true},  {2, 1, 3, false, true},
        {3, 1, 1, false, true},  {3, 1, 3, true, true},
    };
    constexpr long kAddedSteps = 144;
    // The day's energy of the 10-minute runs of two inverters, unshaded and
    // shaded.
    std::vector<double> energies[2];
    for (const TCase& c : cases) {
        TShadedDay day(c.inverters);
        day.watt.shadowLinked = c.shadowLinked;
        day.watt.shadeWorkers = c.workers;
        day.watt.sweepsOnWorkers = c.sweepsOnWorkers;
        day.watt.endSinglePeakSweeps = c.endSinglePeakSweeps;
        const std::string label = std::to_string(c.inverters) + " inverters shaded " + std::to_string(c.shadowLinked) + " workers " +
                                  std::to_string(c.workers) + " on workers " +
                                  std::to_string(c.sweepsOnWorkers) + " end early " +
                                  std::to_string(c.endSinglePeakSweeps);
        day.AllocationsOfRun(10); // the document's and the run's caches fill once
        const long coarse = day.AllocationsOfRun(10);
        const double energy = day.AcEnergy();
        const long fine = day.AllocationsOfRun(5);
        EXPECT_EQ(day.watt.results.size(), 288u) << label;
        EXPECT_EQ(day.watt.lastRunWorkers, c.workers) << label;
        EXPECT_GT(energy, 0.0) << label;
        const long records = c.inverters > 2 ? kAddedSteps : 0;
        EXPECT_LE(fine - coarse - records, 8) << label << ": " << coarse << " then " << fine;
        if (c.inverters == 2) {
            energies[c.shadowLinked].push_back(energy);
        }
    }
    // The same energy whatever the threads and sweeps; the buildings take
    // some away, so shaded sweeps were walked.
    for (const std::vector<double>& e : energies) {
        ASSERT_FALSE(e.empty());
        for (const double x : e) {
            EXPECT_EQ(x, e.front());
        }
    }
    EXPECT_GT(energies[0].front(), 1.001 * energies[1].front());
}

// The counter counts: one vector is one allocation.
TEST(StepAllocation, TheCounterCountsAnAllocation) {
    const long before = CountingNew::allocations.load();
    std::vector<double>* v = new std::vector<double>(16);
    const long after = CountingNew::allocations.load();
    delete v;
    EXPECT_EQ(after - before, 2);
}

// Every form of operator new is the counting one: each counts one allocation,
// gives memory of its size and alignment, and its own operator delete frees it
// (under the address sanitizer a form left to the library's or the
// sanitizer's own allocator is reported freed by the wrong one).
TEST(StepAllocation, EveryFormOfNewCountsOneAllocation) {
    static constexpr std::size_t kSize = 40;
    static constexpr auto kAlign = std::align_val_t{64};
    struct TCase {
        const char* form;
        void* (*allocate)();
        void (*free)(void*);
        std::size_t alignment;
    };
    const TCase cases[] = {
        {"plain", [] { return ::operator new(kSize); }, [](void* p) { ::operator delete(p); },
         alignof(std::max_align_t)},
#if defined(__cpp_sized_deallocation) // clang 14 declares no sized delete
        {"plain, sized delete", [] { return ::operator new(kSize); },
         [](void* p) { ::operator delete(p, kSize); }, alignof(std::max_align_t)},
#endif
        {"nothrow", [] { return ::operator new(kSize, std::nothrow); },
         [](void* p) { ::operator delete(p, std::nothrow); }, alignof(std::max_align_t)},
        {"array", [] { return ::operator new[](kSize); }, [](void* p) { ::operator delete[](p); },
         alignof(std::max_align_t)},
#if defined(__cpp_sized_deallocation) // clang 14 declares no sized delete
        {"array, sized delete", [] { return ::operator new[](kSize); },
         [](void* p) { ::operator delete[](p, kSize); }, alignof(std::max_align_t)},
#endif
        {"array nothrow", [] { return ::operator new[](kSize, std::nothrow); },
         [](void* p) { ::operator delete[](p, std::nothrow); }, alignof(std::max_align_t)},
        {"aligned", [] { return ::operator new(kSize, kAlign); },
         [](void* p) { ::operator delete(p, kAlign); }, 64},
#if defined(__cpp_sized_deallocation) // clang 14 declares no sized delete
        {"aligned, sized delete", [] { return ::operator new(kSize, kAlign); },
         [](void* p) { ::operator delete(p, kSize, kAlign); }, 64},
#endif
        {"aligned nothrow", [] { return ::operator new(kSize, kAlign, std::nothrow); },
         [](void* p) { ::operator delete(p, kAlign, std::nothrow); }, 64},
        {"aligned array", [] { return ::operator new[](kSize, kAlign); },
         [](void* p) { ::operator delete[](p, kAlign); }, 64},
#if defined(__cpp_sized_deallocation) // clang 14 declares no sized delete
        {"aligned array, sized delete", [] { return ::operator new[](kSize, kAlign); },
         [](void* p) { ::operator delete[](p, kSize, kAlign); }, 64},
#endif
        {"aligned array nothrow", [] { return ::operator new[](kSize, kAlign, std::nothrow); },
         [](void* p) { ::operator delete[](p, kAlign, std::nothrow); }, 64},
    };
    for (const TCase& c : cases) {
        const long before = CountingNew::allocations.load();
        void* p = c.allocate();
        const long after = CountingNew::allocations.load();
        ASSERT_NE(p, nullptr) << c.form;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u) << c.form;
        std::memset(p, 0xA5, kSize);
        c.free(p);
        EXPECT_EQ(after - before, 1) << c.form;
    }
}

// The standard library's temporary buffer (a stable sort's) comes from the
// nothrow form and goes back through a plain delete.
TEST(StepAllocation, AStableSortsBufferIsCounted) {
    std::vector<int> values(1000);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<int>((i * 7919) % 1000);
    }
    const long before = CountingNew::allocations.load();
    std::stable_sort(values.begin(), values.end());
    const long after = CountingNew::allocations.load();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(after - before, 1);
}

} // namespace

} // namespace iv_stepallocation_test_file
