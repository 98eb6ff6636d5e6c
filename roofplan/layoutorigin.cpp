// The origin searches of the automatic layouts: the first row and column at
// which a cell fits, scanned in centimetre steps, and the grid's phase.

#include "roofplan/layoutscan.h"

#include "roofplan/fpanel.h"
#include "roofplan/mdlsetparam.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

double LayoutRackDepth(int32_t ud, double cy, double tiltDegrees) {
    // In the item's own order of operations.
    const double tilt =
        std::min(tiltDegrees, TF_Panel::kMaxFootprintTilt) * (std::numbers::pi / 180.0);
    return ud * std::cos(tilt) * cy;
}

double LayoutRackSpacing(double spacing, double extent) {
    return spacing < kLayoutEps ? spacing : std::max(spacing, extent);
}

TLayoutGrid LayoutGridOf(const Tmdl_set_param& params, bool racks) {
    const double cx = params.mdl_xw + params.pitch_LR;
    const double cy = params.mdl_yw + params.pitch_UD;
    TLayoutGrid grid;
    if (racks) {
        grid.c = params.keijo_LR * cx;
        grid.d = LayoutRackDepth(params.keijo_UD, cy, params.ksha);
        // Spacing is origin to origin: never less than the rack itself, so
        // that racks never overlap, whatever spacing a plan stored (a
        // spacing of nothing still lays nothing).
        grid.hx = LayoutRackSpacing(params.p_pitch_LR, grid.c);
        grid.hy = LayoutRackSpacing(params.p_pitch_UD, grid.d);
    } else {
        grid.c = grid.hx = cx;
        grid.d = grid.hy = cy;
    }
    grid.yoko = params.yoko;
    grid.tate = params.tate;
    return grid;
}

bool TLayoutScan::FindFirstRow(TPoint2& p, double c, double d, bool fromBottom) {
    if (c < kLayoutEps || d < kLayoutEps || areas_.empty()) {
        return false;
    }
    const double y0 = fromBottom ? minY : LayoutCentimetres(maxY - d, true);
    const double step = fromBottom ? kLayoutStep : -kLayoutStep;
    const double lowY = minY - kLayoutEps;
    const double highY = maxY - d + kLayoutEps;
    const double highX = maxX - c + kLayoutEps;
    const double noLimit = -std::numeric_limits<double>::infinity();
    for (int64_t k = 0;; ++k) {
        const double y = LayoutPosition(y0, k, step);
        if (!(lowY <= y && y <= highY)) {
            return false;
        }
        if (FirstInRow(minX, kLayoutStep, noLimit, highX, y, c, d) >= 0) {
            p.y = y;
            return true;
        }
    }
}

bool TLayoutScan::FindFirstColumn(TPoint2& p, double c, double d, bool fromLeft) {
    if (c < kLayoutEps || d < kLayoutEps || areas_.empty()) {
        return false;
    }
    const double x0 = fromLeft ? minX : LayoutCentimetres(maxX - c, true);
    const double step = fromLeft ? kLayoutStep : -kLayoutStep;
    const double lowX = minX - kLayoutEps;
    const double highX = maxX - c + kLayoutEps;
    const double highY = maxY - d + kLayoutEps;
    double best = fromLeft ? maxX : minX;
    bool found = false;
    for (int64_t j = 0;; ++j) {
        const double y = LayoutPosition(p.y, j, d);
        if (!(y <= highY)) {
            break;
        }
        const int64_t k = FirstInRow(x0, step, lowX, highX, y, c, d);
        if (k < 0) {
            continue;
        }
        const double x = LayoutPosition(x0, k, step);
        if (fromLeft ? x < best : x > best) {
            best = x;
        }
        found = true;
    }
    if (found) {
        p.x = best;
    }
    return found;
}

bool TLayoutScan::FindGridOrigin(TPoint2& origin, const TLayoutGrid& grid) {
    const double c = grid.c;
    const double d = grid.d;
    // Zero grid steps would leave the phase undefined and the layouts' row
    // loops without end.
    if (c < kLayoutEps || d < kLayoutEps || grid.hx < kLayoutEps || grid.hy < kLayoutEps ||
        areas_.empty()) {
        return false;
    }
    if (grid.tate == 0 || grid.tate == 2) {
        if (!FindFirstRow(origin, c, d, grid.tate == 0)) {
            return false;
        }
    } else {
        TPoint2 bottom = origin;
        TPoint2 top = origin;
        if (!FindFirstRow(bottom, c, d, true) || !FindFirstRow(top, c, d, false)) {
            return false;
        }
        // The top row's phase below the bottom one's wraps round, unless it
        // is below by a rounding only: rows that fill the face exactly in
        // decimals (0.3 m rows into 0.9 m) give a top phase of -1e-16, the
        // same phase, and raised it would put the grid half a row off.
        const double low = LayoutPhase(bottom.y, minY, grid.hy);
        double high = LayoutPhase(top.y, minY, grid.hy);
        if (high < low - kLayoutEps) {
            high += grid.hy;
        }
        origin.y = (low + high) / 2.0;
    }
    if (grid.yoko == 0 || grid.yoko == 2) {
        if (!FindFirstColumn(origin, c, d, grid.yoko == 0)) {
            return false;
        }
    } else {
        TPoint2 left = origin;
        TPoint2 right = origin;
        if (!FindFirstColumn(left, c, d, true) || !FindFirstColumn(right, c, d, false)) {
            return false;
        }
        // As the rows: a rounding below is the same phase.
        const double low = LayoutPhase(left.x, minX, grid.hx);
        double high = LayoutPhase(right.x, minX, grid.hx);
        if (high < low - kLayoutEps) {
            high += grid.hx;
        }
        origin.x = (low + high) / 2.0;
    }
    origin.x = LayoutCentimetres(LayoutPhase(origin.x, minX, grid.hx), grid.yoko == 2);
    origin.y = LayoutCentimetres(LayoutPhase(origin.y, minY, grid.hy), grid.tate == 2);
    return true;
}
