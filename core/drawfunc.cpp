/*
 * Draws texts, lines and shapes on a TCanvas by setting its pen, brush and font and then calling
 * its primitives. The canvas carries state from call to call: some functions put back what they
 * changed, others leave a colour, width or style behind, so callers should set what they depend
 * on. Styled lines take style, width and colour from one process-wide setting, to be filled before
 * drawing. Fitted texts choose by mapping mode between scaling the point size and the height, then
 * share one routine for single texts and one for pairs.
 */
#include "core/drawfunc.h"

#include "core/color.h"
#include "core/formatprintf.h"
#include "core/line.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "platform/codec.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <optional>
#include <thread>

namespace Codec = Platform::Codec;

// ---- Text -------------------------------------------------------------------

int GetTextLineHeight(TCanvas& canvas) {
    const TTextMetrics m = canvas.GetTextMetrics();
    return m.Height + m.ExternalLeading;
}

int GetTextAveCharWidth(TCanvas& canvas) {
    return canvas.GetTextMetrics().AveCharWidth;
}

// The brush is cleared so that just the strokes of the letters are painted, and its style is put
// back afterwards; the font keeps the new colour. The result is the length of the text, not a
// width in pixels.
int TextOutFormat(TCanvas& canvas, int x, int y, TColor color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatPrintf(format, args);
    va_end(args);
    const TBrushStyle previous = canvas.Brush.Style;
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = color;
    canvas.TextOut(x, y, text);
    canvas.Brush.Style = previous;
    return AnsiLength(text);
}

// Unlike TextOutFormat, this leaves the brush style alone, so the background shows when the
// caller's style paints one. Both colours stay on the canvas after the call.
int TextOutFormatOnColor(TCanvas& canvas, int x, int y, TColor fontColor, TColor brushColor,
                         const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatPrintf(format, args);
    va_end(args);
    canvas.Brush.Color = brushColor;
    canvas.Font.Color = fontColor;
    canvas.TextOut(x, y, text);
    return AnsiLength(text);
}

void TextOutOutlined(TCanvas& canvas, int x, int y, TColor color, const std::string& text) {
    const TBrushStyle previous = canvas.Brush.Style;
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = PaletteColor(8);
    static constexpr int kHalo[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1},
                                        {0, -1},  {1, 0},  {0, 1}, {-1, 0}};
    // The text is drawn eight times, one unit off in each direction, and then once in its place.
    // That draw must stay last, or the halo would cover its strokes.
    for (const auto& d : kHalo) {
        canvas.TextOut(x + d[0], y + d[1], text);
    }
    canvas.Font.Color = color;
    canvas.TextOut(x, y, text);
    canvas.Brush.Style = previous;
}

int TextOutOutlinedFormat(TCanvas& canvas, int x, int y, TColor color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatPrintf(format, args);
    va_end(args);
    TextOutOutlined(canvas, x, y, color, text);
    return AnsiLength(text);
}

namespace {

// How a character behaves in a text that runs downward: drawn as it stands, turned a quarter with
// the line, or set back beside the character before it.
enum class TVerticalKind { Upright, Rotated, Attached };

TVerticalKind VerticalKind(char32_t c) {
    // Brackets, dashes and the long-vowel mark lie along the writing direction, so they have to
    // turn with it; other characters keep their shape.
    switch (c) {
    case U'（':
    case U'）':
    case U'ー':
    case U'－':
    case U'(':
    case U')':
    case U'ｰ':
    case U'-':
    case U'[':
    case U']':
        return TVerticalKind::Rotated;
    case U'ﾞ':
        return TVerticalKind::Attached;
    default:
        return TVerticalKind::Upright;
    }
}

// The code point of the UTF-8 sequence at text[i], or nothing for an invalid one.
std::optional<char32_t> CodePointAt(const std::string& text, size_t i, size_t& length) {
    // The length is filled in even when no code point comes back, because the caller moves on by
    // it.
    length = Codec::Utf8SequenceLength(text, i);
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        return b0;
    }
    // A byte from 0x80 up is not a character by itself, so a length of 1 here means an invalid
    // sequence.
    if (length == 1) {
        return std::nullopt;
    }
    // The lead byte gives 5, 4 or 3 bits and each following byte 6 more: E3 83 BC becomes 3, then
    // 0xC3, then 0x30FC, the long-vowel mark.
    char32_t cp = b0 & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    return cp;
}

