/*
 * Keeps the dialog's texts and the working configuration in step. UpdateControls writes every
 * field from the working copy, and the Select and Set actions change one setting and then call it.
 * The Exit methods go the other way: they read the typed text, store it when it is readable, and
 * otherwise put the stored value back into the text. Nothing reaches the program's configuration
 * until OK copies the working values into the target.
 */
#include "shading/referencetime.h"

#include "core/numformat.h"
#include "platform/locale.h"

#include <cmath>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Accepts blanks around an optional sign and one to nine digits, so the result always fits an int:
// " -12 " gives -12, while "12a", "+" and an empty text fail and leave value as it was.
bool ReadWhole(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    std::size_t end = text.size();
    while (end > i && IsBlank(text[end - 1])) {
        --end;
    }
    std::size_t j = i;
    if (j < end && (text[j] == '+' || text[j] == '-')) {
        ++j;
    }
    if (j == end || end - j > 9) {
        return false;
    }
    for (std::size_t k = j; k < end; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
    }
    value = std::atoi(text.c_str() + i);
    return true;
}

// The number may be followed by blanks only, and must be finite. A false result can still have
// changed value, so callers use it only on success.
bool ReadDecimal(const std::string& text, double& value) {
    const std::size_t used = ReadNumberPrefix(text, value);
    if (used == 0) {
        return false;
    }
    for (std::size_t i = used; i < text.size(); ++i) {
        if (!IsBlank(text[i])) {
            return false;
        }
    }
    return std::isfinite(value);
}

} // namespace

TReferenceTimeEdit::TReferenceTimeEdit(const TTimeConfig& config) : working(config) {
    // Edits of the working dates must call no handler that came with the configuration.
    working.SummerStart.OnChange = nullptr;
    working.SummerEnd.OnChange = nullptr;
    const bool japanese = Platform::ActiveLocale() == "JPN";
    for (int m = 1; m <= 12; ++m) {
        monthItems.push_back(japanese ? std::to_string(m) + "月" : Ttime::MonthAbbrev(m));
    }
    UpdateControls();
}

void TReferenceTimeEdit::ShowLongitude() {
    bool east = true;
    int degrees = 0;
    int minutes = 0;
    working.GetLongitudeDM(east, degrees, minutes);
    longitudeSide = east ? 0 : 1;
    longitudeDegrees = std::to_string(degrees);
    longitudeMinutes = std::to_string(minutes);
}

void TReferenceTimeEdit::ShowUtc() {
    bool ahead = true;
    int hours = 0;
    int minutes = 0;
    working.GetLongitudeHM(ahead, hours, minutes);
    utcSign = ahead ? 0 : 1;
    utcHours = std::to_string(hours);
    utcMinutes = std::to_string(minutes);
}

void TReferenceTimeEdit::UpdateControls() {
    modeIndex = working.Mode;
    byLongitude = working.ByLongitude;
    ShowLongitude();
    ShowUtc();
    summerChecked = working.UseSummerTime;
    startMonth = working.SummerStart.GetMonth() - 1;
    startDay = std::to_string(working.SummerStart.GetDay());
    endMonth = working.SummerEnd.GetMonth() - 1;
    endDay = std::to_string(working.SummerEnd.GetDay());
    difference = FormatFixed(working.TimeOffset, 2);
    // Any mode but standard time leaves only the mode choice open; the fields still show the
    // stored values.
    if (working.Mode != TTimeConfig::kStandardTime) {
        choiceEnabled = false;
        summerGroupEnabled = false;
        longitudeEnabled = false;
        utcEnabled = false;
        periodEnabled = false;
        return;
    }
    choiceEnabled = true;
    summerGroupEnabled = true;
    longitudeEnabled = working.ByLongitude;
    utcEnabled = !working.ByLongitude;
    periodEnabled = working.UseSummerTime;
}

void TReferenceTimeEdit::SelectMode(int mode) {
    working.Mode = mode;
    UpdateControls();
}

void TReferenceTimeEdit::SetByLongitude(bool value) {
    working.ByLongitude = value;
    UpdateControls();
}

void TReferenceTimeEdit::SetSummerTime(bool checked) {
    working.UseSummerTime = checked;
    UpdateControls();
}

void TReferenceTimeEdit::LongitudeExit() {
    int degrees = 0;
    int minutes = 0;
    // One unreadable text discards both: degrees and minutes are stored together or not at all.
    if (!ReadWhole(longitudeDegrees, degrees) || !ReadWhole(longitudeMinutes, minutes)) {
        ShowLongitude();
        return;
    }
    working.SetLongitudeDM(longitudeSide == 0, degrees, minutes);
}

void TReferenceTimeEdit::UtcExit() {
    int hours = 0;
    int minutes = 0;
    if (!ReadWhole(utcHours, hours) || !ReadWhole(utcMinutes, minutes)) {
        ShowUtc();
        return;
    }
    working.SetLongitudeHM(utcSign == 0, hours, minutes);
}

void TReferenceTimeEdit::SummerExit(bool start) {
    const int month = (start ? startMonth : endMonth) + 1;
    std::string& dayText = start ? startDay : endDay;
    // The month alone first: the limit becomes the 1st of that month.
    Ttime fresh(1970, 1, 1, 0, 0, 0);
    fresh.SetMonth(month);
    start ? working.SetSummerStart(fresh) : working.SetSummerEnd(fresh);
    // Read back after the month is stored, so the day check and a refused day's text both use the
    // month actually in force.
    Ttime limit = start ? working.SummerStart : working.SummerEnd;
    int day = 0;
    if (!ReadWhole(dayText, day)) {
        dayText = std::to_string(limit.GetDay());
        return;
    }
    // Days are checked against the leap year 2000, so 29 February is accepted and 30 February puts
    // the stored day back.
    if (day > Ttime::DaysInMonth(2000, limit.GetMonth())) {
        dayText = std::to_string(limit.GetDay());
        return;
    }
    // Setting the day on this local copy must not call a handler; the setter below stores the
    // result.
    limit.OnChange = nullptr;
    limit.SetDay(day);
    start ? working.SetSummerStart(limit) : working.SetSummerEnd(limit);
}

void TReferenceTimeEdit::StartSummerExit() {
    SummerExit(true);
}

void TReferenceTimeEdit::EndSummerExit() {
    SummerExit(false);
}

void TReferenceTimeEdit::TimeDifferenceExit() {
    double value = 0;
    if (!ReadDecimal(difference, value)) {
        difference = FormatFixed(working.TimeOffset, 2);
        return;
    }
    // Whole days are taken off: 25.5 becomes 1.5.
    if (value >= 24) {
        value = std::fmod(value, 24.0);
    }
    working.SetTimeOffset(value);
    difference = FormatFixed(working.TimeOffset, 2);
}

// The two dates go through the target's setters, the other values are assigned directly.
void TReferenceTimeEdit::OK(TTimeConfig& target) const {
    target.Mode = working.Mode;
    target.ByLongitude = working.ByLongitude;
    target.Longitude = working.Longitude;
    target.UseSummerTime = working.UseSummerTime;
    target.SetSummerStart(working.SummerStart);
    target.SetSummerEnd(working.SummerEnd);
    target.TimeOffset = working.TimeOffset;
}
