#pragma once
// A digest of every value of a run's records, in order, to tell whether two
// builds give the same results bit for bit.

#include "yield/channels.h"
#include "yield/timeseries.h"

#include <cstdint>
#include <vector>

// FNV-1a over the bits of the step times, the missing flags and every channel
// of the system and of each inverter.
inline std::uint64_t RecordDigest(const std::vector<TDataEachTime>& records) {
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&h](const void* data, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < n; ++k) {
            h = (h ^ bytes[k]) * 1099511628211ull;
        }
    };
    for (const TDataEachTime& r : records) {
        const std::int64_t seconds = r.time.GetTotalSeconds();
        add(&seconds, sizeof seconds);
        add(&r.missing, sizeof r.missing);
        for (int inverter = -1; inverter < r.InverterCount(); ++inverter) {
            for (int channel = 0; channel < kChannelCount; ++channel) {
                const double v = r.GetValue(channel, inverter);
                add(&v, sizeof v);
            }
        }
    }
    return h;
}
