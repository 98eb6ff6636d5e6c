/*
 * Draws the background box of a chart item, with its optional shadow, and moves the item's fields
 * to and from its own section of the settings file. Draw stores the two scales in the item before
 * calling DrawFrame, which takes no scales of its own and reads them from there. Read and Write
 * must use the same section and key names, since a mismatch would silently bring back defaults.
 * The setters for text, colour and rows do nothing here and report that by returning false.
 */
#include "graphs/graphitem.h"

#include "graphs/chartshapes.h"
#include "graphs/graphini.h"

#include <vector>

namespace {

void GraphItemShape(TCanvas& canvas, bool rounded, int left, int top, int right, int bottom) {
    if (rounded) {
        const std::vector<TPoint> pts =
            RoundedRectPoints(left, top, right, bottom, kGraphItemCorner);
        canvas.Polygon(pts.data(), static_cast<int>(pts.size()) - 1);
    } else {
        canvas.Rectangle(left, top, right, bottom);
    }
}

} // namespace

std::string GraphItemSection(int index) {
    return "ITEM" + std::to_string(index);
}

bool Tgraph_item::Draw(TCanvas& canvas, double scaleX, double scaleY) {
    scale_x = scaleX;
    scale_y = scaleY;
    DrawFrame(canvas);
    return true;
}

bool Tgraph_item::DrawFrame(TCanvas& canvas) {
    // Any other style skips the shadow too, even when its flag is set, and still counts as
    // success.
    if (style != 1 && style != 2) {
        return true;
    }
    const bool rounded = style == 2;
    const TRect& r = item_rect;
    constexpr int m = kGraphItemFrameMargin;
    // The shadow goes first so that the box painted after it covers all but the offset edge.
    if (haikei_zuzi_flg) {
        const int o = zuzi_offset;
        canvas.Pen.Width = 0;
        canvas.Pen.Color = haikei_zuzi_color;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = haikei_zuzi_color;
        // The sum is made in double, so extreme sides cannot overflow an int. With left 10, offset
        // 6, margin 3 and scale 2 the shadow starts at 26, the box itself at 14.
        GraphItemShape(canvas, rounded, ChartTrunc((static_cast<double>(r.left) + o - m) * scale_x),
                       ChartTrunc((static_cast<double>(r.top) + o - m) * scale_y),
                       ChartTrunc((static_cast<double>(r.right) + o + m) * scale_x),
                       ChartTrunc((static_cast<double>(r.bottom) + o + m) * scale_y));
    }
    // Pen and brush are set again because the shadow may have left its own colour in both.
    canvas.Pen.Color = haikei_waku_color;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = haikei_color;
    GraphItemShape(canvas, rounded, ChartTrunc((static_cast<double>(r.left) - m) * scale_x),
                   ChartTrunc((static_cast<double>(r.top) - m) * scale_y),
                   ChartTrunc((static_cast<double>(r.right) + m) * scale_x),
                   ChartTrunc((static_cast<double>(r.bottom) + m) * scale_y));
    return true;
}

// A missing key resets its field to the default given here; the field's earlier value is not kept.
int Tgraph_item::Read(const Platform::Ini::TProfile& ini, int index) {
    using namespace GraphIni;
    const std::string s = GraphItemSection(index);
    item_kind = ReadString(ini, s, "item_kind", "");
    item_rect = ReadRect(ini, s, "item_rect", TRect());
    style = ReadInteger(ini, s, "style", 0);
    haikei_color = ReadColor(ini, s, "haikei_color", 0xFFFFFF);
    haikei_waku_color = ReadColor(ini, s, "haikei_waku_color", 0);
    haikei_zuzi_flg = ReadBool(ini, s, "haikei_zuzi_flg", false) ? 1 : 0;
    haikei_zuzi_color = ReadColor(ini, s, "haikei_zuzi_color", 0);
    return 1;
}

int Tgraph_item::Write(Platform::Ini::TProfile& ini, int index) {
    using namespace GraphIni;
    const std::string s = GraphItemSection(index);
    WriteString(ini, s, "item_kind", item_kind);
    WriteRect(ini, s, "item_rect", item_rect);
    WriteInteger(ini, s, "style", style);
    WriteColor(ini, s, "haikei_color", haikei_color);
    WriteColor(ini, s, "haikei_waku_color", haikei_waku_color);
    WriteBool(ini, s, "haikei_zuzi_flg", haikei_zuzi_flg != 0);
    WriteColor(ini, s, "haikei_zuzi_color", haikei_zuzi_color);
    return 1;
}

bool Tgraph_item::SetText(const std::string&) {
    return false;
}

bool Tgraph_item::SetColor(TColor) {
    return false;
}

int Tgraph_item::SetRect(int left, int top, int right, int bottom) {
    // Because -1 means "leave as is", no side can be set to -1 through this call. SetRect(10, -1,
    // 200, -1) changes left and right only. Sides are neither ordered nor bounded here.
    if (left != -1) {
        item_rect.left = left;
    }
    if (top != -1) {
        item_rect.top = top;
    }
    if (right != -1) {
        item_rect.right = right;
    }
    if (bottom != -1) {
        item_rect.bottom = bottom;
    }
    return 1;
}

bool Tgraph_item::GetRect(int& left, int& top, int& right, int& bottom) {
    left = item_rect.left;
    top = item_rect.top;
    right = item_rect.right;
    bottom = item_rect.bottom;
    return true;
}

bool Tgraph_item::ClearLegendRows() {
    return false;
}

bool Tgraph_item::AddLegendRow(int, int, const std::string&) {
    return false;
}
