/*
 * Turns plates to a viewpoint, fits them into a preview box and paints them. ProjectPreviewPlates
 * has to succeed first: it leaves the turned view points in the plates and fills the scale,
 * origins and order that the other two functions read. The order holds indices into the plate
 * vector, so drawing needs that same vector in the same sequence.
 */
#include "objectdialogs/previewprojection.h"

#include "geometry/drawingorder.h"
#include "geometry/platedraw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

bool ProjectPreviewPlates(std::vector<Tplate>& plates, double azimuth, double elevation,
                          const TRect& rect, TPreviewProjection& projection) {
    const double a = azimuth * std::numbers::pi / 180.0;
    const double e = elevation * std::numbers::pi / 180.0;
    // The limits start inverted so that the first point replaces them. Without a point the extent
    // stays negative and the function returns false.
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (Tplate& plate : plates) {
        plate.RotateView(a, e, 0.0, 0.0);
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            const TPoint3& p = plate.GetViewPoint(i);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    // Negated so that NaN fails too. The projection is still untouched here, but the plates have
    // already been turned.
    if (!(extent > 0.0) || !std::isfinite(extent)) {
        return false;
    }
    // The box width alone sets the scale: 300 pixels and an extent of 10 give 20 pixels per unit,
    // so the plates span 200.
    const double s = (rect.right - rect.left) * 2.0 / 3.0 / extent;
    projection.Scale = s;
    projection.OriginX = (rect.left + rect.right) / 2.0 - s * (minX + maxX) / 2.0;
    // Plus, because pixel y runs downwards: the middle of the view has to land on the middle of
    // the box.
    projection.OriginY = (rect.top + rect.bottom) / 2.0 + s * (minY + maxY) / 2.0;
    std::vector<const Tplate*> pointers;
    pointers.reserve(plates.size());
    for (const Tplate& plate : plates) {
        pointers.push_back(&plate);
    }
    projection.Order.clear();
    SortPlatesForDrawing(pointers.data(), static_cast<int>(pointers.size()), projection.Order);
    return true;
}

TPoint PreviewPixel(const TPreviewProjection& projection, const TPoint3& p) {
    return TPoint{static_cast<int>(std::lround(projection.Scale * p.x + projection.OriginX)),
                  static_cast<int>(std::lround(-projection.Scale * p.y + projection.OriginY))};
}

void DrawPreviewPlates(TCanvas& canvas, const std::vector<Tplate>& plates,
                       const TPreviewProjection& projection, const TColorSetting& colors,
                       const std::function<void(std::size_t index, const Tplate& plate)>&
                           afterPlate) {
    const TPlateDrawModes modes;
    for (auto it = projection.Order.rbegin(); it != projection.Order.rend(); ++it) {
        const auto k = static_cast<std::size_t>(*it);
        const Tplate& plate = plates[k];
        plate.Draw(canvas, projection.Scale, projection.OriginX, -projection.Scale,
                   projection.OriginY, colors, modes);
        if (afterPlate) {
            afterPlate(k, plate);
        }
    }
}
