/*
 * Builds the results dialog and keeps its tab bar and inverter combo box on the same index. On
 * show, the answers are copied out of the calculator, both selectors are rebuilt with signals
 * blocked, and the chosen answer is written into the five labels and the grid. A change in either
 * selector is mirrored to the other and ends in RefreshResults, which also decides whether saving
 * is enabled. The combo box index picks what is shown, while the tab index picks what is saved, so
 * the two must stay equal. Saving goes back to the calculator with that index rather than using
 * the copied answers.
 */
#include "iv/ui/ivresultsform.h"

#include "core/excel.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/filefilters.h"
#include "core/ui/stringgrid.h"
#include "iv/iv.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Looks the text table up at each call instead of keeping a reference. The pointer is dereferenced
// unchecked, so the table must exist before the dialog is shown or its save button is used.
const Dovuvaz_VesmiraIni& ResultTexts() {
    return *Translation::TransString().GetVesmiraIni();
}

// One row of the value block: the label's object name, the built-in caption and unit, and the
// number of decimals. Both the filled and the cleared display take their decimals from here, so
// the two formats cannot drift apart.
struct TResultValue {
    const char* name;
    const char* caption;
    const char* unit;
    int decimals;
};

// Each caption's gap is one ideographic space.
constexpr TResultValue kValues[5] = {
    {"IV_Cal_Kekka_Voc_stxt", "開放電圧　（Voc）", "V", 2},
    {"IV_Cal_Kekka_Isc_stxt", "短絡電流　（Isc）", "A", 3},
    {"IV_Cal_Kekka_Vpm_stxt", "最大出力電圧　（Vpm）", "V", 2},
    {"IV_Cal_Kekka_Ipm_stxt", "最大出力電流　（Ipm）", "A", 3},
    {"IV_Cal_Kekka_Pmax_stxt", "最大出力　（Pmax）", "W", 2},
};

// Built-in column captions; a language file replaces them by the grid's keys.
const char* const kColumnCaptions[4] = {"抵抗(Ω)", "電圧(V)", "電流(A)", "電力(W)"};

// The case numbers follow the order of kValues: reordering one without the other would put a value
// beside the wrong caption and unit. Any k outside 0 to 3 yields Pmax, which serves k = 4.
double ValueOf(const TivAns& a, int k) {
    switch (k) {
    case 0:
        return a.Voc;
    case 1:
        return a.Isc;
    case 2:
        return a.Vpm;
    case 3:
        return a.Ipm;
    default:
        return a.Pmax;
    }
}

} // namespace

// The controls are built empty here; the answers are read only when the dialog is shown. The
// calculator pointer may be null, which gives an empty window with saving disabled, and so may the
// folder pointer, in which case no folder is remembered.
TIV_Cal_Kekka_frm::TIV_Cal_Kekka_frm(QWidget* owner, const Tkage* document, const TIV* iv,
                                     std::string* lastOutputFolder)
    : QDialog(owner), document_(document), iv_(iv), lastOutputFolder_(lastOutputFolder) {
    setObjectName(QStringLiteral("IV_Cal_Kekka_frm"));
    setWindowTitle(QString::fromUtf8("計算結果"));
    // A replaceable function rather than a direct call, so that a caller can supply the path
    // without opening a dialog. BtnCSVOutClick does nothing if it is empty.
    AskSavePath = [this](const std::string& folder, const std::string& filter) {
        return RunExportSaveDialog(this, folder, filter);
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabControl1"));
    tabs_->setExpanding(false);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboBox_Inv"));
    combo_->setToolTip(QString::fromUtf8("インバータ選択"));
    top->addWidget(tabs_, 1);
    top->addWidget(combo_);
    layout->addLayout(top);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* values = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        auto* caption = new QLabel(QString::fromUtf8(kValues[k].caption), panel);
        caption->setObjectName(QStringLiteral("IV_Cal_Kekka_lbl%1").arg(k + 1));
        values_[k] = new QLabel(panel);
        values_[k]->setObjectName(QString::fromUtf8(kValues[k].name));
        values_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values_[k]->setMinimumWidth(90);
        values_[k]->setFrameShape(QFrame::Panel);
        values_[k]->setFrameShadow(QFrame::Sunken);
        auto* unit = new QLabel(QString::fromUtf8(kValues[k].unit), panel);
        unit->setObjectName(QStringLiteral("IV_Cal_Kekka_unit%1").arg(k + 1));
        values->addWidget(caption, k, 0);
        values->addWidget(values_[k], k, 1);
        values->addWidget(unit, k, 2);
    }
    values->setColumnStretch(3, 1);
    panelLayout->addLayout(values);

    grid_ = new TStringGrid(panel);
    grid_->setObjectName(QStringLiteral("IV_Cal_Kekka_sgrd"));
    grid_->SetColCount(4);
    grid_->SetFixedCols(0);
    // Row 0 is the heading, so curve points start at row 1 and an empty table has a row count of
    // 1.
    grid_->SetFixedRows(1);
    grid_->SetRowCount(1);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->horizontalHeader()->setDefaultSectionSize(96);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < 4; ++c) {
        grid_->SetCells(c, 0, kColumnCaptions[c]);
    }
    grid_->OnGetCellAlignment = [](int, int row) -> Qt::Alignment {
        return row == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    grid_->setMinimumHeight(260);
    panelLayout->addWidget(grid_, 1);
    layout->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout;
    saveBtn_ = new QPushButton(QString::fromUtf8("CSV保存"), this);
    saveBtn_->setObjectName(QStringLiteral("BtnCSVOut"));
    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    buttons->addWidget(saveBtn_);
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    layout->addLayout(buttons);

    ApplyUiFont(this);
    Translation::Translate("TIV_Cal_Kekka_frm", this);
    // Columns widen to headers longer than the design's in the chosen language.
    FitGridFixedRows(grid_, 96, 200, 0, 0, QStringLiteral("  "));
    // Summed after the columns have been fitted, so a longer translated heading widens the window
    // too. With four columns of 96 the sum is 384, and the 72 added pixels make the width 456.
    // LoadAnswers later freezes this width.
    int columns = 0;
    for (int c = 0; c < 4; ++c) {
        columns += grid_->columnWidth(c);
    }
    resize(columns + 2 * 24 + 24, 520);

    // The signals are connected last, so filling and translating the controls above cannot run the
    // handlers on a half-built dialog.
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(saveBtn_, &QPushButton::clicked, this, [this] { BtnCSVOutClick(); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) { TabControl1Change(i); });
    connect(combo_, &QComboBox::currentIndexChanged, this,
            [this](int i) { ComboBox_InvChange(i); });
}

