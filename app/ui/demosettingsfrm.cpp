/*
 * Edits the demonstration script as a grid of kSteps numbered rows, one step to a row. On the
 * first show FormShow loads the script file into working_ and FillGrid copies that to the grid;
 * from then on the user's changes, the row menu's included, live in the cells alone. BtnApplyClick
 * is the way back: it reads the rows, turns them into actions, hands these to the shared director
 * and saves the file. Commands are chosen in one combo box, ChSelect_CB, which is laid over the
 * current cell of column 1 and remembers its row in a property. The timer switch does not wait for
 * Apply but goes to the director at once.
 */
#include "app/ui/demosettingsfrm.h"

#include "app/programvalues.h"
#include "core/damagedfile.h"
#include "core/message.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace App {

namespace {

// Column 0 shows the step number; columns 1 to 5 hold the five texts of a TDemoRow.
constexpr int kColumns = 6;
// Also the measure by which ChooserRect and DemoActsGridTopLeftChanged tell whether a row is
// hidden by the header or the bottom edge, so the rows must all keep this height.
constexpr int kRowHeight = 24;
constexpr int kColumnWidths[kColumns] = {32, 100, 43, 130, 280, 280};
constexpr int kClientWidth = 912;
constexpr int kClientHeight = 635;

const auto& FormTexts() {
    return Translation::TransString().GetVesmiraIni()->DemoSettings_frm;
}

// Every result other than Yes counts as a refusal.
bool Ask(const std::string& text) {
    return Message::TConfirmDialog().Show(UnescapeNewlines(text)) == Message::mrYes;
}

} // namespace

TDemoSettings_frm::TDemoSettings_frm(QWidget* owner, TDemoDirector& director)
    : QDialog(owner), director_(director) {
    setObjectName(QStringLiteral("DemoSettings_frm"));
    setWindowTitle(QStringLiteral("Demonstration Setting"));
    BuildControls();
    ApplyUiFont(this);
    Translation::Translate("TDemoSettings_frm", this);

    // The columns of the design, widened where a header needs more, and the
    // dialog widened with them.
    SetHeaderRow();
    FitGridFixedRows(DemoActsGrid, 0, 240, 0, 0, QStringLiteral("  "));
    // Every command name fits its column with the chooser's arrow.
    int names = 0;
    for (int code = 0; code <= TDemoAction::kMaxCommand; ++code) {
        const std::string name = DemoCommandName(code);
        if (!name.empty()) {
            names = std::max(names, DemoActsGrid->fontMetrics().horizontalAdvance(
                                        QString::fromStdString(name)));
        }
    }
    DemoActsGrid->setColumnWidth(1, std::max(DemoActsGrid->columnWidth(1), names + 36));
    FitControlsToTexts(this);
    // Frame, scroll bar and all columns together, so that the grid needs no sideways scrolling.
    int gridWidth = 2 * DemoActsGrid->frameWidth() + DemoActsGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kColumns; ++c) {
        gridWidth += DemoActsGrid->columnWidth(c);
    }
    // 24 is the margin of 12 on both sides. The design columns add up to 865; with, say, a frame
    // of 1 and a scroll bar of 17 the grid takes 884, and 908 still fits in 912. Wider columns
    // widen the dialog.
    const int width = std::max(kClientWidth, gridWidth + 24);
    setFixedSize(width, kClientHeight);
    Panel1->setGeometry(0, 0, width, 592);
    LblMessage->setGeometry(12, 10, width - 24, 20);
    DemoActsGrid->setGeometry(12, 36, gridWidth, 500);
    BtnHelp->setGeometry(12, 546, std::max(90, ButtonTextWidth(BtnHelp)), 25);
    TimerAvailable_cb->move(BtnHelp->geometry().right() + 12, 548);
    FitControlsToTexts(Panel1);
    // The buttons are set from the right edge leftwards, so the list names them in reverse. At a
    // width of 912 and 90 for each button, Apply starts at 810, Cancel at 712 and OK at 614.
    int right = width - 12;
    for (QPushButton* button : {BtnApply, BtnCancel, BtnOK}) {
        const int w = std::max(90, ButtonTextWidth(button));
        button->setGeometry(right - w, 600, w, 25);
        right -= w + 8;
    }
    BtnDefault->setGeometry(12, 600, std::max(90, ButtonTextWidth(BtnDefault)), 25);
}

