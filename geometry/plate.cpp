/*
 * Stores a plate as four parallel arrays, for points, view points and the slope and intercept of
 * the edges, all sized to the capacity, of which the first count_ slots are in use. Methods that
 * add points grow all four together through Reserve. The box and mean depth of the view are
 * cached: setters such as SetViewPoint raise boundsDirty_, and UpdateBounds recomputes when it
 * finds the flag set. The edge equations have no such flag here, so after moving single view
 * points a caller has to bring them up to date itself.
 */
#include "geometry/plate.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A value made at each call, not a global: a plate built by another file's
// static initialiser would read a global point before its own initialiser ran.
TPoint3 ZeroPoint() {
    return TPoint3(0.0, 0.0, 0.0);
}

} // namespace

Tplate::Tplate(int32_t capacity) {
    Init(capacity);
}

Tplate::Tplate(TPoint2 corner1, TPoint2 corner2) : Tplate(kDefaultCapacity) {
    SetRect(corner1, corner2);
}

// Starting from an empty plate gives the assignment a defined capacity of 0 to compare with. The
// copy then has room for exactly the used points, not for the source's spare capacity.
Tplate::Tplate(const Tplate& other) : Tplate(0) {
    *this = other;
}

Tplate& Tplate::operator=(const Tplate& other) {
    if (this == &other) {
        return *this;
    }
    // At a count equal to the capacity the arrays already have the size that
    // Allocate would give them, and every slot is overwritten below.
    if (other.count_ > capacity_) {
        // The old contents may be lost here, and the data pointers below must be fetched after it,
        // since the arrays can move.
        Allocate(other.count_);
    }
    SetPointCount(other.count_);
    // One loop over the used slots: the plates copied in the shading steps
    // have a handful of vertices, too few to be worth four library copies.
    const int32_t n = other.count_;
    const TPoint3* fromPoints = other.points.data();
    const TPoint3* fromView = other.viewPoints_.data();
    const double* fromSlope = other.edgeSlope.data();
    const double* fromIntercept = other.edgeIntercept.data();
    TPoint3* toPoints = points.data();
    TPoint3* toView = viewPoints_.data();
    double* toSlope = edgeSlope.data();
    double* toIntercept = edgeIntercept.data();
    for (int32_t i = 0; i < n; ++i) {
        toPoints[i] = fromPoints[i];
        toView[i] = fromView[i];
        toSlope[i] = fromSlope[i];
        toIntercept[i] = fromIntercept[i];
    }
    // Has to follow SetPointCount, which raises the flag. Taking flag and cached values together
    // spares the copy a recomputation, and a source with outdated bounds passes on its raised
    // flag.
    boundsDirty_ = other.boundsDirty_;
    meanZ_ = other.meanZ_;
    minX_ = other.minX_;
    maxX_ = other.maxX_;
    minY_ = other.minY_;
    maxY_ = other.maxY_;
    minZ_ = other.minZ_;
    maxZ_ = other.maxZ_;
    kind = other.kind;
    inShadow = other.inShadow;
    serial = other.serial;
    objectKind = other.objectKind;
    objectIndex = other.objectIndex;
    plateIndex = other.plateIndex;
    owner = other.owner;
    backFacing = other.backFacing;
    auxFlag = other.auxFlag;
    hostSerial = other.hostSerial;
    color = other.color;
    shadeColor = other.shadeColor;
    linkRole = other.linkRole;
    linkKey1 = other.linkKey1;
    linkKey2 = other.linkKey2;
    return *this;
}

void Tplate::Init(int32_t capacity) {
    Allocate(capacity);
    count_ = 0;
    boundsDirty_ = true;
    meanZ_ = minX_ = maxX_ = minY_ = maxY_ = minZ_ = maxZ_ = 0.0;
    kind = 0;
    inShadow = false;
    backFacing = false;
    auxFlag = false;
    serial = 0;
    objectKind = 0;
    objectIndex = 0;
    plateIndex = 0;
    hostSerial = -1;
    color = 0;
    shadeColor = 0;
    linkRole = kLinkNone;
    // Unlinked plates all share the key -1, so equal keys mean a link only together with the role.
    linkKey1 = -1;
    linkKey2 = -1;
}

void Tplate::FreeArrays() {
    // No count or capacity may outlive the arrays.
    capacity_ = 0;
    count_ = 0;
    boundsDirty_ = true;
    // Swapping with an empty vector gives the memory back, whereas clear() would keep it.
    std::vector<TPoint3>().swap(points);
    std::vector<TPoint3>().swap(viewPoints_);
    std::vector<double>().swap(edgeSlope);
    std::vector<double>().swap(edgeIntercept);
}

// Discards the contents and zeroes every slot but leaves count_ alone, so the caller must set it.
// Reserve is the variant that keeps the points.
void Tplate::Allocate(int32_t capacity) {
    capacity_ = std::max<int32_t>(capacity, 0);
    const auto n = static_cast<std::size_t>(capacity_);
    points.assign(n, ZeroPoint());
    viewPoints_.assign(n, ZeroPoint());
    edgeSlope.assign(n, 0.0);
    edgeIntercept.assign(n, 0.0);
}

void Tplate::Reserve(int32_t capacity) {
    // The arrays are set to exactly this size, which can also shrink them, but never below the
    // used points: with 4 points, Reserve(2) gives 4.
    capacity = std::max(capacity, count_);
    const auto n = static_cast<std::size_t>(capacity);
    points.resize(n, ZeroPoint());
    viewPoints_.resize(n, ZeroPoint());
    edgeSlope.resize(n, 0.0);
    edgeIntercept.resize(n, 0.0);
    // Raised only once all four arrays have grown; if memory runs out before, it still names a
    // size that each of them has.
    capacity_ = capacity;
}

