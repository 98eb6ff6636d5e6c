/*
 * Computes the height at which the top of a building or tree meets a skyline's horizon profile,
 * and applies such adjustments to the selected objects. Buildings and trees share one formula,
 * CalcAltitude, which takes distance, elevation and base height through TAltitude and throws when
 * a value is unusable. TAdjustHeight works on a clone of each object: success puts the clone in
 * the container, while a skyline exception files the object's name under its kind of failure. The
 * replacements are grouped as one undo step, and the failures are shown after that step is closed.
 */
#include "model/heightadjust.h"

#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/buttaimanager.h"
#include "model/makeplates.h"
#include "model/objectcommands.h"
#include "model/skyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Skyline {

namespace {

double Radians(double degrees) {
    return Angle::TRadian(Angle::TDegree(degrees)).Value();
}

double PlanAzimuth(const TPoint3& point, const TPoint3& from, Angle::TRadian offset) {
    return Azimuth::AddPointAzimuth(offset, point, from).Value();
}

// Measures one outline vertex. The horizon is held by reference, so an instance must not outlive
// it; TCalcBuilding::Calc uses it only as a temporary.
class TBuildingAltitude : public TAltitude {
public:
    TBuildingAltitude(const TPoint2& vertex, const TPoint3& reference, const THorizon& horizon,
                      Angle::TRadian offset)
        : vertex_(vertex.x, vertex.y, 0.0), reference_(reference), horizon_(horizon),
          offset_(offset) {}
    double GetDistance() const override { return HorizontalDistance(vertex_, reference_); }
    double GetAltitudeAngle() const override {
        return horizon_.GetElevation(PlanAzimuth(vertex_, reference_, offset_));
    }
    double GetBaseHeight() const override { return reference_.z; }

private:
    TPoint3 vertex_;
    TPoint3 reference_;
    const THorizon& horizon_;
    Angle::TRadian offset_;
};

} // namespace

// Heights are ignored, which is why a building vertex can be given z = 0.
double HorizontalDistance(const TPoint3& a, const TPoint3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsFarEnough(double distance) {
    return distance >= 0.01;
}

bool IsBelowRightAngle(double elevation) {
    // The comparison is strict, so an elevation of exactly 90 degrees is refused.
    return Angle::NormalizeRadian(Radians(90.0)) > elevation;
}

bool IsAboveZero(double height) {
    return height > 0.0;
}

// The order matters: the distance is checked before the elevation is requested, because a tree
// divides by that distance to get its sector, and the elevation is checked before its tangent is
// taken. At distance 20, elevation 45 degrees and base height 1.5 the result is 20 + 1.5 = 21.5.
double CalcAltitude(const TAltitude& altitude) {
    const double d = altitude.GetDistance();
    if (!IsFarEnough(d)) {
        throw TExceptionTooNear();
    }
    const double e = altitude.GetAltitudeAngle();
    if (!IsBelowRightAngle(e)) {
        throw TExceptionRightAngle();
    }
    const double h = std::tan(e) * d + altitude.GetBaseHeight();
    if (!IsAboveZero(h)) {
        throw TExceptionZeroAltitude();
    }
    return h;
}

TCalcBuilding::TCalcBuilding(const std::vector<TPoint2>& outline, Angle::TRadian offset)
    : outline_(outline), offset_(offset) {}

double TCalcBuilding::Calc(const TPoint3& reference, const THorizon& horizon) {
    double result = std::numeric_limits<double>::max();
    // The smallest height wins, so the top does not rise above the profile at any vertex. With 45
    // degrees everywhere and base 0, vertices at distances 10 and 20 give 10. An exception for one
    // vertex ends the whole calculation.
    for (const TPoint2& vertex : outline_) {
        result =
            std::min(result, CalcAltitude(TBuildingAltitude(vertex, reference, horizon, offset_)));
    }
    return result;
}

double TTreeAltitude::GetDistance() const {
    return HorizontalDistance(crown_.centre, reference_);
}

double TTreeAltitude::GetAltitudeAngle() const {
    // The elevation is the highest within the crown's sector, while GetDistance measures to the
    // crown's centre.
    return CalcTree::MakeCrownRange(crown_, reference_)->GetMaxElevation(horizon_);
}

TCalcTree::TCalcTree(const TPoint3& centre, double crownRadius, Angle::TRadian offset) {
    crown_.radius = crownRadius;
    crown_.centre = centre;
    crown_.offset = offset;
}

double TCalcTree::Calc(const TPoint3& reference, const THorizon& horizon) {
    return CalcAltitude(TTreeAltitude(crown_, reference, horizon));
}

namespace CalcTree {

TAngleRange::TAngleRange(double fromRad, double toRad)
    : from(Angle::NormalizeRadian(fromRad)), to(Angle::NormalizeRadian(toRad)) {}

double TRangeOrder::GetMaxElevation(const THorizon& horizon) const {
    return MaxElevationBetween(horizon, from, to);
}

double TRangeReverse::GetMaxElevation(const THorizon& horizon) const {
    // The bounds of the two halves, computed once.
    static const double kLast = Radians(359.99);
    static const double kFirst = Radians(0.0);
    // A sector from 350 to 10 degrees is searched as 350 to 359.99 and 0 to 10, since the stepping
    // in MaxElevationBetween only runs upward.
    return std::max(MaxElevationBetween(horizon, from, kLast),
                    MaxElevationBetween(horizon, kFirst, to));
}

std::unique_ptr<TAngleRange> MakeAngleRange(double from, double to) {
    // The bounds are compared after reduction, so a negative from counts as crossing north: -5 to
    // 15 degrees becomes 355 to 15 and is reversed.
    if (Angle::NormalizeRadian(from) > Angle::NormalizeRadian(to)) {
        return std::make_unique<TRangeReverse>(from, to);
    }
    return std::make_unique<TRangeOrder>(from, to);
}

std::unique_ptr<TAngleRange> MakeCrownRange(const TCrownCircle& crown, const TPoint3& reference) {
    const double s = crown.radius / HorizontalDistance(crown.centre, reference);
    // Written as a negated range test so that a quotient that is not a number, such as 0 / 0, is
    // refused too.
    if (!(s >= -1.0 && s <= 1.0)) {
        throw TExceptionTooNear();
    }
    // Half the angle between the two tangents from the reference point to the crown circle: radius
    // 5 at distance 10 gives asin(0.5), or 30 degrees on either side of the centre's azimuth.
    const double half = std::asin(s);
    const double c = PlanAzimuth(crown.centre, reference, crown.offset);
    const double from = Angle::NormalizeRadian(c) - Angle::NormalizeRadian(half);
    const double to = Angle::NormalizeRadian(c) + Angle::NormalizeRadian(half);
    return MakeAngleRange(from, to);
}

double MaxElevationBetween(const THorizon& horizon, double a, double b) {
    static const double kStep = Angle::NormalizeRadian(Radians(1.0));
    double m = 0.0;
    // From 10 to 12.5 degrees this samples 10, 11 and 12; the end is added afterwards because the
    // steps need not land on it. When a is not below b, only b is sampled.
    for (double x = a; x < b; x += kStep) {
        m = std::max(m, horizon.GetElevation(x));
    }
    return std::max(m, horizon.GetElevation(b));
}

} // namespace CalcTree

} // namespace Skyline

