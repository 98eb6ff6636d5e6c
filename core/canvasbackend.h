#pragma once
// The drawing state of a canvas (pen, brush, font) and the primitive surface a
// canvas draws on. A backend paints pixels (the Qt painter backend of core/ui),
// records calls (the recording backend of the tests) or sends them elsewhere;
// the canvas hands every primitive the state it is drawn with.
//
// Coordinates are device units (pixels, or the page units of a print page) with
// y pointing down. Shapes over a rectangle leave out its right and bottom edges,
// as the class library's canvas does; a rectangle may come with its corners in
// any order.

#include "core/color.h"
#include "core/logfont.h"
#include "core/point.h"
#include "core/rect.h"

#include <string>

enum TPenStyle : int {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
};

// Raster operations of the pen; only copy and exclusive-or are in use.
enum TPenMode : int {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor,
};

enum TBrushStyle : int {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross,
};

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clRed = 0x0000FF;
// The "no colour" argument of the drawing operations that take one (-1).
constexpr TColor clNoColor = 0xFFFFFFFF;

struct TCanvasPen {
    int Width = 1;
    TPenStyle Style = psSolid;
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    bool operator==(const TCanvasPen&) const = default;
};

struct TCanvasBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = clWhite;
    bool operator==(const TCanvasBrush&) const = default;
};

// The canvas font: a logical font, its colour and the resolution that relates
// its point size to its height.
struct TCanvasFont {
    LOGFONT Log = DefaultLog();
    TColor Color = clBlack;
    int PixelsPerInch = 96;

    int Height() const { return Log.lfHeight; }
    void SetHeight(int height) { Log.lfHeight = height; }
    // Size in points: -Height * 72 / PixelsPerInch, rounded.
    int Size() const;
    void SetSize(int points);

    static LOGFONT DefaultLog() {
        LOGFONT lf;
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        return lf;
    }
};

struct TTextMetrics {
    int Height = 0; // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0;
};

// Mapping modes a surface reports: pixels, or the fixed page unit of print pages
// (0.1 mm, y down).
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;

class TCanvasBackend {
public:
    virtual ~TCanvasBackend() = default;

    virtual void Line(const TCanvasPen& pen, TPoint from, TPoint to) = 0;
    virtual void Polygon(const TCanvasPen& pen, const TCanvasBrush& brush, const TPoint* points,
                         int count) = 0;
    virtual void Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) = 0;
    // Fills with the brush only.
    virtual void FillRect(const TCanvasBrush& brush, const TRect& rect) = 0;
    virtual void Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) = 0;
    // Counterclockwise arc of the ellipse in box, from the direction of start to
    // the direction of end, both seen from the box's centre.
    virtual void Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) = 0;
    virtual void SetPixel(TPoint at, TColor color) = 0;
    // Text with the top-left corner of its (unrotated) box at `at`, turned by the
    // font's escapement about that point; on the brush unless its style is clear;
    // clipped to `clip` when given.
    virtual void Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                      const std::string& text, const TRect* clip) = 0;
    virtual TSize TextExtent(const TCanvasFont& font, const std::string& text) = 0;
    virtual TTextMetrics TextMetrics(const TCanvasFont& font) = 0;
    // The drawable area in device units.
    virtual TRect ClipRect() = 0;
    virtual int MappingMode() { return MM_TEXT; }
    // Resolution that relates font points to device units.
    virtual int PixelsPerInch() { return 96; }
};
