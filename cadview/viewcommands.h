#pragma once
// The view commands of the 3D page as plain rules: zooming the document's
// view window by steps within the size limits, moving it to the origin, and
// the cycles of the module colour mode and of the place/time caption.

#include "cadview/caddrawer.h"
#include "document/viewinfo.h"

class TCadManager;

#include <optional>

namespace CadView {

constexpr double kZoomInFactor = 0.8;
constexpr double kZoomOutFactor = 1.25;

// The window's x and y extents multiplied by the factor about its centre, then
// the y extent fitted to the client rectangle's aspect (TViewInfo::FitToRect).
TViewInfo ScaleView(const TViewInfo& view, double factor, const TViewRect& client);

// One zoom step, or nothing when the window is already narrower or lower than
// kMinViewSize (zooming in) or wider or higher than kMaxViewSize (zooming out).
std::optional<TViewInfo> ZoomInView(const TViewInfo& view, const TViewRect& client);
std::optional<TViewInfo> ZoomOutView(const TViewInfo& view, const TViewRect& client);

// Some object of the model lies wholly inside the client rectangle with the
// drawer's view (the drawer's rectangle and view already set): every corner of
// its bounding box (made from its plates) shows. False for a model without
// objects or plates.
bool ShowsAnObjectWhole(const TCadDrawer& drawer, const TCadManager& model, const TRect& client);

// The window shifted by minus its centre.
TViewInfo CentreViewAtOrigin(const TViewInfo& view);

// 0, 1, 2, 0, ...; any value outside 0..2 starts again at 0.
int NextModuleColorMode(int mode);

} // namespace CadView
