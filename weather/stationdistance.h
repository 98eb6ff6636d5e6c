#pragma once
// How far the chosen weather station lies from the site. A station further
// than a designer would ever mean (150 km, or half an hour of the sun's clock
// away: another time zone's hours) gives the site weather it does not have;
// the site dialog, the design wizard and the yield runs say so.

#include <optional>
#include <string>

class Tsetubi;

namespace Meteo {

inline constexpr double kFarStationKm = 150.0;
// Degrees of longitude: half of a time zone's 15.
inline constexpr double kFarStationLongitudeDeg = 7.5;

// Great-circle distance in km on a sphere of 6,371 km (degrees, north and
// east positive).
double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2);

struct TFarStation {
    // The station's name; for a TMY3 file measured far away, the place its
    // header names.
    std::string station;
    // The TMY3 file's name (no folder) when the far position is its header's;
    // empty when it is the listed station's.
    std::string weatherFile;
    double distanceKm = 0.0;
    double siteLatitude = 0.0;
    double siteLongitude = 0.0;
};

// The station at (stationLatitude, stationLongitude) when it lies far from
// the site position given.
std::optional<TFarStation> FarStationOf(const std::string& station, double stationLatitude,
                                        double stationLongitude, double siteLatitude,
                                        double siteLongitude);
// The same, and for a TMY3 file (tmy3File not empty) also the position its
// header gives, where the weather was measured: the farther of the two
// positions that lie far (the header's, with the file and the place the
// header names).
std::optional<TFarStation> FarStationOf(const std::string& station, double stationLatitude,
                                        double stationLongitude, const std::string& tmy3File,
                                        double siteLatitude, double siteLongitude);
// The data file of the settings' chosen TMY3 station; empty for another kind
// or while no station is chosen.
std::string Tmy3FileOf(const Tsetubi& setubi);
// The settings' chosen station (and its TMY3 file) when it lies far from
// their site; nothing for
// a kind chosen without a station (HASP, JWA) or while no station is chosen.
std::optional<TFarStation> FarStationOf(const Tsetubi& setubi);

// "35°0.6' N.L. 135°26.4' E.L.": the minutes rounded to a tenth as the site
// dialog shows them.
std::string PositionText(double latitude, double longitude);
// "The weather station GREENSBORO lies 11,170 km from the site (...).", or
// for a file measured far away "The weather file 723170TY.csv was measured at
// SAND POINT, 6,222 km from the site (...)."
std::string FarStationText(const TFarStation& far);

} // namespace Meteo
