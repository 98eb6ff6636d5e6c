#pragma once
// JWA hourly files: comma-separated lines "YYYYMMDDHH", direct normal and
// diffuse horizontal irradiation in the hour (Wh/m2) and air temperature
// (degC); fields may be quoted, further fields are ignored, there is no header.
// Hour HH stands for HH:00 to HH+1:00, evaluated at HH:30.

#include "core/ttime.h"
#include "weather/metpvdata.h"

#include <string>
#include <vector>

class Tsetubi;

struct JWALineData {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    double directNormalWh = 0;
    double diffuseWh = 0;
    double temperature = 0;
};

struct JWAFileData {
    std::vector<JWALineData> lines;
};

// Throws EConvertError (core/numformat.h) for a line of fewer than four fields
// or a part that is not a number.
void ParseJwaLine(JWALineData& out, const std::string& line);
// Appends the lines of the file (blank lines skipped). Throws EWeatherFileError
// (model/weatherfileerror.h) when the file cannot be read or a line does not
// parse, naming the line and field; data is then left as it was.
void LoadJwaFile(JWAFileData& data, const std::string& path);
// The record of the date's year, month and day at the site: every hour
// without a usable line is missing (direct normal 9000 or more, or diffuse
// above 9000, is missing); a later line of an hour wins. Always true.
bool GetJwaDay(const JWAFileData& data, METPV_Data& out, const Ttime& date, const Tsetubi& site);
