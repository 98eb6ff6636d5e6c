/*
 * Keeps a view's angles, window and time, and stores them as a tagged record. The angle setters
 * normalise their input and then report through OnChange, while the window setters store silently.
 * The window is held as four edges, from which centre and size are derived. Read fills the members
 * directly, so loaded values are neither folded nor clamped and no callback runs.
 */
#include "document/viewinfo.h"

#include "core/sections.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
}

TViewInfo::TViewInfo()
    : direction_(kUnset), elevation_(kUnset), xMin_(kUnset), yMin_(kUnset), xMax_(kUnset),
      yMax_(kUnset) {}

// Uses isnan because a comparison with kUnset would be false even for an unset value. The time and
// the front offset have usable starting values and are not asked about.
bool TViewInfo::IsValid() const {
    return !std::isnan(direction_) && !std::isnan(elevation_) && !std::isnan(xMin_) &&
           !std::isnan(yMin_) && !std::isnan(xMax_) && !std::isnan(yMax_);
}

void TViewInfo::FireChange() {
    // Calling an empty std::function would throw.
    if (OnChange) {
        OnChange(nullptr);
    }
}

void TViewInfo::SetDirection(double degrees) {
    // Both loop conditions are false for not-a-number, so without this return it would be stored
    // and make the view unset again.
    if (std::isnan(degrees)) {
        return;
    }
    if (std::isinf(degrees)) {
        return; // no folding reaches a finite angle
    }
    // The remainder lies between -360 and 360 and keeps its sign, so one more step is enough:
    // 1000100 becomes 20.
    if (std::fabs(degrees) > 1e6) {
        degrees = std::fmod(degrees, 360.0); // spares the loop below a huge count
    }
    // Folds by whole turns: 270 becomes -90 and -190 becomes 170. Exactly 180 and -180 both stay
    // as they are.
    while (degrees > 180) {
        degrees -= 360;
    }
    while (degrees < -180) {
        degrees += 360;
    }
    direction_ = degrees;
    FireChange();
}

void TViewInfo::SetElevation(double degrees) {
    if (std::isnan(degrees)) {
        return;
    }
    if (degrees < 0) {
        degrees = 0;
    } else if (degrees > 90) {
        degrees = 90;
    }
    elevation_ = degrees;
    FireChange();
}

void TViewInfo::SetWindow(double centerX, double centerY, double size) {
    xMin_ = centerX - size / 2;
    xMax_ = centerX + size / 2;
    yMin_ = centerY - size / 2;
    yMax_ = centerY + size / 2;
}

void TViewInfo::SetBounds(double xMin, double yMin, double xMax, double yMax) {
    xMin_ = xMin;
    yMin_ = yMin;
    xMax_ = xMax;
    yMax_ = yMax;
}

// Moves both edges by the same distance, which keeps the width: for a window of 0 to 10, x = 8
// gives d = 3 and the window 3 to 13. An unset window stays unset.
void TViewInfo::SetCenterX(double x) {
    const double d = x - GetCenterX();
    xMin_ += d;
    xMax_ += d;
}

void TViewInfo::SetCenterY(double y) {
    const double d = y - GetCenterY();
    yMin_ += d;
    yMax_ += d;
}

void TViewInfo::SetSize(double size) {
    SetWindow(GetCenterX(), GetCenterY(), size);
}

// For an x extent of 0 to 100 and a rectangle of 800 by 600, half is 50 * 600 / 800 = 37.5, so a y
// centre of 50 gives 12.5 to 87.5. The sides are held as doubles to avoid integer division. The
// copy takes OnChange along but does not call it.
TViewInfo TViewInfo::FitToRect(const TViewInfo& view, const TViewRect& rect) {
    TViewInfo result = view;
    const double w = rect.right - rect.left;
    const double h = rect.bottom - rect.top;
    const double cy = view.GetCenterY();
    const double half = (view.xMax_ - view.xMin_) / 2 * h / w;
    result.yMin_ = cy - half;
    result.yMax_ = cy + half;
    return result;
}

void TViewInfo::Write(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteDouble(file, direction_);
    record.Next(3);
    BinWriteDouble(file, elevation_);
    record.Next(4);
    BinWriteDouble(file, xMin_);
    record.Next(5);
    BinWriteDouble(file, yMin_);
    record.Next(6);
    BinWriteDouble(file, xMax_);
    record.Next(7);
    BinWriteDouble(file, yMax_);
    record.Next(8);
    BinWriteInt(file, time_.GetTotalSeconds());
    if (frontOffset_ != 0.0) {
        // Only when set, so that records without it keep their former bytes.
        record.Next(9);
        BinWriteDouble(file, frontOffset_);
    }
    record.End();
}

void TViewInfo::Read(HBINFILE file) {
    ReadRecord(file, [this](HBINFILE f, int32_t tag, int32_t length) {
        double* target = nullptr;
        switch (tag) {
        case 2:
            target = &direction_;
            break;
        case 3:
            target = &elevation_;
            break;
        case 4:
            target = &xMin_;
            break;
        case 5:
            target = &yMin_;
            break;
        case 6:
            target = &xMax_;
            break;
        case 7:
            target = &yMax_;
            break;
        case 9:
            target = &frontOffset_;
            break;
        // The time is an integer and is read here at once; the doubles share the read after the
        // switch.
        case 8:
            if (length >= 4) {
                time_.SetTotalSeconds(BinReadInt(f));
            }
            return;
        default:
            return;
        }
        // A section too short for a double is passed over and its member keeps its value.
        if (length >= 8) {
            *target = BinReadDouble(f);
        }
    });
}
