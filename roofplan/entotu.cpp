/*
 * Keeps a box on a roof face as two corners, a ridge-side height and an angle, and derives the
 * rest from these and the cached face. Place and SetFace run the same chain: FitToFace takes the
 * face's cache, Recalculate derives plan points, heights and clearances, and BuildPlates makes the
 * footprint plates. Read restores stored values only, so an item just read needs SetFace before
 * its derived values can be used. A kind of -1 marks an item not placed, and the chain leaves such
 * an item alone.
 */
#include "roofplan/entotu.h"

#include "core/sections.h"
#include "core/tolerance.h"
#include "localisation/transstring.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/faceitemrecord.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace entotu_detail {

constexpr double kDegree = std::numbers::pi / 180.0;

// Takes the point by value because Rotate changes it in place.
TPoint2 Turned(TPoint2 p, double angle) {
    p.Rotate(angle);
    return p;
}

} // namespace entotu_detail
} // namespace

TEntotu::TEntotu(const TEntotu& other) : TPlanItem() {
    // CopyFrom derives nothing from an unplaced source, so the derived values get their defaults
    // here.
    Clear();
    CopyFrom(other);
}

TEntotu& TEntotu::operator=(const TEntotu& other) {
    CopyFrom(other);
    return *this;
}

TEntotu::~TEntotu() {
    // Named with its class: a virtual call in a destructor would not reach a derived class anyway.
    TEntotu::Clear();
}

void TEntotu::Clear() {
    ObstacleKind = -1;
    face_index = -1;
    CornerA.Set(0.0, 0.0);
    CornerB.Set(0.0, 0.0);
    RidgeHeight = 1.0;
    Angle = 0.0;
    ClearFaceCache();
    HitRect = TRotatedRect();
    HitRect.diagonal.start.Set(0.0, 0.0);
    HitRect.diagonal.end.Set(0.0, 0.0);
    SlopeCornerA.Set(0.0, 0.0);
    SlopeCornerB.Set(0.0, 0.0);
    RoofZA = 0.0;
    RoofZB = 0.0;
    EavesHeight = 0.0;
    TopHeight = 0.0;
    ClearClearances();
    selected = false;
    PlanPlate.reset();
    PlaneFramePlate.reset();
    TurnedPlate.reset();
    for (auto& plate : SolidPlates) {
        plate.reset();
    }
    SolidPlateCount = 0;
}

TPlanItem& TEntotu::Assign(const TPlanItem* other) {
    // Null or another kind of plan item fails the cast and leaves this item unchanged.
    if (const auto* chimney = dynamic_cast<const TEntotu*>(other)) {
        CopyFrom(*chimney);
    }
    return *this;
}

void TEntotu::CopyFrom(const TEntotu& other) {
    if (&other == this) {
        return;
    }
    ObstacleKind = other.ObstacleKind;
    face_index = other.face_index;
    CornerA = other.CornerA;
    CornerB = other.CornerB;
    RidgeHeight = other.RidgeHeight;
    Angle = other.Angle;
    // Only the face cache part is assigned. It has to precede Recalculate, which reads slope,
    // origin and eaves height from it.
    static_cast<FaceItem::TFaceCache&>(*this) = other;
    if (ObstacleKind >= 0) {
        Recalculate();
    }
    selected = other.selected;
    // Just the three footprint plates are copied; the walls and top are left to a 3D build of this
    // item.
    FaceItem::CopyPlate(PlanPlate, other.PlanPlate);
    FaceItem::CopyPlate(PlaneFramePlate, other.PlaneFramePlate);
    FaceItem::CopyPlate(TurnedPlate, other.TurnedPlate);
}

bool TEntotu::Read(HBINFILE file) {
    // The shared reader handles the kind, face and corners, and the callback takes the two tags
    // special to this item. A value that cannot be read keeps what the item held before.
    return FaceItem::ReadBoxRecord(file, ObstacleKind, face_index, CornerA, CornerB,
                                   [this](HBINFILE in, int32_t tag) {
                                       if (tag == 4) {
                                           RidgeHeight = BinReadDoubleOr(in, RidgeHeight);
                                       } else if (tag == 5) {
                                           Angle = BinReadDoubleOr(in, Angle);
                                       }
                                   });
}

int32_t TEntotu::Write(HBINFILE file) const {
    return FaceItem::WriteBoxRecord(file, ObstacleKind, face_index, CornerA, CornerB,
                                    [this, file](TWriteRecord& record) {
                                        // Tags 4 and 5 must stay in step with the callback in
                                        // Read.
                                        record.Next(4);
                                        BinWriteDouble(file, RidgeHeight);
                                        record.Next(5);
                                        BinWriteDouble(file, Angle);
                                    });
}

std::string TEntotu::GetName() const {
    const auto& items = Translation::TransString().GetVesmiraIni()->Items;
    return ObstacleKind == 0 ? items.Chimney : items.Structure;
}

void TEntotu::SetFace(TYanemen* face) {
    if (face && ObstacleKind >= 0) {
        FitToFace(*face);
        BuildPlates(-1, true);
    }
}

