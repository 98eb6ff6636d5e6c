// Drawing of a PV array beyond its plates: the name label, the borders
// between the modules, the modules in their wiring colours and the preview
// picture of the array dialogs. Everything goes to a plain canvas in pixels;
// a view point (x, y) maps to (trunc(ox + sx x + 0.5), trunc(oy + sy y + 0.5)).
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "geometry/platedraw.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "platform/codec.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Degrees to radians, for the view angles of the preview.
constexpr double kPreviewDegree = 3.141592653589793 / 180.0;

// Scale and offset per axis. The preview passes a negative sy, because view y grows upwards and
// canvas y downwards.
struct TScreenMap {
    double sx, ox, sy, oy;

    TPoint operator()(const TPoint2& p) const {
        // The cast cuts off the fraction, so adding 0.5 first rounds positive positions to the
        // nearest pixel: 10.6 becomes 11, 10.4 stays 10.
        return TPoint{static_cast<int32_t>(ox + sx * p.x + 0.5),
                      static_cast<int32_t>(oy + sy * p.y + 0.5)};
    }
};

// Reads the view points as they stand, so the plate must already have been rotated for the view
// being drawn.
TPoint2 ViewXY(const Tplate& plate, int i) {
    const TPoint3& v = plate.GetViewPoint(i);
    return TPoint2(v.x, v.y);
}

TPoint2 Lerp(const TPoint2& a, const TPoint2& b, double f) {
    return a + (b - a) * f;
}

// Colour and width come from the last SetLineStyle call, which the caller has to make first.
void Line(TCanvas& canvas, const TScreenMap& map, const TPoint2& a, const TPoint2& b) {
    const TPoint p = map(a);
    const TPoint q = map(b);
    DrawStyledLine(canvas, p.x, p.y, q.x, q.y);
}

// The corners of one row of a free-row or rhombus outline, and its modules.
struct TRowCorners {
    TPoint2 topLeft, topRight, bottomLeft, bottomRight;
    int modules = 0;
};

} // namespace

// Rows of the outline plate from the top (list order), from its view points.
static std::vector<TRowCorners> OutlineRows(const Tpanel& panel, const Tplate& plate) {
    // The result stays empty for other shapes and when the outline's point count does not fit the
    // row count. Callers then draw no rows, and no point is read out of range.
    std::vector<TRowCorners> rows;
    const int count = plate.GetPointCount();
    if (panel.ArrayShape == PANEL_HISI) {
        const int v = panel.ModuleNumberVertical;
        if (v <= 0 || count != 4 * v) {
            return rows;
        }
        for (int j = 0; j < v; ++j) {
            // The outline runs down the right side with two points per row, then up the left side,
            // so the left index counts backwards. With v = 3, the top row has points 0 and 1 on
            // the right, 11 and 10 on the left; the bottom row has 4 and 5, 7 and 6.
            const int left = 2 * v + 2 * (v - 1 - j);
            rows.push_back({ViewXY(plate, left + 1), ViewXY(plate, 2 * j), ViewXY(plate, left),
                            ViewXY(plate, 2 * j + 1), panel.ModuleNumberHorizontal});
        }
        return rows;
    }
    if (panel.ArrayShape != PANEL_NINI) {
        return rows;
    }
    const int m = panel.FreeRowCount;
    if (m <= 0) {
        return rows;
    }
    // FreeRowModules starts with the top row, the same order as j.
    auto n = [&](int j) { return panel.FreeRowModules[static_cast<std::size_t>(j)]; };
    switch (panel.FreeArrayJustification) {
    case PANEL_LEFT: {
        // The straight left edge has just its two end points, first and last in the outline; the
        // right side has two per row. The left corners are therefore interpolated, which relies on
        // rows of equal height. With m = 4, row 1 lies between 1/4 and 2/4 of the left edge and
        // has points 3 and 4 on the right.
        if (count != 2 * m + 2) {
            return rows;
        }
        const TPoint2 top = ViewXY(plate, 0);
        const TPoint2 bottom = ViewXY(plate, 2 * m + 1);
        for (int j = 0; j < m; ++j) {
            rows.push_back({Lerp(top, bottom, static_cast<double>(j) / m), ViewXY(plate, 1 + 2 * j),
                            Lerp(top, bottom, static_cast<double>(j + 1) / m),
                            ViewXY(plate, 2 + 2 * j), n(j)});
        }
        break;
    }
    case PANEL_RIGHT: {
        if (count != 2 * m + 2) {
            return rows;
        }
        const TPoint2 bottom = ViewXY(plate, 0);
        const TPoint2 top = ViewXY(plate, 2 * m + 1);
        for (int j = 0; j < m; ++j) {
            // Here the outline starts at the bottom of the straight right edge and climbs the
            // stepped left side, so the row index is reversed. With m = 3, the top row has k = 2
            // and takes points 6 and 5.
            const int k = m - 1 - j;
            rows.push_back({ViewXY(plate, 2 + 2 * k), Lerp(top, bottom, static_cast<double>(j) / m),
                            ViewXY(plate, 1 + 2 * k),
                            Lerp(top, bottom, static_cast<double>(j + 1) / m), n(j)});
        }
        break;
    }
    default:
        // Centred rows step on both sides, so the outline is laid out like that of the rhombus,
        // but the module count differs from row to row.
        if (count != 4 * m) {
            return rows;
        }
        for (int j = 0; j < m; ++j) {
            const int left = 2 * m + 2 * (m - 1 - j);
            rows.push_back({ViewXY(plate, left + 1), ViewXY(plate, 2 * j), ViewXY(plate, left),
                            ViewXY(plate, 2 * j + 1), n(j)});
        }
        break;
    }
    return rows;
}

