#pragma once
// Rows of the weather station tables and of the prefecture table, as the site
// and weather settings (model/setubi.h) hold them; their readers are in
// weather/stationrow.h.

#include <cstdint>
#include <string>

// One station (or data point) of a station table.
class Ttiten_data {
public:
    int32_t regionIndex = -1;
    std::string areaName; // prefecture, region, state or country
    int32_t areaCode = -1;
    std::string placeName;
    double latitude = 0.0;      // degrees, north positive
    double longitude = 0.0;     // degrees, east positive
    double elevation = -9999.0; // m; -9999 when none is given
    int32_t hourlyNo = -1;      // number of the station's hourly data set
};

// One row of the prefecture table.
class Tken_data {
public:
    std::string regionName;
    int32_t regionIndex = -1;
    std::string prefectureName;
    int32_t prefectureCode = -1;
};
