#include "yield/calkion.h"

#include "core/timeconfig.h"
#include "model/meteokind.h"
#include "model/setubi.h"
#include "model/sunposition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxSolarHour = 14.0; // solar noon + 2 h
constexpr int32_t kHour = 3600;
constexpr int kSearchMinutes = 720;

// A sun probe moves the hour angle by a quarter of a degree a minute; the
// sine of the altitude, cos phi cos delta cos omega + sin phi sin delta, so by
// at most this much (with room for rounding).
constexpr double kSineChangePerMinute = 0.0043634;

// The sun's altitude at a time, the very value of Tsun::CalcAltitudeAt: the
// chain of Solar::PositionAt without the azimuth, which the search does not
// need, and with the declination and equation of time, functions of the date
// alone, worked out once per date.
class TAltitudeProbe {
public:
    explicit TAltitudeProbe(const Tsetubi& site)
        : site_(site), config_(site.GetTimeConfig()),
          latitude_(site.siteLatitude * Solar::kDegToRad) {}

    double At(int32_t seconds) {
        const Ttime time(seconds);
        if (time.GetYear() != year_ || time.GetMonth() != month_ || time.GetDay() != day_) {
            year_ = time.GetYear();
            month_ = time.GetMonth();
            day_ = time.GetDay();
            sun_ = Solar::DeclinationAndEquationOfTime(Solar::DayOfYear(year_, month_, day_));
            dayAltitude_ = Solar::TDayAltitude(latitude_, sun_.declination);
        }
        const double hourAngle = Solar::HourAngleAt(site_, config_, time, sun_.equationOfTime);
        sine_ = dayAltitude_.Sine(hourAngle);
        return Solar::TDayAltitude::AltitudeOfSine(sine_);
    }

    // The first minute, 1 to kSearchMinutes - 1, at which the sun stands at
    // or below the horizon going from noon by whole minutes (backwards for a
    // negative direction), else kSearchMinutes: the first minute of a
    // minute-by-minute search, whose last probe decides nothing. Within one
    // clock hour of a date only the minute moves the hour angle, so the
    // minutes that the last probe's sine keeps the sun up for are passed over.
    int FirstMinuteDown(int32_t noon, int direction) {
        int i = 1;
        while (i < kSearchMinutes) {
            const int32_t t = noon + direction * i * 60;
            if (At(t) <= 0.0) {
                return i;
            }
            i += 1 + MinutesStillUp(t, direction);
        }
        return kSearchMinutes;
    }

private:
    // How many of the next minutes from the probe at t are sure to keep the
    // sun above the horizon: those in the same clock hour of the same date
    // (summer time, declination and equation of time held) whose sine cannot
    // have fallen to 0.
    int MinutesStillUp(int32_t t, int direction) const {
        if (t < 0 || t >= Ttime::kMaxTotalSeconds || !(sine_ > 1e-9)) {
            return 0;
        }
        const int32_t inHour = t % 3600;
        const int sameHour = direction < 0 ? inHour / 60 : (3599 - inHour) / 60;
        const int kept = static_cast<int>((sine_ - 1e-9) / kSineChangePerMinute);
        return std::max(0, std::min(sameHour, kept));
    }

    const Tsetubi& site_;
    const TTimeConfig& config_;
    const double latitude_;
    int32_t year_ = -1;
    int32_t month_ = -1;
    int32_t day_ = -1;
    Solar::TDeclination sun_{0.0, 0.0};
    Solar::TDayAltitude dayAltitude_{0.0, 0.0};
    double sine_ = 0.0;
};

} // namespace

