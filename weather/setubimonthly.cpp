// The chosen station's lines of the monthly-mean data files.

#include "model/setubi.h"

#include "core/folders.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/tolerance.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "weather/meteodb.h"
#include "weather/stationgeometry.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// The kind's data file of the element, or "" when the list has none.
std::string MonthlyFile(Meteo::EMeteoDB kind, int element) {
    const auto names = Meteo::GetDataFileNames(kind);
    // An element outside the kind's list gives an empty path, which DataLines reports as
    // unreadable, so callers need no range check of their own.
    if (element < 0 || static_cast<std::size_t>(element) >= names.size()) {
        return {};
    }
    // Kinds 8 and 13 have their files in the documents folder; the files of the other kinds lie
    // beside the program.
    const std::string folder = kind == 8 || kind == 13 ? GetDocumentDir() : ProgramFolder();
    return Platform::Files::NativePath(folder + "\\" + names[static_cast<std::size_t>(element)]);
}

// The data lines of the file (empty and "#" lines left out), UTF-8; false
// when it cannot be read.
bool DataLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (path.empty() || !Platform::Files::ReadWholeFile(path, bytes)) {
        return false;
    }
    for (std::string& line : Platform::TextFile::Read(bytes).Lines) {
        if (!line.empty() && line.front() != '#') {
            lines.push_back(std::move(line));
        }
    }
    return true;
}

// Accepts a field only when all of it is one finite number. Outer spaces and one leading plus are
// stripped first because from_chars takes neither. " +35.5 " gives 35.5, while "35.5N", "" and
// "nan" fail and leave out unchanged.
bool StrictFloat(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// Tells LoadMonthlyMeteoLine which field of a data line to compare, and with which of its two
// search texts.
struct TKeyRule {
    std::size_t field; // the key field
    bool byNearestKey; // compared with the nearest data key, else placeName
};

// In the Japanese kinds elements 0 and 4 to 9 go by the nearest key in field 0, and 1 to 3 by
// place name. In the others only elements 0, 2 and 3 go by the nearest key; what remains looks for
// the place name in field 0.
TKeyRule KeyRule(bool japanese, int element) {
    if (japanese) {
        switch (element) {
        case 0:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            return {0, true};
        case 1:
        case 2:
        case 3:
            return {2, false}; // station tables: the name is field 2
        default:
            return {0, false};
        }
    }
    return {0, element == 0 || element == 2 || element == 3};
}

} // namespace

// Scans the file of element 0 and returns field 0 of the line whose position is nearest to the
// station. The result is "0" when the file cannot be read or no line qualifies. Of two equally
// near lines the first stays.
std::string Tsetubi::FindNearestDataKey() const {
    std::vector<std::string> lines;
    if (!DataLines(MonthlyFile(meteoDB, 0), lines)) {
        return "0";
    }
    const bool japanese = Meteo::IsInCategory(meteoDB, 3);
    // A shorter line is skipped, which also guarantees that fields 1 to 6 exist when they are
    // parsed below.
    const std::size_t minFields = japanese ? 16 : 19;
    const Meteo::TUnitVector station = Meteo::UnitVector(stationLatitude, stationLongitude);
    double best = Meteo::kInitialMeasure;
    std::string key = "0";
    for (const std::string& line : lines) {
        const auto f = SplitQuotedText(line, ',', '"', '"');
        if (f.size() < minFields) {
            continue;
        }
        std::array<float, 6> v{};
        bool numbers = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            numbers = numbers && StrictFloat(f[i + 1], v[i]);
        }
        if (!numbers) {
            continue; // a bad line is skipped; the key found so far stays
        }
        double lat, lon;
        // Fields 1 to 4 are degrees and minutes of latitude, then of longitude: 35 and 30 give
        // 35.5. Fields 5 and 6 play no part here, yet they too must be numbers for the line to
        // count.
        if (japanese) {
            lat = v[0] + v[1] / 60.0f;
            lon = v[2] + v[3] / 60.0f;
        } else {
            // Here fields 1 and 4 are sign flags, where 1 makes the coordinate negative. Fields 1,
            // 33, 30 give a latitude of -33.5.
            lat = v[1] + v[2] / 60.0f;
            lon = v[4] + v[5] / 60.0f;
            if (IsEqualCoarse(v[0], 1)) {
                lat = -lat;
            }
            if (IsEqualCoarse(v[3], 1)) {
                lon = -lon;
            }
        }
        const double measure = Meteo::ChordMeasure(station, Meteo::UnitVector(lat, lon));
        if (measure < best) {
            key = f[0];
            best = measure;
            // A match this close ends the scan, so a still closer line further down is not looked
            // for.
            if (measure < Meteo::kCloseEnoughMeasure) {
                break;
            }
        }
    }
    return key;
}

// The stored line is cleared before the file is read, so a failed load leaves it empty rather than
// holding the last station's data. The first matching line is kept whole and unparsed.
bool Tsetubi::LoadMonthlyMeteoLine(int element, const std::string& nearestKey) {
    if (element < 0 || static_cast<std::size_t>(element) >= monthlyMeteoLines.size()) {
        return false;
    }
    std::string& target = monthlyMeteoLines[static_cast<std::size_t>(element)];
    target.clear();
    std::vector<std::string> lines;
    if (!DataLines(MonthlyFile(meteoDB, element), lines)) {
        return false;
    }
    const TKeyRule rule = KeyRule(Meteo::IsInCategory(meteoDB, 3), element);
    const std::string& wanted = rule.byNearestKey ? nearestKey : placeName;
    for (const std::string& line : lines) {
        const auto f = SplitQuotedText(line, ',', '"', '"');
        if (f.size() > rule.field && f[rule.field] == wanted) {
            target = line;
            break;
        }
    }
    return !target.empty();
}

// Needs the kind, the place name and the station position to be set already, as the search keys
// come from them. All lines are emptied first because elements that the kind does not read would
// otherwise keep lines of an earlier kind.
void Tsetubi::LoadMonthlyMeteo() {
    for (std::string& line : monthlyMeteoLines) {
        line.clear();
    }
    const std::string key = FindNearestDataKey();
    const bool japanese = Meteo::IsInCategory(meteoDB, 3);
    for (int e = 0; e < static_cast<int>(monthlyMeteoLines.size()); ++e) {
        bool reads;
        // Tested before the category, so kind 12 follows its own list whatever categories it
        // belongs to.
        if (meteoDB == 12) {
            reads = e == 0 || e == 2 || e == 4 || e == 5 || e == 10 || e == 11;
        } else if (japanese) {
            reads = e != 9;
        } else {
            reads = e <= 6;
        }
        if (reads) {
            // The result is not needed: an element without a match stays empty and the others are
            // still loaded.
            LoadMonthlyMeteoLine(e, key);
        }
    }
}
