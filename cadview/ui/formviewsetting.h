#pragma once
// The "画面設定" dialog of the 3D CAD view: module and site-coordinate display,
// module colouring, the sun and its orbit, the place and date caption, the
// overlay options, the animation and I-V curve shown during a yield run and
// (outside the Japanese edition) the program's length unit. The caption mode
// and the length unit change at once and go back on Cancel; everything else
// is stored by OK, which refuses radii that do not fit together.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class TIV;
class TLabeledEdit;
class TRadioGroup;
class Tkage;
class Twatt;

class TViewSetting_frm : public QDialog {
    Q_OBJECT
public:
    TViewSetting_frm(QWidget* owner, Twatt& watt, TIV& iv, Tkage& document);

    QGroupBox* GroupBoxDisplay;
    QCheckBox* Panel_line_chk;
    QCheckBox* Sikiti_line_chk;
    QComboBox* mdl_col_CB;
    QGroupBox* GroupBoxSun;
    QCheckBox* Disp_Sun_chk;
    TLabeledEdit* Sky_r_edt;
    TLabeledEdit* Sun_r_edt;
    QGroupBox* GroupBoxCalculation;
    QCheckBox* Watt_anime_CB;
    QCheckBox* Watt_IV_CB;
    TRadioGroup* RadioGroup_PlaceTime;
    TRadioGroup* InputLengthMode;
    QCheckBox* CheckBoxUseOverlayForm;
    QCheckBox* CheckBoxVisibleButtaiFocus;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    double OrbitRadius() const { return orbitRadius_; }
    double SunRadius() const { return sunRadius_; }

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    // True when the key was used (F10 switches the sun's pattern).
    bool OKBtnKeyDown(int key);
    void Disp_Sun_chkClick();
    void CheckBoxUseOverlayFormClick();
    void RadioGroup_PlaceTimeClick();
    void InputLengthModeClick();
    void Sky_r_edtChange();
    void Sun_r_edtChange();
    void Sky_r_edtExit();
    void Sun_r_edtExit();
    bool ValidateRadii();
    void UpdateLengthUnits();
    void SetLengthMode(int mode);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableRadii(bool enabled);

    Twatt& watt_;
    TIV& iv_;
    Tkage& document_;
    double orbitRadius_ = 0.0;
    double sunRadius_ = 0.0;
    int lengthModeAtShow_ = 0;
    int captionModeAtShow_ = 0;
};
