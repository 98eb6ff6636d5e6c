/*
 * Builds the rows by placing a copied sun at the model's time, running one solar calculator over a
 * scratch copy of each array and reading back the plane value it leaves there.
 */
#include "iv/irradiancetable.h"

#include "core/numformat.h"
#include "document/cadmanager.h"
#include "iv/calcsolar.h"
#include "model/panel.h"
#include "model/sun.h"

namespace IvIrradianceTable {

std::vector<TArrayIrradiance> Compute(const TCadManager& model) {
    Tsun sun(model.GetSun());
    sun.CalcPosition(model.GetSetubi(), model.GetTime());
    // The clear-day model; this empties the copy's cache too.
    sun.SetMonthlyMode(0);
    // The calculator is given the sun copy only after its position and mode are set.
    const IV::TCalcSolar solar(model.GetButtaiManager(), sun, model.GetTime(), model.GetSetubi());
    std::vector<TArrayIrradiance> rows;
    rows.reserve(model.Panels.size());
    for (const Tpanel* panel : model.Panels) {
        Tpanel scratch(*panel);
        solar.CalcModel(scratch);
        rows.push_back({panel->Name, scratch.PlaneGlobal});
    }
    return rows;
}

std::string FormatIrradiance(double value) {
    return FormatFixed(value, 3);
}

} // namespace IvIrradianceTable
