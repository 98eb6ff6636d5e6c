#include "localisation/ui/layouthelpers.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// The rule shared by widths and heights: grow to the text up to the maximum,
// shrink to the text down to the minimum; a limit of 0 or less is off.
int FittedExtent(int current, int text, int minimum, int maximum) {
    if (current < text) {
        return maximum > 0 ? std::min(text, maximum) : current;
    }
    return minimum > 0 ? std::max(text, minimum) : current;
}

} // namespace

void FitGridCell(QTableWidget* grid, int col, int row, int minWidth, int maxWidth, int minHeight,
                 int maxHeight, const QString& extra) {
    if (!grid || col < 0 || row < 0 || col >= grid->columnCount() || row >= grid->rowCount()) {
        return;
    }
    const QTableWidgetItem* item = grid->item(row, col);
    const QString text = (item ? item->text() : QString()) + extra;
    const QFontMetrics metrics(item ? item->font() : grid->font());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    const int width = FittedExtent(grid->columnWidth(col), textWidth, minWidth, maxWidth);
    if (width != grid->columnWidth(col)) {
        grid->setColumnWidth(col, width);
    }
    const int height = FittedExtent(grid->rowHeight(row), textHeight, minHeight, maxHeight);
    if (height != grid->rowHeight(row)) {
        grid->setRowHeight(row, height);
    }
}

void FitGridRow(QTableWidget* grid, int row, int minWidth, int maxWidth, int minHeight,
                int maxHeight, const QString& extra) {
    if (!grid) {
        return;
    }
    for (int c = 0; c < grid->columnCount(); ++c) {
        FitGridCell(grid, c, row, minWidth, maxWidth, minHeight, maxHeight, extra);
    }
}

void FitGridFixedRows(QTableWidget* grid, int minWidth, int maxWidth, int minHeight, int maxHeight,
                      const QString& extra) {
    if (!grid) {
        return;
    }
    const int fixedRows = grid->property("FixedRows").toInt();
    for (int r = 0; r < fixedRows; ++r) {
        FitGridRow(grid, r, minWidth, maxWidth, minHeight, maxHeight, extra);
    }
}

// A column's width in a table widget includes its grid line.
void FitGridClientSize(QTableWidget* grid, int cols, int rows) {
    if (!grid) {
        return;
    }
    const int frame = 2 * grid->frameWidth();
    if (cols > 0) {
        int width = frame;
        if (!grid->verticalHeader()->isHidden()) {
            width += grid->verticalHeader()->sizeHint().width();
        }
        for (int c = 0; c < std::min(cols, grid->columnCount()); ++c) {
            width += grid->columnWidth(c);
        }
        grid->resize(width, grid->height());
    }
    if (rows > 0) {
        int height = frame;
        if (!grid->horizontalHeader()->isHidden()) {
            height += grid->horizontalHeader()->sizeHint().height();
        }
        for (int r = 0; r < std::min(rows, grid->rowCount()); ++r) {
            height += grid->rowHeight(r);
        }
        grid->resize(grid->width(), height);
    }
}

void CopyButtonControl(QAbstractButton* destination, const QAbstractButton* source) {
    if (!destination || !source) {
        return;
    }
    destination->setGeometry(source->geometry());
    destination->setText(source->text());
    destination->setEnabled(source->isEnabled());
    destination->setCheckable(source->isCheckable());
    destination->setChecked(source->isChecked());
}
