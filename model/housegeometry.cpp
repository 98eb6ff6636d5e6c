// The walls and roof faces of a house body for the five roof shapes, their
// placement in the model and their colours, and the roof face under a point.
#include "model/house.h"

#include "core/angle.h"
#include "core/colorsetting.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Angle::kPi;

constexpr int32_t kHouseBodyObjectKind = 4;
// The roles steer later steps. In plan mode body faces get the plan roof role, which lets
// MergeRoofFaces join wing faces to them; CollectRoofFaces then gives what it gathered the plain
// roof role, which ApplyColours looks for.
constexpr int32_t kHouseBodyRoleRoof = 0;
constexpr int32_t kHouseBodyRoleWall = 1;
constexpr int32_t kHouseBodyRolePlanRoof = 3;
constexpr int32_t kHouseBodyRoleSubRoof = 4;
constexpr double kHouseTopViewTilt = 1.5707963267948966;
constexpr double kHouseJoinTolerance = 0.0004;

void SetHouseBodyPoints(Tplate& plate, std::initializer_list<TPoint3> points) {
    plate.SetPointCount(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const TPoint3& p : points) {
        plate.SetPoint(i++, p);
    }
}

// Distance of p from the line through a and b, in the view plane.
double HouseLineDistance(const TPoint3& p, const TPoint3& a, const TPoint3& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // An edge this short has no usable direction, so the distance to its start is used. Otherwise
    // it is the cross product over the length: (1, 2) against the edge (0, 0) to (4, 0) gives 8 /
    // 4 = 2.
    if (length < kHouseJoinTolerance) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Position of p along a -> b, in units of the edge's length.
double HouseLineParameter(const TPoint3& p, const TPoint3& a, const TPoint3& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The edge must have a length, as its square is the divisor; the join below skips short edges
    // first. The point (3, 1) on the edge (0, 0) to (4, 0) gives 12 / 16 = 0.75, and values
    // outside 0 to 1 lie beyond its ends.
    return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
}

// The join of a coplanar face that shares part of an edge: when an edge of
// other lies on an edge of into and overlaps it, other's vertices are spliced
// into into after that edge's start, entering at the end of other's edge and
// leaving at its start. Same-winding neighbours so become one outline, and a
// face lying on into along the edge cuts its notch out of it. Works on the
// view points; true when joined.
bool JoinHouseFacesAtSharedEdge(Tplate& into, const Tplate& other) {
    const int32_t n = into.GetPointCount();
    const int32_t m = other.GetPointCount();
    if (n < 3 || m < 3) {
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3 a = into.GetViewPoint(i);
        const TPoint3 b = into.GetViewPoint((i + 1) % n);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < kHouseJoinTolerance) {
            continue;
        }
        for (int32_t j = 0; j < m; ++j) {
            const TPoint3& c = other.GetViewPoint(j);
            const TPoint3& d = other.GetViewPoint((j + 1) % m);
            if (HouseLineDistance(c, a, b) > kHouseJoinTolerance ||
                HouseLineDistance(d, a, b) > kHouseJoinTolerance) {
                continue;
            }
            const double tc = HouseLineParameter(c, a, b);
            const double td = HouseLineParameter(d, a, b);
            // Clips the other edge to this one and turns the result into a length. On an edge of
            // 10, positions 0.8 and 1.3 overlap by (1.0 - 0.8) * 10 = 2; edges that merely touch
            // at a corner give 0 and are not joined.
            const double overlap =
                (std::min(1.0, std::max(tc, td)) - std::max(0.0, std::min(tc, td))) * length;
            if (overlap <= kHouseJoinTolerance) {
                continue;
            }
            std::vector<TPoint3> joined;
            joined.reserve(static_cast<std::size_t>(n + m));
            // Corners shared by both faces would come in twice, so a point close to the previous
            // one in x and y is left out.
            auto append = [&joined](const TPoint3& p) {
                if (joined.empty() || std::hypot(joined.back().x - p.x, joined.back().y - p.y) >
                                          kHouseJoinTolerance) {
                    joined.push_back(p);
                }
            };
            for (int32_t k = 0; k <= i; ++k) {
                append(into.GetViewPoint(k));
            }
            // Walks the whole of other from d round to c. Joining (0,0), (4,0), (4,4), (0,4) with
            // (4,4), (4,6), (0,6), (0,4) along y = 4 gives (0,0), (4,0), (4,4), (4,6), (0,6),
            // (0,4): the shared edge is gone, its ends stay.
            for (int32_t k = 0; k < m; ++k) {
                append(other.GetViewPoint((j + 1 + k) % m));
            }
            for (int32_t k = i + 1; k < n; ++k) {
                append(into.GetViewPoint(k));
            }
            if (joined.size() > 1 &&
                std::hypot(joined.back().x - joined.front().x,
                           joined.back().y - joined.front().y) <= kHouseJoinTolerance) {
                joined.pop_back();
            }
            const int32_t size = static_cast<int32_t>(joined.size());
            into.Reserve(size + 10);
            into.SetPointCount(size);
            for (int32_t k = 0; k < size; ++k) {
                into.SetViewPoint(k, joined[static_cast<std::size_t>(k)]);
            }
            // Just the view points have been rewritten so far; MergeRoofFaces copies them back to
            // the model points after a successful join. The first pair of edges that fits ends the
            // search.
            into.UpdateEdgeEquations();
            return true;
        }
    }
    return false;
}

