#pragma once
// A digest of every value of a run's records, in order, to tell whether two
// builds give the same results bit for bit.

#include "yield/channels.h"
#include "yield/timeseries.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// FNV-1a: start from kDigestStart and add bytes.
constexpr std::uint64_t kDigestStart = 1469598103934665603ull;
inline void AddToDigest(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < n; ++k) {
        h = (h ^ bytes[k]) * 1099511628211ull;
    }
}

// The bits of the step times, the missing flags and every channel of the
// system and of each inverter.
inline std::uint64_t RecordDigest(const std::vector<TDataEachTime>& records) {
    std::uint64_t h = kDigestStart;
    const auto add = [&h](const void* data, std::size_t n) { AddToDigest(h, data, n); };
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
