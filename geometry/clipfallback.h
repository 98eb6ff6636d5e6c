#pragma once
// The overlap and the remainder of two view polygons from a polygon library,
// for the pairs whose crossings the clipper's tracing cannot decide (edges
// that run along each other in ways the crossing types do not cover).

#include "core/point.h"

#include <vector>

class Tplate;

using TClipRing = std::vector<TPoint2>;

// Clip plate and window plate as clockwise view polygons in x and y: the
// parts of the clip plate inside the window (inside) and outside it
// (outside), each a clockwise ring without holes (a part with a hole is cut
// in two across the hole), and a point inside the largest inside part. False
// when the library cannot take the outlines (a plate that crosses itself).
bool ClipRingsByLibrary(const Tplate& window, const Tplate& clip, std::vector<TClipRing>& inside,
                        std::vector<TClipRing>& outside, TPoint2& insidePoint);
