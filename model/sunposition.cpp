/*
 * Calculates where the sun stands from a site, a date and a clock reading. InputFor turns the
 * site's time settings into a THourAngleInput, and Position derives from it the day's declination
 * and equation of time, then the hour angle, then altitude and azimuth. The azimuth needs the
 * altitude, so that order is fixed. Daily values come from a table built once, and each thread
 * remembers its last position. Angles are radians unless a name ends in Deg or Degrees.
 */
#include "model/sunposition.h"

#include "core/timeconfig.h"
#include "core/tolerance.h"
#include "model/setubi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Solar {

int DayOfYear(int32_t year, int32_t month, int32_t day) {
    // Days of the first k months of a year whose February has 28 days.
    static constexpr int kDaysBefore[13] = {0,   31,  59,  90,  120, 151, 181,
                                            212, 243, 273, 304, 334, 365};
    // The clamp keeps the table index valid for any month: 0 counts as January, and 13 or more
    // starts after 365 days.
    const int32_t months = std::clamp<int32_t>(month - 1, 0, 12);
    int n = day + kDaysBefore[months];
    // Every fourth year counts as a leap year, which matches the calendar from 1901 to 2099. 1
    // March 2024 is 1 + 59 + 1 = 61.
    if (months >= 2 && year % 4 == 0) {
        ++n;
    }
    return n;
}

int DayOfYear(const Ttime& time) {
    return DayOfYear(time.GetYear(), time.GetMonth(), time.GetDay());
}

namespace {

// Kept out of line: folded at compile time the series would round apart from
// the run-time functions.
[[gnu::noinline]] TDeclination DeclinationOfDay(int dayOfYear) {
    // The year as an angle, 0 on 1 January. On that day the declination comes to -0.39975 rad,
    // about -22.9 degrees.
    const double g = 2.0 * kPi * (dayOfYear - 1) / 365.0;
    TDeclination r;
    r.declination = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) -
                    0.006758 * std::cos(2.0 * g) + 0.000908 * std::sin(2.0 * g);
    // The series is in minutes; dividing by 60 gives the hours that HourAngleDegrees adds to the
    // clock hour.
    r.equationOfTime = (0.0172 + 0.4281 * std::cos(g) - 7.3515 * std::sin(g) -
                        3.3495 * std::cos(2.0 * g) - 9.3619 * std::sin(2.0 * g)) /
                       60.0;
    return r;
}

} // namespace

TDeclination DeclinationAndEquationOfTime(int dayOfYear) {
    // A function of the day alone, asked for at every step and sun probe:
    // the days of a year are worked out once.
    static const std::array<TDeclination, 367> kDays = [] {
        std::array<TDeclination, 367> days{};
        for (int d = 0; d < 367; ++d) {
            days[static_cast<std::size_t>(d)] = DeclinationOfDay(d);
        }
        return days;
    }();
    // Days 0 to 366 come from the table, which includes the last day of a leap year. Other numbers
    // are calculated directly by the same formula.
    if (dayOfYear >= 0 && dayOfYear < 367) {
        return kDays[static_cast<std::size_t>(dayOfYear)];
    }
    return DeclinationOfDay(dayOfYear);
}

TDeclination DeclinationAndEquationOfTime(const Ttime& time) {
    return DeclinationAndEquationOfTime(DayOfYear(time));
}

double HourAngleDegrees(const THourAngleInput& in) {
    const double h = in.hour;
    const double m = in.minute;
    const double e = in.equationOfTime;
    switch (in.mode) {
    case ZoneTime: {
        double w = (h + e - 12.0) * 15.0 + m * 0.25 + (in.siteLongitude - in.standardMeridian);
        if (in.summerTime) {
            w += 15.0 * in.summerTimeOffset;
        }
        return w;
    }
    case LocalMeanTime:
        return (h + e - 12.0) * 15.0 + m * 0.25;
    // Apparent solar time already follows the real sun, so neither the equation of time nor a
    // longitude correction is added.
    case ApparentSolarTime:
        return (h - 12.0) * 15.0 + m * 0.25;
    default:
        // Any other mode is automatic: Japanese data is read as clock time of the 135 degree
        // meridian, the rest as local mean time.
        if (in.japaneseSource) {
            return (h + e - 12.0) * 15.0 + m * 0.25 + (in.siteLongitude - 135.0);
        }
        return (h + e - 12.0) * 15.0 + m * 0.25;
    }
}

double HourAngle(const THourAngleInput& in) {
    return HourAngleDegrees(in) * kPi / 180.0;
}

