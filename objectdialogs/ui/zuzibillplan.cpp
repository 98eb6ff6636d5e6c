// The building dialog's link to the building plan editor: "伏図設定" opens
// the editor on a copy of the current building in roof-plan input and takes
// the edited building back, rebuilt from its plan, with its module arrays as
// PV arrays of the document.

#include "objectdialogs/ui/zuzibillfrm.h"

#include "document/kage.h"
#include "model/pvmodule.h"
#include "roofplan/mdlsetparam.h"

#include <QPushButton>

void TZuzi_Bill_frm::SetPlanEditor(TPlanEditor editor) {
    planEditor_ = std::move(editor);
    Bill_fusezu_btn->setToolTip(planEditor_ ? QString()
                                            : QString::fromStdString(DialogUnavailableText()));
    UpdateInputModeControls();
}

void TZuzi_Bill_frm::Bill_fusezu_btnClick() {
    Tbuild* b = Current();
    if (!b || !planEditor_) {
        return;
    }
    StoreCurrentObject();
    // A layout module the database does not know is none.
    Tmdl_set_param& layout = b->Plan.mdl_set_param;
    Tpvmodule module;
    module.Maker = layout.maker;
    module.Model = layout.kata;
    if (!modules_ || !modules_->FindModule(module)) {
        layout.maker = "0";
        layout.kata = "0";
    }
    Tbuild edited(*b);
    if (planEditor_(edited)) {
        *b = edited;
        b->MakeFromRoofPlan();
        entries_.Buildings().Store();
        ShowCurrentObject();
        ApplyPlanArrays();
    }
    PreviewBox->update();
}
