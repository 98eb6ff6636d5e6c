#pragma once
// The distance measure of the station searches: the squared chord between two
// points on the unit sphere (0 to 4, growing with the great-circle distance).

namespace Meteo {

struct TUnitVector {
    double x, y, z;
};

// Larger than any measure: the first row of a table is always taken.
constexpr double kInitialMeasure = 9999.9;
// A row nearer than this ends a search at once.
constexpr double kCloseEnoughMeasure = 1.5625e-7;

TUnitVector UnitVector(double latitudeDeg, double longitudeDeg);
double ChordMeasure(const TUnitVector& a, const TUnitVector& b);

} // namespace Meteo