void Tpanel::DrawName(const TNameLabelView& view) const {
    if (!NameVisible || view.shadowLocusMode || !view.canvas || PlateCount <= 0) {
        return;
    }
    // Rotating changes the view points, so it is done on a copy and the array's own plate keeps
    // the view it was last given.
    Tplate label(Plates[0]);
    label.RotateView(view.azimuth, view.tilt, view.centreX, view.centreY);
    // The label is centred on the mean of up to four corners of the first plate, even if its
    // outline has more.
    const int n = std::min(label.GetPointCount(), 4);
    if (n <= 0) {
        return;
    }
    double cx = 0.0;
    double cy = 0.0;
    for (int i = 0; i < n; ++i) {
        cx += label.GetViewPoint(i).x;
        cy += label.GetViewPoint(i).y;
    }
    cx /= n;
    cy /= n;

    TCanvasFont& font = view.canvas->Font;
    font.Log.lfCharSet = ProgramState().FontCharset;
    font.Log.lfFaceName = ProgramState().FontName;
    font.SetHeight(-view.fontHeight);
    const int x = static_cast<int>(cx * view.scaleX + view.offsetX + 0.5);
    const int y = static_cast<int>(cy * view.scaleY + view.offsetY + 0.5);
    // The text width is estimated at 7 pixels per encoded byte, so a character of two bytes counts
    // double. A name of 6 bytes starts 21 pixels left of the centre.
    const int bytes = static_cast<int>(Platform::Codec::EncodedLength(Name));
    TextOutOutlined(*view.canvas, x - (bytes * 7) / 2, y - 7, view.textColor, Name);
}

