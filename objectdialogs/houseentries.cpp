/*
 * Supplies the house-specific steps of the shared plan-host entries: the defaults of a new house,
 * the repair of a missing roof shape and the work at OK.
 */
#include "objectdialogs/houseentries.h"

#include "core/colorsetting.h"
#include "document/kage.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"

#include <cmath>
#include <numbers>

namespace ObjectDialogs {

void ResetHouseToDefaults(THouse& house, const TColorSetting* colours) {
    house.IsPlanMode = false;
    house.X = 0.0;
    house.Y = 0.0;
    house.Z = 0.0;
    house.SetDirection(0.0);
    house.SetEaveHeight(6.0);
    house.SetEaveWidth1(0.6);
    house.SetEaveWidth2(0.6);
    // The setters take a rise per 10 of run, so 30 degrees is passed as 10 x tan 30, about 5.77.
    const double pitch = 10.0 * std::tan(std::numbers::pi / 6.0);
    house.SetRoofTiltSun(pitch);
    house.SetRoofTiltLeftSun(pitch);
    house.SetRoofTiltRightSun(pitch);
    house.SetRoofShape(HUS_KIRITUMA);
    house.NameVisible = false;
    house.SetReflectionCheckEnabled(false);
    house.SetDefaultColor(colours);
}

THouseEntries::THouseEntries(Tkage& document, const Tpv* modules, const TColorSetting* colours)
    : TPlanHostEntries(document, modules, colours) {}

void THouseEntries::ResetNew(THouse& house) const {
    ResetHouseToDefaults(house, colours_);
}

void THouseEntries::PrepareAppended(THouse& house) const {
    // A negative shape means none is chosen; a shape already set is kept.
    if (house.GetRoofShape() < 0) {
        house.SetRoofShape(HUS_KIRITUMA);
    }
}

bool THouseEntries::Finish() {
    // Compared before the plan arrays are dropped, so that step cannot change the returned answer.
    const bool rewire = WiredModules() != initialWired_;
    if (rewire) {
        document_.GetCadManager().GetButtaiManager().ClearPanelWiring();
    }
    DropSimplePlanArrays();
    return rewire;
}

} // namespace ObjectDialogs
