/*
 * Draws a ground grid by projecting the two ends of each line to the screen and writing its value
 * near one of them. The view angle is first reduced to a sector, which selects the window edge for
 * the labels of each line family. A rounded step then fixes the range of lines, and two loops draw
 * the families, line first and label after it. Step and line values are in display units (metres
 * or feet), while ranges and projected points are in metres, with r converting between them.
 */
#include "cadview/scalegrid.h"

#include "cadview/caddrawer.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/numutil.h"
#include "core/tolerance.h"
#include "core/unitconverter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr double kEps = 0.0004;
constexpr double kFoot = 0.3048;
constexpr TColor kNorthSouthLine = 0xFF8080;
constexpr TColor kNorthSouthLabel = 0xFFC8C8;
constexpr TColor kEastWestLine = 0x008000;
constexpr TColor kEastWestLabel = 0x96FF96;

enum TEdge { kBottom, kLeft, kTop, kRight, kNone };

// The label edges by sector for north-south and east-west lines.
constexpr TEdge kNorthSouthEdge[5] = {kBottom, kLeft, kTop, kRight, kNone};
constexpr TEdge kEastWestEdge[5] = {kLeft, kTop, kRight, kBottom, kNone};

// Converting a double beyond the int range is undefined, so far-off ends are first limited to a
// billion, which a 32-bit int holds.
int Trunc(double v) {
    return static_cast<int>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

std::string FormatScaleFixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(decimals, 0), v);
    std::string text = buffer;
    // With 0 decimals, -0.04 prints as "-0": it holds nothing but minus, zero and point, so the
    // sign goes. "-0.5" holds a 5 and keeps it.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1); // no minus sign on a value that rounds to zero
    }
    return text;
}

struct TGridLine {
    TPoint2 first;
    TPoint2 second; // the south end of a north-south line, the west end of an east-west one
};

} // namespace

