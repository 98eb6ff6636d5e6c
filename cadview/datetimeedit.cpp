/*
 * Puts the edited fields onto a copy of the opened date-time, works out the sun's angles from that
 * result, and reads spin edit text by hand.
 */
#include "cadview/datetimeedit.h"

#include "model/sun.h"

#include <cstdio>
#include <numbers>

namespace {

std::string FormatDegrees(double radians) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", radians * 180.0 / std::numbers::pi);
    return text;
}

} // namespace

TDateTimeEdit::TDateTimeEdit(const Ttime& opened)
    : opened_(opened), year_(opened.GetYear()), month_(opened.GetMonth()), day_(opened.GetDay()),
      hour_(opened.GetHour()), minute_(opened.GetMinute()) {}

int TDateTimeEdit::GetDayMaximum() const {
    // The typed month is unchecked, so 0 or 13 can arrive here; DaysInMonth is asked only about 1
    // to 12.
    if (month_ < kMinMonth || month_ > kMaxMonth) {
        return 31;
    }
    return Ttime::DaysInMonth(year_, month_);
}

Ttime TDateTimeEdit::GetDateTime() const {
    Ttime result = opened_;
    result.SetMonth(month_);
    result.SetDay(day_);
    result.SetHour(hour_);
    result.SetMinute(minute_);
    return result;
}

std::pair<std::string, std::string> TDateTimeEdit::SunReadout(const Tsetubi& site) const {
    Ttime time = GetDateTime();
    time.OnChange = nullptr; // the document's callback is not for the readout
    return {FormatDegrees(Tsun::CalcAzimuthAt(site, time)),
            FormatDegrees(Tsun::CalcAltitudeAt(site, time))};
}

int SpinTextValue(const std::string& text, int minimum) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value stays below 21474836480 and cannot overflow. The sign
        // comes later, so -2147483648 also gives the minimum.
        if (value > 2147483647LL) {
            return minimum;
        }
        ++i;
    }
    // Noted before i moves over trailing spaces: "12 " gives 12, while "-" and "1 2" give the
    // minimum.
    const bool noDigits = i == digits;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (noDigits || i != text.size()) {
        return minimum;
    }
    // The minimum is a fallback, not a lower bound: "-5" with minimum 0 returns -5.
    return static_cast<int>(negative ? -value : value);
}
