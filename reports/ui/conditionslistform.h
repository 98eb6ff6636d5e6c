#pragma once
// The calculation-conditions list: a modeless tool window that shows the main
// conditions of a power calculation (reports/conditionslist.h) in a two-column
// grid, read when the window is shown. A click on a row's caption opens the
// main window's dialog of that condition through OpenDialog; the list is not
// refilled afterwards.

#include "reports/conditionslist.h"

#include <QDialog>

#include <functional>
#include <vector>

class QTableWidget;
class TIV;
class Tkage;
class Twatt;

class TConditionsListForm : public QDialog {
    Q_OBJECT
public:
    // None of the three is owned; all must outlive the window.
    TConditionsListForm(QWidget* owner, Twatt* watt, Tkage* document, TIV* iv);

    // Opens the dialog of a condition; set by the main window.
    std::function<void(Report::TConditionDialog dialog)> OpenDialog;

    // Fills the grid from the objects and fits the window's height to it.
    void FormShow();
    // A click on a fixed cell: grid row 0 is the header row.
    void SpinGridGridCaptionClick(int column, int row);
    // The condition of each grid row from 1.
    const std::vector<int>& RowList() const { return rows_; }

    QTableWidget* ConditionsListFrame = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Twatt* watt_;
    Tkage* document_;
    TIV* iv_;
    std::vector<int> rows_;
};
