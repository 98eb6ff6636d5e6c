#pragma once
// The module auto-layout settings "太陽電池モジュール設定": the house-roof
// members of a layout parameter set (the module, its direction, the gaps,
// the margins along the roof edges and around obstacles, alignment and
// pattern) on a working copy. The roof-plan editor opens it on its plan's
// set; the main window opens it on the user's house-roof defaults, without
// the module choice, the module size and Standard. After OK the caller takes
// Param() and applies it.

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
class QWidget;
class TFieldEdit;
class TModuleChoice;
class TRadioGroup;
class Tpv;

class TFsz_Module_autoset_frm : public QDialog {
public:
    // standardParam: what Standard copies (none: Standard copies nothing);
    // pvDb may be absent. lockModule: the module cannot change (a single-face
    // editor whose face holds modules).
    TFsz_Module_autoset_frm(QWidget* owner, bool hideModule, const Tmdl_set_param* standardParam,
                            const Tpv* pvDb, const Tmdl_set_param& edited, bool lockModule = false);
    ~TFsz_Module_autoset_frm() override;

    // The working copy; the caller's after OK.
    const Tmdl_set_param& Param() const { return param_; }
    // The dialog's caption, for the name of the undo step.
    std::string Caption() const;

    QLabel* Label3 = nullptr;
    QLineEdit *Edt_y_haba_up = nullptr, *Edt_y_haba_LR = nullptr, *Edt_y_haba_down = nullptr;
    QLineEdit *Edt_s_haba_up = nullptr, *Edt_s_haba_LR = nullptr, *Edt_s_haba_down = nullptr;
    QLineEdit *Edt_pitch_LR = nullptr, *Edt_pitch_UD = nullptr;
    TRadioGroup* mdl_hoko_RB = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TRadioGroup* RB_yoko = nullptr;
    TRadioGroup* RB_tate = nullptr;
    TRadioGroup* RB_kosi_chdr = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit *edt_mdl_xw = nullptr, *edt_mdl_yw = nullptr;
    QWidget* Panel_module = nullptr;
    QComboBox* Panel_Maker_cmb = nullptr;
    QComboBox* Panel_Kata_cmb = nullptr;
    QPushButton *OK_Button = nullptr, *Cancel_Button = nullptr, *Default_Btn = nullptr,
                *Standard_Btn = nullptr;

private:
    void Build();
    void BindFields();
    void SetUnitLabels();
    void ShowValues();
    void SetRadioGroups();
    void ApplyChoice();
    void LayModule();
    void DirectionClicked();
    void DefaultClicked();
    void StandardClicked();
    void OkClicked();

    Tmdl_set_param param_;
    const Tmdl_set_param* standard_param_;
    const Tpv* pv_db_;
    double mdl_long_;
    double mdl_short_;
    // The maker and model lists.
    std::unique_ptr<TModuleChoice> choice_;
    std::vector<TFieldEdit*> fields_;
    std::vector<QLabel*> lengthUnits_;
    std::vector<QLabel*> smallUnits_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
