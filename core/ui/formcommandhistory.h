#pragma once
// Sets how many steps the undo history keeps, and discards the whole history.
// The main window opens it modally with the document's history and saves its
// settings when the dialog closes with OK.

#include "core/command.h"
#include "core/sharedptr.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TPanel;

class TFormCommandHistory : public QDialog {
    Q_OBJECT
public:
    TFormCommandHistory(QWidget* owner, Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager> history);

    // The spin edit shows the history's maximum.
    void FormShow();
    // The spin edit's value becomes the maximum; the dialog closes with OK.
    void ButtonOKClick();
    // After a confirmation, clears the undo and redo steps; the dialog stays.
    void ButtonRemoveClick();

    QGroupBox* GroupBoxSetUndo;
    TPanel* PanelEdit;
    QLabel* LabelMaxCount;
    QSpinBox* JvSpinEditMaxCount;
    QLabel* LabelMaxCountUnit;
    QPushButton* ButtonRemove;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager> history_;
};
