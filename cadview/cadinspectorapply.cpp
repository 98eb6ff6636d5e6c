/*
 * Carries the edited objects back into the manager inside a single command group. Each usable
 * adapter's object is compared with the one still listed at its index; in plan input mode the
 * mounted panels are first moved and turned by the difference, and then the edited object goes in.
 * ReplaceAt has to come last, because the old position, direction and height are read from the
 * listed object.
 */
#include "cadview/cadinspectorapply.h"

#include "cadview/cadobjects.h"
#include "core/inspect.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/fusezu.h"

#include <cmath>

namespace CadInspector {

double GetBuildingHeight(const Tbuttai* object) {
    if (object && object->GetCadType() == CAD_BUILDING) {
        return static_cast<const Tbuild*>(object)->Height;
    }
    return 0.0;
}

std::string InspectorUndoName() {
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    return undo.Set + undo.Select;
}

void ApplyChanges(const Inspector::TdkObjectList& list, TButtaiManager& manager) {
    TButtaiCommandGroup group(*manager.GetExecutor());
    for (Inspector::TInspectable* entry : list.Objects()) {
        auto* adapter = dynamic_cast<TCadObjectButtai*>(entry);
        if (!adapter) {
            continue;
        }
        const int index = adapter->GetIndex();
        Tbuttai* edited = adapter->GetButtai();
        if (index < 0 || index >= manager.Count() || !edited) {
            continue;
        }
        Tbuttai* original = manager.At(index);
        if (IsPlanInputMode(edited)) {
            // A building raised from 6 to 8 without being moved gives an offset of 0, 0, 2.
            TPoint3 offset = edited->GetPosition() - original->GetPosition();
            // Arrays on a building roof rise and fall with its height.
            offset.z += GetBuildingHeight(edited) - GetBuildingHeight(original);
            manager.MovePanelsOnHost(index, offset);
            // Old minus new, with the fraction dropped: from 90 to 59.5 is 30.5, passed on as 30.
            const double angle = std::trunc(original->GetDirection() - edited->GetDirection());
            if (angle != 0.0) {
                manager.TurnPanelsWithHost(index, angle);
            }
        }
        manager.ReplaceAt(index, edited);
    }
    group.End(InspectorUndoName());
}

} // namespace CadInspector
