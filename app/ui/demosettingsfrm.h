#pragma once
// The demonstration script editor: one grid row per step (command, wait,
// document file of the demo folder, two caption lines), the timer option, row
// insert, delete, cut, copy and paste, the built-in default script and the
// command reference. Shown, it reads demo/demo.set; Apply (and OK) replaces
// the main window's script with the filled rows and writes the file. The timer
// box sets the main window's script option at once.

#include "app/demodirector.h"
#include "app/demoscriptrows.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class TStringGrid;

namespace App {

class TDemoSettings_frm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSteps = 100;

    TDemoSettings_frm(QWidget* owner, TDemoDirector& director);

    // The texts, the header by the locale, the row numbers, the command list,
    // then the script file's steps in the grid.
    void FormShow();
    void FillGrid();
    // Refused, with a message naming the row, while a text of the rows is one
    // the script file cannot hold; nothing is then applied nor written.
    bool BtnApplyClick();
    void BtnOKClick();
    void BtnDefaultClick();
    void BtnHelpClick();
    void TimerAvailable_cbClick();
    // The command chooser over column 1 of the current cell.
    void DemoActsGridSelectCell(int col, int row);
    void ChSelect_CBExit();
    void DemoActsGridTopLeftChanged();
    void InsertItemClick();
    void DeleteItemClick();
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    // The reference box's lines: each command, blanks, its description.
    static std::string CommandReferenceText();
    // The row's five texts (columns 1-5).
    TDemoRow Row(int row) const;
    void SetRow(int row, const TDemoRow& texts);

    QWidget* Panel1;
    QLabel* LblMessage;
    TStringGrid* DemoActsGrid;
    QPushButton* BtnHelp;
    QCheckBox* TimerAvailable_cb;
    QComboBox* ChSelect_CB;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnApply;
    QPushButton* BtnDefault;
    QMenu* PopupMenu;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Row 0: the column titles of the edition.
    void SetHeaderRow();
    // The cell's rectangle in Panel1, moved into the visible band.
    QRect ChooserRect(int col, int row) const;

    TDemoDirector& director_;
    std::vector<TDemoAction> working_;
    std::vector<std::string> clipboard_;
    bool shown_ = false;
    // Whether the script file was read whole (or was not there): one that
    // was not is kept beside itself before Apply writes it anew.
    bool scriptWhole_ = true;
};

} // namespace App
