/*
 * Shows a power report in a modal window, with its conditions, array table, rows and statistics,
 * and exports or prints it. The window keeps little data of its own: the report and the Twatt
 * behind it are the shared state, which the settings and period dialogs change and from which the
 * grids are then filled again. Each refill keeps one order, since the statistics grid copies its
 * columns from the row grid, the widths are fitted to filled cells and the height follows the row
 * count. Without a report or a result the tables stay blank and the exports are disabled.
 */
#include "reports/ui/chohyofrm.h"

#include "core/excel.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/progress.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/filefilters.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/formperiodchoice.h"
#include "reports/ui/reportwindowparts.h"
#include "yield/watt.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// A column of the array table widens to its values up to this width.
constexpr int kArrayColumnMaxWidth = 300;

// Fetched again on each call, so a text is the one in force at that moment. The pointer is
// dereferenced unchecked, so the texts have to be loaded before the window is built.
const Dovuvaz_VesmiraIni& ChohyoTexts() {
    return *Translation::TransString().GetVesmiraIni();
}

// Rounds to a fixed number of decimals and keeps trailing zeros: 0.95 with 3 decimals gives
// "0.950". The buffer holds 63 characters and a terminator.
std::string ChohyoFixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// "#0.00" of the capacity, then with thousands separators, then the kW unit.
std::string ChohyoCapacity(double kw) {
    return ReportWindow::ShownCell(ChohyoFixed(kw, 2), 2) + ChohyoTexts().InstantaneousChUnit.acw;
}

std::string ChohyoShapeText(int32_t shape) {
    const auto& m = ChohyoTexts().ModuleData;
    switch (shape) {
    case 0:
        return m.Rectangle;
    case 1:
        return m.Free;
    case 2:
        return m.Parallelogram;
    case 3:
        return m.HouseAttached;
    default:
        // A shape number outside 0 to 3 leaves its cell empty.
        return {};
    }
}

QLabel* ChohyoValueLabel(QWidget* parent, const char* name) {
    QLabel* label = DialogControls::MakeLabel(parent, name, QString());
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(70);
    return label;
}

QFrame* ChohyoFrame(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setFrameShape(shape);
    return frame;
}

} // namespace

