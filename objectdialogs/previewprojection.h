#pragma once
// The object dialogs' preview projection: the plates turned to the CAD view's
// viewpoint and fitted, centred, into two thirds of the preview box.

#include "core/point.h"
#include "core/rect.h"
#include "geometry/plate.h"

#include <cstddef>
#include <functional>
#include <vector>

class TCanvas;
class TColorSetting;

struct TPreviewProjection {
    double Scale = 0.0;
    double OriginX = 0.0; // pixel x = Scale * view x + OriginX
    double OriginY = 0.0; // pixel y = -Scale * view y + OriginY
    std::vector<int> Order; // the plates by drawing order; drawn from the back
};

// Turns the plates' view points (azimuth and elevation in degrees); false when
// they have no finite extent, so there is nothing to draw.
bool ProjectPreviewPlates(std::vector<Tplate>& plates, double azimuth, double elevation,
                          const TRect& rect, TPreviewProjection& projection);

// The pixel of a projected view point.
TPoint PreviewPixel(const TPreviewProjection& projection, const TPoint3& p);

// The projected plates drawn from the back to the front; after each plate
// afterPlate (when given) draws what goes over it, with the plate's index.
void DrawPreviewPlates(TCanvas& canvas, const std::vector<Tplate>& plates,
                       const TPreviewProjection& projection, const TColorSetting& colors,
                       const std::function<void(std::size_t index, const Tplate& plate)>&
                           afterPlate = {});
