#pragma once
// One value field of an object dialog, without its control: what the text
// must be while typing (the yellow hint), which keys it takes, and what
// leaving it does. Leaving takes a valid, non-empty value within the field's
// accepted range through the setter, then shows the stored value again and
// stores the shown text once more, so the object holds what the field shows
// (lengths to the millimetre in metres). A refused text silently reverts.
// Lengths go through GlobalUnitConverter; values are the user's (a direction
// is shown clockwise, a y northwards: the getter and setter negate).

#include "core/inputcheck.h"

#include <functional>
#include <string>

namespace ObjectDialogs {

enum class TFieldKind {
    Length,    // metres, or feet and inches
    Angle,     // degrees, folded into 0..360
    Direction, // degrees, folded into -360..360
    Count,     // a whole number
    // Module pitches: millimetres, or inches.
    SmallLength,
    // A plain number shown with TFieldSpec::Decimals decimals ("#0.000");
    // a text that is no number reads as 0.
    Decimal,
};

enum class TKeyFilter {
    SignedLength,   // positions: a minus sign as well
    UnsignedLength, // sizes and heights
    Number,         // digits, backspace, comma, minus and point in both unit systems
    Digits,         // digits and backspace
    Pitch,          // digits, point and backspace; the inch mark as well in inches
    Decimal,        // digits, backspace, comma and point
};

struct TFieldSpec {
    TFieldKind Kind = TFieldKind::Length;
    TKeyFilter Keys = TKeyFilter::UnsignedLength;
    int Decimals = 3; // of a Decimal field
    // Whether leaving stores the shown text once more; off where the field
    // shows a value derived under a floor, which storing back would raise.
    bool StoreShown = true;
    // The check while typing.
    TInputBounds Typing{0, 0, InputRangeClosed, InputKindLength};
    // A further check while typing, against other fields; none when empty.
    std::function<bool(double value)> TypingTest;
    // Whether leaving the field takes the value; every value when empty.
    std::function<bool(double value)> Accepts;
    std::function<double()> Get;
    std::function<void(double value)> Set;
};

// Acceptance tests for TFieldSpec::Accepts: lo <= value <= hi, and
// lo < value <= hi.
std::function<bool(double value)> AcceptClosedRange(double lo, double hi);
std::function<bool(double value)> AcceptAboveUpTo(double lo, double hi);
// A position field without its getter and setter: signed lengths typed as
// positions, taken within +/-limit.
TFieldSpec PositionFieldSpec(double limit);

// An object's placement as the object stores it: y southwards, the direction
// as its own sign. A dialog without a direction leaves its pair empty.
struct TPlacementAccess {
    std::function<double()> GetX, GetY, GetBase, GetDirection;
    std::function<void(double value)> SetX, SetY, SetBase, SetDirection;
};

struct TPlacementFields {
    TFieldSpec X, Y, Base, Direction;
};

// The placement fields of an object dialog: X and Y positions within +/-limit,
// Y shown northwards (negated); the base height a size or height taken in
// 0..limit; the direction an azimuth typed with digits and signs, shown
// clockwise (negated) when directionShownNegated, else as stored. A dialog
// changes what differs in it afterwards.
TPlacementFields PlacementFieldSpecs(const TPlacementAccess& access, double limit,
                                     bool directionShownNegated);

class TFieldBinder {
public:
    explicit TFieldBinder(TFieldSpec spec) : spec_(std::move(spec)) {}

    TFieldKind Kind() const { return spec_.Kind; }
    // The hint while typing: true for white, false for yellow.
    bool IsValidWhileTyping(const std::string& text) const;
    bool AcceptKey(char key) const;
    // The stored value as the field shows it.
    std::string Format() const;
    // Leaving the field: returns the text it shows afterwards.
    std::string Leave(const std::string& text) const;

    // The text as a value of the field's kind (no checks).
    double Parse(const std::string& text) const;

private:
    bool IsValidText(const std::string& text) const;
    std::string FormatValue(double value) const;

    TFieldSpec spec_;
};

} // namespace ObjectDialogs
