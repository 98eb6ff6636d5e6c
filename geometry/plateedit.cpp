// Hit tests and drags of plan item outlines.

#include "geometry/plateedit.h"

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platevertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// The open square of half side t around (px, py).
bool InPickSquare(double x, double y, double px, double py, double t) {
    // The square reaches further at its corners than along its sides: with t = 0.2 around (1, 1),
    // the point (1.19, 1.19) is picked though it is about 0.27 away.
    TRotatedRect square;
    square.SetCorners(px - t, py - t, px + t, py + t);
    return square.Contains(x, y);
}

// Edge i runs from vertex i to the next, and the last one back to vertex 0. HitTest reports edges
// by this same index.
TPoint2 Midpoint(const Tplate& plate, int i) {
    const TPoint3& a = plate.GetViewPoint(i);
    const TPoint3& b = plate.GetViewPoint(plate.WrapIndex(i + 1));
    return TPoint2((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

void MoveAllViewPoints(Tplate& plate, double dx, double dy) {
    TPoint3* v = plate.EditViewPoints();
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        v[i].x += dx;
        v[i].y += dy;
    }
}

// Moves vertex k to p; with keepSquare its neighbours follow so that the
// rectangle stays a rectangle.
void DragVertex(Tplate& plate, int k, TPoint2 p, bool keepSquare) {
    TPoint3* v = plate.EditViewPoints();
    const int before = plate.WrapIndex(k - 1);
    const int after = plate.WrapIndex(k + 1);
    if (keepSquare) {
        // Tells which neighbour shares x with k, and needs axis-parallel sides. In (0,0), (4,0),
        // (4,3), (0,3), dragging vertex 1 to (5,-1) finds x = 4 at vertex 2, so vertex 0 gets y =
        // -1 and vertex 2 gets x = 5. The opposite corner stays.
        if (IsEqualCoarse(v[k].x, v[after].x)) {
            v[before].y = p.y;
            v[after].x = p.x;
        } else {
            v[before].x = p.x;
            v[after].y = p.y;
        }
    }
    // Written last, because the comparison above needs the old x of vertex k.
    v[k].x = p.x;
    v[k].y = p.y;
}

// Compares with the values already kept, so the first of a close group stays and later ones are
// dropped.
void AddDistinct(std::vector<double>& list, double v) {
    if (std::none_of(list.begin(), list.end(), [v](double e) { return IsEqualCoarse(e, v); })) {
        list.push_back(v);
    }
}

// Works in place: 6, 1, 3 is sorted to 1, 3, 6, becomes 2, 3, 6 and loses its last entry. One
// value leaves an empty list.
void ToGaps(std::vector<double>& list) {
    std::sort(list.begin(), list.end());
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list. Going upwards,
    // each step reads a neighbour not yet overwritten.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        list[i] = list[i + 1] - list[i];
    }
    if (!list.empty()) {
        list.pop_back();
    }
}

} // namespace

// Tries the small targets before the large ones, so a vertex wins over the edges that meet there
// and over the inside; within a group the lowest index wins. On a miss hitKind and index keep
// their values.
bool Tplate::HitTest(double x, double y, uint8_t flags, int& hitKind, int& index, TLine2& line,
                     double t) const {
    if (flags & kPickVertices) {
        for (int i = 0; i < count_; ++i) {
            if (InPickSquare(x, y, viewPoints_[i].x, viewPoints_[i].y, t)) {
                hitKind = kHitVertex;
                index = i;
                return true;
            }
        }
    }
    if (flags & kPickMidpoints) {
        for (int i = 0; i < count_; ++i) {
            const TPoint2 mid = Midpoint(*this, i);
            if (InPickSquare(x, y, mid.x, mid.y, t)) {
                hitKind = kHitEdge;
                index = i;
                return true;
            }
        }
    }
    if (flags & kPickEdges) {
        for (int i = 0; i < count_; ++i) {
            // The caller's line is overwritten by each edge tested, also without a hit. A vertex
            // or midpoint hit returns before this and leaves it as it was.
            line = ViewEdgeLine(*this, i);
            if (line.DistanceToPoint(x, y) < t) {
                hitKind = kHitEdge;
                index = i;
                return true;
            }
        }
    }
    if ((flags & kPickInside) && Contains(x, y)) {
        hitKind = kHitInside;
        index = 0;
        return true;
    }
    return false;
}

