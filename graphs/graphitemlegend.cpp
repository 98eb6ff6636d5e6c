#include "graphs/graphitemlegend.h"

#include "core/drawfunc.h"
#include "core/formatprintf.h"
#include "graphs/chartshapes.h"
#include "graphs/graphini.h"
#include "graphs/graphview.h"
#include "graphs/legendplace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

// "rei<row>.<field>".
std::string LegendRowKey(int row, const char* field) {
    return "rei" + std::to_string(row) + "." + field;
}

std::string LegendLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A device extent in logical units (0 at a scale that measures nothing).
double LegendLogical(int extent, double scale) {
    return scale > 0.0 && std::isfinite(scale) ? extent / scale : 0.0;
}

} // namespace

Tgraph_item_legend::Tgraph_item_legend(Tgraph_view* owner) : view(owner) {
    item_kind = "LEGEND";
}

// The font the rows are drawn in: bold, its size the character height rather
// than the cell height.
LOGFONT Tgraph_item_legend::RowFont() const {
    LOGFONT font = MakeFont(font_size);
    font.lfWeight = FW_BOLD;
    font.lfHeight = font.lfHeight == std::numeric_limits<int32_t>::min()
                        ? std::numeric_limits<int32_t>::max()
                        : -font.lfHeight;
    return font;
}

bool Tgraph_item_legend::Draw(TCanvas& canvas, double sx, double sy) {
    drawnClear = true;
    if (rei.empty()) {
        return false;
    }
    // The box fits the widest row text in the font the rows are drawn in.
    font_scale = (sx + sy) / 2;
    canvas.Font.Log = RowFont();
    TSize extent{0, 0};
    for (const t_rei& row : rei) {
        const TSize size = canvas.TextExtent(row.text);
        extent.cx = std::max(extent.cx, size.cx);
        extent.cy = std::max(extent.cy, size.cy);
    }
    const double tw = std::ceil(LegendLogical(extent.cx, sx));
    const double th = std::ceil(LegendLogical(extent.cy, sy));

    TRect& r = item_rect;
    constexpr int w = kGraphLegendSymbolWidth;
    constexpr int kTextMargin = 4;
    const double n = static_cast<double>(rei.size());
    r.right = GraphIni::BoundRectSide(r.left + tw + w + kTextMargin);
    r.bottom = GraphIni::BoundRectSide((th + 2) * (n - 1) + th + r.top);
    // A legend that would cover a bar, a line, a label or a legend drawn
    // before it moves, for this drawing only, to the first corner of the plot
    // area where it covers none of them, else to the nearest free place inside
    // the plot area or in the room the view gives legends above it. Where
    // there is none it stays where its settings put it, unless a corner covers
    // less of the bars and lines there (and no label or legend). Its whole
    // frame counts, shadow included.
    const TRect placed = r;
    // The view draws its items moved by its drawing origin (in logical
    // units), while the series and the plot area stay in its own units: the
    // tests take the box back by that shift, and a new place gets it again.
    const int shiftX = view && sx != 0.0 ? ChartTrunc(view->draw_rect.left / sx) : 0;
    const int shiftY = view && sy != 0.0 ? ChartTrunc(view->draw_rect.top / sy) : 0;
    const TRect own(r.left - shiftX, r.top - shiftY, r.right - shiftX, r.bottom - shiftY);
    if (view) {
        const TRect chosen = PlaceClear(own);
        const TRect f = Footprint(chosen);
        drawnClear = !view->OverlapsPlacedLegend(f) && !view->CoversSeries(f) &&
                     !view->CoversLabels(f);
        r = TRect(chosen.left + shiftX, chosen.top + shiftY, chosen.right + shiftX,
                  chosen.bottom + shiftY);
        view->AddPlacedLegend(Footprint(chosen));
    }
    Tgraph_item::Draw(canvas, sx, sy);

    canvas.Font.Log = RowFont();
    for (std::size_t i = 0; i < rei.size(); ++i) {
        const int y = ChartTrunc(static_cast<double>(i) * (th + 2) + r.top);
        DrawSymbol(canvas, static_cast<int>(i), r.left, y, r.left + w, ChartTrunc(y + th));
        canvas.Brush.Style = bsClear;
        const int x = r.left + w;
        if (font_zuzi_flg) {
            TextOutFormat(canvas, ChartTrunc((x + 2.0) * sx), ChartTrunc((y + 1.0) * sy),
                          font_zuzi_color, "%s", rei[i].text.c_str());
        }
        TextOutFormat(canvas, ChartTrunc(static_cast<double>(x) * sx),
                      ChartTrunc(static_cast<double>(y) * sy), font_color, "%s",
                      rei[i].text.c_str());
    }
    canvas.Font.Log.lfWeight = FW_NORMAL;
    drawnRect = r;
    r = placed;
    return true;
}

int Tgraph_item_legend::DrawnFootprintHeight() const {
    const TRect f = Footprint(drawnRect);
    return f.bottom - f.top;
}

TRect Tgraph_item_legend::Footprint(const TRect& box) const {
    return LegendFootprint(box, kGraphItemFrameMargin, haikei_zuzi_flg ? zuzi_offset : 0);
}

