/*
 * Finds the house interface behind a model object and computes the base height a roof needs at its
 * eaves.
 */
#include "model/housesupport.h"

#include "model/buttai.h"
#include "model/cadtype.h"

#include <cmath>

const THouseSupport* AsHouseSupport(const Tbuttai* object) {
    if (!object || object->GetCadType() != CAD_HOUSE) {
        return nullptr;
    }
    return dynamic_cast<const THouseSupport*>(object);
}

double EavesBaseHeight(double roofSlope, double eavesOverhang, double wallHeight) {
    const double drop = std::tan(roofSlope) * eavesOverhang;
    // At 45 degrees, an overhang of 8 over walls of 6 gives 2.
    return drop > wallHeight ? drop - wallHeight : 0.0;
}
