#pragma once
// What the module layout settings (fszmoduleautosetfrm.h) and the rack
// settings (fszpanelautosetfrm.h) share: a working copy of a layout parameter
// set, the module choice with the module's two sides laid by the direction,
// the fields bound to the copy, the unit labels, the alignment groups, and
// Default and Standard, which keep the chosen module. After OK the caller
// takes Param().

#include "roofplan/mdlsetparam.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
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

namespace ObjectDialogs {
struct TFieldSpec;
}

class TLayoutSettingsDialog : public QDialog {
public:
    // The working copy; the caller's after OK.
    const Tmdl_set_param& Param() const { return param_; }
    // The dialog's caption, for the name of the undo step.
    std::string Caption() const;

    QLineEdit *Edt_pitch_LR = nullptr, *Edt_pitch_UD = nullptr;
    TRadioGroup* mdl_hoko_RB = nullptr;
    TRadioGroup* RB_yoko = nullptr;
    TRadioGroup* RB_tate = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit *edt_mdl_xw = nullptr, *edt_mdl_yw = nullptr;
    QWidget* Panel_module = nullptr;
    QComboBox* Panel_Maker_cmb = nullptr;
    QComboBox* Panel_Kata_cmb = nullptr;
    QPushButton *OK_Button = nullptr, *Cancel_Button = nullptr, *Default_Btn = nullptr,
                *Standard_Btn = nullptr;

protected:
    // The form named for its translation, in the program's font, on a copy of
    // the set edited; standardParam: what Standard copies (none: nothing);
    // pvDb may be absent. layWithoutDatabase: whether turning the module lays
    // it at once without a database (else only on OK).
    TLayoutSettingsDialog(QWidget* owner, const char* formName, const Tmdl_set_param& edited,
                          const Tmdl_set_param* standardParam, const Tpv* pvDb,
                          bool layWithoutDatabase);
    ~TLayoutSettingsDialog() override;

    // The form's caption and its two columns of controls over the row of
    // buttons (Down).
    struct TColumns {
        QBoxLayout* Down = nullptr;
        QBoxLayout* Left = nullptr;
        QBoxLayout* Right = nullptr;
    };
    TColumns MakeColumns(const char* caption);
    // The last step of the start: the form's size fixed to its contents.
    void FixSize();
    // Panel_module: the maker and model lists, the model list at least
    // modelWidth wide (0: its own); a choice is applied.
    void MakeModulePanel(QBoxLayout* into, int modelWidth);
    // The direction's row; a click turns the module.
    void MakeDirection(QBoxLayout* into);
    // Default, Standard, OK and Cancel under the dialog.
    void MakeButtons(QBoxLayout* into);
    // The lists show the copy's module.
    void ChooseCopysModule();
    // A field on the copy: leaving it shows the values again.
    void BindField(QLineEdit* edit, ObjectDialogs::TFieldSpec spec);

    // Every control from the copy.
    virtual void ShowValues() = 0;
    // The direction's item from the copy.
    void ShowDirection();
    // The alignment groups from the copy; the copy from them (OK).
    virtual void ShowAlignment();
    virtual void TakeAlignment();
    // Where the lists show a maker, their maker and model become the copy's
    // and the module's sides are looked up; then the module is laid.
    void ApplyChoice();
    // The copy's module extents from its two sides by the direction, shown.
    void LayModule();
    // "m" and "mm" on the length and small-length unit labels (metric), else
    // nothing.
    void SetUnitLabels();
    // The field being typed in counts when OK is pressed from the keyboard.
    void TakeFocusedField();
    virtual void OkClicked() = 0;

    Tmdl_set_param param_;
    const Tmdl_set_param* standard_param_;
    const Tpv* pv_db_;
    // The chosen module's long and short side, metres.
    double mdl_long_;
    double mdl_short_;
    // The maker and model lists.
    std::unique_ptr<TModuleChoice> choice_;
    std::vector<TFieldEdit*> fields_;
    std::vector<QLabel*> lengthUnits_;
    std::vector<QLabel*> smallUnits_;

private:
    void DirectionClicked();
    // Default and Standard: the copy reset, its module kept and laid.
    void KeepingTheModule(const std::function<void()>& reset);

    bool layWithoutDatabase_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
