#pragma once
// The cell editing of the output-control grids: typed characters pass a key
// filter (in the open editor and on the grid, where a typed key opens it), the
// cell's text is handed over when the editor opens and when it closes, and the
// value cells are right-aligned, the fixed ones centred. With IsValidText the
// open editor is yellow while its text would be refused, white otherwise, as
// the value edits of the other yield dialogs are.

#include <QStyledItemDelegate>

#include <functional>
#include <string>

class QLineEdit;
class TStringGrid;

class TFilteredCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TFilteredCellDelegate(TStringGrid* grid, void (*filter)(char&));

    // The editor of a cell opens (the cell's text before the edit).
    std::function<void(int col, int row)> OnOpen;
    // The editor closes with its text; without a handler the text is written
    // into the cell.
    std::function<void(int col, int row, const std::string& text)> OnExit;
    // Rows whose cells may not be edited.
    std::function<bool(int row)> IsReadOnlyRow;
    // Whether the text typed into the cell would be taken.
    std::function<bool(int col, int row, const std::string& text)> IsValidText;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Closes an open editor, handing its text over as a close does.
    void CommitOpenEditor();
    QLineEdit* OpenEditor() const { return open_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TStringGrid* grid_;
    void (*filter_)(char&);
    mutable QLineEdit* open_ = nullptr;
};