// Bytes needed to complete the multi-byte sequence started by the lead byte.
size_t SequenceNeed(unsigned char b0) {
    if ((b0 & 0xE0) == 0xC0) {
        return 2;
    }
    if ((b0 & 0xF0) == 0xE0) {
        return 3;
    }
    if ((b0 & 0xF8) == 0xF0) {
        return 4;
    }
    // ASCII, a continuation byte or a byte that starts no sequence needs nothing after it, so it
    // is not mistaken for a character cut off at the end.
    return 1;
}

} // namespace

int TextOutVertical(TCanvas& canvas, const LOGFONT& font, int x, int y, TColor color,
                    const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatPrintf(format, args);
    va_end(args);
    // The caller's font record is replaced and, like the font colour, not put back on return; the
    // brush style is.
    canvas.Font.Log = font;
    const TBrushStyle previous = canvas.Brush.Style;
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = color;
    int cy = y;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = 1;
        const std::optional<char32_t> cp = CodePointAt(text, i, length);
        std::string piece;
        int bytes;
        char32_t c;
        if (cp) {
            piece = text.substr(i, length);
            c = *cp;
            // The length in code page 932 serves as the width class, 1 for half-width and 2 for
            // full-width. It picks the offsets below and the step down the column: at an average
            // width of 8, a full-width character puts the next one 16 lower.
            bytes = static_cast<int>(Codec::EncodedLength(piece, Codec::TCodePage::Cp932));
        } else {
            // A character cut off at the end stops the text; a stray byte inside
            // it shows as one replacement character.
            if (i + SequenceNeed(static_cast<unsigned char>(text[i])) > text.size()) {
                // A text ending in E3 83 lacks the third byte that E3 announces, so drawing ends
                // here. E3 followed by two or more unsuitable bytes passes this test, shows as one
                // full-width replacement character, and the loop moves on by a single byte.
                break;
            }
            piece = "\xEF\xBF\xBD";
            c = 0xFFFD;
            bytes = 2;
        }
        int w = GetTextAveCharWidth(canvas);
        switch (VerticalKind(c)) {
        case TVerticalKind::Attached:
            cy -= 2 * w;
            canvas.TextOut(x + w / 4 + w, cy, piece);
            break;
        case TVerticalKind::Rotated: {
            // Escapement counts tenths of a degree, so -900 turns the text a quarter clockwise.
            // Its top edge then faces right, which is why drawing starts one line height to the
            // right of x.
            canvas.Font.Log.lfEscapement = -900;
            const int l = GetTextLineHeight(canvas);
            if (bytes == 1) {
                canvas.TextOut(x + l, cy + w / 2, piece);
            } else {
                canvas.TextOut(x + l, cy, piece);
            }
            // Must be reset before the next character, which would otherwise be turned as well.
            canvas.Font.Log.lfEscapement = 0;
            break;
        }
        case TVerticalKind::Upright:
            if (bytes == 1) {
                canvas.TextOut(x + w / 4, cy, piece);
            } else {
                canvas.TextOut(x, cy, piece);
            }
            break;
        }
        w = GetTextAveCharWidth(canvas);
        cy += bytes * w;
        // The index counts UTF-8 bytes while the position used code page bytes: a full-width kana
        // moves i by 3 but cy by 2 average widths.
        i += length;
    }
    canvas.Brush.Style = previous;
    return AnsiLength(text);
}

