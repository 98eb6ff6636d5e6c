// The power page's period choice panel: the selectors mirror TPeriodChoice,
// and each control hands its change to the handler of the same name there.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/periodchoice.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace App {

namespace {

// Copies state to the widget, never back. Signals are blocked because clearing, filling and
// selecting would each emit currentIndexChanged, whose handler changes the choice and mirrors
// again. The blocker restores the former state on return.
void Mirror(QComboBox* box, const TChoiceBox& choice) {
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& item : choice.items) {
        box->addItem(QString::fromStdString(item));
    }
    // Set after the items, since an index has no meaning in an empty box; -1 shows no selection.
    box->setCurrentIndex(choice.index);
    box->setEnabled(choice.enabled);
}

void Mirror(QRadioButton* radio, const TChoiceRadio& choice) {
    const QSignalBlocker blocker(radio);
    // Unchecking works only because the buttons are not auto-exclusive; Qt refuses to uncheck the
    // checked button of an exclusive group.
    radio->setChecked(choice.checked);
    radio->setEnabled(choice.enabled);
}

} // namespace

void TMainForm::BuildPeriodChoicePanel() {
    // The period choice gets a function, so it asks the core for the Twatt object each time
    // instead of keeping a reference.
    periodChoice_ = std::make_unique<TPeriodChoice>([this]() -> Twatt& { return core_.GetWatt(); });
    PanelPeriodChoice = new QWidget(Watt_sht);
    PanelPeriodChoice->setObjectName(QStringLiteral("PanelPeriodChoice"));
    PanelPeriodChoice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The three helpers below append to this row as they create, so the order of the calls is the
    // order on screen. The panel is the parent of every widget and deletes them.
    auto* row = new QHBoxLayout(PanelPeriodChoice);
    row->setContentsMargins(4, 2, 4, 2);
    auto label = [this, row](const char* name, const char* caption) {
        auto* text = new QLabel(QString::fromUtf8(caption), PanelPeriodChoice);
        text->setObjectName(QString::fromLatin1(name));
        row->addWidget(text);
    };
    auto combo = [this, row](const char* name, int characters) {
        auto* box = new QComboBox(PanelPeriodChoice);
        box->setObjectName(QString::fromLatin1(name));
        // The width follows the given number of characters, not the items, so refilling a box does
        // not shift the row.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(characters);
        row->addWidget(box);
        return box;
    };
    auto radio = [this, row](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), PanelPeriodChoice);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoExclusive(false); // the choice decides which one is checked
        row->addWidget(button);
        return button;
    };
    label("LabelInverter", "インバータ選択");
    ComboBoxInverter = combo("ComboBoxInverter", 7);
    label("LabelPeriodChoice", "期間選択");
    RadioButtonYear = radio("RadioButtonYear", "年別");
    RadioButtonMonth = radio("RadioButtonMonth", "月別");
    RadioButtonDay = radio("RadioButtonDay", "日別");
    ComboBoxType = combo("ComboBoxType", 14);
    label("LabelMonth", "月");
    ComboBoxMonth = combo("ComboBoxMonth", 2);
    label("LabelDay", "日");
    ComboBoxDay = combo("ComboBoxDay", 2);
    ButtonBefore = new QPushButton(QStringLiteral("←"), PanelPeriodChoice);
    ButtonBefore->setObjectName(QStringLiteral("ButtonBefore"));
    ButtonAfter = new QPushButton(QStringLiteral("→"), PanelPeriodChoice);
    ButtonAfter->setObjectName(QStringLiteral("ButtonAfter"));
    for (QPushButton* button : {ButtonBefore, ButtonAfter}) {
        button->setFixedWidth(32);
        row->addWidget(button);
    }
    row->addStretch(1);
    // The cast relies on the page having a vertical box layout. Index 0 puts the panel above
    // everything already there.
    static_cast<QVBoxLayout*>(Watt_sht->layout())->insertWidget(0, PanelPeriodChoice);

    // The handlers below keep this reference, so the object in periodChoice_ must not be replaced
    // while the widgets live.
    TPeriodChoice& choice = *periodChoice_;
    // Wraps an action so that the widgets are mirrored after it. The action may change more than
    // the control that was clicked.
    auto handle = [this](auto action) {
        return [this, action] {
            action();
            MirrorPeriodChoice();
        };
    };
    // The three flags are set by hand before the handler runs, since Qt does not keep the buttons
    // exclusive. Clicking the month button while year is checked leaves both checked until
    // mirroring clears year. Clicking a button that is already checked turns it off in Qt, and
    // mirroring restores it.
    connect(RadioButtonYear, &QRadioButton::clicked, this, handle([&choice] {
        choice.YearRadio.checked = true;
        choice.MonthRadio.checked = choice.DayRadio.checked = false;
        choice.RadioButtonYearClick();
    }));
    connect(RadioButtonMonth, &QRadioButton::clicked, this, handle([&choice] {
        choice.MonthRadio.checked = true;
        choice.YearRadio.checked = choice.DayRadio.checked = false;
        choice.RadioButtonMonthClick();
    }));
    connect(RadioButtonDay, &QRadioButton::clicked, this, handle([&choice] {
        choice.DayRadio.checked = true;
        choice.YearRadio.checked = choice.MonthRadio.checked = false;
        choice.RadioButtonDayClick();
    }));
    // Fires for the user's choices only, because Mirror blocks the signal while it fills the box.
    connect(ComboBoxType, &QComboBox::currentIndexChanged, this,
            [this](int index) { RunPeriodChoice(&TPeriodChoice::ComboBoxTypeChange, index); });
    connect(ComboBoxMonth, &QComboBox::currentIndexChanged, this,
            [this](int index) { RunPeriodChoice(&TPeriodChoice::ComboBoxMonthChange, index); });
    connect(ComboBoxDay, &QComboBox::currentIndexChanged, this,
            [this](int index) { RunPeriodChoice(&TPeriodChoice::ComboBoxDayChange, index); });
    connect(ComboBoxInverter, &QComboBox::currentIndexChanged, this, [this](int index) {
        RunPeriodChoice(&TPeriodChoice::ComboBoxInverterChange, index);
    });
    connect(ButtonBefore, &QPushButton::clicked, this,
            handle([&choice] { choice.ButtonBeforeClick(); }));
    connect(ButtonAfter, &QPushButton::clicked, this,
            handle([&choice] { choice.ButtonAfterClick(); }));
    choice.RepaintPowerGraph = [this] { RepaintPowerGraph(); };

    PanelPeriodChoice->setVisible(core_.PeriodChoicePanelVisible);
    // setChecked does not emit triggered, so matching the menu mark to the stored setting does not
    // run the command.
    Item(QStringLiteral("PeriodChoicePanelItem"))->setChecked(core_.PeriodChoicePanelVisible);
    ResetPeriodChoice();
}

