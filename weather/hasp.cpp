/*
 * Turns HASP text into a list of days and answers date queries from that list. Load hands each
 * line to ParseLine and each group of seven to BuildDay; FindDay, GetDayData and HasPeriod then
 * only read the stored days. The site's position and time configuration enter while a group is
 * built, so they have to be set before Load: changing them later leaves the loaded irradiation as
 * it was.
 */
#include "weather/hasp.h"

#include "model/meteokind.h"
#include "model/setubi.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "weather/siteposition.h"

#include <cmath>

namespace {

// One kWh is 3.6 MJ. The raw irradiation counts hundredths of a MJ/m2, so a raw 360 is 3.6 MJ/m2
// and becomes 1 kWh/m2.
constexpr double kMJToKWh = 0.2777777777777778;
constexpr int kHaspKind = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A three-character value: blanks, an optional sign, digits with an optional
// point; the number truncated toward zero, 0 when there is none.
int32_t FieldValue(const char* p) {
    // " -5" gives -5 and "1.5" gives 1, because the digits end at the point. Text without a number
    // gives 0, the same as a written zero.
    int i = 0;
    while (i < 3 && p[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < 3 && (p[i] == '-' || p[i] == '+')) {
        negative = p[i] == '-';
        ++i;
    }
    int32_t v = 0;
    while (i < 3 && IsDigit(p[i])) {
        v = v * 10 + (p[i] - '0');
        ++i;
    }
    return negative ? -v : v;
}

// Leading blanks, then digits (as a scanned field of blanks and digits reads).
int32_t DateField(const char* p, int width) {
    // " 7" and "7 " both give 7. A blank field gives 0, which as a month or day leaves the line
    // undated.
    int i = 0;
    while (i < width && p[i] == ' ') {
        ++i;
    }
    int32_t v = 0;
    while (i < width && IsDigit(p[i])) {
        v = v * 10 + (p[i] - '0');
        ++i;
    }
    return v;
}

// The year counts too, so a query has to carry the year written in the file.
bool SameDate(const Ttime& a, const Ttime& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

} // namespace

// Takes only the position from the site; the time configuration keeps its default until
// SetTimeConfig is called.
THASP::THASP(const Tsetubi& site)
    : latitude(static_cast<float>(site.siteLatitude)),
      longitude(static_cast<float>(site.siteLongitude)) {}

THASP::LineData THASP::ParseLine(const std::string& line) {
    LineData d;
    // The returned line keeps element 0, which BuildDay refuses, so one malformed line costs its
    // whole group.
    if (line.size() != 80) {
        return d;
    }
    // Hour h starts at character 3 * h; hour 23 takes characters 69 to 71, right before the date
    // fields at 72.
    for (int h = 0; h < 24; ++h) {
        d.values[static_cast<std::size_t>(h)] = FieldValue(line.data() + 3 * h);
    }
    const char* tail = line.data() + 72;
    for (int i = 0; i < 8; ++i) {
        if (tail[i] != ' ' && !IsDigit(tail[i])) {
            return d;
        }
    }
    const int32_t year = 2000 + DateField(tail, 2);
    const int32_t month = DateField(tail + 2, 2);
    const int32_t day = DateField(tail + 4, 2);
    d.date.SetYear(year);
    d.date.SetMonth(month);
    d.date.SetDay(day);
    d.date.SetHour(0);
    d.date.SetMinute(0);
    d.date.SetSecond(0);
    // The date type ignores or rolls over fields it cannot hold (years after
    // 2037, month 0, day 32): such a line is not dated.
    d.dateValid = d.date.GetYear() == year && d.date.GetMonth() == month && d.date.GetDay() == day;
    d.weekday = DateField(tail + 6, 1);
    // Set even when the date is invalid, because BuildDay asks for a valid date only on elements 1
    // and 3.
    d.element = DateField(tail + 7, 1);
    return d;
}

// Works on a local day and assigns out at the very end, so a refused group leaves out untouched.
bool THASP::BuildDay(const std::array<LineData, 7>& lines, DayData& out) const {
    DayData day;
    bool seen[8] = {};
    for (const LineData& line : lines) {
        const int e = line.element;
        if (e < 1 || e > 7) {
            return false;
        }
        seen[e] = true;
        for (std::size_t h = 0; h < 24; ++h) {
            const double v = line.values[h];
            auto& row = day.hours[h];
            switch (e) {
            case 1:
                // Tenths of a degree with an offset of 500, which keeps frost positive in the
                // file: 735 is 23.5 degC, 450 is -5 degC.
                row[0] = static_cast<float>((v - 500) * 0.1);
                break;
            case 2:
                row[1] = static_cast<float>(v * 0.1);
                break;
            case 3: {
                // The middle of the hour stands for the whole of it: index 0 uses the sun at
                // 00:30.
                Ttime t = line.date;
                t.SetHour(static_cast<int32_t>(h));
                t.SetMinute(30);
                const auto a = static_cast<float>(SolarAltitudeAt(
                    latitude, longitude, timeConfig, Meteo::IsInCategory(kHaspKind, 3), t));
                // A raw 200 is 2 MJ/m2 or 0.556 kWh/m2 normal to the beam; with the sun at 30
                // degrees, half of it, 0.278, falls on the horizontal. At 0.01 rad or lower the
                // horizontal part is set to 0, while the normal value below is kept.
                row[2] = a > 0.01f ? static_cast<float>(std::sin(a) * v * 0.01 * kMJToKWh) : 0.0f;
                day.directNormal[h] = static_cast<float>(v * 0.01 * kMJToKWh);
                break;
            }
            case 4:
                row[3] = static_cast<float>(v * 0.01 * kMJToKWh);
                break;
            case 5:
                row[4] = static_cast<float>(v * 0.01);
                break;
            case 6:
                row[5] = static_cast<float>(v);
                break;
            case 7:
                row[6] = static_cast<float>(v * 0.1);
                break;
            }
        }
        // Element 1 gives the day its date and element 3 needs one for the sun's altitude; the
        // dates of the other lines are not checked.
        if ((e == 1 || e == 3) && !line.dateValid) {
            return false;
        }
        if (e == 1) {
            day.date = line.date;
        } else if (e == 2) {
            day.weekday = line.weekday;
        }
    }
    // Seven lines that show all seven codes cannot hold a duplicate, so this check covers repeated
    // codes as well.
    for (int e = 1; e <= 7; ++e) {
        if (!seen[e]) {
            return false;
        }
    }
    for (std::size_t h = 0; h < 24; ++h) {
        bool allZero = true;
        // Tests the raw values, since a raw temperature of 0 has already become -50 degC in the
        // row. The fill removes such leftovers.
        for (const LineData& line : lines) {
            allZero = allZero && line.values[h] == 0;
        }
        if (allZero) {
            day.missing[h] = true;
            day.hours[h].fill(0.0f);
        }
    }
    out = day;
    return true;
}

bool THASP::Load(const std::string& path) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(Platform::Files::NativePath(path), bytes)) {
        return false;
    }
    const std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;
    std::vector<DayData> read;
    read.reserve(lines.size() / 7);
    std::array<LineData, 7> group;
    std::size_t filled = 0;
    for (const std::string& line : lines) {
        // A blank line used to end the reading while the load reported
        // success; the days after it belong to the file too.
        if (line.empty()) {
            continue;
        }
        // A malformed line still takes its place in the group, which keeps the groups after it
        // aligned.
        group[filled++] = ParseLine(line);
        if (filled == group.size()) {
            DayData day;
            if (BuildDay(group, day)) {
                read.push_back(day);
            }
            filled = 0;
        }
    }
    // Lines left over in an unfinished last group have produced no day. The old days are replaced
    // only past this point.
    if (read.empty()) {
        return false;
    }
    days = std::move(read);
    return true;
}

