#pragma once
// The grid points of the interval snap drawn over the visible part of the plan
// view while an object is dragged. However far the view is zoomed out, about
// 2500 points at most are drawn: the grid is thinned by powers of two.

#include "core/point.h"

#include <utility>
#include <vector>

class TCadDrawer;
class TIntervalSnapInfo;

namespace Cad::Snap {

// The grid coordinates along one axis that lie within the bounds: Forward
// from the base upwards (ascending), Backward from the base downwards
// (descending). A visible base is in both.
struct TSnapLines {
    std::vector<double> Forward;
    std::vector<double> Backward;
};

// Smallest and largest model x and y of the four corners of the drawer's
// client rectangle.
std::pair<TPoint2, TPoint2> GetVisibleWorldRect(const TCadDrawer& drawer);
// Empty for an interval that is not a positive number; the walk also ends
// where adding the interval no longer changes the coordinate.
TSnapLines MakeSnapLines(double base, double interval, double upper, double lower);
// Halves the larger count (x on a tie) until the product is at most 2500;
// returns the steps through the x and y lists.
std::pair<int, int> GetThinningSteps(int countX, int countY);
// A 6-pixel circle at every step-th x and y pairing, with the canvas's pen
// and brush.
void DrawSnapPoints(const std::vector<double>& xs, const std::vector<double>& ys, int stepX,
                    int stepY, const TCadDrawer& drawer);

// Pen 237/161/132, brush 37/50/56, then the visible grid points in the four
// pairings of the x and y lists. Nothing without a canvas or for an interval
// that is not positive.
void DrawIntervalSnap(const TCadDrawer& drawer, const TIntervalSnapInfo& info);

} // namespace Cad::Snap