// Whether the runs along the ridge of the end faces of a hip roof (a
// hip-and-gable roof's lower halves) fit the length of the outline.
bool EndFacesFitTheLength(int32_t shape, double left, double right, double length) {
    if (shape == HUS_YOSEMUNE) {
        // With runs of 3 and 3 on a length of 5 a hip roof does not fit, while a hip-and-gable
        // roof does, since its lower halves need 3 in all.
        return left + right <= length;
    }
    if (shape == HUS_IRIMOYA) {
        return (left + right) / 2.0 <= length;
    }
    return true;
}

} // namespace

bool THouse::EndFacesFitTheOutline() const {
    const int32_t s = GetRoofShape();
    if (s != HUS_YOSEMUNE && s != HUS_IRIMOYA) {
        return true;
    }
    double x1, y1, x2, y2;
    BodyExtents(IsPlanMode, x1, y1, x2, y2);
    // The rise and the runs as the body build takes them.
    const double H = EaveHeight;
    const double e = EaveWidth1;
    const double t = std::tan(RoofTilt);
    // Follows the same steps as the default case in MakeBodyPlates, so a change to the rise there
    // has to be made here too. The result comes to the slope times half the depth: slope 0.5 on a
    // depth of 8 gives a rise of 2.
    const double top = t * ((y2 - y1) / 2.0 - e) + H;
    const double rise = t * e + (top - H);
    return EndFacesFitTheLength(s, rise * std::tan(kPi / 2.0 - RoofTiltLeft),
                                rise * std::tan(kPi / 2.0 - RoofTiltRight), x2 - x1);
}

void THouse::BodyExtents(bool planMode, double& x1, double& y1, double& x2, double& y2) const {
    if (planMode) {
        x1 = OutlineMin.x;
        y1 = OutlineMin.y;
        x2 = OutlineMax.x;
        y2 = OutlineMax.y;
    } else {
        // Outside plan mode X and Y mark a corner of the walls, and RoofWidth and RoofDepth
        // include the overhangs. With X = 10, EaveWidth2 = 0.6 and RoofWidth = 8 the roof runs
        // from 9.4 to 17.4. Y is negated to match the sign the outline uses.
        const double y = -Y;
        x1 = X - EaveWidth2;
        y1 = y - EaveWidth1;
        x2 = X + RoofWidth - EaveWidth2;
        y2 = y + RoofDepth - EaveWidth1;
    }
}

