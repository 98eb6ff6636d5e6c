/*
 * Turns values typed in the item dialogs into changes of a dormer, chimney or structure, and
 * supplies the ranges they are checked against. The range functions only read the item, while the
 * apply functions clamp the value, write the few members that define the shape and end in Refresh,
 * which brings the derived values and plan plates up to date. Ranges and clamps both use the
 * item's current size, position and cached face size, so a range read before an edit may no longer
 * hold after it. The house slope functions at the end work on plain numbers and touch no item.
 */
#include "roofplan/faceitemfields.h"

#include "roofplan/demado.h"
#include "roofplan/entotu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace FaceItemFields {

namespace {

constexpr double kMinSize = 0.001;
constexpr double kMinSlope = 0.0004;                 // radians
// pi/2 less kMinSlope, which keeps the tangent of a clamped slope finite.
constexpr double kMaxSlope = 1.5703963267948966;     // just below vertical
constexpr double kDegree = std::numbers::pi / 180.0;

// The lower bound first, so the upper wins when the two cross.
double Clamp(double v, double lo, double hi) {
    if (!(v >= lo)) {
        v = lo; // also a value that does not compare
    }
    return v > hi ? hi : v;
}

double FloorToHundredth(double degrees) {
    // The 0.001 absorbs rounding noise: 30 degrees held in radians may come back as 29.9999999,
    // and a bare floor would make it 29.99. As Refresh repeats this cut, the slope could otherwise
    // sink a hundredth at a time.
    return std::floor(100.0 * degrees + 0.001) / 100.0;
}

template <class T> double BoxValue(const T& item, TBoxField field) {
    switch (field) {
    case TBoxField::Width: return item.Width;
    case TBoxField::Depth: return item.Depth;
    case TBoxField::Left: return item.LeftClearance;
    case TBoxField::Right: return item.RightClearance;
    case TBoxField::Eaves: return item.EavesClearance;
    case TBoxField::Ridge: return item.RidgeClearance;
    }
    return 0.0;
}

template <class T> TRange BoxRange(const T& item, TBoxField field) {
    switch (field) {
    // The left edge stays in place, so the room runs from there to the far side: a face 8 wide
    // with 2 clear on the left allows widths up to 6.
    case TBoxField::Width: return {kMinSize, item.FaceWidth - item.LeftClearance};
    case TBoxField::Depth: return {kMinSize, item.FaceDepth - item.EavesClearance};
    case TBoxField::Left:
    // Both clearances share one range, as the box slides with its size kept: width 3 on a face of
    // 8 leaves 0 to 5 on either side.
    case TBoxField::Right: return {0.0, item.FaceWidth - item.Width};
    case TBoxField::Eaves:
    case TBoxField::Ridge: return {0.0, item.FaceDepth - item.Depth};
    }
    return {0.0, 0.0};
}

template <class T> void ApplyBox(T& item, TBoxField field, double v) {
    TPoint2& a = item.CornerA;
    TPoint2& b = item.CornerB;
    const double fw = item.FaceWidth;
    const double fd = item.FaceDepth;
    // The size is read before a corner moves, and the clearance cases below rebuild the second
    // corner from it. Only the corners are written here; the other members are left to Refresh.
    const double w = item.Width;
    const double d = item.Depth;
    switch (field) {
    case TBoxField::Width:
        b.x = a.x + Clamp(v, kMinSize, fw - a.x);
        break;
    case TBoxField::Depth:
        b.y = a.y + Clamp(v, kMinSize, fd - a.y);
        break;
    case TBoxField::Left:
        a.x = Clamp(v, 0.0, fw - w);
        b.x = a.x + w;
        break;
    case TBoxField::Right:
        // A clearance on the far side places corner B first and A follows: face 8, width 3 and a
        // typed 1 give b.x = 7 and a.x = 4.
        b.x = fw - Clamp(v, 0.0, fw - w);
        a.x = b.x - w;
        break;
    case TBoxField::Eaves:
        a.y = Clamp(v, 0.0, fd - d);
        b.y = a.y + d;
        break;
    case TBoxField::Ridge:
        b.y = fd - Clamp(v, 0.0, fd - d);
        a.y = b.y - d;
        break;
    }
    Refresh(item);
}

// R(a)(u, v): the vector turned clockwise by a degrees.
TPoint2 Turned(double degrees, double u, double v) {
    // The same turn BuildPlates gives a structure's sides, so B computed here closes the rectangle
    // there. At 90 degrees (2, 1) becomes (1, -2).
    const double a = degrees * kDegree;
    return {u * std::cos(a) + v * std::sin(a), v * std::cos(a) - u * std::sin(a)};
}

} // namespace