void TDemoSettings_frm::BuildControls() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    LblMessage = new QLabel(Panel1);
    LblMessage->setObjectName(QStringLiteral("LblMessage"));

    DemoActsGrid = new TStringGrid(Panel1);
    DemoActsGrid->setObjectName(QStringLiteral("DemoActsGrid"));
    DemoActsGrid->SetColCount(kColumns);
    DemoActsGrid->SetRowCount(kSteps + 1);
    DemoActsGrid->SetFixedCols(1);
    DemoActsGrid->SetFixedRows(1);
    for (int c = 0; c < kColumns; ++c) {
        DemoActsGrid->setColumnWidth(c, kColumnWidths[c]);
    }
    for (int r = 0; r <= kSteps; ++r) {
        DemoActsGrid->setRowHeight(r, kRowHeight);
    }
    DemoActsGrid->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The mouse events of a scroll area arrive at its viewport, so the filter that opens the row
    // menu sits there and not on the grid.
    DemoActsGrid->viewport()->installEventFilter(this);
    // Columns 0 and 1 are not typed into: column 1 has its chooser.
    DemoActsGrid->OnShowEditor = [this](int col, int row) {
        if (col == 1) {
            DemoActsGridSelectCell(col, row);
            ChSelect_CB->setFocus();
        } else if (col > 1) {
            DemoActsGrid->editItem(DemoActsGrid->item(row, col));
        }
    };
    // Space goes from the command cell into its chooser; eventFilter takes the same key back to
    // the grid.
    DemoActsGrid->OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space && DemoActsGrid->Col() == 1 && ChSelect_CB->isVisible()) {
            ChSelect_CB->setFocus();
        }
    };
    // Qt names the row first, the handlers here the column.
    connect(DemoActsGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { DemoActsGridSelectCell(col, row); });
    // The chooser is a child of Panel1, not of the grid, so scrolling does not carry it along; it
    // has to be moved or hidden by hand.
    for (QScrollBar* bar :
         {DemoActsGrid->verticalScrollBar(), DemoActsGrid->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { DemoActsGridTopLeftChanged(); });
    }

    BtnHelp = DialogControls::MakeButton(Panel1, "BtnHelp", "コマンド");
    TimerAvailable_cb = new QCheckBox(
        QString::fromUtf8("タイマー (一つの動作が終了してから次の動作に入るまでの時間) を有効にする"),
        Panel1);
    TimerAvailable_cb->setObjectName(QStringLiteral("TimerAvailable_cb"));
    TimerAvailable_cb->resize(520, 20);
    ChSelect_CB = new QComboBox(Panel1);
    ChSelect_CB->setObjectName(QStringLiteral("ChSelect_CB"));
    ChSelect_CB->hide();
    ChSelect_CB->installEventFilter(this);

    BtnOK = DialogControls::MakeButton(this, "BtnOK", "OK");
    BtnCancel = DialogControls::MakeButton(this, "BtnCancel", "キャンセル");
    BtnApply = DialogControls::MakeButton(this, "BtnApply", "適用");
    BtnDefault = DialogControls::MakeButton(this, "BtnDefault", "デフォルト");

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto item = [this](const char* name, const char* text, void (TDemoSettings_frm::*click)()) {
        QAction* action = PopupMenu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, click] { (this->*click)(); });
    };
    item("CutItem", "1行切り取り(&T)", &TDemoSettings_frm::CutItemClick);
    item("CopyItem", "1行コピー(&C)", &TDemoSettings_frm::CopyItemClick);
    item("PasteItem", "1行貼り付け(&P)", &TDemoSettings_frm::PasteItemClick);
    PopupMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    item("InsertItem", "1行挿入(&I)", &TDemoSettings_frm::InsertItemClick);
    item("DeleteItem", "1行削除(&D)", &TDemoSettings_frm::DeleteItemClick);

    connect(BtnHelp, &QPushButton::clicked, this, [this] { BtnHelpClick(); });
    connect(TimerAvailable_cb, &QCheckBox::clicked, this, [this] { TimerAvailable_cbClick(); });
    // activated comes only from a choice of the user, so setting the index in
    // DemoActsGridSelectCell writes nothing to the grid.
    connect(ChSelect_CB, &QComboBox::activated, this, [this] { ChSelect_CBExit(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnApply, &QPushButton::clicked, this, [this] { BtnApplyClick(); });
    connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
}

void TDemoSettings_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can get more than one show event, for example when it is restored. Running FormShow
    // again would load the script over edits not yet applied.
    if (!shown_) {
        FormShow();
    }
}

