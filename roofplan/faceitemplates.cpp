/*
 * Carries points and plates of roof items between the face's turned frame, the plan, the plane
 * frame and the 3D model, and holds small helpers for clearances, snap lines and fit tests. An
 * item's footprint starts as a turned plate, is turned back to the plan, and the plan plate is
 * then shifted into the plane frame. Each step starts from a copy of the plate before it, so a
 * change to the turned plate reaches the others only when the chain is run again. The offset and
 * azimuth passed along must belong to the same face throughout.
 */
#include "roofplan/faceitemplates.h"

#include "core/tolerance.h"
#include "roofplan/panelface.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace FaceItem {

// lo and hi must already be ordered, as SpanCorners returns them. On a face of 8 by 5, corners (1,
// 1) and (3, 2) give left 1, right 5, eaves 1 and ridge 3.
void TFaceClearances::SetClearances(TPoint2 lo, TPoint2 hi, double faceWidth, double faceDepth) {
    LeftClearance = lo.x;
    RightClearance = faceWidth - hi.x;
    EavesClearance = lo.y;
    RidgeClearance = faceDepth - hi.y;
}

void TFaceCache::TakeFaceCache(const TPanelFace& face) {
    // A snapshot: when the face changes, the item keeps the old values until this is called again.
    FaceShift = face.plate_offset;
    FaceOrigin = face.offset;
    FaceWidth = face.xw;
    FaceDepth = face.yw;
    FaceSlope = face.slope;
    FaceRotation = face.angle;
    EavesZ = face.z0;
}

Tplate& Ensure(std::unique_ptr<Tplate>& plate) {
    if (!plate) {
        plate = std::make_unique<Tplate>();
    }
    return *plate;
}

std::unique_ptr<Tplate> CopyOf(const std::unique_ptr<Tplate>& plate) {
    return plate ? std::make_unique<Tplate>(*plate) : nullptr;
}

void CopyPlate(std::unique_ptr<Tplate>& target, const std::unique_ptr<Tplate>& source) {
    if (!source) {
        target.reset();
    } else if (!target) {
        // An existing target is overwritten in place instead of replaced, so its address stays the
        // same; an empty source empties the target.
        target = std::make_unique<Tplate>(*source);
    } else {
        *target = *source;
    }
}

void SetTurnedPlate(Tplate& plate, std::initializer_list<TPoint3> points) {
    plate.SetPoints(points);
    plate.CopyPointsToView(false);
    plate.UpdateEdgeEquations();
}

void TurnViewToPlan(Tplate& plate, TPoint2 turnedOffset, double azimuth) {
    // Only x and y of the view points change, heights stay. The plate's points and edge equations
    // are left behind, so the caller has to renew them as TurnedToPlan does.
    TPoint3* view = plate.EditViewPoints();
    for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint2 p = TurnedToPlanPoint(TPoint2(view[i].x, view[i].y), turnedOffset, azimuth);
        view[i].x = p.x;
        view[i].y = p.y;
    }
}

void TurnedToPlan(const Tplate& turned, TPoint2 turnedOffset, double azimuth, Tplate& plan) {
    plan = turned;
    TurnViewToPlan(plan, turnedOffset, azimuth);
    plan.CopyViewToPoints();
    plan.UpdateEdgeEquations();
}

void PlanToPlane(const Tplate& plan, TPoint2 planeOffset, Tplate& plane) {
    plane = plan;
    plane.CalcNormal();
    plane.MoveView(planeOffset);
    plane.CopyViewToPoints();
    plane.UpdateEdgeEquations();
}

void TurnedToPlanAndPlane(const Tplate& turned, TPoint2 turnedOffset, double azimuth,
                          TPoint2 planeOffset, std::unique_ptr<Tplate>& plan,
                          std::unique_ptr<Tplate>& plane) {
    TurnedToPlan(turned, turnedOffset, azimuth, Ensure(plan));
    // Needs the plan plate filled by the line above.
    PlanToPlane(*plan, planeOffset, Ensure(plane));
}

