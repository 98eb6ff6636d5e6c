#pragma once
// The targets of the height adjustment of buildings and trees: seen from a
// skyline object's reference point, the height an object's top must have to lie
// on that skyline's horizon profile, and the exceptions that say why it cannot
// be computed. The height-adjustment tool catches the exceptions per object and
// reports them with the texts of string-table section SkylineCalc.

#include "core/angle.h"
#include "core/message.h"
#include "core/point.h"
#include "model/horizon.h"
#include "model/skylinetarget.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TButtaiManager;
class TSkyline;

namespace Skyline {

class TExceptionTooNear : public std::runtime_error {
public:
    TExceptionTooNear() : std::runtime_error("Too Near") {}
};
class TExceptionRightAngle : public std::runtime_error {
public:
    TExceptionRightAngle() : std::runtime_error("Right Angle") {}
};
class TExceptionZeroAltitude : public std::runtime_error {
public:
    TExceptionZeroAltitude() : std::runtime_error("Zero Altitude") {}
};
// Thrown by the objects' height adjustment, not by the targets.
class TExceptionUnderHeight : public std::runtime_error {
public:
    TExceptionUnderHeight() : std::runtime_error("Under Height(") {}
};

// The checks of the height formula; a value that is not a number fails each.
double HorizontalDistance(const TPoint3& a, const TPoint3& b);
bool IsFarEnough(double distance);
bool IsBelowRightAngle(double elevation);
bool IsAboveZero(double height);

// One target point's calculation.
class TAltitude {
public:
    virtual ~TAltitude() = default;
    virtual double GetDistance() const = 0;
    virtual double GetAltitudeAngle() const = 0;
    virtual double GetBaseHeight() const = 0;
};

// tan(elevation) x distance + base height, after the distance and right-angle
// checks; throws TExceptionTooNear, TExceptionRightAngle, TExceptionZeroAltitude.
double CalcAltitude(const TAltitude& altitude);

// A building: the lowest required top over its outline vertices (user frame),
// the largest finite double without vertices.
class TCalcBuilding : public TCalcTarget {
public:
    TCalcBuilding(const std::vector<TPoint2>& outline, Angle::TRadian offset);
    double Calc(const TPoint3& reference, const THorizon& horizon) override;

private:
    std::vector<TPoint2> outline_;
    Angle::TRadian offset_;
};

// The crown of a tree seen from the reference point.
struct TCrownCircle {
    double radius = 0.0;
    TPoint3 centre{0.0, 0.0, 0.0};
    Angle::TRadian offset{0.0};
};

class TTreeAltitude : public TAltitude {
public:
    TTreeAltitude(const TCrownCircle& crown, const TPoint3& reference, const THorizon& horizon)
        : crown_(crown), reference_(reference), horizon_(horizon) {}
    double GetDistance() const override;
    // The highest profile elevation within the crown's azimuth sector; throws
    // TExceptionTooNear when the reference point lies inside the crown circle.
    double GetAltitudeAngle() const override;
    double GetBaseHeight() const override { return reference_.z; }

private:
    const TCrownCircle& crown_;
    TPoint3 reference_;
    const THorizon& horizon_;
};

// A tree: the required top for its crown circle.
class TCalcTree : public TCalcTarget {
public:
    TCalcTree(const TPoint3& centre, double crownRadius, Angle::TRadian offset);
    double Calc(const TPoint3& reference, const THorizon& horizon) override;

private:
    TCrownCircle crown_;
};

namespace CalcTree {

// An azimuth sector (radians, reduced into [0, 2pi)).
class TAngleRange {
public:
    TAngleRange(double from, double to);
    virtual double GetMaxElevation(const THorizon& horizon) const = 0;
    virtual ~TAngleRange() = default;

    double from;
    double to;
};

// from <= to.
class TRangeOrder : public TAngleRange {
public:
    using TAngleRange::TAngleRange;
    double GetMaxElevation(const THorizon& horizon) const override;
};

// The sector crosses north: from to 359.99 degrees and 0 to to.
class TRangeReverse : public TAngleRange {
public:
    using TAngleRange::TAngleRange;
    double GetMaxElevation(const THorizon& horizon) const override;
};

std::unique_ptr<TAngleRange> MakeAngleRange(double from, double to);
// The sector that the crown covers seen from the reference point.
std::unique_ptr<TAngleRange> MakeCrownRange(const TCrownCircle& crown, const TPoint3& reference);
// The largest elevation at whole-degree steps from a while below b, and at b;
// never below 0.
double MaxElevationBetween(const THorizon& horizon, double a, double b);

} // namespace CalcTree

} // namespace Skyline

namespace FrameCadMain {

// One run of the height adjustment: every selected object that supports it
// takes the height that puts its top on the skyline's horizon profile, all of
// them in one undo step; objects that fail stay as they are and are reported
// by name afterwards, one box per kind of failure.
class TAdjustHeight {
public:
    // Failure kinds, in the order of their reports.
    enum TFailure { kTooNear = 0, kRightAngle = 1, kZeroAltitude = 2, kUnderHeight = 3 };
    static constexpr int kFailureKinds = 4;

    // The container is not owned.
    TAdjustHeight(TButtaiManager* container, Angle::TDegree siteAzimuth);

    void Execute(const TSkyline* skyline);
    // Throws std::out_of_range for an index outside the container. Exceptions
    // other than the four skyline failures pass through.
    void AdjustObject(int index, const TSkyline* skyline);
    void ShowFailures() const;
    // The SkylineCalc texts of kinds 0 to 3; empty for any other kind.
    static std::string GetFailureHeading(int kind);
    static std::string GetUndoCaption();
    const Message::TMessageList& GetFailures(int kind) const {
        return failures_[static_cast<std::size_t>(kind)];
    }

    Angle::TDegree SiteAzimuth;

private:
    TButtaiManager* container_;
    std::array<Message::TMessageList, kFailureKinds> failures_;
};

} // namespace FrameCadMain
