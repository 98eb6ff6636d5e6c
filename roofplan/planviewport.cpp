/*
 * Keeps a plan window, its size and its scale in step. SetWindow and LoadFrom set the edges and
 * leave the scale alone, Fit derives the scale and the right edge from the pixel size, and the
 * scroll methods shift the lower or left edge and rebuild the opposite one from the stored size.
 */
#include "roofplan/planviewport.h"

#include "roofplan/fusezuinfo.h"

void TPlanViewport::SetWindow(double xmin, double xmax, double ymin, double ymax) {
    view_xmin = xmin;
    view_xmax = xmax;
    view_ymin = ymin;
    view_ymax = ymax;
    view_width = xmax - xmin;
    view_height = ymax - ymin;
}

void TPlanViewport::LoadFrom(const TFusezu_info& settings) {
    SetWindow(settings.view_xmin, settings.view_xmax, settings.view_ymin, settings.view_ymax);
}

// Only the four edges are stored; size and scale are derived again by SetWindow and Fit.
void TPlanViewport::StoreIn(TFusezu_info& settings) const {
    settings.view_xmin = view_xmin;
    settings.view_xmax = view_xmax;
    settings.view_ymin = view_ymin;
    settings.view_ymax = view_ymax;
}

void TPlanViewport::Fit(int widthPixels, int heightPixels) {
    if (heightPixels > 0 && view_height > 0.0) {
        scale = heightPixels / view_height;
    }
    // The right edge follows the width even if the scale was kept. A window 17 high on 1000 by 850
    // pixels gets scale 50 and shows 20 across, so xmin -2 gives xmax 18.
    if (scale > 0.0) {
        view_xmax = view_xmin + widthPixels / scale;
        view_width = view_xmax - view_xmin;
    }
}

namespace {
namespace planviewport_detail {

// The window's move along its axis for the code, in metres (positive: up or right).
double ScrollOffset(TPlanViewport::TScrollCode code, int position, int& last, double extent,
                    bool trackMovesBack) {
    const double step = extent / TPlanViewport::kScrollSteps;
    const double page = TPlanViewport::kPageSteps * step;
    double offset = 0.0;
    switch (code) {
    case TPlanViewport::kLineBack:
        offset = step;
        break;
    case TPlanViewport::kLineForward:
        offset = -step;
        break;
    case TPlanViewport::kPageBack:
        offset = page;
        break;
    case TPlanViewport::kPageForward:
        offset = -page;
        break;
    case TPlanViewport::kTrack:
        offset = step * (position - last) * (trackMovesBack ? -1.0 : 1.0);
        // Remembered so that the next track counts only the further travel; line and page codes
        // leave it alone.
        last = position;
        break;
    }
    return offset;
}

} // namespace planviewport_detail
} // namespace

void TPlanViewport::ScrollVertical(TScrollCode code, int position) {
    // Up raises the window; dragging the thumb down lowers it.
    view_ymin += planviewport_detail::ScrollOffset(code, position, lastV_, view_height, true);
    view_ymax = view_ymin + view_height;
}

void TPlanViewport::ScrollHorizontal(TScrollCode code, int position) {
    // Left moves the window left; dragging the thumb right moves it right.
    view_xmin -= planviewport_detail::ScrollOffset(code, position, lastH_, view_width, true);
    view_xmax = view_xmin + view_width;
}
