#include "geometry/collision.h"

#include "core/line.h"
#include "geometry/clip.h"
#include "geometry/plate.h"

namespace {

// Free shapes and a building's parapet faces: two-sided faces.
constexpr int32_t kKindFreeShape = 5;

TClipContext& ThreadClipContext() {
    thread_local TClipContext context;
    return context;
}

// Number of edges of a that cross at least one edge of b at a point inside both.
int CountCrossingEdges(const Tplate& a, const Tplate& b) {
    int crossing = 0;
    for (int i = 0; i < a.GetPointCount(); ++i) {
        const TLine3 ea(a.points[i], a.points[a.WrapIndex(i + 1)]);
        for (int j = 0; j < b.GetPointCount(); ++j) {
            if (ea.Intersects(TLine3(b.points[j], b.points[b.WrapIndex(j + 1)]))) {
                ++crossing;
                break;
            }
        }
    }
    return crossing;
}

// Some edge of a passes through the inside of b.
bool AnyEdgeThrough(const Tplate& a, const Tplate& b) {
    for (int i = 0; i < a.GetPointCount(); ++i) {
        if (b.IsCrossedBySegment(a.points[i], a.points[a.WrapIndex(i + 1)])) {
            return true;
        }
    }
    return false;
}

} // namespace

bool PlatesOverlapInPlane(const Tplate& a, const Tplate& b, double angle1, double angle2,
                          TClipContext& context) {
    Tplate& window = context.overlapA;
    Tplate& clip = context.overlapB;
    window.CopyFrom(a);
    clip.CopyFrom(b);
    window.RotateView(angle1, angle2, 0.0, 0.0);
    clip.RotateView(angle1, angle2, 0.0, 0.0);
    // The containment cases of the clip read the edge equations: they must be
    // those of the new view, not the copied ones.
    window.UpdateEdgeEquations();
    clip.UpdateEdgeEquations();
    const int result = TestClipPlates(context, window, clip);
    // An answer the clipper could not settle counts as an overlap: a collision
    // shown wrongly is checked by the user, one missed is never seen.
    return result != kClipNoOverlap || context.GetFault() == TClipFault::LibraryFailed;
}

bool Tplate::LiesInPlaneOf(const Tplate& other) const {
    int inPlane = 0;
    for (int i = 0; i < count_; ++i) {
        if (TLine3(points[i], points[WrapIndex(i + 1)]).LiesInPlane(other)) {
            if (++inPlane >= 2) {
                return true;
            }
        }
    }
    return false;
}

int Tplate::Intersects(const Tplate& other) const {
    return Intersects(other, ThreadClipContext());
}

int Tplate::Intersects(const Tplate& other, TClipContext& context) const {
    const Tplate& a = *this;
    const Tplate& b = other;
    if (a.count_ <= 2 || b.count_ <= 2) {
        return 0;
    }
    // An attached face and the face it lies on, or two faces on the same face.
    if ((a.linkRole == kLinkAttached || b.linkRole == kLinkAttached) && a.linkKey1 == b.linkKey1 &&
        a.linkKey2 == b.linkKey2) {
        return 0;
    }
    double azimuth = 0.0;
    double elevation = 0.0;
    a.GetPlaneAngles(azimuth, elevation);
    if (a.LiesInPlaneOf(b) && PlatesOverlapInPlane(a, b, azimuth, elevation, context)) {
        // Coplanar and overlapping: modules and two-sided faces always collide,
        // other faces when they face the same way.
        if (a.kind == kKindModule || b.kind == kKindModule || a.kind == kKindFreeShape ||
            b.kind == kKindFreeShape) {
            return 1;
        }
        if (VectorDot(a.GetUnitNormal(), b.GetUnitNormal()) > 0.0) {
            return 1;
        }
    }
    if (AnyEdgeThrough(a, b) || AnyEdgeThrough(b, a)) {
        return 1;
    }
    if (CountCrossingEdges(a, b) <= 1) {
        return 0;
    }
    return CountCrossingEdges(b, a) > 1 ? 1 : 0;
}
