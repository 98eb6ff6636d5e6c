#pragma once
// One day of hourly weather as the METPV, HASP and JWA day readers deliver it;
// TDayData::FromMetpvData turns it into the day the yield engine reads.

#include <array>
#include <cstdint>
#include <string>

class METPV_Data {
public:
    // The six series in their order.
    enum TSeries : int {
        Global = 0,      // global horizontal irradiation, kWh/m2 in the hour
        Direct = 1,      // direct irradiation on the horizontal plane, kWh/m2
        Diffuse = 2,     // diffuse irradiation, kWh/m2
        Temperature = 3, // air temperature, degC
        WindSpeed = 4,   // m/s
        SnowDepth = 5,
    };
    static constexpr int kSeriesCount = 6;
    // Slots 0..23 are the hours 0..23 (h:00 to h+1:00); 24..27 the day's
    // maximum, minimum, sum and mean.
    static constexpr int kSlots = 28;

    int32_t header1 = 0;
    int32_t header2 = 0;
    std::string text1;
    std::string text2;
    int32_t status = -1;
    std::array<std::array<float, kSlots>, kSeriesCount> values{};
    // Per hour: true when the hour has no valid value.
    std::array<bool, 24> missing{};
};

// Slots 24..27 of every series: the maximum, minimum, sum and mean of its 24
// hourly values, in single precision.
void FillDailySummary(METPV_Data& record);
