/*
 * Stores a plate's outline as a count and x, y pairs, reads it back within the section's length,
 * and copies it out as a closed point list.
 */
#include "roofplan/outlinesection.h"

#include <algorithm>

namespace OutlineSection {

namespace {
// Two doubles, x and y.
constexpr int32_t kVertexBytes = 16;
} // namespace

void Write(HBINFILE file, const Tplate& plate) {
    const int32_t n = plate.GetPointCount();
    BinWriteLong(file, n);
    for (int32_t i = 0; i < n; ++i) {
        BinWriteDouble(file, plate.GetViewPoint(i).x);
        BinWriteDouble(file, plate.GetViewPoint(i).y);
    }
}

bool Read(HBINFILE file, int32_t length, Tplate& plate) {
    if (length < 4) {
        return false;
    }
    // The count from the file is held between 0 and what fits: a section of 36 bytes has room for
    // (36 - 4) / 16 = 2 vertices, so a stored 5 becomes 2 and a negative count 0.
    const int32_t n = std::clamp(BinReadInt(file), 0, (length - 4) / kVertexBytes);
    std::vector<TPoint2> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const double x = BinReadDouble(file);
        const double y = BinReadDouble(file);
        points.emplace_back(x, y);
    }
    plate.SetPointCount(n);
    plate.SetViewPoints(n, points, true);
    return true;
}

void ToClosedPoints(const Tplate& plate, std::vector<TPoint2>& points) {
    points.clear();
    for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint3& v = plate.GetViewPoint(i);
        points.emplace_back(v.x, v.y);
    }
    if (!points.empty()) {
        points.push_back(points.front());
    }
}

} // namespace OutlineSection
