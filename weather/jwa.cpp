/*
 * Turns hourly text lines into records and picks one day out of them. LoadJwaFile converts each
 * line through ParseJwaFields, which reports a failed conversion as a field number that the
 * callers turn into their own exception. GetJwaDay then scans the loaded lines for a date, fills
 * the hourly series and flags the hours without usable values.
 */
#include "weather/jwa.h"

#include "core/numformat.h"
#include "model/sun.h"
#include "model/weatherfileerror.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <cmath>
#include <stdexcept>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text must be one integer: blanks before it are allowed.
int32_t StrictInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const std::size_t sign = (i < text.size() && (text[i] == '-' || text[i] == '+')) ? 1 : 0;
    std::size_t end = i + sign;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    // Nine digits at most keep the value within int32_t (999999999 is below 2147483647), so
    // neither stol nor the cast can overflow.
    if (end == i + sign || end != text.size() || end - i - sign > 9) {
        throw EConvertError("'" + text + "' is not a valid integer value");
    }
    return static_cast<int32_t>(std::stol(text.substr(i)));
}

// One decimal number with blanks around it and nothing else.
double StrictFloat(const std::string& text) {
    double v = 0;
    std::size_t n = ReadNumberPrefix(text, v);
    if (n > 0) {
        while (n < text.size() && IsBlank(text[n])) {
            ++n;
        }
    }
    // An empty text would pass the size test as 0 == 0, so a count of zero is refused by itself.
    if (n == 0 || n != text.size()) {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    }
    return v;
}

// substr throws std::out_of_range when from lies past the end, which ParseJwaFields does not
// catch; the empty string returned instead makes StrictInt throw EConvertError.
std::string Part(const std::string& field, std::size_t from, std::size_t count) {
    return from < field.size() ? field.substr(from, count) : std::string();
}

} // namespace

namespace {

// The line's fields into d; the 1-based field that does not convert, or 0.
int ParseJwaFields(JWALineData& d, const std::vector<std::string>& f) {
    // Set before each conversion so that the handler knows which one threw. The list must have at
    // least four fields. "2005010112" gives 2005, 1, 1 and 12; characters after the tenth are not
    // looked at, and month, day and hour are not range-tested here. After a failure d may be
    // partly filled, so callers pass a temporary.
    int field = 1;
    try {
        d.year = StrictInt(Part(f[0], 0, 4));
        d.month = StrictInt(Part(f[0], 4, 2));
        d.day = StrictInt(Part(f[0], 6, 2));
        d.hour = StrictInt(Part(f[0], 8, 2));
        field = 2;
        d.directNormalWh = StrictFloat(f[1]);
        field = 3;
        d.diffuseWh = StrictFloat(f[2]);
        field = 4;
        d.temperature = StrictFloat(f[3]);
    } catch (const EConvertError&) {
        return field;
    }
    return 0;
}

} // namespace

void ParseJwaLine(JWALineData& out, const std::string& line) {
    const std::vector<std::string> f = SplitQuotedText(line, ',', '"', '"');
    if (f.size() < 4) {
        throw EConvertError("'" + line + "' has fewer than four fields");
    }
    JWALineData d;
    if (const int field = ParseJwaFields(d, f); field != 0) {
        throw EConvertError("'" + f[static_cast<std::size_t>(field - 1)] +
                            "' is not a valid number");
    }
    out = d;
}

void LoadJwaFile(JWAFileData& data, const std::string& path) {
    TWeatherFileError error;
    error.path = path;
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(Platform::Files::NativePath(path), bytes)) {
        error.kind = TWeatherFileError::TKind::CannotOpen;
        throw EWeatherFileError(error);
    }
    std::vector<JWALineData> read;
    const std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;
    read.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Blank lines (a trailing one is common) used to fail the whole load.
        if (lines[i].empty()) {
            continue;
        }
        // Skipped lines count too, so this is the line's position in the file.
        error.line = static_cast<int32_t>(i + 1);
        const std::vector<std::string> f = SplitQuotedText(lines[i], ',', '"', '"');
        if (f.size() < 4) {
            error.kind = TWeatherFileError::TKind::ShortLine;
            error.count = static_cast<int32_t>(f.size());
            throw EWeatherFileError(error);
        }
        JWALineData d;
        if (const int field = ParseJwaFields(d, f); field != 0) {
            error.kind = TWeatherFileError::TKind::BadField;
            error.field = field;
            throw EWeatherFileError(error);
        }
        read.push_back(d);
    }
    // The only change to data, made after the last line has passed. Loading a second file adds its
    // lines behind those of the first.
    data.lines.insert(data.lines.end(), read.begin(), read.end());
}

bool GetJwaDay(const JWAFileData& data, METPV_Data& out, const Ttime& date, const Tsetubi& site) {
    auto& v = out.values;
    out.missing.fill(true);
    for (auto& series : v) {
        std::fill(series.begin(), series.begin() + 24, 0.0f);
    }
    // The lines need no order, since the whole list is scanned for each day.
    for (const JWALineData& line : data.lines) {
        if (line.year != date.GetYear() || line.month != date.GetMonth() ||
            line.day != date.GetDay() || line.hour < 0 || line.hour > 23) {
            continue;
        }
        const auto h = static_cast<std::size_t>(line.hour);
        if (line.directNormalWh >= 9000 || line.diffuseWh > 9000) {
            // An earlier line may have filled this hour already; its values stay in the series and
            // only this flag says that they do not count.
            out.missing[h] = true;
            continue;
        }
        Ttime t = date;
        t.SetHour(line.hour);
        t.SetMinute(30);
        const auto a = static_cast<float>(Tsun::CalcAltitudeAt(site, t));
        // The direct value is projected on the horizontal: 800 Wh/m2 with the sun 30 degrees high
        // gives 0.5 * 800 * 0.001 = 0.4 kWh/m2. At an altitude of 0.01 rad (about 0.6 degrees) or
        // less it counts as 0.
        v[METPV_Data::Direct][h] =
            a > 0.01f ? static_cast<float>(std::sin(a) * line.directNormalWh * 0.001) : 0.0f;
        v[METPV_Data::Diffuse][h] = static_cast<float>(line.diffuseWh * 0.001);
        v[METPV_Data::Global][h] = v[METPV_Data::Direct][h] + v[METPV_Data::Diffuse][h];
        v[METPV_Data::Temperature][h] = static_cast<float>(line.temperature);
        v[METPV_Data::WindSpeed][h] = 0.0f;
        v[METPV_Data::SnowDepth][h] = 0.0f;
        out.missing[h] = false;
    }
    FillDailySummary(out);
    return true;
}
