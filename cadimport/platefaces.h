#pragma once
// A plate as DXF 3DFACE triangles, for handing background data to other CAD
// programs.

#include "cadimport/dxfcolor.h"
#include "core/binfile.h"
#include "core/point.h"

#include <array>
#include <string>
#include <vector>

class Tplate;

// The triangles of a planar ring (indexes into it), in writing order. The walk
// starts at the first vertex and takes (current, next, next2), drops next and
// goes on from next2, so a convex ring of n vertices gives n - 2 triangles in
// that order. A candidate whose middle corner is reflex, or that holds another
// vertex of the ring, is passed over for the next one (ear clipping): no
// triangle of a simple concave ring lies outside it. When no candidate of a
// whole round qualifies (a degenerate or self-crossing ring) the current one
// is taken all the same, so every ring of n >= 3 vertices gives n - 2.
std::vector<std::array<int, 3>> PlateFaceTriangles(const std::vector<TPoint3>& ring);

// The plate's world points with y negated (back to the drawing's frame) as
// 3DFACE triangles whose fourth corner repeats the third, in the plate's
// colour on the given layer; nothing for fewer than 3 points or while the
// drawing unit is not positive.
void WritePlateAs3DFaces(const std::string& layerName, HBINFILE file, const Tplate& plate,
                         const DxfSettings& settings);
