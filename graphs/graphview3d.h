#pragma once
// The 3D view of the model-view charts: the plain view's settings drawn as an
// oblique picture of an open box. The plot area becomes a left wall, a back
// wall and a floor; each bar series a row of shaded boxes in its own slice of
// depth; line series lie on the front plane; even y axes stand on the front
// plane, odd ones on the back plane. The viewing angles (rotation, tilt; in
// radians, from SetViewAngles) turn and tilt the picture.
//
// World coordinates are pixels from the plot area's bottom-left corner: x to
// the right, height upwards, depth 0 at the front and negative towards the
// back. Nothing is sorted by depth: the fixed drawing order paints far things
// first.

#include "graphs/graphview.h"

#include <array>

// A point of a box: (x, depth, height) in the 3D view.
struct Tgraph_Pt3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
};

// One face of a box: its four world corners, and the same corners projected
// (x the screen x, y the projected height, upwards).
class Tgraph_plate {
public:
    std::array<Tgraph_Pt3, 4> corners{};
    std::array<Tgraph_Pt3, 4> projected{};

    void SetCorners(const Tgraph_Pt3& a, const Tgraph_Pt3& b, const Tgraph_Pt3& c,
                    const Tgraph_Pt3& d);
    // cx: the picture's centre x, in whole pixels.
    void Project(double rotation, double tilt, double cx);
    // The polygon in a solid brush; the pen style stays as the caller set it.
    void Fill(TCanvas& canvas, TColor brushColor, TColor penColor);
    // The four edges in a solid pen of width 1.
    void DrawOutline(TCanvas& canvas, TColor penColor);
    // A projected corner on the canvas (y downwards).
    TPoint ScreenPoint(int corner) const;
};

// A box from (x0, h0, y0) to (x1, h1, y1) (x, height, depth); it lives for
// one drawing call.
class Tgraph_cube {
public:
    enum { kLeft, kBack, kTop, kRight, kFront, kBottom };

    Tgraph_cube(double x0, double x1, double h0, double h1, double y0, double y1);

    // Style 0 the walls of the plot area (left darker, back, floor lighter),
    // 1 a bar (right side darker, front, top lighter, the front and top edged
    // black), 2 the front edges only (right, front, top outlined darker).
    void Draw(TCanvas& canvas, double rotation, double tilt, int cx, TColor color, int style);

    // Red, green and blue each moved by delta and held to 0..255.
    static TColor ShiftColor(TColor color, int delta);
    static TColor DarkColor(TColor color) { return ShiftColor(color, -64); }
    static TColor LightColor(TColor color) { return ShiftColor(color, 64); }

    std::array<Tgraph_Pt3, 8> corner{};
    std::array<Tgraph_plate, 6> plate{};

private:
    void MakePlates();
};

class Tgraph_view_3d : public Tgraph_view {
public:
    explicit Tgraph_view_3d(Tgraph_model* model) : Tgraph_view(model) {}

    // The scales, the box depth (50 pixels at mean scale 1 per bar series)
    // and half sizes; background, walls and axes, series, the box's front
    // edges and the items.
    bool Draw(TCanvas& canvas, int left, int top, int right, int bottom) override;
    // The walls, x grid lines on the back wall, x labels and unit through the
    // projection (no x title), then the y axes.
    bool DrawPlotArea(TCanvas& canvas) override;
    bool DrawYAxes(TCanvas& canvas) override;
    // A line on the front plane; the model's x values are not used. A value
    // of 1e-10 breaks the line: no segment touches it.
    bool DrawLineSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei) override;
    // Boxes in the series' slice of depth, the first bar series the backmost.
    bool DrawBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei,
                       int barIndex) override;

    // A world point (x, height, depth) on the canvas, relative to the plot
    // corner: each coordinate made whole as (v + 0.5) truncated toward zero.
    TPoint ProjectPoint(double x, double height, double d) const;
    // The plot area's bottom-left corner on the canvas, the world origin.
    TPoint PlotCorner() const;

    int depth = 0;           // of the box, pixels
    double half_width = 0.0; // of the plot area, pixels
    double half_height = 0.0;

private:
    // A line between two world points (x, height, depth), their coordinates
    // first truncated to whole pixels.
    void DrawLine(TCanvas& canvas, double x1, double h1, double d1, double x2, double h2,
                  double d2);
    TPoint ProjectWhole(double x, double height, double d) const;
    double PlotWidth() const;
    double PlotHeight() const;
};
