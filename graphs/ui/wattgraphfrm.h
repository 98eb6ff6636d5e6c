#pragma once
// The power graph settings dialog ("グラフ設定") of the main window's power
// chart on display: the shown result streams with their colours and ranges,
// automatic ranges, 3D view and angles, grid type, plot area and axis
// spacing. The rules are graphs/wattgraphsettings.h's; the chart changes on
// OK (and already when a .ksk file is saved).

#include "graphs/wattgraphsettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TWatt_Graph_frm : public QDialog {
    Q_OBJECT
public:
    TWatt_Graph_frm(QWidget* owner, Twatt& watt, Tgraph_plot& chart);

    void ChkDataStreamClick(int stream);
    void PnlPVPowerClick(int stream);
    void BtnDefaultcolorClick();
    void BtnAdjustRangeClick();
    void CheckBoxAutoRangeClick();
    void CheckBoxControlRateStandardClick();
    void ChkIs3DClick();
    void RGrpMemoriTypeClick();
    void BtnOpenClick();
    void BtnSaveClick();
    void BtnOKClick();

    TWattGraphSettings& Settings() { return settings_; }

    QTabWidget* PageControl;
    std::array<QCheckBox*, kWattStreamCount> StreamChecks{};
    std::array<QFrame*, kWattStreamCount> StreamPanels{};
    std::array<QLineEdit*, kWattGroupCount> MinEdits{};
    std::array<QLineEdit*, kWattGroupCount> MaxEdits{};
    std::array<QLabel*, kWattGroupCount> WaveLabels{};
    QCheckBox* CheckBoxAutoRange;
    QPushButton* BtnAdjustRange;
    QPushButton* BtnDefaultcolor;
    QGroupBox* GroupBoxAutoRange;
    QCheckBox* CheckBoxControlRateStandard;
    QCheckBox* ChkIs3D;
    QLineEdit* EdtAngleJouge;
    QLineEdit* EdtAngleSayu;
    QGroupBox* RGrpMemoriType;
    std::array<QRadioButton*, 2> MemoriTypes{};
    std::array<QLineEdit*, 4> PlotAreaEdits{}; // left, top, right, bottom
    QLineEdit* EdtLeftAxisMargin;
    QLineEdit* EdtRightAxisMargin;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnOpen;
    QPushButton* BtnSave;

    // The colour dialog and the save dialog; tests replace them.
    std::function<bool(TColor&)> PickColor;
    std::function<std::string()> AskSavePath;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSettings();
    void ShowPanel(int stream);

    TWattGraphSettings settings_;
    // The settings as the dialog showed them: OK with nothing changed stores
    // nothing, so that a chart read in another form stays as it was read.
    std::unique_ptr<TWattGraphSettings> shownSettings_;
    Twatt& watt_;
    Tgraph_plot& chart_;
    bool updating_ = false;
    bool shown_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
