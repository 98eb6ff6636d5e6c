/*
 * Scales a size by one factor for both directions, so its proportions stay, and centres the result
 * on the target.
 */
#include "core/fitrect.h"

#include <algorithm>

namespace {

TRect MakeRect(double left, double top, double right, double bottom) {
    TRect r;
    r.left = static_cast<int32_t>(left);
    r.top = static_cast<int32_t>(top);
    r.right = static_cast<int32_t>(right);
    r.bottom = static_cast<int32_t>(bottom);
    return r;
}

}  // namespace

TRect FitSizeInRect(int32_t width, int32_t height, const TRect& target, bool cover) {
    if (width == 0 || height == 0) {
        return MakeRect(0, 0, 0, 0);
    }
    const double w = width;
    const double h = height;
    // Widened before the subtraction, so edges far apart cannot overflow int32_t.
    const double tw = static_cast<double>(target.right) - target.left;
    const double th = static_cast<double>(target.bottom) - target.top;
    // The smaller ratio keeps both sides within the target, the larger leaves no gap. For 200 x
    // 100 in a 100 x 100 target the ratios are 0.5 and 1: fitting gives 100 x 50 at top 25,
    // covering 200 x 100 at left -50.
    const double s = cover ? std::max(tw / w, th / h) : std::min(tw / w, th / h);
    // Each edge truncated toward zero, right and bottom from the truncated corner.
    const auto left = static_cast<int32_t>(target.left + (tw - s * w) / 2);
    const auto top = static_cast<int32_t>(target.top + (th - s * h) / 2);
    return MakeRect(left, top, left + s * w, top + s * h);
}

TRect FitRectInRect(const TRect& source, const TRect& target, bool cover) {
    return FitSizeInRect(source.right - source.left, source.bottom - source.top, target, cover);
}
