// The weather of a time step from the loaded day of Tsetubi.

#include "model/setubi.h"
#include "core/angle.h"

#include "model/sun.h"
#include "model/sunposition.h"
#include "weather/planeirradiance.h"

#include <algorithm>

namespace {

using Angle::kDegree;

// Hour and minute of the step, kept inside the day record.
void StepClock(const Ttime& time, int& hour, int& minute) {
    hour = std::clamp<int>(time.GetHour(), 0, 23);
    minute = std::clamp<int>(time.GetMinute(), 0, 59);
}

} // namespace

// Works in two steps: StepSky gathers what does not depend on the plane, and PlaneIrradiance adds
// tilt and azimuth.
double Tsetubi::CalcPlaneIrradiance(double& beam, double& diffuse, double& reflected,
                                    const Ttime& time, double tiltDeg, double azimuthDeg,
                                    double altitude, const TTimeConfig& config) const {
    return PlaneIrradiance(StepSky(time, altitude, config), beam, diffuse, reflected, tiltDeg,
                           azimuthDeg);
}

// Returns the sky unlit when the sun is not above the horizon or when one of the three irradiances
// is missing for the hour. The lit flag is set last, after each input has its value, and
// PlaneIrradiance answers an unlit sky with zeros.
Meteo::TStepSky Tsetubi::StepSky(const Ttime& time, double altitude,
                                 const TTimeConfig& config) const {
    Meteo::TStepSky sky;
    // The negated test also catches an altitude that is not a number.
    if (!(altitude > 0)) {
        return sky;
    }
    int hour, minute;
    StepClock(time, hour, minute);
    // A missing irradiance would enter the sky model as its marker.
    if (dayData.global.IsMissing(hour) || dayData.direct.IsMissing(hour) ||
        dayData.diffuse.IsMissing(hour)) {
        return sky;
    }
    // Only the values the sky model reads, each as the minute's record has it.
    Meteo::TSkyInput& in = sky.in;
    in.global = dayData.global.Get(hour, minute);
    in.directNormal = dayData.GetDirectNormal(hour, minute);
    in.diffuse = dayData.diffuse.Get(hour, minute);
    const bool metpv = IsMetpvDB();
    if (metpv && useSnowData) {
        // The snow depth replaces the monthly albedo for METPV kinds: a depth of 0.1 gives 0.7,
        // and 0.05 gives 0.2.
        in.albedo = dayData.snowDepth.Get(hour, minute) >= 0.1 ? 0.7 : 0.2;
    } else {
        in.albedo = albedo.Get(time.GetMonth());
    }
    // The sun's position is taken for the site, while the elevation further down is that of the
    // station. The angle is turned from degrees into radians.
    in.latitude = siteLatitude * kDegree;
    double equationOfTime = 0;
    // Must precede the hour angle, which needs the equation of time this call fills in.
    Tsun::CalcDeclinationAndEquationOfTime(time, in.declination, equationOfTime);
    in.hourAngle = Tsun::CalcHourAngle(*this, config, time, equationOfTime);
    in.altitude = altitude;
    in.dayOfYear = Solar::DayOfYear(time);
    // No elevation given (-9999) counts as sea level.
    const double elevation = selectedStation.elevation;
    // METPV kinds use sea level even when the station has an elevation.
    in.elevation = metpv || elevation == -9999.0 ? 0.0 : elevation;
    sky.lit = true;
    return sky;
}

// The three parts are zeroed first, so an unlit sky leaves no values of an earlier step in the
// caller's variables. Tilt and azimuth are set in a copy, so one sky can serve several planes.
double Tsetubi::PlaneIrradiance(const Meteo::TStepSky& sky, double& beam, double& diffuse,
                                double& reflected, double tiltDeg, double azimuthDeg) {
    beam = diffuse = reflected = 0;
    if (!sky.lit) {
        return 0;
    }
    Meteo::TSkyInput in = sky.in;
    in.tilt = tiltDeg * kDegree;
    in.azimuth = azimuthDeg * kDegree;
    const Meteo::TPlaneIrradiance r = Meteo::CalcPerezPlaneIrradiance(in);
    beam = r.beam;
    diffuse = r.diffuse;
    reflected = r.reflected;
    return r.total;
}

double Tsetubi::GetHourlyAirTemperature(const Ttime& time) const {
    int hour, minute;
    StepClock(time, hour, minute);
    return dayData.temperature.Get(hour, minute);
}

double Tsetubi::GetHourlyWindSpeed(const Ttime& time) const {
    int hour, minute;
    StepClock(time, hour, minute);
    return dayData.windSpeed.Get(hour, minute);
}

// The range is tested before the day record is asked, so an hour outside 0 to 23 is simply not
// missing. Kinds that are not hourly report false too.
bool Tsetubi::IsMissingHour(int hour) const {
    return IsHourlyDB() && hour >= 0 && hour <= 23 && dayData.IsHourMissing(hour);
}

// Tests the same three series as StepSky. For an hourly kind it thus separates an hour that is
// dark for want of data from one with the sun down.
bool Tsetubi::LacksHourlyIrradiance(int hour) const {
    return IsHourlyDB() && hour >= 0 && hour <= 23 &&
           (dayData.global.IsMissing(hour) || dayData.direct.IsMissing(hour) ||
            dayData.diffuse.IsMissing(hour));
}
