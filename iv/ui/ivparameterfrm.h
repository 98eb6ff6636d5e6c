#pragma once
// The I-V parameters dialog ("パラメータ"): for each PV array the module it
// uses (maker and model from the database; its data shown, not typed), and
// the calculator's PV temperature, irradiance source with its direct share,
// and diode and temperature options.
//
// The document shows it inside one command group of its history
// (Tkage::EditIVParameters): every module change replaces the array through
// the object list, OK keeps the replacements as one undo step and any other
// result undoes them. The calculator's settings change directly; Cancel, Esc
// and the close box write their backup back.

#include "iv/ivparameters.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCadManager;
class Tkage;
class Tpanel;
class Tpv;
struct TIVParameterDialogArgs;

class TIV_Parameter_frm : public QDialog {
    Q_OBJECT
public:
    TIV_Parameter_frm(QWidget* owner, const Tpv& database, TCadManager& model, TIV& iv);
    ~TIV_Parameter_frm() override;

    void reject() override;
    void OKBtnClick();
    void IV_PV_Meisyo_cmbChange(int index);
    void IV_PV_Maker_cmbChange(int index);
    void IV_PV_Kata_cmbChange(int index);
    void IV_Nisha_Rendo_RBClick();
    void IV_Panel_btnClick();
    void EditExit(IvParameters::TParameterEdit edit);
    void ShowModuleData();

    // The array whose module the dialog shows.
    const Tpanel* SelectedArray() const;

    QComboBox* IV_PV_Meisyo_cmb;
    QComboBox* IV_PV_Maker_cmb;
    QComboBox* IV_PV_Kata_cmb;
    QComboBox* IV_PV_kesho_cmb;
    std::array<QLineEdit*, IvParameters::kEdits> Edits{};
    QCheckBox* IV_ondo_chk;
    QCheckBox* IV_bipas_chk;
    QCheckBox* IV_brock_chk;
    QRadioButton* IV_Nisha_Rendo_RB;
    QRadioButton* IV_Nisha_Direct_RB;
    QLabel* IV_Is_unit_lbl;
    QPushButton* IV_Panel_btn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Runs the irradiance table modally; the program's table unless a test
    // replaces it.
    std::function<void()> ShowIrradianceTable;

protected:
    void showEvent(QShowEvent* event) override;

private:
    IvParameters::TTexts EditTexts() const;
    void FillArrayNames();
    void FillMakers();
    void FillModels();
    // The chosen maker and model into a copy of the array, its module from the
    // database, the settings into the calculator; the copy replaces the array.
    void StoreModuleData();
    // The database's record of the array's module, fitted, replaces it.
    void ApplyDatabaseModule();
    // The check boxes and the irradiance source into the calculator.
    void StoreOptions();
    void Replace(const Tpanel& copy);

    const Tpv& database_;
    TCadManager& model_;
    TIV& iv_;
    std::vector<const Tpanel*> arrays_;
    int selected_ = 0;
    IvParameters::TParameterSettings backup_;
    IvParameters::TTexts shown_;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool showing_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

// Shows the dialog for the document's entry point: the caption names the
// undo step; returns 1 for OK, 2 otherwise.
int ShowIVParameterDialog(QWidget* owner, TIVParameterDialogArgs& args, TIV& iv);
// Installs the dialog as the document's I-V parameter entry point; the
// calculator is asked for at each use (File New replaces it).
void InstallIVParameterDialog(Tkage& document, std::function<TIV*()> calculator, QWidget* owner);
