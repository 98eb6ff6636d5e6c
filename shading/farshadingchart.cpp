/*
 * Converts between sky positions in radians and chart pixels, samples the sun's course into
 * curves, and turns mouse positions into changes of a point list. The list stays in the
 * TFarShadingEdit passed in; the chart holds the azimuth range, the size and the curves. The pixel
 * mappings and mouse rules use the size, so SetSize has to come first; until then the chart is 1
 * by 1. The curves are kept in world units, so a resize does not call for a new ComputeSunCurves.
 */
#include "shading/farshadingchart.h"
#include "core/angle.h"

#include "core/ttime.h"
#include "model/sun.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace FarShading {

namespace {

using Angle::kPi;
constexpr int kCurveYear = 1970;
constexpr int kMinutesPerStep = 3;
constexpr int kDaysPerStep = 5;

int TruncatedPixel(double value) {
    // Far outside any chart: keeps the conversion defined.
    constexpr double limit = 1e9;
    if (std::isnan(value)) {
        return 0;
    }
    // The cast drops the fraction toward zero, so -0.5 and 0.5 both give pixel 0.
    return static_cast<int>(std::clamp(value, -limit, limit));
}

} // namespace

std::array<std::pair<int, int>, 3> SunPathDates(bool southern) {
    if (southern) {
        return {{{12, 22}, {9, 23}, {6, 21}}};
    }
    return {{{6, 21}, {3, 21}, {12, 22}}};
}

TFarShadingChart::TFarShadingChart(double azimuthMin, double azimuthMax, bool southern)
    : azimuthMin_(azimuthMin), azimuthMax_(azimuthMax), southern_(southern) {}

void TFarShadingChart::SetSize(int width, int height) {
    // At least 1 in both directions, because ToWorld divides by them.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

double TFarShadingChart::DisplayAzimuth(double sunAzimuth) const {
    double azimuth = kPi - sunAzimuth;
    // Both formulas give the same direction one whole turn apart. A sun azimuth of -90 degrees
    // becomes 270, or -90 in the southern range.
    if (southern_ && sunAzimuth < 0.0) {
        azimuth = -sunAzimuth - kPi;
    }
    while (azimuth > azimuthMax_) {
        azimuth -= Angle::kTwoPi;
    }
    while (azimuth < azimuthMin_) {
        azimuth += Angle::kTwoPi;
    }
    return azimuth;
}

void TFarShadingChart::ComputeSunCurves(const Tsetubi& site) {
    auto position = [&](const Ttime& time) {
        const double azimuth = DisplayAzimuth(Tsun::CalcAzimuthAt(site, time));
        return TPoint2{azimuth, Tsun::CalcAltitudeAt(site, time)};
    };
    const auto dates = SunPathDates(southern_);
    for (std::size_t curve = 0; curve < dates.size(); ++curve) {
        TCurve& path = sunPaths_[curve];
        path.clear();
        path.reserve(kSunPathPoints);
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; minute += kMinutesPerStep) {
                path.push_back(position(
                    Ttime(kCurveYear, dates[curve].first, dates[curve].second, hour, minute, 0)));
            }
        }
    }
    for (int hour = 0; hour < kHourCurves; ++hour) {
        TCurve& curve = hourCurves_[hour];
        curve.clear();
        curve.reserve(kHourCurvePoints);
        Ttime time(kCurveYear, 1, 1, hour, 0, 0);
        // Relies on SetDay carrying past the month's end: day 31 + 5 becomes a day of the next
        // month. 1970 has 365 days, so steps of 5 give 73 points before the year changes.
        while (time.GetYear() == kCurveYear) {
            curve.push_back(position(time));
            time.SetDay(time.GetDay() + kDaysPerStep);
        }
    }
}

TPixel TFarShadingChart::ToPixel(double azimuth, double elevation) const {
    const double x = width_ * (azimuth - azimuthMin_) / (azimuthMax_ - azimuthMin_);
    // Pixel rows count downwards: at height 90 an elevation of 30 degrees lands on row 60.
    // Elevation 0 gives row 90, one below the last row that Inside accepts.
    const double y = height_ - height_ * elevation / (kPi / 2.0);
    return {TruncatedPixel(x), TruncatedPixel(y)};
}

TPoint2 TFarShadingChart::ToWorld(int x, int y) const {
    return {azimuthMin_ + (azimuthMax_ - azimuthMin_) * x / width_,
            kPi / 2.0 - (kPi / 2.0) * y / height_};
}

bool TFarShadingChart::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

int TFarShadingChart::HitTest(const TFarShadingEdit& edit, int x, int y) const {
    if (!Inside(x, y)) {
        return -1;
    }
    int index = 0;
    // Counting along the list order makes the result a valid index for Point, Delete and MoveTo.
    // Where hit areas overlap, the lowest azimuth wins.
    for (const auto& [azimuth, elevation] : edit.Points()) {
        const TPixel p = ToPixel(azimuth, elevation);
        if (p.x - kHitPixels < x && x < p.x + kHitPixels && p.y - kHitPixels < y &&
            y < p.y + kHitPixels) {
            return index;
        }
        ++index;
    }
    return -1;
}

bool TFarShadingChart::AddAt(TFarShadingEdit& edit, int x, int y) const {
    if (!Inside(x, y)) {
        return false;
    }
    // Elevation is ignored here: a point at column 50 blocks clicks from 48 to 52 at every height.
    for (const auto& [azimuth, elevation] : edit.Points()) {
        const int px = ToPixel(azimuth, elevation).x;
        if (px - kHitPixels < x && x < px + kHitPixels) {
            return false;
        }
    }
    const TPoint2 world = ToWorld(x, y);
    return edit.Insert(world.x, world.y);
}

bool TFarShadingChart::MoveTo(TFarShadingEdit& edit, int index, int x, int y) const {
    const std::size_t count = edit.Count();
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        return false;
    }
    // The ends of the range are the limits for the first and last point; a neighbour replaces the
    // limit on its side.
    double lower = azimuthMin_;
    double upper = azimuthMax_;
    if (count > 1) {
        if (index > 0) {
            lower = edit.Point(index - 1).first + TFarShadingEdit::kMinimumGap;
        }
        if (static_cast<std::size_t>(index) + 1 < count) {
            upper = edit.Point(index + 1).first - TFarShadingEdit::kMinimumGap;
        }
    }
    // Neighbours closer than twice the gap: a move would pass one of them and
    // change the point's place in the list.
    if (lower > upper) {
        return false;
    }
    // The cursor may be outside the chart during a drag, so both coordinates are clamped instead
    // of refused.
    const TPoint2 world = ToWorld(x, y);
    double azimuth = world.x;
    if (azimuth >= upper) {
        azimuth = upper;
    } else if (azimuth <= lower) {
        azimuth = lower;
    }
    double elevation = world.y;
    if (elevation >= TFarShadingEdit::kElevationMax) {
        elevation = TFarShadingEdit::kElevationMax;
    } else if (elevation <= 0.0) {
        elevation = 0.0;
    }
    // The azimuth is the list's key, so a move is a delete and an insert. The old point is read
    // first, since after Delete the index means another point. Staying between the neighbours
    // keeps the index valid for the next drag step.
    const auto old = edit.Point(index);
    edit.Delete(index);
    if (!edit.Insert(azimuth, elevation)) {
        edit.Insert(old.first, old.second);
        return false;
    }
    return true;
}

} // namespace FarShading
