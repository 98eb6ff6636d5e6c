// The plates of a PV array: one outline plate, or one plate per module for the
// roof-material and arch mountings and for arrays on a house roof; the
// tracking pivot, the tilt extension and the placement in the world.
#include "core/colorsetting.h"
#include "core/angle.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/panelangles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Angle::kPi;
using Angle::kDegree;
// A centred free array puts four corners per row into its outline, so 40 rows need 4 * 40 = 160
// points.
constexpr int32_t kOutlineCapacity = 160;

// A point in the plane of the array before tilting: x runs along the rows, y up the slope from the
// lower edge of the bottom row.
struct TXY {
    double x;
    double y;
};

} // namespace

// ---- placement ----

TPoint3 Tpanel::PlacePoint(double x, double u, double h) const {
    // x runs along the row, u is the horizontal distance up the slope and h the height over Z. The
    // point is turned by -Direction and its y is mirrored for storing. With Direction 0 the point
    // (x, u) lands at (Position.x + x, Position.y - u); with Direction 90 it lands at (Position.x
    // + u, Position.y + x).
    const double d = -Direction * kDegree;
    const double c = std::cos(d);
    const double s = std::sin(d);
    return TPoint3(Position.x + c * x - s * u, Position.y - (s * x + c * u), Z + h);
}

// The answer depends partly on the plates built last: the first one carries kLinkAttached after
// MakeRoofPlanPlates, so the test needs PlateCount > 0 before it looks at Plates[0].
bool Tpanel::HasModulePlates() const {
    // Plates copied from a house's roof plan are one per module whatever the shape.
    return RoofMaterialChecked || ArchChecked || ArrayShape == PANEL_BARA ||
           (PlateCount > 0 && Plates[0].linkRole == Tplate::kLinkAttached);
}

// Gives the rectangle around the layout in untilted coordinates, with left as the x of its left
// edge and the bottom at y = 0. The tracking pivots are measured in this rectangle, so it has to
// agree with the corners that MakeOutlinePlate lays out. A scattered array gets zeros.
void Tpanel::GetLayoutBounds(double& width, double& depth, double& left) const {
    const double cw = CellWidth();
    const double ch = CellDepth();
    width = 0.0;
    depth = 0.0;
    left = 0.0;
    switch (ArrayShape) {
    case PANEL_KUKEI:
        width = cw * ModuleNumberHorizontal;
        depth = ch * ModuleNumberVertical;
        break;
    case PANEL_NINI:
        width = cw * LongestFreeRow();
        depth = ch * FreeRowCount;
        if (FreeArrayJustification == PANEL_CENTER) {
            // The layout's x = 0 lies on the axis of a centred array and on the right edge of a
            // right-justified one, so the left edge is negative in both cases.
            left = -width / 2.0;
        } else if (FreeArrayJustification == PANEL_RIGHT) {
            left = -width;
        }
        break;
    case PANEL_HISI: {
        // The rows lean by one shift per row above the bottom one. Four rows of three modules,
        // with a cell width of 1 and a shift of 0.5, give 3 * 0.5 = 1.5 extra and a width of 4.5;
        // leaning left, the rectangle starts at -1.5.
        const double shift = (ModuleNumberVertical - 1) * std::fabs(RhombusShift());
        width = cw * ModuleNumberHorizontal + shift;
        depth = ch * ModuleNumberVertical;
        left = RhombusDirection == rdLeft ? -shift : 0.0;
        break;
    }
    default:
        break;
    }
}

// The basic and meter pivots apply to every tracking type except PANEL_TUIBI_NASI, while the
// legacy pivot applies to two types only. MakeOutlinePlate asks this once and then picks the
// matching offset by TrackingSetting.
bool Tpanel::UsesTrackingOffset() const {
    if (TrackingType == PANEL_TUIBI_NASI) {
        return false;
    }
    switch (TrackingSetting) {
    case tsBasic:
    case tsMeter:
        return true;
    case tsLegacy:
        return TrackingType == PANEL_TUIBI_HOI || TrackingType == PANEL_TUIBI_BOTH;
    default:
        return false;
    }
}

