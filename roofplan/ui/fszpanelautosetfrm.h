#pragma once
// The rack settings "太陽電池アレイ設定" of flat roofs, sites and array
// sections: the module and its direction, the module gaps, one margin along
// the outline and one around obstacles, the alignment, the rack (tilt, base
// height, modules across and up, spacings A and B), the rack size that
// follows and the recommended row spacing for the shade-free hours before
// noon. Mode 0 (the main window's defaults) hides the module, the sizes, the
// spacing hint and Standard; mode 2 names the outline the section's. It
// edits a working copy; after OK the caller takes Param() and Hours().

#include "roofplan/ui/layoutsettingsdialog.h"

class QSpinBox;
class Tsetubi;

class TFsz_Panel_autoset_frm : public TLayoutSettingsDialog {
public:
    TFsz_Panel_autoset_frm(QWidget* owner, const Tmdl_set_param& edited, const Tpv* pvDb,
                           const Tsetubi* site, int hours, const Tmdl_set_param* standardParam,
                           int mode);

    int Hours() const { return hours_; }

    QLineEdit *Edt_y_haba_up = nullptr, *Edt_s_haba_up = nullptr;
    QLineEdit *LEdit_p_pitch_LR = nullptr, *LEdit_p_pitch_UD = nullptr, *LEdit_Z0 = nullptr;
    QLineEdit *LEdit_ksha = nullptr, *LEdit_keijo_LR = nullptr, *LEdit_keijo_UD = nullptr;
    QLineEdit *LEdit_width = nullptr, *LEdit_length = nullptr, *LEdit_depth = nullptr;
    QLineEdit* LEdit_kankaku_B = nullptr;
    QSpinBox* B_jikan = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* GroupBox_size = nullptr;
    QWidget* Panel_B_kankaku = nullptr;

private:
    void Build();
    void BindFields();
    void ShowValues() override;
    void OkClicked() override;

    const Tsetubi* setubi_;
    int hours_;
    QLabel* depthUnit_ = nullptr;
};
