#pragma once
// The module auto-layout settings "太陽電池モジュール設定": the house-roof
// members of a layout parameter set (the module, its direction, the gaps,
// the margins along the roof edges and around obstacles, alignment and
// pattern) on a working copy. The roof-plan editor opens it on its plan's
// set; the main window opens it on the user's house-roof defaults, without
// the module choice, the module size and Standard. After OK the caller takes
// Param() and applies it.

#include "roofplan/ui/layoutsettingsdialog.h"

class TFsz_Module_autoset_frm : public TLayoutSettingsDialog {
public:
    // standardParam: what Standard copies (none: Standard copies nothing);
    // pvDb may be absent. lockModule: the module cannot change (a single-face
    // editor whose face holds modules).
    TFsz_Module_autoset_frm(QWidget* owner, bool hideModule, const Tmdl_set_param* standardParam,
                            const Tpv* pvDb, const Tmdl_set_param& edited, bool lockModule = false);

    QLabel* Label3 = nullptr;
    QLineEdit *Edt_y_haba_up = nullptr, *Edt_y_haba_LR = nullptr, *Edt_y_haba_down = nullptr;
    QLineEdit *Edt_s_haba_up = nullptr, *Edt_s_haba_LR = nullptr, *Edt_s_haba_down = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TRadioGroup* RB_kosi_chdr = nullptr;

private:
    void Build();
    void BindFields();
    void ShowValues() override;
    void ShowAlignment() override;
    void TakeAlignment() override;
    void OkClicked() override;
};