// The report, the standard report and the export folder belong to the caller and have to outlive
// the window. The report may be null, and so may its Twatt, which is why the handlers check both
// before they use them.
Tfrm_chohyo::Tfrm_chohyo(QWidget* owner, const TPowerChohyo* standard, bool printAllowed,
                         TPowerChohyo* report, std::string* exportFolder)
    : QDialog(owner), printer_(std::make_unique<Common::Print::TPrinter>()), report_(report),
      standard_(standard), printAllowed_(printAllowed), exportFolder_(exportFolder) {
    setObjectName(QStringLiteral("frm_chohyo"));
    setWindowTitle(QStringLiteral("Report"));
    setModal(true);
    // The dialogs are reached through replaceable functions, so the handlers can run without a
    // user in front of them. For settings, period and orientation an empty function counts as
    // Cancel.
    AskSavePath = [this](const std::string& folder, const std::string& filter) {
        return RunExportSaveDialog(this, folder, filter);
    };
    RunSettingsDialog = [](Tfrm_Chohyosettei& d) { return d.exec() == QDialog::Accepted; };
    RunPeriodDialog = [](TFormPeriodChoice& d) { return d.exec() == QDialog::Accepted; };
    AskOrientation = [](bool& landscape) { return Common::Print::AskPaperOrientation(landscape); };

    auto* layout = new QVBoxLayout(this);
    Panel_Data = ChohyoFrame(this, "Panel_Data", QFrame::StyledPanel);
    auto* data = new QGridLayout(Panel_Data);
    Chohyo_Type_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_Type_stxt", QString());
    QFont titleFont = Chohyo_Type_stxt->font();
    titleFont.setBold(true);
    Chohyo_Type_stxt->setFont(titleFont);
    Day_type_stxt = DialogControls::MakeLabel(Panel_Data, "Day_type_stxt", QString());
    auto* heading = new QHBoxLayout;
    heading->addWidget(Chohyo_Type_stxt);
    heading->addSpacing(12);
    heading->addWidget(Day_type_stxt);
    heading->addStretch(1);
    data->addLayout(heading, 0, 0, 1, 4);

    auto* site = new QVBoxLayout;
    Chohyo_tiiki_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_tiiki_stxt", QString());
    Chohyo_titen_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_titen_stxt", QString());
    Chohyo_data_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_data_stxt", QString());
    Chohyo_rendo_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_rendo_stxt", QString());
    Chohyo_ondo_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_ondo_stxt", QString());
    Chohyo_haswd_stxt = DialogControls::MakeLabel(Panel_Data, "Chohyo_haswd_stxt", QString());
    for (QLabel* label : {Chohyo_tiiki_stxt, Chohyo_titen_stxt, Chohyo_data_stxt, Chohyo_rendo_stxt,
                          Chohyo_ondo_stxt, Chohyo_haswd_stxt}) {
        site->addWidget(label);
    }
    site->addStretch(1);
    data->addLayout(site, 1, 0);
    // Never shown: the weather-data text of a HASP file, translated with the form.
    LabelHaspData = DialogControls::MakeLabel(Panel_Data, "LabelHaspData", "[HASP形式データ使用]");
    LabelHaspData->hide();

    BevelInfo = ChohyoFrame(Panel_Data, "BevelInfo", QFrame::Box);
    BevelInfo->setFrameShadow(QFrame::Sunken);
    auto* info = new QGridLayout(BevelInfo);
    LabelSelectedInvTitle =
        DialogControls::MakeLabel(BevelInfo, "LabelSelectedInvTitle", "表示データ");
    LabelSelectedInv = ChohyoValueLabel(BevelInfo, "LabelSelectedInv");
    Chohyo_yoryo_lbl = DialogControls::MakeLabel(BevelInfo, "Chohyo_yoryo_lbl", QString());
    LabelChohyo_yoryo = ChohyoValueLabel(BevelInfo, "LabelChohyo_yoryo");
    QLabel* invCount = DialogControls::MakeLabel(BevelInfo, "Chohyo_inv_su_lbl", "インバータ台数");
    LabelChohyo_inv_su = ChohyoValueLabel(BevelInfo, "LabelChohyo_inv_su");
    QLabel* paraSeri = DialogControls::MakeLabel(BevelInfo, "Chohyo_para_lbl", "並列数×直列数");
    LabelChohyo_para = ChohyoValueLabel(BevelInfo, "LabelChohyo_para");
    LabelChohyo_siri = ChohyoValueLabel(BevelInfo, "LabelChohyo_siri");
    Chohyo_inv_lbl = DialogControls::MakeLabel(BevelInfo, "Chohyo_inv_lbl", "インバータ効率");
    LabelInvEfficiency = ChohyoValueLabel(BevelInfo, "LabelInvEfficiency");
    info->addWidget(LabelSelectedInvTitle, 0, 0);
    info->addWidget(LabelSelectedInv, 0, 1, 1, 3);
    info->addWidget(Chohyo_yoryo_lbl, 1, 0);
    info->addWidget(LabelChohyo_yoryo, 1, 1, 1, 3);
    info->addWidget(invCount, 2, 0);
    info->addWidget(LabelChohyo_inv_su, 2, 1, 1, 3);
    info->addWidget(paraSeri, 3, 0);
    info->addWidget(LabelChohyo_para, 3, 1);
    info->addWidget(DialogControls::MakeLabel(BevelInfo, "Chohyo_x_lbl", "×"), 3, 2);
    info->addWidget(LabelChohyo_siri, 3, 3);
    info->addWidget(Chohyo_inv_lbl, 4, 0);
    info->addWidget(LabelInvEfficiency, 4, 1, 1, 3);
    data->addWidget(BevelInfo, 1, 1);

    PanelCorrection = ChohyoFrame(Panel_Data, "PanelCorrection", QFrame::StyledPanel);
    auto* correction = new QGridLayout(PanelCorrection);
    LabelCorrection = DialogControls::MakeLabel(PanelCorrection, "LabelCorrection", QString());
    correction->addWidget(LabelCorrection, 0, 0, 1, 2);
    // Object names of the five correction lines, caption first and then value. Row k of this table
    // shows entry k of GetCorrectionFactors, so the order here has to follow the order there.
    const char* const captions[5][2] = {{"LabelAnnualIrrVar", "LabelAnnualIrrVarPara"},
                                        {"LabelOtherInclinedIrr", "LabelOtherInclinedIrrPara"},
                                        {"LabelIrrEffect", "LabelIrrEffectPara"},
                                        {"LabelOtherDc", "LabelOtherDcPara"},
                                        {"LabelOtherAc", "LabelOtherAcPara"}};
    for (int k = 0; k < 5; ++k) {
        CorrectionCaptions[k] =
            DialogControls::MakeLabel(PanelCorrection, captions[k][0], QString());
        CorrectionValues[k] = DialogControls::MakeLabel(PanelCorrection, captions[k][1], QString());
        CorrectionValues[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        correction->addWidget(CorrectionCaptions[k], k + 1, 0);
        correction->addWidget(CorrectionValues[k], k + 1, 1);
    }
    data->addWidget(PanelCorrection, 1, 2);

    PanelOutputControl = ChohyoFrame(Panel_Data, "PanelOutputControl", QFrame::StyledPanel);
    auto* control = new QGridLayout(PanelOutputControl);
    LabelIsValid = DialogControls::MakeLabel(PanelOutputControl, "LabelIsValid", QString());
    LabelTargetCapacity =
        DialogControls::MakeLabel(PanelOutputControl, "LabelTargetCapacity", "制御容量");
    LabelOutputPowerControlCapacity =
        ChohyoValueLabel(PanelOutputControl, "LabelOutputPowerControlCapacity");
    control->addWidget(LabelIsValid, 0, 0, 1, 2);
    control->addWidget(LabelTargetCapacity, 1, 0);
    control->addWidget(LabelOutputPowerControlCapacity, 1, 1);
    control->setRowStretch(2, 1);
    data->addWidget(PanelOutputControl, 1, 3);
    data->setColumnStretch(0, 1);
    layout->addWidget(Panel_Data);

    SGrid_Array = ReportWindow::MakeGrid(this, "SGrid_Array");
    SGrid_Array->SetColCount(8);
    SGrid_Array->SetRowCount(6);
    SGrid_Array->SetFixedCols(1);
    SGrid_Array->SetFixedRows(1);
    // The fixed height is 6 * 20 + 4 = 124 pixels, meant for the header and five rows. It stays
    // the same when FillArrayGrid adds rows, and further arrays are reached by scrolling.
    SGrid_Array->setFixedHeight(6 * 20 + 4);
    SGrid_Array->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        // Columns 4, 5 and 7 hold tilt, azimuth and sheet count and are aligned right as numbers.
        // The shape in column 6 stays centred with the texts.
        if (row > 0 && (col == 4 || col == 5 || col == 7)) {
            return Qt::AlignRight | Qt::AlignVCenter;
        }
        return Qt::AlignCenter;
    };
    layout->addWidget(SGrid_Array);

    SGrid_rowdata = ReportWindow::MakeGrid(this, "SGrid_rowdata");
    SGrid_rowdata->SetColCount(9);
    // Two heading rows, for title and unit, and twelve rows of data. FillRowGrid never goes below
    // this count.
    SGrid_rowdata->SetRowCount(14);
    SGrid_rowdata->SetFixedCols(1);
    SGrid_rowdata->SetFixedRows(2);
    SGrid_rowdata->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return row < 2 || col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    layout->addWidget(SGrid_rowdata, 1);

    SGrid_manipdata = ReportWindow::MakeGrid(this, "SGrid_manipdata");
    SGrid_manipdata->SetColCount(9);
    SGrid_manipdata->SetRowCount(4);
    SGrid_manipdata->SetFixedCols(1);
    // This grid has no heading row, because it stands under the row grid and shares its columns.
    // Column 0 holds the captions of its four lines.
    SGrid_manipdata->SetFixedRows(0);
    SGrid_manipdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height of the horizontal scroll bar is added to the four rows, as the bar would
    // otherwise cover the last of them.
    SGrid_manipdata->setFixedHeight(4 * 20 + 4 +
                                    SGrid_manipdata->horizontalScrollBar()->sizeHint().height());
    SGrid_manipdata->OnGetCellAlignment = [](int col, int) -> Qt::Alignment {
        return col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    layout->addWidget(SGrid_manipdata);
    // Scrolling either grid sideways scrolls the other with it.
    connect(SGrid_rowdata->horizontalScrollBar(), &QScrollBar::valueChanged,
            SGrid_manipdata->horizontalScrollBar(), &QScrollBar::setValue);
    // The two connections do not chase each other: a scroll bar emits valueChanged only when its
    // value really changes, so the echo ends after one step.
    connect(SGrid_manipdata->horizontalScrollBar(), &QScrollBar::valueChanged,
            SGrid_rowdata->horizontalScrollBar(), &QScrollBar::setValue);

    auto* buttons = new QHBoxLayout;
    Chohyo_settei_Btn = DialogControls::MakeButton(this, "Chohyo_settei_Btn", "Setting",
                                                   DialogControls::TEnter::Focused);
    ButtonPeriodChoice = DialogControls::MakeButton(this, "ButtonPeriodChoice", "期間選択",
                                                    DialogControls::TEnter::Focused);
    btn_csv =
        DialogControls::MakeButton(this, "btn_csv", "CSV Save", DialogControls::TEnter::Focused);
    btn_csv1hour = DialogControls::MakeButton(this, "btn_csv1hour", "CSV保存(1時間値)",
                                              DialogControls::TEnter::Focused);
    btn_csv_raw = DialogControls::MakeButton(this, "btn_csv_raw", "CSV保存(瞬時値)",
                                             DialogControls::TEnter::Focused);
    btn_print =
        DialogControls::MakeButton(this, "btn_print", "Print", DialogControls::TEnter::Focused);
    btn_ok = DialogControls::MakeButton(this, "btn_ok", "OK", DialogControls::TEnter::Focused);
    btn_ok->setDefault(true);
    for (QPushButton* b :
         {Chohyo_settei_Btn, ButtonPeriodChoice, btn_csv, btn_csv1hour, btn_csv_raw, btn_print}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    layout->addLayout(buttons);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    CopyItem = PopupMenu->addAction(QString::fromUtf8("コピー(&C)"));
    CopyItem->setObjectName(QStringLiteral("CopyItem"));
    // One menu serves all three grids. The grid that was clicked is stored before the menu opens,
    // because CopyItemClick has no other way to know which selection is meant. The click position
    // is relative to the viewport, so it is mapped from there.
    for (TStringGrid* grid : {SGrid_Array, SGrid_rowdata, SGrid_manipdata}) {
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            SetCopySource(grid);
            PopupMenu->popup(grid->viewport()->mapToGlobal(at));
        });
    }

    // Font and translation come after the last widget has been made, so that they find every child
    // of the window. A widget added below this point would miss both.
    ApplyUiFont(this);
    Translation::Translate("Tfrm_chohyo", this);

    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Chohyo_settei_Btn, &QPushButton::clicked, this, [this] { Chohyo_settei_BtnClick(); });
    connect(ButtonPeriodChoice, &QPushButton::clicked, this, [this] { ButtonPeriodChoiceClick(); });
    connect(btn_csv, &QPushButton::clicked, this, [this] { btn_csvClick(); });
    // Both buttons use the same handler; the flag is false for hourly values and true for
    // instantaneous ones.
    connect(btn_csv1hour, &QPushButton::clicked, this, [this] { btn_csv1hourClick(false); });
    connect(btn_csv_raw, &QPushButton::clicked, this, [this] { btn_csv1hourClick(true); });
    connect(btn_print, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(CopyItem, &QAction::triggered, this, [this] { CopyItemClick(); });
    resize(900, 640);

    // The report's column settings normalised and stored, unshown.
    if (report_) {
        // The settings dialog is never shown here, so its FormShow has to be called by hand before
        // its OK. InverterCount can already be used, since report_ was set in the initialiser
        // list. Without a Twatt the selection passed is -1.
        Tfrm_Chohyosettei settings(this, report_, standard_,
                                   report_->GetWatt() ? report_->GetWatt()->selectedInverter : -1,
                                   InverterCount());
        settings.FormShow();
        settings.OK_BtnClick();
    }
}

