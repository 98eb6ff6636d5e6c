#pragma once
// What the view's two small input dialogs accept: the offset dialog's three
// lengths and the rotation dialog's axis point and angle, as texts in the
// program's length unit. Each edit is checked while typed (yellow while the
// check fails) and rewritten by its exit rule when it is left; confirming the
// dialog applies the exit rules to texts not yet left, so OK always takes the
// values the edits would show.

#include <string>

namespace InputDialogRules {

// Lengths of both dialogs, metres, both ends included.
constexpr double kLengthLimit = 10000.0;

// The keys a length edit takes in the current unit system.
bool IsLengthKey(char key);
// Within -10000..10000 m in the current unit.
bool IsValidLengthText(const std::string& text);

// ---- the offset dialog ----
// The length of a valid, non-empty text within the limit; 0 otherwise, shown
// in the current unit.
std::string LeaveOffsetEdit(const std::string& text);
// Metres of an edit's text after its exit rule.
double OffsetValue(const std::string& text);

// ---- the rotation dialog ----
// Strictly within -360..360 degrees.
bool IsValidAngleText(const std::string& text);
// A valid, non-empty direction folded into -360..360, else 0, shown "0.00".
std::string LeaveAngleEdit(const std::string& text);
double AngleValue(const std::string& text);

// The axis point: each coordinate keeps the last value accepted (0 at first),
// carrying the rounding of its display.
class TAxisPoint {
public:
    // Returns the text the edit shows afterwards.
    std::string LeaveX(const std::string& text) { return Leave(text, x_); }
    std::string LeaveY(const std::string& text) { return Leave(text, y_); }
    double X() const { return x_; }
    double Y() const { return y_; }

private:
    static std::string Leave(const std::string& text, double& stored);
    double x_ = 0.0;
    double y_ = 0.0;
};

} // namespace InputDialogRules
