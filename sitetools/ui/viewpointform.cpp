/*
 * Shows the view slots as grid rows and writes a row back to its slot when an edit ends. Two
 * editors serve the cells: the frame's spin editor for the numeric columns, and AEdit for the two
 * centre columns, whose cells hold length texts. Both paths meet in CellChanged, which clamps the
 * day, rebuilds the view from the cells and hands it to the write callback. The spin editor's
 * range and decimals are shared state that also governs how cell values are written and read, so
 * methods set them before touching cells.
 */
#include "sitetools/ui/viewpointform.h"

#include "core/ui/spingrid.h"
#include "core/ui/typedkey.h"
#include "core/unitconverter.h"
#include "document/viewinfo.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "sitetools/viewpointrow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

using namespace ViewPointRow;

// These add up to 624, so with untranslated titles the design width of 641 decides the window's
// size.
constexpr int kColumnWidths[kColumnCount] = {60, 78, 78, 72, 70, 60, 52, 52, 51, 51};
constexpr int kRowHeight = 24;
constexpr int kDesignWidth = 641;
constexpr int kDesignHeight = 280;
// Wide enough that the shared spin editor does not clamp a cell value while it is only converting
// it.
constexpr double kNoLimit = 1e12;

const char* const kColumnTitles[kColumnCount] = {"",      "方位角", "仰角", "中心X", "中心Y",
                                                 "幅[m]", "月",     "日",   "時",    "分"};

bool IsCentreColumn(int col) {
    return col == kColCenterX || col == kColCenterY;
}

} // namespace

TViewPointForm::TViewPointForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ViewPointForm"));
    setWindowTitle(QString::fromUtf8("視点一覧表"));
    ViewPointFrame = new TdkSpinGridFrame(this);
    ViewPointFrame->setObjectName(QStringLiteral("ViewPointFrame"));
    TStringGrid* grid = ViewPointFrame->Grid;
    grid->SetColCount(kColumnCount);
    grid->SetRowCount(kRowCount);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->setContextMenuPolicy(Qt::NoContextMenu); // the slots are not rows to insert or paste
    grid->OnAppendRow = nullptr;                   // nor rows that typing adds
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ViewPointFrame->Edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    for (int c = 0; c < kColumnCount; ++c) {
        grid->SetCells(c, 0, kColumnTitles[c]);
    }
    for (int r = 1; r < kRowCount; ++r) {
        grid->SetCells(0, r, "ctrl+" + std::to_string(r));
    }
    // A child of the dialog, not of the grid, so GridShowEditor has to map cell positions into
    // dialog coordinates.
    AEdit = new QLineEdit(this);
    AEdit->setObjectName(QStringLiteral("AEdit"));
    AEdit->setText(QString::fromLatin1(kUnsetText));
    AEdit->hide();
    AEdit->installEventFilter(this);

    grid->OnShowEditor = [this](int col, int row) { GridShowEditor(col, row); };
    grid->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        GridKeyDown(key, modifiers);
    };
    // Only the row matters, since the whole row is written back whichever cell changed.
    ViewPointFrame->OnCellEdited = [this](QObject*, int, int row, const std::string&) {
        CellChanged(row);
    };
    // cellClicked passes the row first, the reverse of the grid's own column-first calls. Row 0 is
    // the title row and stands for no slot.
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 0 && row > 0 && OnSelectViewPoint) {
            OnSelectViewPoint(row);
        }
    });

    // Font and translation come before the fitting, which measures the final titles.
    ApplyUiFont(this);
    Translation::Translate("TViewPointForm", this);
    FitTexts();
}

void TViewPointForm::FitTexts() {
    TStringGrid* grid = ViewPointFrame->Grid;
    int width = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        grid->setColumnWidth(c, kColumnWidths[c]);
        // A translated title wider than its column widens it.
        FitGridCell(grid, c, 0, 0, 400, 0, 0, QStringLiteral("  "));
        width += grid->columnWidth(c);
    }
    for (int r = 0; r < kRowCount; ++r) {
        grid->setRowHeight(r, kRowHeight);
    }
    const int gridWidth = width + 2 * grid->frameWidth();
    const int gridHeight = kRowCount * kRowHeight + 2 * grid->frameWidth();
    ViewPointFrame->setGeometry(0, 0, gridWidth, gridHeight);
    // The window grows only when widened columns exceed the design size. Ten rows of 24 make 240
    // pixels plus the frame, under the 280 of the design.
    setFixedSize(std::max(kDesignWidth, gridWidth), std::max(kDesignHeight, gridHeight));
}

