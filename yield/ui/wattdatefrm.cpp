/*
 * Lets the user pick a calculation period and passes each input to a TCalcPeriod, which decides
 * what is valid, visible and captioned. The constructor builds and translates the widgets, gives
 * the translated captions to the rules and only then connects the date boxes. On the first show
 * the rules start, the twelve month boxes are made and everything is filled. After that an edit
 * goes from the widget to rules_, and ShowDate or ShowView copies the answer back, with syncing_
 * stopping that copy from counting as another edit. RunCalcPeriodDialog wraps one modal run.
 */
#include "yield/ui/wattdatefrm.h"

#include "yield/settingsdialogs.h"

#include "core/ttime.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "model/setubi.h"
#include "platform/locale.h"
#include "yield/ui/settingsedits.h"
#include "yield/watt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

using namespace YieldSettingsUi;

namespace {

constexpr int kDateWidth = 330;

QSpinBox* NewSpin(QWidget* parent, const char* name, int left, int top, int width, int low,
                  int high) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setGeometry(left, top, width, 22);
    spin->setRange(low, high);
    return spin;
}

void SetSpin(QSpinBox* spin, int value) {
    const QSignalBlocker block(spin);
    spin->setValue(value);
}

std::string SpinText(const QSpinBox* spin) {
    return spin->cleanText().toStdString();
}

// Shows the rules' answer when it differs from what the box holds.
void SetSpinText(QSpinBox* spin, const std::string& text) {
    if (SpinText(spin) == text) {
        return;
    }
    const QSignalBlocker block(spin);
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    if (ok) {
        // setValue clamps to the range and writes the number in its own form, so the rules' exact
        // text has to go in afterwards: for "05" the value becomes 5, then the box shows "05"
        // again. Text that is no number leaves the value alone.
        spin->setValue(value);
    }
    // QSpinBox keeps its lineEdit() protected, so the editor is fetched as a child widget.
    spin->findChild<QLineEdit*>()->setText(QString::fromStdString(text));
}

} // namespace

