/*
 * Draws bars that overlap within the slot of a point, then leaves the lines to the plain view.
 * DrawSeries numbers the used bar series in drawing order, and DrawBarSeries turns that number
 * into an offset in the slot, so a later bar lies further left and covers part of the one before
 * it.
 */
#include "graphs/graphviewkasane.h"

#include "graphs/chartshapes.h"

#include <algorithm>

bool Tgraph_view_kasane::DrawSeries(TCanvas& canvas) {
    int bar = 0;
    for (int a = kGraphJikuCount - 1; a >= 0; --a) {
        for (int k = kGraphKeiCount - 1; k >= 0; --k) {
            const t_keiretsu& style = y_jiku[a].keiretsu[k];
            if (model->IsKeiUsed(a, k) && style.style == 2) {
                DrawBarSeries(canvas, style, a, k, bar++);
            }
        }
    }
    DrawLinePasses(canvas);
    return true;
}

bool Tgraph_view_kasane::DrawBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei,
                                       int barIndex) {
    const auto [values, count, longest, yScale] = BeginBarSeries(canvas, style, jiku, kei);
    if (!values) {
        return false;
    }
    const t_y_jiku& axis = y_jiku[jiku];
    const TRect& w = waku_rect;
    const double slot = (static_cast<double>(w.right) - w.left) / longest;
    const double unit = slot / (2.0 * count + 3.0);
    FitBarOutline(canvas, style, 3.0 * unit);
    for (std::size_t k = 0; k < values->size(); ++k) {
        if ((*values)[k] == kGraphGapValue) {
            continue;
        }
        const double y = std::clamp(ValueToY((*values)[k], axis.min, yScale),
                                    static_cast<double>(w.top), static_cast<double>(w.bottom));
        // With two series a slot has 7 units: bar 0 covers units 3 to 6 and bar 1 units 1 to 4,
        // leaving one unit free at either end.
        const double left =
            w.left + static_cast<double>(k) * slot + (2.0 * count - 2.0 * barIndex - 1.0) * unit;
        canvas.Rectangle(ChartTrunc(XPx(left)), ChartTrunc(YPx(y)),
                         ChartTrunc(XPx(left + 3.0 * unit)), ChartTrunc(YPx(w.bottom)));
    }
    return true;
}
