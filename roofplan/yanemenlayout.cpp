// The automatic module layout of one roof face: the origin searches on the
// face's own areas and the face filled with one module array.

#include "roofplan/fpanel.h"
#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yanemen.h"

#include <cmath>

namespace {
namespace yanemenlayout_detail {

constexpr int32_t kPatternStaggered = 1;

} // namespace yanemenlayout_detail
} // namespace

bool TYanemen::FindFirstRow(TPoint2& p, double c, double d, bool fromBottom,
                            TLayoutSearch search) const {
    if (!plane_plate) {
        return false;
    }
    // The scan reads the areas and obstacles as they stand, so BuildLayoutAreas has to have run
    // for the current outline and margins.
    TLayoutScan scan(*plane_plate, installable_areas, obstacles, search);
    return scan.FindFirstRow(p, c, d, fromBottom);
}

bool TYanemen::FindFirstColumn(TPoint2& p, double c, double d, bool fromLeft,
                               TLayoutSearch search) const {
    if (!plane_plate) {
        return false;
    }
    TLayoutScan scan(*plane_plate, installable_areas, obstacles, search);
    return scan.FindFirstColumn(p, c, d, fromLeft);
}

bool TYanemen::FindGridOrigin(TPoint2& origin, const Tmdl_set_param& params, bool racks,
                              TLayoutSearch search) const {
    if (!plane_plate) {
        return false;
    }
    TLayoutScan scan(*plane_plate, installable_areas, obstacles, search);
    return scan.FindGridOrigin(origin, LayoutGridOf(params, racks));
}

TF_Panel TYanemen::AutoLayout(const Tmdl_set_param& params, TLayoutSearch search) const {
    using namespace yanemenlayout_detail;
    // Returned without a module by the early exits below, so the caller has to check for an empty
    // array.
    TF_Panel array(-1);
    if (!plane_plate) {
        return array;
    }
    const TLayoutGrid grid = LayoutGridOf(params, false);
    const double cx = grid.c;
    const double cy = grid.d;
    TLayoutScan scan(*plane_plate, installable_areas, obstacles, search);
    TPoint2 origin(0.0, 0.0);
    if (!scan.FindGridOrigin(origin, grid)) {
        return array;
    }
    // The last positions at which a cell's lower corner still leaves room for the whole cell; the
    // small allowance keeps rounding from losing an exact fit.
    const double highY = scan.maxY - cy + kLayoutEps;
    const double highX = scan.maxX - cx + kLayoutEps;
    const double lowX = scan.minX - kLayoutEps;
    const bool staggered = params.kosi_chdr == kPatternStaggered;

    // Staggered: the phase of the odd rows that holds more modules; a tie
    // keeps phase 0.
    int32_t firstRow = kLayoutNoRow;
    if (staggered) {
        int32_t counts[2] = {0, 0};
        for (int32_t j = 0; j < 2; ++j) {
            int32_t& count = counts[j];
            for (int32_t i = 0; count < TF_Panel::kMaxModules; ++i) {
                const double y = LayoutPosition(origin.y, i, cy);
                if (!(y <= highY && i < firstRow + kLayoutMaxRows)) {
                    break;
                }
                // Phase 0 moves the odd rows half a cell to the left, phase 1 the even ones. With
                // origin.x = 0.3 and cx = 1, phase 1 starts row 0 at -0.2 and row 1 at 0.3.
                const double x0 = origin.x - ((i + j) % 2) * cx / 2.0;
                for (int64_t m = 0; count < TF_Panel::kMaxModules; ++m) {
                    const double x = LayoutPosition(x0, m, cx);
                    if (!(x <= highX)) {
                        break;
                    }
                    if (x > lowX && scan.Accepts(x, y, cx, cy)) {
                        ++count;
                        if (firstRow == kLayoutNoRow) {
                            firstRow = i;
                        }
                    }
                }
            }
        }
        // The placement below shifts only odd rows, so phase 1 is expressed by moving the origin.
        // In the example it becomes -0.2; odd rows then start at -0.7 and reach 0.3 with their
        // second column, the same positions as counted.
        if (counts[0] < counts[1]) {
            origin.x -= cx / 2.0;
        }
    }

    // Placement: rows of whole modules, columns in half modules.
    const int32_t s = staggered ? 1 : 0;
    const double c = std::cos(tilt);
    const TPanelFace face = GetPanelFace();
    firstRow = kLayoutNoRow;
    int32_t placed = 0;
    for (int32_t i = 0;; ++i) {
        const double y = LayoutPosition(origin.y, i, cy);
        // The row limit counts from the first filled row, so empty rows at the bottom do not use
        // it up.
        if (!(y <= highY && i < firstRow + kLayoutMaxRows)) {
            break;
        }
        const int32_t odd = s * (i % 2);
        const double x0 = origin.x - odd * cx / 2.0;
        for (int64_t m = 0;; ++m) {
            const double x = LayoutPosition(x0, m, cx);
            if (!(x <= highX)) {
                break;
            }
            // Goes on instead of stopping, because free space may follow beyond an obstacle or a
            // gap between areas.
            if (!(x > lowX) || !scan.Accepts(x, y, cx, cy)) {
                continue;
            }
            // Tested before placing, so a further fitting cell returns the full array unchanged.
            if (placed == TF_Panel::kMaxModules) {
                return array;
            }
            // Columns count half modules from the origin: even rows get 0, 2, 4 and shifted rows
            // -1, 1, 3, which matches x0.
            const int32_t col = -odd + 2 * static_cast<int32_t>(m);
            if (firstRow == kLayoutNoRow) {
                firstRow = i;
            }
            // The array is set up only once a cell fits. Its origin is that of the grid, not the
            // first module's corner, so the first module keeps its own col and i. The search ran
            // in the plane frame but arrays keep their origin in the turned frame, so y is scaled
            // by the cosine.
            if (placed == 0) {
                array.SetLayoutParams(params);
                array.Place(TPoint2(origin.x, origin.y * c), col, i, face, true, 0, -1);
            } else {
                array.SetModule(-1, col, i, false);
            }
            ++placed;
        }
    }
    return array;
}