namespace {

// Pivot of a basic tracking position within the layout rectangle; false for a
// position outside the nine.
bool BasicPivot(int position, double width, double depth, double left, double& px, double& py) {
    if (position < tpLeftTop || position > tpRightBottom) {
        return false;
    }
    // Positions count down the columns, left column first: the quotient by 3 is the column and the
    // remainder the row from the top. Position 5 gives column 1 and row 2, so the pivot is the
    // middle of the lower edge.
    px = left + width * 0.5 * (position / 3);
    switch (position % 3) {
    case 0:
        py = depth;
        break;
    case 1:
        py = depth / 2.0;
        break;
    default:
        py = 0.0;
        break;
    }
    return true;
}

} // namespace

// Makes the pivot the origin, so that the tilt turns the array about it instead of about the lower
// edge. With depth 4, a pivot at mid-height and a tilt of 30 degrees, the lower edge (y = 0) gets
// u = -1.73 and h = -1. A position outside the nine leaves the caller's values as they are.
void Tpanel::ApplyTrackingOffsetBasic(double& x, double y, double& u, double& h) const {
    double width;
    double depth;
    double left;
    GetLayoutBounds(width, depth, left);
    double px;
    double py;
    if (!BasicPivot(TrackingBasicPos, width, depth, left, px, py)) {
        return;
    }
    x -= px;
    // For a pivot on the lower edge py is 0, and the u and h computed by the caller already hold.
    if (TrackingBasicPos % 3 != 2) {
        const double t = Tilt * kDegree;
        u = std::cos(t) * (y - py);
        h = std::sin(t) * (y - py);
    }
}

// The pivot is given as distances from the left and lower edges of the layout rectangle, so left
// is added to the x distance only; the lower edge is at y = 0.
void Tpanel::ApplyTrackingOffsetMeter(double& x, double y, double& u, double& h) const {
    double width;
    double depth;
    double left;
    GetLayoutBounds(width, depth, left);
    const double t = Tilt * kDegree;
    x -= left + TrackingDetailPosX;
    u = std::cos(t) * (y - TrackingDetailPosY);
    h = std::sin(t) * (y - TrackingDetailPosY);
}

// Only x moves here: the old pivot stays on the lower edge, so u and h need no change. Rectangles
// and rhombi are centred on their bottom row.
void Tpanel::ApplyTrackingOffsetLegacy(double& x) const {
    const double cw = CellWidth();
    switch (ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        x -= cw * ModuleNumberHorizontal / 2.0;
        break;
    case PANEL_NINI:
        // A centred free array already has its bottom row around x = 0 and needs no shift; the
        // other two are moved by half the length of the bottom row.
        if (FreeArrayJustification == PANEL_LEFT) {
            x -= cw * FreeRowFromBottom(0) / 2.0;
        } else if (FreeArrayJustification == PANEL_RIGHT) {
            x += cw * FreeRowFromBottom(0) / 2.0;
        }
        break;
    default:
        break;
    }
}

// Works on layout coordinates, x along the row and y along the slope, so a caller has to take the
// tilt out first. It uses the same pivot and the same range test as ApplyTrackingOffsetBasic,
// which keeps the two inverse to each other.
void Tpanel::RemoveTrackingOffsetBasic(double& x, double& y) const {
    double width;
    double depth;
    double left;
    GetLayoutBounds(width, depth, left);
    double px;
    double py;
    if (!BasicPivot(TrackingBasicPos, width, depth, left, px, py)) {
        return;
    }
    x += px;
    y += py;
}

// Inverse of ApplyTrackingOffsetMeter in layout coordinates; both take left from GetLayoutBounds,
// so the counts must not change between the two calls.
void Tpanel::RemoveTrackingOffsetMeter(double& x, double& y) const {
    double width;
    double depth;
    double left;
    GetLayoutBounds(width, depth, left);
    x += left + TrackingDetailPosX;
    y += TrackingDetailPosY;
}

