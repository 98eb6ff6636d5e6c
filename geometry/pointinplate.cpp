#include "geometry/pointinplate.h"

#include "core/tolerance.h"
#include "geometry/plate.h"

#include <cstdlib>

void TPointInPlate::Set(const Tplate& plate) {
    plate_ = &plate;
    count_ = plate.GetPointCount();
    edges_.clear();
    if (count_ < 3) {
        return;
    }
    minX_ = plate.GetMinX();
    maxX_ = plate.GetMaxX();
    minY_ = plate.GetMinY();
    maxY_ = plate.GetMaxY();
    for (int i = 0; i < count_; ++i) {
        const TPoint3& a = plate.GetViewPoint(i);
        const TPoint3& b = plate.GetViewPoint(i + 1 < count_ ? i + 1 : 0);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double squared = dx * dx + dy * dy;
        edges_.insert(edges_.end(), {a.x, a.y, dx, dy, squared > 0.0 ? 1.0 / squared : 0.0});
    }
}

bool TPointInPlate::Winding(double x, double y, int& winding) const {
    constexpr double band2 = kBand * kBand;
    winding = 0;
    for (std::size_t e = 0; e < edges_.size(); e += 5) {
        const double ax = edges_[e];
        const double ay = edges_[e + 1];
        const double dx = edges_[e + 2];
        const double dy = edges_[e + 3];
        const double px = x - ax;
        const double py = y - ay;
        // Distance to the segment.
        double t = (px * dx + py * dy) * edges_[e + 4];
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double qx = px - t * dx;
        const double qy = py - t * dy;
        if (qx * qx + qy * qy < band2) {
            return false;
        }
        // Crossings of the ray towards +x, counted with their direction.
        const double cross = dx * py - dy * px;
        if (ay <= y) {
            if (ay + dy > y && cross > 0.0) {
                ++winding;
            }
        } else if (ay + dy <= y && cross < 0.0) {
            --winding;
        }
    }
    return true;
}

bool TPointInPlate::Contains(double x, double y) const {
    if (count_ < 3 || minX_ > x || maxX_ < x || minY_ > y || maxY_ < y) {
        return false;
    }
    int winding = 0;
    if (!Winding(x, y, winding)) {
        return plate_->Contains(x, y);
    }
    // The angle sum of a point clear of the edges is 2 pi times the winding.
    return std::abs(winding) == 1;
}

int TPointInPlate::ContainsWithMargin(double x, double y) const {
    if (count_ < 3) {
        return plate_ ? plate_->ContainsWithMargin(x, y) : -1;
    }
    if (minX_ - kCoarseTolerance > x || x > maxX_ + kCoarseTolerance ||
        minY_ - kCoarseTolerance > y || y > maxY_ + kCoarseTolerance) {
        return -1;
    }
    int winding = 0;
    if (!Winding(x, y, winding)) {
        return plate_->ContainsWithMargin(x, y);
    }
    return std::abs(winding) == 1 ? 1 : -1;
}
