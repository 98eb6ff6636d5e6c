#pragma once
// The expense-item list dialog (費目リスト): edits the master list of expense
// items in a grid of 50 rows, restores the standard items, saves the list to
// InitCostList.tpl and picks the selected rows for insertion into the
// initial-cost grid. The amount column takes only number keys and is
// rewritten as a money text when its editor closes.

#include "economics/expenseitems.h"

#include <QDialog>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

class QFrame;
class QLineEdit;
class QPushButton;
class TCurrency;
class TStringGrid;

namespace Economy::InitialCost {

// The editor of the amount column: the typed keys filtered by the currency's
// decimals, the text the cell had when the editor opened remembered, and the
// cell rewritten by FormatExpenseCellText when the editor closes with a
// changed text.
class TExpenseAmountDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TExpenseAmountDelegate(QObject* parent, const TCurrency* currency);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // Whether a key typed into an amount passes: digits, backspace, comma and
    // minus, and the point when the currency has decimals.
    bool AcceptKey(char key) const;
    void CommitOpenEditor();
    QLineEdit* OpenEditor() const { return open_; }
    const std::string& EditStartText() const { return editStartText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The alignment the grid (the delegate's parent) gives the cell.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const TCurrency* currency_;
    mutable QLineEdit* open_ = nullptr;
    mutable std::string editStartText_;
};

class TFormExpenseItemList : public QDialog {
    Q_OBJECT
public:
    static constexpr int kItemRows = kMaxExpenseItems;

    // The list is only shown; the dialog keeps no reference to it.
    TFormExpenseItemList(QWidget* owner, const TCurrency* currency,
                         const std::vector<TExpenseItem>& list);

    void ButtonResetClick();
    void ButtonSaveClick();
    void ButtonInsertClick();

    // True once the list was written by ButtonSave.
    bool Saved() const { return saved_; }
    const std::vector<TExpenseItem>& SelectedItems() const { return selectedItems_; }

    QPushButton* ButtonInsert;
    QPushButton* ButtonCancel;
    TStringGrid* StringGrid;
    QPushButton* ButtonReset;
    QPushButton* ButtonSave;
    QFrame* Bevel;
    TExpenseAmountDelegate* AmountDelegate;

private:
    void FillGrid(const std::vector<TExpenseItem>& list);
    void ClearItemRows();
    std::vector<TExpenseItem> CollectRows(int top, int bottom) const;

    const TCurrency* currency_;
    bool saved_ = false;
    std::vector<TExpenseItem> selectedItems_;
};

} // namespace Economy::InitialCost