// Shared path of the four selectors: the handler takes the new index, then all controls are
// brought in line with the resulting state.
void TMainForm::RunPeriodChoice(void (TPeriodChoice::*handler)(int), int index) {
    (periodChoice_.get()->*handler)(index);
    MirrorPeriodChoice();
}

void TMainForm::MirrorPeriodChoice() {
    const TPeriodChoice& choice = *periodChoice_;
    Mirror(ComboBoxInverter, choice.Inverter);
    Mirror(ComboBoxType, choice.Type);
    Mirror(ComboBoxMonth, choice.Month);
    Mirror(ComboBoxDay, choice.Day);
    Mirror(RadioButtonYear, choice.YearRadio);
    Mirror(RadioButtonMonth, choice.MonthRadio);
    Mirror(RadioButtonDay, choice.DayRadio);
    ButtonBefore->setEnabled(choice.BeforeEnabled);
    ButtonAfter->setEnabled(choice.AfterEnabled);
}

TPeriodChoice& TMainForm::PeriodChoice() {
    return *periodChoice_;
}

// TPeriodChoice does not touch the widgets, so Setup, like Reset below, must be followed by
// mirroring to become visible.
void TMainForm::SetupPeriodChoice() {
    periodChoice_->Setup();
    MirrorPeriodChoice();
}

void TMainForm::ResetPeriodChoice() {
    periodChoice_->Reset();
    MirrorPeriodChoice();
}

void TMainForm::RepaintPowerGraph() {
    // The graph box is found by name on each call; if it is absent nothing happens. repaint()
    // draws at once.
    if (QWidget* box = Watt_sht->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"))) {
        box->repaint();
    }
}

void TMainForm::PeriodChoicePanelItemClick() {
    QAction* item = Item(QStringLiteral("PeriodChoicePanelItem"));
    // A checkable action has toggled itself before its command runs.
    PanelPeriodChoice->setVisible(item->isChecked());
    // Kept in the core, from where BuildPeriodChoicePanel takes the panel's initial visibility.
    core_.PeriodChoicePanelVisible = item->isChecked();
}

} // namespace App
