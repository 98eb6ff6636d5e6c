#pragma once
// The sun of a day of hourly weather: the solar altitude at the site minute by
// minute, and direct normal irradiance from a horizontal value. The day itself
// (TDayData, MissingValue) is declared in model/dayweather.h, where the site
// and weather settings keep it.

#include "model/dayweather.h"
#include "weather/metpvdata.h"

#include <vector>

class Tsetubi;

namespace SimulationSetting::Meteo {

// Solar altitude (radians) at the site at the month, day, hour and minute of 1970.
double CalcSolarAltitude(int month, int day, int hour, int minute, const Tsetubi& site);
// The altitudes of minutes 0..59 of the hour.
std::vector<double> CalcMinuteAltitudes(int month, int day, int hour, const Tsetubi& site);
// Direct normal irradiance from a horizontal value: value / sin(altitude); 0
// for a negative (missing) value, a sun at or below the horizon, or a result
// that is not a positive number.
double HorizontalToNormal(double value, double altitude);

} // namespace SimulationSetting::Meteo
