/*
 * Computes new view windows for zooming and recentring, tests whether an object is fully visible,
 * and steps a colour mode. The functions keep no state: each works on its arguments and returns a
 * result, so the caller has to store the new view itself. Both zoom steps check their size limit
 * first and then share ScaleView.
 */
#include "cadview/viewcommands.h"

#include "document/cadmanager.h"
#include "model/buttai.h"

#include <cmath>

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
    // The size before the step is tested, so a window just above the limit still shrinks once, to
    // 0.8 of its size.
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

bool ShowsAnObjectWhole(const TCadDrawer& drawer, const TCadManager& model, const TRect& client) {
    for (const Tbuttai* object : model.Elements()) {
        const auto [lo, hi] = object->GetBoundingBox();
        bool inside = true;
        // The three bits of corner pick low or high for x, y and z: corner 5, binary 101, takes
        // hi.x, lo.y and hi.z. The loop ends at the first corner outside.
        for (int corner = 0; corner < 8 && inside; ++corner) {
            // The box is in the plates' coordinates, whose y runs southwards.
            const TPoint3 p((corner & 1) ? hi.x : lo.x, -((corner & 2) ? hi.y : lo.y),
                            (corner & 4) ? hi.z : lo.z);
            const TPoint2 at = drawer.WorldToScreen(p);
            // A corner that projects to infinity or not-a-number counts as outside.
            inside = std::isfinite(at.x) && std::isfinite(at.y) && at.x >= client.left &&
                     at.x <= client.right && at.y >= client.top && at.y <= client.bottom;
        }
        if (inside) {
            return true;
        }
    }
    return false;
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
    // Mode 2 gives 3 and wraps to 0; -1 gives 0, and lower values are caught by the first test.
    return next >= 0 && next <= 2 ? next : 0;
}

} // namespace CadView