// Fills Plates with the walls first and the roof faces after them, an order the face searches rely
// on through WallCount. It also sets the heights that the wings read, so it has to run before
// their MakeRoofPlates.
void THouse::MakeBodyPlates(int index, bool planMode, bool viewFlag) {
    RoofFaceCount = 0;
    WallCount = 0;
    double x1, y1, x2, y2;
    BodyExtents(planMode, x1, y1, x2, y2);
    // Written as a negated comparison so that an extent that is not a number also ends here with
    // no plates.
    if (!(x2 - x1 >= kMinExtent) || !(y2 - y1 >= kMinExtent)) {
        ClearPlates();
        return;
    }
    // The fallback to a gable is stored in the house, not just used for this build; the shape
    // indexes kFaces below and must be in range.
    if (GetRoofShape() < HUS_KIRITUMA || GetRoofShape() > HUS_IRIMOYA) {
        SetRoofShape(HUS_KIRITUMA);
    }
    const int32_t s = GetRoofShape();
    const double e = EaveWidth1;
    const double w = EaveWidth2;
    const bool thin = x2 - x1 - 2.0 * w < kMinExtent || y2 - y1 - 2.0 * e < kMinExtent;
    // When the overhangs leave no room between the walls, the four walls are left out. A
    // hip-and-gable roof still keeps its two triangles, which count as walls.
    if (thin) {
        WallCount = s == HUS_IRIMOYA ? 2 : 0;
    } else {
        WallCount = s == HUS_IRIMOYA ? 6 : 4;
    }
    static constexpr int32_t kFaces[] = {2, 4, 4, 1, 4};
    RoofFaceCount = kFaces[s];
    SetPlateCount(WallCount + RoofFaceCount);
    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        plate = Tplate();
        plate.owner = this;
        plate.objectKind = kHouseBodyObjectKind;
        plate.objectIndex = index;
        plate.SetPointCount(4);
        plate.linkRole = i < WallCount
                             ? kHouseBodyRoleWall
                             : (planMode ? kHouseBodyRolePlanRoof : kHouseBodyRoleRoof);
    }

    // Comes before the first tangent is taken, since all the heights and runs below are built on
    // the tilts.
    GuardTilts();
    const double H = EaveHeight;
    const double D = y2 - y1;
    const double q = D / 4.0;
    const double t = std::tan(RoofTilt);
    double i1 = 0.0;
    double i2 = 0.0;
    double m = 0.0;
    bool hipsMeet = false;
    switch (s) {
    case HUS_HOGYO:
        // EaveHeight is the roof's height at the wall line; the eaves edge lies further out by the
        // overhang and so t * e lower. With H = 3, t = 0.5 and e = 0.6 it is at 2.7.
        EaveEdgeHeight = H - t * e;
        TopHeight = t * D / 2.0 + EaveEdgeHeight;
        RidgeHeight = TopHeight;
        break;
    case HUS_KATANAGARE:
        TopHeight = t * (D - 2.0 * e) + H;
        RidgeHeight = t * e + TopHeight;
        EaveEdgeHeight = H - t * e;
        break;
    default: { // gable, hip, hip-and-gable
        TopHeight = t * (D / 2.0 - e) + H;
        RidgeHeight = TopHeight;
        EaveEdgeHeight = H - t * e;
        // The rise from the eaves edge to the ridge, run off at the end tilts.
        const double rise = t * e + (TopHeight - H);
        i1 = rise * std::tan(kPi / 2.0 - RoofTiltLeft);
        i2 = rise * std::tan(kPi / 2.0 - RoofTiltRight);
        m = (RidgeHeight + EaveEdgeHeight) / 2.0;
        // End faces that their tilts would carry past each other (an outline
        // shorter than the roof is deep) are made steeper until they meet:
        // a hip roof's at one point of the ridge, a hip-and-gable roof's
        // gables halfway, so no face ever crosses another.
        if (!EndFacesFitTheLength(s, i1, i2, x2 - x1)) {
            // One factor for both runs keeps their proportion: runs of 4 and 6 on a length of 5
            // become 2 and 3. A hip roof's end faces then meet at x1 + 2, and hipsMeet selects the
            // single-apex faces.
            const double f = (x2 - x1) / (i1 + i2);
            i1 *= f;
            i2 *= f;
            hipsMeet = s == HUS_YOSEMUNE;
        }
        break;
    }
    }

    using P = TPoint3;
    // The first corner is repeated at the end, so wall k runs from entry k to k + 1 with no
    // wrap-around. Wall 0 stands along y2, wall 1 at x2, wall 2 along y1 and wall 3 at x1, with y
    // negated.
    const TPoint2 wallCorner[5] = {
        TPoint2(x1 + w, -(y2 - e)), TPoint2(x2 - w, -(y2 - e)), TPoint2(x2 - w, -(y1 + e)),
        TPoint2(x1 + w, -(y1 + e)), TPoint2(x1 + w, -(y2 - e))};
    const double cx = (x1 + x2) / 2.0;
    const double cy = -(y1 + y2) / 2.0;
    const double r = RidgeHeight;
    const double v = EaveEdgeHeight;
    if (!thin) {
        for (int k = 0; k < 4; ++k) {
            const TPoint2& a = wallCorner[k];
            const TPoint2& b = wallCorner[k + 1];
            // Walls under hips stop at the height of the eaves edge. The gable and shed cases
            // below raise them to the roof's height at the wall line.
            double topA = EaveEdgeHeight;
            double topB = EaveEdgeHeight;
            if (s == HUS_KIRITUMA) {
                topA = H;
                topB = H;
            } else if (s == HUS_KATANAGARE) {
                // Wall 0 high, 1 falling, 2 low, 3 rising.
                topA = k <= 1 ? TopHeight : H;
                topB = k == 0 || k == 3 ? TopHeight : H;
            }
            Tplate& wall = Plates[static_cast<std::size_t>(k)];
            if (s == HUS_KIRITUMA && (k == 1 || k == 3)) {
                SetHouseBodyPoints(wall, {P(a.x, a.y, topA), P(a.x, a.y, 0.0), P(b.x, b.y, 0.0),
                                          P(b.x, b.y, topB),
                                          P(a.x, (a.y + b.y) / 2.0, TopHeight)});
            } else {
                SetHouseBodyPoints(wall, {P(a.x, a.y, topA), P(a.x, a.y, 0.0), P(b.x, b.y, 0.0),
                                          P(b.x, b.y, topB)});
            }
        }
    }
    // The gables stand half a run in from each end. The slope is at half its rise there, so their
    // feet are at height m and q, a quarter of the depth, either side of the ridge.
    const double ga = x1 + i1 / 2.0;
    const double gb = x2 - i2 / 2.0;
    if (s == HUS_IRIMOYA) {
        // The two gable triangles, even without walls.
        SetHouseBodyPoints(Plates[static_cast<std::size_t>(WallCount - 2)],
                           {P(ga, cy, r), P(ga, cy + q, m), P(ga, cy - q, m)});
        SetHouseBodyPoints(Plates[static_cast<std::size_t>(WallCount - 1)],
                           {P(gb, cy, r), P(gb, cy - q, m), P(gb, cy + q, m)});
    }
    auto face = [this](int k) -> Tplate& {
        return Plates[static_cast<std::size_t>(WallCount + k)];
    };
    switch (s) {
    case HUS_KIRITUMA:
        SetHouseBodyPoints(face(0), {P(x1, cy, r), P(x2, cy, r), P(x2, -y1, v), P(x1, -y1, v)});
        SetHouseBodyPoints(face(1), {P(x2, cy, r), P(x1, cy, r), P(x1, -y2, v), P(x2, -y2, v)});
        break;
    case HUS_YOSEMUNE:
        if (hipsMeet) {
            // With the ridge shrunk to a point the two long faces become triangles; the four-point
            // form below would hold the apex twice.
            const P apex(x1 + i1, cy, r);
            SetHouseBodyPoints(face(0), {apex, P(x2, -y1, v), P(x1, -y1, v)});
            SetHouseBodyPoints(face(1), {apex, P(x1, -y2, v), P(x2, -y2, v)});
            SetHouseBodyPoints(face(2), {apex, P(x1, -y1, v), P(x1, -y2, v)});
            SetHouseBodyPoints(face(3), {apex, P(x2, -y2, v), P(x2, -y1, v)});
            break;
        }
        SetHouseBodyPoints(face(0),
                           {P(x1 + i1, cy, r), P(x2 - i2, cy, r), P(x2, -y1, v), P(x1, -y1, v)});
        SetHouseBodyPoints(face(1),
                           {P(x2 - i2, cy, r), P(x1 + i1, cy, r), P(x1, -y2, v), P(x2, -y2, v)});
        SetHouseBodyPoints(face(2), {P(x1 + i1, cy, r), P(x1, -y1, v), P(x1, -y2, v)});
        SetHouseBodyPoints(face(3), {P(x2 - i2, cy, r), P(x2, -y2, v), P(x2, -y1, v)});
        break;
    case HUS_HOGYO:
        SetHouseBodyPoints(face(0), {P(cx, cy, r), P(x2, -y1, v), P(x1, -y1, v)});
        SetHouseBodyPoints(face(1), {P(cx, cy, r), P(x1, -y2, v), P(x2, -y2, v)});
        SetHouseBodyPoints(face(2), {P(cx, cy, r), P(x1, -y1, v), P(x1, -y2, v)});
        SetHouseBodyPoints(face(3), {P(cx, cy, r), P(x2, -y2, v), P(x2, -y1, v)});
        break;
    case HUS_KATANAGARE:
        SetHouseBodyPoints(face(0), {P(x1, -y2, r), P(x2, -y2, r), P(x2, -y1, v), P(x1, -y1, v)});
        break;
    case HUS_IRIMOYA:
        SetHouseBodyPoints(face(0), {P(ga, cy, r), P(gb, cy, r), P(gb, cy + q, m), P(x2, -y1, v),
                                     P(x1, -y1, v), P(ga, cy + q, m)});
        SetHouseBodyPoints(face(1), {P(gb, cy, r), P(ga, cy, r), P(ga, cy - q, m), P(x1, -y2, v),
                                     P(x2, -y2, v), P(gb, cy - q, m)});
        SetHouseBodyPoints(face(2),
                           {P(ga, cy - q, m), P(ga, cy + q, m), P(x1, -y1, v), P(x1, -y2, v)});
        SetHouseBodyPoints(face(3),
                           {P(gb, cy + q, m), P(gb, cy - q, m), P(x2, -y2, v), P(x2, -y1, v)});
        break;
    default:
        break;
    }

    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        // The view copy is taken while y is still negated. With viewFlag false the model points
        // are then flipped back to the outline's sign, so such plates cannot go through
        // TransformPlates, which expects the negated form.
        plate.CopyPointsToView(viewFlag);
        if (!viewFlag) {
            for (int32_t k = 0; k < plate.GetPointCount(); ++k) {
                plate.points[static_cast<std::size_t>(k)].y =
                    -plate.points[static_cast<std::size_t>(k)].y;
            }
        }
    }
}

