/*
 * Places a polyhedron's base from a trial radius and tests the dialog's entries, where a missing
 * pattern is reported before a base height below 0.
 */
#include "objectdialogs/polyhedronfields.h"

#include "core/unitconverter.h"

#include <cmath>

namespace ObjectDialogs {

double PolyhedronBaseOffset(const Tpolyhedron& object, double r) {
    Tpolyhedron sized;
    sized.PolyPattern = object.PolyPattern;
    sized.Radius = r;
    // Adding 0.5 before floor rounds to the nearest millimetre: 0.0006 gives 0.001, 0.0004 gives
    // 0.
    return std::floor(sized.GetCenterOffset() * 1000.0 + 0.5) / 1000.0;
}

double PolyhedronBaseFromCenter(const Tpolyhedron& object, double z, double r) {
    return z - PolyhedronBaseOffset(object, r);
}

TPolyhedronCheck CheckPolyhedronEntries(int patternIndex, const std::string& baseText) {
    if (patternIndex < 0) {
        return TPolyhedronCheck::NoPattern;
    }
    if (GlobalUnitConverter().StringToLength(baseText) < 0.0) {
        return TPolyhedronCheck::BelowZero;
    }
    return TPolyhedronCheck::Passed;
}

} // namespace ObjectDialogs