double TCalkion::MaxTemperatureClockHour(const Ttime& day, const Tsetubi& site) {
    const TTimeConfig& config = site.GetTimeConfig();
    const double e = Solar::DeclinationAndEquationOfTime(day).equationOfTime;
    double t = kMaxSolarHour;
    switch (config.Mode) {
    case TTimeConfig::kStandardTime: {
        t = kMaxSolarHour - ((site.siteLongitude - config.GetLongitude()) / 15.0 + e);
        // Whether summer time is in force is judged at the day's noon.
        Ttime noon(day.GetYear(), day.GetMonth(), day.GetDay(), 12, 0, 0);
        if (config.IsSummerTime(noon)) {
            t -= config.GetTimeOffset();
        }
        break;
    }
    case TTimeConfig::kLocalTime:
        t = kMaxSolarHour - e;
        break;
    case TTimeConfig::kAutomatic:
        t = Meteo::IsInCategory(site.meteoDB, 3)
                ? kMaxSolarHour - ((site.siteLongitude - 135.0) / 15.0 + e)
                : kMaxSolarHour - e;
        break;
    default:
        break;
    }
    while (t < 0.0) {
        t += 24.0;
    }
    while (t >= 24.0) {
        t -= 24.0;
    }
    return t;
}

void TCalkion::SetDay(double mean, double minimum, double maximum, const Ttime& day,
                      const Tsetubi& site) {
    MeanTemperature = mean;
    MinTemperature = minimum;
    MaxTemperature = maximum;
    MaxTime = MaxTemperatureClockHour(day, site);

    const int32_t midnight =
        Ttime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0).GetTotalSeconds();
    const int m = static_cast<int>(std::floor(MaxTime * 60.0 + 0.001));
    const int32_t peak =
        Ttime(day.GetYear(), day.GetMonth(), day.GetDay(), m / 60, m % 60, 0).GetTotalSeconds();
    const int32_t noon = peak - 2 * kHour;

    TAltitudeProbe altitude(site);
    DayKind = kNormalDay;
    if (altitude.At(noon) <= 0.0) {
        DayKind = kPolarNight;
    }
    if (altitude.At(noon + 12 * kHour) >= 0.0) {
        DayKind = kMidnightSun;
    }
    int32_t rise = noon - 12 * kHour;
    int32_t set = noon + 12 * kHour;
    if (DayKind == kNormalDay) {
        rise = noon - altitude.FirstMinuteDown(noon, -1) * 60;
        set = noon + altitude.FirstMinuteDown(noon, 1) * 60;
    }
    Sunrise = static_cast<double>(rise - midnight) / kHour;
    Sunset = static_cast<double>(set - midnight) / kHour;
    PlateauHalfWidth = (Sunset - Sunrise) / 12.0 * 1.0;
}

double TCalkion::GetTemperature(const Ttime& time) const {
    double t = time.GetHour() + time.GetMinute() / 60.0 + time.GetSecond() / 3600.0;
    while (t < Sunrise) {
        t += 24.0;
    }
    while (t >= Sunrise + 24.0) {
        t -= 24.0;
    }
    if (DayKind == kPolarNight) {
        return MeanTemperature;
    }
    const double s = Sunrise;
    const double sz = Sunset;
    const double a = MaxTime - PlateauHalfWidth;
    const double b = MaxTime + PlateauHalfWidth;
    const double e = s + 24.0;
    const double tn = MinTemperature;
    const double tx = MaxTemperature;
    // A plateau that starts at (or before) sunrise has no rise: the maximum
    // holds from sunrise on and then falls in one line to the next sunrise.
    const bool noRise = !(a > s);
    if (!noRise && t < a) {
        return tn + (tx - tn) / (a - s) * (t - s);
    }
    if (t < b) {
        return tx;
    }
    if (noRise || b > sz || e <= sz || DayKind == kMidnightSun) {
        return tx + (tn - tx) * (t - b) / (e - b);
    }
    const double k = (tx - tn) / (a - s);
    const double ts = tx - k * std::max(sz - b, 0.0);
    if (t < sz) {
        return tx + (ts - tx) * (t - b) / (sz - b);
    }
    return ts + (tn - ts) * (t - sz) / (e - sz);
}
