/*
 * Computes the sun's altitude and azimuth from a UTC time and a place, in one function without
 * state or tables. The calendar date becomes a Julian day and then centuries since 2000; from
 * these come the sun's longitude, its declination and the equation of time, and last the hour
 * angle and the horizontal position.
 */
#pragma once
// The NOAA solar calculator's position (after Meeus): an independent oracle
// of the sun's position for tests.

#include <cmath>

namespace SunTest {

// The NOAA solar calculator's position (after Meeus), an independent oracle:
// altitude without refraction and azimuth from south, east positive, in
// degrees, for a UTC time.
struct TOraclePosition {
    // Negative while the sun is below the horizon.
    double altitude;
    double azimuth;
};
// Longitude counts east as positive.
inline TOraclePosition NoaaPosition(int year, int month, int day, double utcHours, double latDeg,
                                    double lonDeg) {
    const double r = 3.14159265358979323846 / 180.0;
    int y = year;
    int m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const int a = y / 100;
    const int b = 2 - a + a / 4;
    const double jd = std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b -
                      1524.5 + utcHours / 24.0;
    // Noon on 1 January 2000 gives the Julian day 2451545.0 and so t = 0.
    const double t = (jd - 2451545.0) / 36525.0;
    const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double m0 = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double c = std::sin(m0 * r) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                     std::sin(2 * m0 * r) * (0.019993 - 0.000101 * t) +
                     std::sin(3 * m0 * r) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(omega * r);
    const double eps0 =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double eps = eps0 + 0.00256 * std::cos(omega * r);
    const double decl = std::asin(std::sin(eps * r) * std::sin(lambda * r));
    const double yy = std::tan(eps * r / 2) * std::tan(eps * r / 2);
    // The bracket is in radians; dividing by r gives degrees, and each degree is four minutes of
    // time.
    const double eqMinutes =
        4.0 / r *
        (yy * std::sin(2 * l0 * r) - 2 * e * std::sin(m0 * r) +
         4 * e * yy * std::sin(m0 * r) * std::cos(2 * l0 * r) -
         0.5 * yy * yy * std::sin(4 * l0 * r) - 1.25 * e * e * std::sin(2 * m0 * r));
    // fmod keeps the sign, so this can be negative; the hour angle is then a full turn off, which
    // its sine and cosine do not notice.
    const double trueSolarMinutes = std::fmod(utcHours * 60.0 + eqMinutes + 4.0 * lonDeg, 1440.0);
    const double hourAngle = (trueSolarMinutes / 4.0 - 180.0) * r;
    const double lat = latDeg * r;
    const double sinAlt =
        std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(hourAngle);
    const double alt = std::asin(sinAlt);
    // From south, east positive.
    const double az = std::atan2(-std::sin(hourAngle), std::cos(hourAngle) * std::sin(lat) -
                                                           std::tan(decl) * std::cos(lat));
    return {alt / r, az / r};
}

} // namespace SunTest
