#pragma once
// The booster settings dialog: per inverter its tracking mode and, for one
// tracker with a booster, the boost factor; below, per inverter (one tab
// each), the arrays that feed it, its strings' series counts and open-circuit
// voltages, and the string diagram. It rewrites the caller's two lists only
// on OK.

#include "electrical/boostersettings.h"
#include "model/wiringcontrol.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QTabBar;
class TStringGrid;
class Tkage;

class TFormBooster : public QDialog {
    Q_OBJECT
public:
    enum : int { ColModel = 1, ColInputType = 2, ColMppt = 3, ColValue = 4, ColCheck = 5 };

    TFormBooster(QWidget* owner, const std::vector<Tinv>& inverters, bool detailMode,
                 const std::vector<std::vector<int>>& stringLengths, const Tkage* zuzi,
                 TwiringControl wiring, std::vector<TMpptBooster>* boosters,
                 std::vector<double>* boosterValues, double defaultBoostFactor,
                 const std::vector<std::vector<int>>& stringWiredCounts);

    const BoosterSettings::TBoosterTable& Table() const { return table_; }
    TStringGrid* Grid() const { return grid_; }
    TStringGrid* ArrayGrid() const { return arrayGrid_; }
    TStringGrid* VoltageGrid() const { return voltageGrid_; }
    QWidget* PaintBox() const { return paintBox_; }
    QComboBox* ModeCombo() const { return combo_; }
    QCheckBox* CheckAll() const { return checkAll_; }
    QTabBar* Tabs() const { return tabs_; }

    // A left click on a cell of the settings grid, as the mouse does.
    void GridClick(int col, int row);
    // Selecting a cell: the previous one is validated first.
    void SelectCell(int col, int row);
    void Paste();
    void OkClick();
    void ShowPcs(int pcs);
    void SetHoverArrayRow(int row);
    int HoverArrayRow() const { return hoverArrayRow_; }

    void PaintDiagram(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RefreshGrid();
    void ValidateCell(int col, int row, double fallback);
    void FitColumns(TStringGrid* grid, int visibleRows);

    const Tkage* zuzi_;
    TwiringControl wiring_;
    std::vector<Tinv> inverters_;
    bool detailMode_;
    std::vector<std::vector<int>> stringLengths_;
    std::vector<std::vector<int>> wiredCounts_;
    int stringsPerPcs_;
    int modulesPerString_;
    double defaultBoostFactor_;
    std::vector<TMpptBooster>* boosters_;
    std::vector<double>* boosterValues_;
    BoosterSettings::TBoosterTable table_;
    int hoverArrayRow_ = -1;
    int editCol_ = 0;
    int editRow_ = 0;
    double editOldValue_ = 0.0;
    bool refreshing_ = false;

    TStringGrid* grid_ = nullptr;
    QCheckBox* checkAll_ = nullptr;
    QComboBox* combo_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QLabel* pcsModel_ = nullptr;
    QWidget* paintBox_ = nullptr;
    TStringGrid* arrayGrid_ = nullptr;
    TStringGrid* voltageGrid_ = nullptr;
    QMenu* popup_ = nullptr;
};
