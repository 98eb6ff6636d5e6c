#pragma once
// The export menu of the database editors: one module, the selected maker's
// or everything. The choice goes to the caller's variable: -1 cancelled, 0
// the selected row, 1 the selected maker, 2 all; closing the window by its
// title bar leaves it as the caller set it.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TPVDBExport_frm : public QDialog {
    Q_OBJECT
public:
    // kind 0: the module database; any other: the inverter database.
    TPVDBExport_frm(QWidget* owner, int kind, int* result);

    void FormShow();
    void BtnOKClick();
    void BtnCancelClick();

    QLabel* Label;
    QRadioButton* RBtnOneRecord;
    QRadioButton* RBtnMaker;
    QRadioButton* RBtnAllModules;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int kind_;
    int* result_;
};