// Mirrors ApplyTrackingOffsetLegacy case by case with the signs turned round; a change to one has
// to be made in the other.
void Tpanel::RemoveTrackingOffsetLegacy(double& x) const {
    const double cw = CellWidth();
    switch (ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        x += cw * ModuleNumberHorizontal / 2.0;
        break;
    case PANEL_NINI:
        if (FreeArrayJustification == PANEL_LEFT) {
            x += cw * FreeRowFromBottom(0) / 2.0;
        } else if (FreeArrayJustification == PANEL_RIGHT) {
            x -= cw * FreeRowFromBottom(0) / 2.0;
        }
        break;
    default:
        break;
    }
}

// The shift that the per-module layouts subtract from x. It looks at the tracking type alone, not
// at TrackingSetting, so the basic and meter pivots have no effect on these plates.
double Tpanel::ModulePlateTrackingShift(bool arch) const {
    if (TrackingType != PANEL_TUIBI_HOI && TrackingType != PANEL_TUIBI_BOTH) {
        return 0.0;
    }
    const double cw = CellWidth();
    switch (ArrayShape) {
    case PANEL_KUKEI:
        return arch ? cw * ModuleNumberHorizontal / 2.0 : ArrayWidth / 2.0;
    case PANEL_HISI:
        return cw * ModuleNumberHorizontal / 2.0;
    case PANEL_NINI:
        if (FreeArrayJustification == PANEL_LEFT) {
            return cw * FreeRowFromBottom(0) / 2.0;
        }
        if (FreeArrayJustification == PANEL_RIGHT) {
            // Negative because the caller subtracts it: a right-justified bottom row of four cells
            // of width 1 spans -4 to 0, and subtracting -2 moves it to -2 to 2.
            return -cw * FreeRowFromBottom(0) / 2.0;
        }
        return 0.0;
    default:
        return 0.0;
    }
}

// ---- plates ----

namespace {

// Resets a plate for reuse and gives it this array's identity. The owner is read before Init and
// put back afterwards, so it survives the reset.
Tplate& PrepareModulePlate(Tplate& plate, int32_t capacity, int objectIndex, int serial) {
    Tbuttai* owner = plate.owner;
    plate.Init(capacity);
    plate.owner = owner;
    plate.kind = Tplate::kKindModule;
    plate.objectKind = CAD_PANEL;
    plate.objectIndex = objectIndex;
    plate.serial = serial;
    return plate;
}

} // namespace

// An array without a colour setting to refer to falls back to its own colours, so colours may be
// null.
void Tpanel::ColourPlates(const TColorSetting* colours) {
    const bool own = IsOwnColor || !colours;
    const TColor main = own ? ColorMain : colours->Panel;
    const TColor shade = own ? ColorMainShade : colours->PanelShade;
    for (int i = 0; i < PlateCount; ++i) {
        Plates[static_cast<std::size_t>(i)].color = main;
        Plates[static_cast<std::size_t>(i)].shadeColor = shade;
    }
}

// Roof material goes before arch if both are checked, and both go before the shape. An array of
// scattered modules without either mounting keeps the plates it has and is only coloured again.
int Tpanel::MakePlates(int objectIndex, const TColorSetting* colours) {
    bool built = true;
    if (RoofMaterialChecked) {
        MakeRoofMaterialPlates(objectIndex);
    } else if (ArchChecked) {
        MakeArchPlates(objectIndex);
    } else if (ArrayShape != PANEL_BARA) {
        MakeOutlinePlate(objectIndex);
    } else {
        built = false; // scattered modules come from a roof plan
    }
    // Only fresh plates: turning kept plates again would add up the turns.
    if (built && TiltExtension) {
        ApplyTiltExtension(Plates.data(), PlateCount);
    }
    ColourPlates(colours);
    return PlateCount;
}

