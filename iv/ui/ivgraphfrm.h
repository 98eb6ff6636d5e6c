#pragma once
// The I-V graph options ("グラフ"): which curves the I-V page draws, the axis
// ranges or their automatic fitting, and the picked modules whose own curves
// are drawn. Everything goes into the calculator while the dialog is open; OK
// keeps it, Cancel, Esc and the close box write the backup back.

#include "iv/ivgraphoptions.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TIV;
class Tkage;
class Tpv;

class TIV_Graph_frm : public QDialog {
    Q_OBJECT
public:
    TIV_Graph_frm(QWidget* owner, bool circuitReady, const Tpv& database, Tkage& document, TIV& iv);
    ~TIV_Graph_frm() override;

    void reject() override;
    void OKBtnClick();
    void ChkIVGraphClick();
    void ChkPVGraphClick();
    void ChkAutoRangeClick();
    void ChkModuleIVGraphClick();
    void BtnSelectPlottedModuleClick();
    void BtnAdjustRangeClick();
    void EditExit(IvGraphOptions::TRangeEdit edit);
    void LoadFromCalculator();
    void StoreToCalculator();
    void ShowModulePositions();
    void ClearModulePositions();

    QCheckBox* ChkIVGraph;
    QCheckBox* ChkPVGraph;
    QCheckBox* ChkMaxPVMarker;
    QCheckBox* ChkAutoRange;
    // EdtMinVolt, EdtMaxVolt, EdtMinAmp, EdtMaxAmp, EdtMinPower, EdtMaxPower
    std::array<QLineEdit*, IvGraphOptions::kRangeEdits> RangeEdits{};
    QPushButton* BtnAdjustRange;
    QCheckBox* ChkModuleIVGraph;
    QPushButton* BtnSelectPlottedModule;
    std::array<QFrame*, TIV::kMaxPicks> PlotColorPnl{};
    std::array<QLabel*, TIV::kMaxPicks> ModulePosTxt{};
    QLabel* ScaleLbl;
    QRadioButton* Grid1RB;
    QRadioButton* Grid2RB;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Runs the picker modally; the program's picker unless a test replaces it.
    std::function<void()> ShowPicker;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<std::string, IvGraphOptions::kRangeEdits> EditTexts() const;
    void SetEditTexts(const std::array<std::string, IvGraphOptions::kRangeEdits>& texts);
    void UpdateRangeControls();
    void ShowPlotColors();
    // The ranges' texts parse; with message: else the error box.
    bool CheckRanges(bool message);

    const Tpv& database_;
    Tkage& document_;
    TIV& iv_;
    bool circuitReady_;
    IvGraphOptions::TGraphBackup backup_;
    bool shown_ = false;
    // Set once the dialog closes: the focus leaving an edit then stores nothing.
    bool closing_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