Tfrm_chohyo::~Tfrm_chohyo() = default;

// Counted from the first result, so it is 0 before a calculation has given any, even if the system
// has inverters.
int Tfrm_chohyo::InverterCount() const {
    const Twatt* watt = report_ ? report_->GetWatt() : nullptr;
    return watt && !watt->results.empty() ? watt->results.front().InverterCount() : 0;
}

bool Tfrm_chohyo::HasResult() const {
    const Twatt* watt = report_ ? report_->GetWatt() : nullptr;
    return watt && !watt->results.empty();
}

// With fewer than two inverters the rows are those of index 0, whatever is selected. Otherwise the
// selection is used, and a negative one stands for the whole system. The report can be
// dereferenced here because a count of two or more proves that it and its Twatt exist.
int Tfrm_chohyo::RowInverter() const {
    return InverterCount() < 2 ? 0 : report_->GetWatt()->selectedInverter;
}

void Tfrm_chohyo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears, but the contents are built only the
    // first time.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void Tfrm_chohyo::FormShow() {
    // Set here as well, so that a direct call before the window is shown is not repeated by
    // showEvent.
    shownOnce_ = true;
    if (report_ && report_->GetWatt() && !report_->GetWatt()->ReportsOutputControl()) {
        PanelOutputControl->hide();
    }
    PrepareView();
    if (report_ && HasResult()) {
        // The period dialog's OK has to run first, because BuildRows below takes its period kind
        // from the Twatt's reportSelection.
        DerivePeriodUnshown();
        report_->MakeTitle();
        const Twatt& watt = *report_->GetWatt();
        report_->BuildRows(watt.selectedInverter, watt.reportSelection.periodKind, -999, true);
        Chohyo_Type_stxt->setText(QString::fromStdString(report_->GetTitle()));
    }
    ShowConditions();
    FillArrayGrid();
    ShowSystemInfo();
    FillRowGrid();
    FillStatisticsGrid();
    FitColumnWidths();
    FitHeight();
    // The labels' new texts placed now, not at the next event round.
    for (QWidget* panel :
         std::initializer_list<QWidget*>{PanelCorrection, BevelInfo, PanelOutputControl, Panel_Data,
                                         static_cast<QWidget*>(this)}) {
        // The inner panels come before Panel_Data and the window itself, so that the outer layouts
        // work with the new sizes of the inner ones. Each widget in this list needs a layout, as
        // the pointer is used unchecked.
        panel->layout()->invalidate();
        panel->layout()->activate();
    }
}

