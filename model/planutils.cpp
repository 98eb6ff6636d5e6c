#include "model/build.h"
#include "model/cadtype.h"
#include "model/fusezu.h"
#include "model/section.h"

const TFusezu* GetPlan(const Tbuttai* object) {
    if (!object) {
        return nullptr;
    }
    switch (object->GetCadType()) {
    case CAD_BUILDING:
        return &static_cast<const Tbuild*>(object)->Plan;
    case CAD_SECTION:
        return &static_cast<const Cad::TSection*>(object)->GetPlan();
    default:
        return nullptr;
    }
}

TFusezu* GetPlan(Tbuttai* object) {
    return const_cast<TFusezu*>(GetPlan(static_cast<const Tbuttai*>(object)));
}

void SetPlan(Tbuttai* object, const TFusezu& plan) {
    if (TFusezu* own = GetPlan(object); own && own != &plan) {
        *own = plan;
    }
}
