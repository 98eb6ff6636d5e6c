#pragma once
// A geographic position with height, and the TMY3 station list
// ("TMY3_StationsMeta.csv") from which the TMY3 station table is built.

#include <string>
#include <string_view>
#include <vector>

class Location {
public:
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive
    double elevation = 0.0; // m
};

namespace Meteo::TMY {

// One station: its identifier names its data file.
class THeader {
public:
    int identifier = 0;
    std::string name;
    std::string state;
    double timeZone = 0.0; // hours from UTC
    Location location;
};

class TStation : public THeader {};

// Columns: number, name, state, latitude, longitude, time zone, elevation;
// further columns are ignored. Numbers are read strictly with "." as the
// decimal point whatever the process locale; a line with a field missing or
// not converting (the title line) is left out.
class TMeta {
public:
    std::vector<TStation> stations; // in file order

    // Replaces the stations by those of the file; false, and the list as it
    // was, when the file cannot be read.
    bool LoadFromFile(const std::string& path);
    // The same from the file's bytes (ANSI code page of the locale).
    void LoadFromText(std::string_view bytes);
};

} // namespace Meteo::TMY
