/*
 * Finds the writable array behind a read-only object pointer and runs one change on it: clearing
 * or adding shade, numbering the cells, or replacing or refitting the module. Each operation goes
 * through FindPanel first.
 */
#include "iv/paneloperation.h"

#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/panel.h"

#include <algorithm>

namespace IV {

TPanelOperation::TPanelOperation(const TButtaiManager& objects) : objects_(objects.Elements()) {}

// The type is read from the object before the list is searched, so the pointer must be null or
// point to a live object. The list's own pointer is returned, which gives write access without
// casting const away.
Tpanel* TPanelOperation::FindPanel(const Tbuttai* object) const {
    if (!object || object->GetCadType() != CAD_PANEL) {
        return nullptr;
    }
    const auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? nullptr : static_cast<Tpanel*>(*it);
}

void TPanelOperation::ClearShade(const Tbuttai* object) const {
    if (Tpanel* panel = FindPanel(object)) {
        panel->ClearShade();
    }
}

void TPanelOperation::AddShadow(const Tbuttai* object, const Tplate& shadow, int mode) const {
    if (Tpanel* panel = FindPanel(object)) {
        panel->ApplyShadowPlate(shadow, mode);
    }
}

int TPanelOperation::AssignModuleGrid(const Tbuttai* object) const {
    Tpanel* panel = FindPanel(object);
    if (!panel) {
        return 0;
    }
    panel->AssignModuleGrid();
    // Read after the numbering, so the count belongs to the grid just assigned.
    return panel->GetModuleCount();
}

void TPanelOperation::SetModuleFromDatabase(const Tbuttai* object, const Tpv& database,
                                            int /*option*/) const {
    Tpanel* panel = FindPanel(object);
    if (panel && panel->SetModule(database)) {
        panel->Module.FitDiodeParameters(false);
    }
}

// The 1 says that the array was found, not how the fit went.
int TPanelOperation::RefitModule(const Tbuttai* object, int /*option*/) const {
    Tpanel* panel = FindPanel(object);
    if (!panel) {
        return 0;
    }
    panel->Module.FitDiodeParameters(false);
    return 1;
}

} // namespace IV