namespace {

// Rounding can carry a sine just past 1 with the sun overhead: no input is
// refused, so the arcsine takes the nearest sine there is.
double ClampedAsin(double s) {
    return std::asin(std::clamp(s, -1.0, 1.0));
}

} // namespace

namespace {

// The sines and cosines the altitude and azimuth are made of, each taken once.
struct TAngleTerms {
    TAngleTerms(double latitude, double declination, double hourAngle)
        : sinLatitude(std::sin(latitude)), cosLatitude(std::cos(latitude)),
          sinDeclination(std::sin(declination)), cosDeclination(std::cos(declination)),
          sinHourAngle(std::sin(hourAngle)), cosHourAngle(std::cos(hourAngle)) {}
    double sinLatitude, cosLatitude;
    double sinDeclination, cosDeclination;
    double sinHourAngle, cosHourAngle;
};

double AltitudeOf(const TAngleTerms& t) {
    return ClampedAsin(t.cosLatitude * t.cosDeclination * t.cosHourAngle +
                       t.sinLatitude * t.sinDeclination);
}

double AzimuthOf(const TAngleTerms& t, double hourAngle, double altitude) {
    const double cosH = std::cos(altitude);
    double a = 0.0;
    // With the sun overhead there is no direction and the division would fail, so the azimuth
    // stays 0.
    if (!IsEqualFine(cosH, 0.0)) {
        a = ClampedAsin(t.cosDeclination * t.sinHourAngle / cosH);
        // North of the east-west line the arcsine gives the mirrored angle.
        if (t.cosDeclination * t.cosHourAngle * t.sinLatitude -
                t.sinDeclination * t.cosLatitude <
            0.0) {
            // The arcsine only reaches 90 degrees either side of south. At latitude 35,
            // declination 23.45 and hour angle -105 degrees it gives about -62.5, which becomes
            // -117.5 and is returned as 117.5, north of east. At exactly noon with the sun in the
            // north the result is pi.
            a = hourAngle > 0.0 ? kPi - a : -kPi - a;
        }
    }
    // The hour angle is positive in the afternoon, so the sign is turned to make east positive.
    return -a;
}

} // namespace

double Altitude(double latitude, double declination, double hourAngle) {
    return AltitudeOf(TAngleTerms(latitude, declination, hourAngle));
}

double Azimuth(double latitude, double declination, double hourAngle, double altitude) {
    return AzimuthOf(TAngleTerms(latitude, declination, hourAngle), hourAngle, altitude);
}

// For a fixed latitude and declination the sine of the altitude is factor_ times the cosine of the
// hour angle plus offset_, so each further hour angle costs one cosine.
TDayAltitude::TDayAltitude(double latitude, double declination)
    : factor_(std::cos(latitude) * std::cos(declination)),
      offset_(std::sin(latitude) * std::sin(declination)) {}

double TDayAltitude::Sine(double hourAngle) const {
    return factor_ * std::cos(hourAngle) + offset_;
}

double TDayAltitude::AltitudeOfSine(double sine) {
    return ClampedAsin(sine);
}

namespace {

// Everything Position reads of its arguments, and its answer; a step asks
// for the same position more than once (the yield run's step and the
// electrical step each place the sun).
struct TPositionMemo {
    bool held = false;
    double latitudeDeg = 0.0;
    int dayOfYear = 0;
    THourAngleInput in;
    TPosition position;

    // The equation of time is not compared, because Position replaces it with the day's value. Any
    // new input that Position reads must be added here, or a stale position would be returned.
    bool Holds(double latitude, int day, const THourAngleInput& other) const {
        return held && SameBits(latitudeDeg, latitude) && dayOfYear == day &&
               in.mode == other.mode && in.hour == other.hour && in.minute == other.minute &&
               SameBits(in.siteLongitude, other.siteLongitude) &&
               SameBits(in.standardMeridian, other.standardMeridian) &&
               in.japaneseSource == other.japaneseSource && in.summerTime == other.summerTime &&
               SameBits(in.summerTimeOffset, other.summerTimeOffset);
    }
};

} // namespace

