/*
 * Classifies an edge by its direction in x-y; Set refreshes length and direction together, while
 * UpdateLength alone leaves the direction as it was.
 */
#include "geometry/axisedge.h"

#include "core/tolerance.h"

#include <cmath>

void TAxisEdge::Clear() {
    start.Set(0.0, 0.0, 0.0);
    end.Set(0.0, 0.0, 0.0);
    direction = -1;
    length = 0.0;
}

void TAxisEdge::Set(const TPoint3& s, const TPoint3& e) {
    start = s;
    end = e;
    UpdateLength();
    // One coordinate must change by more than the tolerance while the other stays equal within it:
    // (0,0) to (5,0) gives 0, (0,0) to (5,5) gives -1.
    if (start.x + kCoarseTolerance < end.x && IsEqualCoarse(end.y, start.y)) {
        direction = 0;
    } else if (start.y - kCoarseTolerance > end.y && IsEqualCoarse(end.x, start.x)) {
        direction = 1;
    } else if (start.x - kCoarseTolerance > end.x && IsEqualCoarse(end.y, start.y)) {
        direction = 2;
    } else if (start.y + kCoarseTolerance < end.y && IsEqualCoarse(end.x, start.x)) {
        direction = 3;
    } else {
        direction = -1;
    }
}

double TAxisEdge::GetCoordinate(int dir, bool ofStart) const {
    const TPoint3& p = ofStart ? start : end;
    // Direction -1 also gets x.
    return dir == 0 || dir == 2 ? p.y : p.x;
}

void TAxisEdge::UpdateLength() {
    length = std::hypot(end.x - start.x, end.y - start.y);
}
