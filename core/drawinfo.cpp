#include "core/drawinfo.h"

#include <algorithm>
#include <cmath>

namespace {

// Not-a-number becomes 0; everything else is kept within the int range.
int DrawInfoClampToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

} // namespace

TPoint TDrawInfo::ToScreen(double x, double y) const {
    const double px = rect_.left + std::floor((x - x0_) * scale_ + 0.5);
    const double py = rect_.bottom - std::floor((y - y0_) * scale_ - 0.5);
    return {DrawInfoClampToInt(px), DrawInfoClampToInt(py)};
}
