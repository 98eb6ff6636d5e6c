#pragma once
// What the fields of the dormer, chimney and structure dialogs do to the
// item they edit: the range a typed value is checked against (the yellow hint)
// and the clamp and write when a field is left, followed by the item's
// refresh (derived values and its plan footprint), so the other fields can be
// filled from it again. Lengths in metres, angles in degrees.

class TDemado;
class TEntotu;

namespace FaceItemFields {

struct TRange {
    double Lo;
    double Hi;
    bool OpenLo = false; // Lo itself is outside
    // Within rounding noise, so that a value clamped to a bound holds.
    bool Holds(double v) const {
        return (OpenLo ? v > Lo : v >= Lo - 1e-9) && v <= Hi + 1e-9;
    }
};

// Fields 1 to 6 of the three dialogs.
enum class TBoxField { Width, Depth, Left, Right, Eaves, Ridge };

double BoxFieldValue(const TDemado& item, TBoxField field);
double BoxFieldValue(const TEntotu& item, TBoxField field);

// Dormers and chimneys: the size keeps the left and eaves clearances, a
// clearance moves the box and keeps its size; all within the face.
TRange BoxFieldRange(const TDemado& item, TBoxField field);
TRange BoxFieldRange(const TEntotu& item, TBoxField field);
void ApplyBoxField(TDemado& item, TBoxField field, double v);
void ApplyBoxField(TEntotu& item, TBoxField field, double v);

// Structures: a turned box measured from corner A. The size is limited by
// the room (FaceWidth - A.x) + (FaceDepth - A.y); a clearance moves corner A
// (and the box with it) anywhere on the face.
TRange StructureFieldRange(const TEntotu& item, TBoxField field);
void ApplyStructureField(TEntotu& item, TBoxField field, double v);

// Dormer overhangs (8 eaves side, 9 gable side) and the roof slope (10).
enum class TOverhang { Side, Front };
double OverhangValue(const TDemado& item, TOverhang which);
TRange OverhangRange(const TDemado& item, TOverhang which);
void ApplyOverhang(TDemado& item, TOverhang which, double v);
double SlopeDegrees(const TDemado& item);
double SlopeSun(const TDemado& item);
TRange DegreeSlopeRange();
TRange SunSlopeRange();
void ApplyDegreeSlope(TDemado& item, double degrees);
void ApplySunSlope(TDemado& item, double sun);

// Chimney heights (7 above ground, 8 above the roof on the eaves side, 9 on
// the ridge side): each sets the ridge-side height within 0.001..100.
enum class THeight { Ground, Eaves, Ridge };
double HeightValue(const TEntotu& item, THeight which);
TRange HeightRange(const TEntotu& item, THeight which);
void ApplyHeight(TEntotu& item, THeight which, double v);
// The structure's field 8 is checked against 0.001..100 (its exit is the
// chimney's).
TRange StructureRoofHeightRange();

// The structure's orientation (field 9): 0..90 degrees, turning about A.
TRange StructureAngleRange();
void ApplyStructureAngle(TEntotu& item, double degrees);

// A roof slope typed in degrees or in sun as the house dialogs store it:
// limited to 0.0004 .. pi/2 - 0.0004 rad, then cut to a hundredth of a degree
// (so 0 degrees gives 0.02). Radians; the caller leaves a negative entry out.
double HouseSlopeFromDegrees(double degrees);
double HouseSlopeFromSun(double sun);
// What the house dialogs' slope edits take while typing: 0.02..89.97 degrees,
// 0..19098.59 sun.
TRange HouseDegreeSlopeRange();
TRange HouseSunSlopeRange();
// Cut to a hundredth of a degree, in radians.
double TruncateSlope(double radians);
// A stored slope as the house dialogs read it: within 0.0004 .. pi/2 - 0.0004.
double ClampHouseSlope(double radians);

// The slope rounded down to a hundredth of a degree, then the derived values
// and the plan footprint.
void Refresh(TDemado& item);
void Refresh(TEntotu& item);

} // namespace FaceItemFields
