#pragma once
// The grid, buttons, edit actions and pop-up menu shared by the twelve-month
// input frame and dialog, bound to the headless editing rules: the grid only
// mirrors the rules' cells and forwards the user's cell changes, focus loss,
// typed keys and pastes.

#include "yield/monthlyinput.h"

#include <QObject>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class TStringGrid;
class TMonthlyGridDelegate;

class TMonthlyGridBinding : public QObject {
    Q_OBJECT
public:
    // Builds the components on the owner; cancelLeft is the cancel button's
    // design position. With frameRules (the frame) a cell change commits the
    // old cell onto itself before moving, selected cells look like the others
    // and marked empty cells are yellow; without (the dialog) a cell change
    // commits once to the new cell and selected cells keep their colour.
    TMonthlyGridBinding(QWidget* owner, int cancelLeft, bool frameRules);

    TMonthlyInput& Model() { return model_; }
    const TMonthlyInput& Model() const { return model_; }

    // After the model's Setup: grid size, texts, widening of owner and grid.
    void Fill(QWidget* owner);

    // Closes an open cell editor keeping its text, then commits the current
    // cell as a focus loss does.
    void CommitPending();
    void PasteItemClick();
    void MarkEmptyCells();

    TStringGrid* StringGrid1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QMenu* PopupMenu;
    QAction* CutItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QAction* N2;
    QAction* InsertItem;
    QAction* DeleteItem;
    QAction* EditCut;
    QAction* EditCopy;
    QAction* EditPaste;
    QAction* EditSelectAll;
    QAction* EditUndo;
    QAction* EditDelete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncIn();
    void SyncOut();
    void CellChanged(int col, int row);
    void Exit();
    QLineEdit* OpenEditor() const;

    TMonthlyInput model_;
    TMonthlyGridDelegate* delegate_;
    bool frameRules_;
    bool syncing_ = false;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
