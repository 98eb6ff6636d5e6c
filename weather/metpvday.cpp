/*
 * Locates and decodes one day of a METPV station file. FileName, or FindSeriesFolder followed by
 * SeriesFileIn, gives the path; DayNumber and RecordOffset turn the date into a position in that
 * file; ReadDayRecord reads from wherever the caller has placed the file. Path and day number both
 * depend on the kind, year series and month, so they must be asked for with the same values.
 * Nothing is kept between calls.
 */
#include "weather/metpvday.h"

#include "core/numformat.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace Meteo::Metpv {

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int DaysBefore(int fromMonth, int month) {
    int n = 0;
    for (int m = fromMonth; m < month && m <= 12; ++m) {
        n += kMonthDays[m - 1];
    }
    return n;
}

bool IsSeries(int yearKind) {
    return yearKind == 1 || yearKind == 2;
}

// The folder is joined after formatting, so a percent sign in it is not taken as a format. Pattern
// and number together must fit 31 characters, as snprintf cuts off the rest.
std::string Format(const char* pattern, const std::string& folder, int station) {
    char number[32];
    std::snprintf(number, sizeof number, pattern, station);
    return folder + number;
}

bool Exists(const std::string& stored) {
    return Platform::Files::FileExists(Platform::Files::NativePath(stored));
}

const char* SeriesPrefix(int yearKind) {
    return yearKind == 1 ? "max" : (yearKind == 2 ? "min" : "mea");
}

} // namespace

// March, April, September and October have no series file, so they count from 1 January like the
// average year, as does kind 10 in all months. 3 February is day 95 of a winter series and day 34
// otherwise. The day is not checked against the month: 29 February counted from January gives 60,
// the number of 1 March. A month outside 1..12 gives 0.
int DayNumber(EMeteoDB kind, int yearKind, int month, int day) {
    if (month < 1 || month > 12) {
        return 0;
    }
    if (IsSeries(yearKind) && kind != 10) {
        if (month >= 5 && month <= 8) {
            return day + DaysBefore(5, month);
        }
        if (month <= 2 || month >= 11) {
            // Days from 1 November to the first of the month: 30 for December, 30 + 31 = 61 for
            // January, 61 + 31 = 92 for February.
            const int offsets[12] = {61, 92, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30};
            return day + offsets[month - 1];
        }
    }
    return day + DaysBefore(1, month);
}

// Day numbers start at 1: day 1 lies at byte 54 (53 for kind 2, 56 for kind 10) and each later day
// 1458 bytes further on.
int32_t RecordOffset(EMeteoDB kind, int dayNumber) {
    const int32_t back = kind == 2 ? 1405 : (kind == 10 ? 1402 : 1404);
    return dayNumber * kRecordLength - back;
}

std::string FileName(const std::string& folder, EMeteoDB kind, int yearKind, int station,
                     int month) {
    const bool summer = month >= 5 && month <= 8;
    const bool winter = month <= 2 || month >= 11;
    switch (kind) {
    case 2:
    case 3: {
        if (yearKind == 1 && (summer || winter)) {
            return Format(summer ? "\\SMAX\\SMAXHOR.%03d" : "\\WMAX\\WMAXHOR.%03d", folder, station);
        }
        if (yearKind == 2 && (summer || winter)) {
            return Format(summer ? "\\SMIN\\SMINHOR.%03d" : "\\WMIN\\WMINHOR.%03d", folder, station);
        }
        if (kind == 2) {
            const std::string name = Format(station <= 690 ? "\\mean1\\MEANHOR.%03d"
                                                           : "\\mean2\\MEANHOR.%03d",
                                            folder, station);
            // This is the one name tested on disk; the others are returned untested, so a missing
            // file shows only when the caller opens it.
            if (Exists(name)) {
                return name;
            }
        }
        return Format("\\MEAN\\MEANHOR.%03d", folder, station);
    }
    case 4:
        if (yearKind == 1 && (summer || winter)) {
            return Format(summer ? "\\smax\\smx%05d.txt" : "\\wmax\\wmx%05d.txt", folder, station);
        }
        if (yearKind == 2 && (summer || winter)) {
            return Format(summer ? "\\smin\\smn%05d.txt" : "\\wmin\\wmn%05d.txt", folder, station);
        }
        return Format("\\mean\\mea%05d.txt", folder, station);
    case 10:
        if (yearKind == 1) {
            return Format("\\多照年\\max%05d.txt", folder, station);
        }
        if (yearKind == 2) {
            return Format("\\寡照年\\min%05d.txt", folder, station);
        }
        return Format("\\平均年\\mea%05d.txt", folder, station);
    default:
        return {};
    }
}