TWatt_Date_frm::TWatt_Date_frm(QWidget* owner, Tsetubi& setubi, Twatt& watt, bool readData,
                               TOutputControlState control)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      rules_(watt, setubi, readData, Platform::IsJapaneseEdition(), control) {
    setObjectName("Watt_Date_frm");
    setWindowTitle(QString::fromUtf8("計算"));
    setModal(true);

    const char* choiceNames[4] = {"Watt_Date_1_rbtn", "Watt_Date_2_rbtn", "Watt_Date_3_rbtn",
                                  "Watt_Date_4_rbtn"};
    auto* choices = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Watt_Date_rbtn[i] = DialogControls::MakeRadio(
            this, choiceNames[i], QString::fromStdString(rules_.ChoiceCaptions()[i]), 12,
            12 + i * 24, 180, DialogControls::kLowBoxHeight);
        choices->addButton(Watt_Date_rbtn[i]);
        connect(Watt_Date_rbtn[i], &QRadioButton::clicked, this, [this, i] { ChoiceClick(i); });
    }
    Watt_Date_year_csedt = NewSpin(this, "Watt_Date_year_csedt", 200, 12, 70,
                                   TCalcPeriod::kFirstYear, TCalcPeriod::kLastYear);
    Label3 = DialogControls::MakeFittedLabel(this, "Label3", QString::fromUtf8("年"), 276, 15);
    Watt_Date_mon_csedt = NewSpin(this, "Watt_Date_mon_csedt", 200, 40, 55, 1, 12);
    // Shares its place with the month spin box at 200, 40; the edition decides which of the two
    // can be seen.
    CB_Watt_Date_mon = new QComboBox(this);
    CB_Watt_Date_mon->setObjectName("CB_Watt_Date_mon");
    CB_Watt_Date_mon->setGeometry(200, 40, 70, 22);
    Label1 = DialogControls::MakeFittedLabel(this, "Label1", QString::fromUtf8("月"), 276, 43);
    Watt_Date_day_csedt = NewSpin(this, "Watt_Date_day_csedt", 200, 68, 55, 1, 31);
    Label2 = DialogControls::MakeFittedLabel(this, "Label2", QString::fromUtf8("日"), 276, 71);

    Select365_rg = new TRadioGroup(this);
    Select365_rg->setObjectName("Select365_rg");
    Select365_rg->SetItems(
        {QString::fromUtf8("月平均の簡易計算"), QString::fromUtf8("365日全計算")});
    Select365_rg->SetColumns(2);
    Select365_rg->setGeometry(12, 112, kDateWidth - 24, 44);
    Select365_rg->SetItemIndex(0);
    Select365_rg->hide();
    Select365_rg->OnClick = [this] {
        rules_.SetSelect365(Select365_rg->ItemIndex());
        ShowView();
    };

    METPV_data_select_pnl = new QWidget(this);
    METPV_data_select_pnl->setObjectName("METPV_data_select_pnl");
    METPV_data_select_pnl->setGeometry(12, 160, kDateWidth - 24, 24);
    METPV_data_select_pnl->hide();
    const char* metpvNames[3] = {"METPV_data_select_rbtn1", "METPV_data_select_rbtn2",
                                 "METPV_data_select_rbtn3"};
    const char* metpvCaptions[3] = {"平均年データ", "多照年データ", "寡照年データ"};
    auto* metpv = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        METPV_data_select_rbtn[i] = DialogControls::MakeRadio(
            METPV_data_select_pnl, metpvNames[i], QString::fromUtf8(metpvCaptions[i]), i * 102, 2,
            100, DialogControls::kLowBoxHeight);
        metpv->addButton(METPV_data_select_rbtn[i]);
        connect(METPV_data_select_rbtn[i], &QRadioButton::clicked, this,
                [this, i] { rules_.SetMetpvChoice(i); });
    }

    SelectMon_pnl = new QWidget(this);
    SelectMon_pnl->setObjectName("SelectMon_pnl");
    SelectMon_pnl->setGeometry(12, 190, kDateWidth - 24, 124);
    SelectMon_pnl->hide();
    SelectMon_gb = new QGroupBox(QString::fromUtf8("月選択"), SelectMon_pnl);
    SelectMon_gb->setObjectName("SelectMon_gb");
    SelectMon_gb->setGeometry(0, 0, kDateWidth - 24, 92);
    // Dummy_Jan_cb and Dummy_May_cb are hidden patterns for the real month boxes. January stands
    // at column 0, row 0 and May at column 1, row 1, so their distance gives the grid step, here
    // 75 by 22 pixels. Moving either one changes the grid built in showEvent.
    Dummy_Jan_cb = DialogControls::MakeCheckBox(SelectMon_gb, "Dummy_Jan_cb", "Jan", 10, 20, 70,
                                                DialogControls::kLowBoxHeight);
    Dummy_Jan_cb->setChecked(true);
    Dummy_Jan_cb->hide();
    Dummy_May_cb = DialogControls::MakeCheckBox(SelectMon_gb, "Dummy_May_cb", "May", 85, 42, 70,
                                                DialogControls::kLowBoxHeight);
    Dummy_May_cb->hide();
    AllSetBtn = DialogControls::MakeButton(SelectMon_pnl, "AllSetBtn", QString::fromUtf8("全選択"),
                                           kDateWidth - 24 - 150, 97, 73);
    AllOffBtn = DialogControls::MakeButton(SelectMon_pnl, "AllOffBtn", QString::fromUtf8("全解除"),
                                           kDateWidth - 24 - 73, 97, 73);
    connect(AllSetBtn, &QPushButton::clicked, this, &TWatt_Date_frm::AllSetBtnClick);
    connect(AllOffBtn, &QPushButton::clicked, this, &TWatt_Date_frm::AllOffBtnClick);

    OKBtn = DialogControls::MakeButton(this, "OKBtn", QString::fromUtf8("計算開始"), 0, 0, 80);
    OKBtn->setDefault(true);
    CancelBtn =
        DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"), 0, 0, 80);
    connect(OKBtn, &QPushButton::clicked, this, &TWatt_Date_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TWatt_Date_frm", this);
    // Read back after Translate, so the rules receive the translated title and choices, not the
    // texts set above.
    std::array<std::string, 4> designChoices;
    for (int i = 0; i < 4; ++i) {
        designChoices[i] = Watt_Date_rbtn[i]->text().toStdString();
    }
    rules_.SetDesignCaptions(windowTitle().toStdString(), designChoices);

    // Settled once here: ShowView moves this panel but does not change whether it is visible.
    METPV_data_select_pnl->setVisible(rules_.View().metpvPanelVisible);
    if (rules_.Japanese()) {
        CB_Watt_Date_mon->hide();
    } else {
        // The list must be filled before currentIndexChanged is connected below: the first addItem
        // moves the index from -1 to 0, which would otherwise reach the rules as a choice of
        // January.
        for (int m = 1; m <= 12; ++m) {
            CB_Watt_Date_mon->addItem(QString::fromStdString(Ttime::MonthAbbrev(m)));
        }
        Watt_Date_mon_csedt->hide();
    }

    // Runs for each change of the text, by typing or by the arrows. The rules may answer with
    // other text, which is put back first; ShowDate then copies the whole date, since one field
    // can affect the others.
    connect(Watt_Date_day_csedt, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (syncing_) {
            return;
        }
        SetSpinText(Watt_Date_day_csedt, rules_.DayChanged(text.toStdString()));
        ShowDate();
    });
    // editingFinished comes on Enter or loss of focus, not from setValue, so syncing_ need not be
    // checked.
    connect(Watt_Date_day_csedt, &QSpinBox::editingFinished, this, [this] {
        SetSpinText(Watt_Date_day_csedt, rules_.DayExit(SpinText(Watt_Date_day_csedt)));
    });
    connect(Watt_Date_mon_csedt, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (syncing_) {
            return;
        }
        SetSpinText(Watt_Date_mon_csedt, rules_.MonthChanged(text.toStdString()));
        ShowDate();
    });
    connect(Watt_Date_mon_csedt, &QSpinBox::editingFinished, this, [this] {
        SetSpinText(Watt_Date_mon_csedt, rules_.MonthExit(SpinText(Watt_Date_mon_csedt)));
        ShowDate();
    });
    // The index counts from 0, so February arrives as 1. ShowDate also carries the month into the
    // hidden spin box, which OKBtnClick reads in both editions.
    connect(CB_Watt_Date_mon, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_) {
            return;
        }
        rules_.MonthComboChanged(index);
        ShowDate();
    });
    connect(Watt_Date_year_csedt, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (syncing_) {
            return;
        }
        SetSpinText(Watt_Date_year_csedt, rules_.YearChanged(text.toStdString()));
        ShowDate();
    });
    connect(Watt_Date_year_csedt, &QSpinBox::editingFinished, this, [this] {
        SetSpinText(Watt_Date_year_csedt, rules_.YearExit(SpinText(Watt_Date_year_csedt)));
        ShowDate();
    });
}

