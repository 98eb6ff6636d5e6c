#pragma once
// The solar-position model of the system, as plain functions of numbers: day of
// year, declination and equation of time (Spencer's series), the hour angle for
// the four reference-time modes, altitude and azimuth. The sun object wraps
// them; far shading, the weather readers and the temperature curve call them
// directly. Angles are radians unless a name says degrees.
//
// Azimuth convention: measured from due south, positive towards the east (the
// sun in the morning has a positive azimuth). The hour angle is negative before
// and positive after solar noon.

#include "core/ttime.h"

#include <cstdint>
#include <optional>

class Tsetubi;
class TTimeConfig;

namespace Solar {

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = 0.017453292519943295;
// The lowest altitude at which the sun counts as risen, in degrees and radians.
constexpr double kMinAltitudeDeg = 0.01;
constexpr double kMinAltitudeRad = 0.00017453292519943296;

// Reference-time modes of the time configuration.
enum TReferenceTimeMode : int32_t {
    ZoneTime = 0,          // standard time of a meridian, with summer time
    LocalMeanTime = 1,     // local mean solar time
    AutoReferenceTime = 2, // Japanese sources: zone time of 135 degrees E; a TMY3 file: zone
                           // time of its header's offset; else local mean time
    ApparentSolarTime = 3, // the clock shows apparent solar time
};

// Day of the year, 1 on January 1; February has 29 days in every year divisible by 4.
int DayOfYear(int32_t year, int32_t month, int32_t day);
int DayOfYear(const Ttime& time);

struct TDeclination {
    double declination;    // radians
    double equationOfTime; // hours
};
TDeclination DeclinationAndEquationOfTime(int dayOfYear);
TDeclination DeclinationAndEquationOfTime(const Ttime& time);

// What the hour angle depends on. summerTime tells whether the time lies in the
// summer-time period (only mode 0 asks); japaneseSource whether the site's
// weather database is a Japanese one (only mode 2 asks). Any mode outside 0..3
// behaves as mode 2.
struct THourAngleInput {
    int32_t mode = AutoReferenceTime;
    int32_t hour = 0;
    int32_t minute = 0;
    double equationOfTime = 0;       // hours
    double siteLongitude = 0;        // degrees, east positive
    double standardMeridian = 135.0; // degrees, east positive
    bool japaneseSource = false;
    bool summerTime = false;
    double summerTimeOffset = 0; // hours, added as 15 degrees per hour
};
double HourAngleDegrees(const THourAngleInput& in);
double HourAngle(const THourAngleInput& in); // radians

// Altitude h = asin(cos phi cos delta cos omega + sin phi sin delta).
double Altitude(double latitude, double declination, double hourAngle);
// Azimuth from south, east positive, of the sun at the given altitude; 0 (as -0)
// at the zenith and nadir, where |cos h| < 4e-9.
double Azimuth(double latitude, double declination, double hourAngle, double altitude);

// The altitude at one latitude and declination for many hour angles: the
// terms that do not depend on the hour angle taken once. Sine gives the
// arcsine's argument and AltitudeOfSine the altitude of it, bit for bit that of
// Altitude.
class TDayAltitude {
public:
    TDayAltitude(double latitude, double declination);
    double Sine(double hourAngle) const;
    static double AltitudeOfSine(double sine);

private:
    double factor_; // cos phi cos delta
    double offset_; // sin phi sin delta
};

struct TPosition {
    double declination = 0;
    double equationOfTime = 0; // hours
    double hourAngle = 0;
    double latitude = 0;
    double altitude = 0;
    double azimuth = 0;
};
// The whole chain for a site at latitudeDeg at the given time; the hour-angle
// input's hour, minute and equation of time are taken from the time.
TPosition Position(double latitudeDeg, const Ttime& time, THourAngleInput hourAngleInput);

// The same for a site: its latitude, longitude and weather-database kind, and a
// time configuration (the site's own for PositionAt).
double HourAngleAt(const Tsetubi& site, const TTimeConfig& config, const Ttime& time,
                   double equationOfTime);
TPosition PositionAt(const Tsetubi& site, const Ttime& time);

// The sun stands above the horizon: altitude of at least 0.01 degrees.
bool IsAboveHorizon(double altitude);
// Against a far-horizon elevation (radians) seen in the sun's direction: the
// limit is that elevation when it exceeds 0.01 degrees, else 0.01 degrees.
bool IsAboveHorizon(double altitude, double horizonElevation);

// Row spacing that keeps rows of slope length L (metres) at tilt tiltDeg free
// of shade for `hours` hours before and after solar noon on the winter solstice
// (22 December north of the equator, 22 June otherwise), in apparent solar
// time, floored to millimetres. None when L is 0 or the sun is below 0.01
// degrees at that hour.
std::optional<double> RowSpacing(double latitudeDeg, double slopeLength, double tiltDeg,
                                 int32_t hours);

} // namespace Solar
