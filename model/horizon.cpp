/*
 * Keeps horizon points in an ordered map, answers interpolated look-ups, counts and removes
 * ranges, and stores the points in a tagged record. Insertions, look-ups and range bounds pass
 * their azimuth through RoundedDegrees, so they agree on which point an angle belongs to. Insert
 * reduces its angles first, while Read hands stored radians to InsertRadians as they are.
 * MakeRange picks the range type, which works through LowerBound, UpperBound and Erase and so ends
 * on whole keys, not on exact radians.
 */
#include "model/horizon.h"

#include "core/recordread.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr double kTwoPi = Angle::kTwoPi;
constexpr double kRadToDeg = 57.29577951308232;
constexpr int32_t kPointsTag = 2;

} // namespace

namespace Horizon {

// Printing and parsing back makes angles with the same two-decimal text give the identical double,
// so exact map comparison works: 0.5 and 0.50001 rad are 28.6479 and 28.6485 degrees and both
// become 28.65.
double RoundedDegrees(double x) {
    // Fixed notation of any double fits: at most 309 integer digits.
    char text[400];
    const auto printed =
        std::to_chars(text, text + sizeof(text), x * kRadToDeg, std::chars_format::fixed, 2);
    double value = 0.0;
    std::from_chars(text, printed.ptr, value);
    return value;
}

} // namespace Horizon

bool THorizon::InsertRadians(double azimuth, double elevation) {
    // A NaN key compares false with every other key and would break the map's ordering.
    if (std::isnan(azimuth)) {
        return false;
    }
    return points_.emplace(Horizon::RoundedDegrees(azimuth), std::make_pair(azimuth, elevation))
        .second;
}

void THorizon::Insert(Angle::TDegree azimuth, Angle::TDegree elevation) {
    InsertRadians(Angle::TRadian(azimuth).NormalizedValue(),
                  Angle::TRadian(elevation).NormalizedValue());
}

double THorizon::GetElevation(double az) const {
    if (points_.empty() || !std::isfinite(az)) {
        return 0.0;
    }
    // Far-off angles go through fmod first: the loops below take one step per turn, and at huge
    // magnitudes subtracting 2pi no longer changes the double, so they would not end.
    if (std::fabs(az) > 64.0 * kTwoPi) {
        az = std::fmod(az, kTwoPi);
    }
    while (az < 0.0) {
        az += kTwoPi;
    }
    while (az > kTwoPi) {
        az -= kTwoPi;
    }
    const auto u = points_.upper_bound(Horizon::RoundedDegrees(az));
    const auto& first = points_.begin()->second;
    const auto& last = points_.rbegin()->second;
    double x0, y0, x1, y1;
    // Beyond the last point the right neighbour is the first one, a turn ahead. With 0.1 at 90
    // degrees and 0.3 at 270, azimuth 315 lies between 270 and 450: 0.3 + 45 * (-0.2) / 180 =
    // 0.25.
    if (u == points_.end()) {
        x0 = last.first;
        y0 = last.second;
        x1 = first.first + kTwoPi;
        y1 = first.second;
    } else if (u == points_.begin()) {
        x0 = last.first - kTwoPi;
        y0 = last.second;
        x1 = first.first;
        y1 = first.second;
    } else {
        x1 = u->second.first;
        y1 = u->second.second;
        const auto& before = std::prev(u)->second;
        x0 = before.first;
        y0 = before.second;
    }
    if (x1 - x0 == 0.0) {
        return 0.0;
    }
    return y0 + (az - x0) * (y1 - y0) / (x1 - x0);
}

THorizon::const_iterator THorizon::LowerBound(double azimuth) const {
    return const_iterator(points_.lower_bound(Horizon::RoundedDegrees(azimuth)));
}

THorizon::const_iterator THorizon::UpperBound(double azimuth) const {
    return const_iterator(points_.upper_bound(Horizon::RoundedDegrees(azimuth)));
}

void THorizon::Erase(const_iterator first, const_iterator last) {
    points_.erase(first.it_, last.it_);
}

TReadResult THorizon::Read(HBINFILE file) {
    // Points are gathered here first, so a record that ends in BadLength leaves the profile
    // untouched.
    std::vector<std::pair<double, double>> read;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        if (tag != kPointsTag) {
            return true;
        }
        if (length < 4) {
            return true; // no count: the profile stays
        }
        const int32_t n = BinReadLong(f);
        // The count takes 4 bytes and each point 16, so length 36 admits at most 2 points;
        // dividing avoids the overflow that n * 16 could have.
        if (n < 0 || n > (length - 4) / 16) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            const double azimuth = BinReadDouble(f);
            const double elevation = BinReadDouble(f);
            read.emplace_back(azimuth, elevation);
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    for (const auto& [azimuth, elevation] : read) {
        InsertRadians(azimuth, elevation);
    }
    return result;
}

int32_t THorizon::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kPointsTag);
    BinWriteLong(file, static_cast<int32_t>(points_.size()));
    for (const auto& [key, point] : points_) {
        BinWriteDouble(file, point.first);
        BinWriteDouble(file, point.second);
    }
    return record.End() - start;
}

namespace Horizon {

int TRangeOrder::Count(const THorizon& profile) const {
    int n = 0;
    for (auto it = profile.LowerBound(from), e = profile.UpperBound(to); it != e; ++it) {
        ++n;
    }
    return n;
}

void TRangeOrder::Remove(THorizon& profile) const {
    profile.Erase(profile.LowerBound(from), profile.UpperBound(to));
}

int TRangeReverse::Count(const THorizon& profile) const {
    int outside = 0;
    if (RoundedDegrees(to) >= RoundedDegrees(from)) {
        // Both ends in one key: the range covers the whole circle.
        return static_cast<int>(profile.Count());
    }
    // The return above leaves the key of to below that of from, so this walk over the points
    // strictly between them reaches its end. From 350 to 10 degrees with points at 0, 90, 180 and
    // 355, it finds 2 outside and the result is 2.
    for (auto it = profile.UpperBound(to), e = profile.LowerBound(from); it != e; ++it) {
        ++outside;
    }
    return static_cast<int>(profile.Count()) - outside;
}

void TRangeReverse::Remove(THorizon& profile) const {
    profile.Erase(profile.LowerBound(from), profile.end());
    profile.Erase(profile.begin(), profile.UpperBound(to));
}

std::unique_ptr<TAzimuthRange> MakeRange(Angle::TDegree fromDeg, Angle::TDegree toDeg) {
    const double from = Angle::TRadian(fromDeg).NormalizedValue();
    const double to = Angle::TRadian(toDeg).NormalizedValue();
    if (from > to) {
        return std::make_unique<TRangeReverse>(from, to);
    }
    return std::make_unique<TRangeOrder>(from, to);
}

int CountInRange(const THorizon& profile, Angle::TDegree from, Angle::TDegree to) {
    return MakeRange(from, to)->Count(profile);
}

void RemoveInRange(THorizon& profile, Angle::TDegree from, Angle::TDegree to) {
    MakeRange(from, to)->Remove(profile);
}

} // namespace Horizon

namespace Azimuth {

// The x difference goes first, so the angle starts at +y: a one unit along +x from b gives
// atan2(1, 0) = pi/2. Coinciding points give 0.
double PointAzimuth(const TPoint2& a, const TPoint2& b) {
    return std::atan2(a.x - b.x, a.y - b.y);
}

Angle::TRadian AddPointAzimuth(Angle::TRadian base, const TPoint2& a, const TPoint2& b) {
    return Angle::TRadian(base.NormalizedValue() + PointAzimuth(a, b));
}

} // namespace Azimuth
