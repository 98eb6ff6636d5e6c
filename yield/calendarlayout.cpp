/*
 * Keeps one date and the grid of days around it. Single edits pass through SetDateElement and
 * whole dates through SetCalendarDate; both trim the day to the month, call UpdateCalendar to
 * place the grid and then notify OnChange. The grid rests on monthOffset_, the day number of the
 * first cell below the weekday row, which CellOfDay and DayAt use in opposite directions. Month
 * steps and weekdays are worked out on day counts since 1970.
 */
#include "yield/calendarlayout.h"

#include "core/ttime.h"

#include <algorithm>

namespace PowerControl {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t CalendarDaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so that a leap day falls at the end. 1 January 1970 becomes
    // year 1969 with doy 306, and the sum comes out at 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CalendarCivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February of the following civil
    // year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

CalendarLayout::CalendarLayout() {
    const Ttime today(Ttime::Now());
    year_ = today.GetYear();
    month_ = today.GetMonth();
    day_ = today.GetDay();
    UpdateCalendar();
}

bool CalendarLayout::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Returns 0 for a month outside 1 to 12.
int CalendarLayout::DaysPerMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t CalendarLayout::DayNumber(int year, int month, int day) {
    return CalendarDaysFromCivil(year, month, day);
}

void CalendarLayout::DateOfDayNumber(int64_t dayNumber, int& year, int& month, int& day) {
    CalendarCivilFromDays(dayNumber, year, month, day);
}

int CalendarLayout::DayOfWeek(int year, int month, int day) {
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const int64_t days = CalendarDaysFromCivil(year, month, day);
    // The second modulo keeps days before 1970 in range: day -5 gives -1, then 6, then 7.
    return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

void CalendarLayout::UpdateCalendar() {
    updating_ = true;
    const int w = DayOfWeek(year_, month_, 1);
    const int a = (w - startOfWeek_ + 7) % 7;
    // The 1st goes to column a - 1, or to column 6 when a is 0. With a = 4 the offset is -2, so
    // column 3 of row 1 holds day 1.
    monthOffset_ = a == 0 ? -5 : 2 - a;
    CellOfDay(day_, column_, row_);
    updating_ = false;
}

void CalendarLayout::CellOfDay(int day, int& column, int& row) const {
    const int n = day - monthOffset_;
    column = n % 7;
    row = n / 7 + 1;
}

// Returns 0 for the weekday row, for cells off the grid and for blanks before or after the month.
int CalendarLayout::DayAt(int column, int row) const {
    if (row < 1 || row >= kRows || column < 0 || column >= kColumns) {
        return 0;
    }
    const int n = monthOffset_ + column + 7 * (row - 1);
    return n < 1 || n > DaysThisMonth() ? 0 : n;
}

std::string CalendarLayout::GetCellText(int column, int row) const {
    if (row == 0) {
        return weekdayNames_[static_cast<size_t>(((startOfWeek_ + column) % 7 + 7) % 7)];
    }
    const int day = DayAt(column, row);
    return day == 0 ? std::string() : std::to_string(day);
}

int CalendarLayout::GetDateElement(int element) const {
    switch (element) {
    case Year:
        return year_;
    case Month:
        return month_;
    case Day:
        return day_;
    default:
        return -1;
    }
}

// Values that are out of range or equal to the current one return early, without a notification.
void CalendarLayout::SetDateElement(int element, int value) {
    if (value < 1) {
        return;
    }
    int year = year_;
    int month = month_;
    int day = day_;
    switch (element) {
    case Year:
        if (value == year_) {
            return;
        }
        year = value;
        break;
    case Month:
        if (value > 12 || value == month_) {
            return;
        }
        month = value;
        break;
    case Day:
        if (value > DaysThisMonth() || value == day_) {
            return;
        }
        day = value;
        break;
    default:
        return;
    }
    year_ = year;
    month_ = month;
    // Changing 31 January to February lands on 28 or 29 instead of failing.
    day_ = std::min(day, DaysPerMonth(year, month));
    useCurrentDate_ = false;
    UpdateCalendar();
    Changed();
}

void CalendarLayout::SetCalendarDate(int year, int month, int day) {
    year_ = std::max(1, year);
    month_ = std::clamp(month, 1, 12);
    day_ = std::clamp(day, 1, DaysPerMonth(year_, month_));
    UpdateCalendar();
    Changed();
}

// Switching on loads today's date without calling OnChange; switching off keeps the date shown.
void CalendarLayout::SetUseCurrentDate(bool use) {
    if (use == useCurrentDate_) {
        return;
    }
    useCurrentDate_ = use;
    if (use) {
        const Ttime today(Ttime::Now());
        year_ = today.GetYear();
        month_ = today.GetMonth();
        day_ = today.GetDay();
        UpdateCalendar();
    }
}

void CalendarLayout::SetStartOfWeek(int start) {
    if (start < 1 || start > 7) {
        startOfWeek_ = 1;
        return;
    }
    if (start != startOfWeek_) {
        startOfWeek_ = start;
        UpdateCalendar();
    }
}

void CalendarLayout::ChangeMonth(int delta) {
    const int wanted = day_;
    // The delta is in days, counted from the month's edge: +1 from 31 January reaches 1 February,
    // and -1 from 1 March the end of February. The old day is then restored as far as the new
    // month allows.
    const int from = delta < 1 ? 1 : DaysThisMonth();
    int year = 0;
    int month = 0;
    int day = 0;
    CalendarCivilFromDays(CalendarDaysFromCivil(year_, month_, from) + delta, year, month, day);
    if (year < 1) {
        return;
    }
    SetCalendarDate(year, month, std::min(wanted, DaysPerMonth(year, month)));
}

void CalendarLayout::NextYear() {
    if (IsLeapYear(year_) && month_ == 2 && day_ == 29) {
        // Moves off 29 February while the year is still a leap year, so OnChange fires once for
        // the day and once for the year.
        SetDateElement(Day, 28);
    }
    SetDateElement(Year, year_ + 1);
}

void CalendarLayout::PrevYear() {
    if (IsLeapYear(year_) && month_ == 2 && day_ == 29) {
        SetDateElement(Day, 28);
    }
    // From year 1 the value is 0, which SetDateElement ignores.
    SetDateElement(Year, year_ - 1);
}

// Accepts weekday and blank cells too; Click ignores them because DayAt gives 0 there.
bool CalendarLayout::SelectCell(int column, int row) {
    if (ReadOnly && !updating_) {
        return false;
    }
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
        return false;
    }
    column_ = column;
    row_ = row;
    return true;
}

void CalendarLayout::Click() {
    const int day = DayAt(column_, row_);
    if (day != 0) {
        SetDateElement(Day, day);
    }
}

void CalendarLayout::Resize(int clientWidth, int clientHeight, int lineWidth) {
    lineWidth_ = std::max(0, lineWidth);
    // Seven columns share what six lines leave: a width of 216 with 1-pixel lines gives 30 each.
    columnWidth_ = std::max(0, (clientWidth - 6 * lineWidth_) / 7);
    rowHeight_ = std::max(0, (clientHeight - 6 * lineWidth_) / 7);
}

bool CalendarLayout::MouseToCell(int x, int y, int& column, int& row) const {
    column = -1;
    row = -1;
    // A line belongs to the cell before it: with 30-pixel columns and 1-pixel lines, x = 30 is
    // column 0 and x = 31 column 1.
    const int cw = columnWidth_ + lineWidth_;
    const int rh = rowHeight_ + lineWidth_;
    if (x < 0 || y < 0 || cw <= 0 || rh <= 0 || x >= cw * kColumns || y >= rh * kRows) {
        return false;
    }
    column = x / cw;
    row = y / rh;
    return true;
}

void CalendarLayout::Changed() {
    if (OnChange) {
        OnChange();
    }
}

} // namespace PowerControl
