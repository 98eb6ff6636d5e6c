// The house dialog's preview (the house from the CAD view's viewpoint, in
// roof-plan mode with the modules of its plan arrays) and what the house
// needs before the roof-plan editor gets it. The preview is drawn in the
// paint event only and stores nothing.

#include "objectdialogs/ui/zuzihousefrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/rect.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "objectdialogs/previewprojection.h"
#include "roofplan/fpanel.h"

#include <algorithm>
#include <cmath>

namespace {
namespace zuzihousepreview_detail {

constexpr TColor kHousePreviewFrame = 0xC0C0C0; // clSilver

} // namespace zuzihousepreview_detail
} // namespace

using namespace zuzihousepreview_detail;

void TZuzi_House_frm::DrawHousePreview(TCanvas& canvas, const TRect& rect) {
    const TColor back = colors_ ? colors_->CadBack : clWhite;
    FillRectWithFrame(canvas, kHousePreviewFrame, 1, back, bsSolid, rect);
    THouse* h = Current();
    if (!h || !colors_ || !ValidateCurrentObject(false)) {
        return;
    }
    h->MakePlates(Index(), colors_);
    std::vector<Tplate> plates(h->Plates.begin(), h->Plates.begin() + std::max(h->PlateCount, 0));
    const std::size_t own = plates.size();
    if (own == 0) {
        return;
    }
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