// Fills the dialog on its first show only; a later show keeps what the user has set. rules_.Show()
// comes first because the date, choices and captions below are read from the rules.
void TWatt_Date_frm::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        rules_.Show();
        for (int i = 0; i < 12; ++i) {
            auto* box = new QCheckBox(SelectMon_gb);
            box->setObjectName(QString("MonthCheckBox%1").arg(i + 1));
            // Fills column by column, three months each: i = 11 (December) gives column 3, row 2,
            // so with the constructor's positions the box lands at x = 10 + 3 * 75 = 235, y = 20 +
            // 2 * 22 = 64.
            box->setGeometry(Dummy_Jan_cb->geometry().translated(
                (i / 3) * (Dummy_May_cb->x() - Dummy_Jan_cb->x()),
                (i % 3) * (Dummy_May_cb->y() - Dummy_Jan_cb->y())));
            box->setFont(Dummy_Jan_cb->font());
            box->setEnabled(Dummy_Jan_cb->isEnabled());
            box->setText(QString::fromStdString(Translation::TransString().GetMonthName(i + 1)));
            // Set before toggled is connected, so the rules are not told their own value.
            box->setChecked(rules_.MonthChecked(i));
            box->show();
            connect(box, &QCheckBox::toggled, this,
                    [this, i](bool checked) { rules_.SetMonthChecked(i, checked); });
            MonthBoxes[i] = box;
        }
        for (int i = 0; i < 3; ++i) {
            METPV_data_select_rbtn[i]->setChecked(rules_.MetpvChoice() == i);
        }
        setWindowTitle(QString::fromStdString(rules_.Caption()));
        OKBtn->setText(QString::fromStdString(rules_.OkCaption()));
        for (int i = 0; i < 4; ++i) {
            Watt_Date_rbtn[i]->setText(QString::fromStdString(rules_.ChoiceCaptions()[i]));
            Watt_Date_rbtn[i]->setChecked(rules_.Choice() == i);
        }
        ShowDate();
        ShowView();
        for (QSpinBox* spin : {Watt_Date_year_csedt, Watt_Date_mon_csedt, Watt_Date_day_csedt}) {
            SetEditRightAligned(spin);
        }
        Watt_Date_day_csedt->setFocus();
    }
    QDialog::showEvent(event);
}

