#pragma once
// The system's date-time value: a calendar date and clock time kept in step with
// the seconds since 1970-01-01 00:00:00, counted as if the clock time were
// universal time (times carry no time zone). In duration mode the same fields
// are a length of time: years of 365 days, days, hours, minutes, seconds.
//
// The seconds count stays within 0..2144448000 (2037-12-15 00:00:00) when set
// directly. Fields whose total would lie before 1970 or beyond 32 bits give a
// total clamped into that range; the setters then renormalise the fields, so a
// value never holds a total that the calendar cannot turn back into fields.

#include <cstdint>
#include <functional>
#include <string>

class Ttime {
public:
    static constexpr int32_t kMaxTotalSeconds = 2144448000; // 2037-12-15 00:00:00

    // Called with a null sender after the total seconds changed.
    std::function<void(void* sender)> OnChange;
    // 0 = calendar value, non-zero = duration.
    int32_t IsDuration = 0;

    Ttime() = default;
    // Stores the fields unchecked and computes the total.
    Ttime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
    explicit Ttime(int32_t totalSeconds);

    int32_t GetYear() const { return year_; }
    int32_t GetMonth() const { return month_; }
    int32_t GetDay() const { return day_; }
    int32_t GetHour() const { return hour_; }
    int32_t GetMinute() const { return minute_; }
    int32_t GetSecond() const { return second_; }
    int32_t GetTotalSeconds() const { return total_; }

    // Ignored outside 1970..2037; the day is lowered to the month's length.
    void SetYear(int32_t year);
    // Ignored outside 1..14; 13 and 14 are January and February of the next year.
    void SetMonth(int32_t month);
    // Ignored below 1; a day beyond the month's end rolls into the next months.
    void SetDay(int32_t day);
    // Ignored below 0; values beyond their unit roll over.
    void SetHour(int32_t hour);
    void SetMinute(int32_t minute);
    void SetSecond(int32_t second);
    // Clamped into 0..2144448000.
    void SetTotalSeconds(int32_t totalSeconds);
    // False and nothing changed unless the month is 1..12 and the day exists in
    // it in the current year.
    bool SetMonthDay(int32_t month, int32_t day);

    // Fields to total seconds (notifies); total seconds to fields (does not).
    int32_t UpdateSeconds();
    void UpdateFields();

    bool operator<(const Ttime& other) const { return total_ < other.total_; }
    bool operator<=(const Ttime& other) const { return total_ <= other.total_; }

    // Length of the month ((month - 1) mod 12) + 1; month 2 has 29 days in a year
    // divisible by 4 (month 14 does not).
    static int32_t DaysInMonth(int32_t year, int32_t month);
    // "Jan" .. "Dec"; empty for other months.
    static std::string MonthAbbrev(int32_t month);
    // The day that stands for the value's month (15 for a month not in the table).
    int32_t GetRepresentativeDay() const;
    // The local clock time, as total seconds.
    static int32_t Now();
    // count units (0 second, 1 minute, 2 hour, 3 day, 4 month of 365/12 days,
    // 5 year of 365 days) in seconds; 0 for an unknown unit.
    static int64_t UnitsToSeconds(int64_t count, int32_t unit);

private:
    void NotifyChange();
    void ClampDayToMonth();

    int32_t year_ = 1970;
    int32_t month_ = 1;
    int32_t day_ = 1;
    int32_t hour_ = 0;
    int32_t minute_ = 0;
    int32_t second_ = 0;
    int32_t total_ = 0;
};
