#pragma once
// HASP weather files (.has): a day is seven consecutive lines of exactly 80
// characters, one per element code 1..7 in any order. Columns 1-72 hold the
// 24 hourly values of three characters each, columns 73-80 the two-digit year
// (2000 + yy), month, day, weekday digit and element code.
//
// An hour whose seven raw values are all 0 is missing. Direct normal
// irradiation (element 3) is turned into horizontal irradiation with the sun's
// altitude at the half hour, computed once when the file is loaded.
//
// Lines of the wrong length, groups without all seven codes and days whose
// date the date type cannot hold are dropped; blank lines are skipped.

#include "core/timeconfig.h"
#include "core/ttime.h"
#include "weather/metpvdata.h"

#include <array>
#include <string>
#include <vector>

class Tsetubi;

class THASP {
public:
    struct LineData {
        std::array<int32_t, 24> values{};
        Ttime date;
        int32_t weekday = 0;
        int32_t element = 0; // 0: the line did not parse
        bool dateValid = false;
    };

    struct DayData {
        // Per hour: air temperature (degC), humidity, direct horizontal and
        // diffuse irradiation (kWh/m2), element 5, wind direction code, wind
        // speed (m/s).
        std::array<std::array<float, 7>, 24> hours{};
        std::array<float, 24> directNormal{}; // kWh/m2
        std::array<bool, 24> missing{};
        Ttime date;
        int32_t weekday = 0;
    };

    explicit THASP(const Tsetubi& site);
    THASP(const THASP&) = default;
    THASP& operator=(const THASP& other) = default;

    void SetLatitude(float degrees) { latitude = degrees; }
    void SetLongitude(float degrees) { longitude = degrees; }
    void SetTimeConfig(const TTimeConfig& config) { timeConfig = config; }

    // Replaces the days by those of the file. False, and the days as they
    // were, when the file cannot be read or holds no valid day.
    bool Load(const std::string& path);
    // The first day of the date (the time of day is ignored); false and out
    // untouched when there is none.
    bool FindDay(DayData& out, const Ttime& date) const;
    // The day of the date as a METPV record: global = direct horizontal +
    // diffuse, snow depth 0, slots 24..27 the day's maximum, minimum, sum, mean.
    bool GetDayData(METPV_Data& out, const Ttime& date) const;
    // The days from year-month-day follow one another in the file up to the
    // end of the period: a year when month is 0, a month when day is 0, else
    // one day.
    bool HasPeriod(int year, int month, int day) const;

    static LineData ParseLine(const std::string& line);
    // Combines a group of seven lines; false when the group is no valid day.
    bool BuildDay(const std::array<LineData, 7>& lines, DayData& out) const;

    const std::vector<DayData>& Days() const { return days; }

    float latitude;
    float longitude;
    TTimeConfig timeConfig;

private:
    std::vector<DayData> days;
};
