/*
 * Edits the cells of a grid through a single spin edit that is laid over the current cell.
 * GridKeyDown remembers the typed key, GridShowEditor places and fills the box, and the loss of
 * focus, caught by the event hook, ends the edit in EditExit, which writes the cell. Keys that
 * finish an edit therefore just move the focus to the grid. editCol_ and editRow_ name the cell
 * being edited and are -1 when there is none. The cell texts are the only store of the values; the
 * row commands and the clipboard work on them directly.
 */
#include "core/ui/spingrid.h"

#include "core/ui/subclass.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QAction* SpinGridAction(QWidget* owner, const char* name, const char* text) {
    auto* action = new QAction(QString::fromUtf8(text), owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TdkSpinGridFrame::TdkSpinGridFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("dkSpinGridFrame"));
    resize(320, 240);

    Grid = new TStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setTextVisible(true);
    Gauge->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Grid);
    layout->addWidget(Gauge);

    // The box stays out of the layout, since GridShowEditor places it over a cell by hand.
    Edit = new TdkSpinEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->hide();

    ActionInsert = SpinGridAction(this, "ActionInsert", "行の挿入(&I)");
    ActionDelete = SpinGridAction(this, "ActionDelete", "行の削除(&D)");
    ActionCopy = SpinGridAction(this, "ActionCopy", "コピー(&C)");
    ActionPaste = SpinGridAction(this, "ActionPaste", "貼り付け(&P)");
    connect(ActionInsert, &QAction::triggered, this, [this] { ActionInsertExecute(); });
    connect(ActionDelete, &QAction::triggered, this, [this] { ActionDeleteExecute(); });
    connect(ActionCopy, &QAction::triggered, this, [this] { ActionCopyExecute(); });
    connect(ActionPaste, &QAction::triggered, this, [this] { ActionPasteExecute(); });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // A menu item is an action of its own that triggers the frame's action, so a command runs the
    // same way from the menu and from the action. Its text is a copy taken at this moment.
    auto item = [this](const char* name, QAction* action) {
        QAction* menuItem = PopupMenu->addAction(action->text());
        menuItem->setObjectName(QString::fromLatin1(name));
        connect(menuItem, &QAction::triggered, action, &QAction::trigger);
        return menuItem;
    };
    Insert = item("Insert", ActionInsert);
    Delete = item("Delete", ActionDelete);
    Copy = item("Copy", ActionCopy);
    Paste = item("Paste", ActionPaste);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(Grid->viewport()->mapToGlobal(at)); });

    Grid->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        GridKeyDown(key, modifiers);
    };
    Grid->OnShowEditor = [this](int col, int row) { GridShowEditor(col, row); };
    // The rows are the table's: Tab past the last cell opens a new row.
    Grid->OnAppendRow = [this] {
        Grid->SetRowCount(Grid->RowCount() + 1);
        RenumberRows();
        return true;
    };
    Grid->OnGetCellAlignment = [this](int col, int row) { return GridGetCellAlignment(col, row); };

    hook_ = new TSubClass(this);
    // Losing the focus commits the cell and leaves handled alone, while a key press is marked
    // handled only when EditKeyDown used it.
    hook_->OnMessageBefore = [this](TSubClass*, QEvent* message, bool& handled) {
        if (message->type() == QEvent::FocusOut) {
            EditExit(nullptr);
        } else if (message->type() == QEvent::KeyPress) {
            handled = EditKeyDown(static_cast<QKeyEvent*>(message)->key());
        }
    };
    hook_->OnMessageAfter = [](TSubClass*, QEvent*) {};
    hook_->SetTarget(Edit);

    ApplyUiFont(this);
    Translation::Translate("TdkSpinGridFrame", this);
}

TdkSpinGridFrame::~TdkSpinGridFrame() {
    // The hook's handlers use this frame, and Edit is destroyed later, by the base class.
    // Detaching first keeps its last events from reaching a frame that is already partly gone.
    hook_->SetTarget(nullptr);
}

// Formats a value just as the box would show it. textFromValue does not apply the limits, so the
// value is clamped first; with two decimals 1.239 gives "1.24".
std::string TdkSpinGridFrame::EditorTextOf(double value) const {
    const double v = std::clamp(value, Edit->minimum(), Edit->maximum());
    return Edit->textFromValue(v).toStdString();
}

