#pragma once
// The legend over a model-view chart: a text item whose box lists rows, each a
// small symbol in the style of one series of the owning view and the row's
// text. Drawing fits the box to the rows (the widest text in the rows' own
// font plus the symbol), so the next drawing and the settings file see the
// fitted box; a box that would cover a bar or line of the view's series is
// drawn in the first corner of the plot area where it covers none, else in the
// nearest free place of the plot area or of the room the view gives legends
// above it (Tgraph_view::LegendRoomTop). The rows are
// stored as "rei<n>.text", "rei<n>.jiku" and "rei<n>.kei" after the text
// item's keys.

#include "graphs/graphitem.h"

#include <cstdint>
#include <string>
#include <vector>

class Tgraph_view;

// Width of a row's symbol, logical units.
constexpr int32_t kGraphLegendSymbolWidth = 30;

class Tgraph_item_legend : public Tgraph_item_text {
public:
    struct t_rei {
        int32_t jiku = 0; // axis of the series
        int32_t kei = 0;  // series on that axis
        std::string text;
    };

    // The view gives the series styles; it is not owned and outlives the item.
    explicit Tgraph_item_legend(Tgraph_view* owner);

    // Without rows nothing is drawn: false.
    bool Draw(TCanvas& canvas, double scaleX, double scaleY) override;
    int Read(const Platform::Ini::TProfile& ini, int index) override;
    int Write(Platform::Ini::TProfile& ini, int index) override;
    bool ClearLegendRows() override;
    bool AddLegendRow(int jiku, int kei, const std::string& text) override;
    // The symbol of one row in the box (x1, y1)-(x2, y2), logical units; a row
    // naming no series of the view (or a row that does not exist) draws none.
    virtual bool DrawSymbol(TCanvas& canvas, int row, int x1, int y1, int x2, int y2);

    Tgraph_view* view;
    std::vector<t_rei> rei;
    // Where the last Draw put the box (item_rect, or the place it moved to).
    TRect drawnRect;
    // Whether that place covers nothing: no bar, line, label or other legend.
    bool drawnClear = true;
    // The height of the last drawing's frame with its shadow, logical units.
    int DrawnFootprintHeight() const;

private:
    LOGFONT RowFont() const;
    // The place of this drawing for the box `own` (the view's units): `own`
    // itself when it covers nothing, else the place Draw describes.
    TRect PlaceClear(const TRect& own) const;
    // The frame and its shadow around a box.
    TRect Footprint(const TRect& box) const;
};