// The answers are read again on every show, so a reopened window follows the calculator.
// LoadAnswers blocks the selectors' signals and therefore draws nothing itself; RefreshResults has
// to come after it.
void TIV_Cal_Kekka_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadAnswers();
    RefreshResults();
}

void TIV_Cal_Kekka_frm::LoadAnswers() {
    // The width stays; the height may grow, not shrink.
    if (!sizeFixed_) {
        // Done on the first load only, when the dialog has its starting size. Repeating it would
        // raise the minimum height to whatever the user had stretched the window to.
        setMinimumWidth(width());
        setMaximumWidth(width());
        setMinimumHeight(height());
        sizeFixed_ = true;
    }
    // A copy, so the display does not change under the user if the calculator runs again while the
    // window is open. A null calculator gives an empty list, which the code below handles like a
    // calculation without answers.
    answers_ = iv_ ? iv_->Answers : std::vector<TivAns>();
    // Removing and adding tabs or items changes the current index. Unblocked, the first added tab
    // would run TabControl1Change while the combo box is still empty.
    const QSignalBlocker blockTabs(tabs_);
    const QSignalBlocker blockCombo(combo_);
    while (tabs_->count() > 0) {
        tabs_->removeTab(0);
    }
    combo_->clear();
    const QString pcs = QString::fromStdString(ResultTexts().Common.Pcs);
    // Captions count from 1 while the indexes count from 0: the tab ending in 1 shows answers_[0].
    for (std::size_t n = 1; n <= answers_.size(); ++n) {
        tabs_->addTab(pcs + QString::number(n));
        combo_->addItem(pcs + QString::number(n));
    }
    // With answers the first inverter is selected on every load; without any, both selectors go to
    // -1, which RefreshResults takes as the signal to clear the values.
    tabs_->setCurrentIndex(answers_.empty() ? -1 : 0);
    combo_->setCurrentIndex(answers_.empty() ? -1 : 0);
    // The combo box is hidden only for exactly one answer, where there is nothing to choose. With
    // none it stays visible but empty.
    combo_->setVisible(answers_.size() != 1);
    tabs_->updateGeometry();
    // Applies the new tab widths and the combo box's visibility at once instead of at the next
    // layout event.
    if (layout()) {
        layout()->activate();
    }
}

// The common end of each selection change and of loading. The button is updated on both branches,
// because its state depends on the selectors and not on what was drawn.
void TIV_Cal_Kekka_frm::RefreshResults() {
    if (combo_->currentIndex() >= 0) {
        ShowResults(combo_->currentIndex());
    } else {
        ClearResults();
    }
    UpdateCsvButton();
}

void TIV_Cal_Kekka_frm::TabControl1Change(int index) {
    // Without the blocker the combo box would call ComboBox_InvChange, which would refresh a
    // second time. The combo box must be moved before RefreshResults, since that reads the combo
    // box's index.
    const QSignalBlocker block(combo_);
    combo_->setCurrentIndex(index);
    RefreshResults();
}