namespace {

// The font quantity that the fitted texts scale: the point size on pixel
// surfaces, the height on page surfaces.
struct TFitQuantity {
    bool bySize;
    int Get(const TCanvas& canvas) const {
        return bySize ? canvas.Font.Size() : canvas.Font.Height();
    }
    void Set(TCanvas& canvas, int v) const {
        if (bySize) {
            canvas.Font.SetSize(v);
        } else {
            canvas.Font.SetHeight(v);
        }
    }
};

// Finds the one factor at which the text fills the box in its tighter direction: a 100 by 10 text
// in a 200 by 40 box gives min(2, 4) = 2. The returned rectangle is calculated from the first
// measurement times that factor, not measured again. A text without extent draws nothing and
// returns an empty rectangle at the top left.
TRect FitText(TCanvas& canvas, TFitQuantity q, int left, int top, int right, int bottom,
              const std::string& text, int flags, int hAlign, int vAlign) {
    const TSize extent = canvas.TextExtent(text);
    if (text.empty() || extent.cx <= 0 || extent.cy <= 0) {
        return {left, top, left, top};
    }
    const int savedHeight = canvas.Font.Height();
    const int boxW = right - left;
    const int boxH = bottom - top;
    const double s =
        std::min(static_cast<double>(boxW) / extent.cx, static_cast<double>(boxH) / extent.cy);
    // The flags permit each direction separately; without the matching flag the font keeps its
    // size.
    if (((flags & kFitShrink) && s < 1.0) || ((flags & kFitGrow) && s > 1.0)) {
        // The cast drops the fraction toward zero, so the font does not come out larger than the
        // factor asks, for negative heights too: -15 at 0.5 becomes -7.
        q.Set(canvas, static_cast<int>(q.Get(canvas) * s));
    }
    const int w = static_cast<int>(extent.cx * s);
    const int h = static_cast<int>(extent.cy * s);
    int x = left;
    int y = top;
    // 1 centres and 2 aligns to the far edge; other values keep the left or top. A width of 100 in
    // a box from 0 to 200 starts at 50 when centred and at 100 when right-aligned.
    if (hAlign == 1) {
        x = left + (boxW - w) / 2;
    } else if (hAlign == 2) {
        x = right - w;
    }
    if (vAlign == 1) {
        y = top + (boxH - h) / 2;
    } else if (vAlign == 2) {
        y = bottom - h;
    }
    canvas.TextOut(x, y, text);
    // The height is what gets restored in both modes, also when the point size was scaled, so the
    // caller's font comes back.
    canvas.Font.SetHeight(savedHeight);
    return {x, y, x + w, y + h};
}

// One step of the pair fitting: the size by one point, or the height by one
// unit toward zero (shrinking) or away from it (growing), keeping its sign.
void StepPair(TCanvas& canvas, bool bySize, int delta) {
    if (bySize) {
        canvas.Font.SetSize(canvas.Font.Size() + delta);
        return;
    }
    const int h = canvas.Font.Height();
    // Working on the magnitude makes delta mean larger or smaller for either sign: -12 becomes -11
    // with -1 and -13 with 1.
    const int magnitude = std::abs(h) + delta;
    canvas.Font.SetHeight(h < 0 ? -magnitude : magnitude);
}

int PairMagnitude(const TCanvas& canvas, bool bySize) {
    return bySize ? canvas.Font.Size() : std::abs(canvas.Font.Height());
}

void FitPair(TCanvas& canvas, bool bySize, const TRect& box, const std::string& label,
             const std::string& value, int flags) {
    // Growing stops at this size even when the texts never fill the box.
    constexpr int kLargest = 10000;
    const int savedHeight = canvas.Font.Height();
    const int boxW = box.Width();
    const int boxH = box.Height();
    // Label and value keep a space between them, as a reader needs.
    const auto gap = [&] { return label.empty() || value.empty() ? 0 : canvas.TextWidth(" "); };
    // Shrinking runs before growing, so with both flags a pair that is too large is first brought
    // inside the box. The loop also ends at magnitude 0, where a box too small for the pair would
    // otherwise keep it going.
    if (flags & kFitShrink) {
        while (PairMagnitude(canvas, bySize) > 0) {
            const TSize l = canvas.TextExtent(label);
            const TSize v = canvas.TextExtent(value);
            // Texts and gap are measured again at each step, because the widths, that of the space
            // included, change with the font.
            if (l.cx + gap() + v.cx <= boxW && l.cy <= boxH) {
                break;
            }
            StepPair(canvas, bySize, -1);
        }
    }
    if (flags & kFitGrow) {
        while (PairMagnitude(canvas, bySize) > 0 && PairMagnitude(canvas, bySize) < kLargest) {
            const TSize l = canvas.TextExtent(label);
            const TSize v = canvas.TextExtent(value);
            // Growing ends at the first size that reaches the box, not at the one before: if
            // successive sizes give widths 96, 99 and 102 for a box of 100, the last is kept.
            // TextRect below limits the drawing to the box.
            if (l.cx + gap() + v.cx >= boxW || l.cy >= boxH) {
                break;
            }
            StepPair(canvas, bySize, 1);
        }
    }
    canvas.TextRect(box, box.left, box.top, label);
    // Measured with the final font, so that the value ends at the right edge of the box while the
    // label starts at the left.
    const int valueWidth = canvas.TextWidth(value);
    canvas.TextRect(box, box.right - valueWidth, box.top, value);
    canvas.Font.SetHeight(savedHeight);
}

} // namespace

