#pragma once
// Fitting a rectangle of given proportions into a target rectangle (pictures
// in lists and previews).

#include "core/rect.h"

#include <cstdint>

// A size (width, height) scaled to fit inside the target (cover false) or to
// cover it (cover true), centred on it; (0, 0, 0, 0) when width or height is 0.
TRect FitSizeInRect(int32_t width, int32_t height, const TRect& target, bool cover);
// The same with the size of source.
TRect FitRectInRect(const TRect& source, const TRect& target, bool cover);