void TDemoSettings_frm::FormShow() {
    shown_ = true;
    const auto& texts = FormTexts();
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    LblMessage->setText(QString::fromStdString(texts.DemoPattern));
    BtnApply->setText(QString::fromStdString(texts.Apply));
    BtnOK->setText(QStringLiteral("OK"));
    BtnCancel->setText(QString::fromStdString(common.Btn_Cancel));
    setWindowTitle(QString::fromStdString(texts.Demo));

    SetHeaderRow();
    for (int r = 1; r <= kSteps; ++r) {
        DemoActsGrid->SetCells(0, r, std::to_string(r));
    }
    ChSelect_CB->clear();
    for (int code = 0; code <= TDemoAction::kMaxCommand; ++code) {
        const std::string name = DemoCommandName(code);
        // Codes without a name get no entry, so an entry's index need not be its command code. The
        // grid therefore keeps the name and never the index.
        if (!name.empty()) {
            ChSelect_CB->addItem(QString::fromStdString(name));
        }
    }
    ChSelect_CB->hide();

    // A director of its own takes the file, so that the shared one keeps its actions until Apply;
    // only the timer mode is passed on right away.
    TDemoDirector loaded;
    // The rows hold the first kSteps steps: a longer script is not shown whole.
    scriptWhole_ = loaded.Load(ProgramFolder() + kDemoScriptPath) &&
                   loaded.Actions.size() <= static_cast<std::size_t>(kSteps);
    // The steps are taken over whatever Load returned, so a script read in part is still shown.
    // scriptWhole_ makes BtnApplyClick keep the old file in that case.
    loaded.AppendTo(working_);
    director_.TimerMode = loaded.TimerMode;
    FillGrid();
    DemoActsGrid->SetCol(1);
}

// Called twice: in the constructor, so that the header texts are there when the columns are
// fitted, and again in FormShow.
void TDemoSettings_frm::SetHeaderRow() {
    static const char* const kJapanese[kColumns] = {"", "操作", "ウェイト(秒)", "VSMファイル名",
                                                    "CAD文字列１", "CAD文字列２"};
    static const char* const kOther[kColumns] = {"", "Operation", "Wait(Sec)", "VSM File",
                                                 "CAD String1", "CAD String2"};
    const bool japanese = Platform::IsJapaneseEdition();
    for (int c = 0; c < kColumns; ++c) {
        DemoActsGrid->SetCells(c, 0, japanese ? kJapanese[c] : kOther[c]);
    }
}

// Writes only as many rows as there are steps and leaves the rows below untouched, so a caller
// that replaces a longer script must blank the grid first, as BtnDefaultClick does. Steps past
// kSteps are not shown.
void TDemoSettings_frm::FillGrid() {
    TimerAvailable_cb->setChecked(director_.TimerMode);
    const int rows = std::min<int>(static_cast<int>(working_.size()), kSteps);
    for (int i = 0; i < rows; ++i) {
        DemoActsGrid->SetCells(0, i + 1, std::to_string(i + 1));
        SetRow(i + 1, DemoRowOf(working_[static_cast<std::size_t>(i)]));
    }
}

// The texts are shifted by one against the columns: text 0 is the command in column 1. The step
// number is left out, so moving a row with Row and SetRow never disturbs the numbering.
TDemoRow TDemoSettings_frm::Row(int row) const {
    TDemoRow texts;
    for (int c = 0; c < 5; ++c) {
        texts[static_cast<std::size_t>(c)] = DemoActsGrid->Cells(c + 1, row);
    }
    return texts;
}

void TDemoSettings_frm::SetRow(int row, const TDemoRow& texts) {
    for (int c = 0; c < 5; ++c) {
        DemoActsGrid->SetCells(c + 1, row, texts[static_cast<std::size_t>(c)]);
    }
}

// Returns false when a row is refused or the old file could not be kept. Until both checks have
// passed, working_, the director and the script file stay unchanged, and BtnOKClick leaves the
// dialog open.
bool TDemoSettings_frm::BtnApplyClick() {
    // The choice in a chooser that still has the focus has to reach its cell before the rows are
    // read.
    if (ChSelect_CB->hasFocus()) {
        ChSelect_CBExit();
    }
    std::vector<TDemoRow> rows;
    for (int r = 1; r <= kSteps; ++r) {
        rows.push_back(Row(r));
    }
    // The result is used as a grid row, counted from 1, both in the message and to take the user
    // to the row in question; 0 lets the script through.
    if (const int row = DemoRowNotInCodePage(rows); row > 0) {
        Message::TErrorDialog().Show(Localisation::FormatText(FormTexts().NotInCodePage, row));
        DemoActsGrid->SetRow(row);
        return false;
    }
    const std::string path = ProgramFolder() + kDemoScriptPath;
    // What the file held past what could be read is kept before the rows
    // are written over it; without the copy nothing is written.
    if (!scriptWhole_) {
        if (!KeepBeforeWritingAnew(path)) {
            return false;
        }
        // One copy is enough: after it a further Apply writes over the file directly.
        scriptWhole_ = true;
    }
    working_ = DemoActionsFromRows(rows);
    director_.Assign(working_);
    director_.Save(path);
    return true;
}

