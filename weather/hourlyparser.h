#pragma once
// Line formats of hourly weather files: TMY3 CSV files (kind 9) and user
// hourly CSV files (kind 13). A parser knows its header lines, the fields of a
// data line and where each field goes in an hour of a TDayData.
//
// Lines are cut at every comma (quotes mean nothing; no field after a final
// comma) and fields are read as strtod reads them in the C locale, 0.0 when
// they do not start with a number (the hourly database refuses such a file). A
// line shorter than its format, or an empty field, leaves those elements of
// the hour missing.

#include "weather/hourly.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SimulationSetting::Meteo {

// The fields of a data line, views into the line.
using TLineFields = std::span<const std::string_view>;

class TParser {
public:
    virtual ~TParser() = default;
    virtual int GetHeaderLineCount() const = 0;
    virtual void Parse(TLineFields fields, int hour, TDayData& day) const = 0;
    virtual int GetFieldCount() const = 0;
    // The 0-based fields that the values of a data line come from.
    virtual std::span<const int> ReadFields() const = 0;

    void ParseLine(const std::string& line, int hour, TDayData& day) const;
    // The first read field of a split data line that holds text but no
    // number (1-based), or 0.
    int FirstBadField(TLineFields fields) const;
    // The line cut at every comma into fields (as SplitText cuts it), which
    // replace those in the list.
    static void SplitFields(std::string_view line, std::vector<std::string_view>& fields);
};

// Two header lines; Wh/m2 of fields 4, 7 and 10 become kWh/m2 global, direct
// normal and diffuse; dry-bulb 31, wind speed 46 and direction 43 as written.
class TTmy3 : public TParser {
public:
    int GetHeaderLineCount() const override { return 2; }
    void Parse(TLineFields fields, int hour, TDayData& day) const override;
    int GetFieldCount() const override { return 68; }
    std::span<const int> ReadFields() const override;
};

// No header; global, direct normal, diffuse (kWh/m2), temperature, wind speed
// and direction in the units of TDayData.
class TUserHourly : public TParser {
public:
    int GetHeaderLineCount() const override { return 0; }
    void Parse(TLineFields fields, int hour, TDayData& day) const override;
    int GetFieldCount() const override { return 6; }
    std::span<const int> ReadFields() const override;
};

// Lines 0..23 as hours 0..23 of a new day.
TDayData ParseDay(const TParser& parser, const std::vector<std::string>& lines);
// TTmy3 for kind 9, TUserHourly for kind 13, none otherwise.
std::unique_ptr<TParser> CreateParser(int kind);

} // namespace SimulationSetting::Meteo
