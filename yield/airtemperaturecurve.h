#pragma once
// The day's air-temperature curve of a yield run without hourly air
// temperatures: from the minimum at sunrise up to the maximum, a plateau
// around 14:00 solar time, down with the same slope until sunset, then
// linearly to the minimum at the next sunrise. Set once per simulated day
// from the month's mean, minimum and maximum; read at every step.

#include "core/ttime.h"

class Tsetubi;

class TCalkion {
public:
    enum TDayKind : int { NormalDay = 0, PolarNight = 1, MidnightSun = 2 };

    // Stores the temperatures and computes the shape of the day of the date
    // (year, month and day are used) at the site.
    void SetDay(double mean, double minimum, double maximum, const Ttime& day,
                const Tsetubi& site);
    // The curve at the clock time of the time (its date is not used).
    double GetTemperature(const Ttime& time) const;

    double Sunrise = 0.0; // clock hours on the day; may be negative or beyond 24
    double Sunset = 0.0;
    double MaxTime = 0.0; // clock hour of the middle of the plateau, [0, 24)
    double PlateauHalfWidth = 0.0;
    int DayKind = NormalDay;
    double MeanTemperature = 25.0;
    double MinTemperature = 25.0;
    double MaxTemperature = 25.0;
};
