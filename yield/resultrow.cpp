/*
 * Fills, converts and compares the value rows. A bare row carries only numbers, so turning it into
 * a display row takes the names and units from a template row.
 */
#include "yield/resultrow.h"

Tch::Tch() {
    for (int32_t c = 0; c < kChannelCount; ++c) {
        units[static_cast<std::size_t>(c)] = GetChannelUnit(c);
    }
}

void Tch::SetFromData(const Tch_data& data, const Tch& labels) {
    chCount = data.chCount;
    time.SetTotalSeconds(data.time.GetTotalSeconds());
    values = data.values;
    missing = data.missing;
    // A row may serve as its own template; its texts are then already in place.
    if (&labels != this) {
        names = labels.names;
        units = labels.units;
    }
}

void Tch::SetUnit(int32_t channel, const std::string& unit) {
    if (IsChannel(channel)) {
        units[static_cast<std::size_t>(channel)] = FitUnitText(unit);
    }
}

Tch_data::Tch_data(const Tch& row)
    : chCount(row.chCount), time(row.time.GetTotalSeconds()), values(row.values),
      missing(row.missing) {}

bool operator==(const Tch_data& a, const Tch_data& b) {
    return a.chCount == b.chCount && a.time.GetTotalSeconds() == b.time.GetTotalSeconds() &&
           a.values == b.values && a.missing == b.missing;
}

// Values compare exactly, without tolerance, so a row holding a NaN is unequal even to itself.
bool operator==(const Tch& a, const Tch& b) {
    return a.chCount == b.chCount && a.time.GetTotalSeconds() == b.time.GetTotalSeconds() &&
           a.names == b.names && a.units == b.units && a.values == b.values &&
           a.missing == b.missing;
}
