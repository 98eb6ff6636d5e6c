#pragma once
// The far-shading editor's sky chart without its window: the mapping between
// the world (display azimuth across, elevation up, radians) and the chart's
// pixels, the sun paths and hour curves of the site computed once, and the
// mouse rules (hit test, add by click, drag with its limits).

#include "core/point.h"
#include "shading/farshading.h"

#include <array>
#include <vector>

class Tsetubi;

namespace FarShading {

struct TPixel {
    int x = 0;
    int y = 0;
};

using TCurve = std::vector<TPoint2>;

// Sun paths: 24 hours x every 3 minutes; hour curves: every 5 days of 1970.
constexpr int kSunPathPoints = 480;
constexpr int kHourCurvePoints = 73;
constexpr int kHourCurves = 24;
// Hits and the free column of a click lie strictly within this many pixels.
constexpr int kHitPixels = 3;

// The three days of the sun paths (month, day): summer solstice, equinox,
// winter solstice of the site's hemisphere.
std::array<std::pair<int, int>, 3> SunPathDates(bool southern);

class TFarShadingChart {
public:
    TFarShadingChart(double azimuthMin, double azimuthMax, bool southern);

    // Computes the sun paths and the hour curves of the site (year 1970).
    void ComputeSunCurves(const Tsetubi& site);

    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Pixel values truncated toward zero (and kept within int).
    TPixel ToPixel(double azimuth, double elevation) const;
    TPoint2 ToWorld(int x, int y) const;
    bool Inside(int x, int y) const;

    // The display azimuth of a sun azimuth (sun convention, 0 south), moved
    // into the range.
    double DisplayAzimuth(double sunAzimuth) const;

    const std::array<TCurve, 3>& SunPaths() const { return sunPaths_; }
    const std::array<TCurve, kHourCurves>& HourCurves() const { return hourCurves_; }

    // Index of the first point within kHitPixels in x and y; -1 outside the
    // chart or when there is none.
    int HitTest(const TFarShadingEdit& edit, int x, int y) const;
    // Adds the cursor's world position unless it lies outside the chart or a
    // point's column is within kHitPixels of the cursor's x.
    bool AddAt(TFarShadingEdit& edit, int x, int y) const;
    // Moves point index to the cursor, kept 0.01 degrees short of its
    // neighbours and within the range and 0..90 degrees. Returns false (and
    // leaves the point) when the index is outside the list or its neighbours
    // leave no room.
    bool MoveTo(TFarShadingEdit& edit, int index, int x, int y) const;

private:
    double azimuthMin_;
    double azimuthMax_;
    bool southern_;
    int width_ = 1;
    int height_ = 1;
    std::array<TCurve, 3> sunPaths_;
    std::array<TCurve, kHourCurves> hourCurves_;
};

} // namespace FarShading