// Turns the plates clockwise about the reference and moves them to X, Y and Z; at 90 degrees an
// offset of (1, 0) becomes (0, -1). The reference has the outline's sign of y, hence the plus on
// p.y. The points are changed in place, so a second call would move them again.
void THouse::TransformPlates(const TPoint2& reference) {
    const double a = GetDirection() * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        for (int32_t k = 0; k < plate.GetPointCount(); ++k) {
            TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            p.z += Z;
            const double dx = p.x - reference.x;
            const double dy = p.y + reference.y;
            p.x = c * dx + s * dy + X;
            p.y = -s * dx + c * dy + Y;
        }
    }
}

void THouse::ApplyColours(const TColorSetting* colours) {
    // Without a colour setting the house falls back on its own colours. Plates with neither the
    // wall nor the roof role keep the colour they came with.
    const bool own = IsOwnColor || !colours;
    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        if (plate.linkRole == kHouseBodyRoleWall) {
            plate.color = own ? ColorMain : colours->HouseWall;
            plate.shadeColor = own ? ColorMainShade : colours->HouseWallShade;
        } else if (plate.linkRole == kHouseBodyRoleRoof) {
            plate.color = own ? ColorSub : colours->HouseRoof;
            plate.shadeColor = own ? ColorSubShade : colours->HouseRoofShade;
        }
    }
}

