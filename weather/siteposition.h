#pragma once
// The sun's altitude at a position and time configuration, for the weather
// readers that work from a latitude and longitude rather than a site object.

#include "core/timeconfig.h"
#include "core/ttime.h"

// Radians; japaneseSource decides the automatic reference-time mode (Japanese
// sources keep standard time of the meridian), as it does for a site.
double SolarAltitudeAt(double latitudeDeg, double longitudeDeg, const TTimeConfig& config,
                       bool japaneseSource, const Ttime& time);
