// The economy run on a year of hourly yield rows: the hour rows and the
// company tables taken once, the year-0 allocation, the 100 yearly
// allocations of the cost recovery over 1200 months and the year-0 run again.

#include "economics/econo.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// One inverter, one step per hour of 2021, a daylight curve of AC energy.
std::unique_ptr<Twatt> YearOfHours() {
    auto watt = std::make_unique<Twatt>();
    watt->calcMode = 3;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= Ttime::DaysInMonth(2021, month); ++day) {
            for (int hour = 0; hour < 24; ++hour) {
                TDataEachTime record;
                record.chCount = 46;
                record.time = Ttime(2021, month, day, hour, 0, 0);
                record.SetInverterCount(1);
                const double sun = std::sin((hour - 6) * 3.14159265358979 / 12.0);
                record.SetValue(ChAcEnergy, sun > 0.0 ? 5.0 * sun : 0.0, 0);
                watt->results.push_back(record);
            }
        }
    }
    return watt;
}

void BM_EconomyRunOfAYear(benchmark::State& state) {
    const std::unique_ptr<Twatt> watt = YearOfHours();
    TEcono model;
    TInitialCostItem item;
    item.Number = 1;
    item.Kind = TInitialCostItem::Item;
    item.Name = "modules";
    item.Price = "2000000";
    item.Quantity = "1";
    item.Amount = "2000000";
    model.SystemCost.InitialCosts = {item};
    const int32_t scale = 0;
    for (auto _ : state) {
        model.RunEconomy(*watt, scale, scale, scale);
        benchmark::DoNotOptimize(model.PaybackMonths);
    }
}
BENCHMARK(BM_EconomyRunOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
