#pragma once
// Shapes both chart engines draw that the canvas has no primitive for.

#include "core/point.h"

#include <vector>

// A real number of device or logical units as an int, truncated toward zero;
// values beyond the int range are held at its ends and NaN gives 0, so that a
// degenerate scale (a drawing into an empty rectangle) cannot overflow.
int ChartTrunc(double value);

// A rounded rectangle as a polygon: corner ellipses of corner x corner device
// units (smaller when the rectangle is), six steps a corner.
std::vector<TPoint> RoundedRectPoints(int left, int top, int right, int bottom, int corner);
