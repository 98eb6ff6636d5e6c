#pragma once
// Fitting string-grid columns and rows to their texts and a grid to its first
// columns and rows, and copying one button's placement and state to another.
// A string grid is a QTableWidget whose cells (fixed ones included) are its
// items; its fixed rows are given by its property FixedRows (0 when absent).

#include <QString>

#include <initializer_list>

class QAbstractButton;
class QLineEdit;
class QWidget;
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
// (when cols > 0) and first rows rows (when rows > 0), as far as it has them,
// beside the scroll bars the grid always shows.
void FitGridClientSize(QTableWidget* grid, int cols, int rows);

// Widens every label (not word-wrapped), check box and radio button below root
// that is placed by position and narrower than its text: a translation longer
// than the design text gets the room it needs. A label aligned right or
// centred keeps its right edge or its centre. A label lower than its lines (a
// word-wrapped one: the lines its text wraps to in its width) grows to them,
// keeping its top, its bottom or its middle as its text is aligned. Controls
// in a layout are the layout's to size.
void FitControlsToTexts(QWidget* root);
// Controls side by side on one line: each starts at least gap pixels after the
// one before (the first stays), so controls widened to their texts do not run
// into each other.
void FlowRow(std::initializer_list<QWidget*> row, int gap = 6);
// One pixel past the right edge of the parent's rightmost child, leaving out
// the children named (0 without children).
// The width a push button needs for its text (and icon) with the style's
// padding.
int ButtonTextWidth(const QAbstractButton* button);
// The width an edit needs to show the text whole in its font, frame and
// margins, the caret after it included.
int EditTextWidth(const QLineEdit* edit, const QString& text);
// Widens the button to ButtonTextWidth when narrower; keepRight keeps its right
// edge (a button at a form's right side), otherwise its left edge stays.
void WidenButtonToText(QAbstractButton* button, bool keepRight = false);
int ChildrenRight(const QWidget* parent, std::initializer_list<const QWidget*> except = {});

// The destination takes the source's geometry, text, enabled and checked state.
void CopyButtonControl(QAbstractButton* destination, const QAbstractButton* source);
