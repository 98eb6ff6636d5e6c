// The strings a result's wiring held, as the reports name them.

#include "yield/sysinf.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {
namespace sysinfstrings_detail {

// Modules in series → strings of that length, of inverter k or of all.
std::map<int32_t, int32_t, std::greater<>> LengthCounts(const TSysInf::TSpec& spec, int k) {
    // The descending order puts the longest strings first, which UnequalStringsText relies on.
    std::map<int32_t, int32_t, std::greater<>> counts;
    for (std::size_t i = 0; i < spec.stringLengths.size(); ++i) {
        // A negative k takes in every inverter; a k past the last one matches nothing and leaves
        // the map empty.
        if (k >= 0 && i != static_cast<std::size_t>(k)) {
            continue;
        }
        for (const int32_t modules : spec.stringLengths[i]) {
            if (modules > 0) {
                ++counts[modules];
            }
        }
    }
    return counts;
}

} // namespace sysinfstrings_detail
} // namespace

int32_t TSysInf::TSpec::HeldParallelCount(int k) const {
    const auto counts = sysinfstrings_detail::LengthCounts(*this, k);
    // One key means all strings share a length: 10, 10, 10 gives a count of 3. No recorded
    // strings, or mixed lengths, fall through to the configured counts.
    if (counts.size() == 1) {
        return counts.begin()->second;
    }
    if (k < 0) {
        return SystemParallelCount();
    }
    const auto i = static_cast<std::size_t>(k);
    // An inverter without a configured entry yields 0 instead of a read past the end.
    return i < inverterParallelCounts.size() ? inverterParallelCounts[i] : 0;
}

int32_t TSysInf::TSpec::HeldSeriesCount(int k) const {
    const auto counts = sysinfstrings_detail::LengthCounts(*this, k);
    if (counts.size() == 1) {
        // The key is the length, where HeldParallelCount takes the value beside it.
        return counts.begin()->first;
    }
    if (k < 0) {
        return seriesCount;
    }
    const auto i = static_cast<std::size_t>(k);
    return i < inverterSeriesCounts.size() ? inverterSeriesCounts[i] : 0;
}

std::string TSysInf::TSpec::UnequalStringsText(int k) const {
    const auto counts = sysinfstrings_detail::LengthCounts(*this, k);
    if (counts.size() < 2) {
        return {};
    }
    std::string text;
    for (const auto& [modules, strings] : counts) {
        // Two strings of 12 and one of 8 become "2x12+1x8"; the plus sign is left out before the
        // first part.
        text += (text.empty() ? "" : "+") + std::to_string(strings) + "x" + std::to_string(modules);
    }
    return text;
}
