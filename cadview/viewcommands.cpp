#include "cadview/viewcommands.h"

namespace CadView {

TViewInfo ScaleView(const TViewInfo& view, double factor, const TViewRect& client) {
    TViewInfo scaled = view;
    const double cx = view.GetCenterX();
    const double cy = view.GetCenterY();
    const double halfWidth = (view.GetXMax() - view.GetXMin()) / 2 * factor;
    const double halfHeight = (view.GetYMax() - view.GetYMin()) / 2 * factor;
    scaled.SetBounds(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
    if (client.right == client.left) {
        return scaled; // no aspect to fit to
    }
    return TViewInfo::FitToRect(scaled, client);
}

std::optional<TViewInfo> ZoomInView(const TViewInfo& view, const TViewRect& client) {
    const double width = view.GetXMax() - view.GetXMin();
    const double height = view.GetYMax() - view.GetYMin();
    if (width < kMinViewSize || height < kMinViewSize) {
        return std::nullopt;
    }
    return ScaleView(view, kZoomInFactor, client);
}

std::optional<TViewInfo> ZoomOutView(const TViewInfo& view, const TViewRect& client) {
    const double width = view.GetXMax() - view.GetXMin();
    const double height = view.GetYMax() - view.GetYMin();
    if (width > kMaxViewSize || height > kMaxViewSize) {
        return std::nullopt;
    }
    return ScaleView(view, kZoomOutFactor, client);
}

TViewInfo CentreViewAtOrigin(const TViewInfo& view) {
    TViewInfo moved = view;
    const double cx = view.GetCenterX();
    const double cy = view.GetCenterY();
    moved.SetBounds(view.GetXMin() - cx, view.GetYMin() - cy, view.GetXMax() - cx,
                    view.GetYMax() - cy);
    return moved;
}

int NextModuleColorMode(int mode) {
    const int next = mode + 1;
    return next >= 0 && next <= 2 ? next : 0;
}

int NextPlaceTimeMode(int mode) {
    const int next = mode + 1;
    return next >= 0 && next <= 3 ? next : 0;
}

} // namespace CadView
