#pragma once
// The house dialog's rules without its controls: the tilts as degrees and as
// a pitch in sun (rise per 10 of run), the acceptance checks of a house and
// the feasibility of its hip ends. Tilts are stored in radians; the dialog
// shows degrees with two decimals.

#include <string>

class THouse;

namespace ObjectDialogs {

// The tilts the degree edits take, degrees.
constexpr double kHouseMinTiltDegrees = 0.02;
constexpr double kHouseMaxTiltDegrees = 89.97;
// The largest pitch the sun edits take: 10 x tan 89.97 degrees.
constexpr double kHouseMaxSunPitch = 19098.59;

enum class THouseTilt { Main, Left, Right };

double ClampRoofTiltDegrees(double degrees);
// Rounded down to 0.01 degree: floor(degrees x 100 + 0.001) x 0.01, in radians.
double RoundTiltDown(double radians);
double GetTilt(const THouse& house, THouseTilt which);
void SetTilt(THouse& house, THouseTilt which, double radians);

// "#0.00" of the tilt in degrees.
std::string FormatTiltDegrees(double radians);
// The pitch in sun of the tilt, "#0.00"; "---" at 90 degrees.
std::string FormatTiltSun(double radians);

// A degree edit left with a changed text: a number, clamped to the range, is
// the new tilt (not rounded); any other text is ignored. True when taken.
bool TakeTiltDegrees(THouse& house, THouseTilt which, const std::string& text);
// A sun edit left with a changed text: "---" gives the steepest tilt, a number
// p the tilt atan2(p, 10) within 0.0004 rad and the side's upper bound; the
// tilt is then rounded down to 0.01 degree. Any other text changes nothing
// (false), so the edit shows the stored tilt again.
bool TakeTiltSun(THouse& house, THouseTilt which, const std::string& text);

// The checks of a house in their order; the first failing one's text (section
// Zuzi_House_frm), empty when it passes. The roof-tip check runs only with
// tipCheck (it is skipped while placing and counts as passed without messages).
std::string CheckHouse(const THouse& house, bool tipCheck);
// The roof tip (the eaves edge drop over the first overhang) is not below the
// ground, in truncated millimetres of single-precision values.
bool IsRoofTipAboveGround(const THouse& house);

// Hip and hip-and-gable roofs: the hip ends meet no lower than the ridge
// rises; every other shape passes.
double GetHipEndHeight(const THouse& house);
double GetRidgeHeight(const THouse& house);
bool IsHouseRoofPossible(const THouse& house);

} // namespace ObjectDialogs
