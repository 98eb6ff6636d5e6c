/*
 * Forwards the editors' cell access to the form's string grid, so the grid rules can work through
 * IEditorCells without knowing the widget, and adds the file filter conversion and the maker name
 * dialog. The grid is borrowed and must outlive the adapter.
 */
#include "equipment/ui/editorgridcells.h"

#include "core/ui/setnamefrm.h"
#include "core/ui/stringgrid.h"

#include <QLineEdit>

int TGridEditorCells::ColCount() const {
    return grid_->ColCount();
}
int TGridEditorCells::RowCount() const {
    return grid_->RowCount();
}
int TGridEditorCells::FixedCols() const {
    return grid_->FixedCols();
}
int TGridEditorCells::FixedRows() const {
    return grid_->FixedRows();
}
std::string TGridEditorCells::Cell(int col, int row) const {
    return grid_->Cells(col, row);
}
void TGridEditorCells::SetCell(int col, int row, const std::string& text) {
    grid_->SetCells(col, row, text);
}
void TGridEditorCells::SetRowCount(int rows) {
    // An unchanged count leaves the grid untouched.
    if (rows != grid_->RowCount()) {
        grid_->SetRowCount(rows);
    }
}

QStringList EditorFileFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs of text and patterns; a last part without a partner is dropped, so
    // an empty filter gives an empty list. "Data|*.a;*.b" becomes "Data (*.a *.b)", while "Data
    // (*.a)|*.a" already ends in brackets and keeps its text.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& text = parts[i];
        filters.push_back(text.contains(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))
                              ? text
                              : text + QStringLiteral(" (") + patterns + QStringLiteral(")"));
    }
    return filters;
}

// The name is both the text offered and the result; cancelling leaves it unchanged.
bool AskMakerName(QWidget* owner, const std::string& caption, std::string& name) {
    TZuzi_Set_Name_frm dialog(owner);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setFixedSize(dialog.width() + 100, dialog.height());
    dialog.name_edt->resize(dialog.name_edt->width() + 100, dialog.name_edt->height());
    dialog.name_edt->setText(QString::fromStdString(name));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    name = dialog.Text();
    return true;
}