// Reads the cell through the editor's form, so a caller gets the number the box would show: with
// two decimals a cell text of "1.239" reads as 1.24. Text that is no number gives NaN, which
// callers must test for with isnan, as NaN equals nothing.
double TdkSpinGridFrame::GetCellValue(int col, int row) const {
    const std::string text = Grid->Cells(col, row);
    if (!IsValidFloatText(text)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return FloatOfText(EditorTextOf(FloatOfText(text)));
}

void TdkSpinGridFrame::SetCellValue(int col, int row, double value) {
    Grid->SetCells(col, row, std::isnan(value) ? InvalidString : EditorTextOf(value));
}

void TdkSpinGridFrame::RenumberRows() {
    BeginGridUpdate();
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
        // The number is the row index itself, so with one fixed row the first data row is 1.
        Grid->SetCells(0, r, std::to_string(r));
    }
    EndGridUpdate();
}

void TdkSpinGridFrame::BeginGridUpdate() {
    Grid->setUpdatesEnabled(false);
}

void TdkSpinGridFrame::EndGridUpdate() {
    Grid->setUpdatesEnabled(true);
}

// The cell is forgotten before the focus moves. The move runs EditExit, which then finds -1, hides
// the box and writes nothing; in the other order the edit would be saved.
void TdkSpinGridFrame::CancelEdit() {
    editCol_ = -1;
    editRow_ = -1;
    Grid->setFocus();
}

// Keeps the key that may open the editor. Only a digit or a minus changes what GridShowEditor puts
// into the box. Qt's codes for function and arrow keys lie above 255 and leave 0, so F2 opens the
// editor on the cell's own text.
void TdkSpinGridFrame::GridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    (void)modifiers;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        startKey_ = static_cast<char>('0' + (key - Qt::Key_0));
    } else if (key == Qt::Key_Minus) {
        startKey_ = '-';
    } else if (key > 0 && key < 256) {
        startKey_ = static_cast<char>(key);
    } else {
        startKey_ = 0;
    }
}

void TdkSpinGridFrame::GridShowEditor(int col, int row) {
    editCol_ = col;
    editRow_ = row;

    const int line = Grid->GridLineWidth();
    const QRect cell = Grid->CellRect(col, row);
    // The box is a child of the frame, not of the grid, so the corner is mapped into the frame's
    // coordinates. The offset by the line width leaves the grid line visible: with a line of 1, a
    // 100 by 20 cell gets a 99 by 19 box.
    const QPoint topLeft = Grid->mapTo(this, cell.topLeft());
    Edit->setGeometry(topLeft.x() + line, topLeft.y() + line, cell.width() - line,
                      cell.height() - line);
    Edit->setFont(Grid->font());

    // The spin box puts its value back into its text when it is shown: seed
    // the text once it is visible.
    Edit->show();
    Edit->raise();
    Edit->setFocus();

    QLineEdit* text = Edit->LineEdit();
    bool seeded = false;
    if (startKey_ == '-') {
        // Shown as typed, not as the value it reads as (which has no sign).
        const QSignalBlocker quiet(text);
        text->setText(QStringLiteral("-0.") + QString(Edit->decimals(), QLatin1Char('0')));
        seeded = true;
    } else if (startKey_ >= '0' && startKey_ <= '9') {
        Edit->SetValue(startKey_ - '0');
        seeded = true;
    }
    // The caret is set so that typing goes on naturally. With two decimals, 7 shows "7.00" with
    // the caret before the point, and a following 5 makes "75.00". A minus shows "-0.00" with the
    // zero selected, and a following 5 makes "-5.00". With no decimals a digit has no point after
    // it, and the caret goes to the end.
    if (seeded) {
        const int separator = text->text().indexOf(QLatin1Char('.'));
        if (separator < 0) {
            text->setCursorPosition(text->text().size());
        } else if (startKey_ == '-') {
            text->setSelection(separator - 1, 1);
        } else {
            text->setCursorPosition(separator);
        }
    } else {
        const std::string cellText = Grid->Cells(col, row);
        if (IsValidFloatText(cellText)) {
            Edit->SetValue(FloatOfText(cellText));
        } else {
            text->clear();
        }
    }
    // The key serves one opening only; otherwise a later opening without a key would start from it
    // again.
    startKey_ = 0;
}

// Commits the edit and hides the box. Hiding can take the focus away once more and call this again
// from inside, which exiting_ stops.
void TdkSpinGridFrame::EditExit(QObject*) {
    if (exiting_) {
        return;
    }
    exiting_ = true;
    // The text as the user left it: hiding the box moves the focus, and the
    // spin box then tidies its text.
    const std::string text = Edit->Text();
    Edit->hide();
    if (editCol_ >= 0 && editRow_ >= 0) {
        // A number is stored in the box's form, and the callback runs after that, with the text as
        // typed. Any other text is dropped: a cell holding "2.50" keeps it when "abc" is left in
        // the box, and only a cell without a number gets InvalidString.
        if (IsValidFloatText(text)) {
            SetCellValue(editCol_, editRow_, FloatOfText(text));
            if (OnCellEdited) {
                OnCellEdited(Edit, editCol_, editRow_, text);
            }
        } else if (!IsValidFloatText(Grid->Cells(editCol_, editRow_))) {
            Grid->SetCells(editCol_, editRow_, InvalidString);
        }
        editCol_ = -1;
        editRow_ = -1;
    }
    exiting_ = false;
}

