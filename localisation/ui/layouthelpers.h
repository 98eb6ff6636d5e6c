#pragma once
// Fitting string-grid columns and rows to their texts and a grid to its first
// columns and rows, and copying one button's placement and state to another.
// A string grid is a QTableWidget whose cells (fixed ones included) are its
// items; its fixed rows are given by its property FixedRows (0 when absent).

#include <QString>

class QAbstractButton;
class QTableWidget;

// Measures the cell's text followed by extra with the grid's font. A column
// narrower than the text widens to min(text, maxWidth) when maxWidth > 0; a
// column at least as wide becomes max(text, minWidth) when minWidth > 0. The
// row height follows the same rules with minHeight and maxHeight. A cell
// outside the grid changes nothing.
void FitGridCell(QTableWidget* grid, int col, int row, int minWidth, int maxWidth, int minHeight,
                 int maxHeight, const QString& extra = QString());
// FitGridCell for every column of the row.
void FitGridRow(QTableWidget* grid, int row, int minWidth, int maxWidth, int minHeight,
                int maxHeight, const QString& extra = QString());
// FitGridRow for every fixed row.
void FitGridFixedRows(QTableWidget* grid, int minWidth, int maxWidth, int minHeight, int maxHeight,
                      const QString& extra = QString());
// Sizes the grid so that its visible area holds exactly its first cols columns
// (when cols > 0) and first rows rows (when rows > 0), as far as it has them.
void FitGridClientSize(QTableWidget* grid, int cols, int rows);

// The destination takes the source's geometry, text, enabled and checked state.
void CopyButtonControl(QAbstractButton* destination, const QAbstractButton* source);
