#pragma once
// The measuring grid of the plan view and the cursor marker. Grid lines (with
// their coordinate labels) are drawn before the roofs, grid dots after them,
// each in three classes: the two axes through the grid origin, every n-th
// line, the other lines, each in its own colour of the plan settings; a class
// whose colour is the background's is left out.
//
// The grid is left out as a whole when it would need more than
// kMaxGridLinesPerAxis lines across the view, or more than kMaxGridDots dots:
// lines that close together make a solid wash, and drawing them all would
// hold the window on every repaint.

#include "core/color.h"
#include "core/point.h"

#include <cstdint>
#include <vector>

class TDvkCanvas;
class TFusezu_info;

namespace Cad::Fusezu {

enum TGridClass : int { kGridHidden = -1, kGridOrdinary = 0, kGridSecond = 1, kGridAxis = 2 };
constexpr int64_t kMaxGridLinesPerAxis = 1000;
constexpr int64_t kMaxGridDots = 40000;
constexpr int kCursorMarkerHalf = 8; // the marker is 16 pixels across

// The grid indexes of the range a..b along an axis: first, count; the line
// exactly on a is skipped at or right of the origin and drawn left of it.
struct TGridRange {
    int64_t first = 0;
    int64_t count = 0;
};
TGridRange GridIndexRange(double a, double b, double origin, double spacing);
// The class of the line with index k, every span-th in the second colour.
int GridLineClass(int64_t k, int span, const TFusezu_info& settings);
// The class of the grid point (i, j) (column i, row j).
int GridPointClass(int64_t i, int64_t j, const TFusezu_info& settings);

// The lines of the grid over the view window, by class (a horizontal line is
// its y, a vertical one its x), or nothing at all (Valid false).
struct TGridLines {
    bool valid = false;
    std::vector<double> horizontal[3];
    std::vector<double> vertical[3];
};
TGridLines MakeGridLines(const TFusezu_info& settings, double xmin, double xmax, double ymin,
                         double ymax);
// The dots, by class.
struct TGridDots {
    bool valid = false;
    std::vector<TPoint2> points[3];
};
TGridDots MakeGridDots(const TFusezu_info& settings, double xmin, double xmax, double ymin,
                       double ymax);

// On a canvas whose view transform is set.
void DrawGridLines(TDvkCanvas& canvas, const TFusezu_info& settings, double xmin, double xmax,
                   double ymin, double ymax);
void DrawGridDots(TDvkCanvas& canvas, const TFusezu_info& settings, double xmin, double xmax,
                  double ymin, double ymax);
// The 16-pixel square with four ticks through its sides, blue, at the pixel.
void DrawCursorMarker(TDvkCanvas& canvas, TPoint pixel);

} // namespace Cad::Fusezu
