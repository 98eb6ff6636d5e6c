#pragma once
// The extent of a plate's view polygon along a vertical line.

#include "geometry/plate.h"
#include "geometry/platevertex.h"
#include "geometry/predicates.h"

#include <algorithm>

// The smallest and largest y at which the line x = const meets the edges
// (CrossesVerticalLine, on the stored edge equations). A plate that the line
// misses gives low 2147483647 and high -2147483648, so that it fails every
// test that one span lies within another.
inline void GetVerticalSpan(const Tplate& plate, double x, double& low, double& high) {
    low = 2147483647.0;
    high = -2147483648.0;
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        double y = 0.0;
        if (CrossesVerticalLine(y, x, EdgeEquation(plate, i))) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
}
