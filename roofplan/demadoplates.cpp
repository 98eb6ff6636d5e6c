// The plates of a dormer: the outline and footprint on the face, the plan and
// the face's plane frame, and the five 3D plates of its walls and roof.

#include "roofplan/demado.h"

#include "core/tolerance.h"
#include "roofplan/faceitemplates.h"

#include <cmath>

namespace {
namespace demadoplates_detail {

// Keeps the dormer's faces off the roof surface and off each other.
constexpr double kShift = 0.0004;

} // namespace demadoplates_detail
} // namespace

int TDemado::BuildPlates(int ownerIndex, bool planOnly) {
    using namespace demadoplates_detail;
    SolidPlateCount = 0;
    if (DormerKind < 0) {
        return 0;
    }
    const TPoint2 a = CornerA;
    const TPoint2 b = CornerB;
    const double width = b.x - a.x;
    const double depth = b.y - a.y;
    if (width < kCoarseTolerance || depth < kCoarseTolerance) {
        return 0;
    }
    // The depths where the main roof reaches a height divide by its slope: a
    // dormer on a flat face has no shape, and no stale outline may stay.
    const double t = std::tan(FaceSlope);
    if (!std::isfinite(t) || IsEqualFine(t, 0.0)) {
        ResetFootprintPlates();
        return 0;
    }
    const auto depthAt = [&](double z) { return (z - EavesZ) / t; };
    const auto heightAt = [&](double y) { return EavesZ + t * y; };

    // The overhangs as placing and fitting leave them; a dormer not fitted
    // since its record was read is built as if it had been.
    double side = SideOverhang;
    double front = FrontOverhang;
    FitOverhangs(width, depth, side, front);
    const double ridgeRise = std::tan(RoofSlope);
    const double eavesZ = heightAt(b.y);
    const double ridgeZ = ridgeRise * width * 0.5 + eavesZ;
    const double footZ = heightAt(a.y + front);

    const double cx = (a.x + b.x) / 2.0;
    const double e = width / 2.0 - side;
    const double yF = a.y + front;
    const double zE = ridgeZ - ridgeRise * e;
    const double yE = depthAt(zE);
    const double yR = depthAt(ridgeZ);
    const double eps = kShift;

    if (planOnly) {
        Tplate& outlineFace = FaceItem::Ensure(OutlineFacePlate);
        FaceItem::SetTurnedPlate(outlineFace,
                                 {TPoint3(b.x, b.y - eps, eavesZ), TPoint3(b.x, a.y, heightAt(a.y)),
                                  TPoint3(a.x, a.y, heightAt(a.y)), TPoint3(a.x, b.y - eps, eavesZ),
                                  TPoint3(cx, yR - eps, ridgeZ)});
        FaceItem::TurnedToPlanAndPlane(outlineFace, FaceOrigin, FaceRotation, FaceShift,
                                       OutlinePlanPlate, OutlineShiftedPlate);

        Tplate& footprintFace = FaceItem::Ensure(FootprintFacePlate);
        FaceItem::SetTurnedPlate(footprintFace,
                                 {TPoint3(b.x, b.y, eavesZ), TPoint3(b.x, a.y, eavesZ),
                                  TPoint3(a.x, a.y, eavesZ), TPoint3(a.x, b.y, eavesZ)});
        FaceItem::TurnedToPlanAndPlane(footprintFace, FaceOrigin, FaceRotation, FaceShift,
                                       FootprintPlanPlate, FootprintShiftedPlate);
        return 0;
    }

    const TPoint3 p[13] = {
        TPoint3(cx - e, yE - eps, zE),    TPoint3(cx - e, yF, zE - eps),
        TPoint3(cx + e, yF, zE - eps),    TPoint3(cx + e, yE - eps, zE),
        TPoint3(cx - e, yF, footZ + eps), TPoint3(cx + e, yF, footZ + eps),
        TPoint3(cx, yF, ridgeZ - eps),    TPoint3(a.x, a.y, eavesZ),
        TPoint3(cx, a.y, ridgeZ),         TPoint3(b.x, a.y, eavesZ),
        TPoint3(b.x, b.y - eps, eavesZ),  TPoint3(cx, yR - eps, ridgeZ),
        TPoint3(a.x, b.y - eps, eavesZ),
    };
    const std::vector<std::vector<int>> corners = {
        {3, 5, 2},
        DormerKind == 0 ? std::vector<int>{2, 5, 4, 1, 6} : std::vector<int>{2, 5, 4, 1},
        {1, 4, 0},
        {11, 8, 7, 12},
        {8, 11, 10, 9},
    };
    SolidPlateCount = kSolidPlateCount;
    for (int k = 0; k < kSolidPlateCount; ++k) {
        Tplate& plate = FaceItem::Ensure(SolidPlates[static_cast<std::size_t>(k)]);
        const std::vector<int>& list = corners[static_cast<std::size_t>(k)];
        plate.SetPointCount(static_cast<int32_t>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TPoint3& q = p[list[i]];
            plate.SetPoint(static_cast<int32_t>(i),
                           FaceItem::TurnedToModel(q.x, q.y, q.z, FaceOrigin, FaceRotation));
        }
        FaceItem::FinishSolidPlate(plate, ownerIndex,
                                   k < 3 ? Tplate::kLinkWall : Tplate::kLinkBaseFace);
    }
    return SolidPlateCount;
}
