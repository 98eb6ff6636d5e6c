/*
 * Converts between a stored view and the values of one grid row, and supplies the limits for the
 * row's columns. Unset numbers travel as NaN and unset lengths as dashes, while centre coordinates
 * are texts in the current unit. ReadRow is given the stored view as well, so that the parts a row
 * does not carry survive an edit.
 */
#include "sitetools/viewpointrow.h"

#include "core/unitconverter.h"

#include <cmath>

namespace ViewPointRow {

const char* const kUnsetText = "---";

namespace {

std::string LengthText(double metres) {
    return std::isnan(metres) ? std::string(kUnsetText)
                              : GlobalUnitConverter().LengthToString(metres);
}

// Rounded to the nearest whole number; NaN stays NaN (the setter is skipped).
bool Whole(double value, int& out) {
    // Infinities are refused too, and out is left untouched on failure.
    if (!std::isfinite(value)) {
        return false;
    }
    out = static_cast<int>(std::lround(value));
    return true;
}

} // namespace

// An unset month allows 31. February gives 28, as only the month is known here.
int DayLimit(double month) {
    int m = 0;
    if (!Whole(month, m)) {
        return 31;
    }
    if (m == 2) {
        return 28;
    }
    return (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
}

double ClampDay(double month, double day) {
    // Month 4 with day 31 gives 30. A NaN day compares false and comes back unchanged, and a day
    // below 1 is not raised.
    const int limit = DayLimit(month);
    return day > limit ? limit : day;
}

TRange ColumnRange(int column, double month) {
    switch (column) {
    case kColDirection:
        return {-180, 180, false};
    case kColElevation:
        return {0, 90, false};
    case kColWidth:
        return {0.01, 10000, false};
    case kColMonth:
        return {1, 12, true};
    case kColDay:
        return {1, static_cast<double>(DayLimit(month)), true};
    case kColHour:
        return {0, 23, true};
    case kColMinute:
        return {0, 59, true};
    // The centre columns land here, as they are edited as text and have no numeric range.
    default:
        return {0, 0, false};
    }
}

TRow WriteRow(const TViewInfo& view) {
    const Ttime& t = view.GetTime();
    return {view.GetDirection(),
            view.GetElevation(),
            LengthText(view.GetCenterX()),
            LengthText(view.GetCenterY()),
            view.GetWidth(),
            static_cast<double>(t.GetMonth()),
            static_cast<double>(t.GetDay()),
            static_cast<double>(t.GetHour()),
            static_cast<double>(t.GetMinute())};
}

TViewInfo ReadRow(const TRow& row, const TViewInfo& slot) {
    TViewInfo view = slot;
    view.SetDirection(row.Direction);
    view.SetElevation(row.Elevation);
    const auto& units = GlobalUnitConverter();
    const double cy = units.StringToLength(row.CenterY);
    const double cx = units.StringToLength(row.CenterX);
    // The single width sets both sides, so the window becomes square around the centre.
    view.SetWindow(cx, cy, row.Width);
    // A reference into the copy, so the setters change the view that is returned. An unset cell
    // skips its setter and keeps the slot's value.
    Ttime& t = view.GetTime();
    int value = 0;
    if (Whole(row.Month, value)) {
        t.SetMonth(value);
    }
    if (Whole(row.Day, value)) {
        t.SetDay(value);
    }
    if (Whole(row.Hour, value)) {
        t.SetHour(value);
    }
    if (Whole(row.Minute, value)) {
        t.SetMinute(value);
    }
    return view;
}

} // namespace ViewPointRow