void Tplate::SetPointCount(int32_t count) {
    count = std::max(count, 0);
    if (count > capacity_) {
        Reserve(count);  // never leave a count the arrays cannot hold
    }
    count_ = count;
    boundsDirty_ = true;
}

// The index must lie within the capacity; neither the point count nor the edge equations are
// touched.
void Tplate::SetViewPoint(int32_t i, const TPoint3& p) {
    viewPoints_[static_cast<std::size_t>(i)] = p;
    boundsDirty_ = true;
}

// The flag is raised once, at this call. After reading any bounds, fetch the pointer again before
// writing more, and do not keep it across a call that can grow the arrays.
TPoint3* Tplate::EditViewPoints() {
    boundsDirty_ = true;
    return viewPoints_.data();
}

void Tplate::SetViewPointXY(int32_t i, TPoint2 p) {
    // Leaves ten slots, this one included: index 12 at capacity 12 gives a capacity of 22. The
    // point's z stays as it was.
    if (i >= capacity_) {
        Reserve(i + 10);
    }
    TPoint3& point = viewPoints_[static_cast<std::size_t>(i)];
    point.x = p.x;
    point.y = p.y;
    boundsDirty_ = true;
}

void Tplate::AppendViewPointXY(TPoint2 p) {
    const int32_t index = count_;
    SetViewPointXY(index, p);  // grows the arrays by ten when full
    SetPointCount(count_ + 1);
}

void Tplate::AppendViewPoint(const TPoint3& p) {
    if (count_ >= capacity_) {
        Reserve(count_ + 10);
    }
    viewPoints_[static_cast<std::size_t>(count_)] = p;
    SetPointCount(count_ + 1);
}

void Tplate::SetViewPoints(int32_t n, const std::vector<TPoint2>& pts, bool makeClockwise) {
    // A count beyond the list is cut to its length and a negative one becomes 0.
    n = std::min<int32_t>(n, static_cast<int32_t>(pts.size()));
    n = std::max<int32_t>(n, 0);
    if (n > capacity_) {
        Reserve(n + 10);
    }
    SetPointCount(n);
    for (int32_t i = 0; i < n; ++i) {
        TPoint3& point = viewPoints_[static_cast<std::size_t>(i)];
        point.x = pts[static_cast<std::size_t>(i)].x;
        point.y = pts[static_cast<std::size_t>(i)].y;
    }
    // Reverse turns the array points around too, so both outlines keep the same numbering.
    if (makeClockwise && !IsClockwise(false)) {
        Reverse();
    }
    boundsDirty_ = true;
}

void Tplate::SetPoints(std::initializer_list<TPoint3> pts) {
    const auto n = static_cast<int32_t>(pts.size());
    if (capacity_ < n) {
        Reserve(n + 10);
    }
    SetPointCount(n);
    std::copy(pts.begin(), pts.end(), points.begin());
}

void Tplate::SetRect(double x1, double y1, double x2, double y2) {
    if (capacity_ < 4) {
        Reserve(4);
    }
    count_ = 4;
    // The corners run clockwise, with y upwards, if x1 < x2 and y1 < y2; exchanging just one pair
    // turns the order round.
    const double xs[4] = {x1, x1, x2, x2};
    const double ys[4] = {y1, y2, y2, y1};
    for (std::size_t i = 0; i < 4; ++i) {
        viewPoints_[i].x = xs[i];
        viewPoints_[i].y = ys[i];
    }
    boundsDirty_ = true;
}

void Tplate::Reverse() {
    // With five points, 0 changes with 4 and 1 with 3, while 2 stays. Edge i starts at point i, so
    // the edges get new numbers and their equations are computed again.
    for (int32_t i = 0; i < count_ / 2; ++i) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(count_ - 1 - i);
        std::swap(points[a], points[b]);
        std::swap(viewPoints_[a], viewPoints_[b]);
    }
    CalcEdgeEquations(false);
    boundsDirty_ = true;
}

void Tplate::CopyPointsToView(bool flipY) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) {
        viewPoints_[i] = points[i];
        if (flipY) {
            // Mirroring reverses the sense of the outline: a clockwise face becomes
            // counter-clockwise in the view.
            viewPoints_[i].y = -viewPoints_[i].y;
        }
    }
    UpdateEdgeEquations();
}

void Tplate::CopyViewToPoints() {
    std::copy_n(viewPoints_.begin(), static_cast<std::size_t>(count_), points.begin());
}

void Tplate::UpdateBounds() const {
    if (!boundsDirty_) {
        return;
    }
    // In locals: stores to the cached members might otherwise alias the
    // points and force them to be read again at every vertex.
    constexpr double largest = std::numeric_limits<double>::max();
    double sumZ = 0.0;
    // A plate without points keeps these start values, a box whose minimum exceeds its maximum,
    // with a mean depth of 0.
    double minX = largest;
    double minY = largest;
    double minZ = largest;
    double maxX = -largest;
    double maxY = -largest;
    double maxZ = -largest;
    const TPoint3* v = viewPoints_.data();
    const int32_t n = count_;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& p = v[i];
        sumZ += p.z;
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
        minZ = p.z < minZ ? p.z : minZ;
        maxZ = p.z > maxZ ? p.z : maxZ;
    }
    if (n > 0) {
        // The mean is taken over the vertices, not the area: depths 1, 2 and 6 give 3, and a
        // repeated vertex counts twice.
        sumZ /= n;
    }
    meanZ_ = sumZ;
    minX_ = minX;
    maxX_ = maxX;
    minY_ = minY;
    maxY_ = maxY;
    minZ_ = minZ;
    maxZ_ = maxZ;
    boundsDirty_ = false;
}

