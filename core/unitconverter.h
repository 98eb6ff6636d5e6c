#pragma once
// The one switch between metric display and input (metres, millimetres) and
// imperial display and input (feet and inches, inches). Every dialog and view
// that shows or accepts a length asks the global converter, so the whole user
// interface changes units at once; lengths are always metres in the model.
//
// Calling order of the edit boxes: on exit the text is tested with the matching
// IsValid... operation; an accepted, non-empty text is converted with the
// matching StringTo... operation and stored; the stored value is written back
// with the ...ToString operation, so the box shows the canonical form.

#include <string>

namespace UnitConverter {

class TUnitConverter {
public:
    void SetMetric() { metric_ = true; }
    void SetImperial() { metric_ = false; }
    void SetMetricFlag(bool metric) { metric_ = metric; }
    // 0 metric, 1 imperial (the unit choice of the view settings); others ignored.
    void SetUnitSystem(int system);
    bool IsMetric() const { return metric_; }
    bool IsImperial() const { return !metric_; }

    // Lengths: metres, or feet and inches.
    bool IsValidLength(const std::string& text) const;
    // Metric: whatever leading part of the text converts (no check); imperial:
    // ParseFeetInch when the text is a feet-and-inches text, else 0.
    double StringToLength(const std::string& text) const;
    std::string LengthToString(double metres) const;

    // Small lengths: millimetres, or inches.
    bool IsValidSmallLength(const std::string& text) const;
    double StringToSmallLength(const std::string& text) const;
    std::string SmallLengthToString(double metres) const;

    // Directions (azimuths), folded into -360..360.
    bool IsValidDirection(const std::string& text) const;
    double StringToDirection(const std::string& text) const;
    std::string DirectionToString(double degrees) const;

    // Angles, folded into 0..360.
    bool IsValidAngle(const std::string& text) const;
    double StringToAngle(const std::string& text) const;
    std::string AngleToString(double degrees) const;

    bool IsValidNumber(const std::string& text) const;
    bool IsValidNonNegative(const std::string& text) const;

    // Checks whatever the unit system, for the input regulation.
    bool CheckFeetInch(const std::string& text) const;
    bool CheckInch(const std::string& text) const;
    bool CheckNumber(const std::string& text) const;
    bool CheckValue(const std::string& text) const;
    bool CheckNonZeroInteger(const std::string& text) const;

    // Keystroke filters; each edit box chooses one by IsMetric.
    bool IsSignedLengthKey(char key) const;  // signed lengths, imperial
    bool IsSignedNumberKey(char key) const;  // signed lengths, metric; signed numbers
    bool IsNumberKey(char key) const;        // unsigned lengths, metric; unsigned numbers
    bool IsLengthKey(char key) const;        // unsigned lengths, imperial
    bool IsInchKey(char key) const;          // small lengths, imperial

private:
    bool metric_ = false;
};

}  // namespace UnitConverter

// The program's one converter: imperial until the main window selects metric
// and restores the saved choice.
UnitConverter::TUnitConverter& GlobalUnitConverter();
// Back to the start state (tests).
void ResetGlobalUnitConverter();