// Runs the period dialog's OK on the Twatt without showing the dialog, so the period is worked out
// by the same code as when the user confirms it. The caller makes sure that the report and its
// Twatt exist.
void Tfrm_chohyo::DerivePeriodUnshown() {
    TFormPeriodChoice period(this, *report_->GetWatt());
    period.ButtonOkClick();
}

void Tfrm_chohyo::PrepareView() {
    const auto& ini = ChohyoTexts();
    // The indexes run against the numbers in the text names: place 0 holds the text ending in 1,
    // and place 1 the text ending in 0. ShowConditions picks place 1 when a flag is set, so a
    // non-zero shadowLinked shows ShadowGearing0. Changing the order here without changing it
    // there would swap every condition.
    shadowTexts_[0] = ini.Report.ShadowGearing1;
    shadowTexts_[1] = ini.Report.ShadowGearing0;
    temperatureTexts_[0] = ini.Report.TempCharacteristic1;
    temperatureTexts_[1] = ini.Report.TempCharacteristic0;
    windTexts_[0] = ini.Report.WindDataUse1;
    windTexts_[1] = ini.Report.WindDataUse0;

    const std::string heads[7] = {ini.ModuleData.Name,    ini.ModuleData.Manufacture,
                                  ini.ModuleData.Model,   ini.ModuleData.ZenithAngle,
                                  ini.ModuleData.Azimuth, ini.ModuleData.Shape,
                                  ini.ModuleData.Sheets};
    for (int c = 0; c < 7; ++c) {
        // Heading c belongs to column c + 1, because column 0 holds the row numbers.
        SGrid_Array->SetCells(c + 1, 0, heads[c]);
    }
    const int widths[8] = {20, 145, 145, 145, 60, 60, 73, 55};
    for (int c = 0; c < 8; ++c) {
        SGrid_Array->setColumnWidth(c, widths[c]);
    }
    // A header longer than its column's design width widens the column.
    const QFontMetrics metrics = SGrid_Array->fontMetrics();
    for (int c = 1; c < 8; ++c) {
        // The heading's width in the current font plus 8 pixels. In a column designed for 60, a
        // heading of 70 pixels widens it to 78, while one of 40 leaves it at 60.
        const int needs = metrics.horizontalAdvance(QString::fromStdString(heads[c - 1])) + 8;
        SGrid_Array->setColumnWidth(c, std::max(widths[c], needs));
    }
    SGrid_manipdata->SetCells(0, 0, ini.Report.MaxValue);
    SGrid_manipdata->SetCells(0, 1, ini.Report.MaxTime);
    SGrid_manipdata->SetCells(0, 2, ini.Report.MeanValue);
    SGrid_manipdata->SetCells(0, 3, ini.Report.SumValue);
    Day_type_stxt->setText(QStringLiteral(" "));
    SGrid_rowdata->setColumnWidth(0, 70);
    SGrid_manipdata->setColumnWidth(0, 70);

    // The designed height holds twelve rows; the limits follow the rows the
    // window shows once they are built (FitHeight).
    if (referenceHeight_ == 0) {
        // Taken only once, so a later call keeps the designed height even if the window has been
        // made taller in the meantime.
        referenceHeight_ = height();
    }
    rowPitch_ =
        SGrid_rowdata->verticalHeader()->defaultSectionSize() + SGrid_rowdata->GridLineWidth();
    // The width at this moment becomes the smallest one; the window can be widened but not made
    // narrower.
    setMinimumWidth(width());

    // Every export, printing and the period choice need a result.
    const bool hasResult = HasResult();
    // Printing also depends on the permission given to the constructor. The settings button is
    // left enabled, as it works on the report's columns and needs no result.
    btn_print->setEnabled(printAllowed_ && hasResult);
    for (QPushButton* b : {btn_csv, btn_csv1hour, btn_csv_raw, ButtonPeriodChoice}) {
        b->setEnabled(hasResult);
    }
}

