#pragma once
// The placement test of the automatic module layouts over one face's
// installable areas and obstacles (plane frame), with the one candidate cell
// it reuses, and the centimetre scan along a row of cells.
//
// Two searches give the same answers. The reference tests every position as
// the layouts describe it. The fast one only leaves out tests whose answer is
// certain: rows and positions whose cell cannot lie in the box of any
// installable area (the containment test would find a vertex outside),
// positions whose cell holds an obstacle vertex well inside it (the overlap
// test would find it), and obstacles whose box the cell's box does not meet.
// Every remaining test is the face's own.

#include "geometry/plate.h"

#include <cstdint>
#include <utility>
#include <vector>

enum class TLayoutSearch { Reference, Fast };

// The tolerance of every bound of the layouts, metres.
constexpr double kLayoutEps = 4e-9;
// The origin searches step by one centimetre.
constexpr double kLayoutStep = 0.01;
// Row number of "no row filled yet".
constexpr int32_t kLayoutNoRow = 30000;
// Rows of one array, counted from its first filled row; racks of one call.
constexpr int32_t kLayoutMaxRows = 40;
constexpr int32_t kLayoutMaxRacks = 400;

// Position k of a scan: computed from the start, never summed step by step,
// so that 0.01 steps do not drift.
inline double LayoutPosition(double start, int64_t k, double step) {
    return start + static_cast<double>(k) * step;
}

// v in whole centimetres, rounded down or up. A value within the tolerance of
// a whole centimetre is that centimetre: 0.30000000000000004 stays 0.30 and
// 0.29 stays 0.29 although 100 times either is not a whole number.
double LayoutCentimetres(double v, bool down);

// v reduced to its phase on a grid of step h that starts at base: a value in
// [base, base + h) up to the 0.001 slack of the search.
double LayoutPhase(double v, double base, double h);

// A layout's cell pitch and grid: the c x d cell, the grid steps hx and hy,
// and the alignments of Tmdl_set_param (yoko 0 left, 1 centre, 2 right; tate
// 0 bottom, 1 centre, 2 top).
struct TLayoutGrid {
    double c = 0.0;
    double d = 0.0;
    double hx = 0.0;
    double hy = 0.0;
    int32_t yoko = 1;
    int32_t tate = 1;
};

class Tmdl_set_param;

// The plan depth of a rack of ud modules of pitch cy up its slope, tilted
// as the module-array item draws it (at most 85 degrees), so that the layout,
// its preview and the placed rack agree.
double LayoutRackDepth(int32_t ud, double cy, double tiltDegrees);

// The step of racks of the extent (width or depth) at a spacing, origin to
// origin: at least the extent, so that racks never overlap; a spacing below
// kLayoutEps stays (it lays nothing).
double LayoutRackSpacing(double spacing, double extent);

// The grid of the parameters: for modules the cell and its pitch, for racks
// the footprint W x D on the spacings A and B, each at least the footprint's
// own side (spacing is origin to origin: racks never overlap).
TLayoutGrid LayoutGridOf(const Tmdl_set_param& params, bool racks);

class TLayoutScan {
public:
    // bounds: the face in the frame of the areas (its plane plate), whose box
    // limits every search.
    TLayoutScan(const Tplate& bounds, const std::vector<Tplate>& areas,
                const std::vector<Tplate>& obstacles, TLayoutSearch search);

    // The face's box.
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;

    // The lowest (fromBottom) or highest row height, to the centimetre of the
    // scan, at which one c x d cell fits; p.y is set when found.
    bool FindFirstRow(TPoint2& p, double c, double d, bool fromBottom);
    // The leftmost (fromLeft) or rightmost first cell over the rows p.y,
    // p.y + d, ...; p.x is set when any row holds one.
    bool FindFirstColumn(TPoint2& p, double c, double d, bool fromLeft);
    // The phase of the grid, rounded to centimetres: a point within a step of
    // the face's lower left corner.
    bool FindGridOrigin(TPoint2& origin, const TLayoutGrid& grid);

    // The cell from (x, y) to (x + c, y + d) touches no obstacle and lies in
    // an installable area.
    bool Accepts(double x, double y, double c, double d);

    // The first k = 0, 1, ... of the positions x = x0 + k step, while
    // lo <= x <= hi, at which the c x d cell at (x, y) is accepted; -1 when
    // there is none.
    int64_t FirstInRow(double x0, double step, double lo, double hi, double y, double c, double d);

    TLayoutSearch GetSearch() const { return search_; }

private:
    struct TRange {
        int64_t first; // inclusive
        int64_t last;  // exclusive
    };
    struct TSpan {
        double lo;
        double hi;
    };

    int64_t FirstInRowReference(double x0, double step, double lo, double hi, double y, double c,
                                double d);
    int64_t FirstInRowFast(double x0, double step, double lo, double hi, double y, double c,
                           double d);
    // The areas whose box can hold the band y..y + d, the obstacles whose box
    // meets it.
    void SelectForBand(double y, double d);
    // Along the line at height y: where a point may not be outside the plate
    // for its containment test (near its boundary or inside it), and where it
    // is certainly inside (inside, away from the boundary).
    void MaybeInside(const Tplate& plate, double y, std::vector<TSpan>& out);
    void SurelyInside(const Tplate& plate, double y, std::vector<TSpan>& out);
    void InsideAndNear(const Tplate& plate, double y);
    bool ObstacleMeets(const Tplate& obstacle, double x, double y, double c, double d);
    void SetCell(double x, double y, double c, double d);

    const std::vector<Tplate>& areas_;
    const std::vector<Tplate>& obstacles_;
    TLayoutSearch search_;
    Tplate cell_;
    bool cellSet_ = false;
    double cellX_ = 0.0;
    double cellY_ = 0.0;
    double cellC_ = 0.0;
    double cellD_ = 0.0;
    // Scratch of the fast search, kept between rows.
    std::vector<int32_t> bandAreas_;
    std::vector<int32_t> bandObstacles_;
    std::vector<TRange> areaRanges_;     // of every band area, one after the other
    std::vector<std::size_t> areaFirst_; // where each band area's ranges start
    std::vector<TRange> allowed_;
    std::vector<TRange> blocked_;
    std::vector<TRange> ranges_;
    std::vector<TRange> moreRanges_;
    std::vector<std::pair<double, int>> crossings_;
    std::vector<TSpan> inside_;
    std::vector<TSpan> near_;
    std::vector<TSpan> lower_;
    std::vector<TSpan> upper_;
    std::vector<TSpan> both_;
};
