#pragma once
// A surface that records every primitive with the state it was drawn with, for
// tests of drawing code and for replays. Text is measured with a fixed model, so
// layouts come out the same on every machine: the cell height is the absolute
// font height (16 for 0), the ascent four fifths of it, the average character
// width half of it (at least 1), and a text's width that width times its length
// in code page 932 bytes (full-width characters count twice).

#include "core/canvasbackend.h"

#include <string>
#include <vector>

struct TCanvasCall {
    enum TKind { Line, Polygon, Rectangle, FillRect, Ellipse, Arc, Pixel, Text };

    TKind kind = Line;
    TCanvasPen pen;
    TCanvasBrush brush;
    TCanvasFont font;
    // Line: from, to; Polygon: the points; Arc: start, end; Pixel and Text: the point.
    std::vector<TPoint> points;
    // Rectangle, FillRect, Ellipse, Arc: the rectangle as given.
    TRect rect;
    TColor color = 0; // Pixel
    std::string text; // Text
    bool clipped = false;
    TRect clip;
};

class TRecordingCanvasBackend : public TCanvasBackend {
public:
    std::vector<TCanvasCall> calls;
    TRect clipRect{0, 0, 1000, 1000};
    int mappingMode = MM_TEXT;
    int pixelsPerInch = 96;

    void Clear() { calls.clear(); }
    // The recorded calls of one kind, in order.
    std::vector<TCanvasCall> Of(TCanvasCall::TKind kind) const;
    size_t Count(TCanvasCall::TKind kind) const { return Of(kind).size(); }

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
    TRect ClipRect() override { return clipRect; }
    int MappingMode() override { return mappingMode; }
    int PixelsPerInch() override { return pixelsPerInch; }
};

// A recording whose texts are measured by the surface it stands in for, so
// that the recorded texts take the room they take there (the fixed model
// above when there is none).
class TMeasuredRecordingBackend : public TRecordingCanvasBackend {
public:
    explicit TMeasuredRecordingBackend(TCanvasBackend* measure);
    TSize TextExtent(const TCanvasFont& font, const std::string& text) override;
    TTextMetrics TextMetrics(const TCanvasFont& font) override;

private:
    TCanvasBackend* measure_;
};

// The device box of a recorded text as the surface measures it: its extent
// from the text point, turned about that point as the font's escapement
// turns it (counter-clockwise on the screen for a positive escapement).
TRect RecordedTextBox(TCanvasBackend& measure, const TCanvasCall& call);

// The device box of a recorded line of two points: the box of its ends
// widened on every side by half the pen's width and one, at least one.
TRect RecordedLineBox(const TCanvasCall& call);
