// The economy results file (.edt): sections of the three result series and
// the payback period. Any bytes give at most the rows the file can hold, and
// the reader never leaves the file.

#include "fuzz/fuzztarget.h"

#include "economics/econo.h"

#include <algorithm>

namespace FuzzEconomyResults {

void Read(std::string_view data) {
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    TEcono model;
    model.MonthlySeries.resize(3);
    model.ReadResults(file);
    // A stored row takes at least its channel and value counts.
    const auto most = static_cast<std::size_t>(std::max<int32_t>(BinSize(file) / 8, 3));
    VSM_FUZZ_CHECK(model.MonthlySeries.size() <= most);
    VSM_FUZZ_CHECK(model.CostRecoverySeries.size() <= most);
    VSM_FUZZ_CHECK(model.ChargeSeries.size() <= most);
    for (const Tch& row : model.MonthlySeries) {
        VSM_FUZZ_CHECK(row.time.GetTotalSeconds() >= 0);
    }
    VSM_FUZZ_CHECK(BinTell(file) >= 0 && BinTell(file) <= BinSize(file));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TEcono model;
    seed("empty", Fuzz::WrittenBytes([&](HBINFILE f) { model.WriteResults(f); }));
    for (int m = 0; m < 12; ++m) {
        Tch row;
        row.chCount = 3;
        row.values[0] = 100.0 + m;
        row.values[2] = -3.5 * m;
        row.time.SetTotalSeconds(86400 * 31 * m);
        model.MonthlySeries.push_back(row);
        model.ChargeSeries.push_back(row);
    }
    for (int t = 0; t < 25; ++t) {
        Tch row;
        row.chCount = 2;
        row.values[0] = t / 12.0;
        row.values[1] = 1000.0;
        row.values[2] = 45.0 * t;
        model.CostRecoverySeries.push_back(row);
    }
    model.PaybackMonths = 23;
    seed("series", Fuzz::WrittenBytes([&](HBINFILE f) { model.WriteResults(f); }));
}

} // namespace FuzzEconomyResults

VSM_FUZZ_TARGET(economyresults, FuzzEconomyResults::Read, FuzzEconomyResults::Seeds)
