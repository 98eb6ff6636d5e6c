#pragma once
// The system detail view: the diagnosis of the configuration being edited
// and, per inverter, its string diagram, the arrays wired to it and the
// values of each string. It changes nothing of the configuration; its
// thresholds button edits the document's warning thresholds in place.
//
// Also the confirmation asked before a configuration with warnings is
// accepted, and the filling of a tree widget with a diagnosis.

#include "electrical/stringdiagram.h"
#include "electrical/systemdiagnosis.h"
#include "equipment/inverter.h"
#include "model/wiringcontrol.h"

#include <QDialog>

#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabBar;
class QTreeWidget;
class TColorSetting;
class TStringGrid;
class TWarningThreshold;

// Clears the tree and shows the diagnosis in it: the inverter nodes expanded
// one level, the warning lines folded.
void FillWarningTree(QTreeWidget* tree, const TDiagnosisTree& diagnosis);

class TFormSystemDetail : public QDialog {
    Q_OBJECT
public:
    // The vectors and the wiring model are copied; the thresholds, the
    // module lookup's arrays and the colours must outlive the view (colors
    // may be nullptr: the scheme's defaults).
    TFormSystemDetail(QWidget* owner, std::vector<TMpptBooster> inputTypes,
                      TWarningThreshold* thresholds, TwiringControl wiring,
                      TArrayModuleLookup modules, const TColorSetting* colors, bool detailed,
                      std::vector<Tinv> inverters);

    TSystemDiagnosis Diagnosis() const;
    // The temperature of the open-circuit voltage check (none: 25 degC).
    void SetColdestModuleTemperature(std::optional<double> t) { coldest_ = t; }
    void BuildWarningTree(bool detailed, QTreeWidget* tree) const;
    void UpdateWarnings();
    void UpdateWarningLabel();
    void UpdatePcsModel();
    void UpdateArrayGrid();
    void UpdateStringGrid();
    void TabControlChange();
    void ButtonSettingClick();
    // The highlighted row of the array grid; -1 for none.
    void SetHighlightedRow(int row);
    int HighlightedRow() const { return highlighted_; }
    int CurrentInverter() const;
    // The hint text at a point of the paint box; empty where none shows.
    QString HintAt(int x, int y) const;
    void PaintDiagram(TCanvas& canvas) const;
    const StringDiagram::TLayout& Layout() const { return layout_; }

    QLabel* LabelWarning;
    QTreeWidget* TreeView;
    QPushButton* ButtonSetting;
    QGroupBox* GroupBox;
    QTabBar* TabControl;
    QScrollArea* ScrollBox;
    QWidget* PaintBox;
    QLabel* LabelPcs;
    QLabel* LabelPcsModel;
    TStringGrid* StringGridArray;
    TStringGrid* StringGrid;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitGrid(TStringGrid* grid, int rows, bool setHeight);

    std::vector<TMpptBooster> inputTypes_;
    TWarningThreshold* thresholds_;
    TwiringControl wiring_;
    TArrayModuleLookup modules_;
    StringDiagram::TColors colors_;
    bool detailed_;
    std::vector<Tinv> inverters_;
    StringDiagram::TLayout layout_;
    std::vector<StringDiagram::TArrayRow> arrayRows_;
    int highlighted_ = -1;
    std::optional<double> coldest_;
};

// Asks whether a configuration with warnings is to be accepted anyway; the
// caller fills TreeView (FillWarningTree) and shows it modally.
class TFormSystemConfirmation : public QDialog {
    Q_OBJECT
public:
    explicit TFormSystemConfirmation(QWidget* owner);

    QLabel* Label;
    QTreeWidget* TreeView;
    QPushButton* ButtonYes;
    QPushButton* ButtonNo;
};
