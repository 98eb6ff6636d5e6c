/*
 * Sets up and draws the elements laid over a chart: framed boxes, balloons with a pointer, labels
 * of several lines, and pictures with captions. Positions are kept in logical units and become
 * pixels only while drawing, through the scales sx and sy and the pixel offset ox and oy. Twindow
 * draws the frame, TText sizes that frame to its lines, and Titem puts a picture and an optional
 * caption inside it. Text is measured in the canvas's current font, so the scaled font must be
 * selected before fitting or drawing lines. Nothing is drawn while `visible` is 0.
 */
#include "graphs/chartelements.h"

#include "core/color.h"
#include "core/drawfunc.h"
#include "core/formatprintf.h"
#include "core/programstate.h"
#include "graphs/chartshapes.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int ElementTrunc(double v) {
    return static_cast<int>(v);
}

// Adds no offset, so DrawBalloon's callers fold the pixel offset into the logical coordinates
// first.
TPoint ElementPx(double x, double y, float sx, float sy) {
    return {ElementTrunc(x * sx), ElementTrunc(y * sy)};
}

void FramedShape(TCanvas& canvas, bool rounded, int l, int t, int r, int b, TColor pen,
                 TColor brush) {
    canvas.Pen.Color = pen;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = brush;
    canvas.Brush.Style = bsSolid;
    if (rounded) {
        const std::vector<TPoint> pts = RoundedRectPoints(l, t, r, b, 25);
        canvas.Polygon(pts.data(), static_cast<int>(pts.size()) - 1);
    } else {
        canvas.Rectangle(l, t, r, b);
    }
}

} // namespace

// ---- Twindow ------------------------------------------------------------------

Twindow::Twindow(void* ownerForm) : owner(ownerForm) {
    Init();
}

// A new element is hidden, has an empty rectangle and has no pointer, since -1 lies outside the
// directions 0 to 3. It shows only after `visible` is set.
void Twindow::Init() {
    left = top = right = bottom = 0;
    pointerDir = -1;
    frameStyle = 2;
    fillColor = 0xFFFFFF;
    frameColor = 0x000000;
    shadowColor = 0x000000;
    visible = 0;
}

void Twindow::DrawFrame(TCanvas& canvas, float sx, float sy, int ox, int oy) const {
    DrawFrameOf(canvas, Rect(), sx, sy, ox, oy);
}

// Takes the rectangle as an argument because a label or a picture may need a frame other than its
// stored one. Styles 1 and 3 are a plain and a rounded box, 2 is a balloon, and other values draw
// nothing.
void Twindow::DrawFrameOf(TCanvas& canvas, const TElementRect& r, float sx, float sy, int ox,
                          int oy) const {
    if (!visible) {
        return;
    }
    if (frameStyle == 1 || frameStyle == 3) {
        // The shadow is drawn first so the box covers most of it. The 5-pixel margin is not
        // scaled, but the shadow distance is: with left = 10, sx = 2 and ox = 100, the box starts
        // at 115 and its shadow at 127.
        const int sh = ElementTrunc(6 * sx);
        const bool rounded = frameStyle == 3;
        FramedShape(canvas, rounded, ElementTrunc(sx * r.left - 5 + sh + ox),
                    ElementTrunc(sy * r.top - 5 + sh + oy),
                    ElementTrunc(sx * r.right + 5 + sh + ox),
                    ElementTrunc(sy * r.bottom + 5 + sh + oy), shadowColor, shadowColor);
        FramedShape(canvas, rounded, ElementTrunc(sx * r.left - 5 + ox),
                    ElementTrunc(sy * r.top - 5 + oy), ElementTrunc(sx * r.right + 5 + ox),
                    ElementTrunc(sy * r.bottom + 5 + oy), frameColor, fillColor);
    } else if (frameStyle == 2 && sx != 0.0f && sy != 0.0f) {
        // DrawBalloon multiplies its coordinates by the scale, so the pixel offset is divided by
        // it here; this is why zero scales are excluded. With ox = 100 and sx = 2, the offset
        // becomes 50 logical units.
        DrawBalloon(canvas, ElementTrunc(r.left - 3 + ox / sx), ElementTrunc(r.top - 3 + oy / sy),
                    ElementTrunc(r.right + 3 + ox / sx), ElementTrunc(r.bottom + 3 + oy / sy), sx,
                    sy);
    }
}

