#pragma once
// A year of hourly weather read from one TMY3 or user hourly file; the
// selector that keeps the year of the file asked for last is declared in
// model/hourlyselector.h.
//
// The file's data lines are grouped by 24 into days in file order (day 0 is
// 1 January); a file loads when it holds exactly 365 or 366 days (lines left
// over after the last whole day are ignored). The year of the simulation plays
// no part: a 365-day year answers 29 February with 1 March.

#include "model/hourlyselector.h"
#include "model/weatherfileerror.h"
#include "weather/hourlyparser.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace SimulationSetting::Meteo {

class THourlyDatabase {
public:
    explicit THourlyDatabase(std::unique_ptr<TParser> parser);

    // True when the file was read and holds 365 or 366 days; otherwise the
    // days loaded before stay as they were and Error() says why. A data line
    // with a read field that holds text but no number refuses the file.
    bool Load(const std::string& path);
    // Reads the whole stream (lines end with LF or CR LF; a last line without
    // a line feed counts as a line).
    bool ReadFile(std::FILE* file);
    const TWeatherFileError& Error() const { return error; }
    // The hours from UTC that the header of a TMY3 file gives (its first
    // line's fourth field), when it gives a usable one.
    bool HasUtcOffset() const { return hasUtcOffset; }
    double UtcOffset() const { return utcOffset; }
    // A copy of the day; std::out_of_range for a date the year does not hold.
    TDayData GetDay(int month, int day) const;
    const std::vector<TDayData>& Days() const { return days; }

private:
    std::vector<TDayData> days;
    std::unique_ptr<TParser> parser;
    TWeatherFileError error;
    bool hasUtcOffset = false;
    double utcOffset = 0.0;
};

// The UTC offset of the TMY3 file at path from its first line alone, so the
// clock of a station is known before its year is read; false when the file
// cannot be opened or its header gives no usable offset.
bool ReadTmy3HeaderUtcOffset(const std::string& path, double& offset);
// The position of the TMY3 file's station from its first line (latitude
// and longitude in degrees, north and east positive: its fifth and sixth
// fields), where its weather was measured; false, both as they were, when
// the file cannot be opened or the header gives no usable position. With
// place, also the station's name as the header gives it (its second field).
bool ReadTmy3HeaderPosition(const std::string& path, double& latitude, double& longitude,
                            std::string* place = nullptr);

// Day of the year, 1 for 1 January; month and day are not range-tested.
int DayOfYear(int month, int day, bool leap);
// The database for the kind's format; none for a kind without a parser.
std::unique_ptr<THourlyDatabase> CreateHourlyDatabase(int kind);

} // namespace SimulationSetting::Meteo
