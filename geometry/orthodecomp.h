#pragma once
// Decomposition of an outline with only axis-parallel edges (an L, T, U or
// cross shape) into a main rectangle and rectangular wings on its sides
// (Tplate::SplitIntoRectangles). The chords are the outline's edges extended
// across reflex corners until they meet the outline again.

#include "geometry/axisedge.h"

// Fills a horizontal chord for every horizontal edge (west to east) and a
// vertical chord for every vertical edge (north to south); the other chord of
// an edge stays cleared. All three arrays hold n records.
void BuildOrthoChords(const TAxisEdge* edges, TAxisEdge* horizontal, TAxisEdge* vertical, int n);