TRect DrawFittedText(TCanvas& canvas, int left, int top, int right, int bottom,
                     const std::string& text, int flags, int horizontalAlign, int verticalAlign) {
    // Outside MM_TEXT a drawing unit is not a pixel. The font height is in the same units as the
    // box, so that is what gets scaled there.
    if (canvas.MappingMode() != MM_TEXT) {
        return DrawFittedTextByHeight(canvas, left, top, right, bottom, text, flags,
                                      horizontalAlign, verticalAlign);
    }
    return FitText(canvas, {true}, left, top, right, bottom, text, flags, horizontalAlign,
                   verticalAlign);
}

TRect DrawFittedTextByHeight(TCanvas& canvas, int left, int top, int right, int bottom,
                             const std::string& text, int flags, int horizontalAlign,
                             int verticalAlign) {
    return FitText(canvas, {false}, left, top, right, bottom, text, flags, horizontalAlign,
                   verticalAlign);
}

void DrawFittedPair(TCanvas& canvas, const TRect& box, const std::string& label,
                    const std::string& value, int flags) {
    if (canvas.MappingMode() != MM_TEXT) {
        DrawFittedPairByHeight(canvas, box, label, value, flags);
        return;
    }
    FitPair(canvas, true, box, label, value, flags);
}

void DrawFittedPairByHeight(TCanvas& canvas, const TRect& box, const std::string& label,
                            const std::string& value, int flags) {
    FitPair(canvas, false, box, label, value, flags);
}

// Replaces the whole Log record, so an escapement or weight set earlier is gone. Face and
// character set are read from the program state at the time of the call; a later change there
// needs another call.
void ApplyFixedFont(TCanvasFont& font, bool alternative) {
    const TProgramState& state = ProgramState();
    LOGFONT lf;
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = state.FontCharset;
    lf.lfPitchAndFamily = FF_ROMAN;
    lf.lfFaceName = alternative ? state.FontNameAlt : state.FontName;
    font.Log = lf;
    font.Color = clBlack;
}

// ---- Lines ------------------------------------------------------------------

TLineStyleSetting& LineStyleSetting() {
    // One setting shared by the whole program and handed out by reference: a change made through
    // it affects every styled line drawn afterwards, on whichever canvas.
    static TLineStyleSetting setting;
    return setting;
}

void ResetLineStyleSetting() {
    LineStyleSetting() = TLineStyleSetting{};
}

// The custom pattern is not touched here. Style 6 draws with whatever pattern was stored through
// LineStyleSetting, or with the default after a reset.
int SetLineStyle(int style, int width, TColor color) {
    TLineStyleSetting& s = LineStyleSetting();
    s.style = style;
    s.width = width;
    s.color = color;
    return style;
}

void DrawStyledLine(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    const TLineStyleSetting& s = LineStyleSetting();
    // Style 6 is the one drawn with the custom pattern, stroke by stroke; the others become a pen
    // style.
    if (s.style == 6) {
        DrawThickDottedLine(canvas, x1, y1, x2, y2, s.color, s.customPattern, s.width);
        return;
    }
    DrawStyledLineSimple(canvas, x1, y1, x2, y2);
}

