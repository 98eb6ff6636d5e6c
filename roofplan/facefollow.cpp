// Items that follow their face when the first roof's faces are made anew (a
// house's roof shape or wing changed): the new shape numbers its faces its
// own way, so a face number alone would put an item on another face.

#include "roofplan/fusezu.h"

#include <cmath>
#include <numbers>

namespace {

// A point inside the outline: the mean of its vertices, else the first centre
// of a fan triangle that lies inside (an L-shaped face); the mean when none does.
TPoint2 PointInside(const Tplate& outline) {
    const int n = outline.GetPointCount();
    TPoint2 mean{0, 0};
    for (int k = 0; k < n; ++k) {
        mean.x += outline.GetViewPoint(k).x / n;
        mean.y += outline.GetViewPoint(k).y / n;
    }
    if (n < 3 || outline.Contains(mean.x, mean.y)) {
        return mean;
    }
    const TPoint3& a = outline.GetViewPoint(0);
    for (int k = 1; k + 1 < n; ++k) {
        const TPoint3& b = outline.GetViewPoint(k);
        const TPoint3& c = outline.GetViewPoint(k + 1);
        const TPoint2 centre{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0};
        if (outline.Contains(centre.x, centre.y)) {
            return centre;
        }
    }
    return mean;
}

// Faces that look the same way: a slope changes with the house's tilts, its
// direction stays; a flat face has no direction.
bool SameDirection(const TFusezu::TFaceSpot& a, const TFusezu::TFaceSpot& b) {
    constexpr double kLimit = 1e-6;
    const bool flatA = a.tilt < kLimit;
    const bool flatB = b.tilt < kLimit;
    if (flatA || flatB) {
        return flatA == flatB;
    }
    return std::fabs(std::remainder(a.azimuth - b.azimuth, 2.0 * std::numbers::pi)) < kLimit;
}

bool Holds(const TFusezu::TFaceSpot& face, const TPoint2& p) {
    return face.outline.ContainsWithMargin(p) >= 0;
}

// The number of the face of `after` where face k of `before` lay, or -1.
int FaceWhereItLay(const std::vector<TFusezu::TFaceSpot>& before,
                   const std::vector<TFusezu::TFaceSpot>& after, int k) {
    const TFusezu::TFaceSpot& was = before[static_cast<std::size_t>(k)];
    const int count = static_cast<int>(after.size());
    auto lies = [&](int m) {
        const TFusezu::TFaceSpot& now = after[static_cast<std::size_t>(m)];
        return SameDirection(was, now) && (Holds(now, was.inside) || Holds(was, now.inside));
    };
    if (k < count && lies(k)) {
        return k;
    }
    for (int m = 0; m < count; ++m) {
        if (lies(m)) {
            return m;
        }
    }
    return -1;
}

} // namespace

std::vector<TFusezu::TFaceSpot> TFusezu::FirstRoofFaceSpots() const {
    std::vector<TFaceSpot> spots;
    const TYane* roof = GetYane(0);
    if (!roof) {
        return spots;
    }
    for (int k = 0; k < roof->GetYanemenCount(); ++k) {
        const TYanemen* face = roof->GetYanemen(k);
        if (!face->outline || face->outline->GetPointCount() < 3) {
            return {};
        }
        TFaceSpot spot;
        spot.tilt = face->tilt;
        spot.azimuth = face->azimuth;
        spot.outline.CopyFrom(*face->outline);
        spot.inside = PointInside(spot.outline);
        spots.push_back(std::move(spot));
    }
    return spots;
}

void TFusezu::FollowFaces(const std::vector<TFaceSpot>& before) {
    if (before.empty()) {
        return;
    }
    const std::vector<TFaceSpot> after = FirstRoofFaceSpots();
    if (after.empty() && GetYane(0) && GetYane(0)->GetYanemenCount() > 0) {
        return;
    }
    const int count = static_cast<int>(after.size());
    std::vector<int> where;
    for (int k = 0; k < static_cast<int>(before.size()); ++k) {
        const int m = FaceWhereItLay(before, after, k);
        where.push_back(m < 0 ? count : m);
    }
    for (TPlanItem* item : items) {
        if (item->GetKind() != kPlanItemYane && item->face_index >= 0 &&
            item->face_index < static_cast<int>(where.size())) {
            item->face_index = where[static_cast<std::size_t>(item->face_index)];
        }
    }
}

TFusezu::TItemCopies TFusezu::CopyItemsOnFaces() const {
    TItemCopies copies;
    copies.reserve(items.size());
    for (const TPlanItem* item : items) {
        copies.emplace_back(item->GetKind() == kPlanItemYane ? nullptr : CloneItem(item));
    }
    return copies;
}

void TFusezu::GiveBackItemsOnFaces(const TItemCopies& copies) {
    for (std::size_t i = 0; i < items.size() && i < copies.size(); ++i) {
        if (copies[i] && copies[i]->GetKind() == items[i]->GetKind()) {
            items[i]->Assign(copies[i].get());
        }
    }
    RefitItemsToRoof();
}
