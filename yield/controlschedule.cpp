/*
 * Spreads one day's pattern over a year by stepping away from the selected day in both directions,
 * and reports the first reason why the control cannot be applied to stored results. The repetition
 * computes with plain dates and day numbers and turns a date into a 2016 key only when writing it.
 */
#include "yield/controlschedule.h"

#include "yield/calendarlayout.h"

#include <algorithm>

namespace PowerControl {

namespace {

struct TRepeatDate {
    int year;
    int month;
    int day;
    int64_t Number() const { return CalendarLayout::DayNumber(year, month, day); }
};

// The base moved by n steps of the kind; months keep the day of month,
// shortened to the month's last day. Plain dates, so that no step depends on
// the range of the clock type.
TRepeatDate RepeatStep(const TRepeatDate& base, int kind, int n) {
    TRepeatDate date{};
    if (kind == RepeatMonthly) {
        // Counting months from zero makes year changes plain division. January 2024 with n = -1
        // gives 24287, which is year 2023 and remainder 11, so December.
        const int month0 = base.year * 12 + (base.month - 1) + n;
        date.year = month0 / 12;
        date.month = month0 % 12 + 1;
        date.day = std::min(base.day, CalendarLayout::DaysPerMonth(date.year, date.month));
        return date;
    }
    // A kind that is neither monthly nor weekly steps by single days.
    const int64_t days = kind == RepeatWeekly ? 7LL * n : n;
    CalendarLayout::DateOfDayNumber(base.Number() + days, date.year, date.month, date.day);
    return date;
}

} // namespace

int RepeatPatternInYear(TOutputPowerControl& control, const Ttime& selectedDay, int displayedYear,
                        int kind, const Ttime& start, const Ttime& end, int32_t id) {
    if (displayedYear < kFirstCalendarYear || displayedYear > kLastCalendarYear ||
        selectedDay.GetDay() >
            CalendarLayout::DaysPerMonth(displayedYear, selectedDay.GetMonth())) {
        return 0; // 29 February in a year without it, or a year outside the calendar
    }
    const TRepeatDate base{displayedYear, selectedDay.GetMonth(), selectedDay.GetDay()};
    const int64_t first =
        CalendarLayout::DayNumber(start.GetYear(), start.GetMonth(), start.GetDay());
    const int64_t last = CalendarLayout::DayNumber(end.GetYear(), end.GetMonth(), end.GetDay());
    int written = 0;
    // Returns the day number even when nothing is written, so the loops below can pass over
    // skipped dates and still see when they reach the limit.
    auto visit = [&](int n) {
        const TRepeatDate candidate = RepeatStep(base, kind, n);
        const int64_t at = candidate.Number();
        // A shortened date is not a real repetition: from the 31st, the step into April gives the
        // 30th and is left out.
        const bool sameDay = kind != RepeatMonthly || candidate.day == base.day;
        if (sameDay && first <= at && at <= last) {
            control.SetPatternIdOfDay(
                Ttime(kReferenceYear, candidate.month, candidate.day, 0, 0, 0), id);
            ++written;
        }
        return at;
    };
    // Weekly from 10 March within 1 to 31 March, this loop writes the 17th, 24th and 31st. The
    // backward loop writes the 3rd and stops in February, so the result is 4.
    if (base.Number() <= last) {
        for (int n = 1; visit(n) < last; ++n) {
        }
    }
    if (first <= base.Number()) {
        for (int n = -1; visit(n) > first; --n) {
        }
    }
    return written;
}

TReflectCheck CheckReflect(const TOutputPowerControl& control, bool noResults) {
    if (noResults) {
        return ReflectNotCalculated;
    }
    if (control.GetPvCapacity(-1) < 0.0004) {
        return ReflectOldData;
    }
    // With control off the capacity settings have no say, so their checks are passed over.
    if (!control.Enabled) {
        return ReflectPossible;
    }
    if (!control.IsTargetAvailable()) {
        return ReflectPcsSetting;
    }
    if (!control.IsUserCapacitySet()) {
        return ReflectUserSetting;
    }
    if (!control.IsRatioAcceptable()) {
        return ReflectCapacityGap;
    }
    return ReflectPossible;
}

} // namespace PowerControl
