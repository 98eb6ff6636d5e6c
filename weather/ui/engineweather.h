#pragma once
// The yield engine's weather-file settings as the weather database selection
// edits them: read from the engine when the selection opens, written back
// when its OK succeeded.

#include "weather/meteodbselection.h"

class Twatt;

Meteo::TEngineWeatherSettings EngineWeatherSettings(const Twatt& watt);
void ApplyEngineWeatherSettings(const Meteo::TEngineWeatherSettings& settings, Twatt& watt);
