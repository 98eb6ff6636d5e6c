#pragma once
// What a chart takes of one result row: its time and the values of the 46
// result channels, and the channel names and units that label a plot's series.

#include "core/ttime.h"

#include <array>
#include <string>

constexpr int kChartChannels = 46;

struct TChartRecord {
    Ttime time;
    std::array<double, kChartChannels> values{};
};

struct TChartChannelTexts {
    std::array<std::string, kChartChannels> names;
    std::array<std::string, kChartChannels> units;
};
