#pragma once
// The air temperature over one day from the day's minimum, maximum and mean:
// the minimum at sunrise, a straight rise to the maximum, the maximum held
// around 14:00 solar time, the fall with the rise's slope until sunset, then a
// straight fall to the minimum at the next sunrise. Sunrise and sunset come
// from the sun model for the site, to the minute. A plain value; the yield run
// sets it once per day and reads it at every step.

#include "core/ttime.h"

class Tsetubi;

class TCalkion {
public:
    enum : int { kNormalDay = 0, kPolarNight = 1, kMidnightSun = 2 };

    // Stores the temperatures and finds the day's shape for the site (its
    // longitude, weather source and time configuration); only the date of day
    // is used.
    void SetDay(double mean, double minimum, double maximum, const Ttime& day, const Tsetubi& site);
    // The temperature at the clock time of day of time (its date is not used).
    double GetTemperature(const Ttime& time) const;

    // The clock hour of the maximum's middle for the day, in [0, 24).
    static double MaxTemperatureClockHour(const Ttime& day, const Tsetubi& site);

    double Sunrise = 0.0;          // clock hour; may lie below 0 or above 24
    double Sunset = 0.0;           // clock hour
    double MaxTime = 0.0;          // clock hour of the plateau's middle, [0, 24)
    double PlateauHalfWidth = 0.0; // hours
    int DayKind = kNormalDay;
    double MeanTemperature = 25.0; // degC
    double MinTemperature = 25.0;
    double MaxTemperature = 25.0;
};
