/*
 * Derives a roof face's tilt, azimuth and two flattened plates from its 3D outline, and converts
 * points between the resulting frames. SetPlate stores the outline and runs UpdateGeometry; code
 * that changes the outline directly has to call UpdateGeometry itself, because the conversions,
 * GetPanelFace, ArrayFits and SnapToArrayGrid work from the angles, offsets and plates it leaves
 * behind. The areas, obstacles and items are not recomputed along with them, so they still belong
 * to the old plane frame until BuildLayoutAreas runs again.
 */
#include "roofplan/yanemen.h"

#include "core/tolerance.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"

#include <cmath>
#include <numbers>

namespace {
namespace yanemen_detail {

constexpr double kPi = std::numbers::pi;

// Clones the plate so that two faces do not share one; a missing plate stays missing.
std::unique_ptr<Tplate> CopyOf(const std::unique_ptr<Tplate>& plate) {
    return plate ? std::make_unique<Tplate>(*plate) : nullptr;
}

// Moves the view points so that their box starts at (0, 0), makes them the
// world points and returns the shift.
TPoint2 ShiftToOrigin(Tplate& plate) {
    // A box starting at (3, -2) gives the shift (-3, 2). Callers keep it, since subtracting it
    // leads back to the unshifted position.
    const TPoint2 shift(-plate.GetMinX(), -plate.GetMinY());
    plate.MoveView(shift);
    plate.CopyViewToPoints();
    plate.UpdateEdgeEquations();
    return shift;
}

} // namespace yanemen_detail
} // namespace

TYanemen::TYanemen(const TYanemen& other) : TPlanItem() {
    CopyFrom(other);
}

TYanemen& TYanemen::operator=(const TYanemen& other) {
    CopyFrom(other);
    return *this;
}

TYanemen::~TYanemen() = default;

TPlanItem& TYanemen::Assign(const TPlanItem* other) {
    if (const auto* face = dynamic_cast<const TYanemen*>(other)) {
        CopyFrom(*face);
    }
    return *this;
}

void TYanemen::CopyFrom(const TYanemen& other) {
    if (&other == this) {
        return;
    }
    face_index = other.face_index;
    selected = other.selected;
    number = other.number;
    outline = yanemen_detail::CopyOf(other.outline);
    plane_plate = yanemen_detail::CopyOf(other.plane_plate);
    turned_plate = yanemen_detail::CopyOf(other.turned_plate);
    plane_offset = other.plane_offset;
    turned_offset = other.turned_offset;
    plane_height = other.plane_height;
    tilt = other.tilt;
    azimuth = other.azimuth;
    installable_areas = other.installable_areas;
    obstacles = other.obstacles;
    items = other.items;
}

void TYanemen::SetPlate(const Tplate& plate) {
    if (!outline) {
        outline = std::make_unique<Tplate>();
    }
    *outline = plate;
    outline->CopyPointsToView(false);
    UpdateGeometry();
}

void TYanemen::UpdateGeometry() {
    using namespace yanemen_detail;
    if (!outline) {
        return;
    }
    const Tplate& face = *outline;
    const int32_t count = face.GetPointCount();
    // The normal: the fan's cross products summed, pointing up.
    TPoint3 n(0.0, 0.0, 0.0);
    // Each triangle shares vertex 0. For a planar polygon the sum is twice its area along the
    // normal, even when it is concave, and collinear vertices add nothing. With fewer than three
    // vertices the sum stays zero and the face comes out flat.
    for (int32_t i = 0; i + 2 < count; ++i) {
        const TPoint3& o = face.points[0];
        const TPoint3& a = face.points[static_cast<std::size_t>(i + 1)];
        const TPoint3& b = face.points[static_cast<std::size_t>(i + 2)];
        const double ax = a.x - o.x;
        const double ay = a.y - o.y;
        const double az = a.z - o.z;
        const double bx = b.x - o.x;
        const double by = b.y - o.y;
        const double bz = b.z - o.z;
        n.x += ay * bz - az * by;
        n.y += az * bx - ax * bz;
        n.z += ax * by - ay * bx;
    }
    // Makes the angles independent of the direction in which the vertices run.
    if (n.z < 0.0) {
        n.x = -n.x;
        n.y = -n.y;
        n.z = -n.z;
    }
    double a = 0.0;
    // The angle that turns the horizontal part of the normal to -y. A normal of (0, -1, 1) gives
    // 0, (0, 1, 1) gives pi and (1, 0, 1) gives -pi/2; the last needs its own branch because n.y
    // is the divisor.
    if (!IsEqualFine(n.y, 0.0)) {
        a = std::atan(n.x / n.y) + (n.y > 0.0 ? kPi : 0.0);
    } else if (n.x > 0.0 && !IsEqualFine(n.x, 0.0)) {
        a = -kPi / 2.0;
    } else if (n.x < 0.0 && !IsEqualFine(n.x, 0.0)) {
        a = kPi / 2.0;
    } else {
        a = kPi;
    }
    const double horizontal = std::sqrt(n.x * n.x + n.y * n.y);
    // The elevation of the normal above the horizontal; the test keeps a level face from dividing
    // by zero. For (0, -1, 1) it is pi/4, which makes the tilt pi/4 too.
    double e =
        IsEqualFine(n.x, 0.0) && IsEqualFine(n.y, 0.0) ? kPi / 2.0 : std::atan(n.z / horizontal);
    while (e > kPi / 2.0) {
        e -= kPi;
    }
    while (e < -kPi / 2.0) {
        e += kPi;
    }
    // The arctangent plus pi can exceed pi: a normal with n.x = n.y > 0 gives 5pi/4, which becomes
    // -3pi/4.
    while (a > kPi) {
        a -= 2.0 * kPi;
    }
    while (a < -kPi) {
        a += 2.0 * kPi;
    }
    // A level face has no down-slope direction, so its turned frame keeps the axes of the plan.
    if (IsEqualFine(e, kPi / 2.0)) {
        a = 0.0;
    }
    azimuth = a;
    tilt = kPi / 2.0 - e;

    // The plane frame: the outline in the plane's own axes.
    if (!plane_plate) {
        plane_plate = std::make_unique<Tplate>();
    }
    *plane_plate = face;
    plane_plate->CalcNormal();
    plane_offset = ShiftToOrigin(*plane_plate);

    // The turned frame: the plan turned by the azimuth.
    if (!turned_plate) {
        turned_plate = std::make_unique<Tplate>();
    }
    *turned_plate = face;
    TPoint3* view = turned_plate->EditViewPoints();
    // Only x and y turn; z keeps the real heights, from which GetPanelFace takes z0.
    for (int32_t i = 0; i < count; ++i) {
        TPoint2 p(view[i].x, view[i].y);
        p.Rotate(azimuth);
        view[i].x = p.x;
        view[i].y = p.y;
    }
    turned_offset = ShiftToOrigin(*turned_plate);
    plane_height = count > 0 ? plane_plate->GetViewPoint(0).z : 0.0;
}

