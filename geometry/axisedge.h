#pragma once
// An edge of an outline classified by its axis direction, as the orthogonal
// outline decomposition describes outlines.

#include "core/point.h"

#include <cstdint>

struct TAxisEdge {
    TPoint3 start;
    TPoint3 end;
    // 0 along +x, 1 along -y, 2 along -x, 3 along +y, -1 not axis-parallel or
    // too short.
    int32_t direction = -1;
    double length = 0.0; // in x-y, z ignored

    void Clear();
    void Set(const TPoint3& s, const TPoint3& e);
    // The coordinate that stays constant along an edge of the given direction
    // (y for 0 and 2, x for 1 and 3), of the start or of the end point.
    double GetCoordinate(int dir, bool ofStart) const;
    void UpdateLength();
};