void Tfrm_chohyo::ShowConditions() {
    if (!report_ || !report_->GetWatt()) {
        return;
    }
    const Twatt& watt = *report_->GetWatt();
    const TSysInf& info = watt.GetSysInf();
    Chohyo_Type_stxt->setText(QString::fromStdString(report_->GetTitle()));
    Chohyo_tiiki_stxt->setText(QString::fromStdString(info.facilities.areaName));
    Chohyo_titen_stxt->setText(QString::fromStdString(info.facilities.placeName));
    std::string meteo = info.meteoName;
    // Measured weather data goes before a HASP file, and both go before the name stored with the
    // system. The HASP text is read from the hidden label so that it appears in its translated
    // form.
    if (watt.UsesMeasuredMeteo()) {
        meteo = ChohyoTexts().frm_chohyo.UseJissoku;
    } else if (watt.UsesHaspFile()) {
        meteo = LabelHaspData->text().toStdString();
    }
    Chohyo_data_stxt->setText(QString::fromStdString(meteo));
    Day_type_stxt->setText(QString::fromStdString(
        report_->GetSubtitle().empty() ? std::string(" ") : report_->GetSubtitle()));
    Chohyo_rendo_stxt->setText(
        QString::fromStdString(shadowTexts_[info.param.shadowLinked != 0 ? 1 : 0]));
    Chohyo_ondo_stxt->setText(
        QString::fromStdString(temperatureTexts_[info.param.tempCharacteristic ? 1 : 0]));
    Chohyo_haswd_stxt->setText(QString::fromStdString(windTexts_[info.param.windDataUse ? 1 : 0]));
    ShowCorrectionFactors();
}

void Tfrm_chohyo::ShowCorrectionFactors() {
    LabelCorrection->setText(
        QString::fromStdString(ChohyoTexts().CorrectionFactor.CorrectionFactor));
    const std::vector<TCalcCondition> lines = report_->GetCorrectionFactors();
    // There are always five lines on the panel. Lines without an entry are blanked, so nothing is
    // left from an earlier report, and entries after the fifth are not shown. The report is used
    // unchecked, as ShowConditions has already tested it.
    for (int k = 0; k < 5; ++k) {
        const bool known = k < static_cast<int>(lines.size());
        CorrectionCaptions[k]->setText(
            known ? QString::fromStdString(lines[static_cast<size_t>(k)].Name) : QString());
        CorrectionValues[k]->setText(
            known ? QString::fromStdString(lines[static_cast<size_t>(k)].Value) : QString());
    }
}

void Tfrm_chohyo::ShowSystemInfo() {
    if (!report_ || !report_->GetWatt()) {
        return;
    }
    const Twatt& watt = *report_->GetWatt();
    const TSysInf& info = watt.GetSysInf();
    const auto& ini = ChohyoTexts();
    // With module areas per inverter the count is that of the results, but at least 1, so a system
    // not yet calculated shows 1 and not 0. Without those areas the count in the specification is
    // shown.
    const int count =
        !info.inverterModuleAreas.empty() ? std::max(1, InverterCount()) : info.spec.inverterCount;
    LabelChohyo_inv_su->setText(QString::number(count));
    const int selected = watt.selectedInverter;
    const auto k = static_cast<size_t>(selected);
    // The sign is tested first, because -1 turned into size_t becomes a huge index. A negative
    // selection and one past the last capacity both show the values of the whole system.
    if (selected < 0 || k >= info.spec.inverterCapacities.size()) {
        Chohyo_yoryo_lbl->setText(QString::fromStdString(ini.SelectedInverter.AllSystem));
        LabelSelectedInv->setText(QString::fromStdString(ini.SelectedInverter.AllInverter));
        ShowStrings(info.spec, -1);
        LabelChohyo_yoryo->setText(QString::fromStdString(ChohyoCapacity(info.spec.capacity)));
        // A single efficiency can stand for the whole system only if all inverters share it. If
        // they do not, both the caption and the value are hidden.
        const bool uniform = info.uniformInverterEfficiency;
        if (uniform) {
            LabelInvEfficiency->setText(
                QString::fromStdString(ChohyoFixed(info.param.inverterEfficiency, 3)));
        }
        LabelInvEfficiency->setVisible(uniform);
        Chohyo_inv_lbl->setVisible(uniform);
    } else {
        // An earlier display of the whole system may have hidden these two, so they are made
        // visible again.
        Chohyo_inv_lbl->setVisible(true);
        LabelInvEfficiency->setVisible(true);
        Chohyo_yoryo_lbl->setText(QString::fromStdString(ini.SelectedInverter.SystemEachInverter));
        // Inverters are counted from 0 inside and from 1 on the screen: selection 0 is shown as
        // number 1.
        LabelSelectedInv->setText(
            QString::fromStdString(ini.SelectedInverter.Inverter + std::to_string(selected + 1)));
        ShowStrings(info.spec, selected);
        LabelChohyo_yoryo->setText(
            QString::fromStdString(ChohyoCapacity(info.spec.inverterCapacities[k])));
        // An inverter without an efficiency of its own takes the common one.
        const double efficiency = k < info.param.inverterEfficiencies.size()
                                      ? info.param.inverterEfficiencies[k]
                                      : info.param.inverterEfficiency;
        LabelInvEfficiency->setText(QString::fromStdString(ChohyoFixed(efficiency, 3)));
    }
    ShowOutputControl();
}

