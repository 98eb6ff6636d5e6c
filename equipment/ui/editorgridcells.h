#pragma once
// The database editors' grid rules over the form's string grid, and the
// small dialogs both editors open.

#include "equipment/editorcells.h"

#include <QStringList>

#include <string>

class QWidget;
class TStringGrid;

class TGridEditorCells : public IEditorCells {
public:
    explicit TGridEditorCells(TStringGrid* grid) : grid_(grid) {}
    int ColCount() const override;
    int RowCount() const override;
    int FixedCols() const override;
    int FixedRows() const override;
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;
    void SetRowCount(int rows) override;

private:
    TStringGrid* grid_;
};

// "Text|*.a;*.b|..." as Qt name filters "Text (*.a *.b)".
QStringList EditorFileFilters(const std::string& filter);

// The maker name dialog with the caption, 100 pixels wider than designed;
// false when cancelled.
bool AskMakerName(QWidget* owner, const std::string& caption, std::string& name);
