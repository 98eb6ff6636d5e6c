// The house dialog's preview (the house from the CAD view's viewpoint, in
// roof-plan mode with the modules of its plan arrays) and its link to the
// roof-plan editor. The preview is drawn in the paint event only and stores
// nothing.

#include "objectdialogs/ui/zuzihousefrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/rect.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "model/pvmodule.h"
#include "objectdialogs/previewprojection.h"
#include "roofplan/fpanel.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {
namespace zuzihousepreview_detail {

constexpr TColor kHousePreviewFrame = 0xC0C0C0; // clSilver

} // namespace zuzihousepreview_detail
} // namespace

using namespace zuzihousepreview_detail;

void TZuzi_House_frm::SetPlanEditor(std::function<bool(THouse& house)> editor) {
    planEditor_ = std::move(editor);
    Fsz_set_btn->setToolTip(planEditor_ ? QString()
                                        : QString::fromStdString(DialogUnavailableText()));
    UpdateInputModeControls();
}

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

void TZuzi_House_frm::Fsz_set_btnClick() {
    THouse* h = Current();
    if (!h || !planEditor_) {
        return;
    }
    StoreCurrentObject();
    using ObjectDialogs::RoundTiltDown;
    const auto guarded = [](double tilt) {
        return RoundTiltDown(std::clamp(tilt, Thouse_base::kMinTilt, Thouse_base::kMaxTilt));
    };
    h->SetRoofTilt(guarded(h->RoofTilt));
    h->SetRoofTiltLeft(guarded(h->RoofTiltLeft));
    h->SetRoofTiltRight(guarded(h->RoofTiltRight));
    // A layout module the database does not know is none.
    Tmdl_set_param& layout = h->Plan.mdl_set_param;
    Tpvmodule module;
    module.Maker = layout.maker;
    module.Model = layout.kata;
    if (!modules_ || !modules_->FindModule(module)) {
        layout.maker = "0";
        layout.kata = "0";
    }
    THouse edited(*h);
    if (planEditor_(edited)) {
        *h = edited;
        h->MakeFromRoofPlan();
        entries_.Houses().Store();
        ShowCurrentObject();
        ApplyPlanArrays();
    }
    PreviewBox->update();
}
