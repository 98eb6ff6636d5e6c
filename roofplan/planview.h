#pragma once
// What drawing a plan item asks of the view it is drawn in: its scale and
// the plan's display switches. The editor's screen, printing and the DXF
// export fill one in and draw through the same path.

#include "roofplan/fusezuinfo.h"

struct TPlanView {
    double scale = 1.0; // pixels per metre
    bool showDimensions = true;     // disp_sunpo
    int32_t dimensionStyle = 1;     // sunpo_type: 0 overall chains, 1 per item
    bool showInstallableArea = true; // disp_mdlarea

    TPlanView() = default;
    TPlanView(double pixelsPerMetre, const TFusezu_info& settings)
        : scale(pixelsPerMetre), showDimensions(settings.disp_sunpo),
          dimensionStyle(settings.sunpo_type), showInstallableArea(settings.disp_mdlarea) {}
};
