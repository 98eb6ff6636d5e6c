/*
 * Converts between client pixels and metres for the side profile of a tree, and paints that
 * profile. Both conversions replace near-zero spans first and then share the same centre line,
 * ground line and scales, so one undoes the other up to rounding. Paint takes the crown straight
 * from the pixel outline and needs the mapping only for the trunk radius. Later drawing covers
 * earlier: background, trunk and crown first, then frame, grid and centre line.
 */
#include "cadview/treeprofile.h"

#include "core/canvas.h"
#include "core/inputmouse.h"

#include <cmath>

namespace {

constexpr double kTreeSpanEpsilon = 0.0004;

} // namespace

// Tests the size without the sign, so a negative span beyond the threshold is kept and reverses
// its axis.
void TTreeProfile::FixSpans() {
    if (std::fabs(HorizontalSpan) < kTreeSpanEpsilon) {
        HorizontalSpan = 1.0;
    }
    if (std::fabs(VerticalSpan) < kTreeSpanEpsilon) {
        VerticalSpan = 1.0;
    }
}

double TTreeProfile::CentreX() const {
    return (client_.left + client_.right - Margin) * 0.5;
}

double TTreeProfile::BottomY() const {
    return client_.top + client_.bottom - Margin;
}

std::pair<float, float> TTreeProfile::PixelToModel(const TPoint& pixel) {
    // A zero span would divide by zero; it is taken as 1.0, as ModelToPixel does.
    FixSpans();
    // Example: client 0 to 257, margin 1, span 10. Pixel x 200 gives (200 - 128) / 25.6 = 2.8125
    // metres.
    const float offset = static_cast<float>(
        (pixel.x - CentreX()) / ((client_.right - client_.left - Margin) / HorizontalSpan));
    const float height = static_cast<float>(
        (BottomY() - pixel.y) / ((client_.bottom - client_.top - Margin) / VerticalSpan));
    return {offset, height};
}

TPoint TTreeProfile::ModelToPixel(float offset, float height) {
    FixSpans();
    const float scaleX =
        static_cast<float>((client_.right - client_.left - Margin) / HorizontalSpan);
    const float scaleY = static_cast<float>((client_.bottom - client_.top - Margin) / VerticalSpan);
    const float x = static_cast<float>(CentreX()) + scaleX * offset;
    // Pixel rows grow downward, so a height is subtracted from the ground line.
    const float y = static_cast<float>(BottomY()) - scaleY * height;
    return TPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void TTreeProfile::Paint(TCanvas& canvas) {
    const TRect& c = client_;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Width = PenWidth;
    canvas.Pen.Color = kBackColor;
    canvas.Brush.Color = kBackColor;
    canvas.FillRect(c);
    canvas.Pen.Width = 1;

    if (!Points.empty()) {
        const TPoint first = Points.front();
        if (TrunkRadius > 0.0) {
            const int r = ModelToPixel(static_cast<float>(TrunkRadius), 0.0f).x;
            const int bottom = c.top + c.bottom;
            // Mirrors the right edge of the trunk. With r at 140 in a client 257 wide this is 116,
            // and both edges lie 12 pixels from the centre at 128.
            const int far = c.right - r - Margin;
            const TPoint trunk[4] = {{r, bottom}, {r, first.y}, {far, first.y}, {far, bottom}};
            canvas.Pen.Color = TrunkColor;
            canvas.Brush.Color = TrunkColor;
            // The second argument is the index of the last point, not the number of points; the
            // crown below follows the same rule.
            canvas.Polygon(trunk, 3);
        }
        canvas.Pen.Color = CrownColor;
        canvas.MoveTo(first.x, first.y);
        canvas.LineTo(c.right - first.x, first.y);
        if (Points.size() > 1) {
            std::vector<TPoint> crown(Points);
            // Going backwards lets the outline run up one side and down the other; in input order
            // the sides would cross. The mirrors go into a copy, as growing Points here would
            // invalidate the iterators.
            for (auto it = Points.rbegin(); it != Points.rend(); ++it) {
                crown.push_back(TPoint{c.right - it->x, it->y});
            }
            canvas.Brush.Color = CrownColor;
            canvas.Polygon(crown.data(), static_cast<int>(crown.size()) - 1);
        }
    }

    canvas.Pen.Color = clBlue;
    // Without a clear brush the frame's rectangle would fill over the profile.
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(c);
    canvas.Brush.Style = bsSolid;
    DrawGridLines(canvas, TRect(c.left, c.top, c.right - Margin, c.bottom - Margin), 10, 10);
    // The grid leaves its own dotted pen behind, so colour and style are set again.
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    // Rounds a half upward: a client 256 wide has its centre at 127.5, drawn at 128.
    const int centre = static_cast<int>(std::floor(CentreX() + 0.5));
    canvas.MoveTo(centre, c.top);
    canvas.LineTo(centre, c.top + c.bottom);
}