// Takes the corners from the given roof-plan plates, one per module and matched by index; the
// count is the smaller of the modules and the sources. The corners are used as they come, without
// this array's tilt extension.
int Tpanel::MakeRoofPlanPlates(int objectIndex, const TColorSetting* colours,
                               const std::vector<const Tplate*>& sources, int32_t roofFace) {
    const int count =
        std::clamp(std::min(GetModuleCount(), static_cast<int>(sources.size())), 0, kMaxModules);
    SetPlateCount(count);
    for (int i = 0; i < count; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        const Tplate* source = sources[static_cast<std::size_t>(i)];
        if (source) {
            plate.CopyFrom(*source);
        } else {
            // A null source still takes up its place, so plate i goes on standing for module i.
            plate.Init(4);
        }
        // Set after the copy, so that this array's identity replaces whatever came with the source
        // plate.
        plate.kind = Tplate::kKindModule;
        plate.objectKind = CAD_PANEL;
        // HasModulePlates recognises roof-plan plates by this role.
        plate.linkRole = Tplate::kLinkAttached;
        plate.linkKey1 = HostId;
        plate.linkKey2 = roofFace;
        plate.objectIndex = objectIndex;
        plate.serial = i;
        plate.owner = this;
    }
    ColourPlates(colours);
    return PlateCount;
}

// Builds the corner list in layout coordinates first, then tilts, offsets and places every corner
// in one loop. The early returns leave the prepared plate without corners being set.
void Tpanel::MakeOutlinePlate(int objectIndex) {
    SetPlateCount(1);
    Tplate& plate =
        PrepareModulePlate(Plates[0], Tplate::kDefaultCapacity, objectIndex, objectIndex);
    // Written as a negated test so that a NaN size is turned away too.
    if (!(ModuleWidth > 0.0 && ModuleHeight > 0.0)) {
        return;
    }
    const double cw = CellWidth();
    const double ch = CellDepth();
    const int h = ModuleNumberHorizontal;
    const int v = ModuleNumberVertical;
    std::vector<TXY> outline;
    switch (ArrayShape) {
    case PANEL_KUKEI:
        if (h > 0 && v > 0) {
            // The order is lower right, lower left, upper left, upper right, the same as in the
            // per-module plates.
            outline = {{cw * h, 0.0}, {0.0, 0.0}, {0.0, ch * v}, {cw * h, ch * v}};
        }
        break;
    case PANEL_NINI: {
        int m = 0;
        // Rows are filled from index 0, the top row, and the first zero ends the array. The count
        // is stored in FreeRowCount because GetLayoutBounds reads it for the pivot further down.
        while (m < kMaxRows && FreeRowModules[static_cast<std::size_t>(m)] != 0) {
            ++m;
        }
        FreeRowCount = m;
        if (m < 1) {
            return;
        }
        plate.Reserve(kOutlineCapacity);
        auto n = [this](int j) { return static_cast<double>(FreeRowModules[j]); };
        // Upper edge of row j; y(j + 1) is its lower edge. With three rows, y(0) is 3 * ch and
        // y(3) is 0.
        auto y = [ch, m](int j) { return ch * (m - j); };
        switch (FreeArrayJustification) {
        // Goes down the stepped right side and closes along the straight left one. Rows of 2 and 3
        // unit cells give (0,2), (2,2), (2,1), (3,1), (3,0), (0,0).
        case PANEL_LEFT:
            outline.push_back({0.0, y(0)});
            for (int j = 0; j < m; ++j) {
                outline.push_back({cw * n(j), y(j)});
                outline.push_back({cw * n(j), y(j + 1)});
            }
            outline.push_back({0.0, 0.0});
            break;
        case PANEL_RIGHT:
            outline.push_back({0.0, 0.0});
            for (int j = m - 1; j >= 0; --j) {
                outline.push_back({-cw * n(j), y(j + 1)});
                outline.push_back({-cw * n(j), y(j)});
            }
            outline.push_back({0.0, ch * m});
            break;
        // Both sides are stepped: down the right side, then up the left one, with half of each row
        // on either side of x = 0.
        default:
            for (int j = 0; j < m; ++j) {
                outline.push_back({cw * n(j) / 2.0, y(j)});
                outline.push_back({cw * n(j) / 2.0, y(j + 1)});
            }
            for (int j = m - 1; j >= 0; --j) {
                outline.push_back({-cw * n(j) / 2.0, y(j + 1)});
                outline.push_back({-cw * n(j) / 2.0, y(j)});
            }
            break;
        }
        break;
    }
    case PANEL_HISI: {
        // j counts rows from the top and r from the bottom, since the lean grows upwards from the
        // bottom row. With s = 0.5 and two rows of three unit cells, the right side is (3.5,2),
        // (3.5,1), (3,1), (3,0) and the left side (0,0), (0,1), (0.5,1), (0.5,2).
        const double s = RhombusShift();
        for (int j = 0; j < v; ++j) {
            const int r = v - 1 - j;
            outline.push_back({cw * h + r * s, ch * (v - j)});
            outline.push_back({cw * h + r * s, ch * (v - j - 1)});
        }
        for (int j = v - 1; j >= 0; --j) {
            const int r = v - 1 - j;
            outline.push_back({r * s, ch * (v - j - 1)});
            outline.push_back({r * s, ch * (v - j)});
        }
        break;
    }
    default:
        break;
    }

    const double t = Tilt * kDegree;
    const bool tracking = UsesTrackingOffset();
    plate.SetPointCount(static_cast<int32_t>(outline.size()));
    for (std::size_t k = 0; k < outline.size(); ++k) {
        double x = outline[k].x;
        const double y = outline[k].y;
        // Without an offset the array tilts about its lower edge, y = 0. The basic and meter
        // offsets replace these values; the legacy one keeps them.
        double u = y * std::cos(t);
        double hgt = y * std::sin(t);
        if (tracking) {
            switch (TrackingSetting) {
            case tsBasic:
                ApplyTrackingOffsetBasic(x, y, u, hgt);
                break;
            case tsMeter:
                ApplyTrackingOffsetMeter(x, y, u, hgt);
                break;
            default:
                ApplyTrackingOffsetLegacy(x);
                break;
            }
        }
        plate.SetPoint(static_cast<int32_t>(k), PlacePoint(x, u, hgt));
    }
}

