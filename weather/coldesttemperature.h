#pragma once
// The coldest module temperature the site's weather gives: the lowest air
// temperature of the hours in which the sun shines (global irradiance above
// 0), when a module in light is as cold as the air at the most. It is the
// temperature at which a string's open-circuit voltage is highest while the
// inverter can run.
//
// Read from the year of a TMY3 or user hourly file, or from the monthly means
// of the daily minimum of a station table of monthly means. None for the other
// kinds, for a file that cannot be read and where no weather is chosen (the
// caller then assumes standard conditions). Shows no message.

#include <optional>

class Tsetubi;

std::optional<double> ColdestDaylightTemperature(const Tsetubi& site);