// Returns true for the keys it uses, which the box then does not see. Moving the focus is what
// commits the edit, by way of EditExit.
bool TdkSpinGridFrame::EditKeyDown(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // The grid moves on by its typing rule, Shift+Tab back.
        Grid->setFocus();
        QKeyEvent tab(QEvent::KeyPress, key,
                      key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // The focus has moved by now, so the value is in its cell before the grid goes on.
        // sendEvent delivers at once, which is why an event on the stack will do.
        QApplication::sendEvent(Grid, &tab);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        Grid->setFocus();
        return true;
    case Qt::Key_Escape:
        CancelEdit();
        return true;
    case Qt::Key_Up:
        // Up is used even on the first data row, so the spin box does not step its value. SetRow
        // has to come before setFocus: the commit resets editRow_ to -1, and the target row would
        // be lost.
        if (Grid->Row() != Grid->FixedRows()) {
            Grid->SetRow(editRow_ - 1);
            Grid->setFocus();
        }
        return true;
    case Qt::Key_Down:
        if (Grid->Row() != Grid->RowCount() - 1) {
            Grid->SetRow(editRow_ + 1);
            Grid->setFocus();
        }
        return true;
    default:
        // Left and right move the caret in the editor as usual.
        return false;
    }
}

// Only numbers in data cells go to the right; headings and other text are centred.
Qt::Alignment TdkSpinGridFrame::GridGetCellAlignment(int col, int row) const {
    if (Grid->IsFixedCell(col, row)) {
        return Qt::AlignCenter;
    }
    return IsValidFloatText(Grid->Cells(col, row)) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                   : Qt::AlignCenter;
}

void TdkSpinGridFrame::ActionInsertExecute() {
    // With no current row, or one among the headings, the new row becomes the first data row;
    // otherwise it goes above the current one.
    const int row = std::max(Grid->Row(), Grid->FixedRows());
    Grid->insertRow(std::min(row, Grid->RowCount()));
    Grid->SetRowCount(Grid->RowCount());
    RenumberRows();
}

void TdkSpinGridFrame::ActionDeleteExecute() {
    const int row = Grid->Row();
    if (row < Grid->FixedRows() || row >= Grid->RowCount()) {
        return;
    }
    // With one fixed row, a grid of 3 rows loses one, while a grid of 2 keeps its last data row
    // and has the cells cleared.
    if (Grid->RowCount() > Grid->FixedRows() + 1) {
        Grid->removeRow(row);
    } else {
        // The grid keeps one data row: it is emptied instead.
        for (int c = Grid->FixedCols(); c < Grid->ColCount(); ++c) {
            Grid->SetCells(c, row, std::string());
        }
    }
    RenumberRows();
}

void TdkSpinGridFrame::ActionCopyExecute() {
    std::string text;
    // Headings and fixed columns are left out, which matches the paste: that too starts at the
    // first free column.
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
        std::vector<std::string> values;
        for (int c = Grid->FixedCols(); c < Grid->ColCount(); ++c) {
            values.push_back(Grid->Cells(c, r));
        }
        text += JoinCommaText(values);
        text += "\r\n";
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void TdkSpinGridFrame::ActionPasteExecute() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        return;
    }
    const int fixedRows = Grid->FixedRows();
    const int fixedCols = Grid->FixedCols();
    const std::vector<std::vector<std::string>> rows =
        TablePasteRows(data->text().toStdString(), Grid->ColCount() - fixedCols);
    // With no rows to take, the grid stays as it was.
    if (rows.empty()) {
        return;
    }
    BeginGridUpdate();
    Gauge->setMaximum(static_cast<int>(rows.size()));
    Gauge->setValue(0);
    Gauge->show();
    // The paste replaces the table from its first data row, wherever the current cell is: 5 pasted
    // rows under 1 fixed row make 6.
    Grid->SetRowCount(static_cast<int>(rows.size()) + fixedRows);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const int row = fixedRows + static_cast<int>(j);
        for (std::size_t k = 0; k < rows[j].size(); ++k) {
            Grid->SetCells(fixedCols + static_cast<int>(k), row, rows[j][k]);
        }
        Gauge->setValue(static_cast<int>(j));
    }
    // Comes after the cells are written, because its own EndGridUpdate turns painting on again.
    RenumberRows();
    Gauge->hide();
    EndGridUpdate();
}