TRect Tgraph_item_legend::PlaceClear(const TRect& own) const {
    TLegendField field;
    field.area = view->waku_rect;
    field.roomTop = view->LegendRoomTop();
    field.reach = TRect(0, 0, kGraphViewWidth, kGraphViewHeight);
    field.step = 5;
    field.overlapsLegend = [this](const TRect& f) { return view->OverlapsPlacedLegend(f); };
    field.coversLabels = [this](const TRect& f) { return view->CoversLabels(f); };
    field.seriesCovered = [this](const TRect& f) { return view->SeriesCoveredBy(f); };
    return PlaceLegendClear(field, own, kGraphItemFrameMargin, haikei_zuzi_flg ? zuzi_offset : 0);
}

bool Tgraph_item_legend::DrawSymbol(TCanvas& canvas, int row, int x1, int y1, int x2, int y2) {
    if (!view || row < 0 || static_cast<std::size_t>(row) >= rei.size()) {
        return false;
    }
    const t_rei& entry = rei[row];
    // A row read from a file may name no series at all.
    if (entry.jiku < 0 || entry.jiku >= kGraphJikuCount || entry.kei < 0 ||
        entry.kei >= kGraphKeiCount) {
        return false;
    }
    const Tgraph_view::t_keiretsu& style = view->y_jiku[entry.jiku].keiretsu[entry.kei];
    view->MakeSeriesPen(canvas, style);
    if (style.sen_pattern == 0) {
        canvas.Brush.Style = static_cast<TBrushStyle>(style.bou_pattern);
        canvas.Brush.Color = style.bou_color;
    }
    const double sx = scale_x;
    const double sy = scale_y;
    if (style.style == 1) {
        const int ym = (y1 + 2) + ((y2 - 2) - (y1 + 2)) / 2;
        canvas.MoveTo(ChartTrunc((x1 + 2.0) * sx), ChartTrunc(static_cast<double>(ym) * sy));
        canvas.LineTo(ChartTrunc((x2 - 4.0) * sx), ChartTrunc(static_cast<double>(ym) * sy));
    } else if (style.style == 2) {
        canvas.Pen.Color = clBlack;
        canvas.Rectangle(ChartTrunc((x1 + 2.0) * sx), ChartTrunc((y1 + 2.0) * sy),
                         ChartTrunc((x2 - 4.0) * sx), ChartTrunc((y2 - 2.0) * sy));
    }
    return true;
}

int Tgraph_item_legend::Read(const Platform::Ini::TProfile& ini, int index) {
    using namespace GraphIni;
    Tgraph_item_text::Read(ini, index);
    const std::string s = GraphItemSection(index);
    rei.clear();
    // One pass over the section: a lookup per key would scan it each time. The
    // first line of a key counts, as a lookup finds it.
    std::unordered_map<std::string, std::string> keys;
    for (auto& [key, value] : ini.Entries(s)) {
        keys.try_emplace(LegendLower(key), std::move(value));
    }
    auto find = [&](int n, const char* field) -> const std::string* {
        const auto it = keys.find(LegendRowKey(n, field));
        return it == keys.end() ? nullptr : &it->second;
    };
    for (int n = 0;; ++n) {
        const std::string* text = find(n, "text");
        if (!text) {
            break;
        }
        t_rei row;
        int64_t value = 0;
        const std::string* jiku = find(n, "jiku");
        const std::string* kei = find(n, "kei");
        row.jiku = jiku && ParseIntegerText(*jiku, INT32_MIN, INT32_MAX, value)
                       ? static_cast<int32_t>(value)
                       : 0;
        value = 0;
        row.kei = kei && ParseIntegerText(*kei, INT32_MIN, INT32_MAX, value)
                      ? static_cast<int32_t>(value)
                      : 0;
        row.text = *text;
        rei.push_back(std::move(row));
    }
    return 1;
}

int Tgraph_item_legend::Write(Platform::Ini::TProfile& ini, int index) {
    using namespace GraphIni;
    Tgraph_item_text::Write(ini, index);
    const std::string s = GraphItemSection(index);
    // The rows of an earlier, longer legend go first.
    for (int n = 0; ini.Get(s, LegendRowKey(n, "text")); ++n) {
        for (const char* field : {"text", "jiku", "kei"}) {
            while (ini.Remove(s, LegendRowKey(n, field))) {
            }
        }
    }
    for (std::size_t i = 0; i < rei.size(); ++i) {
        const int n = static_cast<int>(i);
        WriteString(ini, s, LegendRowKey(n, "text"), rei[i].text);
        WriteInteger(ini, s, LegendRowKey(n, "jiku"), rei[i].jiku);
        WriteInteger(ini, s, LegendRowKey(n, "kei"), rei[i].kei);
    }
    return 1;
}

bool Tgraph_item_legend::ClearLegendRows() {
    rei.clear();
    return true;
}

bool Tgraph_item_legend::AddLegendRow(int jiku, int kei, const std::string& text) {
    rei.push_back(t_rei{jiku, kei, text});
    return true;
}
