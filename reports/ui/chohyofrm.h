#pragma once
// The power report window: the conditions of the stored yield result, its
// PV module groups, the report rows of the chosen period and their
// statistics; the column settings and period dialogs, CSV, workbook and
// 1-hour exports, and Copy. The report is changed in place (columns,
// selected inverter, rows, title); nothing passed in is owned.

#include "core/ui/filefilters.h"
#include "yield/sysinf.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QTableWidget;
class TFormPeriodChoice;
class TPowerChohyo;
class TStringGrid;
class Tfrm_Chohyosettei;
namespace Common::Print {
class TPrinter;
}

class Tfrm_chohyo : public QDialog {
    Q_OBJECT
public:
    // standard is only handed on to the settings dialog; exportFolder (may be
    // null) is the program's remembered output folder, the save dialog's
    // start, set from the chosen file. Printing is not offered when
    // printAllowed is false.
    Tfrm_chohyo(QWidget* owner, const TPowerChohyo* standard, bool printAllowed,
                TPowerChohyo* report, std::string* exportFolder = nullptr);
    ~Tfrm_chohyo() override;

    void FormShow();
    void Chohyo_settei_BtnClick();
    void ButtonPeriodChoiceClick();
    void btn_csvClick();
    void btn_csv1hourClick(bool instantaneous);
    // The orientation question, the print dialog, then the report on one page.
    void btn_printClick();
    void CopyItemClick();
    // The 1-hour table, or with instantaneous the table of time steps, of
    // the report's period to the file: a workbook when the last save dialog
    // chose its filter, else CSV. False when it could not be written.
    bool Save1HourCSV(bool instantaneous, const std::string& fileName);
    // Runs an export with the progress window and its Cancel (which ends the
    // export before anything is written); the export's result, false when
    // cancelled.
    bool WithExportProgress(const std::function<bool()>& save);

    // The save dialog: (folder, filter text) -> the chosen path and the
    // filter index (1 CSV, 2 workbook); an empty path when cancelled.
    using TSaveChoice = TExportChoice;
    std::function<TSaveChoice(const std::string& folder, const std::string& filter)> AskSavePath;
    // The two dialogs run modally: true when closed with OK. Replaceable for tests.
    std::function<bool(Tfrm_Chohyosettei& dialog)> RunSettingsDialog;
    std::function<bool(TFormPeriodChoice& dialog)> RunPeriodDialog;
    // The paper orientation question: false when cancelled. Replaceable for tests.
    std::function<bool(bool& landscape)> AskOrientation;
    // The printer, kept from one print to the next (a PDF file where no
    // printer exists).
    Common::Print::TPrinter& Printer() { return *printer_; }

    // The grid last right-clicked: the source of Copy.
    void SetCopySource(QTableWidget* grid) { copySource_ = grid; }

    QFrame* Panel_Data;
    QLabel* Chohyo_Type_stxt;
    QLabel* Chohyo_tiiki_stxt;
    QLabel* Chohyo_titen_stxt;
    QLabel* Chohyo_data_stxt;
    QLabel* Chohyo_rendo_stxt;
    QLabel* Chohyo_ondo_stxt;
    QLabel* Chohyo_haswd_stxt;
    QLabel* Day_type_stxt;
    QLabel* LabelHaspData;
    QLabel* LabelSelectedInvTitle;
    QLabel* LabelSelectedInv;
    QLabel* Chohyo_yoryo_lbl;
    QLabel* LabelChohyo_yoryo;
    QLabel* LabelChohyo_inv_su;
    QLabel* LabelChohyo_para;
    QLabel* LabelChohyo_siri;
    QLabel* Chohyo_inv_lbl;
    QLabel* LabelInvEfficiency;
    QFrame* BevelInfo;
    QFrame* PanelCorrection;
    QLabel* LabelCorrection;
    QLabel* CorrectionCaptions[5];
    QLabel* CorrectionValues[5];
    QFrame* PanelOutputControl;
    QLabel* LabelIsValid;
    QLabel* LabelTargetCapacity;
    QLabel* LabelOutputPowerControlCapacity;
    TStringGrid* SGrid_Array;
    TStringGrid* SGrid_rowdata;
    TStringGrid* SGrid_manipdata;
    QPushButton* btn_ok;
    QPushButton* btn_print;
    QPushButton* Chohyo_settei_Btn;
    QPushButton* ButtonPeriodChoice;
    QPushButton* btn_csv;
    QPushButton* btn_csv1hour;
    QPushButton* btn_csv_raw;
    QMenu* PopupMenu;
    QAction* CopyItem;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PrepareView();
    void ShowConditions();
    void ShowSystemInfo();
    void ShowOutputControl();
    void ShowStrings(const TSysInf::TSpec& spec, int inverter);
    void ShowCorrectionFactors();
    void FillArrayGrid();
    void FillRowGrid();
    void FillStatisticsGrid();
    void FitColumnWidths();
    void FitHeight();
    void RebuildRows();
    // Runs the period dialog's OK unshown: the report period re-derived.
    void DerivePeriodUnshown();
    int InverterCount() const;
    bool HasResult() const;
    // 0 when the result has fewer than two inverters, else the selected one.
    int RowInverter() const;
    bool AskTarget(std::string& path);

    std::unique_ptr<Common::Print::TPrinter> printer_;
    TPowerChohyo* report_;
    const TPowerChohyo* standard_;
    bool printAllowed_;
    std::string* exportFolder_;
    QTableWidget* copySource_ = nullptr;
    int lastFilterIndex_ = 1;
    int referenceHeight_ = 0;
    int rowPitch_ = 0;
    bool shownOnce_ = false;
    std::string shadowTexts_[2];
    std::string temperatureTexts_[2];
    std::string windTexts_[2];
};