void TDemoSettings_frm::BtnOKClick() {
    if (BtnApplyClick()) {
        accept();
    }
}

void TDemoSettings_frm::TimerAvailable_cbClick() {
    director_.TimerMode = TimerAvailable_cb->isChecked();
}

// Puts the default script into the grid only; the director and the file keep theirs until Apply.
// Every row is blanked first because FillGrid does not clear those past the end of the script.
void TDemoSettings_frm::BtnDefaultClick() {
    ChSelect_CB->hide();
    for (int r = 1; r <= kSteps; ++r) {
        DemoActsGrid->SetCells(0, r, std::to_string(r));
        SetRow(r, TDemoRow{});
    }
    working_ = DefaultDemoScript();
    FillGrid();
}

// Two passes over the same list: the first finds the longest name, the second pads each name to
// that size plus two. With a longest of 10, a name of 4 gets 10 + 2 - 4 = 8 blanks. As both passes
// read the same names, the unsigned subtraction cannot go below zero.
std::string TDemoSettings_frm::CommandReferenceText() {
    std::size_t widest = 0;
    for (int32_t code : DemoReferenceOrder()) {
        widest = std::max(widest, DemoCommandName(code).size());
    }
    std::string text;
    for (int32_t code : DemoReferenceOrder()) {
        const std::string name = DemoCommandName(code);
        text += name + std::string(widest + 2 - name.size(), ' ') + DemoCommandDescription(code) +
                "\n";
    }
    return text;
}

void TDemoSettings_frm::BtnHelpClick() {
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("CommandReference"));
    box.setWindowTitle(QString::fromStdString(FormTexts().CommandReference));
    box.setIcon(QMessageBox::NoIcon);
    // Fixed pitch, so that the blanks line the descriptions up.
    box.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box.setText(QString::fromStdString(CommandReferenceText()));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// The place for the chooser over a cell, in the coordinates of Panel1, which is its parent. A cell
// without an item gives an empty rectangle.
QRect TDemoSettings_frm::ChooserRect(int col, int row) const {
    QTableWidgetItem* cell = DemoActsGrid->item(row, col);
    if (!cell) {
        return {};
    }
    QRect rect = DemoActsGrid->visualItemRect(cell);
    const int band = DemoActsGrid->FixedRows() * kRowHeight;
    // A cell partly under the header or past the bottom edge is about to be shown one row further
    // in, so the chooser is put there. With one fixed row the band is 24, and a top of 10 becomes
    // 34; in a viewport 480 high the limit is 456, and a top of 470 becomes 446.
    if (rect.top() < band) {
        rect.translate(0, kRowHeight);
    } else if (rect.top() > DemoActsGrid->viewport()->height() - kRowHeight) {
        rect.translate(0, -kRowHeight);
    }
    rect.moveTopLeft(DemoActsGrid->viewport()->mapTo(Panel1, rect.topLeft()));
    const int line = DemoActsGrid->GridLineWidth();
    // One line wider and higher, so that the chooser also covers the cell's grid lines.
    rect.setSize(rect.size() + QSize(line, line));
    return rect;
}

