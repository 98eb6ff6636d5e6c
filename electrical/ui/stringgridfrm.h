#pragma once
// The series/parallel dialogs: a grid of modules in series per string (one
// column per inverter, one row per string) over a copy of the caller's
// table, with live totals per inverter and a caution against the target
// module count. TIV_string_kosei_frm is the wizard's fixed dialog;
// TFormStringDetail (stringdetailfrm.h) adds tabs and a diagram.

#include "electrical/stringcounttable.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TStringGrid;

class TStringCountGridDialog : public QDialog {
    Q_OBJECT
public:
    TStringCountGridDialog(QWidget* owner, int stringCount, int maxSeries, int modules, int dummies,
                           TStringCounts& table, TStringCountTable::TEmptyRule emptyRule,
                           bool grouped);

    const TStringCountTable& Table() const { return table_; }
    void FormShow();
    void FillGrid();
    void UpdateTotals();
    void UpdateCaution();
    // Commits the current cell (selecting another cell or leaving the grid).
    void StringGrid1Exit();
    void PasteItemClick();
    void Reset_btnClick();
    void OK_btnClick();
    // The live totals while the cell editor of a data cell holds text.
    void StringGrid1SetEditText(int col, int row, const std::string& text);

    TStringGrid* StringGrid1;
    TStringGrid* StringGrid2;
    QLabel* Caution_lbl;
    QLabel* Label2;
    QPushButton* Reset_btn;
    QPushButton* OK_btn;
    QPushButton* Cancel_btn;
    QMenu* PopupMenu;
    QAction* PasteItem;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Where the sum of all entries is shown, and what else follows the table.
    virtual void ShowSum(const std::string& text) = 0;
    virtual void TableChanged() {}
    virtual std::string CornerText() const = 0;
    std::string Number(int value) const;
    // The width of the caution's longest text: more modules in the strings
    // than placed, or placed modules in no string, by the most either can be.
    int WidestCaution(int stringCount, int maxSeries) const;

    TStringCountTable table_;
    int modules_;
    int dummies_;

private:
    void CommitCell(int col, int row);
    void CurrentCellChanged(int row, int col, int previousRow, int previousCol);

    TStringCounts& caller_;
    bool grouped_;
    std::string restore_;
    bool filling_ = false;
};

class TIV_string_kosei_frm : public TStringCountGridDialog {
    Q_OBJECT
public:
    TIV_string_kosei_frm(QWidget* owner, int stringCount, int maxSeries, int modules, int dummies,
                         TStringCounts& table);

    QGroupBox* GroupBox1;
    QLineEdit* Module_su_edt;
    QLineEdit* Dummy_su_edt;
    QLineEdit* Inv_su_edt;
    QLineEdit* Max_para_edt;
    QLineEdit* Max_siri_edt;
    QLineEdit* Mdl_count_edt;

protected:
    void ShowSum(const std::string& text) override;
    std::string CornerText() const override { return "No."; }
};
