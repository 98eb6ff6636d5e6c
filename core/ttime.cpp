/*
 * Holds a point in time twice, as fields and as a count of seconds, and converts between the two.
 * A field setter stores its value and calls UpdateSeconds, which computes the total and notifies;
 * most setters then call UpdateFields, which derives the fields again and so carries any overflow
 * into the larger units. SetTotalSeconds goes the other way and notifies last. IsDuration switches
 * both conversions to plain lengths of time.
 */
#include "core/ttime.h"

#include <array>
#include <ctime>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerYear = 31536000; // 365 days

// Days before each month, months 1..14 (13 and 14 are January and February of
// the following year); index 0 is unused.
constexpr std::array<int32_t, 15> kDaysBefore = {0,   0,   31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365, 396};
constexpr std::array<int32_t, 12> kDaysOfMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int32_t, 12> kRepresentativeDay = {17, 16, 16, 15, 15, 11,
                                                        17, 16, 15, 15, 14, 10};
constexpr std::array<const char*, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<int64_t, 6> kUnitSeconds = {1, 60, 3600, 86400, 2628000, 31536000};

// C++ division truncates toward zero; this rounds down, so -1 / 12 gives -1. MonthIndex relies on
// it to turn month 0 into index 11, December.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int32_t MonthIndex(int32_t month) { // 0..11 for any month number
    return static_cast<int32_t>(month - 1 - 12 * FloorDiv(month - 1, 12));
}

// The civil date of a day count since 1970-01-01 (proleptic Gregorian, which
// agrees with the every-fourth-year rule over 1970..2099).
void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
    // Counts from 1 March of year 0, so that the leap day is the last day of a counted year.
    const int64_t z = days + 719468;
    // 146097 days are one full 400-year cycle of the calendar.
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March = 0; the five months March to July have 153 days, and the
    // lengths repeat from August.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counted year before, hence the added 1. Day count 0 gives
    // year 369 of cycle 4, month index 10 and day 1, which is 1970-01-01.
    year = static_cast<int32_t>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

Ttime::Ttime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {
    UpdateSeconds();
}

Ttime::Ttime(int32_t totalSeconds) {
    SetTotalSeconds(totalSeconds);
}

void Ttime::NotifyChange() {
    if (OnChange) {
        OnChange(nullptr);
    }
}

// Changing the year or month cuts the day instead of rolling it: 31 January set to month 2 becomes
// 28 or 29 February, not a day in March.
void Ttime::ClampDayToMonth() {
    const int32_t length = DaysInMonth(year_, month_);
    if (day_ > length) {
        day_ = length;
    }
}

void Ttime::SetYear(int32_t year) {
    if (year < 1970 || year > 2037) {
        return;
    }
    year_ = year;
    ClampDayToMonth();
    UpdateSeconds();
}

void Ttime::SetMonth(int32_t month) {
    // Months 13 and 14 are the last the days-before table knows.
    if (month <= 0 || month > 14) {
        return;
    }
    month_ = month;
    ClampDayToMonth();
    UpdateSeconds();
    // Turns month 13 of 2001 into January 2002.
    UpdateFields();
}

void Ttime::SetDay(int32_t day) {
    if (day <= 0) {
        return;
    }
    day_ = day;
    // Day 40 in April becomes 10 May once UpdateFields has run. OnChange is called from
    // UpdateSeconds, before that step, so a handler finds the new total but not yet the rolled
    // fields.
    UpdateSeconds();
    UpdateFields();
}

void Ttime::SetHour(int32_t hour) {
    if (hour < 0) {
        return;
    }
    hour_ = hour;
    UpdateSeconds();
    UpdateFields();
}

void Ttime::SetMinute(int32_t minute) {
    if (minute < 0) {
        return;
    }
    minute_ = minute;
    UpdateSeconds();
    UpdateFields();
}

void Ttime::SetSecond(int32_t second) {
    if (second < 0) {
        return;
    }
    second_ = second;
    UpdateSeconds();
    UpdateFields();
}

// The limits hold for durations too, so a negative length cannot be set this way.
void Ttime::SetTotalSeconds(int32_t totalSeconds) {
    if (totalSeconds < 0) {
        totalSeconds = 0;
    } else if (totalSeconds > kMaxTotalSeconds) {
        totalSeconds = kMaxTotalSeconds;
    }
    total_ = totalSeconds;
    UpdateFields();
    NotifyChange();
}

