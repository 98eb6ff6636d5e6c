/*
 * Builds the texts of the locus results: tab captions, the rows of the impact table and the legend
 * lines. The functions keep no state; translated words come from the loaded language data, and the
 * table rows use FormatHourMinute for their times.
 */
#include "shading/locusresult.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cstdio>

namespace Shadow {

std::string FormatHourMinute(int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

// The index counts from 0, so monthly and pattern tabs show index + 1. The one-day caption ignores
// it and is the one case that reads day.
std::string LocusTabCaption(int periodMode, int index, const TCalcTime& day) {
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimationOutput;
    switch (periodMode) {
    case LocusPeriodSeasons: {
        const std::string* seasons[] = {&t.TabTitleSeason1, &t.TabTitleSeason2,
                                        &t.TabTitleSeason3, &t.TabTitleSeason4};
        // An index outside the four seasons gives an empty caption instead of reading past the
        // array.
        return index >= 0 && index < 4 ? *seasons[index] : std::string();
    }
    case LocusPeriodMonthly:
        return std::to_string(index + 1) + t.TabTitleMonth;
    case LocusPeriodPatterns:
        return std::to_string(index + 1);
    case LocusPeriodOneDay:
        return Localisation::FormatText(t.TabTitleCadDay, day.Start.GetMonth(),
                                        day.Start.GetDay());
    default:
        return {};
    }
}

std::vector<std::array<std::string, 4>> ImpactRows(const TReflectionDay& day) {
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimationOutput;
    // A day not calculated says so first.
    const std::size_t first = day.Calculated ? 0 : 1;
    // Every result has its row, however many the day holds.
    std::vector<std::array<std::string, 4>> rows(
        std::max<std::size_t>(kImpactRows, first + day.Results.size()));
    // A day not calculated keeps this first row even when it has results: two results then go to
    // rows 1 and 2. The no-data row is for calculated days.
    if (!day.Calculated) {
        rows[0] = {t.GridFailed, t.GridHyphen, t.GridHyphen, t.GridHyphen};
    } else if (day.Results.empty()) {
        rows[0] = {t.GridNoData, t.GridHyphen, t.GridHyphen, t.GridHyphen};
        return rows;
    }
    for (std::size_t k = 0; k < day.Results.size() && k + first < rows.size(); ++k) {
        const TReflectionResult& r = day.Results[k];
        rows[k + first] = {r.Name, FormatHourMinute(r.Start.GetHour(), r.Start.GetMinute()),
                   FormatHourMinute(r.End.GetHour(), r.End.GetMinute()),
                   std::to_string(r.Minutes)};
    }
    return rows;
}

std::string LocusLegendLine(int minutes) {
    char text[48];
    // Hours are padded with a space and minutes with a zero: 135 minutes give 2 and 15, shown as
    // 2:15.
    std::snprintf(text, sizeof text, "---- %2d:%02d", minutes / 60, minutes % 60);
    return text;
}

int LocusLegendHeight(int lines) {
    // The 8 is added once for the whole legend, not per line.
    return lines * kLegendLineHeight + 8;
}

} // namespace Shadow
