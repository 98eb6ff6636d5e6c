// The building dialog's preview: the building and the PV arrays it hosts as
// seen from the CAD view's viewpoint, with the arrays' module grids while the
// document shows modules. Drawn in the paint event only; it stores nothing.

#include "objectdialogs/ui/zuzibillfrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/rect.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "objectdialogs/previewprojection.h"

#include <algorithm>
#include <cmath>

namespace {
namespace zuzibillpreview_detail {

// A plate of the preview with the module grid it carries (none: 0 x 0).
struct TBillPreviewRecord {
    int Plate;
    int Columns;
    int Rows;
    bool Module;
};

} // namespace zuzibillpreview_detail
} // namespace

using namespace zuzibillpreview_detail;

void TZuzi_Bill_frm::DrawBuildingPreview(TCanvas& canvas, const TRect& rect) {
    std::vector<Tplate> plates = PreviewPlates(canvas, rect, true);
    if (plates.empty()) {
        return;
    }
    const Tbuild* b = Current();
    std::vector<TBillPreviewRecord> records;
    for (int i = 0; i < static_cast<int>(plates.size()); ++i) {
        records.push_back({i, 1, 1, false});
    }
    for (int a = 0; a < entries_.PanelCount(); ++a) {
        Tpanel& panel = entries_.PanelAt(a);
        if (panel.HostKind != 0 || panel.HostId != b->Id) {
            continue;
        }
        panel.MakePlates(a, colors_);
        for (int i = 0; i < std::max(panel.PlateCount, 0); ++i) {
            records.push_back({static_cast<int>(plates.size()), panel.ModuleNumberHorizontal,
                               panel.ModuleNumberVertical, true});
            plates.push_back(panel.Plates[static_cast<std::size_t>(i)]);
        }
    }

    TPreviewProjection view;
    if (!ProjectPreviewPlates(plates, document_.GetViewAzimuth(), document_.GetViewElevation(),
                              rect, view)) {
        return;
    }
    const bool grids = document_.IsModuleVisible();
    const auto between = [](const TPoint3& a, const TPoint3& c, double t) {
        return TPoint3(a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, a.z + (c.z - a.z) * t);
    };
    DrawPreviewPlates(canvas, plates, view, *colors_, [&](std::size_t k, const Tplate& plate) {
        const TBillPreviewRecord& record = records[k];
        if (!grids || !record.Module || plate.GetPointCount() < 4 || record.Columns <= 0 ||
            record.Rows <= 0) {
            return;
        }
        canvas.Pen.Color = colors_->PanelFrame;
        canvas.Pen.Width = 1;
        const TPoint3& p0 = plate.GetViewPoint(0);
        const TPoint3& p1 = plate.GetViewPoint(1);
        const TPoint3& p2 = plate.GetViewPoint(2);
        const TPoint3& p3 = plate.GetViewPoint(3);
        const auto line = [&](const TPoint3& a, const TPoint3& b) {
            const TPoint from = PreviewPixel(view, a);
            const TPoint to = PreviewPixel(view, b);
            canvas.MoveTo(from.x, from.y);
            canvas.LineTo(to.x, to.y);
        };
        // Columns + 1 lines across the rows, rows + 1 lines along them.
        for (int c = 0; c <= record.Columns; ++c) {
            const double t = static_cast<double>(c) / record.Columns;
            line(between(p0, p1, t), between(p3, p2, t));
        }
        for (int r = 0; r <= record.Rows; ++r) {
            const double t = static_cast<double>(r) / record.Rows;
            line(between(p0, p3, t), between(p1, p2, t));
        }
    });
}
