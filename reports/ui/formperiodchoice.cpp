/*
 * Builds the dialog's controls by hand and keeps them a mirror of the PeriodChoice model. A change
 * by the user goes to the model's handler for that control, and ShowChoice then rewrites the three
 * radio buttons and three boxes from the model, since one choice may alter the items, selection or
 * enabling of others. The syncing_ flag and the signal blockers keep that rewriting from being
 * taken for another change by the user. OK and Cancel also pass through the model before the
 * dialog closes.
 */
#include "reports/ui/formperiodchoice.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Refilling changes the current index up to three times: clear sets -1, the first item added makes
// it 0, and setCurrentIndex sets the model's. The blocker hides these steps from every listener.
// The index is set last because it needs the items to exist.
void PeriodChoiceShowBox(QComboBox* combo, const TPeriodChoiceBox& box) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string& item : box.items) {
        combo->addItem(QString::fromStdString(item));
    }
    combo->setCurrentIndex(box.index);
    combo->setEnabled(box.enabled);
}

void PeriodChoiceShowRadio(QRadioButton* button, const TPeriodChoiceRadio& radio) {
    const QSignalBlocker block(button);
    button->setChecked(radio.checked);
    button->setEnabled(radio.enabled);
}

} // namespace

// The controls are children of the dialog or its panels, so Qt deletes them with it. The sizes
// depend on each other: a panel's 8 + 264 ends at 272, as Cancel's 192 + 80 does, and a margin of
// 8 gives the fixed width of 280.
TFormPeriodChoice::TFormPeriodChoice(QWidget* owner, Twatt& watt)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      model_(watt) {
    setObjectName("FormPeriodChoice");
    setWindowTitle(QString::fromUtf8("期間選択"));
    setModal(true);

    PanelPeriod = new QWidget(this);
    PanelPeriod->setObjectName("PanelPeriod");
    PanelPeriod->setGeometry(8, 8, 264, 30);
    auto radio = [this](const char* name, const char* text, int left) {
        auto* b = new QRadioButton(QString::fromUtf8(text), PanelPeriod);
        b->setObjectName(name);
        b->setGeometry(left, 4, 80, 22);
        // The model alone decides which button is checked. In an auto-exclusive group Qt refuses
        // to uncheck the checked button, so ShowChoice could not clear the year before it checks
        // the month.
        b->setAutoExclusive(false);
        return b;
    };
    RadioButtonYear = radio("RadioButtonYear", "年別", 8);
    RadioButtonMonth = radio("RadioButtonMonth", "月別", 94);
    RadioButtonDay = radio("RadioButtonDay", "日別", 180);

    PanelDate = new QWidget(this);
    PanelDate->setObjectName("PanelDate");
    PanelDate->setGeometry(8, 44, 264, 64);
    ComboBoxType = new QComboBox(PanelDate);
    ComboBoxType->setObjectName("ComboBoxType");
    ComboBoxType->setGeometry(8, 4, 248, 22);
    ComboBoxMonth = new QComboBox(PanelDate);
    ComboBoxMonth->setObjectName("ComboBoxMonth");
    ComboBoxMonth->setGeometry(8, 34, 70, 22);
    LabelMonth = new QLabel(QString::fromUtf8("月"), PanelDate);
    LabelMonth->setObjectName("LabelMonth");
    LabelMonth->setGeometry(82, 34, 30, 22);
    ComboBoxDay = new QComboBox(PanelDate);
    ComboBoxDay->setObjectName("ComboBoxDay");
    ComboBoxDay->setGeometry(120, 34, 70, 22);
    LabelDay = new QLabel(QString::fromUtf8("日"), PanelDate);
    LabelDay->setObjectName("LabelDay");
    LabelDay->setGeometry(194, 34, 30, 22);

    ButtonOk = new QPushButton("OK", this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setGeometry(104, 118, 80, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(192, 118, 80, 25);
    setFixedSize(280, 152);

    ApplyUiFont(this);
    Translation::Translate("TFormPeriodChoice", this);

    // The handler is a member pointer, so one lambda serves all three buttons. It runs before
    // ShowChoice, which then shows what the model made of the click.
    auto clicked = [this](QRadioButton* button, void (PeriodChoice::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (syncing_ || !on) {
                return;
            }
            (model_.*handler)();
            ShowChoice();
        });
    };
    clicked(RadioButtonYear, &PeriodChoice::RadioButtonYearClick);
    clicked(RadioButtonMonth, &PeriodChoice::RadioButtonMonthClick);
    clicked(RadioButtonDay, &PeriodChoice::RadioButtonDayClick);
    auto changed = [this](QComboBox* box, void (PeriodChoice::*handler)(int)) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, handler](int index) {
            // Without this test a box rewritten by ShowChoice could call its handler and start
            // ShowChoice again from within itself.
            if (!syncing_) {
                (model_.*handler)(index);
                ShowChoice();
            }
        });
    };
    changed(ComboBoxType, &PeriodChoice::ComboBoxTypeChange);
    changed(ComboBoxMonth, &PeriodChoice::ComboBoxMonthChange);
    changed(ComboBoxDay, &PeriodChoice::ComboBoxDayChange);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    // The boxes are empty until this first showing fills them from the model.
    ShowChoice();
}

void TFormPeriodChoice::ShowChoice() {
    syncing_ = true;
    PeriodChoiceShowRadio(RadioButtonYear, model_.RadioButtonYear);
    PeriodChoiceShowRadio(RadioButtonMonth, model_.RadioButtonMonth);
    PeriodChoiceShowRadio(RadioButtonDay, model_.RadioButtonDay);
    PeriodChoiceShowBox(ComboBoxType, model_.ComboBoxType);
    PeriodChoiceShowBox(ComboBoxMonth, model_.ComboBoxMonth);
    PeriodChoiceShowBox(ComboBoxDay, model_.ComboBoxDay);
    syncing_ = false;
}

// The model takes the choice before accept ends the dialog, so a caller reading Model() afterwards
// finds it settled.
void TFormPeriodChoice::ButtonOkClick() {
    model_.ButtonOkClick();
    accept();
}

void TFormPeriodChoice::ButtonCancelClick() {
    model_.ButtonCancelClick();
    reject();
}
