/*
 * Puts latitude and longitude on the unit sphere and compares points there without inverse
 * trigonometry or square roots.
 */
#include "weather/stationgeometry.h"

#include <cmath>

namespace Meteo {

TUnitVector UnitVector(double latitudeDeg, double longitudeDeg) {
    constexpr double toRad = 3.141592653589793 / 180.0;
    const double lat = latitudeDeg * toRad;
    const double lon = longitudeDeg * toRad;
    return {std::cos(lon) * std::cos(lat), std::sin(lon) * std::cos(lat), std::sin(lat)};
}

// Points 90 degrees apart give 2, opposite ones 4.
double ChordMeasure(const TUnitVector& a, const TUnitVector& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace Meteo
