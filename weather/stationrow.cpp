/*
 * Turns the bytes of station, prefecture and user station files into rows. The table readers pass
 * each line through ForEachLine, which decodes and cuts it, and LineFields, which walks it with
 * ReadCsvField; ParseStationLine then picks columns by layout and refuses lines it cannot use. For
 * Japanese kinds the prefecture rows must be parsed first, since ParseStationText fills areas from
 * them. User files take another path: ParseStationList splits each line and a converter fills the
 * row column by column, lenient where the table reader is strict.
 */
#include "weather/stationrow.h"

#include "core/numformat.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

namespace Codec = Platform::Codec;

constexpr std::size_t kMaxLine = 299;
constexpr int kMaxField = 299;

// Serves both as the fallback for decoding a file and as the measure of the byte limits, so the
// two stay in step.
Codec::TCodePage StationCodePage() {
    return Platform::IsJapaneseEdition() ? Codec::TCodePage::Cp932 : Codec::TCodePage::Cp1252;
}

// A text of a line in UTF-8 as far as its bytes in the code page fit.
std::string StationText(std::string_view utf8, std::size_t maxBytes = kMaxField) {
    return Codec::TruncateEncoded(utf8, maxBytes, StationCodePage());
}

// Strips spaces and tabs only. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// A whole decimal number in 32 bits, blanks around it allowed.
bool StrictInt(std::string_view text, int32_t& value) {
    std::string_view s = TrimBlanks(text);
    // from_chars takes a minus but no plus, so the plus is removed by hand; without the inner test
    // "+-5" would then pass as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') {
            return false;
        }
    }
    if (s.empty()) {
        return false;
    }
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number too large for 32 bits sets ec; leftover text such as the ".7" of "12.7" leaves end
    // short. Either refuses the text, and value stays as it was.
    if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    value = v;
    return true;
}

// The integer at the start of the text as atol reads it ("12.7" gives 12),
// clamped to 32 bits; 0 when none.
int32_t LeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // The cap keeps v * 10 within 64 bits however many digits follow, and still lies outside
        // the 32-bit range, so the clamp below works for both signs: "99999999999" stops at
        // 4294967296 and gives 2147483647.
        v = std::min<int64_t>(v * 10 + (text[i] - '0'), int64_t{1} << 32);
        ++i;
    }
    v = negative ? -v : v;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The lines of the text in UTF-8, in the form the text reader tells (the
// edition's code page when it is none of the Unicode forms); an overlong line
// keeps what its first 299 bytes in the code page hold.
template <typename Fn> void ForEachLine(std::string_view bytes, Fn&& fn) {
    for (const std::string& line : Platform::TextFile::Read(bytes, StationCodePage()).Lines) {
        // UTF-8 never takes fewer bytes than the code page.
        fn(line.size() > kMaxLine ? StationText(line, kMaxLine) : line);
    }
}

// The fields of a line, column 1 first; the line's NUL-free prefix only.
std::vector<std::string> LineFields(std::string_view line, std::size_t count) {
    std::vector<std::string> fields;
    fields.reserve(count);
    // Once the line is used up, ReadCsvField stays at its end and gives "", so the result has
    // exactly count fields and callers may index up to count - 1 on a short line.
    int position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        fields.push_back(ReadCsvField(line, position));
    }
    return fields;
}

// Quotes are already dropped here, so a quoted # at the start counts too; a blank before it does
// not.
bool IsComment(const std::string& firstField) {
    return !firstField.empty() && firstField.front() == '#';
}

// Degrees + minutes / 60 in extended precision.
double Coordinate(const std::string& degrees, const std::string& minutes) {
    // 35 and 30 give 35.5. The hemisphere sign is applied by the caller after the sum, so that it
    // covers the minutes as well.
    const long double d = LeadingNumber(degrees);
    const long double m = LeadingNumber(minutes);
    return static_cast<double>(d + m / 60.0L);
}

} // namespace

std::string ReadCsvField(std::string_view text, int& position) {
    std::string field;
    if (position < 0) {
        position = 0;
    }
    auto at = static_cast<std::size_t>(position);
    bool quoted = false;
    int copied = 0;
    while (copied < kMaxField) {
        // The end of the text reads as NUL, so it and a NUL inside the text leave the loop the
        // same way, without moving past it.
        const char c = at < text.size() ? text[at] : '\0';
        if (c == '\0' || c == '\r' || c == '\n') {
            break;
        }
        // Commas between quotes are ordinary characters: from "a,b",c the first call gives a,b and
        // leaves position at 6, on the c.
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            ++at;
            break;
        } else {
            field += c;
            ++copied;
        }
        ++at;
    }
    position = static_cast<int>(at);
    return field;
}

