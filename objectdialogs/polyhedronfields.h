#pragma once
// The polyhedron dialog's rules apart from its form: the height of the
// circumscribed sphere's centre above the base for a radius, to the
// millimetre as the dialog checks it, and the acceptance test of its entries.

#include "model/polyhedron.h"

#include <string>

namespace ObjectDialogs {

// The distance from the centre down to the bottom for the object's pattern
// and radius r, rounded to the millimetre.
double PolyhedronBaseOffset(const Tpolyhedron& object, double r);
// The base height that a centre height z and radius r give.
double PolyhedronBaseFromCenter(const Tpolyhedron& object, double z, double r);

enum class TPolyhedronCheck {
    Passed,
    NoPattern, // no pattern chosen
    BelowZero, // the base height lies below 0
};

// patternIndex is the pattern list's item (-1 for none); baseText the base
// height field's text.
TPolyhedronCheck CheckPolyhedronEntries(int patternIndex, const std::string& baseText);

constexpr int kPolyhedronPatterns = 7;

} // namespace ObjectDialogs