// Paints from back to front: shadow, face, four bevel strips, then the pointer. The bevel lies 3
// units outside the face and the shadow is moved by 6, so with L = 50 the bevel starts at 47 and
// the shadow at 53.
void Twindow::DrawBalloon(TCanvas& canvas, int L, int T, int R, int B, float sx, float sy) const {
    constexpr double d = 3.0;
    constexpr double s = 6.0;
    const TColor dark = DarkenColor64(fillColor);
    const TColor light = LightenColor64(fillColor);
    auto quad = [&](double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, TColor color) {
        const TPoint q[4] = {ElementPx(x1, y1, sx, sy), ElementPx(x2, y2, sx, sy),
                             ElementPx(x3, y3, sx, sy), ElementPx(x4, y4, sx, sy)};
        FillPolygonNoFrame(canvas, 4, q, color);
    };
    // Shadow and face.
    quad(L - d + s, T - d + s, R + d + s, T - d + s, R + d + s, B + d + s, L - d + s, B + d + s,
         shadowColor);
    quad(L, T, R, T, R, B, L, B, fillColor);
    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 1;
    // Top and left strips are light, bottom and right ones dark, which makes the box look raised.
    quad(L - d, T - d, L, T, R, T, R + d, T - d, light);
    quad(L - d, B + d, L, B, R, B, R + d, B + d, dark);
    quad(L - d, T - d, L, T, L, B, L - d, B + d, light);
    quad(R + d, T - d, R, T, R, B, R + d, B + d, dark);
    // Draws the joint between the top and left strips in the fill colour; both are light and would
    // otherwise run together.
    canvas.Pen.Color = fillColor;
    canvas.Pen.Style = psSolid;
    const TPoint a = ElementPx(L, T, sx, sy);
    const TPoint b = ElementPx(L - d, T - d, sx, sy);
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);

    // Besides skipping balloons without a pointer, this keeps `pointerDir` a valid index for the
    // two tables below.
    if (pointerDir < 0 || pointerDir > 3) {
        return;
    }
    const double box = L - d;
    const double boy = T - d;
    const double cox = R + d;
    const double coy = B + d;
    const double dx = ElementTrunc((box + cox) * 0.5);
    const double dy = ElementTrunc((boy + coy) * 0.5);
    double px[5];
    double py[5];
    double gx = 0;
    double gy = 0;
    // Outline offsets in logical units per point.
    static const int kOut[4][5][2] = {
        {{0, -2}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}},
        {{2, 0}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}},
        {{0, 2}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}},
        {{-2, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}},
    };
    // One letter per pointer edge, from point k to the next: L for light and D for dark. For the
    // upward pointer the left side is light, while the base and the right side are dark.
    static const char* kShades[4] = {"LLDDL", "LLLDD", "DDLLD", "DDDLL"};
    // Half the pointer's width on either side of the centre, cut to whole units: a centre of 100
    // gives 92 and 107.
    const double lo = static_cast<int>(dx - 7.5);
    const double hi = static_cast<int>(dx + 7.5);
    const double loY = static_cast<int>(dy - 7.5);
    const double hiY = static_cast<int>(dy + 7.5);
    // Directions 0 to 3 are up, right, down and left. Point 0 is the tip, and the others follow
    // round the outline in the order that `kOut` and `kShades` expect. The tip lies 20 units from
    // the box, and gx or gy moves the whole pointer 5 units further out.
    switch (pointerDir) {
    case 0:
        px[0] = dx, py[0] = boy - 20;
        px[1] = lo, py[1] = boy - 12.5;
        px[2] = lo, py[2] = boy;
        px[3] = hi, py[3] = boy;
        px[4] = hi, py[4] = boy - 12.5;
        gy = -5;
        break;
    case 1:
        px[0] = cox + 20, py[0] = dy;
        px[1] = cox + 12.5, py[1] = loY;
        px[2] = cox, py[2] = loY;
        px[3] = cox, py[3] = hiY;
        px[4] = cox + 12.5, py[4] = hiY;
        gx = 5;
        break;
    case 2:
        px[0] = dx, py[0] = coy + 20;
        px[1] = hi, py[1] = coy + 12.5;
        px[2] = hi, py[2] = coy;
        px[3] = lo, py[3] = coy;
        px[4] = lo, py[4] = coy + 12.5;
        gy = 5;
        break;
    default:
        px[0] = box - 20, py[0] = dy;
        px[1] = box - 12.5, py[1] = hiY;
        px[2] = box, py[2] = hiY;
        px[3] = box, py[3] = loY;
        px[4] = box - 12.5, py[4] = loY;
        gx = -5;
        break;
    }
    TPoint p[5];
    TPoint o[5];
    TPoint shadow[5];
    for (int k = 0; k < 5; ++k) {
        p[k] = ElementPx(px[k] + gx, py[k] + gy, sx, sy);
        // The offset is truncated on its own, apart from the point. At scale 0.8, offsets of one
        // unit become 0 pixels and those of two become 1, so a small chart loses part of the
        // pointer's bevel.
        o[k] = {p[k].x + ElementTrunc(kOut[pointerDir][k][0] * sx),
                p[k].y + ElementTrunc(kOut[pointerDir][k][1] * sy)};
        // The shadow follows the bevelled outline, not the face, so it matches the pointer's full
        // size.
        shadow[k] = {o[k].x + ElementTrunc(6 * sx), o[k].y + ElementTrunc(6 * sy)};
    }
    FillPolygonNoFrame(canvas, 5, shadow, shadowColor);
    FillPolygonNoFrame(canvas, 5, p, fillColor);
    for (int k = 0; k < 5; ++k) {
        // The last edge wraps round to the first point.
        const int n = (k + 1) % 5;
        FillQuadNoFrame(canvas, p[k].x, p[k].y, p[n].x, p[n].y, o[n].x, o[n].y, o[k].x, o[k].y,
                        kShades[pointerDir][k] == 'L' ? light : dark);
    }
}

