#pragma once
// The plane through a plate's view points as Tplate::GetZAt finds it, kept
// for the many heights that one clip asks of a plate whose view points do not
// change meanwhile. The heights are those of GetZAt, bit for bit.

#include "core/point.h"

class Tplate;

class TViewPlane {
public:
    TViewPlane() = default;
    explicit TViewPlane(const Tplate& plate) { Set(plate); }

    void Set(const Tplate& plate);
    bool Found() const { return found_; }
    // 0 when the view points span no plane.
    double ZAt(double x, double y) const {
        return found_ ? (-x * m0_ + y * m1_ + m3_) / m2_ : 0.0;
    }

private:
    bool found_ = false;
    // The minors of the plane x m0 - y m1 + z m2 - m3 = 0.
    double m0_ = 0.0;
    double m1_ = 0.0;
    double m2_ = 1.0;
    double m3_ = 0.0;
};