// Returns an index into Plates, not a face number: subtract WallCount for that. The first hit wins
// and -1 means no face. The plates' own view is turned to look from above and left so;
// FindRoofPlateAt does the same test on copies.
int THouse::FindRoofFaceAt(double x, double y) {
    const int32_t last = std::min(PlateCount, WallCount + RoofFaceCount);
    for (int32_t i = WallCount; i < last; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        plate.RotateView(0.0, kHouseTopViewTilt, 0.0, 0.0);
        if (plate.Contains(x, y)) {
            return i;
        }
    }
    return -1;
}

// ---------------------------------------------------------------- plates

int THouse::MakePlates(int index, const TColorSetting* colours) {
    TPoint2 reference(0.0, 0.0);
    if (!IsPlanMode) {
        reference = TPoint2(X, -Y);
        MakeBodyPlates(index, false, true);
        ModulePlateCount = 0;
    } else {
        TYane* roof = Plan.GetYane(0);
        if (!roof) {
            // Drops the model plates of the plan's arrays, which have no face.
            ModulePlateCount = Plan.MakePanelPlates(Id, colours);
            ClearPlates();
            return 0;
        }
        for (int k = 0; k < roof->GetYanemenCount(); ++k) {
            const TYanemen* face = roof->GetYanemen(k);
            if (!face || !face->outline || face->outline->GetPointCount() == 0) {
                // A face without an outline has to be made from the parameters before items can be
                // built on it.
                NeedsRebuild = true;
            }
        }
        if (NeedsRebuild) {
            RebuildFromParameters();
            NeedsRebuild = false;
        }
        // Needed even right after a rebuild, because that leaves the plates with the outline's
        // sign of y. The wings are not attached again here and use the placement from their last
        // AttachTo.
        MakeBodyPlates(index, true, true);
        for (THus_child& child : SubRoofs) {
            child.MakeRoofPlates(index, true, Plan.sub_roof_shape);
        }
        // Both calls read Plates and the wings' plates, so they must finish before Plates is
        // refilled below. From here until then WallCount and RoofFaceCount describe the caches and
        // no longer the layout of Plates.
        CollectRoofFaces(false);
        CollectWalls();
        ChimneyPlateCount = Plan.MakeChimneyPlates(index);
        DormerPlateCount = Plan.MakeDormerPlates(index);
        // These two calls set the chimney and dormer counts again, this time to the plates that
        // are really taken over.
        CollectChimneyPlates();
        CollectDormerPlates();
        ModulePlateCount = Plan.MakePanelPlates(Id, colours);
        if (RoofFaceCount > 0) {
            // Walls come first and faces second, so that WallCount and RoofFaceCount again mark
            // out the faces in Plates. Chimney and dormer plates follow behind and stay out of the
            // face searches.
            const std::size_t count = WallCache.size() + RoofFaceCache.size() +
                                      ChimneyPlates.size() + DormerPlates.size();
            SetPlateCount(static_cast<int>(count));
            std::size_t k = 0;
            for (const Tplate& wall : WallCache) {
                Plates[k++] = wall;
            }
            for (const Tplate& face : RoofFaceCache) {
                Plates[k] = face;
                Plates[k++].linkKey1 = Id;
            }
            for (const Tplate* plate : ChimneyPlates) {
                Plates[k++] = *plate;
            }
            for (const Tplate* plate : DormerPlates) {
                Plates[k++] = *plate;
            }
            for (Tplate& plate : Plates) {
                plate.owner = this;
            }
        }
    }
    // Comes after all the plates have been gathered, so that body, wings and items make the same
    // single move.
    TransformPlates(reference);
    if (IsPlanMode) {
        TransformPlanModulePlates(reference);
    }
    ApplyColours(colours);
    return PlateCount;
}

