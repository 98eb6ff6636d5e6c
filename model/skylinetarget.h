#pragma once
// What the height adjustment of buildings and trees asks of far shading: a
// target that computes, from an observation point and its horizon profile,
// the height its top must reach. The building and tree targets derive from it.

#include "core/point.h"
#include "model/horizon.h"

namespace Skyline {

class TCalcTarget {
public:
    // The absolute height (metres) of the target's top seen on the horizon
    // from the reference point, whose z is the eye height.
    virtual double Calc(const TPoint3& reference, const THorizon& horizon) = 0;
    virtual ~TCalcTarget() = default;
};

} // namespace Skyline
