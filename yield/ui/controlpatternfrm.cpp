/*
 * Runs a modal dialog in which the widgets only display what editor_ holds. Each user action first
 * commits the open cell editor, then changes editor_, then redraws from it through FillCombo,
 * ShowPattern or FillGrid. Cell edits reach editor_ through the delegate's hooks: opening a cell
 * remembers its text, and leaving it stores the new text and redraws the cell and chart. The
 * commit has to come first, because a row number means something only for the pattern and row
 * layout shown when the cell was opened.
 */
#include "yield/ui/controlpatternfrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/filteredcells.h"
#include "yield/ui/patternchartview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <QStyle>

using PowerControl::TControlPatternEditor;

namespace {

constexpr int kPatternColWidth = 64;
constexpr int kPatternRowHeight = 20;
constexpr int kPatternGridTop = 80;

// The lowest byte is red, the next green and the third blue, so 0xFF8040 gives red 0x40, green
// 0x80 and blue 0xFF. Passing the number straight to QColor would swap red and blue.
QColor PatternPanelColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

TFormControlPattern::TFormControlPattern(QWidget* owner, int shownIndex,
                                         const std::vector<PowerControl::TPattern>& patterns)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      editor_(shownIndex, patterns) {
    setObjectName("FormControlPattern");
    setWindowTitle(QStringLiteral("ControlPattern"));
    setModal(true);

    GroupBoxPattern = new QGroupBox(this);
    GroupBoxPattern->setObjectName("GroupBoxPattern");
    GroupBoxPattern->setGeometry(8, 4, 584, 338);
    LabelPattern = new QLabel(QString::fromUtf8("パターン"), GroupBoxPattern);
    LabelPattern->setObjectName("LabelPattern");
    LabelPattern->move(16, 24);
    ComboBoxName = new QComboBox(GroupBoxPattern);
    ComboBoxName->setObjectName("ComboBoxName");
    ComboBoxName->setGeometry(80, 20, 90, 23);
    LabelColor = new QLabel(QString::fromUtf8("表示色"), GroupBoxPattern);
    LabelColor->setObjectName("LabelColor");
    LabelColor->move(186, 24);
    PanelColor = new TPanel(GroupBoxPattern);
    PanelColor->setObjectName("PanelColor");
    PanelColor->setGeometry(240, 20, 40, 23);
    PanelColor->setAutoFillBackground(true);
    ButtonAdd = DialogControls::MakeButton(GroupBoxPattern, "ButtonAdd", "追加", 300, 19, 75);
    ButtonDelete = DialogControls::MakeButton(GroupBoxPattern, "ButtonDelete", "削除", 380, 19, 75);
    // Enter on a focused Add or Delete presses it rather than OK.
    ButtonAdd->setAutoDefault(true);
    ButtonDelete->setAutoDefault(true);
    CheckBoxAll =
        DialogControls::MakeCheckBox(GroupBoxPattern, "CheckBoxAll", "表展開", 16, 54, 150);

    JvStringGridPattern = new TStringGrid(GroupBoxPattern);
    // No component name: the grid holds no design texts, only the time labels
    // of the shown pattern, which form translation must neither dump nor set.
    JvStringGridPattern->SetFixedCols(1);
    // Row 0 is fixed and gets no text in FillGrid, so rates start at row 1, and the row numbers
    // passed to editor_ are grid rows, not zero-based positions.
    JvStringGridPattern->SetFixedRows(1);
    JvStringGridPattern->SetColCount(2);
    JvStringGridPattern->horizontalHeader()->hide();
    JvStringGridPattern->verticalHeader()->hide();
    JvStringGridPattern->verticalHeader()->setDefaultSectionSize(kPatternRowHeight);
    JvStringGridPattern->verticalHeader()->setMinimumSectionSize(kPatternRowHeight);
    JvStringGridPattern->horizontalHeader()->setDefaultSectionSize(kPatternColWidth);
    JvStringGridPattern->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    JvStringGridPattern->setEditTriggers(QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
    delegate_ = new TFilteredCellDelegate(JvStringGridPattern, FilterDigitKey);
    delegate_->OnOpen = [this](int, int row) { JvStringGridPatternGetEditText(row); };
    delegate_->OnExit = [this](int, int row, const std::string& text) {
        JvStringGridPatternExitCell(row, text);
    };
    delegate_->IsReadOnlyRow = [this](int row) { return !editor_.IsRowEditable(row); };
    // Row 1 must have a rate, so an empty text is refused there even if IsRateText accepts it; in
    // later rows IsRateText alone decides. This answer only colours the open editor, while
    // StoreCell decides what is kept.
    delegate_->IsValidText = [](int col, int row, const std::string& text) {
        return col != 1 || (TControlPatternEditor::IsRateText(text) && !(row == 1 && text.empty()));
    };
    // While a cell editor is open, Delete belongs to its text line; only without one does the key
    // clear the selected rate.
    JvStringGridPattern->OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete && !delegate_->OpenEditor()) {
            DeleteKey();
        }
    };