std::string FindSeriesFolder(const std::string& folder, int yearKind) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(Platform::Files::NativePath(folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the choice repeatable when several folders
    // match.
    std::sort(names.begin(), names.end());
    const std::string prefix = SeriesPrefix(yearKind);
    for (const std::string& name : names) {
        const std::string candidate = folder + "\\" + name;
        std::error_code inner;
        // An entry that is a plain file sets inner and is passed over like an empty folder.
        for (fs::directory_iterator it(Platform::Files::NativePath(candidate), inner), end;
             !inner && it != end; it.increment(inner)) {
            if (it->path().filename().string().rfind(prefix, 0) == 0) {
                return candidate;
            }
        }
    }
    return {};
}

std::string SeriesFileIn(const std::string& seriesFolder, int yearKind, int station) {
    if (seriesFolder.empty()) {
        return {};
    }
    const std::string pattern = std::string("\\") + SeriesPrefix(yearKind) + "%05d.txt";
    return Format(pattern.c_str(), seriesFolder, station);
}

TRecordResult ReadDayRecord(HBINFILE file, METPV_Data& out) {
    // Lines 1, 2, 3, 5, 7 and 9 of the record, to the six series with their scales.
    constexpr double kIrradiance = 0.01 * (1 / 3.6);
    // 3.6 MJ make 1 kWh, so an irradiation field of 360 becomes 360 * 0.01 / 3.6 = 1 kWh/m2; a
    // temperature field of 253 becomes 25.3 degC. Dropped lines must still be read, or the later
    // ones would land in the wrong series.
    const struct {
        int series; // -1: a line that is read and dropped
        double scale;
    } lines[9] = {{0, kIrradiance}, {1, kIrradiance}, {2, kIrradiance}, {-1, 0}, {3, 0.1},
                  {-1, 0},          {4, 0.1},         {-1, 0},          {5, 0.01}};
    // Values go into a copy, so a record that fails halfway cannot leave out partly filled; its
    // headers, texts and status carry over.
    METPV_Data day = out;
    for (const auto& line : lines) {
        std::string text;
        if (!BinReadLine(file, text, 255)) {
            return TRecordResult::Short;
        }
        if (line.series < 0) {
            continue;
        }
        auto& series = day.values[static_cast<std::size_t>(line.series)];
        for (std::size_t i = 0; i < series.size(); ++i) {
            // Slot 23 starts at offset 130 and has its flag at 134. A line that ends early gives
            // an empty or shortened field.
            const std::size_t at = 15 + 5 * i;
            const std::string_view field = at < text.size()
                                               ? std::string_view(text).substr(at, 5)
                                               : std::string_view();
            if (i < 24 && field.size() == 5 && field[4] == '1') {
                return TRecordResult::Rejected;
            }
            // Four characters can spell "9e99": a value beyond single
            // precision is no reading, and converting it would be undefined.
            const double value = LeadingNumber(field.substr(0, 4)) * line.scale;
            if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
                return TRecordResult::Rejected;
            }
            series[i] = static_cast<float>(value);
        }
    }
    // One flagged hour rejects the whole day, so a record that gets here has no missing hour.
    day.missing.fill(false);
    out = day;
    return TRecordResult::Read;
}

} // namespace Meteo::Metpv
