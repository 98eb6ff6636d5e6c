#pragma once
// The overall dimension chains of a plan: along the top, the distinct x of
// every shown outline vertex; down the left side, the distinct y; values
// within 0.4 mm of one already listed count as that one.

#include <cstdint>
#include <utility>
#include <vector>

class TDvkCanvas;
class TFusezu;
class TFusezu_info;
class TYanemen;

namespace Cad::Fusezu {

class TDimension {
public:
    std::vector<double> xs; // ascending
    std::vector<double> ys;

    TDimension() = default;
    TDimension(std::vector<double> x, std::vector<double> y) : xs(std::move(x)), ys(std::move(y)) {}

    // Black 1-pixel chains with 0.4 m texts, on a canvas whose view transform
    // is set; nothing for fewer than two values on an axis.
    void Draw(TDvkCanvas& canvas) const;
};

// Roofs when they are shown, dormers, chimneys and no-install areas when
// those are; only placed items count.
TDimension MakePlanDimension(const TFusezu& plan, const TFusezu_info& settings);
// The same for the single-face view: the face's outline and the items placed
// on face faceIndex, all in the face's turned frame as that view draws them.
TDimension MakeFaceDimension(const TFusezu& plan, const TFusezu_info& settings,
                             const TYanemen& face, int32_t faceIndex);

} // namespace Cad::Fusezu
