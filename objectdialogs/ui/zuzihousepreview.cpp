// The house dialog's preview (the house from the CAD view's viewpoint, in
// roof-plan mode with the modules of its plan arrays) and what the house
// needs before the roof-plan editor gets it. The preview is drawn in the
// paint event only and stores nothing.

#include "objectdialogs/ui/zuzihousefrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/rect.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "objectdialogs/previewprojection.h"
#include "roofplan/fpanel.h"

#include <algorithm>
#include <cmath>

void TZuzi_House_frm::DrawHousePreview(TCanvas& canvas, const TRect& rect) {
    std::vector<Tplate> plates = PreviewPlates(canvas, rect, true);
    const std::size_t own = plates.size();
    if (own == 0) {
        return;
    }
    THouse* h = Current();
    if (h->IsPlanMode) {
        for (int j = 0; j < h->Plan.GetPanelCount(); ++j) {
            int32_t count = 0;
            int32_t face = -1;
            std::vector<const Tplate*> modules;
            if (h->GetRoofModuleArray(j, count, modules, face)) {
                for (const Tplate* module : modules) {
                    plates.push_back(*module);
                }
            }
        }
    }
    TPreviewProjection view;
    if (!ProjectPreviewPlates(plates, document_.GetViewAzimuth(), document_.GetViewElevation(),
                              rect, view)) {
        return;
    }
    const bool frames = document_.IsModuleVisible();
    DrawPreviewPlates(canvas, plates, view, *colors_, [&](std::size_t k, const Tplate& plate) {
        if (!frames || k < own || plate.GetPointCount() < 4) {
            return;
        }
        // The module's frame: from its second and its fourth corner to its third.
        canvas.Pen.Color = colors_->PanelFrame;
        canvas.Pen.Width = 1;
        const TPoint corner = PreviewPixel(view, plate.GetViewPoint(2));
        for (const int from : {1, 3}) {
            const TPoint p = PreviewPixel(view, plate.GetViewPoint(from));
            canvas.MoveTo(p.x, p.y);
            canvas.LineTo(corner.x, corner.y);
        }
    });
}

void TZuzi_House_frm::PrepareForPlanEditor(THouse& house) {
    using ObjectDialogs::RoundTiltDown;
    const auto guarded = [](double tilt) {
        return RoundTiltDown(std::clamp(tilt, Thouse_base::kMinTilt, Thouse_base::kMaxTilt));
    };
    house.SetRoofTilt(guarded(house.RoofTilt));
    house.SetRoofTiltLeft(guarded(house.RoofTiltLeft));
    house.SetRoofTiltRight(guarded(house.RoofTiltRight));
}