// Copies the date from the rules into the date widgets, including the one hidden in this edition.
// syncing_ is needed besides the blockers because setMaximum is not blocked: when the limit drops
// to 30 while the box holds 31, it changes the value and emits textChanged.
void TWatt_Date_frm::ShowDate() {
    syncing_ = true;
    // Goes before the day is set: with the limit still at 28, a new day of 31 would be cut to 28.
    Watt_Date_day_csedt->setMaximum(rules_.DayLimit());
    SetSpin(Watt_Date_year_csedt, rules_.Year());
    SetSpin(Watt_Date_mon_csedt, rules_.Month());
    SetSpin(Watt_Date_day_csedt, rules_.Day());
    {
        const QSignalBlocker block(CB_Watt_Date_mon);
        CB_Watt_Date_mon->setCurrentIndex(rules_.Month() - 1);
    }
    syncing_ = false;
}

void TWatt_Date_frm::ShowView() {
    const TCalcPeriod::TView& v = rules_.View();
    for (int i = 0; i < 4; ++i) {
        Watt_Date_rbtn[i]->setVisible(v.choiceVisible[i]);
    }
    (rules_.Japanese() ? static_cast<QWidget*>(Watt_Date_mon_csedt) : CB_Watt_Date_mon)
        ->setVisible(v.monthVisible);
    Label1->setVisible(v.monthVisible);
    Watt_Date_day_csedt->setVisible(v.dayVisible);
    Label2->setVisible(v.dayVisible);
    Watt_Date_year_csedt->setVisible(v.yearVisible);
    Label3->setVisible(v.yearVisible);
    if (Select365_rg->ItemIndex() != rules_.Select365()) {
        Select365_rg->SetItemIndex(rules_.Select365());
    }
    Select365_rg->setVisible(v.select365Visible);
    SelectMon_pnl->setVisible(v.monthPanelVisible);
    // The panels that are shown stack below the choices.
    int top = 112;
    // isVisibleTo gives the right answer even before the dialog itself is on screen. With only the
    // 44 pixel high Select365_rg visible, it sits at 112 and top becomes 162, so the buttons go to
    // 166 and the dialog gets a height of 201.
    for (QWidget* panel :
         {static_cast<QWidget*>(Select365_rg), METPV_data_select_pnl, SelectMon_pnl}) {
        if (panel->isVisibleTo(this)) {
            panel->move(12, top);
            top += panel->height() + 6;
        }
    }
    OKBtn->move(kDateWidth - 12 - 164, top + 4);
    CancelBtn->move(kDateWidth - 12 - 80, top + 4);
    setFixedSize(kDateWidth, top + 4 + 25 + 10);
}

void TWatt_Date_frm::ChoiceClick(int choice) {
    rules_.SetChoice(choice);
    ShowView();
}

// The boxes are null until the first show creates them. setChecked emits toggled for those that
// change, which runs SetMonthChecked; SetAllMonths then covers the full set either way.
void TWatt_Date_frm::AllSetBtnClick() {
    for (QCheckBox* box : MonthBoxes) {
        if (box) {
            box->setChecked(true);
        }
    }
    rules_.SetAllMonths(true);
}

void TWatt_Date_frm::AllOffBtnClick() {
    for (QCheckBox* box : MonthBoxes) {
        if (box) {
            box->setChecked(false);
        }
    }
    rules_.SetAllMonths(false);
}

// Sends the texts as they stand, not the spin values, so the rules judge the final input
// themselves. If they refuse it, the dialog stays open.
void TWatt_Date_frm::OKBtnClick() {
    if (rules_.OK(SpinText(Watt_Date_year_csedt), SpinText(Watt_Date_mon_csedt),
                  SpinText(Watt_Date_day_csedt))) {
        accept();
    }
}

// Runs the dialog modally and returns 1 for OK and 2 for any other way of closing. The title is
// noted in both cases and only after exec, since the first show replaces it with the rules'
// caption.
int RunCalcPeriodDialog(QWidget* owner, Tsetubi& setubi, Twatt& watt, bool readData,
                        TOutputControlState control) {
    TWatt_Date_frm dialog(owner, setubi, watt, readData, control);
    const int result = dialog.exec() == QDialog::Accepted ? 1 : 2;
    YieldSettingsDialogs::NoteCalcPeriodTitle(dialog.windowTitle().toStdString());
    return result;
}