void DrawStyledLineSimple(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    const TLineStyleSetting& s = LineStyleSetting();
    canvas.Pen.Color = s.color;
    canvas.Pen.Width = s.width;
    canvas.Pen.Style = LineStyleToPenStyle(s.style);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void DrawPatternLine(TCanvas& canvas, int x1, int y1, int x2, int y2, uint16_t pattern) {
    // Windows pens show dashes at width 1 and turn solid when wider. The colour is the one already
    // in the pen, and the width stays 1 afterwards.
    canvas.Pen.Width = 1;
    PatternToPenStyle(pattern, canvas.Pen.Style);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Builds a wide patterned line from short strokes across it, one per unit along the longer axis,
// leaving out those where the pattern has no bit. The end point itself gets no stroke, as with
// LineTo. Widths up to 1 are left to the pen's own dashes.
void DrawThickDottedLine(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor color,
                         uint16_t pattern, int width) {
    canvas.Pen.Color = color;
    canvas.Pen.Width = width;
    if (width <= 1) {
        DrawPatternLine(canvas, x1, y1, x2, y2, pattern);
        return;
    }
    if (x1 == x2 && y1 == y2) {
        return;
    }
    // The strokes reach w/2 to one side and (w - 1)/2 to the other: 2 and 1 for a width of 4, 2
    // and 2 for 5. Beyond 11 the reach grows no further.
    const int w = std::min(width, 11);
    const int below = w / 2;
    const int above = (w - 1) / 2;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    // Selects the pattern bit that decides about the current stroke. It moves on after even
    // coordinates, so a bit normally lasts two units: going down from 10, the first mask serves 10
    // alone and the next serves 11 and 12.
    uint16_t mask = 1;
    // Stepping along the longer axis leaves no gaps between strokes. The divisor in either branch
    // is not zero, because equal end points have already returned.
    if (std::abs(dy) >= std::abs(dx)) {
        const int step = dy > 0 ? 1 : -1;
        for (int v = y1; v != y2; v += step) {
            // From (0, 0) to (3, 6), v = 4 gives x = 4 * 3 / 6 = 2. The product is formed in
            // double, so it cannot overflow an int.
            const int x = static_cast<int>(x1 + static_cast<double>(v - y1) * dx / dy);
            if (pattern & mask) {
                canvas.MoveTo(x - below, v);
                canvas.LineTo(x + above, v);
            }
            if (v % 2 == 0) {
                mask = RotatePattern16(mask);
            }
        }
    } else {
        const int step = dx > 0 ? 1 : -1;
        for (int v = x1; v != x2; v += step) {
            const int y = static_cast<int>(y1 + static_cast<double>(v - x1) * dy / dx);
            if (pattern & mask) {
                DrawPatternLine(canvas, v, y - below, v, y + above, pattern);
            }
            if (v % 2 == 0) {
                mask = RotatePattern16(mask);
            }
        }
    }
}

// World y points up and pixel y down, hence the subtraction from the height. Adding 0.5 before
// floor rounds to the nearest pixel on both sides of zero, where a cast would pull negatives
// toward it. With scale 2, origin 10 and height 100, the world point (15.3, 15.3) becomes (11,
// 89).
TPoint WorldToPixel(double x, double y, double scaleX, double originX, double scaleY,
                    double originY, double height) {
    return {static_cast<int32_t>(std::floor((x - originX) * scaleX + 0.5)),
            static_cast<int32_t>(std::floor(height - (y - originY) * scaleY + 0.5))};
}

void DrawWorldLine(TCanvas& canvas, double scaleX, double originX, double scaleY, double originY,
                   double height, double x1, double y1, double x2, double y2) {
    const TPoint a = WorldToPixel(x1, y1, scaleX, originX, scaleY, originY, height);
    const TPoint b = WorldToPixel(x2, y2, scaleX, originX, scaleY, originY, height);
    // Just the end points are scaled; the width comes unscaled from the shared setting. The simple
    // form is used, so the custom pattern of style 6 plays no part here.
    DrawStyledLineSimple(canvas, a.x, a.y, b.x, b.y);
}

void DrawWorldLine(TCanvas& canvas, double scaleX, double originX, double scaleY, double originY,
                   double height, const TPoint2& a, const TPoint2& b) {
    DrawWorldLine(canvas, scaleX, originX, scaleY, originY, height, a.x, a.y, b.x, b.y);
}

void SetCanvasPen(TCanvas& canvas, int width, TColor color, TPenStyle style) {
    canvas.Pen.Width = width;
    canvas.Pen.Color = color;
    canvas.Pen.Style = style;
}

// The shift of 2 equals the pen width, so the two strokes lie side by side: the dark one on the
// left, the light one on the right.
void DrawRaisedLineV(TCanvas& canvas, int x, int y1, int y2, TColor color) {
    canvas.Pen.Width = 2;
    canvas.Pen.Color = LightenColor64(color);
    canvas.MoveTo(x, y1);
    canvas.LineTo(x, y2);
    canvas.Pen.Color = DarkenColor64(color);
    canvas.MoveTo(x - 2, y1);
    canvas.LineTo(x - 2, y2);
}

void DrawRaisedLineH(TCanvas& canvas, int x1, int x2, int y, TColor color) {
    canvas.Pen.Width = 2;
    canvas.Pen.Color = LightenColor64(color);
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
    canvas.Pen.Color = DarkenColor64(color);
    canvas.MoveTo(x1, y - 2);
    canvas.LineTo(x2, y - 2);
}

void DrawRubberBandLine(TCanvas& canvas, const TPoint& anchor, const TPoint& newPoint,
                        TPoint& lastPoint) {
    canvas.Pen.Color = clLime;
    canvas.Pen.Width = 3;
    // Copy mode paints over what is there, so drawing the same line again does not remove it. The
    // caller has to repaint beneath the former line; lastPoint tells where that one ended.
    canvas.Pen.Mode = pmCopy;
    canvas.MoveTo(anchor.x, anchor.y);
    canvas.LineTo(newPoint.x, newPoint.y);
    lastPoint = newPoint;
}

void DrawLineThroughRect(TCanvas& canvas, const TRect& rect, const TPoint2& p, const TPoint2& q) {
    const TLine2 line(p.x, p.y, q.x, q.y, false);
    const double l = rect.left;
    const double t = rect.top;
    const double r = rect.right;
    const double b = rect.bottom;
    // The order is left, top, right, bottom; the test in the loop relies on the even indices being
    // the vertical sides.
    const TLine2 sides[4] = {TLine2(l, t, l, b, false), TLine2(l, t, r, t, false),
                             TLine2(r, t, r, b, false), TLine2(l, b, r, b, false)};
    TPoint2 found[4];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        TPoint2 at;
        if (!line.Intersect(sides[i], at)) {
            continue;
        }
        const bool vertical = i == 0 || i == 2;
        // A crossing counts when it lies strictly between the ends of its side. A corner belongs
        // to two sides and would otherwise be counted twice. In a rectangle from 0 to 10, the line
        // y = 5 is found at (0, 5) and (10, 5).
        const bool inside = vertical ? (t < at.y && at.y < b) : (l < at.x && at.x < r);
        if (inside) {
            found[count++] = at;
        }
    }
    if (count >= 2) {
        canvas.MoveTo(static_cast<int>(found[0].x), static_cast<int>(found[0].y));
        canvas.LineTo(static_cast<int>(found[1].x), static_cast<int>(found[1].y));
    }
}

void DrawDirectionThroughRect(TCanvas& canvas, const TRect& rect, const TPoint& c, double angle) {
    const TPoint2 p(static_cast<double>(c.x), static_cast<double>(c.y));
    // The sine is subtracted because y grows downward, so angles, in radians, turn
    // counter-clockwise on the screen. The 100 fixes a second point for the direction; the line
    // drawn runs between the crossings with the sides, not to that point.
    const TPoint2 q(c.x + 100.0 * std::cos(angle), c.y - 100.0 * std::sin(angle));
    DrawLineThroughRect(canvas, rect, p, q);
}

// ---- Areas and shapes -------------------------------------------------------

void DrawRectFrame(TCanvas& canvas, TColor penColor, int penWidth, const TRect& rect) {
    canvas.Pen.Color = penColor;
    canvas.Pen.Width = penWidth;
    // The inside is filled with the brush the canvas holds, so a caller who wants just the frame
    // must clear the brush first.
    canvas.Rectangle(rect);
}

void FillRectWithFrame(TCanvas& canvas, TColor penColor, int penWidth, TColor brushColor,
                       TBrushStyle brushStyle, const TRect& rect) {
    canvas.Pen.Color = penColor;
    canvas.Pen.Width = penWidth;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = brushColor;
    canvas.Brush.Style = brushStyle;
    canvas.Rectangle(rect);
    // The brush goes back to solid, not to the style it had before the call.
    canvas.Brush.Style = bsSolid;
}

void FillRectSolid(TCanvas& canvas, TColor penColor, int penWidth, TColor brushColor,
                   const TRect& rect) {
    FillRectWithFrame(canvas, penColor, penWidth, brushColor, bsSolid, rect);
}

void FillRectNoFrame(TCanvas& canvas, TColor color, const TRect& rect) {
    canvas.Pen.Style = psClear;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = color;
    canvas.Rectangle(rect);
    // The pen becomes solid whatever it was before; FillPolygonNoFrame, in contrast, restores the
    // earlier style.
    canvas.Pen.Style = psSolid;
}

void FillRectPenStyle(TCanvas& canvas, TColor brushColor, TPenStyle penStyle, const TRect& rect) {
    canvas.Pen.Style = penStyle;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = brushColor;
    canvas.Rectangle(rect);
    canvas.Pen.Style = psSolid;
}

void DrawRectStyled(TCanvas& canvas, const TRect& rect, int penWidth, TColor penColor,
                    TColor brushColor, TBrushStyle brushStyle) {
    // With a pen width of 0 the colour and style arguments are ignored, and the rectangle is drawn
    // with the pen and brush already on the canvas.
    if (penWidth > 0) {
        canvas.Pen.Color = penColor;
        canvas.Pen.Width = penWidth;
        canvas.Pen.Style = psSolid;
        canvas.Brush.Color = brushColor;
        canvas.Brush.Style = brushStyle;
    }
    // Right and bottom move out by half the pen width, rounded down: 1 for a width of 3, nothing
    // for 1.
    canvas.Rectangle(rect.left, rect.top, rect.right + penWidth / 2, rect.bottom + penWidth / 2);
    canvas.Brush.Style = bsSolid;
}

void FillPolygon(TCanvas& canvas, int count, const TPoint* points, TColor penColor,
                 TColor brushColor) {
    canvas.Pen.Width = 1;
    canvas.Pen.Color = penColor;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = brushColor;
    // The canvas takes the index of the last point, not the number of points: a quad with a count
    // of 4 passes 3.
    canvas.Polygon(points, count - 1);
}

void FillPolygonNoFrame(TCanvas& canvas, int count, const TPoint* points, TColor color) {
    const TPenStyle previous = canvas.Pen.Style;
    canvas.Pen.Style = psClear;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = color;
    canvas.Polygon(points, count - 1);
    canvas.Pen.Style = previous;
}

void DrawPolygonStyled(TCanvas& canvas, int count, const TPoint* points, int penWidth,
                       TColor penColor, TColor brushColor, TBrushStyle brushStyle) {
    canvas.Pen.Width = penWidth;
    canvas.Pen.Color = penColor;
    canvas.Brush.Color = brushColor;
    canvas.Brush.Style = brushStyle;
    // Fewer than two points draw nothing, but the pen and brush changes above remain.
    if (count >= 2) {
        canvas.Polygon(points, count - 1);
    }
}

void FillQuadNoFrame(TCanvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                     int y4, TColor color) {
    const TPoint quad[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    FillPolygonNoFrame(canvas, 4, quad, color);
}

// Draws the front, then the top in a lighter and the right side in a darker shade, with depth
// going right by dx and up by dy. The side ends at y2 - 1, since a rectangle leaves out its bottom
// row: a front of (10, 20, 30, 60) with dx 5 and dy 4 has side corners (30, 20), (35, 16), (35,
// 55) and (30, 59).
void DrawBar3D(TCanvas& canvas, int x1, int y1, int x2, int y2, int dx, int dy, TColor color) {
    FillRectSolid(canvas, color, 1, color, {x1, y1, x2, y2});
    FillQuadNoFrame(canvas, x1, y1, x1 + dx, y1 - dy, x2 + dx, y1 - dy, x2, y1,
                    LightenColor64(color));
    FillQuadNoFrame(canvas, x2, y1, x2 + dx, y1 - dy, x2 + dx, y2 - dy - 1, x2, y2 - 1,
                    DarkenColor64(color));
}

void DrawEllipse(TCanvas& canvas, const TRect& rect, TColor color, bool filled) {
    canvas.Pen.Color = color;
    // Filling sets the brush colour but keeps the caller's style, so a cleared brush still leaves
    // the ellipse empty. The unfilled case ends with a solid brush.
    if (filled) {
        canvas.Brush.Color = color;
    } else {
        canvas.Brush.Style = bsClear;
    }
    canvas.Ellipse(rect);
    if (!filled) {
        canvas.Brush.Style = bsSolid;
    }
}

void DrawEllipseOutline(TCanvas& canvas, TColor color, bool hollow, const TRect& rect) {
    canvas.Pen.Color = color;
    if (hollow) {
        canvas.Brush.Style = bsClear;
    } else {
        canvas.Brush.Color = color;
        canvas.Brush.Style = bsSolid;
    }
    canvas.Ellipse(rect);
    // The brush is left clear in both cases, unlike after DrawEllipse, so a following shape stays
    // unfilled until a style is set.
    canvas.Brush.Style = bsClear;
}

void DrawCircle(TCanvas& canvas, int x, int y, int radius) {
    canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
}

void DrawTargetMarker(TCanvas& canvas, const TPoint& p) {
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlue;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    // A square of 16 units around the point, with a 4-unit tick across the middle of each side:
    // for x = 100 it spans 92 to 108 and the left tick runs from 90 to 94.
    const int l = p.x - 8;
    const int t = p.y - 8;
    const int r = p.x + 8;
    const int b = p.y + 8;
    canvas.Rectangle(l, t, r, b);
    canvas.MoveTo(l - 2, p.y);
    canvas.LineTo(l + 2, p.y);
    canvas.MoveTo(p.x, t - 2);
    canvas.LineTo(p.x, t + 2);
    canvas.MoveTo(r - 2, p.y);
    canvas.LineTo(r + 2, p.y);
    canvas.MoveTo(p.x, b - 2);
    canvas.LineTo(p.x, b + 2);
}

void DrawCircleMarker(TCanvas& canvas, const TPoint& p, int radius) {
    canvas.Pen.Color = 0x0080FF;
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(p.x - radius, p.y - radius, p.x + radius, p.y + radius);
    // Each tick reaches a tenth of the radius inward and outward, cut to whole units: 2 for a
    // radius of 25. Below 10 it is 0 and the ticks have no length.
    const int d = static_cast<int>(0.1 * radius);
    canvas.MoveTo(p.x, p.y - radius - d);
    canvas.LineTo(p.x, p.y - radius + d);
    canvas.MoveTo(p.x, p.y + radius + d);
    canvas.LineTo(p.x, p.y + radius - d);
    canvas.MoveTo(p.x - radius - d, p.y);
    canvas.LineTo(p.x - radius + d, p.y);
    canvas.MoveTo(p.x + radius + d, p.y);
    canvas.LineTo(p.x + radius - d, p.y);
}

// ---- Waiting ----------------------------------------------------------------

void WaitTicks(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    // The end is fixed once on the steady clock, so time spent handling events counts toward the
    // wait and a change of the system time does not alter it. Zero or a negative time returns
    // without handling events.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Short sleeps between the event passes keep input prompt without a busy loop.
    constexpr auto kSlice = std::chrono::milliseconds(5);
    while (Clock::now() < end) {
        // Event handlers run inside this call, so state that the caller holds may have changed
        // when the wait returns.
        Progress::ProcessPendingEvents();
        // Measured again because the events may have used up the rest; with 3 ms left the sleep is
        // 3, not 5.
        const auto left = end - Clock::now();
        if (left > Clock::duration::zero()) {
            std::this_thread::sleep_for(std::min<Clock::duration>(left, kSlice));
        }
    }
}
