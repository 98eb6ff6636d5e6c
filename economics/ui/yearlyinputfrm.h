#pragma once
// The yearly selling-price dialog (年別売電単価設定): the selling prices per
// kWh of one list by year of operation in a two-column grid, expanded to the
// years 1 to 100 or collapsed to the entries. Prices typed keep two decimals
// more than money amounts; OK writes the edited list into its target.

#include "economics/sellvalue.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QPushButton;
class QShowEvent;
class TCurrency;
class TFilteredCellDelegate;
class TStringGrid;

class TYearlyInput_frm : public QDialog {
    Q_OBJECT
public:
    TYearlyInput_frm(QWidget* owner, const TCurrency& currency, TSellValue* target);
    // The form keeps the currency: a temporary one would be gone when it shows.
    TYearlyInput_frm(QWidget* owner, TCurrency&& currency, TSellValue* target) = delete;

    void FormShow();
    // Enter moves to the next row, or settles the cell on the last row.
    void SGrid_SellValueKeyDown(int key);
    // False when the cell may not become current.
    bool SGrid_SellValueSelectCell(int col, int row);
    void SGrid_SellValueExit();
    void OpenTableClick();
    void Btn_OKClick();

    bool IsEditableCell(int col, int row) const;
    // Settles the current cell (cut to the price decimals, a negative price
    // emptied, a text that is no number restored) and makes the given cell current.
    void CommitCell(int nextCol, int nextRow);

    const TSellValue& GetWorkingPrices() const { return WorkingPrices; }
    bool GetWarned() const { return Warned; }

    TStringGrid* SGrid_SellValue;
    QCheckBox* OpenTable;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetCellText(int col, int row, const std::string& text);

    TSellValue WorkingPrices;
    TSellValue* Target;
    const TCurrency& Currency;
    int CurrentCol = 1;
    int CurrentRow = 1;
    std::string SavedText;
    bool Warned = false;
    TFilteredCellDelegate* delegate_ = nullptr;
    bool syncing_ = false;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
