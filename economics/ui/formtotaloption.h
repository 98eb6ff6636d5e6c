#pragma once
// The total options dialog (集計設定) of the initial-cost page: whether the
// consumption tax has its own line of the totals and its percentage. The
// caller sets the two fields, runs the dialog and on OK reads them back.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Economy::InitialCost {

class TFormTotalOption : public QDialog {
    Q_OBJECT
public:
    explicit TFormTotalOption(QWidget* owner);

    // The edit's text as an accepted percentage; false when it is not one.
    bool ReadPercent(double& value) const;

    void FormShow();
    void PercentChange();
    void PercentExit();
    void BtnOKClick();

    bool TaxShown = false;
    double TaxPercent = 8.0;

    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QCheckBox* CheckBoxTax;
    QLineEdit* LabeledEditPercent;
    QLabel* LabelPercent;
    QFrame* PanelFrame;

protected:
    void showEvent(QShowEvent* event) override;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

} // namespace Economy::InitialCost