namespace {

// x0 of module c in row r (from the bottom) of the per-module layouts, n modules in the row.
double ModuleX0(TArrayShape shape, TFreeJustification justification, double cw, double s, int r,
                int c, int n) {
    switch (shape) {
    case PANEL_NINI:
        if (justification == PANEL_CENTER) {
            // Centres the row on x = 0: with n = 3 and cw = 1 the modules start at -1.5, -0.5 and
            // 0.5.
            return cw * (c - n / 2.0);
        }
        if (justification == PANEL_RIGHT) {
            // The last module, c = n - 1, starts at -cw and so ends at x = 0.
            return cw * (c - n);
        }
        return cw * c;
    case PANEL_HISI:
        return cw * c + r * s;
    default:
        return cw * c;
    }
}

} // namespace

// Lays the rows out on the sloping surface and then turns each module about its upper edge by
// RoofMaterialTilt.
void Tpanel::MakeRoofMaterialPlates(int objectIndex) {
    const int count = std::clamp(GetModuleCount(), 0, kMaxModules);
    SetPlateCount(count);
    // Plates are prepared before any layout, so one that gets no corners below still has its
    // identity set.
    for (int i = 0; i < count; ++i) {
        PrepareModulePlate(Plates[static_cast<std::size_t>(i)], 4, objectIndex, i);
    }
    if (ArrayShape == PANEL_BARA) {
        return; // scattered modules have no layout of their own
    }
    const double cw = CellWidth();
    const double ch = CellDepth();
    const double ri = RoofMaterialInterval;
    const double s = RhombusShift();
    const double t = Tilt * kDegree;
    const double rho = RoofMaterialTilt * kDegree;
    const double shift = ModulePlateTrackingShift(false);
    // The lower edge turned about the upper edge by -rho.
    const double a = -std::cos(t) * ch;
    // a and b lead from the upper to the lower edge, as distance and height. Turning them by -rho
    // leaves the module tilted by t - rho: with 30 and 10 degrees the lower edge lies at (-cos 20,
    // -sin 20) * ch.
    const double b = -std::sin(t) * ch;
    const double aTurned = std::cos(-rho) * a - std::sin(-rho) * b;
    const double bTurned = std::sin(-rho) * a + std::cos(-rho) * b;

    const int rows = ArrayShape == PANEL_NINI ? FreeRowCount : ModuleNumberVertical;
    int i = 0;
    for (int r = 0; r < rows && i < count; ++r) {
        const int n = ArrayShape == PANEL_NINI ? FreeRowFromBottom(r) : ModuleNumberHorizontal;
        for (int c = 0; c < n && i < count; ++c, ++i) {
            const double x0 = ModuleX0(ArrayShape, FreeArrayJustification, cw, s, r, c, n);
            const double x1 = x0 + cw;
            // Rows repeat at the interval, not at the cell depth: with ch = 1 and an interval of
            // 1.5, row 1 covers 1.5 to 2.5.
            const double y0 = r * ri;
            const TXY corners[4] = {{x1, y0}, {x0, y0}, {x0, y0 + ch}, {x1, y0 + ch}};
            Tplate& plate = Plates[static_cast<std::size_t>(i)];
            plate.SetPointCount(4);
            for (int k = 0; k < 4; ++k) {
                const double x = corners[k].x - shift;
                double u = corners[k].y * std::cos(t);
                double h = corners[k].y * std::sin(t);
                // Corners 0 and 1 form the lower edge; the upper edge is the hinge and stays on
                // the surface.
                if (k < 2) {
                    u += aTurned - a;
                    h += bTurned - b;
                }
                plate.SetPoint(k, PlacePoint(x, u, h));
            }
        }
    }
}

