#pragma once
// The economy graph settings dialog ("グラフ設定") of the main window's three
// economy charts: on each page the series with their colours, the value
// range with its automatic range, the money unit, and (yearly and charges)
// the 3D view with its two angles. The rules are graphs/ecographsettings.h's;
// the charts change on OK only.

#include "graphs/ecographsettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TEco_Graph_frm : public QDialog {
    Q_OBJECT
public:
    TEco_Graph_frm(QWidget* owner, const TCurrency& currency, const TEconomyGraphTables& tables,
                   TGraphPlotEconomy& chargePlot, TGraphPlotEconomy& recovPlot,
                   TGraphPlotEconomy& yearlyPlot);

    void SeriesClick(int page, int index);
    void PanelClick(int page, int index);
    void DefaultColorClick(int page);
    void AdjustRangeClick(int page);
    void Is3DClick(int page);
    void UnitComboChange(int page);
    void BtnOpenClick();
    void BtnSaveClick();
    void BtnOKClick();

    TEcoGraphSettings& Settings() { return settings_; }

    QTabWidget* PageControl;
    std::array<std::array<QCheckBox*, kEcoPageSeries>, kEcoPageCount> SeriesChecks{};
    std::array<std::array<QFrame*, kEcoPageSeries>, kEcoPageCount> SeriesPanels{};
    std::array<QLineEdit*, kEcoRangeEditCount> RangeEdits{};
    std::array<QPushButton*, kEcoPageCount> AdjustButtons{};
    std::array<QPushButton*, kEcoPageCount> DefaultColorButtons{};
    std::array<QCheckBox*, kEcoPageCount> Is3DChecks{};
    std::array<QGroupBox*, kEcoPageCount> AngleGroups{};
    std::array<QLineEdit*, kEcoPageCount> AngleJougeEdits{};
    std::array<QLineEdit*, kEcoPageCount> AngleSayuEdits{};
    std::array<QLabel*, kEcoPageCount> DigitLabels{};
    std::array<QComboBox*, kEcoPageCount> UnitCombos{};
    std::array<QLabel*, kEcoPageCount> UnitLabels{};
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnOpen;
    QPushButton* BtnSave;

    // The colour dialog; tests replace it.
    std::function<bool(TColor&)> PickColor;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPage(QWidget* sheet, int page);
    void ShowSettings();
    void ShowPanel(int page, int index);

    TEcoGraphSettings settings_;
    bool updating_ = false;
    bool shown_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
