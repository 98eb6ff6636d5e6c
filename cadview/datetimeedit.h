#pragma once
// The rules of the date and time dialog: month, day, hour and minute of the
// model time being edited, the day limit that follows the month, and the sun
// readout at the site. The year and the seconds are not edited.

#include "core/ttime.h"

#include <string>
#include <utility>

class Tsetubi;

class TDateTimeEdit {
public:
    static constexpr int kMinMonth = 1;
    static constexpr int kMaxMonth = 12;
    static constexpr int kMinDay = 1;
    static constexpr int kMinHour = 0;
    static constexpr int kMaxHour = 23;
    static constexpr int kMinMinute = 0;
    static constexpr int kMaxMinute = 59;

    explicit TDateTimeEdit(const Ttime& opened);

    int GetYear() const { return year_; }
    int GetMonth() const { return month_; }
    int GetDay() const { return day_; }
    int GetHour() const { return hour_; }
    int GetMinute() const { return minute_; }

    // The values as typed; they are not checked here (leaving an edit does).
    void SetMonth(int month) { month_ = month; }
    void SetDay(int day) { day_ = day; }
    void SetHour(int hour) { hour_ = hour; }
    void SetMinute(int minute) { minute_ = minute; }
    // Days of the edited month in the edited year; 31 for a month out of range.
    int GetDayMaximum() const;

    // The opened date-time whole (seconds and change callback included) with
    // the month, day, hour and minute set in that order: the month first
    // lowers the old day to the new month's length, and a day beyond it then
    // rolls over into the next month as the date-time does.
    Ttime GetDateTime() const;

    // The sun's azimuth and altitude at the site for GetDateTime, in degrees,
    // as "0.00".
    std::pair<std::string, std::string> SunReadout(const Tsetubi& site) const;

private:
    Ttime opened_;
    int year_;
    int month_;
    int day_;
    int hour_;
    int minute_;
};

// The value of a spin edit's text: an empty or non-numeric text counts as the
// minimum, as the spin edits of the forms read it.
int SpinTextValue(const std::string& text, int minimum);