// Parallel x series of the strings the wiring held; strings of unequal
// lengths as their counts of each length, in place of both.
void Tfrm_chohyo::ShowStrings(const TSysInf::TSpec& spec, int inverter) {
    // An empty text means that all strings have the same length. Only then are the series count
    // and the sign between the two numbers visible; otherwise the first label carries the whole
    // text. An inverter of -1 asks for the whole system.
    const std::string unequal = spec.UnequalStringsText(inverter);
    LabelChohyo_para->setText(unequal.empty() ? QString::number(spec.HeldParallelCount(inverter))
                                              : QString::fromStdString(unequal));
    LabelChohyo_siri->setText(QString::number(spec.HeldSeriesCount(inverter)));
    LabelChohyo_siri->setVisible(unequal.empty());
    // The sign's label is not kept as a member and is found by its object name, so renaming it in
    // the constructor would leave it visible beside an unequal text.
    if (auto* times = BevelInfo->findChild<QLabel*>(QStringLiteral("Chohyo_x_lbl"))) {
        times->setVisible(unequal.empty());
    }
}

void Tfrm_chohyo::ShowOutputControl() {
    const Twatt& watt = *report_->GetWatt();
    LabelIsValid->setText(QString::fromStdString(watt.GetOutputControlStateText()));
    std::string capacity = watt.FormatControlledCapacity(watt.selectedInverter);
    // The unit is added only while output control applies; otherwise the text from the Twatt
    // stands alone. ShowSystemInfo has already checked the report and its Twatt.
    if (watt.IsOutputControlApplied()) {
        capacity += ChohyoTexts().OutputPowerControl.KWUnit;
    }
    LabelOutputPowerControlCapacity->setText(QString::fromStdString(capacity));
}

void Tfrm_chohyo::FillArrayGrid() {
    if (!report_ || !report_->GetWatt()) {
        return;
    }
    const Twatt& watt = *report_->GetWatt();
    const TSysInf& info = watt.GetSysInf();
    const int groups = static_cast<int>(info.panelInfos.size());
    // The grid never has fewer than six rows, heading included: 3 arrays give 6 rows, 5 also give
    // 6, and 7 give 8.
    SGrid_Array->SetRowCount(groups <= 4 ? 6 : groups + 1);
    // All rows are numbered and blanked before any is filled. The early returns below, and an
    // inverter with fewer arrays than the system, thus leave empty rows and not old values.
    for (int r = 1; r < SGrid_Array->RowCount(); ++r) {
        SGrid_Array->SetCells(0, r, std::to_string(r));
        for (int c = 1; c < 8; ++c) {
            SGrid_Array->SetCells(c, r, "");
        }
    }
    const auto put = [this](int row, const TSysInf::TPanelInfo& panel, int32_t sheets) {
        SGrid_Array->SetCells(1, row, panel.name);
        SGrid_Array->SetCells(2, row, panel.makerModel.first);
        SGrid_Array->SetCells(3, row, panel.makerModel.second);
        SGrid_Array->SetCells(4, row, ChohyoFixed(panel.tilt, 2));
        SGrid_Array->SetCells(5, row, ChohyoFixed(panel.azimuth, 2));
        SGrid_Array->SetCells(6, row, ChohyoShapeText(panel.shape));
        SGrid_Array->SetCells(7, row, std::to_string(sheets));
        // A value longer than its column's width (a long array name, the
        // shape of an array on a house) widens the column.
        for (int c = 1; c < 8; ++c) {
            FitGridCell(SGrid_Array, c, row, 0, kArrayColumnMaxWidth, 0, 0, QStringLiteral("  "));
        }
    };
    const int selected = watt.selectedInverter;
    // For the whole system each array is listed with all its modules. For a single inverter only
    // the arrays connected to it are listed, each with the number of sheets on that inverter.
    if (selected < 0) {
        for (int j = 0; j < groups; ++j) {
            const TSysInf::TPanelInfo& panel = info.panelInfos[static_cast<size_t>(j)];
            put(j + 1, panel, panel.moduleCount);
        }
        return;
    }
    if (static_cast<size_t>(selected) >= info.inverterArrayModules.size()) {
        return;
    }
    int row = 1;
    for (const auto& [group, sheets] : info.inverterArrayModules[static_cast<size_t>(selected)]) {
        // A group index without panel data is skipped. The row moves on only when something is
        // written, so the list has no gaps.
        if (group >= 0 && group < groups) {
            put(row++, info.panelInfos[static_cast<size_t>(group)], sheets);
        }
    }
}