// Works from the view points the plates already have and does not rotate them, so the scales and
// offsets must belong to that same view.
void Tpanel::DrawModuleFrames(TCanvas& canvas, double sx, double ox, double sy, double oy,
                              const TColorSetting* colours) const {
    if (PlateCount <= 0) {
        return;
    }
    const TScreenMap map{sx, ox, sy, oy};
    // The array's own frame colour also serves when no scheme is given.
    SetLineStyle(0, 1, IsOwnColor || !colours ? ColorOfFrame : colours->PanelFrame);
    if (HasModulePlates()) {
        for (int k = PlateCount - 1; k >= 0; --k) {
            const Tplate& plate = Plates[static_cast<std::size_t>(k)];
            if (plate.GetPointCount() < 4) {
                continue;
            }
            const TPoint2 v0 = ViewXY(plate, 0);
            const TPoint2 v1 = ViewXY(plate, 1);
            const TPoint2 v2 = ViewXY(plate, 2);
            const TPoint2 v3 = ViewXY(plate, 3);
            // On a parallelogram both sums land on v2, so the two lines are the edges v1 to v2 and
            // v3 to v2. For a unit square from v0 = (0,0) with v1 = (1,0) they meet at (1,1).
            Line(canvas, map, v1, v3 + (v1 - v0));
            Line(canvas, map, v0 + (v2 - v1), v1 + (v2 - v1));
        }
    } else if (ArrayShape == PANEL_KUKEI) {
        const Tplate& plate = Plates[0];
        const int h = ModuleNumberHorizontal;
        const int v = ModuleNumberVertical;
        if (plate.GetPointCount() >= 4) {
            const TPoint2 v0 = ViewXY(plate, 0);
            const TPoint2 v1 = ViewXY(plate, 1);
            const TPoint2 v2 = ViewXY(plate, 2);
            const TPoint2 v3 = ViewXY(plate, 3);
            // One plate covers the whole rectangle, so the inner borders are found by division.
            // Starting at 1 leaves out the outer edge and also keeps a count of 0 from dividing: h
            // = 4 gives lines at 1/4, 1/2 and 3/4.
            for (int i = 1; i < h; ++i) {
                const TPoint2 step = (v1 - v0) * (static_cast<double>(i) / h);
                Line(canvas, map, v0 + step, v3 + step);
            }
            for (int i = 1; i < v; ++i) {
                const TPoint2 step = (v2 - v1) * (static_cast<double>(i) / v);
                Line(canvas, map, v0 + step, v1 + step);
            }
        }
    } else {
        // Rows may differ in length and offset, so each gets its own top and bottom line and its
        // own dividers. The two ends of a row are not drawn here.
        for (const TRowCorners& row : OutlineRows(*this, Plates[0])) {
            Line(canvas, map, row.topLeft, row.topRight);
            Line(canvas, map, row.bottomLeft, row.bottomRight);
            for (int k = 1; k < row.modules; ++k) {
                const double f = static_cast<double>(k) / row.modules;
                Line(canvas, map, Lerp(row.bottomLeft, row.bottomRight, f),
                     Lerp(row.topLeft, row.topRight, f));
            }
        }
    }
    // The line style is shared drawing state; putting it back stops the frame colour from carrying
    // over into later lines.
    SetLineStyle(0, 1, 0);
}

