#include "graphs/chartshapes.h"
#include "graphs/graphini.h"
#include "graphs/graphitem.h"

#include "core/drawfunc.h"
#include "core/formatprintf.h"
#include "core/programstate.h"

#include <cmath>

namespace {

// A device extent in logical units; nothing can be measured at a scale of 0.
double TextItemLogical(int extent, double scale) {
    return scale > 0.0 && std::isfinite(scale) ? extent / scale : 0.0;
}

// Half of a side's length in whole units (truncated toward zero), in 64 bits
// so that a box read from a file cannot overflow.
double TextItemHalf(int32_t from, int32_t to) {
    return static_cast<double>((static_cast<int64_t>(to) - from) / 2);
}

// Codes outside the table are taken as its first.
int32_t TextItemCode(int32_t code, int32_t last) {
    return code >= 0 && code <= last ? code : 0;
}

// The start of a text of length len along the side lo..hi, the text reading
// from lo toward hi: code 0 at lo, 1 centred, 2 ending at hi; 3 and 4 start
// at lo and move hi to the text's end.
int TextItemPlaceForward(int32_t code, int32_t& lo, int32_t& hi, double len) {
    switch (code) {
    case 0:
        return lo;
    case 1:
        return ChartTrunc(lo + TextItemHalf(lo, hi) - len / 2);
    case 2:
        return ChartTrunc(hi - len);
    default:
        hi = GraphIni::BoundRectSide(lo + len);
        return lo;
    }
}

// The same for a text reading from hi toward lo: code 0 at hi, 1 centred,
// 2 ending at lo; 3 starts at hi and moves lo to the text's end, 4 ends at lo
// and moves hi to the text's start.
int TextItemPlaceBackward(int32_t code, int32_t& lo, int32_t& hi, double len) {
    switch (code) {
    case 0:
        return hi;
    case 1:
        return ChartTrunc(hi - TextItemHalf(lo, hi) + len / 2);
    case 2:
        return ChartTrunc(lo + len);
    case 3:
        lo = GraphIni::BoundRectSide(hi - len);
        return hi;
    default:
        hi = GraphIni::BoundRectSide(lo + len);
        return hi;
    }
}

} // namespace

Tgraph_item_text::Tgraph_item_text() : font_name(ProgramState().FontNameAlt) {
    item_kind = "TEXT";
}

LOGFONT Tgraph_item_text::MakeFont(int size) const {
    const TProgramState& state = ProgramState();
    LOGFONT lf;
    lf.lfHeight = ChartTrunc(size * font_scale);
    lf.lfWeight = font_bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = state.FontCharset;
    lf.lfPitchAndFamily = FF_ROMAN;
    lf.lfFaceName = state.FontNameAlt;
    return lf;
}

LOGFONT Tgraph_item_text::DrawFont(double scale) const {
    LOGFONT font = MakeFont(font_size);
    font.lfHeight = ChartTrunc(font_size * scale);
    const int32_t direct = TextItemCode(font_direct, 2);
    if (direct == 1) {
        font.lfEscapement = font.lfOrientation = -900;
    } else if (direct == 2) {
        font.lfEscapement = font.lfOrientation = 900;
    }
    if (AnsiLength(font_name) < kLogFontFaceBytes) {
        font.lfFaceName = font_name;
    }
    return font;
}

void Tgraph_item_text::HorizontalSpan(TCanvas& canvas, double sx, double sy, double& from,
                                      double& to) const {
    const LOGFONT before = canvas.Font.Log;
    canvas.Font.Log = DrawFont((sx + sy) / 2);
    const double tw = TextItemLogical(canvas.TextExtent(text).cx, sx);
    canvas.Font.Log = before;
    int32_t lo = item_rect.left;
    int32_t hi = item_rect.right;
    from = TextItemPlaceForward(TextItemCode(align_h, 4), lo, hi, tw);
    to = from + tw;
}