// ---- TText --------------------------------------------------------------------

std::vector<TLabelLine> SplitLabelLines(const std::string& labelText) {
    // Text past the byte limit is dropped before splitting, so measuring and drawing work on the
    // same shortened label.
    const std::string text = Platform::Codec::TruncateEncoded(labelText, kLabelTextBytes);
    std::vector<TLabelLine> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        TLabelLine line;
        // The last piece without a line feed keeps `ended` false, which CountLines uses to treat
        // it differently. A final line feed adds no extra empty line: "a\nb\n" gives two lines,
        // while "a\n\nb" gives three.
        if (lf == std::string::npos) {
            line.text = text.substr(start);
            start = text.size();
        } else {
            line.text = text.substr(start, lf - start);
            line.ended = true;
            start = lf + 1;
        }
        // A carriage return is removed only in front of a line feed, so both line-ending styles
        // give the same text.
        if (line.ended && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Takes charset and face from the program state at the time of the call; an element keeps them
// until its font is set again. The height is in logical units and is scaled when drawing.
LOGFONT TText::DefaultFont(int32_t weight) {
    const TProgramState& state = ProgramState();
    LOGFONT lf;
    lf.lfHeight = 12;
    lf.lfWeight = weight;
    lf.lfCharSet = state.FontCharset;
    lf.lfPitchAndFamily = FF_ROMAN;
    lf.lfFaceName = state.FontNameAlt;
    return lf;
}

TText::TText(void* ownerForm) : Twindow(ownerForm) {
    elementKind = kElementText;
    Init();
}

void TText::Init() {
    // The base comes first, so that the text defaults are set on top of a reset frame.
    Twindow::Init();
    labelText.clear();
    separator.fill(0);
    direction = 0;
    lineCount = 0;
    maxLineLen = 0;
    textColor = 0x000000;
    textShadowColor = 0xFFFFFF;
    baseFont = DefaultFont();
    workFont = baseFont;
}

// Counts rows, not just lines of text: a separator set after a line takes a row too. "one\ntwo"
// with the first separator set gives 3 rows and a longest line of 3. The results are also stored
// for FitToText.
TLineCount TText::CountLines() {
    TLineCount c;
    int k = 0;
    for (const TLabelLine& line : SplitLabelLines(labelText)) {
        const int a = AnsiLength(line.text);
        if (line.ended) {
            ++c.lineCount;
            if (k < kLabelSeparators && separator[k]) {
                ++c.lineCount;
            }
            ++k;
            c.maxLineLen = std::max(c.maxLineLen, a);
            // `separator` has a fixed number of entries, so counting ends once that many finished
            // lines are seen.
            if (k >= kLabelSeparators) {
                break;
            }
        } else if (a > 0) {
            ++c.lineCount;
            c.maxLineLen = std::max(c.maxLineLen, a);
        }
    }
    lineCount = c.lineCount;
    maxLineLen = c.maxLineLen;
    return c;
}

// Returns the rectangle the text needs, with left and top kept, and leaves the stored rectangle
// alone. The metrics come from the canvas, so the caller must have selected the scaled font.
TElementRect TText::FitToText(TCanvas& canvas, float sx, float sy) {
    CountLines();
    const int lh = GetTextLineHeight(canvas);
    const int cw = GetTextAveCharWidth(canvas);
    TElementRect r = Rect();
    if (sx == 0.0f || sy == 0.0f) {
        return r;
    }
    if (DrawnDirection() == 0) {
        // Text size is in pixels, so it is added to the scaled corner and divided back. With 10
        // characters of 8 pixels, left = 20 and sx = 2, right becomes (80 + 40) / 2 = 60.
        r.right = ElementTrunc((cw * maxLineLen + left * sx) / sx);
        r.bottom = ElementTrunc((lh * lineCount + top * sy) / sy);
    } else {
        // In the other directions the lines stack sideways, so row height sets the width and line
        // length sets the height.
        r.right = ElementTrunc((lh * lineCount + left * sx) / sx);
        r.bottom = ElementTrunc((cw * maxLineLen + top * sy) / sy);
    }
    return r;
}

void TText::Draw(TCanvas& canvas, float sx, float sy, int ox, int oy, bool withFrame) {
    if (!visible) {
        return;
    }
    // Scaling starts from `baseFont` on each drawing; scaling `workFont` in place would add up
    // over repeated drawings.
    workFont = baseFont;
    workFont.lfHeight = ElementTrunc(baseFont.lfHeight * sy);
    const int dir = DrawnDirection();
    // Escapement is in tenths of a degree: 900 turns the text to run upward and -900 to run
    // downward. Direction 3 keeps 0, as DrawLines uses the vertical text routine for it.
    workFont.lfEscapement = dir == 1 ? 900 : dir == 2 ? -900 : 0;
    canvas.Font.Log = workFont;
    const TElementRect fitted = FitToText(canvas, sx, sy);
    if (withFrame) {
        DrawFrameOf(canvas, fitted, sx, sy, ox, oy);
    }
    DrawLines(canvas, fitted, sx, sy, ox, oy);
}

void TText::DrawLines(TCanvas& canvas, const TElementRect& r, float sx, float sy, int ox, int oy) {
    if (sx == 0.0f || sy == 0.0f) {
        return;
    }
    const int lh = GetTextLineHeight(canvas);
    const int dir = DrawnDirection();
    int x0 = ElementTrunc(r.left + ox / sx);
    int y0 = ElementTrunc(r.top + oy / sy);
    // Upward text begins at the bottom edge. Downward text extends left from its anchor, so the
    // anchor moves right by a line height to keep the first line inside the box.
    if (dir == 1) {
        y0 = ElementTrunc(r.bottom + oy / sy);
    } else if (dir == 2) {
        x0 = ElementTrunc(lh / sy + r.left + ox / sx);
    }
    int i = 0;
    int k = 0;
    for (const TLabelLine& line : SplitLabelLines(labelText)) {
        if (!line.ended && line.text.empty()) {
            continue;
        }
        if (dir == 0) {
            TextOutFormat(canvas, ElementTrunc(x0 * sx), ElementTrunc(y0 * sy + i * lh), textColor,
                          "%s", line.text.c_str());
        } else if (dir == 3) {
            TextOutVertical(canvas, workFont, ElementTrunc(x0 * sx + i * lh), ElementTrunc(y0 * sy),
                            textColor, "%s", line.text.c_str());
        } else {
            TextOutFormat(canvas, ElementTrunc(x0 * sx + i * lh), ElementTrunc(y0 * sy), textColor,
                          "%s", line.text.c_str());
        }
        // `i` counts rows and `k` counts lines of text; they drift apart with each separator
        // drawn.
        ++i;
        if (k < kLabelSeparators && separator[k]) {
            if (dir == 0) {
                DrawRaisedLineH(canvas, ElementTrunc(sx * (r.left - 3) + ox),
                                ElementTrunc(sx * (r.right + 3) + ox),
                                ElementTrunc(y0 * sy + (i + 0.5) * lh), fillColor);
            } else {
                // For direction 2, x0 already includes one line height, so half a row is
                // subtracted instead of added.
                const int x = dir == 2 ? ElementTrunc(x0 * sx + (i - 0.5) * lh)
                                       : ElementTrunc(x0 * sx + (i + 0.5) * lh);
                DrawRaisedLineV(canvas, x, ElementTrunc(sy * (r.top - 3) + oy),
                                ElementTrunc(sy * (r.bottom + 3) + oy), fillColor);
            }
            ++i;
        }
        ++k;
    }
}

// ---- TTextEx, TTextGx -----------------------------------------------------------

TTextEx::TTextEx(void* ownerForm) : TText(ownerForm) {
    TTextEx::Init();
}

void TTextEx::Init() {
    TText::Init();
    extraRectA = {};
    backPicturePath.clear();
    secondPath.clear();
    shortText.clear();
    longText.clear();
    fontA = DefaultFont(FW_BOLD);
    fontB = DefaultFont(FW_NORMAL);
    colorA = 0x00FFFF;
    colorB = 0xFFFFFF;
    colorC = 0xFF8080;
    extraRectB = {};
    scalePercent = 100.0f;
    flagA = flagB = flagC = 0;
    pictureLoaded = 0;
}

bool TTextEx::LoadPicture() {
    const std::string path = ResolveChartPicturePath(backPicturePath);
    if (!Platform::Files::FileExists(path)) {
        return false;
    }
    // Loads into a local first, so a failed load leaves the current background picture in place.
    std::unique_ptr<IChartPicture> loaded = ChartImageLoader().Load(path);
    if (!loaded) {
        return false;
    }
    backPicture = std::move(loaded);
    return true;
}

TTextGx::TTextGx(void* ownerForm) : TTextEx(ownerForm) {
    // Replaces the kind set by the TText constructor, which runs earlier.
    elementKind = kElementTextGx;
    TTextEx::Init();
}

// ---- Titem ----------------------------------------------------------------------

Titem::Titem(void* ownerForm) : TTextEx(ownerForm) {
    elementKind = kElementItem;
    Titem::Init();
}

void Titem::Init() {
    TTextEx::Init();
    showCaption = 0;
    captionX = captionY = 0;
    // Only names the default picture; nothing is loaded until LoadPicture is called.
    picturePath = "\\images\\default.bmp";
    // Picture position and size are percentages of the item's box, so these defaults span it
    // fully. Caption positions are percentages too.
    pictureLeft = pictureTop = 0;
    pictureWidth = pictureHeight = 100;
    keepAspect = 1;
}

bool Titem::LoadPicture() {
    // Passes a copy, because LoadPictureFrom assigns `picturePath` from its argument and should
    // not be given a reference to that same member.
    return LoadPictureFrom(std::string(picturePath));
}

bool Titem::LoadPictureFrom(const std::string& path) {
    const std::string file = ResolveChartPicturePath(path);
    if (!Platform::Files::FileExists(file)) {
        return false;
    }
    std::unique_ptr<IChartPicture> loaded = ChartImageLoader().Load(file);
    if (!loaded) {
        return false;
    }
    picture = std::move(loaded);
    // Stores the path as given, not the resolved one, since Draw and later loads resolve it again.
    // It changes only on success, so path and picture stay a pair.
    picturePath = path;
    return true;
}

void Titem::Draw(TCanvas& canvas, float sx, float sy, int ox, int oy) {
    if (!visible) {
        return;
    }
    int x1 = ElementTrunc(left * sx + ox);
    int y1 = ElementTrunc(top * sy + oy);
    int x2 = ElementTrunc(right * sx + ox);
    int y2 = ElementTrunc(bottom * sy + oy);
    // The file is looked up on each drawing, so a picture already in memory is not shown once its
    // file is gone.
    const bool present = Platform::Files::FileExists(ResolveChartPicturePath(picturePath));
    const int w = present && picture ? picture->Width() : 0;
    const int h = present && picture ? picture->Height() : 0;
    // A missing or empty picture still shows where the item stands.
    if (w <= 0 || h <= 0) {
        DrawFrame(canvas, sx, sy, ox, oy);
        return;
    }
    TElementRect box = Rect();
    int pl = pictureLeft;
    int pt = pictureTop;
    int pw = pictureWidth;
    int ph = pictureHeight;
    // An empty or inverted box falls back to the picture's own size in pixels, with the
    // percentages ignored.
    if (x1 >= x2 || y1 >= y2) {
        x2 = x1 + w;
        y2 = y1 + h;
        if (sx != 0.0f && sy != 0.0f) {
            // Turns the pixel edge back into logical units for the frame: a right edge of 250 with
            // ox = 10 and sx = 2 gives 120.
            box.right = ElementTrunc((x2 - ox) / sx);
            box.bottom = ElementTrunc((y2 - oy) / sy);
        }
        pl = pt = 0;
        pw = ph = 100;
    }
    DrawFrameOf(canvas, box, sx, sy, ox, oy);
    const int lp = ElementTrunc(x1 + (x2 - x1) * pl * 0.01);
    const int tp = ElementTrunc(y1 + (y2 - y1) * pt * 0.01);
    const int rp = ElementTrunc(lp + (x2 - x1) * pw * 0.01);
    // With the aspect kept, the height follows from the drawn width and `pictureHeight` is
    // ignored. A box 400 wide at 50% draws 200 pixels, so a 200 by 100 picture gets a height of
    // 100. The earlier size check keeps w from being 0 here.
    const int bp = keepAspect ? ElementTrunc(tp + (x2 - x1) * pw * 0.01 * h / w)
                              : ElementTrunc(tp + (y2 - y1) * ph * 0.01);
    picture->Draw(canvas, {lp, tp, rp, bp});
    // Measured from the item's box, not from the picture, so moving the picture inside the box
    // leaves the caption where it is.
    const int tx = ElementTrunc(x1 + (x2 - x1) * captionX * 0.01);
    const int ty = ElementTrunc(y1 + (y2 - y1) * captionY * 0.01);
    if (showCaption) {
        workFont = baseFont;
        workFont.lfHeight = ElementTrunc(baseFont.lfHeight * sy);
        // Must precede DrawCaption, which takes its line height from the canvas font.
        canvas.Font.Log = workFont;
        DrawCaption(canvas, tx, ty);
    }
}

// Draws the label's lines one below the other at a pixel position, without direction or
// separators. Empty lines still take up a row.
void Titem::DrawCaption(TCanvas& canvas, int x, int y) {
    const int lh = GetTextLineHeight(canvas);
    int n = 0;
    for (const TLabelLine& line : SplitLabelLines(labelText)) {
        TextOutFormat(canvas, x, y + n * lh, textColor, "%s", line.text.c_str());
        ++n;
    }
}