void Tfrm_chohyo::FillRowGrid() {
    SGrid_rowdata->clearContents();
    const int fields = report_ ? report_->GetColumnCount() : 0;
    // Without a result the row count is taken as 0, and only the headings are filled.
    const int rows = report_ && HasResult() ? report_->GetRowCount() : 0;
    SGrid_rowdata->SetColCount(std::max(fields, 9));
    // Two heading rows are added to the data, with at least 14 in all: 11 rows give 14, 12 also
    // give 14, and 13 give 15.
    SGrid_rowdata->SetRowCount(rows > 11 ? rows + 2 : 14);
    SGrid_rowdata->SetFixedCols(1);
    SGrid_rowdata->SetFixedRows(2);
    for (int c = 0; c < fields; ++c) {
        const TFieldConfig& field = report_->columns[static_cast<size_t>(c)];
        SGrid_rowdata->SetCells(c, 0, field.GetTitle());
        SGrid_rowdata->SetCells(c, 1, field.GetUnit());
        for (int i = 0; i < rows; ++i) {
            // The report gives "---" itself for wind without wind data.
            const std::string text = report_->GetCellText(c, i);
            // Data starts at grid row 2, below title and unit. Column 0 is copied as it is,
            // because it names the row; the other columns are formatted with the decimals of their
            // field.
            SGrid_rowdata->SetCells(
                c, i + 2, c == 0 ? text : ReportWindow::ShownCell(text, field.GetDecimals()));
        }
    }
}

void Tfrm_chohyo::FillStatisticsGrid() {
    // Columns and widths are copied from the row grid, so FillRowGrid has to run first. Otherwise
    // the columns of the two grids would not stand under each other while they scroll together.
    SGrid_manipdata->SetColCount(SGrid_rowdata->ColCount());
    for (int c = 0; c < SGrid_rowdata->ColCount(); ++c) {
        SGrid_manipdata->setColumnWidth(c, SGrid_rowdata->columnWidth(c));
        // Column 0 is left alone because it holds the captions written by PrepareView. The other
        // cells are blanked before the check below, so a window without a report shows no old
        // figures.
        if (c >= 1) {
            for (int r = 0; r < 4; ++r) {
                SGrid_manipdata->SetCells(c, r, "");
            }
        }
    }
    if (!report_ || !report_->GetWatt()) {
        return;
    }
    const TSysInf& info = report_->GetWatt()->GetSysInf();
    for (int c = 1; c < report_->GetColumnCount(); ++c) {
        const int decimals = report_->columns[static_cast<size_t>(c)].GetDecimals();
        SGrid_manipdata->SetCells(c, 0,
                                  ReportWindow::ShownCell(report_->GetSummaryMax(c), decimals));
        // The time of the maximum is text, not a number, so it is shown without number formatting.
        SGrid_manipdata->SetCells(c, 1, report_->GetSummaryMaxTime(c));
        SGrid_manipdata->SetCells(
            c, 2,
            ReportWindow::ShownCell(
                report_->GetSummaryMean(c, info.inverterModuleAreas, info.moduleArea), decimals));
        SGrid_manipdata->SetCells(c, 3,
                                  ReportWindow::ShownCell(report_->GetSummarySum(c), decimals));
    }
}

void Tfrm_chohyo::FitColumnWidths() {
    // Works on both grids at once and therefore runs after both have been filled; this also
    // replaces the widths copied in FillStatisticsGrid.
    ReportWindow::FitColumns(*SGrid_rowdata, *SGrid_manipdata, 10, 60, false);
}

void Tfrm_chohyo::FitHeight() {
    // A report of more than twelve rows may be made taller, one of fewer is
    // fixed at the designed height.
    const int rows = report_ && HasResult() ? report_->GetRowCount() : 0;
    setMinimumHeight(referenceHeight_);
    // With twelve rows or fewer the maximum equals the minimum and the height is fixed. With 24
    // rows and a pitch of 21 the window may grow by 12 * 21 = 252 pixels. The window itself starts
    // at the designed height in both cases.
    setMaximumHeight(referenceHeight_ + std::max(0, rows - 12) * rowPitch_);
    resize(width(), referenceHeight_);
}

void Tfrm_chohyo::RebuildRows() {
    // The rows of the report's period, as its title names it.
    if (HasResult()) {
        // HasResult also covers a missing report or Twatt, so both can be used here without
        // another check.
        report_->BuildRows(RowInverter(), report_->GetWatt()->reportSelection.periodKind, -999,
                           true);
    }
}

void Tfrm_chohyo::Chohyo_settei_BtnClick() {
    if (!report_ || !report_->GetWatt()) {
        return;
    }
    Twatt& watt = *report_->GetWatt();
    Tfrm_Chohyosettei settings(this, report_, standard_, watt.selectedInverter, InverterCount());
    // On Cancel the window is left as it is: no rows are built and no grid is filled again.
    if (!RunSettingsDialog || !RunSettingsDialog(settings)) {
        return;
    }
    // The dialog leaves the chosen inverter in the report, while the window reads it from the
    // Twatt. It has to be copied before anything is rebuilt, or the old inverter would be shown.
    watt.selectedInverter = report_->inverterIndex;
    RebuildRows();
    if (HasResult()) {
        DerivePeriodUnshown();
    }
    // Built a second time because the period dialog's OK has run on the Twatt in between, and the
    // rows depend on the period kind held there.
    RebuildRows();
    FillArrayGrid();
    ShowSystemInfo();
    FillRowGrid();
    FillStatisticsGrid();
    FitColumnWidths();
    FitHeight();
    report_->MakeTitle();
    Chohyo_Type_stxt->setText(QString::fromStdString(report_->GetTitle()));
}

