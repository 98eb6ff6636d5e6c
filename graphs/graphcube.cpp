// Boxes and faces of the 3D view.

#include "graphs/chartshapes.h"
#include "graphs/graphview3d.h"

#include "core/color.h"

#include <cmath>

namespace {

// Here x runs along the chart, y is the depth and z the height, so height is the third coordinate
// and not the second.
Tgraph_Pt3 CubePoint(double x, double depth, double height) {
    Tgraph_Pt3 p;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(depth);
    p.z = static_cast<float>(height);
    return p;
}

} // namespace

void Tgraph_plate::SetCorners(const Tgraph_Pt3& a, const Tgraph_Pt3& b, const Tgraph_Pt3& c,
                              const Tgraph_Pt3& d) {
    corners = {a, b, c, d};
}

// Turns the corners by rotation about the vertical line through x = cx, depth 0, then tilts them
// and drops the depth. Angles are in radians. With both at 0, x stays and the projected y is the
// height. The corners themselves are not changed, so a plate can be projected again with other
// angles.
void Tgraph_plate::Project(double rotation, double tilt, double cx) {
    const double sa = std::sin(rotation);
    const double ca = std::cos(rotation);
    const double sb = std::sin(tilt);
    const double cb = std::cos(tilt);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Tgraph_Pt3& w = corners[i];
        const double u = w.x - cx;
        const double d = sa * u + ca * w.y;
        projected[i].x = static_cast<float>(cx + ca * u - sa * w.y);
        projected[i].y = static_cast<float>(cb * w.z - sb * d);
        projected[i].z = 0.0F;
    }
}

// Works on the result of Project, which has to run first. The sign of y is turned because canvas y
// grows downwards: larger projected heights come out further up.
TPoint Tgraph_plate::ScreenPoint(int corner) const {
    const Tgraph_Pt3& p = projected[static_cast<std::size_t>(corner)];
    return {ChartTrunc(static_cast<double>(p.x) + 0.5), ChartTrunc(0.5 - p.y)};
}

void Tgraph_plate::Fill(TCanvas& canvas, TColor brushColor, TColor penColor) {
    canvas.Pen.Color = penColor;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = brushColor;
    canvas.Brush.Style = bsSolid;
    const TPoint points[4] = {ScreenPoint(0), ScreenPoint(1), ScreenPoint(2), ScreenPoint(3)};
    canvas.Polygon(points, 3);
}

void Tgraph_plate::DrawOutline(TCanvas& canvas, TColor penColor) {
    canvas.Pen.Color = penColor;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    const TPoint last = ScreenPoint(3);
    canvas.MoveTo(last.x, last.y);
    for (int i = 0; i < 4; ++i) {
        const TPoint p = ScreenPoint(i);
        canvas.LineTo(p.x, p.y);
    }
}

// The arguments come in the order x, height, depth. Corners 0 to 3 lie at depth y0 and 4 to 7 at
// y1, so corner i + 4 is corner i moved in depth.
Tgraph_cube::Tgraph_cube(double x0, double x1, double h0, double h1, double y0, double y1) {
    corner[0] = CubePoint(x0, y0, h1);
    corner[1] = CubePoint(x1, y0, h1);
    corner[2] = CubePoint(x1, y0, h0);
    corner[3] = CubePoint(x0, y0, h0);
    corner[4] = CubePoint(x0, y1, h1);
    corner[5] = CubePoint(x1, y1, h1);
    corner[6] = CubePoint(x1, y1, h0);
    corner[7] = CubePoint(x0, y1, h0);
    MakePlates();
}

// The corners of a plate go round its edge; a diagonal order would make the polygon cross itself.
// The plates hold copies, so a changed corner needs this call again.
void Tgraph_cube::MakePlates() {
    const auto& c = corner;
    plate[kLeft].SetCorners(c[0], c[4], c[7], c[3]);
    plate[kBack].SetCorners(c[4], c[5], c[6], c[7]);
    plate[kTop].SetCorners(c[0], c[4], c[5], c[1]);
    plate[kRight].SetCorners(c[1], c[5], c[6], c[2]);
    plate[kFront].SetCorners(c[0], c[1], c[2], c[3]);
    plate[kBottom].SetCorners(c[3], c[7], c[6], c[2]);
}

TColor Tgraph_cube::ShiftColor(TColor color, int delta) {
    // The leading :: picks the free function; without it the method would call itself.
    return ::ShiftColor(color, delta);
}

// Styles 0 and 1 paint opposite faces: 0 the left, back and bottom as walls behind the data, 1 the
// right, front and top as a solid box. Style 2 outlines the faces of style 1. There is no depth
// test, so later faces cover earlier ones. Any other style draws nothing.
void Tgraph_cube::Draw(TCanvas& canvas, double rotation, double tilt, int cx, TColor color,
                       int style) {
    for (int face : {kRight, kFront, kTop, kLeft, kBack, kBottom}) {
        plate[face].Project(rotation, tilt, cx);
    }
    const TColor dark = DarkColor(color);
    const TColor light = LightColor(color);
    switch (style) {
    case 0:
        plate[kLeft].Fill(canvas, dark, dark);
        plate[kBack].Fill(canvas, color, color);
        plate[kBottom].Fill(canvas, light, light);
        break;
    case 1:
        plate[kRight].Fill(canvas, dark, dark);
        plate[kFront].Fill(canvas, color, clBlack);
        plate[kTop].Fill(canvas, light, clBlack);
        break;
    case 2:
        plate[kRight].DrawOutline(canvas, dark);
        plate[kFront].DrawOutline(canvas, dark);
        plate[kTop].DrawOutline(canvas, dark);
        break;
    default:
        break;
    }
}
