#pragma once
// Far-horizon profile: for every compass direction the elevation up to which
// distant terrain blocks the sky, as a closed piecewise linear curve over the
// full circle. Azimuths are radians clockwise from north (0 north, pi/2 east,
// pi south), elevations radians above the horizontal. The sun object holds the
// site's profile, every skyline object one of its own.
//
// Two azimuths that print the same in degrees with two decimals are one key:
// the profile holds at most one point per 0.01 degree step, and inserting at a
// taken key keeps the point already there.

#include "core/angle.h"
#include "core/binfile.h"
#include "core/point.h"
#include "core/sections.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

namespace Horizon {

// x in degrees, rounded to two decimals as the profile's key ("#0.00").
double RoundedDegrees(double x);

// The key order of a profile.
struct TCompare {
    bool operator()(double a, double b) const { return RoundedDegrees(a) < RoundedDegrees(b); }
};

} // namespace Horizon

class THorizon {
    // Keyed by the rounded degrees of the azimuth; the value keeps the azimuth
    // as inserted and its elevation.
    using TMap = std::map<double, std::pair<double, double>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::pair<double, double>; // azimuth, elevation
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;
        explicit const_iterator(TMap::const_iterator it) : it_(it) {}
        const value_type& operator*() const { return it_->second; }
        const value_type* operator->() const { return &it_->second; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator& operator--() {
            --it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }
        bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

    private:
        friend class THorizon;
        TMap::const_iterator it_;
    };

    THorizon() = default;

    // Both angles are stored as radians reduced into [0, 2pi).
    void Insert(Angle::TDegree azimuth, Angle::TDegree elevation);

    // Elevation at an azimuth (radians), interpolated between the neighbouring
    // points and across north; 0 for an empty profile.
    double GetElevation(double azimuth) const;

    std::size_t Count() const { return points_.size(); }
    void Clear() { points_.clear(); }

    // Points in ascending azimuth, each as (azimuth, elevation) in radians.
    const_iterator begin() const { return const_iterator(points_.begin()); }
    const_iterator end() const { return const_iterator(points_.end()); }

    // The horizon record: section 2 (int32 count, then the pairs as doubles in
    // key order) and the end section. Read adds to the points present; a damaged
    // record (a length beyond the file, a count that does not fit its section)
    // sets the file's error flag and leaves the profile as it was.
    TReadResult Read(HBINFILE file);
    int32_t Write(HBINFILE file) const;

    // Positions in key order, for ranges: first point whose key is not less
    // than / greater than the azimuth's.
    const_iterator LowerBound(double azimuth) const;
    const_iterator UpperBound(double azimuth) const;
    // Removes the points of [first, last).
    void Erase(const_iterator first, const_iterator last);

private:
    // Inserts as given, radians, without reduction; false when the key is taken
    // or the azimuth is not a number.
    bool InsertRadians(double azimuth, double elevation);

    TMap points_;
};

namespace Horizon {

// A range of azimuths over a profile, both ends included.
class TAzimuthRange {
public:
    TAzimuthRange(double fromRad, double toRad) : from(fromRad), to(toRad) {}
    virtual int Count(const THorizon& profile) const = 0;
    virtual ~TAzimuthRange() = default;
    virtual void Remove(THorizon& profile) const = 0;

    double from;
    double to;
};

// from <= to.
class TRangeOrder : public TAzimuthRange {
public:
    using TAzimuthRange::TAzimuthRange;
    int Count(const THorizon& profile) const override;
    void Remove(THorizon& profile) const override;
};

// from > to: the range crosses north.
class TRangeReverse : public TAzimuthRange {
public:
    using TAzimuthRange::TAzimuthRange;
    int Count(const THorizon& profile) const override;
    void Remove(THorizon& profile) const override;
};

// Both ends reduced into [0, 2pi) as radians; a reverse range when the reduced
// from is greater than the reduced to.
std::unique_ptr<TAzimuthRange> MakeRange(Angle::TDegree from, Angle::TDegree to);
int CountInRange(const THorizon& profile, Angle::TDegree from, Angle::TDegree to);
void RemoveInRange(THorizon& profile, Angle::TDegree from, Angle::TDegree to);

} // namespace Horizon

namespace Azimuth {

// Direction of a seen from b, from the +y axis towards +x, in [-pi, pi].
double PointAzimuth(const TPoint2& a, const TPoint2& b);
// base reduced into [0, 2pi) plus PointAzimuth(a, b), not reduced again.
Angle::TRadian AddPointAzimuth(Angle::TRadian base, const TPoint2& a, const TPoint2& b);

} // namespace Azimuth