// The 3D module plates of the plan's arrays go where the house's plates go.
// They are moved in place: a replace command per array would add undo steps
// whenever the plan shares an editor's history.
void THouse::TransformPlanModulePlates(const TPoint2& reference) {
    // The same turn and shift as in TransformPlates; the two must change together or the modules
    // would leave the roof. Cells with a negative link or no plate are passed over.
    const double a = GetDirection() * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (TF_Panel* panel : Plan.GetPanelList()) {
        for (TPlanModule& cell : panel->cells) {
            if (cell.link < 0 || !cell.model_plate) {
                continue;
            }
            Tplate& plate = *cell.model_plate;
            for (int32_t k = 0; k < plate.GetPointCount(); ++k) {
                TPoint3& p = plate.points[static_cast<std::size_t>(k)];
                p.z += Z;
                const double dx = p.x - reference.x;
                const double dy = p.y + reference.y;
                p.x = c * dx + s * dy + X;
                p.y = -s * dx + c * dy + Y;
            }
        }
    }
}

// Rebuilds the roof faces from the stored parameters, with each wing keeping its side, offset and
// size. The body comes first because the wings read its heights, and the faces are collected
// before RefitPlanRoofs hands them to the plan.
void THouse::RebuildFromParameters() {
    RoofFaceCount = 0;
    WallCount = 0;
    MakeBodyPlates(0, IsPlanMode, false);
    for (THus_child& child : SubRoofs) {
        child.AttachTo(this);
        child.MakeRoofPlates(0, false, Plan.sub_roof_shape);
    }
    CollectRoofFaces(true);
    RefitPlanRoofs();
}

// Reads the house back from the drawn outline of the first roof. Each refusal comes before the
// house's own outline and wings are touched, though the plan's outline may already have been
// cleaned.
bool THouse::MakeFromRoofPlan() {
    if (!Plan.GetYane(0)) {
        return false;
    }
    Plan.CleanRoofOutline(0);
    Tplate main = Plan.GetYane(0)->GetOutline();
    if (main.GetPointCount() < 4 || main.IsSelfIntersecting()) {
        return false;
    }
    std::vector<Tplate> pieces;
    if (!main.SplitIntoRectangles(pieces)) {
        return false;
    }
    // After the split main stands for the body's rectangle, and each of the pieces becomes a wing.
    SetOutlineFromPlate(main);
    RoofFaceCount = 0;
    WallCount = 0;
    MakeBodyPlates(0, IsPlanMode, false);
    // With an unchanged number of pieces the wings are kept, and with them settings such as their
    // own eaves. Otherwise all are made anew and those settings are lost.
    if (SubRoofs.size() != pieces.size()) {
        SubRoofs.clear();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SubRoofs.emplace_back(this);
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        THus_child& child = SubRoofs[i];
        child.PlaceOnPiece(pieces[i], OutlineMin);
        child.AttachTo(this);
        child.MakeRoofPlates(0, false, Plan.sub_roof_shape);
        child.Name = Name + "_0_" + std::to_string(i + 1);
    }
    CollectRoofFaces(true);
    CollectWalls();
    RefitPlanRoofs();
    return true;
}

