#pragma once
// The two row types that carry the 46 values of one time step (or one period)
// out of the yield engine: Tch with channel names and unit texts, for display,
// and the bare Tch_data.

#include "core/ttime.h"
#include "yield/channels.h"

#include <array>
#include <string>

struct Tch_data;

struct Tch {
    int32_t chCount = 0; // channels in use: 46 for yield results
    Ttime time;
    std::array<std::string, kChannelCount> names;
    std::array<std::string, kChannelCount> units; // at most 19 ANSI bytes each
    std::array<double, kChannelCount> values{};
    bool missing = false; // the weather source held no data for the step's hour

    // Empty names, the units of table A, zero values.
    Tch();

    // A copy of the row's count, time, values and flag with the names and
    // units of the template.
    void SetFromData(const Tch_data& data, const Tch& labels);
    // Stores the unit cut to the unit field.
    void SetUnit(int32_t channel, const std::string& unit);
};

struct Tch_data {
    int32_t chCount = 0;
    Ttime time;
    std::array<double, kChannelCount> values{};
    bool missing = false;

    Tch_data() = default;
    explicit Tch_data(const Tch& row);
};

bool operator==(const Tch_data& a, const Tch_data& b);
bool operator==(const Tch& a, const Tch& b);