bool THASP::FindDay(DayData& out, const Ttime& date) const {
    for (const DayData& d : days) {
        if (SameDate(d.date, date)) {
            out = d;
            return true;
        }
    }
    return false;
}

bool THASP::GetDayData(METPV_Data& out, const Ttime& date) const {
    DayData d;
    if (!FindDay(d, date)) {
        return false;
    }
    auto& v = out.values;
    for (std::size_t h = 0; h < 24; ++h) {
        const auto& row = d.hours[h];
        // Uses the horizontal direct value, not directNormal, because only horizontal parts add up
        // to the global value. Missing hours come out as 0 with their flag set.
        v[METPV_Data::Global][h] = row[2] + row[3];
        v[METPV_Data::Direct][h] = row[2];
        v[METPV_Data::Diffuse][h] = row[3];
        v[METPV_Data::Temperature][h] = row[0];
        v[METPV_Data::WindSpeed][h] = row[6];
        v[METPV_Data::SnowDepth][h] = 0.0f;
        out.missing[h] = d.missing[h];
    }
    // Has to follow the loop, as the daily slots are derived from the 24 hourly values.
    FillDailySummary(out);
    return true;
}

bool THASP::HasPeriod(int year, int month, int day) const {
    Ttime start;
    start.SetYear(year);
    // Zero means the whole unit, so the period starts at its first month or day. For 2023, 2, 0 it
    // runs from 1 February up to, but not including, 1 March.
    start.SetMonth(month == 0 ? 1 : month);
    start.SetDay(day == 0 ? 1 : day);
    start.SetHour(0);
    start.SetMinute(0);
    start.SetSecond(0);
    Ttime end = start;
    if (month == 0) {
        end.SetYear(year + 1);
    } else if (day == 0) {
        end.SetMonth(month + 1);
    } else {
        end.SetDay(day + 1);
    }
    // A period the date type cannot end (the year 2037 and later) is no period.
    if (!(start < end)) {
        return false;
    }
    // The next date still wanted. It moves on only when a stored day matches, so a single pass
    // suffices: days of other dates in between are passed over, but the wanted ones have to come
    // in ascending order. Matches beyond the end only push it further and leave the result true.
    Ttime cur = start;
    for (const DayData& d : days) {
        if (SameDate(d.date, cur)) {
            cur.SetDay(cur.GetDay() + 1);
        }
    }
    return !(cur < end);
}
