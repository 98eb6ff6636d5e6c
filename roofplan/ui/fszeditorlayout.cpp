// Automatic module placement from the editor: every roof face filled with
// one array from the plan's layout parameters in one step, and the edit of
// those parameters through the module auto-layout dialog.

#include "roofplan/ui/fszeditor.h"

#include "core/closure.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "roofplan/fusezu.h"

#include <memory>

void TFszEditor::AutoPlaceCommand() {
    if (GetRoofCount() == 0) {
        return;
    }
    if (!face_mode) {
        UpdateInstallableAreas();
    }
    AutoPlaceModules();
    fsz_info->disp_module = true;
    UpdateDisplayMenus();
    UpdateControls();
    Invalidate();
}

bool TFszEditor::AutoPlaceModules() {
    TYane* roof = fusezu->GetYane(0);
    if (!roof || GetRoofCount() == 0) {
        return false;
    }
    const Tmdl_set_param& params = fusezu->mdl_set_param;
    // The layout runs on the installable areas of the parameters in force.
    UpdateInstallableAreas();
    com_manager->BeginGroup();
    const std::vector<TF_Panel*> arrays = fusezu->GetPanelList();
    for (auto it = arrays.rbegin(); it != arrays.rend(); ++it) {
        if (!face_mode || (*it)->face_index == yanemen_index) {
            fusezu->DeleteItem(*it);
        }
    }
    int placed = 0;
    const auto add = [this, &placed](TF_Panel array, int number) {
        if (array.maisu <= 0) {
            return;
        }
        array.array_no = number;
        fusezu->AddItemCopy(array);
        ++placed;
    };
    if (face_mode) {
        if (yanemen) {
            add(yanemen->AutoLayout(params), 0);
        }
    } else {
        for (int i = 0; i < roof->GetYanemenCount(); ++i) {
            if (const TYanemen* face = roof->GetYanemen(i)) {
                add(face->AutoLayout(params), i);
            }
        }
    }
    // A placement that lays no module keeps the arrays there were.
    if (placed == 0) {
        com_manager->CancelGroup();
        return false;
    }
    com_manager->EndGroup("[" + AutoPlaceCaption + "]");
    UpdateInstallableAreas();
    return true;
}

bool TFszEditor::EditLayoutParam() {
    bool ok = false;
    if (OnEditLayoutParam) {
        Tmdl_set_param edited = fusezu->mdl_set_param;
        std::string caption;
        ok = OnEditLayoutParam(fusezu->mdl_set_param, edited, caption);
        if (ok) {
            com_manager->BeginGroup();
            com_manager->Execute(
                new Dvk::Command::TComSetVar<Tmdl_set_param>(&fusezu->mdl_set_param, edited));
            com_manager->EndGroup(Translation::Texts().Undo.Edit + caption);
            UpdateInstallableAreas();
            Invalidate();
        }
    }
    // The module commands and the module preview follow the module size,
    // whatever the dialog's answer.
    const Tmdl_set_param& p = fusezu->mdl_set_param;
    if (p.mdl_xw > 0.0 && p.mdl_yw > 0.0 && module_cell_) {
        module_cell_->SetRect(0.0, 0.0, p.mdl_xw + p.pitch_LR, p.mdl_yw + p.pitch_UD);
        module_cell_->CopyViewToPoints();
    }
    UpdateModuleLabels();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
    return ok;
}