void Tpanel::DrawModuleColors(TCanvas& canvas, double sx, double ox, double sy, double oy,
                              bool byCircuit) const {
    // The cells are cut out of one outline plate, so arrays with a plate per module are left
    // alone.
    if (PlateCount <= 0 || HasModulePlates()) {
        return;
    }
    const TScreenMap map{sx, ox, sy, oy};
    const Tplate& plate = Plates[0];
    const int count = std::clamp(GetModuleCount(), 0, kMaxModules);
    // Corners must follow the cell's edge round, or the polygon would cross itself. A cell with a
    // negative index keeps the plate's colour.
    auto fill = [&](int i, const TPoint2& a, const TPoint2& b, const TPoint2& c, const TPoint2& d) {
        const Tmodule& cell = Cell(i);
        const int index = byCircuit ? cell.CircuitIndex : cell.StringIndex;
        TColor colour = plate.color;
        if (index >= 0) {
            colour = byCircuit ? SeriesColorDark(index) : SeriesColorLight(index);
        }
        const TPoint corners[4] = {map(a), map(b), map(c), map(d)};
        FillPolygonNoFrame(canvas, 4, corners, colour);
    };
    if (ArrayShape == PANEL_KUKEI) {
        const int h = ModuleNumberHorizontal;
        const int v = ModuleNumberVertical;
        if (plate.GetPointCount() < 4 || h <= 0 || v <= 0) {
            return;
        }
        const TPoint2 v0 = ViewXY(plate, 0);
        const TPoint2 v1 = ViewXY(plate, 1);
        const TPoint2 v2 = ViewXY(plate, 2);
        // Cell 0 sits at v1; columns run towards v0 and rows towards v2, the numbering
        // AssignModuleGrid uses. With h = 5, cell 7 starts two steps across and one up.
        const TPoint2 across = (v0 - v1) * (1.0 / h);
        const TPoint2 up = (v2 - v1) * (1.0 / v);
        // Neighbouring cells get their shared corners from the same formula, so they meet on the
        // same pixels.
        auto corner = [&](int i, int g) { return v1 + across * i + up * g; };
        for (int i = 0; i < count; ++i) {
            const int column = i % h;
            const int row = i / h;
            fill(i, corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                 corner(column, row + 1));
        }
        return;
    }
    // Free rows and rhombus: cells from the lowest row up, left to right.
    const std::vector<TRowCorners> rows = OutlineRows(*this, plate);
    int i = 0;
    // OutlineRows lists the top row first but cells count from the bottom, hence the reverse walk.
    // i runs on from row to row and must not restart, or wiring colours would land on the wrong
    // modules.
    for (auto row = rows.rbegin(); row != rows.rend() && i < count; ++row) {
        for (int c = 0; c < row->modules && i < count; ++c, ++i) {
            const double f0 = static_cast<double>(c) / row->modules;
            const double f1 = static_cast<double>(c + 1) / row->modules;
            fill(i, Lerp(row->bottomLeft, row->bottomRight, f0),
                 Lerp(row->bottomLeft, row->bottomRight, f1), Lerp(row->topLeft, row->topRight, f1),
                 Lerp(row->topLeft, row->topRight, f0));
        }
    }
}

