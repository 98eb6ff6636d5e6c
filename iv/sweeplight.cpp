/*
 * Picks the light and temperature of one module position, starting from the array's plane values
 * and replacing them where the row has its own.
 */
#include "iv/sweeplight.h"

#include "model/panel.h"

#include <cstddef>

TSweepLightEntry ArrayLightOf(const Tpanel& p, int row) {
    TSweepLightEntry light;
    light.Beam = p.PlaneDirect;
    light.Diffuse = p.PlaneDiffuse + p.PlaneReflected;
    light.Temperature = p.ModuleTemperature;
    if (p.PerRowIrradiance() && row >= 0 && static_cast<std::size_t>(row) < p.RowGlobal.size()) {
        const auto r = static_cast<std::size_t>(row);
        // RowGlobal alone admits the row; a shorter component list gives 0, not the plane value.
        light.Beam = r < p.RowDirect.size() ? p.RowDirect[r] : 0.0;
        light.Diffuse = (r < p.RowDiffuse.size() ? p.RowDiffuse[r] : 0.0) +
                        (r < p.RowReflected.size() ? p.RowReflected[r] : 0.0);
        if (r < p.RowTemperatures.size()) {
            light.Temperature = p.RowTemperatures[r];
        }
    }
    return light;
}
