/*
 * Saves and loads the computed series and the payback month as a flat run of sections, each a
 * 16-bit tag and a 32-bit length. WriteResults and ReadResults share the tags and the row layout
 * of WriteSeries and ReadSeries, which have to change together. The reader takes sections in any
 * order, passes over unknown tags and leaves a result alone when its section is absent.
 */
#include "economics/econo.h"

#include "core/binfile.h"

#include <algorithm>

namespace {
namespace econoresultsfile_detail {

constexpr int16_t kMonthlyTag = 2048;
constexpr int16_t kCostRecoveryTag = 2049;
constexpr int16_t kPaybackTag = 2050;
constexpr int16_t kChargeTag = 2051;
constexpr int32_t kStoredValues = 46;
constexpr int16_t kLastTag = 4096;

void WriteSeries(HBINFILE file, int16_t tag, const std::vector<Tch>& series, bool withTime) {
    // A row is two counts and 46 floats, 4 + 4 + 184 = 192 bytes, plus 4 for the time. Twelve
    // timed rows give a length of 12 * 196 + 4 = 2356, where the last 4 is the row count.
    const int32_t rowBytes = withTime ? 196 : 192;
    BinWriteShort(file, tag);
    BinWriteInt(file, static_cast<int32_t>(series.size()) * rowBytes + 4);
    BinWriteInt(file, static_cast<int32_t>(series.size()));
    for (const Tch& row : series) {
        BinWriteInt(file, row.chCount);
        if (withTime) {
            BinWriteInt(file, row.time.GetTotalSeconds());
        }
        BinWriteInt(file, kStoredValues);
        for (int32_t c = 0; c < kStoredValues; ++c) {
            BinWriteFloat(file, row.values[static_cast<std::size_t>(c)]);
        }
    }
}

// Reads a series over the rows there; a count below 1 leaves it as it is.
void ReadSeries(HBINFILE file, std::vector<Tch>& series, bool withTime) {
    const int32_t count = BinReadInt(file);
    if (count < 1) {
        return;
    }
    // Each stored row takes at least its channel and value counts.
    const int32_t fits = BinRemaining(file) / (withTime ? 12 : 8);
    // The stated count is cut to what the bytes left could hold, so a false count cannot ask for a
    // huge vector. 240 bytes left allow 20 timed rows at most.
    series.resize(static_cast<std::size_t>(std::min(count, fits)));
    for (Tch& row : series) {
        row.chCount = BinReadInt(file);
        if (withTime) {
            row.time.SetTotalSeconds(BinReadInt(file));
        }
        const int32_t values = BinReadInt(file);
        // Values past the 46th are still read, so that the next row starts at the right place, but
        // are not kept.
        for (int32_t j = 0; j < values && BinRemaining(file) >= 4; ++j) {
            const double value = BinReadFloat(file);
            if (j < kStoredValues) {
                row.values[static_cast<std::size_t>(j)] = value;
            }
        }
    }
}

} // namespace econoresultsfile_detail
} // namespace

bool TEcono::WriteResults(HBINFILE file) const {
    using namespace econoresultsfile_detail;
    if (!file) {
        return false;
    }
    WriteSeries(file, kMonthlyTag, MonthlySeries, true);
    BinWriteShort(file, kPaybackTag);
    BinWriteInt(file, 4);
    BinWriteInt(file, PaybackMonths);
    WriteSeries(file, kCostRecoveryTag, CostRecoverySeries, false);
    WriteSeries(file, kChargeTag, ChargeSeries, true);
    return !BinFailed(file);
}

void TEcono::ReadResults(HBINFILE file) {
    using namespace econoresultsfile_detail;
    if (!file) {
        return;
    }
    while (BinRemaining(file) >= 6) {
        const int32_t start = BinTell(file);
        const int16_t tag = BinReadShort(file);
        const int32_t length = BinReadInt(file);
        // A negative length would send the reader back into the file.
        if (tag < 0 || tag > kLastTag || length < 0) {
            return;
        }
        // The section ends at the data's end when its length says more; start + 6 is just behind
        // the header.
        const int32_t next = start + 6 + std::min(length, BinRemaining(file));
        {
            // Each section is read within its own bytes.
            TBinReadLimit limit(file, next);
            switch (tag) {
            case kMonthlyTag:
                ReadSeries(file, MonthlySeries, true);
                break;
            case kCostRecoveryTag:
                ReadSeries(file, CostRecoverySeries, false);
                break;
            case kChargeTag:
                ReadSeries(file, ChargeSeries, true);
                break;
            case kPaybackTag:
                PaybackMonths = BinReadIntOr(file, PaybackMonths);
                break;
            default:
                break;
            }
        }
        BinSeek(file, next, BIN_BEGIN);
    }
}
