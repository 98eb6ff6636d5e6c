/*
 * Shows an economy report in two stacked grids, its records above and the maximum, time of
 * maximum, mean and sum below, with settings, CSV export, printing and copying. The constructor
 * builds the controls and passes the report once through the settings dialog without showing it;
 * the first show then runs FormShow, which fills both grids. The two grids share column widths and
 * horizontal position, so a column's statistics stand under its records. PlaceControls derives the
 * window's size from the column widths and texts, and has to run again after either changes. A
 * null report is allowed: the window then shows empty grids and its report actions do nothing.
 */
#include "reports/ui/ecochohyofrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/print.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "reports/econochohyo.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/reportwindowparts.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <vector>

namespace {

constexpr int kEcoMargin = 8;
constexpr int kEcoRowHeight = 20;
// A leading column, which holds the statistics' captions in the lower grid, and six more for
// values.
constexpr int kEcoColumns = 7;

QString EcoQ(const std::string& text) {
    return QString::fromStdString(text);
}

// A button as wide as its translated text asks, at least 80.
int EcoButtonWidth(const QPushButton* button) {
    return std::max(80, button->fontMetrics().horizontalAdvance(button->text()) + 16);
}

} // namespace

Tfrm_eco_chohyo::Tfrm_eco_chohyo(QWidget* owner, const TEconoChohyo* standard, bool printAllowed,
                                 TEconoChohyo* report, std::string* exportFolder)
    : QDialog(owner), printer_(std::make_unique<Common::Print::TPrinter>()), report_(report),
      standard_(standard), printAllowed_(printAllowed), exportFolder_(exportFolder) {
    setObjectName(QStringLiteral("frm_eco_chohyo"));
    setWindowTitle(QStringLiteral("frm_eco_chohyo"));
    setModal(true);
    // The dialogs are reached through replaceable functions, so the click handlers can run without
    // a modal window.
    AskSavePath = [this](const std::string& folder, const std::string& filter) {
        return RunExportSaveDialog(this, folder, filter);
    };
    RunSettingsDialog = [](TFrm_EcoChohyosettei& d) { return d.exec() == QDialog::Accepted; };
    AskOrientation = [](bool& landscape) { return Common::Print::AskPaperOrientation(landscape); };

    using namespace DialogControls;
    Chohyo_Type_stxt = MakeLabel(this, "Chohyo_Type_stxt", "【年報】", kEcoMargin, kEcoMargin, 80);
    Price_Notice_stxt = MakeLabel(this, "Price_Notice_stxt", "", kEcoMargin, kEcoMargin, 80);

    SGrid_rowdata = ReportWindow::MakeGrid(this, "SGrid_rowdata");
    SGrid_rowdata->SetColCount(kEcoColumns);
    SGrid_rowdata->SetRowCount(14);
    SGrid_rowdata->SetFixedCols(1);
    SGrid_rowdata->SetFixedRows(2);
    SGrid_rowdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrid_rowdata->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The two header rows and the first column are centred; values are right-aligned so their
    // digits line up.
    SGrid_rowdata->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return row < 2 || col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };

    SGrid_manipdata = ReportWindow::MakeGrid(this, "SGrid_manipdata");
    SGrid_manipdata->SetColCount(kEcoColumns);
    SGrid_manipdata->SetRowCount(4);
    SGrid_manipdata->SetFixedCols(0);
    SGrid_manipdata->SetFixedRows(0);
    SGrid_manipdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrid_manipdata->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrid_manipdata->OnGetCellAlignment = [](int col, int) -> Qt::Alignment {
        return col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    // Scrolling either grid sideways scrolls the other with it.
    connect(SGrid_rowdata->horizontalScrollBar(), &QScrollBar::valueChanged,
            SGrid_manipdata->horizontalScrollBar(), &QScrollBar::setValue);
    // The two connections do not chase each other: setValue emits valueChanged only when the value
    // differs, so the echo stops at once.
    connect(SGrid_manipdata->horizontalScrollBar(), &QScrollBar::valueChanged,
            SGrid_rowdata->horizontalScrollBar(), &QScrollBar::setValue);

    Chohyo_settei_Btn = MakeButton(this, "Chohyo_settei_Btn", "Setting", 0, 0, 80);
    btn_csv = MakeButton(this, "btn_csv", "CSV Save", 0, 0, 80);
    btn_print = MakeButton(this, "btn_print", "Print", 0, 0, 80);
    btn_ok = MakeButton(this, "btn_ok", "OK", 0, 0, 80);
    btn_ok->setAutoDefault(true);
    btn_ok->setDefault(true);
    // Disabled until UpdateButtons has seen a report with rows.
    btn_csv->setEnabled(false);
    btn_print->setEnabled(false);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    CopyItem = PopupMenu->addAction(QString::fromUtf8("コピー(&C)"));
    CopyItem->setObjectName(QStringLiteral("CopyItem"));
    for (TStringGrid* grid : {SGrid_rowdata, SGrid_manipdata}) {
        // The grid is captured by value, giving each grid its own handler. The source is set
        // before the menu opens because popup returns at once and CopyItemClick runs later. The
        // position is in viewport coordinates, hence the mapping through the viewport.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            SetCopySource(grid);
            PopupMenu->popup(grid->viewport()->mapToGlobal(at));
        });
    }

    ApplyUiFont(this);
    Translation::Translate("Tfrm_eco_chohyo", this);
    // Derived after ApplyUiFont, so the heading grows from the interface font and is not
    // overwritten by it.
    QFont typeFont = Chohyo_Type_stxt->font();
    typeFont.setBold(true);
    // A QFont carries its size in points or in pixels, and the unused one reads -1. Both branches
    // enlarge by a fifth; the pixel branch works in integers, so 15 becomes 18 and 12 becomes 14.
    if (typeFont.pointSizeF() > 0) {
        typeFont.setPointSizeF(typeFont.pointSizeF() * 1.2);
    } else if (typeFont.pixelSize() > 0) {
        typeFont.setPixelSize(typeFont.pixelSize() * 6 / 5);
    }
    Chohyo_Type_stxt->setFont(typeFont);

    const auto& texts = Translation::TransString().GetVesmiraIni()->Report;
    const std::string labels[4] = {texts.MaxValue, texts.MaxTime, texts.MeanValue, texts.SumValue};
    // Written once here: FillStatisticsGrid starts at column 1 and leaves these captions alone.
    for (int r = 0; r < 4; ++r) {
        SGrid_manipdata->SetCells(0, r, labels[r]);
    }

    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Chohyo_settei_Btn, &QPushButton::clicked, this, [this] { Chohyo_settei_BtnClick(); });
    connect(btn_csv, &QPushButton::clicked, this, [this] { btn_csvClick(); });
    connect(btn_print, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(CopyItem, &QAction::triggered, this, [this] { CopyItemClick(); });

    // The report's columns normalised and stored, unshown.
    if (report_) {
        // FormShow loads the dialog and OK_BtnClick writes the result to the report, so the order
        // matters. It happens before this window's own FormShow, whose grids then read the stored
        // columns.
        TFrm_EcoChohyosettei settings(this, standard_, report_);
        settings.FormShow();
        settings.OK_BtnClick();
    }
    PlaceControls();
}

