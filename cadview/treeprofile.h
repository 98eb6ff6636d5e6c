#pragma once
// The side profile of a tree as the tree dialog edits it: the outline of one
// half of the crown in pixels (the first point is where the trunk meets the
// crown), mirrored about a vertical centre line into the full crown, with the
// trunk below. This holds the pixel-to-metre mapping and paints the profile
// onto a canvas; the dialog's frame only hands its client rectangle and canvas
// over and owns the mouse.

#include "core/color.h"
#include "core/point.h"
#include "core/rect.h"

#include <utility>
#include <vector>

class TCanvas;

class TTreeProfile {
public:
    static constexpr TColor kBackColor = 0xFFFFAC; // red 172, green 255, blue 255

    // Pixels taken off the right and bottom of the client rectangle.
    int Margin = 1;
    int PenWidth = 3;
    // Metres shown over the drawing height and across the drawing width.
    double VerticalSpan = 0.0;
    double HorizontalSpan = 0.0;
    // The crown outline, pixels, in input order.
    std::vector<TPoint> Points;
    double TrunkRadius = 0.0; // metres; 0 or less: no trunk
    TColor CrownColor = 0;
    TColor TrunkColor = 0;

    void SetClientRect(const TRect& rect) { client_ = rect; }
    const TRect& GetClientRect() const { return client_; }

    // (offset from the centre line, height above the bottom) in metres, single
    // precision; the offset is negative left of the centre line. A span within
    // 0.0004 of 0 is taken as 1.0 first (and kept), as in ModelToPixel.
    std::pair<float, float> PixelToModel(const TPoint& pixel);
    // The pixel of a model offset and height; products in single precision,
    // both coordinates truncated toward zero.
    TPoint ModelToPixel(float offset, float height);

    // Background, trunk, base line and crown (when there are points), the blue
    // frame, the dotted 10 x 10 grid and the centre line.
    void Paint(TCanvas& canvas);

private:
    void FixSpans();
    double CentreX() const;
    double BottomY() const;

    TRect client_;
};