double BoxFieldValue(const TDemado& item, TBoxField field) { return BoxValue(item, field); }
double BoxFieldValue(const TEntotu& item, TBoxField field) { return BoxValue(item, field); }
TRange BoxFieldRange(const TDemado& item, TBoxField field) { return BoxRange(item, field); }
TRange BoxFieldRange(const TEntotu& item, TBoxField field) { return BoxRange(item, field); }
void ApplyBoxField(TDemado& item, TBoxField field, double v) { ApplyBox(item, field, v); }
void ApplyBoxField(TEntotu& item, TBoxField field, double v) { ApplyBox(item, field, v); }

TRange StructureFieldRange(const TEntotu& item, TBoxField field) {
    // The distances from corner A to both far sides of the face, added: A at (3, 1) on a face of 8
    // by 5 gives 5 + 4 = 9.
    const double room = (item.FaceWidth - item.CornerA.x) + (item.FaceDepth - item.CornerA.y);
    switch (field) {
    case TBoxField::Width:
    case TBoxField::Depth:
        // Above 0: the smallest positive size typed in millimetres.
        return {kMinSize, room};
    case TBoxField::Left:
    case TBoxField::Right: return {0.0, item.FaceWidth};
    case TBoxField::Eaves:
    case TBoxField::Ridge: return {0.0, item.FaceDepth};
    }
    return {0.0, 0.0};
}

void ApplyStructureField(TEntotu& item, TBoxField field, double v) {
    TPoint2& a = item.CornerA;
    TPoint2& b = item.CornerB;
    const double room = (item.FaceWidth - a.x) + (item.FaceDepth - a.y);
    // Both corners move by the same vector, so size and angle stay as they are.
    const auto shift = [&](double dx, double dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
    };
    switch (field) {
    case TBoxField::Width:
        // A stays fixed and B is found anew from both sizes, the other one as stored. At angle 0
        // this is simply A + (width, depth).
        b = a + Turned(item.Angle, Clamp(v, kMinSize, room), item.Depth);
        break;
    case TBoxField::Depth:
        b = a + Turned(item.Angle, item.Width, Clamp(v, kMinSize, room));
        break;
    case TBoxField::Left:
        shift(Clamp(v, 0.0, item.FaceWidth) - a.x, 0.0);
        break;
    case TBoxField::Right:
        // The clearance is measured to corner A, not to the edge of the box: face width 8 and a
        // typed 1 put A.x at 7.
        shift(item.FaceWidth - Clamp(v, 0.0, item.FaceWidth) - a.x, 0.0);
        break;
    case TBoxField::Eaves:
        shift(0.0, Clamp(v, 0.0, item.FaceDepth) - a.y);
        break;
    case TBoxField::Ridge:
        shift(0.0, item.FaceDepth - Clamp(v, 0.0, item.FaceDepth) - a.y);
        break;
    }
    Refresh(item);
}

double OverhangValue(const TDemado& item, TOverhang which) {
    return which == TOverhang::Side ? item.SideOverhang : item.FrontOverhang;
}

// Checked against half the width, clamped 1 mm inside it.
TRange OverhangRange(const TDemado& item, TOverhang which) {
    return which == TOverhang::Side ? TRange{0.0, item.Width / 2.0}
                                    : TRange{0.0, item.Depth - kMinSize};
}

void ApplyOverhang(TDemado& item, TOverhang which, double v) {
    if (which == TOverhang::Side) {
        item.SideOverhang = Clamp(v, 0.0, item.Width / 2.0 - kMinSize);
    } else {
        item.FrontOverhang = Clamp(v, 0.0, item.Depth - kMinSize);
    }
    Refresh(item);
}

double SlopeDegrees(const TDemado& item) { return item.RoofSlope / kDegree; }
// Sun is the rise over a run of ten, so 45 degrees is 10 sun.
double SlopeSun(const TDemado& item) { return 10.0 * std::tan(item.RoofSlope); }
TRange DegreeSlopeRange() { return {0.0, 89.97}; }
// The upper end is 89.97 degrees, the top of the degree range, expressed in sun.
TRange SunSlopeRange() { return {0.0, 19098.59}; }