void FinishSolidPlate(Tplate& plate, int ownerIndex, int32_t linkRole) {
    // The kind of the owning object (a house) and the sub-kind of its roof items.
    constexpr int32_t kOwnerKind = 4;
    constexpr int32_t kSubKind = 4;
    plate.CopyPointsToView(true);
    plate.objectKind = kOwnerKind;
    plate.kind = kSubKind;
    plate.objectIndex = ownerIndex;
    plate.linkRole = linkRole;
}

TPoint3 TurnedToModel(double x, double y, double z, TPoint2 turnedOffset, double azimuth) {
    // The result is the plan point with y negated. With azimuth 0 and offset (1, 1), the turned
    // point (3, 4) lies at (2, 3) on the plan and at (2, -3) in the model.
    TPoint2 q(x - turnedOffset.x, -y + turnedOffset.y);
    q.Rotate(azimuth);
    return TPoint3(q.x, q.y, z);
}

TPoint2 PlanToTurned(TPoint2 p, TPoint2 turnedOffset, double azimuth) {
    p.Rotate(azimuth);
    return TPoint2(p.x + turnedOffset.x, p.y + turnedOffset.y);
}

TPoint2 TurnedToPlanPoint(TPoint2 p, TPoint2 turnedOffset, double azimuth) {
    // Undoes PlanToTurned in reverse order: the offset comes off first, then the turn is taken
    // back.
    TPoint2 q(p.x - turnedOffset.x, p.y - turnedOffset.y);
    q.Rotate(-azimuth);
    return q;
}

void AddSnapLine(std::vector<double>& list, double value) {
    // A value coarsely equal to a listed one is dropped and the earlier one stays, so edges that
    // line up share one snap line.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [value](double v) { return IsEqualCoarse(v, value); });
    if (!listed) {
        list.push_back(value);
    }
}

void AddSnapLines(std::vector<double>& xs, std::vector<double>& ys, const TLine2& box) {
    for (const TPoint2& p : {box.start, box.end}) {
        AddSnapLine(xs, p.x);
        AddSnapLine(ys, p.y);
    }
}

std::pair<TPoint2, TPoint2> SpanCorners(TPoint2 a, TPoint2 b) {
    return {TPoint2(std::min(a.x, b.x), std::min(a.y, b.y)),
            TPoint2(std::max(a.x, b.x), std::max(a.y, b.y))};
}

std::pair<TPoint2, TPoint2> TurnedSpanCorners(TPoint2 a, TPoint2 b, const TYanemen& face,
                                              bool inFaceFrame) {
    if (!inFaceFrame) {
        a = face.PlanToTurned(a);
        b = face.PlanToTurned(b);
    }
    // Ordered only after the turn, since turning can swap which corner has the smaller x or y.
    return SpanCorners(a, b);
}

bool BoundsFitTurnedFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) {
    if (!face.turned_plate || candidate.GetPointCount() < 1) {
        return false;
    }
    // The test uses the candidate's bounding box, not its outline, so a shape with a notch is
    // judged as if the notch were filled.
    const auto [low, high] =
        TurnedSpanCorners(TPoint2(candidate.GetMinX(), candidate.GetMinY()),
                          TPoint2(candidate.GetMaxX(), candidate.GetMaxY()), face, inFaceFrame);
    Tplate rect;
    rect.SetRect(low.x, low.y, high.x, high.y);
    rect.UpdateEdgeEquations();
    return face.turned_plate->IsInside(rect);
}

TPoint2 AlongSlope(TPoint2 p, double tilt) {
    const double c = std::cos(tilt);
    // Stretches the run up the slope to its true length and leaves x alone: y = 2 at a tilt of 60
    // degrees becomes 4. A cosine of exactly 0 gives 0 instead of a division by zero.
    return TPoint2(p.x, c == 0.0 ? 0.0 : p.y / c);
}

} // namespace FaceItem
