#pragma once
// The clear-day global irradiance on each PV array's plane at the document's
// model time, as the I-V calculation takes it when its irradiance comes from
// the 3D model: one row per array, in document order.
//
// It works on copies of the sun and of each array, so the document's sun
// keeps its weather mode and cache and the arrays keep their plane values.

#include <string>
#include <vector>

class TCadManager;

namespace IvIrradianceTable {

struct TArrayIrradiance {
    std::string Name;
    double Global = 0.0; // kW/m2
};

std::vector<TArrayIrradiance> Compute(const TCadManager& model);
// "#0.000".
std::string FormatIrradiance(double value);

} // namespace IvIrradianceTable