    Chart = new TPatternChartView(GroupBoxPattern);
    Chart->setGeometry(190, 54, 384, 276);

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setGeometry(436, 350, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(517, 350, 75, 25);
    // Text still in an open cell has to reach editor_ before the dialog closes, or Patterns()
    // would lack it.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        delegate_->CommitOpenEditor();
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TFormControlPattern", this);
    setFixedSize(600, 383);

    // The first fill runs before the signals are connected, so it triggers no handler.
    FillCombo();
    CheckBoxAll->setChecked(editor_.Expanded());
    ShowPattern();

    connect(ComboBoxName, &QComboBox::currentIndexChanged, this,
            [this](int) { ComboBoxNameChange(); });
    connect(ButtonAdd, &QPushButton::clicked, this, &TFormControlPattern::ButtonAddClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormControlPattern::ButtonDeleteClick);
    // The signal clicked comes from the user alone; setChecked does not emit it, so setting the
    // box from code cannot start a refill.
    connect(CheckBoxAll, &QCheckBox::clicked, this, &TFormControlPattern::CheckBoxAllClick);
}

// The delegate is a child of the grid, which the QObject base deletes only after editor_ and the
// other members are gone. It is therefore still alive here, and its hooks can be cut in time.
TFormControlPattern::~TFormControlPattern() {
    // A cell editor still open commits when the destroyed form's focus goes:
    // into the grid alone, not into an editor model already gone.
    delegate_->OnOpen = nullptr;
    delegate_->OnExit = nullptr;
    delegate_->IsReadOnlyRow = nullptr;
    delegate_->IsValidText = nullptr;
}

void TFormControlPattern::FillCombo() {
    // Clearing the box and adding the first item both emit currentIndexChanged. If position 2 were
    // to be shown, adding the first item would select 0, and without this flag the handler would
    // call SelectComboIndex(0) before ComboIndex() is read below.
    filling_ = true;
    ComboBoxName->clear();
    for (int32_t id : editor_.ComboIds()) {
        ComboBoxName->addItem(QString::number(id));
    }
    ComboBoxName->setCurrentIndex(editor_.ComboIndex());
    filling_ = false;
}

void TFormControlPattern::ComboBoxNameChange() {
    if (filling_) {
        return;
    }
    // The open text belongs to the pattern shown so far; committed after the switch, it would go
    // into the newly chosen one.
    delegate_->CommitOpenEditor();
    editor_.SelectComboIndex(ComboBoxName->currentIndex());
    ShowPattern();
}

void TFormControlPattern::ButtonAddClick() {
    delegate_->CommitOpenEditor();
    // On failure the combo box and grid stay as they are; only the cell text committed above has
    // been stored.
    if (!editor_.AddPattern()) {
        Message::TErrorDialog error;
        error.Show(Translation::TransString().GetVesmiraIni()->OutputPowerControl.ErrMsgPattern);
        return;
    }
    FillCombo();
    ShowPattern();
}

void TFormControlPattern::ButtonDeleteClick() {
    delegate_->CommitOpenEditor();
    editor_.DeletePattern();
    FillCombo();
    ShowPattern();
}

// Refills the grid alone, since the shown pattern, and so its chart and colour, stays the same.
// The commit uses the row numbering in force before the switch.
void TFormControlPattern::CheckBoxAllClick() {
    delegate_->CommitOpenEditor();
    editor_.SetExpanded(CheckBoxAll->isChecked());
    FillGrid();
}

void TFormControlPattern::ShowPattern() {
    FillGrid();
    Chart->SetChart(editor_.Chart());
    // The panel paints its Window colour itself because autoFillBackground was switched on in the
    // constructor.
    QPalette pal = PanelColor->palette();
    pal.setColor(QPalette::Window, PatternPanelColor(editor_.ShownPattern().Color));
    PanelColor->setPalette(pal);
    PanelColor->update();
}

// Sizes the grid to its rows and writes labels and rates from editor_. The row count includes the
// fixed row 0.
void TFormControlPattern::FillGrid() {
    const int rows = editor_.RowCount();
    JvStringGridPattern->SetRowCount(rows);
    const int rowStep = kPatternRowHeight + JvStringGridPattern->GridLineWidth();
    const int colStep = kPatternColWidth + JvStringGridPattern->GridLineWidth();
    for (int r = 0; r < rows; ++r) {
        JvStringGridPattern->setRowHeight(r, kPatternRowHeight);
    }
    // From 12 rows on the height stops growing and the scroll bar gets width of its own. With a
    // grid line of 1 the height is 21 * 12 + 4 = 256, which from top 80 ends at 336, just inside
    // the 338 high group box.
    if (rows >= 12) {
        const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        JvStringGridPattern->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        JvStringGridPattern->setGeometry(16, kPatternGridTop, colStep * 2 + scroll + 4,
                                         rowStep * 12 + 4);
    } else {
        JvStringGridPattern->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        JvStringGridPattern->setGeometry(16, kPatternGridTop, colStep * 2 + 4, rowStep * rows + 4);
    }
    for (int r = 1; r < rows; ++r) {
        JvStringGridPattern->SetCells(0, r, editor_.Label(r));
        JvStringGridPattern->SetCells(1, r, editor_.Rate(r));
    }
    // A count of 1 means the fixed row alone, with no rate to select.
    if (rows > 1) {
        JvStringGridPattern->setCurrentCell(1, 1);
    }
}

// The cell is written back from editor_ whether or not the text was taken, so grid and chart show
// what the model holds and not what was typed.
void TFormControlPattern::JvStringGridPatternExitCell(int row, const std::string& text) {
    const bool taken = editor_.StoreCell(row, text);
    JvStringGridPattern->SetCells(1, row, editor_.Rate(row));
    Chart->SetChart(editor_.Chart());
    // A refusal for a row that may not be edited stays silent.
    if (!taken && editor_.IsRowEditable(row)) {
        // Told once the cell editor has closed (it commits again on losing the
        // focus to a message box).
        const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
        const std::string why = text.empty() ? texts.FirstRateRequired : texts.RateRefused;
        // The message is captured by value, as the text reference may be gone when the timer
        // fires. With this as context, the call is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [why] { Message::TErrorDialog().Show(why); });
    }
}

// Plays an edit without an editor: remember the cell, then leave it with an empty text. Clearing
// row 1 thus goes through the same check and message as emptying it by typing. Column 0 holds
// labels and is left alone.
void TFormControlPattern::DeleteKey() {
    const int row = JvStringGridPattern->Row();
    if (JvStringGridPattern->Col() != 1 || !editor_.IsRowEditable(row)) {
        return;
    }
    editor_.RememberCell(row);
    JvStringGridPatternExitCell(row, "");
}
