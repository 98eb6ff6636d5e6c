#pragma once
// The Qt painter surface of the canvas: draws the canvas primitives on a
// QPainter of any device (widget, QImage, printer, QPicture), with the pixel
// conventions of the class library's canvas (shapes leave out the right and
// bottom edges, a clear pen fills one pixel less, pens wider than one pixel are
// solid with round ends, text is placed by the top-left corner of its box and
// turned by the font's escapement about it).

#include "core/canvasbackend.h"

#include <QColor>
#include <QFont>

class QPainter;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// The font a LOGFONT describes. A negative height is the character (em) height,
// a positive one the cell height (ascent + descent), both in the painter's
// units; a width other than 0 stretches the face to that average character
// width; the pitch and family choose the style hint; the Shift-JIS character
// set adds a Japanese face after the named one. Escapement and orientation are
// not part of a QFont: the canvas turns the text itself.
QFont LogFontToQFont(const LOGFONT& font);
// The LOGFONT of a QFont, for fonts the user chose: the height from the pixel
// size (or the point size at the given resolution) as a character height.
LOGFONT QFontToLogFont(const QFont& font, int pixelsPerInch, uint8_t charSet);

class TQtCanvasBackend : public TCanvasBackend {
public:
    // A pixel surface: its clip rectangle is the painter's device.
    explicit TQtCanvasBackend(QPainter* painter);
    // A surface of another unit: the mapping mode and resolution it reports and
    // its drawable area in its own units.
    TQtCanvasBackend(QPainter* painter, int mappingMode, int pixelsPerInch, const TRect& clip);

    QPainter* Painter() const { return painter_; }

    void Line(const TCanvasPen& pen, TPoint from, TPoint to) override;
    void Polygon(const TCanvasPen& pen, const TCanvasBrush& brush, const TPoint* points,
                 int count) override;
    void Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) override;
    void FillRect(const TCanvasBrush& brush, const TRect& rect) override;
    void Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) override;
    void Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) override;
    void SetPixel(TPoint at, TColor color) override;
    void Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
              const std::string& text, const TRect* clip) override;
    TSize TextExtent(const TCanvasFont& font, const std::string& text) override;
    TTextMetrics TextMetrics(const TCanvasFont& font) override;
    TRect ClipRect() override;
    int MappingMode() override { return mappingMode_; }
    int PixelsPerInch() override { return pixelsPerInch_; }

private:
    void Apply(const TCanvasPen& pen, const TCanvasBrush& brush);
    QFont FontOf(const TCanvasFont& font) const;

    QPainter* painter_;
    int mappingMode_ = MM_TEXT;
    int pixelsPerInch_ = 96;
    bool hasClip_ = false;
    TRect clip_;
};
