/*
 * Picks one month's value out of the stored text line of a weather element, and supplies the time
 * configuration with a fallback.
 */
#include "model/setubi.h"

#include "core/numformat.h"

namespace {

constexpr double kNoValue = 1e-10;

// Leading fields of a station's line before the January value.
int LeadingFields(bool japanese, int element) {
    if (japanese) {
        if (element == 0 || element == 4 || element == 5) {
            return 4;
        }
        // The irradiation files are station tables: months after the elevation.
        if (element == 1 || element == 2) {
            return 7;
        }
        return 0;
    }
    return (element >= 0 && element <= 3) ? 7 : 0;
}

} // namespace

double Tsetubi::GetMonthlyMeteo(int month, int element) const {
    if (month < 1 || month > 12 || element < 0 ||
        element >= static_cast<int>(monthlyMeteoLines.size())) {
        return kNoValue;
    }
    const std::string& line = monthlyMeteoLines[element];
    if (line.empty() || line.find(',') == std::string::npos) {
        return kNoValue;
    }
    const auto fields = SplitQuotedText(line, ',', '"', '"');
    // With seven leading fields, month 1 reads index 8 and month 12 index 19; a shorter line gives
    // kNoValue for the months it lacks.
    const std::size_t index = month + LeadingFields(Meteo::IsInCategory(meteoDB, 3), element);
    if (index >= fields.size()) {
        return kNoValue;
    }
    return LeadingNumber(fields[index]);
}

const TTimeConfig& Tsetubi::GetTimeConfig() const {
    // Built on the first call and shared by all objects without a configuration, so the returned
    // reference outlives the call.
    static const TTimeConfig defaultConfig;
    return timeConfig ? *timeConfig : defaultConfig;
}