// Repeats the tests of HitTest in the same order, so that the cursor announces what a click would
// pick; a change to one belongs in the other. The cursor is written only on a hit.
bool Tplate::GetEditCursor(double x, double y, uint8_t flags, TEditCursor& cursor, double t) const {
    if (flags & kPickVertices) {
        for (int i = 0; i < count_; ++i) {
            if (!InPickSquare(x, y, viewPoints_[i].x, viewPoints_[i].y, t)) {
                continue;
            }
            // The line joining the two neighbours gives the corner's orientation; the cursor
            // points across it. At (0,0) of a rectangle the neighbours (0,3) and (4,0) form a
            // falling line, hence SizeNESW.
            const TPoint3& a = viewPoints_[WrapIndex(i - 1)];
            const TPoint3& b = viewPoints_[WrapIndex(i + 1)];
            const double angle = TLine2(a.x, a.y, b.x, b.y, false).GetAngle(false);
            // Two ranges, because the same falling line can be traversed in either direction,
            // depending on the order of the vertices.
            const bool falling = (angle >= -pi / 2.0 && angle <= 0.0) || angle >= pi / 2.0;
            cursor = falling ? TEditCursor::SizeNESW : TEditCursor::SizeNWSE;
            return true;
        }
    }
    // An edge shows the size cursor across it.
    const auto edgeCursor = [this](int i) {
        const TPoint3& a = viewPoints_[i];
        const TPoint3& b = viewPoints_[WrapIndex(i + 1)];
        // Ties count as horizontal, so an edge at exactly 45 degrees shows SizeNS.
        return std::fabs(b.y - a.y) <= std::fabs(b.x - a.x) ? TEditCursor::SizeNS
                                                            : TEditCursor::SizeWE;
    };
    if (flags & kPickMidpoints) {
        for (int i = 0; i < count_; ++i) {
            const TPoint2 mid = Midpoint(*this, i);
            if (InPickSquare(x, y, mid.x, mid.y, t)) {
                cursor = edgeCursor(i);
                return true;
            }
        }
    }
    if (flags & kPickEdges) {
        for (int i = 0; i < count_; ++i) {
            if (ViewEdgeLine(*this, i).DistanceToPoint(x, y) < t) {
                cursor = edgeCursor(i);
                return true;
            }
        }
    }
    if ((flags & kPickInside) && Contains(x, y)) {
        cursor = TEditCursor::Drag;
        return true;
    }
    return false;
}

// Only kDragAll reads q and only kDragVertex reads keepSquare. An unknown mode moves nothing, yet
// still returns true.
bool Tplate::DragEdit(TPoint2 p, TPoint2 q, int index, int mode, bool keepSquare) {
    const int k = WrapIndex(index);
    switch (mode) {
    case kDragVertex:
        if (count_ > 0) {
            DragVertex(*this, k, p, keepSquare);
        }
        break;
    case kDragEdge: {
        if (count_ == 0) {
            break;
        }
        const int before = WrapIndex(k - 1);
        const int after = WrapIndex(k + 1);
        const int afterNext = WrapIndex(k + 2);
        // The corners are copied so that both intersections use the outline as it was, even on a
        // two-point plate, where afterNext is k itself.
        const TPoint3 vk = viewPoints_[k];
        const TPoint3 v1 = viewPoints_[after];
        const TPoint3 v2 = viewPoints_[afterNext];
        const TPoint3 v0 = viewPoints_[before];
        // A parallel to the edge through the pointer; its crossings with the adjoining edges'
        // lines become the new corners, so those edges keep their direction. For (0,0), (4,0),
        // (4,3), (0,3), dragging edge 0 to (2,-1) gives (0,-1) and (4,-1).
        const TLine2 moved(p.x, p.y, p.x + (v1.x - vk.x), p.y + (v1.y - vk.y), false);
        TPoint2 meet;
        moved.Intersect(TLine2(v0.x, v0.y, vk.x, vk.y, false), meet);
        viewPoints_[k].x = meet.x;
        viewPoints_[k].y = meet.y;
        moved.Intersect(TLine2(v1.x, v1.y, v2.x, v2.y, false), meet);
        viewPoints_[after].x = meet.x;
        viewPoints_[after].y = meet.y;
        break;
    }
    case kDragInsertVertex: {
        // A full plate grows rather than writing past its end.
        if (count_ >= capacity_) {
            Reserve(count_ + 10);
        }
        // Uses the raw index, not k: count_ is a valid place here and appends, whereas wrapping
        // would lose it.
        const int at = std::clamp(index, 0, count_);
        // The new vertex inherits the z of its predecessor, for place 0 that of the last vertex.
        // It is read before the shift moves that vertex.
        const double z = count_ > 0 ? viewPoints_[WrapIndex(at - 1)].z : 0.0;
        // Runs from the end downwards so that no point is overwritten before it has been copied.
        for (int i = count_; i > at; --i) {
            viewPoints_[i] = viewPoints_[i - 1];
        }
        viewPoints_[at].Set(p.x, p.y, z);
        SetPointCount(count_ + 1);
        break;
    }
    case kDragAll:
        // The shift is added to the current points, so for successive moves q must advance with
        // the pointer, or earlier distance is added again.
        MoveAllViewPoints(*this, p.x - q.x, p.y - q.y);
        break;
    default:
        break;
    }
    // The coordinates were written directly, so bounds computed earlier no longer hold.
    boundsDirty_ = true;
    return true;
}