// Defined where TPrinter is a complete type, which the unique_ptr needs to delete it.
Tfrm_eco_chohyo::~Tfrm_eco_chohyo() = default;

void Tfrm_eco_chohyo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fill runs on the first show only; showing the window again keeps the grids as they are.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void Tfrm_eco_chohyo::FormShow() {
    // Set here too, so a direct call before the window is shown is not repeated by showEvent.
    shownOnce_ = true;
    UpdateButtons();
    ShowReportType();
    FillRowGrid();
    FillStatisticsGrid();
    FitColumns();
}

// Export needs at least one record; printing needs the caller's permission as well.
void Tfrm_eco_chohyo::UpdateButtons() {
    const bool rows = report_ && report_->GetRowCount() > 0;
    btn_csv->setEnabled(rows);
    btn_print->setEnabled(rows && printAllowed_);
}

void Tfrm_eco_chohyo::ShowReportType() {
    // "[Annual]", or what a stopped run's records cover: its money is no year's.
    Chohyo_Type_stxt->setText(
        EcoQ(report_ ? report_->TypeText()
                     : Translation::TransString().GetVesmiraIni()->Report.Yearlydate));
    // Money of the flat built-in prices says so.
    const std::string notice = report_ ? report_->PriceNotice() : std::string();
    Price_Notice_stxt->setText(EcoQ(notice));
    Price_Notice_stxt->setVisible(!notice.empty());
    // The notice stands right of the type text, so a new text moves it and may widen the window.
    PlaceControls();
}