void DrawScaleGridOnCanvas(TCanvas& canvas, const TCadDrawer& drawer, const TColorSetting& colors,
                           const UnitConverter::TUnitConverter& units, int u) {
    canvas.Brush.Style = bsClear;
    canvas.Font.SetHeight(-u);

    double alpha = drawer.GetViewAngles().x;
    const double beta = drawer.GetViewAngles().y;
    // Brush and font height are already set here, so they stay changed on this exit too.
    if (!std::isfinite(alpha) || !std::isfinite(beta)) {
        return; // no view loaded
    }
    // fmod leaves an angle strictly between -360 and 360, so one turn at most is added or taken
    // off: -300 becomes 60.
    alpha = std::fmod(alpha, 360.0);
    while (alpha < -45) {
        alpha += 360;
    }
    while (alpha > 315) {
        alpha -= 360;
    }
    // Alpha 100 gives 145.0004 / 90, sector 1: north-south labels go to the left edge and
    // east-west ones to the top. kEps lifts an angle just under a boundary into the next sector.
    const int sector = std::clamp(static_cast<int>((alpha + 45 + kEps) / 90), 0, 4);

    const double r = units.IsMetric() ? 1.0 : kFoot;
    const double M = std::max(drawer.GetViewWidth(), drawer.GetViewHeight());
    // M is in metres and step in display units: 80 m gives 10 in metric and about 32.8 in feet
    // before rounding.
    double step = M / r * 0.125;
    double unused = 0.0;
    RoundToNiceStep(step, unused);
    // A zero step would divide by zero below and never advance the loops; the negated test also
    // catches NaN.
    if (!(step > 0) || !std::isfinite(step)) {
        return;
    }
    const TPoint2 centre = drawer.GetViewCentre();
    // The bounds are widened to whole steps, so lines fall on multiples of step. With M 80,
    // centre.x 13 and a metric step of 10, x0 is -110 and x1 is 140.
    const double x0 = std::floor((centre.x - 1.5 * M) / step / r) * step * r;
    const double x1 = std::ceil((centre.x + 1.5 * M) / step / r) * step * r;
    const double y0 = std::floor((centre.y - 1.5 * M) / step / r) * step * r;
    const double y1 = std::ceil((centre.y + 1.5 * M) / step / r) * step * r;

    const double a = alpha * std::numbers::pi / 180.0;
    const double b = beta * std::numbers::pi / 180.0;
    const double sx = drawer.GetScaleX();
    const double sy = drawer.GetScaleY();
    const TPoint2 origin = drawer.GetOrigin();
    // Turns a ground point about the view centre by alpha, then shortens its depth by the sine of
    // beta. At beta 0 that sine is 0 and the whole grid falls on one horizontal line.
    auto toScreen = [&](double x, double y) {
        const double dx = x - centre.x;
        const double dy = -y + centre.y;
        const double vx = centre.x + std::cos(a) * dx - std::sin(a) * dy;
        const double m = std::sin(a) * dx + std::cos(a) * dy;
        const double vy = -std::sin(b) * m + centre.y;
        return TPoint2(origin.x + sx * vx, origin.y + sy * vy);
    };
    const double width = drawer.GetRect().right;
    const double height = drawer.GetRect().bottom;
    const int charWidth = canvas.TextWidth("0");

    auto label = [&](const TGridLine& line, TEdge edge, double g, TColor colour) {
        std::string text;
        // Repeated adding of step can leave a tiny remainder where 0 is meant.
        if (std::fabs(g) < kEps) {
            text = "0";
        } else {
            int digits = 0;
            int characters = 0;
            int decimals = 0;
            GetAxisLabelWidth(step, g, digits, characters, decimals, charWidth);
            text = units.IsMetric() ? FormatScaleFixed(g, decimals) : units.LengthToString(g * r);
        }
        const int w = canvas.TextWidth(FormatScaleFixed(g, 0));
        const TPoint2& p = line.first;
        const TPoint2& q = line.second;
        TPoint2 at;
        // When the south or west end is itself in the window, the line does not reach the edge
        // there, so the value goes at that end.
        if (q.x >= 0 && q.x <= width && q.y >= 0 && q.y <= height) {
            at = q;
        } else if (edge == kBottom || edge == kTop) {
            const double e = edge == kBottom ? height : 0.0;
            // The edge must lie strictly between the two ends; this also keeps the division below
            // away from zero.
            if (IsEqualCoarse(p.y, q.y) || !(e > std::min(p.y, q.y) + kEps) ||
                !(e < std::max(p.y, q.y) - kEps)) {
                return;
            }
            // For p (100, 200), q (300, 1000) and a bottom edge at 600, x is 100 + 400 * 200 / 800
            // = 200.
            const double x = p.x + (e - p.y) * (q.x - p.x) / (q.y - p.y);
            at = edge == kBottom ? TPoint2(x - w / 2, e - (u + 5)) : TPoint2(x - w / 2, e + 2);
        } else if (edge == kLeft || edge == kRight) {
            const double e = edge == kLeft ? 0.0 : width;
            if (IsEqualCoarse(p.x, q.x) || !(e > std::min(p.x, q.x) + kEps) ||
                !(e < std::max(p.x, q.x) - kEps)) {
                return;
            }
            const double y = p.y + (e - p.x) * (q.y - p.y) / (q.x - p.x);
            at = edge == kLeft ? TPoint2(e + 2, y - u / 2) : TPoint2(e - (w + 5), y - u / 2);
        } else {
            return;
        }
        // The crossing can lie beyond the corner of the window, in which case the line stays
        // without a value.
        if (at.x > -kEps && at.x < width + kEps && at.y > -kEps && at.y < height + kEps) {
            TextOutFormatOnColor(canvas, Trunc(at.x), Trunc(at.y), colour, colors.CadBack, "%s",
                                 text.c_str());
        }
    };
    auto drawLine = [&](const TGridLine& line) {
        DrawStyledLine(canvas, Trunc(line.first.x + 0.5), Trunc(line.first.y + 0.5),
                       Trunc(line.second.x + 0.5), Trunc(line.second.y + 0.5));
    };

    // The range holds a few dozen lines by construction; the count guards
    // against a step lost in rounding at huge coordinates.
    const int maxLines = 1000;
    // DrawStyledLine is given no colour, so the style has to be set before each family.
    SetLineStyle(6, 1, kNorthSouthLine);
    int n = 0;
    // kEps keeps the last line when the summed value ends slightly above x1.
    for (double g = x0 / r; x1 + kEps > g * r && n < maxLines; g += step, ++n) {
        const TGridLine line{toScreen(g * r, y1), toScreen(g * r, y0)};
        drawLine(line);
        label(line, kNorthSouthEdge[sector], g, kNorthSouthLabel);
    }
    SetLineStyle(6, 1, kEastWestLine);
    n = 0;
    for (double g = y0 / r; y1 + kEps > g * r && n < maxLines; g += step, ++n) {
        const TGridLine line{toScreen(x1, g * r), toScreen(x0, g * r)};
        drawLine(line);
        label(line, kEastWestEdge[sector], g, kEastWestLabel);
    }
}
