#pragma once
// The outline section of the roof and no-install-area records: an int32
// vertex count, then the x and y (doubles) of each vertex, and the closed
// point lists both items hand back for their outlines.

#include "core/binfile.h"
#include "core/point.h"
#include "geometry/plate.h"

#include <cstdint>
#include <vector>

namespace OutlineSection {

// Writes the count and the x and y of each of the plate's view points.
void Write(HBINFILE file, const Tplate& plate);
// Reads a section of `length` bytes into the plate's view points, made
// clockwise; a count the section cannot hold is cut to the section. False,
// the plate untouched, when the section cannot hold the count.
bool Read(HBINFILE file, int32_t length, Tplate& plate);
// The plate's view points (x, y) in place of the list's, the first repeated
// at the end when there is any.
void ToClosedPoints(const Tplate& plate, std::vector<TPoint2>& points);

} // namespace OutlineSection