namespace {

void SetSlope(TDemado& item, double radians) {
    // Clamped before the cut to hundredths, so the stored ends are 0.02 and 89.97 degrees.
    const double a = Clamp(radians, kMinSlope, kMaxSlope);
    item.RoofSlope = FloorToHundredth(a / kDegree) * kDegree;
    Refresh(item);
}

} // namespace

void ApplyDegreeSlope(TDemado& item, double degrees) {
    // An entry of 90 passes this clamp, but SetSlope then limits it to just below vertical.
    SetSlope(item, Clamp(degrees, kMinSlope / kDegree, 90.0) * kDegree);
}

void ApplySunSlope(TDemado& item, double sun) {
    SetSlope(item, std::atan2(Clamp(sun, 0.0, 30.0), 10.0));
}

TRange HouseDegreeSlopeRange() { return {0.02, 89.97}; }
TRange HouseSunSlopeRange() { return {0.0, 19098.59}; }

double TruncateSlope(double radians) {
    return FloorToHundredth(radians / kDegree) * kDegree;
}

double ClampHouseSlope(double radians) {
    return Clamp(radians, kMinSlope, kMaxSlope);
}

double HouseSlopeFromDegrees(double degrees) {
    return TruncateSlope(ClampHouseSlope(degrees * kDegree));
}

double HouseSlopeFromSun(double sun) {
    // 4 sun gives atan(0.4), about 21.801 degrees, stored as 21.80.
    return TruncateSlope(ClampHouseSlope(std::atan2(sun, 10.0)));
}

double HeightValue(const TEntotu& item, THeight which) {
    switch (which) {
    case THeight::Ground: return item.TopHeight;
    case THeight::Eaves: return item.EavesHeight;
    case THeight::Ridge: return item.RidgeHeight;
    }
    return 0.0;
}

TRange HeightRange(const TEntotu& item, THeight which) {
    switch (which) {
    // The three ranges are one span of 0.001 to 100 above the roof at corner B, seen from
    // different base heights. With RoofZA 5 and RoofZB 6, ground runs from 6.001 to 106 and eaves
    // from 1.001 to 101.
    case THeight::Ground: return {item.RoofZB + 0.001, item.RoofZB + 100.0};
    case THeight::Eaves: {
        const double rise = item.RoofZB - item.RoofZA;
        return {rise + 0.001, rise + 100.0};
    }
    case THeight::Ridge: return {0.001, 100.0};
    }
    return {0.0, 0.0};
}

void ApplyHeight(TEntotu& item, THeight which, double v) {
    double h = v;
    if (which == THeight::Ground) {
        h = v - item.RoofZB;
    } else if (which == THeight::Eaves) {
        // The roof rises by depth times tangent between the two sides, so the chimney stands that
        // much less above it at the ridge: 3 at the eaves, depth 2 and tangent 0.5 give 2.
        h = v - item.Depth * std::tan(item.FaceSlope);
    }
    item.RidgeHeight = Clamp(h, 0.001, 100.0);
    Refresh(item);
}

TRange StructureRoofHeightRange() { return {0.001, 100.0}; }
TRange StructureAngleRange() { return {0.0, 90.0}; }

void ApplyStructureAngle(TEntotu& item, double degrees) {
    const double w = item.Width;
    const double d = item.Depth;
    // The angle is stored first because the next line turns by it. Corner B must move with it, or
    // the corners would no longer span the kept width and depth.
    item.Angle = Clamp(degrees, 0.0, 90.0);
    item.CornerB = item.CornerA + Turned(item.Angle, w, d);
    Refresh(item);
}

void Refresh(TDemado& item) {
    // Cut first, so that the derived values and the footprint rest on the rounded slope.
    item.RoofSlope = FloorToHundredth(item.RoofSlope / kDegree) * kDegree;
    item.Recalculate();
    item.BuildPlates(-1, true);
}

void Refresh(TEntotu& item) {
    item.Recalculate();
    // The plan-only build also resets SolidPlateCount to 0 and returns before the owner index is
    // used, so the walls need a full BuildPlates afterwards.
    item.BuildPlates(-1, true);
}

} // namespace FaceItemFields