namespace Meteo {

// Kinds that share a column order share a layout. For a kind that falls to None, ParseStationLine
// refuses every line.
TStationLayout StationLayoutOf(EMeteoDB kind) {
    switch (kind) {
    case 0:
    case 1:
    case 12:
        return TStationLayout::A;
    case 2:
    case 3:
        return TStationLayout::B;
    case 4:
    case 10:
        return TStationLayout::C;
    case 5:
    case 7:
        return TStationLayout::D;
    default:
        return TStationLayout::None;
    }
}

std::string GetPrefectureFileName() {
    return Platform::IsJapaneseEdition() ? "Meteo_data\\県データ.CSV" : "Meteo_data\\KenData.CSV";
}

std::vector<Tken_data> ParsePrefectureText(std::string_view bytes) {
    std::vector<Tken_data> rows;
    ForEachLine(bytes, [&rows](std::string_view line) {
        const auto f = LineFields(line, 5);
        if (IsComment(f[0])) {
            return;
        }
        Tken_data row;
        // Codes are read from the first four characters only: "12345" gives 1234. Text without a
        // leading number gives 0, and the row is kept.
        row.prefectureCode = LeadingInt(std::string_view(f[1]).substr(0, 4));
        row.prefectureName = StationText(f[2], 99);
        row.regionName = StationText(f[3], 99);
        row.regionIndex = LeadingInt(std::string_view(f[4]).substr(0, 4));
        rows.push_back(std::move(row));
    });
    return rows;
}

bool ParseStationLine(std::string_view line, TStationLayout layout, Ttiten_data& row) {
    const auto f = LineFields(line, 12);
    if (IsComment(f[0]) || layout == TStationLayout::None) {
        return false;
    }
    // Texts a layout does not name keep these construction values.
    std::string region = "-1", area = "-1", hourly = "-1";
    // The flags start as "0", so layouts without flag columns leave the coordinates unnegated.
    std::string place, areaName;
    std::string south = "0", latDeg = "0", latMin = "0";
    std::string west = "0", lonDeg = "0", lonMin = "0";
    std::string elevation = "-9999";
    switch (layout) {
    case TStationLayout::A:
        area = f[1], place = f[2], latDeg = f[3], latMin = f[4], lonDeg = f[5], lonMin = f[6];
        elevation = f[7];
        break;
    // B and C have the same columns except the second, which is the region in B and the area code
    // in C. The other one stays -1 until ParseStationText looks it up.
    case TStationLayout::B:
    case TStationLayout::C:
        (layout == TStationLayout::B ? region : area) = f[1];
        place = f[2], hourly = f[3], latDeg = f[4], latMin = f[5], lonDeg = f[6], lonMin = f[7];
        elevation = f[8];
        break;
    case TStationLayout::D:
        area = f[1], place = f[2], areaName = f[3], region = f[4], south = f[5];
        latDeg = f[6], latMin = f[7], west = f[8], lonDeg = f[9], lonMin = f[10];
        elevation = f[11];
        break;
    case TStationLayout::None:
        return false;
    }
    Ttiten_data next;
    // An empty column is no whole number, so blank lines and lines with headings in these columns
    // end here. The "-1" defaults pass, which is why they are numbers in text form.
    if (!StrictInt(region, next.regionIndex) || !StrictInt(area, next.areaCode) ||
        !StrictInt(hourly, next.hourlyNo)) {
        return false;
    }
    next.placeName = StationText(place);
    next.areaName = StationText(areaName);
    next.latitude = Coordinate(latDeg, latMin);
    // Only the exact text "1" negates: 33 and 52 with the flag set give about -33.867.
    if (south == "1") {
        next.latitude = -next.latitude;
    }
    next.longitude = Coordinate(lonDeg, lonMin);
    if (west == "1") {
        next.longitude = -next.longitude;
    }
    next.elevation = LeadingNumber(elevation);
    // A position or elevation that is infinite or not a number drops the whole line, so distance
    // searches over these rows get finite values.
    if (!std::isfinite(next.latitude) || !std::isfinite(next.longitude) ||
        !std::isfinite(next.elevation)) {
        return false;
    }
    // The row is handed over only after all checks; on false the caller's row is unchanged.
    row = std::move(next);
    return true;
}

std::vector<Ttiten_data> ParseStationText(std::string_view bytes, EMeteoDB kind,
                                          const std::vector<Tken_data>& prefectures) {
    const TStationLayout layout = StationLayoutOf(kind);
    const bool japanese = IsInCategory(kind, 3);
    std::vector<Ttiten_data> rows;
    ForEachLine(bytes, [&](std::string_view line) {
        Ttiten_data row;
        if (!ParseStationLine(line, layout, row)) {
            return;
        }
        if (japanese) {
            // Layout B finds its row by region and takes the region's name and index as area; the
            // others find it by prefecture code and gain the region index. The first match wins,
            // so the order of the prefecture file matters. Without a match the station keeps what
            // its line gave.
            for (const Tken_data& p : prefectures) {
                if (layout == TStationLayout::B && p.regionIndex == row.regionIndex) {
                    row.areaName = p.regionName;
                    row.areaCode = p.regionIndex;
                    break;
                }
                if (layout != TStationLayout::B && p.prefectureCode == row.areaCode) {
                    row.regionIndex = p.regionIndex;
                    row.areaName = p.prefectureName;
                    break;
                }
            }
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

} // namespace Meteo

std::vector<Ttiten_data> ParseStationList(std::string_view bytes, TStationRowConverter converter) {
    std::vector<Ttiten_data> rows;
    // No line is cut to 299 bytes or skipped as a comment here: each line read yields a row, so
    // positions in the result follow the lines.
    for (const std::string& line : Platform::TextFile::Read(bytes, StationCodePage()).Lines) {
        rows.push_back(converter(SplitQuotedText(line, ',', '"', '"')));
    }
    return rows;
}

std::vector<Ttiten_data> ReadStationList(const std::string& fileName,
                                         TStationRowConverter converter) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(Platform::Files::NativePath(fileName), bytes)) {
        return {};
    }
    return ParseStationList(bytes, converter);
}

namespace {

// Column n (counted from 1) of the fields, or nullptr past the line's end.
const std::string* Column(const std::vector<std::string>& fields, std::size_t n) {
    // n is tested against 0 first because n - 1 would wrap around. The pointer is valid only while
    // the vector is unchanged.
    return n >= 1 && n <= fields.size() ? &fields[n - 1] : nullptr;
}

// A missing column leaves out alone, but one that is present and empty sets it to 0.
void SetInt(const std::vector<std::string>& f, std::size_t n, int32_t& out) {
    if (const std::string* s = Column(f, n)) {
        out = LeadingInt(*s);
    }
}

void SetNumber(const std::vector<std::string>& f, std::size_t n, double& out) {
    if (const std::string* s = Column(f, n)) {
        const double v = LeadingNumber(*s);
        // A value that is not finite becomes 0 and the row stays, where ParseStationLine would
        // drop the line.
        out = std::isfinite(v) ? v : 0.0;
    }
}

void SetText(const std::vector<std::string>& f, std::size_t n, std::string& out) {
    if (const std::string* s = Column(f, n)) {
        // npos lifts the default limit of 299 bytes.
        out = StationText(*s, std::string::npos);
    }
}

// Degrees and minutes of columns d and d + 1, negated together when the flag
// column holds 1; a coordinate whose columns are all missing keeps its value.
void SetCoordinate(const std::vector<std::string>& f, std::size_t flag, std::size_t d,
                   double& out) {
    if (!Column(f, d)) {
        return;
    }
    // Missing minutes or a missing flag count as 0, so degrees alone still give a coordinate. 45
    // and 30 with flag 1 give -45.5.
    double degrees = 0, minutes = 0;
    SetNumber(f, d, degrees);
    SetNumber(f, d + 1, minutes);
    int32_t sign = 0;
    SetInt(f, flag, sign);
    const long double v = degrees + static_cast<long double>(minutes) / 60.0L;
    out = static_cast<double>(sign == 1 ? -v : v);
}

} // namespace

Ttiten_data UserStationRow(const std::vector<std::string>& fields) {
    Ttiten_data row;
    SetInt(fields, 1, row.areaCode);
    SetText(fields, 2, row.placeName);
    SetText(fields, 3, row.areaName);
    SetInt(fields, 4, row.regionIndex);
    // The arguments are the flag column and the degrees column; the minutes are read from the
    // column after the degrees, here 7 and below 10.
    SetCoordinate(fields, 5, 6, row.latitude);
    SetCoordinate(fields, 8, 9, row.longitude);
    SetNumber(fields, 11, row.elevation);
    return row;
}

Ttiten_data UserHourlyStationRow(const std::vector<std::string>& fields) {
    Ttiten_data row;
    SetInt(fields, 1, row.hourlyNo);
    SetInt(fields, 2, row.regionIndex);
    SetText(fields, 3, row.areaName);
    SetText(fields, 4, row.placeName);
    // These degrees carry their own sign, so no flag or minutes are combined. The area code has no
    // column and keeps its construction value.
    SetNumber(fields, 5, row.latitude);
    SetNumber(fields, 6, row.longitude);
    SetNumber(fields, 7, row.elevation);
    return row;
}