bool Ttime::SetMonthDay(int32_t month, int32_t day) {
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year_, month)) {
        return false;
    }
    // Through January, so that the day is neither cut nor rolled over on the way.
    SetMonth(1);
    SetDay(day);
    SetMonth(month);
    NotifyChange();
    return true;
}

int32_t Ttime::UpdateSeconds() {
    int64_t total;
    if (IsDuration) {
        // The month has no part in a duration. The sum is formed in 64 bits, since 69 years of
        // seconds already exceed 32.
        total = year_ * kSecondsPerYear + day_ * kSecondsPerDay + hour_ * int64_t{3600} +
                minute_ * int64_t{60} + second_;
        if (total < INT32_MIN || total > INT32_MAX) {
            total = total < 0 ? 0 : kMaxTotalSeconds;
        }
    } else {
        int64_t year = year_;
        int32_t month = month_;
        if (month < 1 || month > 14) {
            // Only the unchecked constructor gets here: count such a month from
            // the year it falls in.
            year += FloorDiv(month - 1, 12);
            month = MonthIndex(month) + 1;
        }
        total = (year - 1970) * kSecondsPerYear + kDaysBefore[month] * kSecondsPerDay +
                (day_ - int64_t{1}) * kSecondsPerDay + hour_ * int64_t{3600} +
                minute_ * int64_t{60} + second_;
        // Counts the leap years completed since 1970: 0 for 1972, 1 for 1973, 7 for 2000.
        total += ((year - 1969) / 4) * kSecondsPerDay; // leap days of the years before
        // Months 13 and 14 also lie after this year's leap day. For 2000-03-01 the days are 10950
        // + 59 + 7 + 1 = 11017.
        if (year % 4 == 0 && month > 2) {
            total += kSecondsPerDay; // this year's leap day
        }
        // Before 1970 (or beyond 32 bits) the fields have no seconds count.
        if (total < 0 || total > INT32_MAX) {
            total = total < 0 ? 0 : kMaxTotalSeconds;
        }
    }
    total_ = static_cast<int32_t>(total);
    NotifyChange();
    return total_;
}

void Ttime::UpdateFields() {
    if (IsDuration) {
        int64_t t = total_;
        if (t < 0) {
            // The fields show the magnitude only; the sign stays in the total. In 64 bits even
            // INT32_MIN can be negated.
            t = -t;
        }
        year_ = static_cast<int32_t>(t / kSecondsPerYear);
        day_ = static_cast<int32_t>((t % kSecondsPerYear) / kSecondsPerDay);
        hour_ = static_cast<int32_t>((t % kSecondsPerDay) / 3600);
        minute_ = static_cast<int32_t>((t % 3600) / 60);
        second_ = static_cast<int32_t>(t % 60);
        return;
    }
    const int64_t t = total_ < 0 ? 0 : total_;
    CivilFromDays(t / kSecondsPerDay, year_, month_, day_);
    const int64_t seconds = t % kSecondsPerDay;
    hour_ = static_cast<int32_t>(seconds / 3600);
    minute_ = static_cast<int32_t>((seconds % 3600) / 60);
    second_ = static_cast<int32_t>(seconds % 60);
}

int32_t Ttime::DaysInMonth(int32_t year, int32_t month) {
    // Every fourth year is enough here, as 2000 is a leap year and the setters stop at 2037.
    if (month == 2 && year % 4 == 0) {
        return 29;
    }
    return kDaysOfMonth[MonthIndex(month)];
}

std::string Ttime::MonthAbbrev(int32_t month) {
    if (month < 1 || month > 12) {
        return {};
    }
    return kMonthAbbrev[month - 1];
}

int32_t Ttime::GetRepresentativeDay() const {
    if (month_ < 1 || month_ > 12) {
        return 15;
    }
    return kRepresentativeDay[month_ - 1];
}

int32_t Ttime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Ttime value;
    // Largest unit first: the day is still 1 when the month is set and so is not cut, and it then
    // meets its own month. tm_year counts from 1900 and tm_mon from 0.
    value.SetYear(local.tm_year + 1900);
    value.SetMonth(local.tm_mon + 1);
    value.SetDay(local.tm_mday);
    value.SetHour(local.tm_hour);
    value.SetMinute(local.tm_min);
    value.SetSecond(local.tm_sec);
    return value.GetTotalSeconds();
}

int64_t Ttime::UnitsToSeconds(int64_t count, int32_t unit) {
    if (unit < 0 || unit >= static_cast<int32_t>(kUnitSeconds.size())) {
        return 0;
    }
    return count * kUnitSeconds[unit];
}