void Tplate::SetToBoundsOf(const Tplate& other) {
    // Both corners are read before this plate is changed, so other may be the plate itself.
    const TPoint2 low(other.GetMinX(), other.GetMinY());
    const TPoint2 high(other.GetMaxX(), other.GetMaxY());
    if (capacity_ < 4) {
        Reserve(4 + 10);
    }
    SetRect(low, high);
}

// The outline mode decides what may move, the hit kind which part does. drag.plate must be set, as
// it is dereferenced at once.
bool DragPlanItemPlate(const TPlanItemDrag& drag) {
    Tplate& plate = *drag.plate;
    TPoint3* v = plate.EditViewPoints();
    const TPoint2& p = drag.point;
    const double dx = p.x - drag.start.x;
    const double dy = p.y - drag.start.y;
    const int k = plate.WrapIndex(drag.index);
    if (plate.GetPointCount() > 0) {
        switch (drag.outlineMode) {
        case 1:
            v[0].x = p.x;
            v[0].y = p.y;
            break;
        case 2:
            if (drag.hitKind == kHitVertex) {
                v[k].x = p.x;
                v[k].y = p.y;
            } else if (drag.hitKind == kHitEdge) {
                const int other = plate.WrapIndex(k + 1);
                // Shifts both ends so that the edge's midpoint lands on the pointer: (0,0), (4,0)
                // with the pointer at (3,1) moves by (1,1) to (1,1), (5,1).
                const double mx = p.x - (v[k].x + v[other].x) / 2.0;
                const double my = p.y - (v[k].y + v[other].y) / 2.0;
                for (int i : {k, other}) {
                    v[i].x += mx;
                    v[i].y += my;
                }
            }
            break;
        case 3:
        case 4:
            if (drag.hitKind == kHitVertex) {
                DragVertex(plate, k, p, drag.keepSquare);
            } else if (drag.hitKind == kHitEdge) {
                const int other = plate.WrapIndex(k + 1);
                // Without keepSquare both ends take the full shift and the adjoining edges may
                // tilt. With it, the edge moves only across itself, its ends sliding along the
                // adjoining sides.
                if (!drag.keepSquare) {
                    for (int i : {k, other}) {
                        v[i].x += dx;
                        v[i].y += dy;
                    }
                } else if (IsEqualCoarse(v[k].x, v[other].x)) {
                    v[k].x = p.x;
                    v[other].x = p.x;
                } else {
                    v[k].y = p.y;
                    v[other].y = p.y;
                }
            } else if (drag.hitKind == 3 || drag.hitKind == kHitInside) {
                MoveAllViewPoints(plate, dx, dy);
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void CollectCoordinates(const Tplate& plate, std::vector<double>& xs, std::vector<double>& ys) {
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        AddDistinct(xs, plate.GetViewPoint(i).x);
        AddDistinct(ys, plate.GetViewPoint(i).y);
    }
}

void GetCoordinateGaps(const Tplate& plate, std::vector<double>& xs, std::vector<double>& ys) {
    // Clearing must come first: CollectCoordinates only appends, so gaps from an earlier call
    // would be taken for coordinates.
    xs.clear();
    ys.clear();
    CollectCoordinates(plate, xs, ys);
    ToGaps(xs);
    ToGaps(ys);
}