void THouse::SetOutlineFromPlate(const Tplate& plate) {
    OutlineMin = TPoint2(plate.GetMinX(), plate.GetMinY());
    OutlineMax = TPoint2(plate.GetMaxX(), plate.GetMaxY());
    OutlineCentre = TPoint2((OutlineMin.x + OutlineMax.x) / 2.0, (OutlineMin.y + OutlineMax.y) / 2.0);
}

// Picks faces by role, not by position, from the body and then the wings, so body faces get the
// lower numbers. The faces in the cache are copies owned by the house, with linkKey2 holding their
// place in it. RoofFaceCount becomes the size of the cache.
void THouse::CollectRoofFaces(bool clockwise) {
    std::vector<Tplate> gathered;
    for (int32_t i = 0; i < PlateCount; ++i) {
        const Tplate& plate = Plates[static_cast<std::size_t>(i)];
        if (plate.linkRole == kHouseBodyRolePlanRoof || plate.linkRole == kHouseBodyRoleRoof) {
            gathered.push_back(plate);
        }
    }
    for (const THus_child& child : SubRoofs) {
        for (int32_t i = 0; i < child.PlateCount; ++i) {
            const Tplate& plate = child.Plates[static_cast<std::size_t>(i)];
            if (plate.linkRole == kHouseBodyRoleSubRoof || plate.linkRole == kHouseBodyRoleRoof) {
                gathered.push_back(plate);
            }
        }
    }
    MergeRoofFaces(gathered, clockwise);
    RoofFaceCache.clear();
    for (const Tplate& plate : gathered) {
        if (plate.GetPointCount() < 1) {
            continue;
        }
        Tplate face = plate;
        face.owner = this;
        face.linkRole = kHouseBodyRoleRoof;
        face.linkKey2 = static_cast<int32_t>(RoofFaceCache.size());
        face.UpdateEdgeEquations();
        face.CopyViewToPoints();
        RoofFaceCache.push_back(std::move(face));
    }
    RoofFaceCount = static_cast<int32_t>(RoofFaceCache.size());
}

void THouse::MergeRoofFaces(std::vector<Tplate>& plates, bool clockwise) {
    // Joining and splitting work on the view points, so these have to be brought up to date from
    // the model points first.
    for (Tplate& plate : plates) {
        plate.CopyPointsToView(false);
    }
    const std::size_t n = plates.size();
    if (n >= 2) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                Tplate& a = plates[i];
                Tplate& b = plates[j];
                if (a.GetPointCount() == 0 || b.GetPointCount() == 0 || !a.IsCoplanar(b)) {
                    continue;
                }
                // A body face absorbs a coplanar sub-roof face along their edge.
                Tplate* into = nullptr;
                Tplate* from = nullptr;
                // Only a plan-mode body face and a wing face with the sub-roof role are joined, in
                // whichever order they come. Two wing faces stay apart even when coplanar, and so
                // does a hip end, which has the plain roof role.
                if (a.linkRole == kHouseBodyRolePlanRoof && b.linkRole == kHouseBodyRoleSubRoof) {
                    into = &a;
                    from = &b;
                } else if (a.linkRole == kHouseBodyRoleSubRoof &&
                           b.linkRole == kHouseBodyRolePlanRoof) {
                    into = &b;
                    from = &a;
                }
                if (into && JoinHouseFacesAtSharedEdge(*into, *from)) {
                    into->CopyViewToPoints();
                    // Zero points mark a face as absorbed: later pairs and the split below pass
                    // over it. Erasing it here would shift the indices of both loops.
                    from->SetPointCount(0);
                }
            }
        }
    }
    std::vector<Tplate> pieces;
    for (Tplate& plate : plates) {
        if (plate.GetPointCount() == 0) {
            continue;
        }
        std::vector<Tplate> split;
        // One face may come out as several pieces, so the number of faces can differ from the
        // number gathered. Pieces keep the order of their source plates.
        plate.SplitIntoPieces(split, clockwise);
        for (Tplate& piece : split) {
            pieces.push_back(std::move(piece));
        }
    }
    for (Tplate& piece : pieces) {
        piece.UpdateEdgeEquations();
        piece.CopyViewToPoints();
    }
    plates = std::move(pieces);
}

