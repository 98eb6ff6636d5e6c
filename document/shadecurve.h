#pragma once
// The shade-to-factor curve: for each whole percentage 0..100 of shaded sample
// points, the factor in percent that the module loses; -1 marks an undefined
// point, between defined points the factor is interpolated.

#include <array>
#include <cstdint>

using TShadeCurve = std::array<int32_t, 101>;

namespace ShadeCurves {

// 0 % -> 0, 1 % and more -> 100.
TShadeCurve Default();
// The two presets offered beside the user's own curve.
TShadeCurve FirstPreset();
TShadeCurve SecondPreset();

} // namespace ShadeCurves

// The factor 0..1 for a shaded percentage; not-a-number counts as 0 %, a curve
// without a defined point around the percentage gives 0.
double ShadeToFactor(const TShadeCurve& curve, double percent);
