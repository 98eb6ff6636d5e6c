#pragma once
// The power-calculation settings dialog: shading and display of the run, the
// step, the JIS coefficients, the ground albedo and snow, the correction
// factors and the PV-temperature model, for the document or as the user's
// standards. It edits working copies; OK writes them back, Cancel drops them.

#include "yield/powersettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class TAlbedo_data_frm;
class TRadioGroup;

class TWatt_Settei_frm : public QDialog {
    Q_OBJECT
public:
    // standard: the user's standard settings instead of the document's.
    TWatt_Settei_frm(QWidget* owner, bool standard, const Tsetubi& setubi, Twatt& watt);

    void OKBtnClick();
    void Default_BtnClick();
    void Standard_BtnClick();
    void Btn_Albedo_setClick();
    void Albedo_btnClick();
    void ButtonCorrectionDetailSettingClick();
    void Btn_TPV_setClick();
    void ComboBox_FormulaTypeChange();
    void ComboBox_InstallModeChange();
    void ComboBox_ModuleTypeChange();
    void WindRadioClick();
    // The site settings after OK.
    const Tsetubi& StoredSetubi() const { return stored_; }
    const TPowerSettings& Rules() const { return rules_; }
    TPowerSettings& Rules() { return rules_; }
    // Runs in place of the formula dialog's modal loop (tests).
    std::function<void()> FormulaDialogOverride;

    QWidget* Panel_JIS;
    QGroupBox* GroupBox_JIS;
    std::array<QLineEdit*, 4> JisEdits{}; // Edit_JIS_nisha, _degrd, _kairo, _fuka
    std::array<QLabel*, 4> JisLabels{};
    QGroupBox* GBox_Watt_Cal_Type;
    QRadioButton* RBtn_rendo;
    QRadioButton* RBtn_rendo_off;
    TRadioGroup* RGrp_hyoji;
    QWidget* Interval_pnl;
    QLabel* Lbl_Interval;
    QLineEdit* Watt_Set_Min_edt;
    QLabel* Lbl_Minutes;
    QGroupBox* GBox_Coefficients;
    QLabel* Albedo_lbl;
    QLineEdit* Albedo_edt;
    QPushButton* Albedo_btn;
    QRadioButton* RBtn_Albedo_year;
    QRadioButton* RBtn_Albedo_mnt;
    QPushButton* Btn_Albedo_set;
    QCheckBox* Snow_CB;
    QLabel* Lbl_Teigen;
    QPushButton* ButtonCorrectionDetailSetting;
    QWidget* Panel_TPV;
    QLabel* Label_TPV_Title;
    QRadioButton* RBtn_NoWindUseUserSet;
    QRadioButton* RBtn_WindUseUserSet;
    QLabel* Label_SelectFormula;
    QComboBox* ComboBox_FormulaType;
    QLabel* Label_TPV;
    QComboBox* ComboBox_InstallMode;
    QLabel* InstallMode_HintImage;
    QLabel* Label_ModuleType;
    QComboBox* ComboBox_ModuleType;
    QLabel* ModuleType_HintImage;
    QLabel* IsUserCoeff_Label;
    QPushButton* Btn_TPV_set;
    QWidget* OK_pnl;
    QPushButton* Default_Btn;
    QPushButton* Standard_Btn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    TAlbedo_data_frm* AlbedoData;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSettings();
    void ShowPvTemp();
    void UpdateEnabled();
    void UpdateHints();
    void AfterListChange(bool openDialog);
    void Layout();

    TPowerSettings rules_;
    Tsetubi stored_;
    bool filling_ = false;
    bool shown_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

// The settings entry point of the project document: the dialog in document
// or standard mode; after OK the edited site settings go to setSetubi.
// Returns the modal result (1 OK, 2 Cancel); title, when given, takes the
// dialog's title as it was shown.
int OpenPowerSettingsDialog(QWidget* owner, bool standard, const Tsetubi& setubi, Twatt& watt,
                            const std::function<void(const Tsetubi&)>& setSetubi,
                            std::string* title = nullptr);
