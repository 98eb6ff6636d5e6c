/*
 * Keeps the summer-time limits and the stored angles in one normal form, so that the rest of the
 * class can compare and convert them directly. Limits and the time under test are moved into the
 * same year with minute and second 0, which turns the period test into a comparison of second
 * counts. Both readers fill a copy, pass the angles through TakeStoredAngles and assign the copy
 * only after that check, so a rejected record leaves the object alone. Write and Read share the
 * section tags 2 to 5 and must change together.
 */
#include "core/timeconfig.h"

#include "core/recordread.h"
#include "core/sections.h"

#include <cmath>
#include <cstdlib>

namespace {

// Ttime::SetYear cuts 29 February to the 28th in a common year; in this one the day survives.
constexpr int32_t kSummerYear = 2000;

Ttime SummerLimit(int32_t month) {
    Ttime limit;
    limit.SetYear(kSummerYear);
    limit.SetMonth(month);
    limit.SetDay(1);
    return limit;
}

// Whole units and rounded minutes of a non-negative amount; 60 minutes carry over.
void SplitMinutes(double amount, int& whole, int& minutes) {
    whole = static_cast<int>(std::trunc(amount));
    // 139.995 gives 139 whole and 59.7 minutes, which rounds to 60 and becomes 140 and 0.
    minutes = static_cast<int>(std::trunc((amount - whole) * 60.0 + 0.5));
    if (minutes == 60) {
        minutes = 0;
        ++whole;
    }
}

void SetLimit(Ttime& limit, const Ttime& time) {
    Ttime copy = time;
    // The copy carries the caller's callback along; without this line the setters below would call
    // it with half-adjusted values.
    copy.OnChange = nullptr;
    copy.SetYear(kSummerYear);
    copy.SetMinute(0);
    copy.SetSecond(0);
    // Only the total is handed over, so the limit keeps its own OnChange and reports the change
    // once.
    limit.SetTotalSeconds(copy.GetTotalSeconds());
}

// A stored meridian or shift that is not a number is damage; otherwise both
// are folded as their setters fold them (fmod: a huge value has no int count
// of turns), so no later conversion to int leaves its range.
bool TakeStoredAngles(TTimeConfig& config, double longitude, double offset) {
    if (!std::isfinite(longitude) || !std::isfinite(offset)) {
        return false;
    }
    // fmod keeps the sign: 495 becomes 135 and -370 becomes -10.
    config.Longitude = static_cast<float>(std::fmod(longitude, 360.0));
    config.SetTimeOffset(std::fmod(offset, 24.0));
    return true;
}

} // namespace

TTimeConfig::TTimeConfig() : SummerStart(SummerLimit(4)), SummerEnd(SummerLimit(11)) {
    SummerStart.SetMinute(0);
    SummerStart.SetSecond(0);
}

void TTimeConfig::GetLongitudeDM(bool& east, int& degrees, int& minutes) const {
    east = Longitude >= 0.0f;
    SplitMinutes(std::fabs(static_cast<double>(Longitude)), degrees, minutes);
}

void TTimeConfig::GetLongitudeHM(bool& ahead, int& hours, int& minutes) const {
    ahead = Longitude >= 0.0f;
    // 139.75 degrees are 9.3167 hours, shown as 9 hours 19 minutes.
    SplitMinutes(std::fabs(static_cast<double>(Longitude)) / 15.0, hours, minutes);
}

void TTimeConfig::SetLongitudeDM(bool east, int degrees, int minutes) {
    // The sign comes from the flag alone: -135 degrees with east set still means 135 east.
    double value = std::abs(degrees) + std::abs(minutes) / 60.0;
    if (!east) {
        value = -value;
    }
    NormalizeLongitude(value);
    Longitude = static_cast<float>(value);
}

void TTimeConfig::SetLongitudeHM(bool ahead, int hours, int minutes) {
    // An hour is 15 degrees and a minute a quarter degree, so 9 h 30 min gives 142.5.
    double value = std::abs(hours) * 15.0 + std::abs(minutes) * 0.25;
    if (!ahead) {
        value = -value;
    }
    NormalizeLongitude(value);
    Longitude = static_cast<float>(value);
}

int TTimeConfig::NormalizeLongitude(double& value) {
    // Truncation keeps the sign of the rest: -370 gives -1 turn and leaves -10.
    const double turns = std::trunc(value / 360.0);
    value -= turns * 360.0;
    return static_cast<int>(turns);
}

void TTimeConfig::SetTimeOffset(double hours) {
    const double days = std::trunc(hours / 24.0);
    TimeOffset = static_cast<float>(hours - days * 24.0);
}

void TTimeConfig::SetSummerStart(const Ttime& time) {
    SetLimit(SummerStart, time);
}