void TIV_Cal_Kekka_frm::ComboBox_InvChange(int index) {
    // A negative index, meaning no selected item, leaves the tab where it is, yet the refresh
    // still clears the values and disables saving through the combo box's index.
    if (index >= 0) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(index);
    }
    RefreshResults();
}

// Returns the text as displayed, already rounded; a k outside 0 to 4 gives an empty string instead
// of reading past the array.
QString TIV_Cal_Kekka_frm::ValueText(int k) const {
    return k >= 0 && k < 5 ? values_[k]->text() : QString();
}

// Keeps the heading row and shows zeros with each value's own decimals, so the labels never stay
// blank or hold the previous inverter's numbers.
void TIV_Cal_Kekka_frm::ClearResults() {
    grid_->SetRowCount(grid_->FixedRows());
    for (int k = 0; k < 5; ++k) {
        values_[k]->setText(QString::fromStdString(FormatFixed(0.0, kValues[k].decimals)));
    }
}

void TIV_Cal_Kekka_frm::ShowResults(int index) {
    // The sign is tested before the cast, because -1 converted to std::size_t would become a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= answers_.size()) {
        ClearResults();
        return;
    }
    const TivAns& a = answers_[static_cast<std::size_t>(index)];
    for (int k = 0; k < 5; ++k) {
        values_[k]->setText(
            QString::fromStdString(FormatFixed(ValueOf(a, k), kValues[k].decimals)));
    }
    // Shrinking to the heading first discards the previous curve's cells, so no old text can
    // remain in rows that the loop below does not write.
    grid_->SetRowCount(grid_->FixedRows());
    grid_->SetRowCount(static_cast<int>(a.Curve.size()) + 1);
    int row = 1;
    for (const TivDataSeries& p : a.Curve) {
        const double r = p.LoadResistance;
        // Written as a negated comparison so that NaN is skipped along with zero and negative
        // values; current and power below both divide by r. The row number advances only for
        // points that are written, which keeps the listed points contiguous.
        if (!(r > 0.0)) {
            continue;
        }
        // Current and power are derived from voltage and load resistance: 30 V across 10 Ω gives
        // 30 / 10 = 3 A and 30 * 30 / 10 = 90 W. The division uses the full values, not the
        // rounded texts of the first two columns.
        const double v = p.Voltage;
        grid_->SetCells(0, row, FormatFixed(r, 5));
        grid_->SetCells(1, row, FormatFixed(v, 2));
        grid_->SetCells(2, row, FormatFixed(v / r, 3));
        grid_->SetCells(3, row, FormatFixed(v * v / r, 2));
        ++row;
    }
}

// Saving needs a calculator that reports valid system information, a selected inverter and a curve
// with at least one point. The tab index is checked here because BtnCSVOutClick passes that index
// on.
void TIV_Cal_Kekka_frm::UpdateCsvButton() {
    const int tab = tabs_->currentIndex();
    const bool hasPoints = tab >= 0 && static_cast<std::size_t>(tab) < answers_.size() &&
                           !answers_[static_cast<std::size_t>(tab)].Curve.empty();
    saveBtn_->setEnabled(iv_ && iv_->IsSysInfValid() && hasPoints && combo_->currentIndex() >= 0);
}


void TIV_Cal_Kekka_frm::BtnCSVOutClick() {
    if (!iv_ || !AskSavePath) {
        return;
    }
    const Dovuvaz_VesmiraIni& ini = ResultTexts();
    const TSaveChoice choice = AskSavePath(lastOutputFolder_ ? *lastOutputFolder_ : std::string(),
                                           ini.FileType.CSVAndExcel);
    if (choice.path.empty()) {
        return;
    }
    // Remembered as soon as a path is chosen, before anything is written, so the next dialog
    // starts there whatever the outcome of the save.
    if (lastOutputFolder_) {
        *lastOutputFolder_ = std::filesystem::path(choice.path).parent_path().string();
    }
    // The zero-based tab index, in the same order in which LoadAnswers took the answers.
    const int inverter = tabs_->currentIndex();
    if (choice.filterIndex == 2) {
        std::string target = choice.path;
        // The suffix is added only when the name has none: "curve" becomes "curve.xlsx", while a
        // typed extension is kept.
        if (std::filesystem::path(target).extension().empty()) {
            target += ".xlsx";
        }
        // Every failure is said naming the workbook and why.
        WriteWorkbookThroughCsv(target,
                                [&](const std::string& csv) { return iv_->SaveCsv(csv, inverter); });
        return;
    }
    iv_->SaveCsv(choice.path, inverter);
}
