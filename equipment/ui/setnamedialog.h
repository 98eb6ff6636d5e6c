#pragma once
// The name dialog of the database editors: a label, the name edit and OK and
// Cancel. The caller sets the caption and widths and reads name_edt.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TZuzi_Set_Name_frm : public QDialog {
    Q_OBJECT
public:
    explicit TZuzi_Set_Name_frm(QWidget* owner);

    QLabel* Label1;
    QLineEdit* name_edt;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