TPosition Position(double latitudeDeg, const Ttime& time, THourAngleInput in) {
    // The clock reading comes from time, whatever the caller left in these members. Seconds are
    // not used.
    in.hour = time.GetHour();
    in.minute = time.GetMinute();
    const int day = DayOfYear(time);
    thread_local TPositionMemo memo;
    if (memo.Holds(latitudeDeg, day, in)) {
        return memo.position;
    }
    memo.held = true;
    memo.latitudeDeg = latitudeDeg;
    memo.dayOfYear = day;
    // Stored before the equation of time is filled in; what is kept are the inputs a later call is
    // compared with.
    memo.in = in;
    TPosition p;
    const TDeclination d = DeclinationAndEquationOfTime(day);
    p.declination = d.declination;
    p.equationOfTime = d.equationOfTime;
    in.equationOfTime = d.equationOfTime;
    p.hourAngle = HourAngle(in);
    p.latitude = latitudeDeg * kDegToRad;
    const TAngleTerms terms(p.latitude, p.declination, p.hourAngle);
    p.altitude = AltitudeOf(terms);
    p.azimuth = AzimuthOf(terms, p.hourAngle, p.altitude);
    memo.position = p;
    return p;
}

namespace {

THourAngleInput InputFor(const Tsetubi& site, const TTimeConfig& config, const Ttime& time) {
    THourAngleInput in;
    in.mode = config.Mode;
    in.hour = time.GetHour();
    in.minute = time.GetMinute();
    in.siteLongitude = site.siteLongitude;
    in.standardMeridian = config.GetLongitude();
    in.japaneseSource = Meteo::IsInCategory(site.meteoDB, 3);
    // Decided before the mode can change below, so summer time applies only where the settings
    // themselves ask for zone time.
    in.summerTime = in.mode == ZoneTime && config.IsSummerTime(time);
    in.summerTimeOffset = config.GetTimeOffset();
    // TMY3 hours are standard time of the zone their header names, all year:
    // the automatic mode reads them so, not as local mean time.
    const bool automatic =
        in.mode != ZoneTime && in.mode != LocalMeanTime && in.mode != ApparentSolarTime;
    if (automatic && site.HasTmy3UtcOffset()) {
        in.mode = ZoneTime;
        // An offset of -5 hours gives the meridian -75 degrees.
        in.standardMeridian = 15.0 * site.tmy3UtcOffset;
        in.summerTime = false;
    }
    return in;
}

} // namespace

double HourAngleAt(const Tsetubi& site, const TTimeConfig& config, const Ttime& time,
                   double equationOfTime) {
    // Uses the caller's equation of time instead of the one belonging to the date.
    THourAngleInput in = InputFor(site, config, time);
    in.equationOfTime = equationOfTime;
    return HourAngle(in);
}

TPosition PositionAt(const Tsetubi& site, const Ttime& time) {
    return Position(site.siteLatitude, time, InputFor(site, site.GetTimeConfig(), time));
}

bool IsAboveHorizon(double altitude) {
    return altitude * 180.0 / kPi >= kMinAltitudeDeg;
}

bool IsAboveHorizon(double altitude, double horizonElevation) {
    // A horizon lower than the minimum altitude does not lower the limit. A sun exactly at the
    // limit counts as above.
    const double limit = horizonElevation > kMinAltitudeRad ? horizonElevation : kMinAltitudeRad;
    return limit <= altitude;
}

std::optional<double> RowSpacing(double latitudeDeg, double slopeLength, double tiltDeg,
                                 int32_t hours) {
    Ttime t;
    t.SetYear(1970);
    // The 22nd of December or June is near the winter solstice of the site's hemisphere, when
    // shadows are longest. Latitude 0 takes June.
    t.SetMonth(latitudeDeg > 0.0 ? 12 : 6);
    t.SetDay(22);
    // Hours before solar noon: 3 gives 9:00 apparent solar time.
    t.SetHour(12 - hours);
    t.SetMinute(0);
    THourAngleInput in;
    in.mode = ApparentSolarTime;
    const TPosition p = Position(latitudeDeg, t, in);
    // No spacing exists when the sun is too low, and testing this first also keeps the tangent
    // below away from zero.
    if (!IsAboveHorizon(p.altitude) || slopeLength == 0.0) {
        return std::nullopt;
    }
    const double beta = tiltDeg * kPi / 180.0;
    // The row's depth on the ground plus the north-south part of its shadow. For 2 m at 30
    // degrees, latitude 35 and 3 hours, that is 1.73 + 2.28, about 4.0 m.
    double s = slopeLength * std::cos(beta) +
               std::fabs(std::cos(p.azimuth)) * slopeLength * std::sin(beta) / std::tan(p.altitude);
    // Cut down to whole millimetres.
    s = std::floor(s * 1000.0) * 0.001;
    return s;
}

} // namespace Solar
