#pragma once
// The threshold dialog: the eight percentages of the diagnosis in a grid of
// lower and upper limits, edited on the caller's record, which is written
// only by a successful OK.

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TStringGrid;
class TWarningThreshold;

class TFormWarningThreshold : public QDialog {
    Q_OBJECT
public:
    // The record is kept by pointer, not owned.
    TFormWarningThreshold(QWidget* owner, TWarningThreshold* threshold);

    void FormShow();
    // Puts the current cell right with its saved value as fallback.
    void StringGridExit();
    void ActionPasteExecute();
    void ButtonOkClick();

    QLabel* Label;
    TStringGrid* StringGrid;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QMenu* PopupMenu;
    QAction* ActionPaste;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ValidateCell(int col, int row, double fallback);
    void CurrentCellChanged(int row, int col, int previousRow, int previousCol);

    TWarningThreshold* threshold_;
    double saved_ = 0.0;
    bool filling_ = false;
};