void TViewPointForm::showEvent(QShowEvent* event) {
    if (parentWidget() && !isVisible()) {
        move(parentWidget()->geometry().center() - rect().center());
    }
    // Loading on each show picks up slots that changed while the window was hidden.
    RefreshRows();
    QDialog::showEvent(event);
}

void TViewPointForm::RefreshRows() {
    for (int r = 1; r < kRowCount; ++r) {
        // A fresh view for each row, so that without a read callback the row shows as unset
        // instead of repeating the one before.
        TViewInfo view;
        if (OnReadViewPoint) {
            OnReadViewPoint(view, r);
        }
        WriteRow(r, view);
    }
}

void TViewPointForm::WriteRow(int row, const TViewInfo& view) {
    const TRow values = ViewPointRow::WriteRow(view);
    TdkSpinEdit* edit = ViewPointFrame->Edit;
    // The decimals in force decide the cell's text: 0 for the time columns (7 shows as "7"), then
    // 2 for angles and width (45 shows as "45.00"). Keep each group after its setDecimals call.
    edit->setRange(-kNoLimit, kNoLimit);
    edit->setDecimals(0);
    ViewPointFrame->SetCellValue(kColMonth, row, values.Month);
    ViewPointFrame->SetCellValue(kColDay, row, values.Day);
    ViewPointFrame->SetCellValue(kColHour, row, values.Hour);
    ViewPointFrame->SetCellValue(kColMinute, row, values.Minute);
    edit->setDecimals(2);
    ViewPointFrame->SetCellValue(kColDirection, row, values.Direction);
    ViewPointFrame->SetCellValue(kColElevation, row, values.Elevation);
    ViewPointFrame->Grid->SetCells(kColCenterX, row, values.CenterX);
    ViewPointFrame->Grid->SetCells(kColCenterY, row, values.CenterY);
    ViewPointFrame->SetCellValue(kColWidth, row, values.Width);
}

TViewInfo TViewPointForm::ReadRow(int row) const {
    // Starting from the stored view keeps what the grid has no column for, such as the year.
    TViewInfo slot;
    if (OnReadViewPoint) {
        OnReadViewPoint(slot, row);
    }
    TdkSpinEdit* edit = ViewPointFrame->Edit;
    // The last edit may have left a narrow range, such as 1 to 12 for a month, which would clamp
    // the other columns' values.
    edit->setRange(-kNoLimit, kNoLimit);
    edit->setDecimals(2);
    const auto cell = [this](int col, int r) { return ViewPointFrame->GetCellValue(col, r); };
    // Positional, so the order must match TRow's members; most are doubles, and a swap would
    // compile silently.
    const TRow values{cell(kColDirection, row),
                      cell(kColElevation, row),
                      ViewPointFrame->Grid->Cells(kColCenterX, row),
                      ViewPointFrame->Grid->Cells(kColCenterY, row),
                      cell(kColWidth, row),
                      cell(kColMonth, row),
                      cell(kColDay, row),
                      cell(kColHour, row),
                      cell(kColMinute, row)};
    return ViewPointRow::ReadRow(values, slot);
}

void TViewPointForm::ClampDay(int row) {
    // The cells as written, not as the last editor's range would clamp them.
    ViewPointFrame->Edit->setRange(-kNoLimit, kNoLimit);
    const double month = ViewPointFrame->GetCellValue(kColMonth, row);
    const double day = ViewPointFrame->GetCellValue(kColDay, row);
    const double clamped = ViewPointRow::ClampDay(month, day);
    // An unset day is NaN, which is unequal even to itself, so the isnan test is what keeps its
    // dashes from being overwritten.
    if (clamped != day && !std::isnan(day)) {
        ViewPointFrame->Edit->setMaximum(clamped);
        ViewPointFrame->SetCellValue(kColDay, row, clamped);
    }
}

// Without a write callback nothing happens, not even the clamping. The day is clamped first
// because ReadRow takes its values from the cells.
void TViewPointForm::CellChanged(int row) {
    if (!OnWriteViewPoint || row < 1 || row >= kRowCount) {
        return;
    }
    ClampDay(row);
    OnWriteViewPoint(ReadRow(row), row);
}