void Tfrm_chohyo::ButtonPeriodChoiceClick() {
    if (!report_ || !report_->GetWatt()) {
        return;
    }
    Twatt& watt = *report_->GetWatt();
    TFormPeriodChoice period(this, watt);
    if (!RunPeriodDialog || !RunPeriodDialog(period)) {
        return;
    }
    // The title is made before ShowConditions, which reads title and subtitle from the report. The
    // dialog has worked on the Twatt directly, so nothing has to be copied back from it.
    report_->MakeTitle();
    ShowConditions();
    Chohyo_Type_stxt->setText(QString::fromStdString(report_->GetTitle()));
    // The rows come before the grids, which only read what the report has built.
    RebuildRows();
    FillArrayGrid();
    ShowSystemInfo();
    FillRowGrid();
    FillStatisticsGrid();
    FitColumnWidths();
    FitHeight();
}

// Gives false if no target was chosen. Besides the path it sets lastFilterIndex_, which the
// exports read afterwards: 2 asks for a workbook.
bool Tfrm_chohyo::AskTarget(std::string& path) {
    return ReportWindow::AskExportTarget(AskSavePath, exportFolder_, path, lastFilterIndex_);
}

namespace {

// Thrown from the report's progress step when the user cancels an export:
// the table is built before anything is written, so nothing is.
struct TChohyoExportCancelled {};

} // namespace

bool Tfrm_chohyo::WithExportProgress(const std::function<bool()>& save) {
    // A year of per-step rows is about a million cells: the progress window
    // with its Cancel stays answering, looked at a few times a second.
    TCalAbort_frm progress(this);
    progress.RadioGroup->hide();
    progress.SetAlphaBlend(false);
    progress.show();
    // Lets the progress window appear before the long work starts, since the event loop does not
    // run during the export.
    Progress::ProcessPendingEvents();
    QElapsedTimer clock;
    clock.start();
    int cells = 0;
    // The step refers to local variables of this method, so it must not stay in the report after
    // the method returns.
    report_->OnProgressStep = [&] {
        constexpr int kCellsPerLook = 1024;
        constexpr qint64 kLookIntervalMs = 100;
        // The clock is read only at every 1024th cell, which keeps the cost per cell low. If 1024
        // cells take 30 ms, the looks at 30, 60 and 90 ms pass, and events are handled at cell
        // 4096.
        if (++cells % kCellsPerLook == 0 && clock.elapsed() >= kLookIntervalMs) {
            clock.restart();
            Progress::ProcessPendingEvents();
        }
        // Tested at every cell, but a click on Cancel can only arrive while events are handled
        // above. The exception leaves the table builder from any depth.
        if (Progress::TAbortToken().IsAborted()) {
            throw TChohyoExportCancelled{};
        }
    };
    bool saved = false;
    try {
        saved = save();
    } catch (const TChohyoExportCancelled&) {
        // A cancelled export gives the same false as a failed one, so the caller cannot tell them
        // apart by the result.
        saved = false;
    }
    report_->OnProgressStep = nullptr;
    return saved;
}

void Tfrm_chohyo::btn_csvClick() {
    std::string path;
    if (!report_ || !AskTarget(path)) {
        return;
    }
    // Here -1 stands for the whole system when there are fewer than two inverters, whereas
    // RowInverter gives 0 in that case. The two are not interchangeable.
    const int inverter = InverterCount() < 2 ? -1 : report_->GetWatt()->selectedInverter;
    // A failed write has been reported by the writer itself.
    ReportWindow::SaveCsvOrWorkbook(path, lastFilterIndex_ == 2, [&](const std::string& file) {
        return WithExportProgress([&] { return report_->SaveCSV(file, inverter); });
    });
}

void Tfrm_chohyo::btn_csv1hourClick(bool instantaneous) {
    std::string path;
    if (report_ && AskTarget(path)) {
        Save1HourCSV(instantaneous, path);
    }
}

bool Tfrm_chohyo::Save1HourCSV(bool instantaneous, const std::string& fileName) {
    // Without a report the result is false and no progress window opens. The format follows the
    // filter chosen last, so a call that does not come through AskTarget uses the one from the
    // previous export.
    return report_ && WithExportProgress([&] {
               return SavePowerHourTable(*report_, instantaneous, fileName, lastFilterIndex_ == 2);
           });
}

void Tfrm_chohyo::btn_printClick() {
    bool landscape = false;
    // The orientation is asked first; Cancel ends here, before the printer has been given
    // anything.
    if (!report_ || !AskOrientation || !AskOrientation(landscape)) {
        return;
    }
    ReportWindow::TPageContent content(
        printer_->Engine(),
        [this](TCanvas& canvas, const TRect& area) { report_->PrintReport(canvas, area); });
    // The content lives on the stack of this method and the printer outlives it. The pointer is
    // therefore set just for the print and taken back before the method returns.
    printer_->SetContent(&content);
    printer_->SetParentWindow(this);
    printer_->SetTitle(ChohyoTexts().Report.PowerReport);
    printer_->SetOrientation(landscape);
    printer_->Print();
    printer_->SetContent(nullptr);
}

void Tfrm_chohyo::CopyItemClick() {
    // Null until a context menu has been opened on one of the grids, and then there is nothing to
    // copy.
    if (copySource_) {
        CopyGridSelectionToClipboard(copySource_);
    }
}