namespace FrameCadMain {

TAdjustHeight::TAdjustHeight(TButtaiManager* container, Angle::TDegree siteAzimuth)
    : SiteAzimuth(siteAzimuth), container_(container) {}

std::string TAdjustHeight::GetFailureHeading(int kind) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->SkylineCalc;
    switch (kind) {
    case kTooNear:
        return texts.TooNear;
    case kRightAngle:
        return texts.RightAngle;
    case kZeroAltitude:
        return texts.ZeroAltitude;
    case kUnderHeight:
        return texts.UnderHeight;
    default:
        return std::string();
    }
}

std::string TAdjustHeight::GetUndoCaption() {
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    return undo.Set + undo.Select;
}

void TAdjustHeight::Execute(const TSkyline* skyline) {
    if (!container_ || !skyline) {
        return;
    }
    // An unexpected exception cancels the group: nothing of the run is kept.
    TButtaiCommandGroup group(*container_->GetExecutor());
    for (const unsigned index : container_->GetSelectedIndices()) {
        // Selected objects that do not support the adjustment are skipped without being reported
        // as failures.
        if (container_->At(static_cast<int>(index))->CanAdjustHeight()) {
            AdjustObject(static_cast<int>(index), skyline);
        }
    }
    // The undo step is closed before any dialog opens.
    group.End(GetUndoCaption());
    ShowFailures();
}

void TAdjustHeight::AdjustObject(int index, const TSkyline* skyline) {
    // The method is public and can be called without Execute, so it checks the container and the
    // index itself.
    if (!container_ || index < 0 || index >= container_->Count()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    const Tbuttai* object = container_->At(index);
    // The adjustment runs on a clone so that an exception halfway through leaves the object in the
    // container as it was. An object that yields no clone is passed over without a report.
    const std::unique_ptr<Tbuttai> clone(CloneButtai(object));
    if (!clone) {
        return;
    }
    // The azimuth is handed over by address and lives only until this method returns.
    const double azimuth = Angle::TRadian(SiteAzimuth).Value();
    try {
        clone->AdjustHeight(skyline, &azimuth);
    } catch (const Skyline::TExceptionTooNear&) {
        failures_[kTooNear].Add(object->Name);
        return;
    } catch (const Skyline::TExceptionRightAngle&) {
        failures_[kRightAngle].Add(object->Name);
        return;
    } catch (const Skyline::TExceptionZeroAltitude&) {
        failures_[kZeroAltitude].Add(object->Name);
        return;
    } catch (const Skyline::TExceptionUnderHeight&) {
        failures_[kUnderHeight].Add(object->Name);
        return;
    }
    // The clone remains owned here and is deleted on return, so the container must not hold on to
    // this pointer.
    container_->ReplaceAt(index, clone.get());
}

// Nothing in this class clears failures_, so running Execute twice on one instance would report
// the first run's names again.
void TAdjustHeight::ShowFailures() const {
    for (int kind = 0; kind < kFailureKinds; ++kind) {
        Message::TErrorDialog dialog;
        failures_[static_cast<std::size_t>(kind)].ShowIfAny(dialog, GetFailureHeading(kind));
    }
}

} // namespace FrameCadMain
