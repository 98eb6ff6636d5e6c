// The plates of a chimney or structure: its footprint in the turned frame, on
// the plan and in the face's plane frame, and its four walls and top in 3D.

#include "roofplan/entotu.h"

#include "core/tolerance.h"
#include "roofplan/faceitemplates.h"

#include <cmath>
#include <numbers>

namespace {
namespace entotuplates_detail {

// The walls start this far above the roof surface.
constexpr double kLift = 0.0004;

} // namespace entotuplates_detail
} // namespace

int TEntotu::BuildPlates(int ownerIndex, bool planOnly) {
    using namespace entotuplates_detail;
    SolidPlateCount = 0;
    if (ObstacleKind < 0) {
        return 0;
    }
    double w = 0.0;
    double d = 0.0;
    Extents(w, d);
    if (IsEqualCoarse(w, 0.0) || IsEqualCoarse(d, 0.0)) {
        return 0;
    }
    const TPoint2 a = CornerA;
    const TPoint2 b = CornerB;
    TPoint2 p[5];
    if (IsChimney()) {
        p[0] = a;
        p[1] = TPoint2(b.x, a.y);
        p[2] = b;
        p[3] = TPoint2(a.x, b.y);
    } else {
        const double r = Angle * std::numbers::pi / 180.0;
        p[0] = a;
        p[1] = TPoint2(a.x + w * std::cos(r), a.y - w * std::sin(r));
        p[2] = b;
        p[3] = TPoint2(a.x + d * std::sin(r), a.y + d * std::cos(r));
    }
    p[4] = p[0];
    // Heights on the roof: corner A's at P0 and P1, corner B's at P2 and P3.
    const double roofZ[5] = {RoofZA, RoofZA, RoofZB, RoofZB, RoofZA};

    if (planOnly) {
        Tplate& turned = FaceItem::Ensure(TurnedPlate);
        FaceItem::SetTurnedPlate(
            turned, {TPoint3(p[0].x, p[0].y, roofZ[0]), TPoint3(p[3].x, p[3].y, roofZ[3]),
                     TPoint3(p[2].x, p[2].y, roofZ[2]), TPoint3(p[1].x, p[1].y, roofZ[1])});
        FaceItem::TurnedToPlanAndPlane(turned, FaceOrigin, FaceRotation, FaceShift, PlanPlate,
                                       PlaneFramePlate);
        return 0;
    }

    const auto model = [&](TPoint2 q, double z) {
        return FaceItem::TurnedToModel(q.x, q.y, z, FaceOrigin, FaceRotation);
    };
    SolidPlateCount = kSolidPlateCount;
    for (int k = 0; k < kSolidPlateCount; ++k) {
        Tplate& plate = FaceItem::Ensure(SolidPlates[static_cast<std::size_t>(k)]);
        if (k < 4) {
            plate.SetPoints({model(p[k], roofZ[k] + kLift), model(p[k], TopHeight),
                             model(p[k + 1], TopHeight), model(p[k + 1], roofZ[k + 1] + kLift)});
        } else {
            plate.SetPoints({model(p[0], TopHeight), model(p[3], TopHeight), model(p[2], TopHeight),
                             model(p[1], TopHeight)});
        }
        FaceItem::FinishSolidPlate(plate, ownerIndex, Tplate::kLinkWall);
    }
    return SolidPlateCount;
}