// Builds the arch as a chain of flat rows, each starting where the one below ends, then tilts the
// whole arch about its lower edge. The bend comes from the two end angles and the row count;
// ArchRadius takes no part.
void Tpanel::MakeArchPlates(int objectIndex) {
    const int h = ModuleNumberHorizontal;
    const int v = ModuleNumberVertical;
    // The angles must lie within 0 to 180 degrees and span at least 0.0004. The negated form also
    // turns away NaN.
    if (!(ArchTiltStart >= 0.0 && ArchTiltEnd <= 180.0 && ArchTiltStart + 0.0004 <= ArchTiltEnd &&
          h > 0 && v > 0)) {
        ClearPlates();
        return;
    }
    const int count = std::clamp(GetModuleCount(), 0, kMaxModules);
    if (count == 0) {
        ClearPlates();
        return;
    }
    SetPlateCount(count);
    for (int i = 0; i < count; ++i) {
        PrepareModulePlate(Plates[static_cast<std::size_t>(i)], 4, objectIndex, i);
    }
    if (ArrayShape == PANEL_BARA) {
        return;
    }
    const double cw = CellWidth();
    const double ch = CellDepth();
    const double s = RhombusShift();
    const double t = Tilt * kDegree;
    const double delta = (ArchTiltEnd - ArchTiltStart) / v * kDegree;
    const double shift = ModulePlateTrackingShift(true);
    // kappa is the slope of a row's chord over the horizontal, taken at the middle of the row's
    // share of the arc. From 0 to 180 degrees in four rows, delta is 45 and the slopes are 67.5,
    // 22.5, -22.5 and -67.5, which brings the arch back down to its starting height.
    double kappa = kPi / 2.0 - (ArchTiltStart * kDegree + delta / 2.0);
    double y = 0.0;
    double z = 0.0;
    const int rows = ArrayShape == PANEL_NINI ? FreeRowCount : v;
    int i = 0;
    for (int r = 0; r < rows && i < count; ++r) {
        const double yTop = y + std::cos(kappa) * ch;
        const double zTop = z + std::sin(kappa) * ch;
        const int n = ArrayShape == PANEL_NINI ? FreeRowFromBottom(r) : h;
        for (int c = 0; c < n && i < count; ++c, ++i) {
            const double x0 = ModuleX0(ArrayShape, FreeArrayJustification, cw, s, r, c, n);
            const double x1 = x0 + cw;
            const TPoint3 corners[4] = {{x1, y, z}, {x0, y, z}, {x0, yTop, zTop}, {x1, yTop, zTop}};
            Tplate& plate = Plates[static_cast<std::size_t>(i)];
            plate.SetPointCount(4);
            for (int k = 0; k < 4; ++k) {
                const double x = corners[k].x - shift;
                // The array's own tilt turns the finished arch profile about the origin of the
                // layout.
                const double yTilted = std::cos(t) * corners[k].y - std::sin(t) * corners[k].z;
                const double height = std::sin(t) * corners[k].y + std::cos(t) * corners[k].z;
                plate.SetPoint(k, PlacePoint(x, yTilted, height));
            }
        }
        // The upper edge becomes the next row's lower edge, so the rows join without gaps.
        y = yTop;
        z = zTop;
        kappa -= delta;
    }
}

