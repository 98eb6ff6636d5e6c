#pragma once
// The correction-factor dialog: the five factors of one set, each for the
// year or per month, with the built-in defaults and the user's standard set.
// OK writes the set the dialog was opened for; Cancel writes nothing.

#include "yield/correctionfactors.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QWidget;

class TFormCorrectionFactorSetting : public QDialog {
    Q_OBJECT
public:
    // standard: the user's standard set is edited, else the document's.
    TFormCorrectionFactorSetting(QWidget* owner, bool standard, TLossFactor& userSet,
                                 TLossFactor& documentSet);

    void ButtonOKClick();
    void ButtonDefaultSettingClick();
    void ButtonUserSettingClick();
    // position 1 to 5
    void ButtonMonthlyInputClick(int position);
    void RadioButtonClick(int position);
    const TCorrectionFactors& Rules() const { return rules_; }

    QLabel* ImagePVSystemLoss;
    std::array<QWidget*, 5> Panels{};
    std::array<QLabel*, 5> Labels{};
    std::array<QLabel*, 5> HintImages{};
    std::array<QLineEdit*, 5> Edits{};
    std::array<QRadioButton*, 5> AnnualRadios{};
    std::array<QRadioButton*, 5> MonthlyRadios{};
    std::array<QPushButton*, 5> MonthlyButtons{};
    QPushButton* ButtonDefaultSetting;
    QPushButton* ButtonUserSetting;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillControls();

    TCorrectionFactors rules_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
