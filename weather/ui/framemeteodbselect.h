#pragma once
// Where the user chooses a project's weather: database kind, region, prefecture
// and station, the site's position, the hourly databases' data folder and
// optionally a measured or HASP weather file. The rules live in
// Meteo::TMeteoDBSelection; the frame shows its state and forwards the user's
// actions. OK writes the yield engine's weather-file settings; the host reads
// the settings (setubi) afterwards.

#include "weather/meteodbselection.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TLabeledEdit;
class TPanel;
class TRadioGroup;
class Twatt;

class TMeteoDBSelectFrame : public QWidget {
    Q_OBJECT
public:
    TMeteoDBSelectFrame(QWidget* owner, Twatt& watt, const Tsetubi& source);

    // Validates and commits; `accepted` becomes 1 on success.
    void OKBtnClick();
    // Runs the leave rule of the frame's input (the host calls it for the
    // input that had the focus before OK); nothing for other widgets.
    void LeaveInput(QWidget* input);
    bool Validate(bool showMessages = true) const { return model_.Validate(showMessages); }
    int Accepted() const { return model_.accepted; }
    const Tsetubi& Setubi() const { return model_.setubi; }
    Meteo::TMeteoDBSelection& Model() { return model_; }
    // Shows the model's state in the controls.
    void Refresh();

    TRadioGroup* DB_Select_rdg;
    TLabeledEdit* Metpv_edt;
    QPushButton* See_ref_Btn;
    QWidget* Pnl_JAPAN;
    QWidget* Pnl_WORLD;
    std::array<TPanel*, 11> japanPanels{};
    std::array<QLabel*, 11> japanLabels{};
    std::array<TPanel*, 7> worldPanels{}; // 1..6
    std::array<QLabel*, 7> worldLabels{};
    QLabel* Kenmei_lbl;
    QComboBox* Kenmei_cmb;
    QLabel* Titen_lbl;
    QComboBox* Titen_cmb;
    QLabel* NoStations_lbl;
    QLabel* FarStation_lbl;
    QLabel* Iiti_lbl;
    QComboBox* CB_latitude;
    QLineEdit* Ido1_edt;
    QLineEdit* Ido2_edt;
    QComboBox* CB_longitude;
    QLineEdit* Kdo1_edt;
    QLineEdit* Kdo2_edt;
    QPushButton* Hanei_btn;
    QCheckBox* Watt_Set_Jissoku_chk;
    QLineEdit* Watt_Set_Jissoku_FileName_edt;
    QPushButton* BtnRef;
    TRadioGroup* RGroup_Jissoku;
    TPanel* PanelUserDb;
    QPushButton* ButtonImport;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRegionPanels();
    void ShowRegions();
    void ReadPositionTexts();
    void ShowNoStations();
    void ShowFarStation();
    void CheckMeasuredFileFromEdit();

    Twatt& watt_;
    Meteo::TMeteoDBSelection model_;
    bool refreshing_ = false;
};
