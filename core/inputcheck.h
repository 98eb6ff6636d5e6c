#pragma once
// The check that every numeric edit box runs after each change of its text:
// the text must be a value of the expected kind and lie within a range. The box
// is painted InputValidColor when it passes and InputErrorColor when not.

#include "core/color.h"

#include <string>

constexpr TColor InputErrorColor = 0x0000FFFF;  // yellow
constexpr TColor InputValidColor = 0x00FFFFFF;  // white

// Value kinds of CheckInputValue.
enum TInputKind : int {
    InputKindLength = 0,       // metres, or feet and inches
    InputKindSmallLength = 1,  // millimetres, or inches (pitch, margins)
    InputKindCount = 2,        // a count, judged by its rounded leading number
    InputKindNumber = 3,       // angles, percentages, money, coefficients
};

// Range modes of CheckInputValue; any other mode accepts every value.
enum TInputRange : int {
    InputRangeClosed = 0,    // lo <= v <= hi
    InputRangeOpenHigh = 1,  // lo <= v < hi
    InputRangeOpenLow = 2,   // lo < v <= hi
    InputRangeOpen = 3,      // lo < v < hi
};

// True when the text is a value of the kind (lengths in the unit system of
// GlobalUnitConverter at the time of the call) and the value lies within the
// range of the mode. Note the order: the upper bound comes first. A value that
// does not compare (not a number) fails modes 0 to 3.
bool CheckInputValue(std::string text, double hi, double lo, int mode, int kind);

// The bounds of one input, as the shared table (core/inputbounds.h) holds them.
struct TInputBounds {
    double hi;
    double lo;
    int mode;
    int kind;
};

inline bool CheckInputValue(const std::string& text, const TInputBounds& bounds) {
    return CheckInputValue(text, bounds.hi, bounds.lo, bounds.mode, bounds.kind);
}

struct TDoubleRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    TDoubleRect() = default;
    TDoubleRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
};