void Tfrm_eco_chohyo::FillRowGrid() {
    SGrid_rowdata->clearContents();
    const int rows = report_ ? report_->GetRowCount() : 0;
    SGrid_rowdata->SetRowCount(rows >= 14 ? rows + 2 : 14);
    SGrid_rowdata->SetFixedRows(2);
    const int fields = report_ ? report_->GetColumnCount() : 0;
    // Bounded by the grid and the report alike, so a report with fewer columns leaves the
    // remaining ones blank.
    for (int c = 0; c < SGrid_rowdata->ColCount() && c < fields; ++c) {
        SGrid_rowdata->SetCells(c, 0, report_->GetColumnTitle(c));
        SGrid_rowdata->SetCells(c, 1, report_->GetColumnUnit(c));
        const int decimals = report_->GetColumnDecimals(c);
        for (int j = 0; j < rows; ++j) {
            // Record j goes to grid row j + 2, below the title and unit rows. ShownCell gets the
            // column's own decimals.
            SGrid_rowdata->SetCells(c, j + 2,
                                    ReportWindow::ShownCell(report_->GetCellText(c, j), decimals));
        }
    }
}

void Tfrm_eco_chohyo::FillStatisticsGrid() {
    SGrid_manipdata->SetColCount(SGrid_rowdata->ColCount());
    // Blanked before the null check, so figures of an earlier fill do not stay behind. Column 0
    // keeps its captions.
    for (int c = 1; c < SGrid_manipdata->ColCount(); ++c) {
        for (int r = 0; r < 4; ++r) {
            SGrid_manipdata->SetCells(c, r, "");
        }
    }
    if (!report_) {
        return;
    }
    const std::vector<double> noAreas;
    for (int f = 1; f < report_->GetColumnCount() && f < SGrid_manipdata->ColCount(); ++f) {
        const int decimals = report_->GetColumnDecimals(f);
        SGrid_manipdata->SetCells(f, 0, ReportWindow::ShownCell(report_->GetMaxText(f), decimals));
        // The time of the maximum is shown as the report gives it; the column's decimals apply to
        // the three numeric rows.
        SGrid_manipdata->SetCells(f, 1, report_->GetMaxTimeText(f));
        SGrid_manipdata->SetCells(
            f, 2, ReportWindow::ShownCell(report_->GetMeanText(f, noAreas, 0.0), decimals));
        SGrid_manipdata->SetCells(f, 3, ReportWindow::ShownCell(report_->GetSumText(f), decimals));
    }
}

void Tfrm_eco_chohyo::FitColumns() {
    ReportWindow::FitColumns(*SGrid_rowdata, *SGrid_manipdata, 12, 0, true);
    // The window's width is summed from the column widths, so it is computed after they are
    // fitted.
    PlaceControls();
}