TPoint2 TYanemen::PlaneToTurned(TPoint2 p) const {
    // At a tilt of 60 degrees, 4 m up the slope are 2 m in the turned frame.
    return TPoint2(p.x, p.y * std::cos(tilt));
}

TPoint2 TYanemen::TurnedToPlane(TPoint2 p) const {
    return FaceItem::AlongSlope(p, tilt);
}

TPoint2 TYanemen::TurnedToPlan(TPoint2 p) const {
    return FaceItem::TurnedToPlanPoint(p, turned_offset, azimuth);
}

TPoint2 TYanemen::PlanToTurned(TPoint2 p) const {
    return FaceItem::PlanToTurned(p, turned_offset, azimuth);
}

TPanelFace TYanemen::GetPanelFace() const {
    TPanelFace face;
    face.number = number;
    face.offset = turned_offset;
    face.plate_offset = plane_offset;
    face.slope = tilt;
    face.angle = azimuth;
    if (turned_plate) {
        // The turned plate's box starts at (0, 0), so its maxima are its width and depth.
        face.xw = turned_plate->GetMaxX();
        face.yw = turned_plate->GetMaxY();
        face.z0 = turned_plate->GetMinZ();
    }
    // These point into this face and are not copies. The result must not outlive the face, and
    // assigning another face to this one replaces the turned plate it refers to.
    face.installable = &installable_areas;
    face.obstacles = &obstacles;
    face.items = &items;
    face.turned = turned_plate.get();
    return face;
}

bool TYanemen::ArrayFits(const TF_Panel& array, double x, double y) const {
    if (!turned_plate) {
        return false;
    }
    const double cx = array.mdl_xw + array.pitch_LR;
    const double cy = array.mdl_yw + array.pitch_UD;
    Tplate footprint;
    if (array.type != 0) {
        // The depth the item itself draws, as the rack layouts test it.
        const double depth = LayoutRackDepth(array.keijo_UD, cy, array.ksha);
        footprint.SetRect(x, y, x + array.keijo_LR * cx, y + depth);
        // The rack turns about its corner (x, y), by muki in degrees and with the sign reversed.
        footprint.RotateViewInPlane(-array.muki * std::numbers::pi / 180.0, x, y);
    } else {
        // A module's depth runs along the slope, while the turned frame measures horizontally,
        // hence the cosine.
        footprint.SetRect(x, y, x + cx, y + std::cos(tilt) * cy);
    }
    footprint.UpdateEdgeEquations();
    return turned_plate->IsInside(footprint);
}

bool TYanemen::SnapToArrayGrid(double x, double y, TPoint2& result, int mode, const TF_Panel* array,
                               const TFusezu& plan) const {
    const TF_Panel* working = nullptr;
    // Declared outside the branch because working may point to it until the end of the method.
    const TF_Panel fresh(-1);
    if (mode == 1) {
        for (const TF_Panel* panel : plan.GetPanelList()) {
            if (panel->face_index == number) {
                working = panel;
                break;
            }
        }
        if (working && working->maisu > TF_Panel::kMaxModules - 1) {
            return false;
        }
        if (!working) {
            // The number of arrays in the plan is capped by the same constant as the modules in
            // one array, so changing it moves both limits.
            if (plan.GetPanelCount() > TF_Panel::kMaxModules - 1) {
                return false;
            }
            working = &fresh;
        }
    } else if (mode == 2 || mode == 4) {
        if (!array || array->maisu < 1) {
            return false;
        }
        working = array;
    } else {
        return false;
    }
    TPoint2 point(x, y);
    // An array without modules fixes no grid yet, and the point is returned as given.
    if (working->maisu > 0) {
        const double across = working->CellWidth() / 2.0;
        const double up = std::cos(tilt) * (working->mdl_yw + working->pitch_UD);
        // A grid without extent leaves its coordinate as it is.
        if (across > 0.0) {
            // Rounds to the nearest step on either side of the origin. With origin 0.2 and step
            // 0.5, x = 1.3 becomes 1.2 and x = -0.7 becomes -0.8.
            point.x =
                working->origin.x + std::floor((x - working->origin.x) / across + 0.5) * across;
        }
        if (up > 0.0) {
            point.y = working->origin.y + std::floor((y - working->origin.y) / up + 0.5) * up;
        }
    }
    result = point;
    return true;
}