void TViewPointForm::SetEditorRange(int col, int row) {
    // The day's upper limit depends on the month in the same row: 30 for month 4, and 31 while the
    // month is unset.
    const TRange range = ColumnRange(col, ViewPointFrame->GetCellValue(kColMonth, row));
    TdkSpinEdit* edit = ViewPointFrame->Edit;
    edit->setDecimals(range.Whole ? 0 : 2);
    edit->setRange(range.Min, range.Max);
}

void TViewPointForm::GridShowEditor(int col, int row) {
    if (col <= 0 || row <= 0) {
        return;
    }
    // Taken and cleared before either branch, so a key typed over a spin column cannot turn up
    // later in the centre editor.
    const char opening = openingKey_;
    openingKey_ = 0;
    if (!IsCentreColumn(col)) {
        SetEditorRange(col, row);
        ViewPointFrame->GridShowEditor(col, row);
        return;
    }
    TStringGrid* grid = ViewPointFrame->Grid;
    // From here until AEditExit these two mark a centre edit as running.
    editCol_ = col;
    editRow_ = row;
    const int line = grid->GridLineWidth();
    const QRect cell = grid->CellRect(col, row);
    const QPoint topLeft = grid->mapTo(this, cell.topLeft());
    AEdit->setGeometry(topLeft.x() + line, topLeft.y() + line, cell.width() - line,
                       cell.height() - line);
    AEdit->setFont(grid->font());
    AEdit->show();
    AEdit->raise();
    AEdit->setFocus();
    // The key that opened the editor is its first character, as in the
    // other columns; F2 and a double click edit the cell's text.
    const auto& units = GlobalUnitConverter();
    if (opening != 0 &&
        (units.IsMetric() ? units.IsSignedNumberKey(opening) : units.IsSignedLengthKey(opening))) {
        AEdit->setText(QString(QChar::fromLatin1(opening)));
        AEdit->setCursorPosition(1);
    } else {
        AEdit->setText(QString::fromStdString(grid->Cells(col, row)));
        AEdit->selectAll();
    }
}

// Commits the centre edit. It can be called repeatedly, since a second call finds no running edit
// and returns.
void TViewPointForm::AEditExit() {
    if (editCol_ < 0 || editRow_ < 0) {
        return;
    }
    const int col = editCol_;
    const int row = editRow_;
    // Cleared before hide(), because hiding the focused editor sends it a FocusOut that leads back
    // here; otherwise the row would be written twice.
    editCol_ = -1;
    editRow_ = -1;
    // The text must be in the cell before CellChanged, which reads the row from the grid.
    ViewPointFrame->Grid->SetCells(col, row, AEdit->text().toStdString());
    AEdit->hide();
    CellChanged(row);
}

void TViewPointForm::GridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    ViewPointFrame->GridKeyDown(key, modifiers);
    // Forgets the previous key, so opening the editor with F2 after a digit does not start with
    // that digit.
    openingKey_ = 0;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            openingKey_ = static_cast<char>('0' + (key - Qt::Key_0));
        } else if (key == Qt::Key_Minus || key == Qt::Key_Period) {
            openingKey_ = key == Qt::Key_Minus ? '-' : '.';
        }
    }
    // Ctrl+0 passes slot 0, which has no row in the grid.
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_0 && key <= Qt::Key_9 &&
        OnSelectViewPoint) {
        OnSelectViewPoint(key - Qt::Key_0);
    }
}

bool TViewPointForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AEdit) {
        if (event->type() == QEvent::FocusOut) {
            AEditExit();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Moving the focus is what commits, through the FocusOut branch above. Returning
                // true keeps Enter from going on to the line edit and the dialog.
                ViewPointFrame->Grid->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Committed, then on to the next cell by the grid's rule.
                TStringGrid* grid = ViewPointFrame->Grid;
                grid->setFocus();
                QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(grid, &tab);
                return true;
            }
            char c = 0;
            // Backspace is let through, as are keys that give no character. A refused character is
            // swallowed by returning true, so it never reaches the text.
            if (TypedCharacter(*key, '\x01', c) && c != '\b') {
                const auto& units = GlobalUnitConverter();
                const bool accepted =
                    units.IsMetric() ? units.IsSignedNumberKey(c) : units.IsSignedLengthKey(c);
                if (!accepted) {
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
