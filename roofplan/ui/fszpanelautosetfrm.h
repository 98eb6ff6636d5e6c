#pragma once
// The rack settings "太陽電池アレイ設定" of flat roofs, sites and array
// sections: the module and its direction, the module gaps, one margin along
// the outline and one around obstacles, the alignment, the rack (tilt, base
// height, modules across and up, spacings A and B), the rack size that
// follows and the recommended row spacing for the shade-free hours before
// noon. Mode 0 (the main window's defaults) hides the module, the sizes, the
// spacing hint and Standard; mode 2 names the outline the section's. It
// edits a working copy; after OK the caller takes Param() and Hours().

#include "roofplan/mdlsetparam.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TFieldEdit;
class TModuleChoice;
class TRadioGroup;
class Tpv;
class Tsetubi;

class TFsz_Panel_autoset_frm : public QDialog {
public:
    TFsz_Panel_autoset_frm(QWidget* owner, const Tmdl_set_param& edited, const Tpv* pvDb,
                           const Tsetubi* site, int hours, const Tmdl_set_param* standardParam,
                           int mode);
    ~TFsz_Panel_autoset_frm() override;

    const Tmdl_set_param& Param() const { return param_; }
    int Hours() const { return hours_; }
    std::string Caption() const;

    QLineEdit *Edt_pitch_LR = nullptr, *Edt_pitch_UD = nullptr;
    QLineEdit *Edt_y_haba_up = nullptr, *Edt_s_haba_up = nullptr;
    QLineEdit *LEdit_p_pitch_LR = nullptr, *LEdit_p_pitch_UD = nullptr, *LEdit_Z0 = nullptr;
    QLineEdit *LEdit_ksha = nullptr, *LEdit_keijo_LR = nullptr, *LEdit_keijo_UD = nullptr;
    QLineEdit *edt_mdl_xw = nullptr, *edt_mdl_yw = nullptr;
    QLineEdit *LEdit_width = nullptr, *LEdit_length = nullptr, *LEdit_depth = nullptr;
    QLineEdit* LEdit_kankaku_B = nullptr;
    QSpinBox* B_jikan = nullptr;
    TRadioGroup* mdl_hoko_RB = nullptr;
    TRadioGroup* RB_yoko = nullptr;
    TRadioGroup* RB_tate = nullptr;
    QLabel* Label8 = nullptr;
    QWidget* Panel_module = nullptr;
    QWidget* Panel2 = nullptr;
    QGroupBox* GroupBox_size = nullptr;
    QWidget* Panel_B_kankaku = nullptr;
    QComboBox* Panel_Maker_cmb = nullptr;
    QComboBox* Panel_Kata_cmb = nullptr;
    QPushButton *OK_Button = nullptr, *Cancel_Button = nullptr, *Default_Btn = nullptr,
                *Standard_Btn = nullptr;

private:
    void Build();
    void BindFields();
    void SetUnitLabels();
    void ShowValues();
    void ApplyModuleChoice();
    void ApplyModuleSize();
    void DefaultClicked();
    void StandardClicked();
    void OkClicked();

    Tmdl_set_param param_;
    const Tmdl_set_param* standard_param_;
    const Tpv* pv_db_;
    const Tsetubi* setubi_;
    int hours_;
    double mdl_dim1_;
    double mdl_dim2_;
    // The maker and model lists.
    std::unique_ptr<TModuleChoice> choice_;
    std::vector<TFieldEdit*> fields_;
    std::vector<QLabel*> lengthUnits_;
    std::vector<QLabel*> smallUnits_;
    QLabel* depthUnit_ = nullptr;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