void TTimeConfig::SetSummerEnd(const Ttime& time) {
    SetLimit(SummerEnd, time);
}

bool TTimeConfig::IsSummerTime(const Ttime& time) const {
    if (!UseSummerTime) {
        return false;
    }
    // Year, then month, then day: the day is set last because a day too large for the current
    // month would roll over.
    Ttime probe;
    probe.SetYear(kSummerYear);
    probe.SetMonth(time.GetMonth());
    probe.SetDay(time.GetDay());
    probe.SetHour(time.GetHour());
    probe.SetMinute(0);
    probe.SetSecond(0);
    const int32_t start = SummerStart.GetTotalSeconds();
    const int32_t end = SummerEnd.GetTotalSeconds();
    const int32_t t = probe.GetTotalSeconds();
    // The end is exclusive. With the default limits 31 October 23:59 is tested as 23:00 and lies
    // inside, 1 November 00:00 outside.
    if (start < end) {
        return start <= t && t < end;
    }
    // Equal limits mean an empty period; the last test would accept every time for them.
    if (start == end) {
        return false;
    }
    // From 1 October to 1 April, January passes the first test, December the second and July
    // neither.
    return t < end || t >= start; // a period across the new year
}

int32_t TTimeConfig::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, Mode);
    record.Next(3);
    BinWriteInt(file, ByLongitude ? 1 : 0);
    BinWriteDouble(file, Longitude);
    record.Next(4);
    BinWriteInt(file, UseSummerTime ? 1 : 0);
    BinWriteInt(file, SummerStart.GetTotalSeconds());
    BinWriteInt(file, SummerEnd.GetTotalSeconds());
    // Truncated toward zero: 5.5 is stored as 5 and -1.5 as -1.
    BinWriteInt(file, static_cast<int32_t>(std::trunc(TimeOffset)));
    record.Next(5);
    BinWriteInt(file, ExtraSetting);
    return record.End() - begin;
}

bool TTimeConfig::Read(HBINFILE file) {
    TTimeConfig next = *this;
    // Held as a double beside the copy until the whole record is read, so that it is checked and
    // folded before it is narrowed to float.
    double longitude = Longitude;
    bool complete = false;
    const bool sound = ReadRecordChecked(
        file,
        [&next, &longitude](HBINFILE f, int32_t tag, int32_t) {
            switch (tag) {
            case 2:
                next.Mode = BinReadIntOr(f, next.Mode);
                break;
            case 3:
                next.ByLongitude = BinReadIntOr(f, next.ByLongitude) != 0;
                longitude = BinReadDoubleOr(f, longitude);
                break;
            case 4:
                next.UseSummerTime = BinReadIntOr(f, next.UseSummerTime) != 0;
                next.SummerStart.SetTotalSeconds(
                    BinReadIntOr(f, next.SummerStart.GetTotalSeconds()));
                next.SummerEnd.SetTotalSeconds(BinReadIntOr(f, next.SummerEnd.GetTotalSeconds()));
                // Stored in whole hours: a kept offset keeps its fraction.
                if (BinRemaining(f) >= 4) {
                    next.TimeOffset = static_cast<float>(BinReadInt(f));
                }
                break;
            case 5:
                next.ExtraSetting = BinReadIntOr(f, next.ExtraSetting);
                break;
            default:
                break;
            }
        },
        &complete);
    if (!sound) {
        return false;
    }
    if (!TakeStoredAngles(next, longitude, next.TimeOffset)) {
        BinSetError(file);
        return false;
    }
    *this = next;
    // False here still means that the sections read were taken over, unlike the two earlier
    // returns.
    return complete;
}

bool TTimeConfig::ReadOld(HBINFILE file, int formatVersion) {
    // Seven values of four bytes; testing the size first means that none of the reads below can
    // run short.
    constexpr int32_t kOldRecordSize = 28;
    if (BinRemaining(file) < kOldRecordSize) {
        BinSetError(file);
        return false;
    }
    TTimeConfig next = *this;
    next.Mode = BinReadInt(file);
    next.ByLongitude = BinReadInt(file) != 0;
    const double longitude = BinReadFloat(file);
    next.UseSummerTime = BinReadInt(file) != 0;
    next.SummerStart.SetTotalSeconds(BinReadInt(file));
    next.SummerEnd.SetTotalSeconds(BinReadInt(file));
    const double offset = BinReadFloat(file);
    if (!TakeStoredAngles(next, longitude, offset)) {
        BinSetError(file);
        return false;
    }
    // Tested after folding, so a stored 495 also counts as the meridian 135.
    if (formatVersion <= 4 && (next.Mode == kLocalTime ||
                               std::fabs(static_cast<double>(next.Longitude) - 135.0) < 0.0004)) {
        next.Mode = kAutomatic;
    }
    *this = next;
    return true;
}
