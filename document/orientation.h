#pragma once
// The orientation groups of the yield calculation: the wired modules of all PV
// arrays gathered by plane orientation, module temperature coefficient and
// inverter, with their summed capacity, so that the irradiance is computed
// once per group.

#include "document/capacity.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TPV_dir_Tcf {
    double Azimuth = 0.0;                  // degrees: direction plus the site azimuth
    double Tilt = 0.0;                     // degrees
    double TemperatureCoefficient = -0.45; // % per degree, of the maximum power
    int32_t Inverter = -1;
    int32_t Array = -1;    // the array that opened the group
    int32_t Segment = -1;  // its arch segment, -1 without an arch
    double Capacity = 0.0; // kW
};

// The temperature coefficient of an array's module (% per degree).
using TTemperatureCoefficient = std::function<double(const Tpanel&)>;

namespace Orientation {

// The module tilt of the cell: the array's tilt, less the roof-material
// angle, or of the cell's arch segment on an arched array.
double CellTilt(const Tpanel& panel, int cell);

// Works on copies of the arrays; the document's are not touched. Without a
// coefficient source every module has -0.45.
std::vector<TPV_dir_Tcf> GetOrientationGroups(const TPanels& panels, const TRatedPower& ratedPower,
                                              const TTemperatureCoefficient& coefficient);

} // namespace Orientation
