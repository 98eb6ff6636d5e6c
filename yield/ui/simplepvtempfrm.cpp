/*
 * Lets the user edit three coefficients, either as one value each for the year or in a monthly
 * grid. The constructor builds both sets of controls in one window, and CheckBoxClick shows the
 * set that fits the mode and sizes the window. The mode, the shown texts and the height come from
 * rules_. OK_BtnClick first finishes the entry that has the focus, then has the grid write its
 * values, and last asks rules_ whether the dialog may close.
 */
#include "yield/ui/simplepvtempfrm.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/framemonthlyinput.h"
#include "yield/ui/settingsedits.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace PvTemprature;
using namespace YieldSettingsUi;

namespace {

// The width is the same in both modes; the height is asked of rules_ at each switch.
constexpr int kSimpleWidth = 377;

} // namespace

TSimplePvTempfrm::TSimplePvTempfrm(QWidget* owner, bool& annualFlag, bool& recommended,
                                   int32_t installMode, TSimpleParam& param)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      rules_(annualFlag, recommended, installMode, param) {
    setObjectName("SimplePvTempfrm");
    setWindowTitle("PV Temp. Formula Settings");
    setModal(true);

    FormulaImage = new QLabel(this);
    FormulaImage->setObjectName("FormulaImage");
    FormulaImage->setGeometry(5, 5, kSimpleWidth - 10, 60);
    // A missing picture file gives a null pixmap, so the label stays empty and the dialog still
    // opens.
    FormulaImage->setPixmap(ProgramPicture("PvTempSimpleFormula.bmp"));
    Default_Label = DialogControls::MakeFittedLabel(this, "Default_Label",
                                                    QString::fromUtf8("推奨値:"), 12, 72);
    const char* numNames[3] = {"Label_DefaultNum1", "Label_DefaultNum2", "Label_DefaultNum3"};
    const char* editNames[3] = {"B1_edt", "B2_edt", "B3_edt"};
    const char* labelNames[3] = {"B1_lbl", "B2_lbl", "B3_lbl"};
    const char* labelTexts[3] = {"b1:", "b2:", "b3:"};
    RBtn_TPV_year = DialogControls::MakeRadio(this, "RBtn_TPV_year", QString::fromUtf8("通年"), 12,
                                              96, 70, DialogControls::kLowBoxHeight);
    RBtn_TPV_mnt = DialogControls::MakeRadio(this, "RBtn_TPV_mnt", QString::fromUtf8("月別"), 90,
                                             96, 70, DialogControls::kLowBoxHeight);
    auto* group = new QButtonGroup(this);
    group->addButton(RBtn_TPV_year);
    group->addButton(RBtn_TPV_mnt);
    for (int i = 0; i < 3; ++i) {
        Label_DefaultNum[i] =
            DialogControls::MakeFittedLabel(this, numNames[i], "", 90 + i * 110, 72);
        EditLabels[i] =
            DialogControls::MakeFittedLabel(this, labelNames[i], labelTexts[i], 12 + i * 120, 131);
        Edits[i] = DialogControls::MakeEdit(this, editNames[i], 36 + i * 120, 128, 80, 0,
                                            DialogControls::kLowEditHeight);
        Edits[i]->setProperty("tag", i);
    }
    FrameMonthlyInput = new TFrameMonthlyInput(this);
    FrameMonthlyInput->setObjectName("FrameMonthlyInput");
    FrameMonthlyInput->move(10, 122);
    // Both buttons start at 0,0; PlaceButtons moves them when the window gets its height.
    OK_Btn = DialogControls::MakeButton(this, "OK_Btn", "OK", 0, 0);
    Cancel_Btn =
        DialogControls::MakeButton(this, "Cancel_Btn", QString::fromUtf8("キャンセル"), 0, 0);
    OK_Btn->setDefault(true);
    connect(OK_Btn, &QPushButton::clicked, this, &TSimplePvTempfrm::OK_BtnClick);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is sent by the pressed button alone, so a switch runs CheckBoxClick once; toggled
    // would fire for both radio buttons.
    connect(RBtn_TPV_year, &QRadioButton::clicked, this, &TSimplePvTempfrm::CheckBoxClick);
    connect(RBtn_TPV_mnt, &QRadioButton::clicked, this, &TSimplePvTempfrm::CheckBoxClick);

    // Font and translation come before the placing below, because both can change the width of the
    // captions measured there.
    ApplyUiFont(this);
    Translation::Translate("TSimplePvTempfrm", this);

    // b1 and b2 take decimal keys, b3 (an offset that may be negative) numeric keys.
    FrameMonthlyInput->Setup(rules_.GridTargets(), rules_.GridDefaults(),
                             {kCoeffLow, kCoeffLow, kCoeffLow},
                             {kCoeffHigh, kCoeffHigh, kCoeffHigh}, {"b1", "b2", "b3"}, {2, 2, 0}, 2,
                             rules_.BlankStart());
    // The frame's own buttons give way to the dialog's; OK_BtnClick calls the frame's OKBtnClick
    // itself.
    FrameMonthlyInput->OKBtn->hide();
    FrameMonthlyInput->CancelBtn->hide();
    FrameMonthlyInput->StringGrid1->OnGetCellAlignment = [](int col, int row) {
        return Qt::AlignVCenter | (col == 0 || row == 0 ? Qt::AlignHCenter : Qt::AlignRight);
    };

    const bool shown = rules_.RecommendedVisible();
    Default_Label->setVisible(shown);
    for (int i = 0; i < 3; ++i) {
        Label_DefaultNum[i]->setVisible(shown);
        Label_DefaultNum[i]->setText(QString::fromStdString(rules_.RecommendedText(i)));
        Label_DefaultNum[i]->adjustSize();
        // With the caption at 12 and the first value at 90, a caption 76 wide moves to 8. One 100
        // wide stops at 4 and ends at 103, so the three values move 19 to the right.
        if (i == 0) {
            // The caption ends before the first value, however long its text.
            Default_Label->move(
                std::min(Default_Label->x(),
                         std::max(4, Label_DefaultNum[0]->x() - 6 - Default_Label->width())),
                Default_Label->y());
        }
        // A caption that still reaches the values moves them over.
        const int past = Default_Label->geometry().right() + 6 - Label_DefaultNum[0]->x();
        if (i == 0 && past > 0) {
            for (QLabel* value : Label_DefaultNum) {
                value->move(value->x() + past, value->y());
            }
        }
        DialogControls::SetText(Edits[i], rules_.Text(i));
        BindValueEdit(
            Edits[i], &focusWatch_, &TSimpleFormulaEdit::Typing,
            [this, i](const std::string& text) { return rules_.Exit(i, text); },
            i < 2 ? FilterDecimalKey : FilterNumericChar);
    }
    RBtn_TPV_year->setChecked(rules_.Annual());
    RBtn_TPV_mnt->setChecked(!rules_.Annual());
    // setChecked does not send clicked, so the first layout has to be asked for here.
    CheckBoxClick();
}

