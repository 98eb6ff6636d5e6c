#pragma once
// The month calendar of the output-control dialog without its window: a 7 x 7
// grid whose row 0 holds the weekday names and rows 1 to 6 the days of the
// month shown, the date it shows, the current cell and the navigation by day,
// month and year. The week starts on a weekday of choice (1 Monday .. 7
// Sunday); weekday names are indexed Sunday first.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace PowerControl {

class CalendarLayout {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 7;

    enum TDateElement { Year = 1, Month = 2, Day = 3 };

    // Today's date, week starting on Monday.
    CalendarLayout();

    // Fired after the date changed.
    std::function<void()> OnChange;

    // Rebuilds the month offset and moves the current cell to the date's day.
    void UpdateCalendar();

    // Row 0: the weekday name at (start of week + column) mod 7; other rows the
    // day number, or empty outside the month.
    std::string GetCellText(int column, int row) const;
    // The day of a cell; 0 for the weekday row and cells outside the month.
    int DayAt(int column, int row) const;
    // The cell of a day of the month shown.
    void CellOfDay(int day, int& column, int& row) const;

    // 1 year, 2 month, 3 day; -1 for other selectors.
    int GetDateElement(int element) const;
    // Values below 1 are ignored; a month above 12 or a day beyond the month is
    // ignored. A new year or month keeps the day when the month has it and
    // takes the month's last day otherwise (31 January to February gives the
    // 29th in a leap year), so the date is always a real one.
    void SetDateElement(int element, int value);
    // The date shown; the day is brought into its month.
    void SetCalendarDate(int year, int month, int day);
    // True once a date element was set: the date is then worth storing.
    bool StoreCalendarDate() const { return !useCurrentDate_; }
    bool UseCurrentDate() const { return useCurrentDate_; }
    // Turning it on shows today again.
    void SetUseCurrentDate(bool use);

    int StartOfWeek() const { return startOfWeek_; }
    // Outside 1..7: 1, without rebuilding.
    void SetStartOfWeek(int start);
    int MonthOffset() const { return monthOffset_; }

    // Keeps the day, or the month's last day when the month reached lacks it.
    void ChangeMonth(int delta);
    void NextMonth() { ChangeMonth(1); }
    void PrevMonth() { ChangeMonth(-1); }
    // 29 February becomes the 28th first.
    void NextYear();
    void PrevYear();

    static bool IsLeapYear(int year);
    static int DaysPerMonth(int year, int month);
    int DaysThisMonth() const { return DaysPerMonth(year_, month_); }
    // 1 Sunday .. 7 Saturday.
    static int DayOfWeek(int year, int month, int day);
    // Days since 1970-01-01 of a Gregorian date, and back.
    static int64_t DayNumber(int year, int month, int day);
    static void DateOfDayNumber(int64_t dayNumber, int& year, int& month, int& day);

    // The current cell; a click on a day cell makes that day the date's day.
    int CurrentColumn() const { return column_; }
    int CurrentRow() const { return row_; }
    // Moves the current cell (read-only refuses while not rebuilding); false
    // when refused or outside the grid.
    bool SelectCell(int column, int row);
    void Click();

    bool ReadOnly = false;

    // Cell sizes for a client area: (client - 6 x line) / 7, truncated.
    void Resize(int clientWidth, int clientHeight, int lineWidth);
    int ColumnWidth() const { return columnWidth_; }
    int RowHeight() const { return rowHeight_; }
    int LineWidth() const { return lineWidth_; }
    // The cell under a client point; false (column and row -1) outside the grid.
    bool MouseToCell(int x, int y, int& column, int& row) const;

    // Short weekday names, Sunday first.
    void SetWeekdayNames(const std::array<std::string, 7>& names) { weekdayNames_ = names; }

private:
    void Changed();

    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
    int startOfWeek_ = 1;
    int monthOffset_ = 0;
    int column_ = 0;
    int row_ = 1;
    bool useCurrentDate_ = true;
    bool updating_ = false;
    int columnWidth_ = 0;
    int rowHeight_ = 0;
    int lineWidth_ = 1;
    std::array<std::string, 7> weekdayNames_{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

} // namespace PowerControl