void TDemoSettings_frm::DemoActsGridSelectCell(int col, int row) {
    // Hidden first, so that it also goes when the new cell is in the header or another column.
    ChSelect_CB->hide();
    if (col != 1 || row < 1) {
        return;
    }
    ChSelect_CB->setGeometry(ChooserRect(col, row));
    // An empty cell or a name that is not in the list shows the first entry; the cell itself is
    // not changed here.
    const int index = ChSelect_CB->findText(QString::fromStdString(DemoActsGrid->Cells(1, row)),
                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
    ChSelect_CB->setCurrentIndex(index >= 0 ? index : 0);
    // Kept with the chooser because the grid's current row may already be another one when the
    // choice is written back.
    ChSelect_CB->setProperty("row", row);
    ChSelect_CB->show();
    ChSelect_CB->raise();
}

void TDemoSettings_frm::ChSelect_CBExit() {
    // A property that was never set reads as 0, which the range check turns away.
    const int row = ChSelect_CB->property("row").toInt();
    if (row >= 1 && row <= kSteps) {
        DemoActsGrid->SetCells(1, row, ChSelect_CB->currentText().toStdString());
    }
}

// Moves the chooser along with its cell, or hides it once the cell leaves the visible rows.
// Scrolling back does not show it again, since a hidden chooser is passed over; selecting the cell
// does.
void TDemoSettings_frm::DemoActsGridTopLeftChanged() {
    if (!ChSelect_CB->isVisible()) {
        return;
    }
    const int row = ChSelect_CB->property("row").toInt();
    QTableWidgetItem* cell = DemoActsGrid->item(row, 1);
    const QRect rect = cell ? DemoActsGrid->visualItemRect(cell) : QRect();
    if (!cell || rect.top() < DemoActsGrid->FixedRows() * kRowHeight ||
        rect.top() > DemoActsGrid->viewport()->height() - kRowHeight) {
        // The choice is written back before hiding, as the user may have changed it without
        // leaving the chooser.
        if (ChSelect_CB->hasFocus()) {
            ChSelect_CBExit();
        }
        ChSelect_CB->hide();
        return;
    }
    ChSelect_CB->setGeometry(ChooserRect(1, row));
}

bool TDemoSettings_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ChSelect_CB) {
        // The event is only observed here and still goes on to the combo box.
        if (event->type() == QEvent::FocusOut) {
            ChSelect_CBExit();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            // Taking the focus away triggers the FocusOut branch above, which stores the choice.
            // Returning true keeps Space from opening the list.
            DemoActsGrid->setFocus();
            return true;
        }
    }
    if (watched == DemoActsGrid->viewport() && event->type() == QEvent::ContextMenu) {
        if (DemoActsGrid->Col() != 0) {
            ChSelect_CB->hide();
            PopupMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        }
        // Consumed in column 0 as well, where no menu opens.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDemoSettings_frm::InsertItemClick() {
    const int current = DemoActsGrid->Row();
    if (current < 1) {
        return;
    }
    // Inserting pushes the last row out of the grid, so the user is asked first if that row holds
    // a command.
    if (!DemoActsGrid->Cells(1, kSteps).empty() &&
        !Ask(Translation::TransString().GetVesmiraIni()->ModuleDB.InsMakerMsg0)) {
        return;
    }
    ChSelect_CB->hide();
    // From the bottom up, so that each row is copied before it is written over: inserting at row 3
    // ends with row 4 taking row 3, which is then blanked.
    for (int r = kSteps; r > current; --r) {
        SetRow(r, Row(r - 1));
    }
    SetRow(current, TDemoRow{});
}

void TDemoSettings_frm::DeleteItemClick() {
    const int current = DemoActsGrid->Row();
    if (current < 1) {
        return;
    }
    const auto& db = Translation::TransString().GetVesmiraIni()->ModuleDB;
    if (!Ask(Localisation::FormatText(db.DelMdlMsg0, current))) {
        return;
    }
    ChSelect_CB->hide();
    // From the top down, the reverse of inserting. On the last row the loop does not run and the
    // row is only blanked.
    for (int r = current; r < kSteps; ++r) {
        SetRow(r, Row(r + 1));
    }
    SetRow(kSteps, TDemoRow{});
}

// Blanks the row in place: the rows below do not move up as they do in DeleteItemClick.
void TDemoSettings_frm::CutItemClick() {
    // The row goes; the row clipboard keeps what it held.
    const int current = DemoActsGrid->Row();
    if (current >= 1) {
        SetRow(current, TDemoRow{});
    }
}

// Keeps the five texts inside the dialog; the system clipboard is not touched.
void TDemoSettings_frm::CopyItemClick() {
    const int current = DemoActsGrid->Row();
    if (current >= 1) {
        const TDemoRow row = Row(current);
        clipboard_.assign(row.begin(), row.end());
    }
}

void TDemoSettings_frm::PasteItemClick() {
    const int current = DemoActsGrid->Row();
    if (current < 1) {
        return;
    }
    TDemoRow row;
    // Bounded by both sizes, so with an empty clipboard_ the row stays blank and pasting clears
    // the current row.
    for (std::size_t c = 0; c < row.size() && c < clipboard_.size(); ++c) {
        row[c] = clipboard_[c];
    }
    SetRow(current, row);
}

} // namespace App