// The mode goes into rules_ first, because Height() is read afterwards, here and in PlaceButtons,
// and has to answer for the new choice.
void TSimplePvTempfrm::CheckBoxClick() {
    const bool annual = RBtn_TPV_year->isChecked();
    rules_.SetAnnual(annual);
    FrameMonthlyInput->setEnabled(!annual);
    FrameMonthlyInput->setVisible(!annual);
    for (int i = 0; i < 3; ++i) {
        Edits[i]->setVisible(annual);
        EditLabels[i]->setVisible(annual);
    }
    setFixedSize(kSimpleWidth, rules_.Height());
    PlaceButtons();
}

void TSimplePvTempfrm::PlaceButtons() {
    const int top = rules_.Height() - 35;
    OK_Btn->move(kSimpleWidth - 170, top);
    Cancel_Btn->move(kSimpleWidth - 87, top);
}

void TSimplePvTempfrm::OK_BtnClick() {
    // Enter presses the default button without taking the focus out of an edit, so the edit's exit
    // rule is run here before the texts are read.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        DialogControls::RunEditExit(edit);
    }
    std::array<bool, 3> empty{};
    bool filled = true;
    if (!rules_.Annual()) {
        // Blank cells count against OK only when the grid started blank. In the annual mode the
        // grid is neither checked nor written.
        filled = !rules_.BlankStart() || FrameMonthlyInput->AllCellsFilled();
        if (filled) {
            FrameMonthlyInput->OKBtnClick();
        } else {
            // With a gap the grid writes nothing; the empty cells are marked, and rules_.OK learns
            // of it through filled.
            FrameMonthlyInput->MarkEmptyCells();
        }
    }
    const bool ok = rules_.OK({DialogControls::Text(Edits[0]), DialogControls::Text(Edits[1]),
                               DialogControls::Text(Edits[2])},
                              empty, filled);
    // The edits are hidden in the monthly mode, so they are coloured in the annual mode alone.
    if (rules_.Annual()) {
        for (int i = 0; i < 3; ++i) {
            SetEditColor(Edits[i], empty[i] ? InputErrorColor : InputValidColor);
        }
    }
    if (ok) {
        accept();
    }
}
