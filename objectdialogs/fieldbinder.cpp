/*
 * Turns the text of a dialog's edit field into a stored value and back, as the field's spec
 * directs. AcceptKey filters single keys, IsValidWhileTyping judges the text as it grows, and
 * Leave takes the finished text: it checks, parses, stores through Set and returns the text to
 * show, read back through Get. Lengths, angles and directions go through the global unit
 * converter. The free functions build the specs for positions and whole placements.
 */
#include "objectdialogs/fieldbinder.h"

#include "core/inputbounds.h"
#include "core/numformat.h"
#include "core/unitconverter.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace ObjectDialogs {

namespace {

// Key 8 is the backspace; without it a filtered field could not be corrected.
bool IsFieldDigitKey(char key) {
    return (key >= '0' && key <= '9') || key == 8 || key == ',' || key == '-' || key == '.';
}

} // namespace

// NaN fails both comparisons and is refused.
std::function<bool(double value)> AcceptClosedRange(double lo, double hi) {
    return [lo, hi](double v) { return v >= lo && v <= hi; };
}

// The lower bound itself is refused: from 0 up to 10, the values 0.01 and 10 pass and 0 does not.
std::function<bool(double value)> AcceptAboveUpTo(double lo, double hi) {
    return [lo, hi](double v) { return v > lo && v <= hi; };
}

TFieldSpec PositionFieldSpec(double limit) {
    TFieldSpec spec;
    spec.Keys = TKeyFilter::SignedLength;
    spec.Typing = InputBounds::PositionXY;
    spec.Accepts = AcceptClosedRange(-limit, limit);
    return spec;
}

TPlacementFields PlacementFieldSpecs(const TPlacementAccess& access, double limit,
                                     bool directionShownNegated) {
    TPlacementFields fields;
    fields.X = PositionFieldSpec(limit);
    fields.X.Get = access.GetX;
    fields.X.Set = access.SetX;

    fields.Y = PositionFieldSpec(limit);
    // Y is shown with its sign turned: a stored -5 shows as 5, and a typed 5 is stored as -5. Both
    // lambdas must turn it, or leaving the field untouched would flip the value. The accessors are
    // captured by copy, so access need not outlive the fields.
    fields.Y.Get = [get = access.GetY] { return -get(); };
    fields.Y.Set = [set = access.SetY](double v) { set(-v); };

    fields.Base.Typing = InputBounds::SizeOrHeight;
    fields.Base.Accepts = AcceptClosedRange(0.0, limit);
    fields.Base.Get = access.GetBase;
    fields.Base.Set = access.SetBase;

    fields.Direction.Kind = TFieldKind::Direction;
    fields.Direction.Keys = TKeyFilter::Number;
    fields.Direction.Typing = InputBounds::Azimuth;
    if (directionShownNegated) {
        fields.Direction.Get = [get = access.GetDirection] { return -get(); };
        fields.Direction.Set = [set = access.SetDirection](double v) { set(-v); };
    } else {
        fields.Direction.Get = access.GetDirection;
        fields.Direction.Set = access.SetDirection;
    }
    return fields;
}

// The bounds test comes first, so TypingTest sees only the parsed value of text that passed it.
bool TFieldBinder::IsValidWhileTyping(const std::string& text) const {
    if (!CheckInputValue(text, spec_.Typing)) {
        return false;
    }
    return !spec_.TypingTest || spec_.TypingTest(Parse(text));
}

bool TFieldBinder::AcceptKey(char key) const {
    const auto& units = GlobalUnitConverter();
    switch (spec_.Keys) {
    case TKeyFilter::SignedLength:
        return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
    case TKeyFilter::UnsignedLength:
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
    case TKeyFilter::Number:
        return IsFieldDigitKey(key);
    case TKeyFilter::Digits:
        return (key >= '0' && key <= '9') || key == 8;
    case TKeyFilter::Pitch:
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsInchKey(key);
    case TKeyFilter::Decimal: {
        // The filter may change the key it is given, so it works on a copy; a key left at 0 is
        // refused.
        char kept = key;
        FilterDecimalKey(kept);
        return kept != 0;
    }
    }
    return false;
}

bool TFieldBinder::IsValidText(const std::string& text) const {
    if (text.empty()) {
        return false;
    }
    const auto& units = GlobalUnitConverter();
    switch (spec_.Kind) {
    case TFieldKind::Length:
        return units.IsValidLength(text);
    case TFieldKind::Angle:
        return units.IsValidAngle(text);
    case TFieldKind::Direction:
        return units.IsValidDirection(text);
    case TFieldKind::Count:
        return units.IsValidNumber(text);
    case TFieldKind::SmallLength:
        return units.IsValidSmallLength(text);
    // Any non-empty text counts, as Parse makes a number of it: "abc" reads as 0.
    case TFieldKind::Decimal:
        return true;
    }
    return false;
}

double TFieldBinder::Parse(const std::string& text) const {
    const auto& units = GlobalUnitConverter();
    switch (spec_.Kind) {
    case TFieldKind::Length:
        return units.StringToLength(text);
    case TFieldKind::Angle:
        return units.StringToAngle(text);
    case TFieldKind::Direction:
        return units.StringToDirection(text);
    case TFieldKind::Count:
        // Cuts towards zero: "3.9" gives 3 and "-3.9" gives -3.
        return std::trunc(std::strtod(text.c_str(), nullptr));
    case TFieldKind::SmallLength:
        return units.StringToSmallLength(text);
    case TFieldKind::Decimal: {
        const double value = std::strtod(text.c_str(), nullptr);
        return std::isfinite(value) ? value : 0.0;
    }
    }
    return 0.0;
}

std::string TFieldBinder::FormatValue(double value) const {
    const auto& units = GlobalUnitConverter();
    switch (spec_.Kind) {
    case TFieldKind::Length:
        return units.LengthToString(value);
    case TFieldKind::Angle:
        return units.AngleToString(value);
    case TFieldKind::Direction:
        return units.DirectionToString(value);
    case TFieldKind::Count:
        return std::to_string(static_cast<long long>(value));
    case TFieldKind::SmallLength:
        return units.SmallLengthToString(value);
    case TFieldKind::Decimal:
        return FormatFixed(value, spec_.Decimals);
    }
    return {};
}

std::string TFieldBinder::Format() const {
    return FormatValue(spec_.Get());
}

std::string TFieldBinder::Leave(const std::string& text) const {
    if (IsValidText(text)) {
        const double value = Parse(text);
        if (std::isfinite(value) && (!spec_.Accepts || spec_.Accepts(value))) {
            spec_.Set(value);
        }
    }
    // Read back through Get, so after refused text the old value reappears, and after accepted
    // text the field shows whatever Set kept.
    const std::string shown = Format();
    // Makes the stored value the one on show: a Decimal field with two decimals shows 1.239 as
    // 1.24 and then stores 1.24. This also runs after refused text, on the old value.
    if (spec_.StoreShown) {
        spec_.Set(Parse(shown));
    }
    return shown;
}

} // namespace ObjectDialogs