void TEntotu::Place(TPoint2 p1, TPoint2 p2, const TYanemen& face, bool inFaceFrame, int32_t kind,
                    double angle) {
    using namespace entotu_detail;
    const double a = angle * kDegree;
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    // The diagonal is measured along the footprint's own axes, since extents in plan directions
    // can mislead: from (0, 0) to (2, 2) at 45 degrees w is 0 and d about 2.83, a line without
    // area, and the item is cleared.
    const double w = std::cos(a) * dx - std::sin(a) * dy;
    const double d = std::sin(a) * dx + std::cos(a) * dy;
    if (IsEqualCoarse(w, 0.0) || IsEqualCoarse(d, 0.0)) {
        Clear();
        return;
    }
    // Set before FitToFace, which skips Recalculate while the kind is negative.
    ObstacleKind = kind;
    face_index = face.number;
    Angle = angle;
    if (kind == 0) {
        std::tie(CornerA, CornerB) = FaceItem::TurnedSpanCorners(p1, p2, face, inFaceFrame);
    } else {
        // A structure's corners are the extremes in its own turned frame.
        const TPoint2 q1 =
            Turned(TPoint2(p1.x + face.turned_offset.x, p1.y + face.turned_offset.y), a);
        const TPoint2 q2 =
            Turned(TPoint2(p2.x + face.turned_offset.x, p2.y + face.turned_offset.y), a);
        // Makes the drag direction irrelevant. Turned points (3, 1) and (1, 4) give the extremes
        // (1, 1) and (3, 4), which are then turned back by the same angle for storing.
        CornerA = Turned(TPoint2(std::min(q1.x, q2.x), std::min(q1.y, q2.y)), -a);
        CornerB = Turned(TPoint2(std::max(q1.x, q2.x), std::max(q1.y, q2.y)), -a);
    }
    FitToFace(face);
    BuildPlates(-1, true);
}

void TEntotu::FitToFace(const TYanemen& face) {
    TakeFaceCache(face.GetPanelFace());
    if (ObstacleKind >= 0) {
        Recalculate();
    }
}

// At angle 0 these are the plain x and y differences; at 90 degrees a diagonal of (4, -2) gives w
// 2 and d 4.
void TEntotu::Extents(double& w, double& d) const {
    const double a = Angle * entotu_detail::kDegree;
    const double dx = CornerB.x - CornerA.x;
    const double dy = CornerB.y - CornerA.y;
    w = std::cos(a) * dx - std::sin(a) * dy;
    d = std::sin(a) * dx + std::cos(a) * dy;
}

void TEntotu::Recalculate() {
    const TPoint2 u = FaceItem::TurnedToPlanPoint(CornerA, FaceOrigin, FaceRotation);
    const TPoint2 v = FaceItem::TurnedToPlanPoint(CornerB, FaceOrigin, FaceRotation);
    if (IsChimney()) {
        // Turning into the plan can swap which corner is lower, so a chimney's are ordered again.
        // A structure keeps its corners as they are, because its rectangle carries its own angle.
        std::tie(HitRect.diagonal.start, HitRect.diagonal.end) = FaceItem::SpanCorners(u, v);
    } else {
        HitRect.diagonal.start = u;
        HitRect.diagonal.end = v;
    }
    HitRect.angle = Angle;
    SlopeCornerA = FaceItem::AlongSlope(CornerA, FaceSlope);
    SlopeCornerB = FaceItem::AlongSlope(CornerB, FaceSlope);
    // Has to come before the heights, which use Depth.
    Extents(Width, Depth);
    const double t = std::tan(FaceSlope);
    RoofZA = t * CornerA.y + EavesZ;
    RoofZB = t * CornerB.y + EavesZ;
    // The height used on the ridge side is never below the minimum; the
    // stored RidgeHeight keeps what was set.
    EavesHeight = t * Depth + RidgeHeight;
    if (EavesHeight - t * Depth < kMinRidgeHeight) {
        EavesHeight = t * Depth + kMinRidgeHeight;
    }
    TopHeight = RoofZA + EavesHeight;
    // A structure measures the far side from corner A as well.
    SetClearances(CornerA, IsChimney() ? CornerB : CornerA, FaceWidth, FaceDepth);
}

void TEntotu::UpdateHitRect() {
    // Without a built footprint the rectangle from Recalculate stays.
    if (!PlanPlate || PlanPlate->GetPointCount() < 4) {
        return;
    }
    const Tplate& plan = *PlanPlate;
    if (IsChimney()) {
        HitRect.diagonal.start.Set(plan.GetMinX(), plan.GetMinY());
        HitRect.diagonal.end.Set(plan.GetMaxX(), plan.GetMaxY());
        return;
    }
    const TPoint3& v0 = plan.GetViewPoint(0);
    const TPoint3& v2 = plan.GetViewPoint(2);
    TPoint2 diff(v2.x - v0.x, v2.y - v0.y);
    // Expressed along the structure's own axes, where the signs tell which plate point is the low
    // corner and which the high one. For points (0, 1), (2, 1), (2, 0), (0, 0) at angle 0 the
    // difference is (2, -1), so the diagonal runs from point 3 to point 1.
    diff.Rotate(Angle * entotu_detail::kDegree);
    // These starting values serve the remaining case, neither difference positive.
    int i = 2;
    int j = 0;
    if (diff.x > 0.0 && diff.y > 0.0) {
        i = 0;
        j = 2;
    } else if (diff.x > 0.0) {
        i = 3;
        j = 1;
    } else if (diff.y > 0.0) {
        i = 1;
        j = 3;
    }
    HitRect.diagonal.start.Set(plan.GetViewPoint(i).x, plan.GetViewPoint(i).y);
    HitRect.diagonal.end.Set(plan.GetViewPoint(j).x, plan.GetViewPoint(j).y);
}

bool TEntotu::FitsInFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) const {
    if (candidate.GetPointCount() < 1) {
        return false;
    }
    if (!IsChimney()) {
        // A face without an outline accepts no structure.
        return face.outline && face.outline->IsInside(candidate);
    }
    return FaceItem::BoundsFitTurnedFace(candidate, face, inFaceFrame);
}

void TEntotu::CollectSnapLines(std::vector<double>& xs, std::vector<double>& ys) const {
    // Uses the current HitRect, so the item must have been fitted to its face first.
    FaceItem::AddSnapLines(xs, ys, HitRect.diagonal);
}