void Tpanel::DrawPreview(TCanvas& canvas, int left, int top, int right, int bottom,
                         const TColorSetting& colours, const TPanelHostLookup* document,
                         bool stretch) const {
    // Making and rotating plates changes the array, so all of it happens on a copy.
    auto copy = std::make_unique<Tpanel>(*this);
    copy->TiltExtension = false;
    FillRectWithFrame(canvas, PaletteColor(7), 1, colours.PlacingBack, bsSolid,
                      TRect(left, top, right, bottom));
    // The angles are cut to whole degrees before conversion: a direction of 30.7 gives -30, a tilt
    // of 22.5 gives 67.
    const double azimuth = std::trunc(-Direction) * kPreviewDegree;
    const double elevation = std::trunc(90.0 - Tilt) * kPreviewDegree;

    if (ArrayShape == PANEL_BARA) {
        // Scattered modules get their places from the house, so the copied plates are dropped and
        // asked for anew. Without a house or a document, just the background remains.
        copy->ClearPlates();
        if (HostKind == CAD_HOUSE && document) {
            std::vector<Tplate> plates;
            int32_t roofFace = -1;
            // The plates must match the modules in number; otherwise none are made and the preview
            // stays empty.
            if (document->GetHostModulePlates(HostId, HostItem, plates, roofFace) &&
                !plates.empty() && static_cast<int>(plates.size()) == copy->GetModuleCount()) {
                // These pointers refer into plates, which must not grow or go away before
                // MakeRoofPlanPlates returns.
                std::vector<const Tplate*> sources;
                for (const Tplate& plate : plates) {
                    sources.push_back(&plate);
                }
                copy->MakeRoofPlanPlates(0, &colours, sources, roofFace);
            }
        }
    } else {
        copy->MakePlates(0, &colours);
    }
    if (copy->PlateCount <= 0) {
        return;
    }
    const TPlateDrawModes modes;
    const TColor frame = IsOwnColor ? ColorOfFrame : colours.PanelFrame;
    if (copy->HasModulePlates()) {
        double minX = 0.0;
        double minY = 0.0;
        // Tells the first plate with points from the later ones, so that the starting zeros do not
        // count as a minimum.
        bool any = false;
        for (int i = 0; i < copy->PlateCount; ++i) {
            Tplate& plate = copy->Plates[static_cast<std::size_t>(i)];
            plate.RotateView(azimuth, elevation, 0.0, 0.0);
            if (plate.GetPointCount() == 0) {
                continue;
            }
            minX = any ? std::min(minX, plate.GetMinX()) : plate.GetMinX();
            minY = any ? std::min(minY, plate.GetMinY()) : plate.GetMinY();
            any = true;
        }
        double extent = std::max(ArrayWidth, ArrayDepth);
        // Keeps an array without size from dividing by zero below.
        if (std::fabs(extent) < 0.0004) {
            extent = 1.0;
        }
        // The larger side fills two thirds of the picture's width: 300 pixels and an extent of 10
        // give 20 pixels per unit.
        const double s = (right - left) * 2.0 / 3.0 / extent;
        double ox = (left + right) / 2.0 - (minX + ArrayWidth / 2.0) * s;
        // The sign differs from ox because y is drawn with -s; this way the middle of the depth
        // lands on the middle of the picture.
        const double oy = (top + bottom) / 2.0 + (minY + ArrayDepth / 2.0) * s;
        if (ArrayShape == PANEL_HISI && RhombusDirection == rdLeft) {
            // Moves a left-leaning rhombus right by half its row offsets added up: with a
            // difference of 1 and 5 rows, by 2 cell widths.
            ox += s * CellWidth() * 0.5 * RhombusDifference * (ModuleNumberVertical - 1);
        }
        // Plates are drawn from last to first, so the first ends on top where they overlap. Each
        // outline follows its own fill, which would otherwise cover it.
        for (int i = copy->PlateCount - 1; i >= 0; --i) {
            const Tplate& plate = copy->Plates[static_cast<std::size_t>(i)];
            plate.Draw(canvas, s, ox, -s, oy, colours, modes);
            plate.DrawOutline(canvas, s, ox, -s, oy, frame, 1, psSolid, modes);
        }
        return;
    }
    Tplate& outline = copy->Plates[0];
    // Must come before the extents are read and before DrawModuleFrames, which uses the view
    // points of this same plate.
    outline.RotateView(azimuth, elevation, 0.0, 0.0);
    const auto [sx, sy] = FitPreviewScale(outline.GetMaxX(), outline.GetMinX(), outline.GetMaxY(),
                                          outline.GetMinY(), stretch, left, top, right, bottom);
    const double ox = (left + right) / 2.0 - (outline.GetMinX() + outline.GetMaxX()) * sx / 2.0;
    const double oy = (top + bottom) / 2.0 - (outline.GetMinY() + outline.GetMaxY()) * sy / 2.0;
    // The fill goes first, then the inner borders, then the outer edge, so that no line is painted
    // over.
    outline.Draw(canvas, sx, ox, sy, oy, colours, modes);
    copy->DrawModuleFrames(canvas, sx, ox, sy, oy, &colours);
    outline.DrawOutline(canvas, sx, ox, sy, oy, frame, 1, psSolid, modes);
}

std::pair<double, double> FitPreviewScale(double maxX, double minX, double maxY, double minY,
                                          bool stretch, int left, int /*top*/, int right,
                                          int /*bottom*/) {
    // Both scales come from the width alone; the height of the picture plays no part. With 300
    // pixels and an object of 10 by 4, m is 200: the result is 20 and -20, or 20 and -50 when
    // stretched. The second is negative to turn view y upwards on the canvas.
    const double m = (right - left) * 2.0 / 3.0;
    double h = maxX - minX;
    double l = maxY - minY;
    // A side of almost no length, such as an array seen edge on, counts as 1 so that the division
    // stays finite.
    if (std::fabs(h) < 0.0004) {
        h = 1.0;
    }
    if (std::fabs(l) < 0.0004) {
        l = 1.0;
    }
    if (!stretch) {
        const double larger = std::max(h, l);
        return {m / larger, -m / larger};
    }
    return {m / h, -m / l};
}
