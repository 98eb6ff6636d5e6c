/*
 * Stores drawing calls as TCanvasCall records instead of painting them, in the order they arrive.
 * The plain backend measures text by a fixed rule from the font height; TMeasuredRecordingBackend
 * asks another backend and falls back to that rule without one. RecordedLineBox and
 * RecordedTextBox then work out from a record which pixels the call would cover.
 */
#include "core/recordingcanvas.h"

#include "platform/codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

// Returns copies in drawing order; calls recorded later do not show up in a list taken earlier.
std::vector<TCanvasCall> TRecordingCanvasBackend::Of(TCanvasCall::TKind kind) const {
    std::vector<TCanvasCall> out;
    for (const TCanvasCall& c : calls) {
        if (c.kind == kind) {
            out.push_back(c);
        }
    }
    return out;
}

void TRecordingCanvasBackend::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    TCanvasCall c;
    c.kind = TCanvasCall::Line;
    c.pen = pen;
    // The order counts: RecordedLineBox reads these as points[0] and points[1].
    c.points = {from, to};
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush,
                                      const TPoint* points, int count) {
    TCanvasCall c;
    c.kind = TCanvasCall::Polygon;
    c.pen = pen;
    c.brush = brush;
    // The points are copied, so the caller's array may change or go away after the call.
    c.points.assign(points, points + count);
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush,
                                        const TRect& rect) {
    TCanvasCall c;
    c.kind = TCanvasCall::Rectangle;
    c.pen = pen;
    c.brush = brush;
    c.rect = rect;
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    TCanvasCall c;
    c.kind = TCanvasCall::FillRect;
    c.brush = brush;
    c.rect = rect;
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush,
                                      const TRect& rect) {
    TCanvasCall c;
    c.kind = TCanvasCall::Ellipse;
    c.pen = pen;
    c.brush = brush;
    c.rect = rect;
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::Arc(const TCanvasPen& pen, const TRect& box, TPoint start,
                                  TPoint end) {
    TCanvasCall c;
    c.kind = TCanvasCall::Arc;
    c.pen = pen;
    c.rect = box;
    // An arc keeps its bounding box in rect and its start and end, in this order, in points.
    c.points = {start, end};
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::SetPixel(TPoint at, TColor color) {
    TCanvasCall c;
    c.kind = TCanvasCall::Pixel;
    c.points = {at};
    c.color = color;
    calls.push_back(std::move(c));
}

void TRecordingCanvasBackend::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                                   const std::string& text, const TRect* clip) {
    TCanvasCall c;
    c.kind = TCanvasCall::Text;
    c.font = font;
    c.brush = brush;
    c.points = {at};
    c.text = text;
    // A null clip means no clipping; otherwise the rectangle itself is copied, since the pointer
    // may not outlive the call.
    if (clip) {
        c.clipped = true;
        c.clip = *clip;
    }
    calls.push_back(std::move(c));
}

TTextMetrics TRecordingCanvasBackend::TextMetrics(const TCanvasFont& font) {
    TTextMetrics m;
    // In 64 bits: a font of any stored height measures without overflow.
    const int64_t height =
        font.Height() == 0 ? 16 : std::llabs(static_cast<int64_t>(font.Height()));
    // The smallest 32-bit height has the absolute value 2147483648, one more than an int holds,
    // and is cut to 2147483647 here.
    m.Height = static_cast<int>(std::min<int64_t>(height, std::numeric_limits<int32_t>::max()));
    // Multiplied in 64 bits because four times a large height overflows an int. A font height of
    // -12 gives Height 12, Ascent 48 / 5 = 9, Descent 3 and AveCharWidth 6. Descent is the
    // remainder, so the two parts add up to Height whatever the rounding.
    m.Ascent = static_cast<int>(static_cast<int64_t>(m.Height) * 4 / 5);
    m.Descent = m.Height - m.Ascent;
    m.ExternalLeading = 0;
    // Height 1 would halve to 0; the floor of 1 keeps non-empty text from measuring zero wide.
    m.AveCharWidth = m.Height / 2 > 0 ? m.Height / 2 : 1;
    return m;
}

TSize TRecordingCanvasBackend::TextExtent(const TCanvasFont& font, const std::string& text) {
    const TTextMetrics m = TextMetrics(font);
    // Counting code page 932 bytes makes a full-width character twice as wide as an ASCII letter:
    // one of each is 3 bytes, so 18 pixels at height -12.
    const auto bytes = Platform::Codec::EncodedLength(text, Platform::Codec::TCodePage::Cp932);
    const int64_t width = static_cast<int64_t>(bytes) * m.AveCharWidth;
    return {static_cast<int32_t>(std::min<int64_t>(width, std::numeric_limits<int32_t>::max())),
            m.Height};
}

// The clip rectangle, resolution and mapping mode are copied once, so later changes in measure are
// not followed. measure itself is used again by the text calls and has to stay alive for them; it
// may be null.
TMeasuredRecordingBackend::TMeasuredRecordingBackend(TCanvasBackend* measure) : measure_(measure) {
    if (measure_) {
        clipRect = measure_->ClipRect();
        pixelsPerInch = measure_->PixelsPerInch();
        mappingMode = measure_->MappingMode();
    }
}

TSize TMeasuredRecordingBackend::TextExtent(const TCanvasFont& font, const std::string& text) {
    // The qualified name calls the base rule directly; an unqualified call would come back to this
    // method.
    return measure_ ? measure_->TextExtent(font, text)
                    : TRecordingCanvasBackend::TextExtent(font, text);
}

TTextMetrics TMeasuredRecordingBackend::TextMetrics(const TCanvasFont& font) {
    return measure_ ? measure_->TextMetrics(font) : TRecordingCanvasBackend::TextMetrics(font);
}

// The record must hold two points, as those made by Line do. The margin is half the pen width plus
// one, and at least 1 for a zero or negative width: (10, 20) to (4, 30) with width 5 has margin 3
// and gives 1, 17, 13, 33.
TRect RecordedLineBox(const TCanvasCall& call) {
    const TPoint& a = call.points[0];
    const TPoint& b = call.points[1];
    const int half = std::max(1, call.pen.Width / 2 + 1);
    return TRect(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                 std::max(a.y, b.y) + half);
}

TRect RecordedTextBox(TCanvasBackend& measure, const TCanvasCall& call) {
    const TSize size = measure.TextExtent(call.font, call.text);
    const TPoint at = call.points.empty() ? TPoint{0, 0} : call.points[0];
    // lfEscapement counts tenths of a degree, so 900 is a quarter turn.
    const double turn = call.font.Log.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    double left = at.x;
    double right = at.x;
    double top = at.y;
    double bottom = at.y;
    // Only three corners are visited, because the text point is the fourth and already started the
    // bounds. u runs along the text and v down its height. A 40 x 10 text at (100, 100) turned by
    // 90 degrees reaches (100, 60), (110, 100) and (110, 60), so the box is 100, 60, 110, 100.
    for (const auto& [u, v] : {std::pair<double, double>{static_cast<double>(size.cx), 0.0},
                               {0.0, static_cast<double>(size.cy)},
                               {static_cast<double>(size.cx), static_cast<double>(size.cy)}}) {
        const double x = at.x + u * c + v * s;
        // y grows downward on the canvas, so u * s is subtracted to make a positive angle turn
        // counterclockwise.
        const double y = at.y - u * s + v * c;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // A font of any size reaches as far as the int range holds (its extent
    // can be the whole range, from a text point anywhere in it).
    const auto whole = [](double v) {
        constexpr double kLow = std::numeric_limits<int>::min();
        constexpr double kHigh = std::numeric_limits<int>::max();
        // Clamped before the cast, since converting a double outside the int range is undefined; v
        // == v fails only for NaN, which becomes 0.
        return v == v ? static_cast<int>(std::clamp(v, kLow, kHigh)) : 0;
    };
    // Rounds outward, so a turned text with fractional corners stays inside its box.
    return TRect(whole(std::floor(left)), whole(std::floor(top)), whole(std::ceil(right)),
                 whole(std::ceil(bottom)));
}
