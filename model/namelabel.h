#pragma once
// The name label of an object in the CAD view: the label point (internal
// frame) is projected with the view transform and the name drawn outlined
// above it in the user-interface font.

#include "core/point.h"
#include "model/buttai.h"

#include <string>

// Nothing while the shadow-locus display is on or without a canvas.
void DrawObjectName(const TNameLabelView& view, const TPoint3& labelPoint, const std::string& name);