void Tfrm_eco_chohyo::PlaceControls() {
    // Frame and vertical scroll bar come first, then each column with one pixel for its grid line
    // where lines are drawn.
    int gridWidth = 4 + SGrid_rowdata->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < SGrid_rowdata->ColCount(); ++c) {
        gridWidth += SGrid_rowdata->columnWidth(c) + (SGrid_rowdata->showGrid() ? 1 : 0);
    }
    const int typeWidth =
        Chohyo_Type_stxt->fontMetrics().horizontalAdvance(Chohyo_Type_stxt->text()) + 8;
    Chohyo_Type_stxt->setGeometry(kEcoMargin, kEcoMargin, typeWidth, 24);
    const int noticeWidth =
        Price_Notice_stxt->fontMetrics().horizontalAdvance(Price_Notice_stxt->text()) + 8;
    Price_Notice_stxt->setGeometry(kEcoMargin + typeWidth + 12, kEcoMargin + 2, noticeWidth, 20);
    // The heights are fixed: the rows grid starts at 38 and is 284 high, the statistics start at
    // 326 and are 84 high, the buttons stand at 420, and the window is 457 high.
    const int rowsTop = kEcoMargin + 24 + 6;
    const int rowsHeight = 14 * kEcoRowHeight + 4;
    SGrid_rowdata->setGeometry(kEcoMargin, rowsTop, gridWidth, rowsHeight);
    const int statsTop = rowsTop + rowsHeight + 4;
    const int statsHeight = 4 * kEcoRowHeight + 4;
    SGrid_manipdata->setGeometry(kEcoMargin, statsTop, gridWidth, statsHeight);
    const int buttonsTop = statsTop + statsHeight + 10;
    int left = kEcoMargin;
    for (QPushButton* b : {Chohyo_settei_Btn, btn_csv, btn_print}) {
        b->setGeometry(left, buttonsTop, EcoButtonWidth(b), 25);
        left += b->width() + 6;
    }
    const int okWidth = EcoButtonWidth(btn_ok);
    // The widest of three parts decides: the grids, the button row with OK, or the price notice.
    // OK is then set against the right margin.
    const int width = std::max({2 * kEcoMargin + gridWidth, left + okWidth + 16,
                                Price_Notice_stxt->geometry().right() + kEcoMargin});
    btn_ok->setGeometry(width - kEcoMargin - okWidth, buttonsTop, okWidth, 25);
    setFixedSize(width, buttonsTop + 25 + kEcoMargin + 4);
}

void Tfrm_eco_chohyo::Chohyo_settei_BtnClick() {
    if (!report_) {
        return;
    }
    // The dialog works on the report itself, so the refill below reads the new columns straight
    // from report_.
    TFrm_EcoChohyosettei settings(this, standard_, report_);
    if (RunSettingsDialog) {
        RunSettingsDialog(settings);
    }
    // Whatever the dialog's result: the grids and the buttons anew.
    FillRowGrid();
    FillStatisticsGrid();
    FitColumns();
    UpdateButtons();
}

void Tfrm_eco_chohyo::btn_csvClick() {
    std::string path;
    int filterIndex = 1;
    // The report is tested first, so without one no file dialog opens. A cancelled choice ends
    // here as well.
    if (!report_ || !ReportWindow::AskExportTarget(AskSavePath, exportFolder_, path, filterIndex)) {
        return;
    }
    // The second filter of the dialog selects the workbook; the report itself only writes CSV, to
    // whatever file it is handed.
    ReportWindow::SaveCsvOrWorkbook(
        path, filterIndex == 2, [this](const std::string& file) { return report_->SaveCsv(file); });
}

void Tfrm_eco_chohyo::btn_printClick() {
    bool landscape = false;
    // Tested from left to right: the orientation is asked for only when there is a report,
    // printing is allowed and the function is set.
    if (!report_ || !printAllowed_ || !AskOrientation || !AskOrientation(landscape)) {
        return;
    }
    ReportWindow::TPageContent content(
        printer_->Engine(),
        [this](TCanvas& canvas, const TRect& area) { report_->PrintPage(canvas, area); });
    // The printer keeps a pointer to this local object, so it is cleared again after Print, before
    // content goes out of scope.
    printer_->SetContent(&content);
    printer_->SetParentWindow(this);
    printer_->SetTitle(Translation::TransString().GetVesmiraIni()->Report.EconomyReport);
    printer_->SetOrientation(landscape);
    printer_->Print();
    printer_->SetContent(nullptr);
}

void Tfrm_eco_chohyo::CopyItemClick() {
    // The source is the grid whose context menu was last opened; with none set, nothing is copied.
    if (copySource_) {
        CopyGridSelectionToClipboard(copySource_);
    }
}