void THouse::CollectWalls() {
    WallCache.clear();
    // Goes by role over all the plates, so the gable triangles, which are built as walls, are
    // gathered too. The copies belong to the house even when they come from a wing.
    auto gather = [this](const Tbuttai& part) {
        for (int32_t i = 0; i < part.PlateCount; ++i) {
            const Tplate& plate = part.Plates[static_cast<std::size_t>(i)];
            if (plate.linkRole == kHouseBodyRoleWall) {
                WallCache.push_back(plate);
                WallCache.back().owner = this;
                WallCache.back().UpdateEdgeEquations();
            }
        }
    };
    gather(*this);
    for (const THus_child& child : SubRoofs) {
        gather(child);
    }
    WallCount = static_cast<int32_t>(WallCache.size());
}

void THouse::RefitPlanRoofs() {
    // Another shape numbers its faces its own way (a wing's faces come after
    // the body's): the items keep to the face they were put on.
    const std::vector<TFusezu::TFaceSpot> before = Plan.FirstRoofFaceSpots();
    const int roofs = Plan.GetYaneCount();
    for (int i = 0; i < roofs; ++i) {
        // Needs CollectRoofFaces to have run, as the count passed must match the cache. Each roof
        // of the plan gets the same set of faces.
        Plan.SetRoofFaces(i, RoofFaceCache.data(), RoofFaceCount);
    }
    // Uses the spots noted before the faces were replaced to bring the items back to their face;
    // only after that are they fitted to the new roof.
    Plan.FollowFaces(before);
    Plan.RefitItemsToRoof();
}

// Only items on a face of the first roof were built for this shape: the plates
// of one whose face is gone stay as they were, buried in the body.
namespace {
// Negative numbers are refused before the lookup, and a number past the present faces fails when
// no face is found for it.
bool PlacedOnExistingRoofFace(TFusezu& plan, int32_t placement, int32_t faceIndex) {
    TYane* roof = plan.GetYane(0);
    return roof && placement >= 0 && faceIndex >= 0 && roof->GetYanemen(faceIndex) != nullptr;
}
} // namespace

// The list holds bare pointers to plates that the chimneys own, so it has to be gathered again
// once those have been rebuilt. MakePlates copies the plates themselves into Plates.
void THouse::CollectChimneyPlates() {
    ChimneyPlates.clear();
    for (TEntotu* chimney : Plan.GetEntotuList()) {
        if (!PlacedOnExistingRoofFace(Plan, chimney->ObstacleKind, chimney->face_index)) {
            continue;
        }
        for (const std::unique_ptr<Tplate>& plate : chimney->SolidPlates) {
            if (plate) {
                ChimneyPlates.push_back(plate.get());
            }
        }
    }
    ChimneyPlateCount = static_cast<int32_t>(ChimneyPlates.size());
}

void THouse::CollectDormerPlates() {
    DormerPlates.clear();
    for (TDemado* dormer : Plan.GetDemadoList()) {
        if (!PlacedOnExistingRoofFace(Plan, dormer->DormerKind, dormer->face_index)) {
            continue;
        }
        for (const std::unique_ptr<Tplate>& plate : dormer->SolidPlates) {
            if (plate) {
                DormerPlates.push_back(plate.get());
            }
        }
    }
    DormerPlateCount = static_cast<int32_t>(DormerPlates.size());
}

// ---------------------------------------------------------------- what arrays ask

const Tplate* THouse::FindRoofPlateAt(double x, double y) const {
    const int32_t last = std::min(PlateCount, WallCount + RoofFaceCount);
    for (int32_t i = WallCount; i < last; ++i) {
        // Turns a copy, so the house's plates keep their view and the method can be const. The
        // pointer returned leads into Plates and holds until these are next rebuilt.
        Tplate top = Plates[static_cast<std::size_t>(i)];
        top.RotateView(0.0, kHouseTopViewTilt, 0.0, 0.0);
        if (top.Contains(x, y)) {
            return &Plates[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

bool THouse::GetRoofModuleArray(int32_t item, int32_t& moduleCount,
                                std::vector<const Tplate*>& modulePlates,
                                int32_t& roofFace) const {
    const TF_Panel* panel = Plan.GetPanel(item);
    // An unknown array returns false and leaves all three outputs as the caller passed them.
    if (!panel) {
        return false;
    }
    moduleCount = panel->maisu;
    roofFace = panel->face_index;
    modulePlates.clear();
    for (const TPlanModule& cell : panel->cells) {
        // Cells that are unused or have no plate are skipped, so the list may be shorter than
        // moduleCount. The plates still belong to the cells.
        if (cell.IsUsed() && cell.model_plate) {
            modulePlates.push_back(cell.model_plate.get());
        }
    }
    return true;
}
