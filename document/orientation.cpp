/*
 * Sorts every wired module into a group of like azimuth, tilt, temperature coefficient and
 * inverter, and sums the rated power there. Power, coefficient and azimuth are taken once per
 * array, while the tilt comes from CellTilt for each module, since the rows of an arch differ.
 * Groups stand in the order in which their first module was met.
 */
#include "document/orientation.h"

#include "core/tolerance.h"
#include "model/panel.h"

#include <algorithm>

namespace Orientation {

double CellTilt(const Tpanel& panel, int cell) {
    double t = panel.Tilt;
    if (panel.RoofMaterialChecked) {
        t -= panel.RoofMaterialTilt;
    } else if (panel.ArchChecked) {
        const int n =
            panel.ArrayShape == PANEL_NINI ? panel.FreeRowCount : panel.ModuleNumberVertical;
        if (n > 0) {
            const double s = panel.ArchTiltStart;
            const double d = (panel.ArchTiltEnd - s) / n;
            // The arch span is cut into n equal steps of d degrees and a row takes the middle of
            // its step, measured from the vertical. With start 30, end 150 and n 4, d is 30, so
            // row 0 gives 90 - 45 = 45 and row 3 gives 90 - 45 - 90 = -45, each plus the array's
            // own tilt.
            t = 90.0 - (d / 2 + s) - d * panel.Cell(cell).Row + t;
        }
    }
    return t;
}

std::vector<TPV_dir_Tcf> GetOrientationGroups(const TPanels& panels, const TRatedPower& ratedPower,
                                              const TTemperatureCoefficient& coefficient) {
    std::vector<TPV_dir_Tcf> groups;
    for (std::size_t a = 0; a < panels.size(); ++a) {
        Tpanel copy(*panels[a]);
        if (copy.ArchChecked) {
            // The grid is assigned before CellTilt and Segment read the row of a cell.
            copy.AssignModuleGrid();
        }
        const double power = ratedPower ? ratedPower(copy) : 0.0;
        const double tc = coefficient ? coefficient(copy) : -0.45;
        const double z = copy.Direction + copy.GetAzimuthOffset();
        const int count = std::clamp(copy.GetModuleCount(), 0, Tpanel::kMaxModules);
        for (int i = 0; i < count; ++i) {
            const Tmodule& cell = copy.Cell(i);
            if (cell.CircuitIndex < 0 || cell.StringIndex < 0 || cell.StringPosition < 0) {
                continue;
            }
            const double t = CellTilt(copy, i);
            const auto found =
                std::find_if(groups.begin(), groups.end(), [&](const TPV_dir_Tcf& g) {
                    // The first match wins and its values are never averaged, so a group keeps the
                    // angles of the module that opened it.
                    return IsEqualCoarse(g.Azimuth, z) && IsEqualCoarse(g.Tilt, t) &&
                           IsEqualCoarse(g.TemperatureCoefficient, tc) &&
                           g.Inverter == cell.CircuitIndex;
                });
            if (found != groups.end()) {
                found->Capacity += power * 0.001;
            } else {
                groups.push_back({z, t, tc, cell.CircuitIndex, static_cast<int32_t>(a),
                                  copy.ArchChecked ? cell.Row : -1, power * 0.001});
            }
        }
    }
    return groups;
}

} // namespace Orientation