// ---- tilt extension ----

namespace {

// Two turns and their axes through the array's position. They are worked out afresh for applying
// and for undoing, so direction, tilt, position and relative angles must be unchanged between the
// two.
struct TTiltExtensionAxes {
    TPoint3 origin; // all in the stored frame
    TPoint3 rowAxis;
    TPoint3 normal;
    double thetaR;
    double psiR;
};

TTiltExtensionAxes TiltExtensionAxes(const Tpanel& panel) {
    const auto [theta, psi] = MakeSurfaceAngles(panel.Direction + 90.0, panel.Tilt);
    const auto [thetaR, psiR] = MakeSurfaceAngles(panel.RelativeDirection, panel.RelativeTilt);
    const TPoint3 p = panel.GetPosition();
    // The row axis is horizontal and perpendicular to the surface normal n: the products cancel,
    // since -sin(psi) * cos(psi) + cos(psi) * sin(psi) = 0.
    const TPoint3 r(-std::sin(psi), std::cos(psi), 0.0);
    const TPoint3 n(std::sin(theta) * std::cos(psi), std::sin(theta) * std::sin(psi),
                    std::cos(theta));
    // The plates hold the stored y: the mirrored frame turns the other way.
    return {TPoint3(p.x, -p.y, p.z), TPoint3(r.x, -r.y, r.z), TPoint3(n.x, -n.y, n.z), thetaR,
            psiR};
}

} // namespace

// Turns first about the row axis, then about the original surface normal; both axes stay fixed
// during the turns. The angles are negated because the stored y is mirrored. Calling it twice on
// the same corners adds the turns up.
void Tpanel::ApplyTiltExtension(Tplate* plates, int count) const {
    if (!plates || count <= 0) {
        return;
    }
    const TTiltExtensionAxes axes = TiltExtensionAxes(*this);
    for (int i = 0; i < count; ++i) {
        plates[i].RotatePointsAboutAxis(-axes.thetaR, axes.rowAxis, axes.origin);
        plates[i].RotatePointsAboutAxis(-axes.psiR, axes.normal, axes.origin);
    }
}

// Takes the turns back in reverse order with opposite signs; rotations about different axes do not
// commute, so the order matters.
void Tpanel::UndoTiltExtension(Tplate& plate) const {
    const TTiltExtensionAxes axes = TiltExtensionAxes(*this);
    plate.RotatePointsAboutAxis(axes.psiR, axes.normal, axes.origin);
    plate.RotatePointsAboutAxis(axes.thetaR, axes.rowAxis, axes.origin);
}
