#pragma once
// The overlapped-bar view: the plain view whose bar series stand inside each
// point's slot overlapping one another, like cards laid from right to left,
// instead of side by side. Everything else is the plain view's.

#include "graphs/graphview.h"

class Tgraph_view_kasane : public Tgraph_view {
public:
    explicit Tgraph_view_kasane(Tgraph_model* model) : Tgraph_view(model) {}

    // Bars over axes 7 down to 0 and series 4 down to 0, so the first used bar
    // series is drawn last, on top; then the step line and lines as the plain view.
    bool DrawSeries(TCanvas& canvas) override;
    // A slot of (Right - Left) / longest holds 2 x count + 3 units; bar b is 3
    // units wide and stands 2 units left of bar b - 1.
    bool DrawBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei,
                       int barIndex) override;
};
