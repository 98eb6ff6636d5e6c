/*
 * Cuts one text line of hourly weather into fields and stores the numbers in one hour of a day.
 * ParseLine splits the line and hands the views to the Parse of the format, which scales and
 * stores the fields it knows; ParseDay does this for up to 24 lines. FirstBadField walks the same
 * columns through ReadFields, so that a caller can refuse text which Parse would store as 0.
 */
#include "weather/hourlyparser.h"

#include "core/numformat.h"

namespace SimulationSetting::Meteo {

namespace {

// These indexes repeat those in TTmy3::Parse; change both together, or FirstBadField checks other
// columns than the ones stored.
constexpr int kTmy3Fields[] = {4, 7, 10, 31, 46, 43};
constexpr int kUserHourlyFields[] = {0, 1, 2, 3, 4, 5};

bool IsBlankField(std::string_view field) {
    return field.find_first_not_of(" \t") == std::string::npos;
}

// Stores field `index` (scaled) through the setter when the line has it; an
// empty field is a value the line does not give.
template <typename Setter>
void StoreField(TLineFields fields, std::size_t index, double scale,
                Setter set) {
    // The size test comes first because a short line has no element at index.
    if (index < fields.size() && !IsBlankField(fields[index])) {
        set(LeadingNumber(fields[index]) * scale);
    }
}

} // namespace

// The views point into the characters of line, which must outlive them. For example "a,,b," gives
// a, an empty field and b, and an empty line gives no fields.
void TParser::SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    // One pass over the characters: a TMY3 line has some seventy short fields.
    const char* start = line.data();
    const char* const end = start + line.size();
    for (const char* p = start; p != end; ++p) {
        if (*p == ',') {
            fields.emplace_back(start, static_cast<std::size_t>(p - start));
            start = p + 1;
        }
    }
    // A last comma ends the line without an empty field after it.
    if (start != end) {
        fields.emplace_back(start, static_cast<std::size_t>(end - start));
    }
}

void TParser::ParseLine(const std::string& line, int hour, TDayData& day) const {
    std::vector<std::string_view> fields;
    SplitFields(line, fields);
    Parse(fields, hour, day);
}

int TParser::FirstBadField(TLineFields fields) const {
    int first = 0;
    // The lowest field wins whatever the order of the list: with bad text in fields 46 and 43 of a
    // TMY3 line, first becomes 47 and then 44.
    for (const int i : ReadFields()) {
        const auto index = static_cast<std::size_t>(i);
        double value = 0;
        if (index < fields.size() && !IsBlankField(fields[index]) &&
            ReadNumberPrefix(fields[index], value) == 0 && (first == 0 || i + 1 < first)) {
            first = i + 1;
        }
    }
    return first;
}

std::span<const int> TTmy3::ReadFields() const {
    return kTmy3Fields;
}

std::span<const int> TUserHourly::ReadFields() const {
    return kUserHourlyFields;
}

void TTmy3::Parse(TLineFields f, int h, TDayData& d) const {
    StoreField(f, 4, 0.001, [&](double v) { d.SetGlobal(h, v); });
    StoreField(f, 7, 0.001, [&](double v) { d.SetDirect(h, v); });
    StoreField(f, 10, 0.001, [&](double v) { d.SetDiffuse(h, v); });
    StoreField(f, 31, 1.0, [&](double v) { d.SetTemperature(h, v); });
    StoreField(f, 46, 1.0, [&](double v) { d.SetWindSpeed(h, v); });
    StoreField(f, 43, 1.0, [&](double v) { d.SetWindDirection(h, v); });
}

void TUserHourly::Parse(TLineFields f, int h, TDayData& d) const {
    StoreField(f, 0, 1.0, [&](double v) { d.SetGlobal(h, v); });
    StoreField(f, 1, 1.0, [&](double v) { d.SetDirect(h, v); });
    StoreField(f, 2, 1.0, [&](double v) { d.SetDiffuse(h, v); });
    StoreField(f, 3, 1.0, [&](double v) { d.SetTemperature(h, v); });
    StoreField(f, 4, 1.0, [&](double v) { d.SetWindSpeed(h, v); });
    StoreField(f, 5, 1.0, [&](double v) { d.SetWindDirection(h, v); });
}

TDayData ParseDay(const TParser& parser, const std::vector<std::string>& lines) {
    TDayData day;
    // Hours without a line keep what a new TDayData holds, and lines after the 24th are ignored.
    for (int i = 0; i < 24 && static_cast<std::size_t>(i) < lines.size(); ++i) {
        parser.ParseLine(lines[static_cast<std::size_t>(i)], i, day);
    }
    return day;
}

std::unique_ptr<TParser> CreateParser(int kind) {
    if (kind == 9) {
        return std::make_unique<TTmy3>();
    }
    if (kind == 13) {
        return std::make_unique<TUserHourly>();
    }
    return nullptr;
}

} // namespace SimulationSetting::Meteo
