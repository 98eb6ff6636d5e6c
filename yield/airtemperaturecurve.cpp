/*
 * Shapes one day's temperature curve in two steps: SetDay finds the hour of the maximum and walks
 * outward from solar noon to sunrise and sunset, and GetTemperature evaluates straight segments
 * between those hours. SetDay must run first for each day, because GetTemperature reads only the
 * stored members. All hours count from the day's midnight on the site's clock.
 */
#include "yield/airtemperaturecurve.h"

#include "model/meteokind.h"
#include "model/setubi.h"
#include "model/sun.h"

#include <algorithm>
#include <cmath>

namespace {

// The clock hour of 14:00 solar time on the day.
double MaximumClockHour(const Ttime& day, const Tsetubi& site) {
    double declination = 0.0;
    double equationOfTime = 0.0;
    Tsun::CalcDeclinationAndEquationOfTime(day, declination, equationOfTime);
    const TTimeConfig& config = site.GetTimeConfig();
    const double lambda = site.siteLongitude;
    double hour = 14.0;
    switch (config.Mode) {
    case TTimeConfig::kStandardTime:
        // Each 15 degrees of longitude is one hour. A site at 139.5 with a zone longitude of 135
        // and no equation of time gets 14 - 0.3 = 13.7, or 13:42.
        hour = 14.0 - ((lambda - config.GetLongitude()) / 15.0 + equationOfTime);
        if (config.IsSummerTime(day)) {
            hour -= config.GetTimeOffset();
        }
        break;
    case TTimeConfig::kLocalTime:
        hour = 14.0 - equationOfTime;
        break;
    case TTimeConfig::kAutomatic:
        hour = Meteo::IsInCategory(site.meteoDB, 3)
                   ? 14.0 - ((lambda - 135.0) / 15.0 + equationOfTime)
                   : 14.0 - equationOfTime;
        break;
    default:
        break;
    }
    while (hour < 0.0) {
        hour += 24.0;
    }
    while (hour >= 24.0) {
        hour -= 24.0;
    }
    return hour;
}

} // namespace

void TCalkion::SetDay(double mean, double minimum, double maximum, const Ttime& day,
                      const Tsetubi& site) {
    MeanTemperature = mean;
    MinTemperature = minimum;
    MaxTemperature = maximum;
    const Ttime midnight(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0);
    MaxTime = MaximumClockHour(midnight, site);
    // The 0.001 keeps a product just below a whole minute from losing that minute in floor.
    const int minutes = static_cast<int>(std::floor(MaxTime * 60.0 + 0.001));
    const Ttime peak(day.GetYear(), day.GetMonth(), day.GetDay(), minutes / 60, minutes % 60, 0);
    // Two hours before 14:00 solar time is solar noon, the sun's highest point.
    const int32_t noon = peak.GetTotalSeconds() - 7200;
    auto altitude = [&site](int32_t seconds) { return Tsun::CalcAltitudeAt(site, Ttime(seconds)); };

    DayKind = NormalDay;
    if (altitude(noon) <= 0.0) {
        DayKind = PolarNight;
    }
    if (altitude(noon + 43200) >= 0.0) {
        DayKind = MidnightSun;
    }
    // On polar days these limits stand: 24 hours apart, so the plateau's half width is 2.
    int32_t rise = noon - 43200;
    int32_t set = noon + 43200;
    if (DayKind == NormalDay) {
        // Minute steps outward from noon stop at the first altitude not above zero, at most 12
        // hours away.
        for (int i = 1; i <= 720; ++i) {
            rise = noon - 60 * i;
            if (altitude(rise) <= 0.0) {
                break;
            }
        }
        for (int j = 1; j <= 720; ++j) {
            set = noon + 60 * j;
            if (altitude(set) <= 0.0) {
                break;
            }
        }
    }
    const int32_t base = midnight.GetTotalSeconds();
    Sunrise = (rise - base) / 3600.0;
    Sunset = (set - base) / 3600.0;
    PlateauHalfWidth = (Sunset - Sunrise) / 12.0 * 1.0;
}

double TCalkion::GetTemperature(const Ttime& time) const {
    double t = time.GetHour() + time.GetMinute() / 60.0 + time.GetSecond() / 3600.0;
    // Moves the time into the 24 hours from sunrise; with sunrise at 6, 03:00 becomes 27 and lies
    // on the night segment.
    while (t < Sunrise) {
        t += 24.0;
    }
    while (t >= Sunrise + 24.0) {
        t -= 24.0;
    }
    if (DayKind == PolarNight) {
        return MeanTemperature;
    }
    const double s = Sunrise;
    const double S = Sunset;
    const double A = MaxTime - PlateauHalfWidth;
    const double B = MaxTime + PlateauHalfWidth;
    const double E = s + 24.0;
    const double tn = MinTemperature;
    const double tx = MaxTemperature;
    // A plateau that starts at sunrise has no rising segment: the maximum
    // holds from sunrise on.
    const double k = A > s ? (tx - tn) / (A - s) : 0.0;
    // With sunrise 6, sunset 18, plateau 13 to 15 and 10 to 24 degrees, k is 2 and ts is 24 - 2 *
    // 3 = 18; 03:00 then gives 12.
    const double ts = tx - k * std::max(S - B, 0.0);
    if (t < A) {
        return tn + k * (t - s);
    }
    if (t < B) {
        return tx;
    }
    // When the plateau outlasts sunset or the sun never sets, one line runs to the next sunrise,
    // which also avoids dividing by E - S = 0.
    if (B > S || E <= S || DayKind == MidnightSun) {
        return tx + (tn - tx) * (t - B) / (E - B);
    }
    if (t < S) {
        return tx + (ts - tx) * (t - B) / (S - B);
    }
    return ts + (tn - ts) * (t - S) / (E - S);
}
