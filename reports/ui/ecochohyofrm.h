#pragma once
// The economy report window: the months of the last economy run with the
// columns' names and units, the four summaries of every column, the column
// settings dialog, CSV or workbook export, a one-page print and Copy. The
// report changes only through the settings dialog; nothing passed in is owned.

#include "core/ui/filefilters.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QTableWidget;
class TEconoChohyo;
class TFrm_EcoChohyosettei;
class TStringGrid;
namespace Common::Print {
class TPrinter;
}

class Tfrm_eco_chohyo : public QDialog {
    Q_OBJECT
public:
    // standard is only handed on to the settings dialog; printAllowed false
    // offers no printing; exportFolder (may be null) is the remembered
    // output folder, the save dialog's start, set from the chosen file.
    // Construction normalises the report's columns as the settings dialog's
    // OK would, unshown.
    Tfrm_eco_chohyo(QWidget* owner, const TEconoChohyo* standard, bool printAllowed,
                    TEconoChohyo* report, std::string* exportFolder = nullptr);
    ~Tfrm_eco_chohyo() override;

    void FormShow();
    void Chohyo_settei_BtnClick();
    void btn_csvClick();
    // The orientation question, the print dialog, then the report on one page.
    void btn_printClick();
    void CopyItemClick();
    void SetCopySource(QTableWidget* grid) { copySource_ = grid; }

    // The save dialog: (folder, filter) -> path and filter index (1 CSV, 2
    // workbook); an empty path when cancelled. Replaceable for tests.
    std::function<TExportChoice(const std::string& folder, const std::string& filter)> AskSavePath;
    std::function<bool(TFrm_EcoChohyosettei& dialog)> RunSettingsDialog;
    std::function<bool(bool& landscape)> AskOrientation;
    Common::Print::TPrinter& Printer() { return *printer_; }

    QLabel* Chohyo_Type_stxt;
    QLabel* Price_Notice_stxt;
    TStringGrid* SGrid_rowdata;
    TStringGrid* SGrid_manipdata;
    QPushButton* Chohyo_settei_Btn;
    QPushButton* btn_csv;
    QPushButton* btn_print;
    QPushButton* btn_ok;
    QMenu* PopupMenu;
    QAction* CopyItem;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtons();
    void ShowReportType();
    void FillRowGrid();
    void FillStatisticsGrid();
    void FitColumns();
    void PlaceControls();

    std::unique_ptr<Common::Print::TPrinter> printer_;
    TEconoChohyo* report_;
    const TEconoChohyo* standard_;
    bool printAllowed_;
    std::string* exportFolder_;
    QTableWidget* copySource_ = nullptr;
    bool shownOnce_ = false;
};
