// Roofs and roof faces on the plan canvas.

#include "core/dvkcanvas.h"
#include "roofplan/yane.h"

#include <cmath>
#include <functional>

namespace {
namespace yanedraw_detail {

constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kWhite = 0xFFFFFF;
constexpr int kMarkerSize = 4;

// Pen widths are fractions of a fortieth of a metre on screen.
int Width(const TPlanView& view, double factor) {
    // The cast truncates: at a scale of 100 a factor of 3.5 gives 8.75 and so 8 pixels, and at
    // scales below about 11.4 it gives 0.
    return static_cast<int>(factor * 0.025 * view.scale);
}

void DrawEdgeDimensions(TDvkCanvas& canvas, const Tplate& plate) {
    plate.DrawDimensions(canvas, true, kRed, 0.5, -0.3, 1.0);
}

// The areas are stored in the face's plane frame, so the caller passes in the mapping to the frame
// it draws in. The mapping returns a changed copy, which leaves the face's own areas untouched.
void DrawAreaList(TDvkCanvas& canvas, const TPlanView& view, const std::vector<Tplate>& areas,
                  const std::function<Tplate(const Tplate&)>& place) {
    for (const Tplate& area : areas) {
        place(area).DrawOnCanvas(canvas, kBlue, Width(view, 3.5), kSilver, bsSolid, clNoColor);
    }
}

} // namespace yanedraw_detail
} // namespace

Tplate TYanemen::AreaOnPlan(const Tplate& area) const {
    Tplate placed = area;
    TPoint3* view = placed.EditViewPoints();
    for (int32_t i = 0; i < placed.GetPointCount(); ++i) {
        // Two steps: the slope length is shortened to its horizontal distance, then the turned
        // frame's shift and rotation are undone.
        const TPoint2 p = TurnedToPlan(PlaneToTurned(TPoint2(view[i].x, view[i].y)));
        view[i].x = p.x;
        view[i].y = p.y;
    }
    return placed;
}

void TYane::Draw(TDvkCanvas& canvas, const TPlanView& view, bool drawSelected,
                 const std::vector<TPoint2>* houseMarkers) const {
    using namespace yanedraw_detail;
    // After a refused SetOutline the outline can still hold the rejected polygon, so the number
    // has to be tested as well as the vertex count.
    if (roof_no < 0 || outline.GetPointCount() < 3) {
        return;
    }
    const double s = 0.025 * view.scale;
    // Rounded to the nearest pixel, unlike Width: at a scale of 100, 7.5 becomes 8.
    outline.DrawOnCanvas(canvas, kBlue, static_cast<int>(3.0 * s + 0.5),
                         drawSelected ? kRed : kSilver, bsFDiagonal, kWhite);
    if (view.showDimensions && view.dimensionStyle == 1) {
        DrawEdgeDimensions(canvas, outline);
    }
    // The faces go over the roof's outline and the obstacles over the installable areas; the
    // markers come last so that nothing here covers them.
    for (const auto& face : faces_) {
        if (face->outline) {
            face->outline->DrawOnCanvas(canvas, kRed, Width(view, 3.5), kWhite, bsClear, kWhite);
        }
        if (view.showInstallableArea) {
            const auto place = [&](const Tplate& area) { return face->AreaOnPlan(area); };
            DrawAreaList(canvas, view, face->installable_areas, place);
            DrawAreaList(canvas, view, face->obstacles, place);
        }
    }
    if (drawSelected || selected) {
        outline.DrawMarkers(canvas, 1, kMarkerSize, kRed, 1, kRed, bsSolid);
        if (houseMarkers) {
            for (const TPoint2& p : *houseMarkers) {
                canvas.MarkerWorld(p.x, p.y, kMarkerSize, kBlue, 1, kBlue, bsSolid);
            }
        }
    }
}

void TYanemen::Draw(TDvkCanvas& canvas, const TPlanView& view) const {
    using namespace yanedraw_detail;
    if (!turned_plate) {
        return;
    }
    turned_plate->DrawOnCanvas(canvas, kRed, Width(view, 3.5), kWhite, bsClear, kWhite);
    if (view.showInstallableArea) {
        // The plane and turned frames share their x axis and both start at (0, 0), so shortening y
        // is enough to lay the areas over the turned plate.
        const double c = std::cos(tilt);
        const auto place = [c](const Tplate& area) {
            Tplate placed = area;
            TPoint3* points = placed.EditViewPoints();
            for (int32_t i = 0; i < placed.GetPointCount(); ++i) {
                points[i].y *= c;
            }
            return placed;
        };
        DrawAreaList(canvas, view, installable_areas, place);
        DrawAreaList(canvas, view, obstacles, place);
    }
    if (view.showDimensions && view.dimensionStyle == 1) {
        DrawEdgeDimensions(canvas, *turned_plate);
    }
}

void TYanemen::DrawAreas(TDvkCanvas& canvas, const TPlanView& view) const {
    using namespace yanedraw_detail;
    const double c = std::cos(tilt);
    // Subtracting the offset undoes the shift to the origin but not the rotation. With an offset
    // of (-2, -5) and a tilt of 60 degrees, the plane point (1, 4) is drawn at (3, 7).
    const TPoint2 back = turned_offset;
    const auto place = [c, back](const Tplate& area) {
        Tplate placed = area;
        TPoint3* points = placed.EditViewPoints();
        for (int32_t i = 0; i < placed.GetPointCount(); ++i) {
            points[i].x -= back.x;
            points[i].y = points[i].y * c - back.y;
        }
        return placed;
    };
    DrawAreaList(canvas, view, installable_areas, place);
    DrawAreaList(canvas, view, obstacles, place);
}