bool Tgraph_item_text::Draw(TCanvas& canvas, double sx, double sy) {
    font_scale = (sx + sy) / 2;
    const LOGFONT plain = MakeFont(font_size);
    const int32_t direct = TextItemCode(font_direct, 2);
    canvas.Font.Log = DrawFont(font_scale);
    canvas.Brush.Style = bsClear;

    // The text's extent in logical units, along (tw) and across (th) it.
    const TSize extent = canvas.TextExtent(text);
    const double tw = TextItemLogical(extent.cx, direct == 0 ? sx : sy);
    const double th = TextItemLogical(extent.cy, direct == 0 ? sy : sx);

    // The text point, its top-left corner before turning; codes 3 and 4 move
    // one side of the box to the text.
    TRect& r = item_rect;
    int x = 0;
    int y = 0;
    const int32_t v = TextItemCode(align_v, 4);
    const int32_t h = TextItemCode(align_h, 4);
    if (direct == 0) {
        y = TextItemPlaceForward(v, r.top, r.bottom, th);
        x = TextItemPlaceForward(h, r.left, r.right, tw);
    } else if (direct == 2) { // reads upwards from the bottom-left corner
        x = TextItemPlaceForward(v, r.left, r.right, th);
        y = TextItemPlaceBackward(h, r.top, r.bottom, tw);
    } else { // reads downwards from the top-right corner
        x = TextItemPlaceBackward(v, r.left, r.right, th);
        y = TextItemPlaceForward(h, r.top, r.bottom, tw);
    }

    Tgraph_item::Draw(canvas, sx, sy);
    if (font_zuzi_flg) {
        TextOutFormat(canvas, ChartTrunc((x + 2.0) * sx), ChartTrunc((y + 1.0) * sy),
                      font_zuzi_color, "%s", text.c_str());
    }
    TextOutFormat(canvas, ChartTrunc(static_cast<double>(x) * sx),
                  ChartTrunc(static_cast<double>(y) * sy), font_color, "%s", text.c_str());
    canvas.Font.Log = plain;
    return true;
}

int Tgraph_item_text::Read(const Platform::Ini::TProfile& ini, int index) {
    using namespace GraphIni;
    Tgraph_item::Read(ini, index);
    const std::string s = GraphItemSection(index);
    text = ReadString(ini, s, "text", "");
    font_name = ReadString(ini, s, "font_name", ProgramState().FontName);
    font_size = ReadInteger(ini, s, "font_size", 14);
    font_bold = ReadBool(ini, s, "font_bold", true) ? 1 : 0;
    font_color = ReadColor(ini, s, "font_color", 0);
    font_direct = ReadInteger(ini, s, "font_direct", 0);
    font_zuzi_flg = ReadBool(ini, s, "font_zuzi_flg", false) ? 1 : 0;
    font_zuzi_color = ReadColor(ini, s, "font_zuzi_color", 0xFFFFFF);
    return 1;
}

int Tgraph_item_text::Write(Platform::Ini::TProfile& ini, int index) {
    using namespace GraphIni;
    Tgraph_item::Write(ini, index);
    const std::string s = GraphItemSection(index);
    WriteString(ini, s, "text", text);
    WriteString(ini, s, "font_name", font_name);
    WriteInteger(ini, s, "font_size", font_size);
    WriteBool(ini, s, "font_bold", font_bold != 0);
    WriteColor(ini, s, "font_color", font_color);
    WriteInteger(ini, s, "font_direct", font_direct);
    WriteBool(ini, s, "font_zuzi_flg", font_zuzi_flg != 0);
    WriteColor(ini, s, "font_zuzi_color", font_zuzi_color);
    return 1;
}

bool Tgraph_item_text::SetText(const std::string& value) {
    text = value;
    return true;
}

bool Tgraph_item_text::SetColor(TColor color) {
    font_color = color;
    return true;
}

bool Tgraph_item_text::SetFontSize(int size) {
    font_size = size;
    return true;
}

bool Tgraph_item_text::SetFontName(std::string name) {
    font_name = std::move(name);
    return true;
}

bool Tgraph_item_text::SetFontDirect(int direct) {
    font_direct = direct;
    return true;
}

bool Tgraph_item_text::SetAlignV(int code) {
    align_v = code;
    return true;
}

bool Tgraph_item_text::SetAlignH(int code) {
    align_h = code;
    return true;
}
