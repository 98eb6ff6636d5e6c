#pragma once
// The sliver test of Tplate::IsThin on a view vertex list, in its two parts:
// the test over every edge, and a cheap pre-answer that settles the common
// case of a plainly wide polygon without the edge pairs, roots and divisions.

#include "core/point.h"

#include <cstdint>

// Some usable edge (3D length not below 4e-9) has the other vertices within
// 0.001 of its line, or within 0.001 along it, measured as the cross and dot
// products over the edge's 3D length; also true when no edge is usable.
bool IsThinByEdges(const TPoint3* v, int32_t n);

// True only where IsThinByEdges is false; false says nothing.
bool IsClearlyNotThin(const TPoint3* v, int32_t n);
