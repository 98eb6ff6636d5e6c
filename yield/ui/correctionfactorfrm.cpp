/*
 * Shows five loss factors as rows, each with a yearly value or twelve monthly ones, over the
 * working state in rules_. FillControls copies rules_ into the widgets; radio clicks and edits
 * being left copy back, so the two agree once the focused edit has been left. The buttons for
 * defaults and user values change rules_ and then refill. OK first hands over the focused edit,
 * then lets rules_ write. Widget arrays count from 0, whereas rules_ and the click handlers take
 * positions from 1.
 */
#include "yield/ui/correctionfactorfrm.h"

#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/monthlyinputfrm.h"
#include "yield/ui/settingsedits.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace YieldSettingsUi;

namespace {

// The panels and the boxes of the picture both step by this height, which keeps each box beside
// its row.
constexpr int kRowHeight = 116;
constexpr int kPanelLeft = 165;
constexpr int kPanelWidth = 330;

struct TFactorNames {
    const char* panel;
    const char* label;
    const char* hint;
    const char* edit;
    const char* annual;
    const char* monthly;
    const char* button;
    const char* caption;
};

// The order is that of the positions in rules_: entry 0 serves position 1. HintText keeps the same
// order in its own table, so a row moved here has to move there too. All but the caption become
// object names.
constexpr TFactorNames kNames[5] = {
    {"PanelAnnualIrrVar", "LabelAnnualIrrVar", "ImageHintAnnaulIrradiationVariation",
     "EditAnnualIrrVar", "RadioButtonAnnualIrrVarAnnual", "RadioButtonAnnualIrrVarMonthly",
     "ButtonAnnualIrrVar", "日射量年変動補正係数"},
    {"PanelOtherInlinedIrr", "LabelOtherInclinedIrr", "ImageHintOtherInclinedIrr",
     "EditOtherInclinedIrr", "RadioButtonOtherInclinedIrrAnnual",
     "RadioButtonOtherInclinedIrrMonthly", "ButtonOtherInclinedIrr", "傾斜面日射補正係数"},
    {"PanelIrrEffect", "LabelIrrEffect", "ImageHintIrrEffect", "EditIrrEffect",
     "RadioButtonIrrEffectAnnual", "RadioButtonIrrEffectMonthly", "ButtonIrrEffect", "光照射効果"},
    {"PanelOtherDc", "LabelOtherDc", "ImageHintOtherDc", "EditOtherDc", "RadioButtonOtherDcAnnual",
     "RadioButtonOtherDcMonthly", "ButtonOtherDc", "直流補正係数"},
    {"PanelOtherAc", "LabelOtherAc", "ImageHintOtherAc", "EditOtherAc", "RadioButtonOtherAcAnnual",
     "RadioButtonOtherAcMonthly", "ButtonOtherAc", "交流補正係数"},
};

QString HintText(int index) {
    const auto& t = Translation::TransString().GetVesmiraIni()->CorrectionFactorBalloonHint;
    const std::string* texts[5][2] = {{&t.TitleAnnualIrrVar, &t.AnnualIrrVar},
                                      {&t.TitleOtherInclinedIrr, &t.OtherInclinedIrr},
                                      {&t.TitleIrrEffect, &t.IrrEffect},
                                      {&t.TitleOtherDc, &t.OtherDc},
                                      {&t.TitleOtherAc, &t.OtherAc}};
    const QString title = QString::fromStdString(*texts[index][0]).toHtmlEscaped();
    // Escaping comes before the breaks are put in, or the <br> tags would be escaped too and show
    // as text. The pair \r\n is replaced before the single \n so that no stray \r is left.
    QString body = QString::fromStdString(UnescapeNewlines(*texts[index][1])).toHtmlEscaped();
    body.replace("\r\n", "<br>").replace('\n', "<br>");
    return "<b>" + title + "</b><br>" + body;
}

// The flow of the system's losses beside the factor rows: irradiation on
// the array, DC side, inverter, AC side.
QPixmap LossPicture() {
    QPixmap picture(155, 600);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fills[5] = {QColor(0xff, 0xd5, 0x4f), QColor(0xff, 0xb7, 0x4d),
                             QColor(0x81, 0xc7, 0x84), QColor(0x64, 0xb5, 0xf6),
                             QColor(0x95, 0x75, 0xcd)};
    for (int i = 0; i < 5; ++i) {
        // Box 0 spans y 30 to 89 in the picture, which the form places at y 5, so 35 to 94 on the
        // form. Its panel spans 15 to 114, so the box sits at the middle of its row.
        const QRect box(20, 10 + i * kRowHeight + 20, 115, 60);
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(fills[i]);
        p.drawRoundedRect(box, 8, 8);
        // Four arrows join five boxes. For box 0 the bottom is 89, the line runs from 93 to 93 +
        // 116 - 68 = 141, and the tip lies at 145, just above box 1, which starts at 146.
        if (i < 4) {
            const int x = box.center().x();
            const int y0 = box.bottom() + 4;
            const int y1 = y0 + kRowHeight - 68;
            p.setPen(QPen(Qt::darkGray, 3));
            p.drawLine(x, y0, x, y1);
            p.setBrush(Qt::darkGray);
            p.setPen(Qt::NoPen);
            const QPoint head[3] = {{x - 7, y1 - 6}, {x + 7, y1 - 6}, {x, y1 + 4}};
            p.drawPolygon(head, 3);
        }
    }
    return picture;
}

} // namespace

TFormCorrectionFactorSetting::TFormCorrectionFactorSetting(QWidget* owner, bool standard,
                                                           TLossFactor& userSet,
                                                           TLossFactor& documentSet)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      rules_(standard, userSet, documentSet) {
    setObjectName("FormCorrectionFactorSetting");
    setWindowTitle(QString::fromUtf8("損失係数  詳細設定"));
    setModal(true);

    ImagePVSystemLoss = new QLabel(this);
    ImagePVSystemLoss->setObjectName("ImagePVSystemLoss");
    ImagePVSystemLoss->setGeometry(5, 5, 155, 600);
    ImagePVSystemLoss->setPixmap(LossPicture());
    ImagePVSystemLoss->setAttribute(Qt::WA_TranslucentBackground);

    const QPixmap hint = HintIcon(24, 'i');
    for (int i = 0; i < 5; ++i) {
        const TFactorNames& n = kNames[i];
        auto* panel = new QWidget(this);
        panel->setObjectName(n.panel);
        panel->setGeometry(kPanelLeft, 5 + i * kRowHeight + 10, kPanelWidth, kRowHeight - 16);
        Panels[i] = panel;
        Labels[i] =
            DialogControls::MakeFittedLabel(panel, n.label, QString::fromUtf8(n.caption), 8, 10);
        QFont bold = Labels[i]->font();
        bold.setBold(true);
        Labels[i]->setFont(bold);
        // Bold text is wider than the text the label was fitted to, so it is measured again.
        Labels[i]->adjustSize();
        HintImages[i] = new QLabel(panel);
        HintImages[i]->setObjectName(n.hint);
        HintImages[i]->setGeometry(kPanelWidth - 32, 4, 24, 24);
        HintImages[i]->setPixmap(hint);
        HintImages[i]->setToolTip(HintText(i));
        // The duration is in milliseconds: the hint stays for up to 100 seconds, long enough to
        // read a longer text.
        HintImages[i]->setToolTipDuration(100000);
        AnnualRadios[i] = DialogControls::MakeRadio(panel, n.annual, QString::fromUtf8("通年"), 8,
                                                    40, 70, DialogControls::kLowBoxHeight);
        MonthlyRadios[i] = DialogControls::MakeRadio(panel, n.monthly, QString::fromUtf8("月別"), 8,
                                                     70, 70, DialogControls::kLowBoxHeight);
        auto* group = new QButtonGroup(panel);
        group->addButton(AnnualRadios[i]);
        group->addButton(MonthlyRadios[i]);
        Edits[i] =
            DialogControls::MakeEdit(panel, n.edit, 90, 39, 80, 0, DialogControls::kLowEditHeight);
        MonthlyButtons[i] =
            DialogControls::MakeButton(panel, n.button, QString::fromUtf8("設定"), 90, 67);
        const int position = i + 1;
        // The typing check needs only the position and the text; the exit hook goes through this
        // form's rules_. It is bound to focusWatch_ and so ends before rules_ is destroyed.
        BindValueEdit(
            Edits[i], &focusWatch_,
            [position](const std::string& text) {
                return TCorrectionFactors::Typing(position, text);
            },
            [this, position](const std::string& text) { return rules_.Exit(position, text); },
            FilterDecimalKey);
        // Qt asks the filter installed last first, so Enter reaches this form's eventFilter before
        // any filter set on the edit earlier.
        Edits[i]->installEventFilter(this);
        connect(AnnualRadios[i], &QRadioButton::clicked, this,
                [this, position] { RadioButtonClick(position); });
        connect(MonthlyRadios[i], &QRadioButton::clicked, this,
                [this, position] { RadioButtonClick(position); });
        connect(MonthlyButtons[i], &QPushButton::clicked, this,
                [this, position] { ButtonMonthlyInputClick(position); });
    }

    const int buttonsTop = 5 + 5 * kRowHeight + 10;
    ButtonDefaultSetting = DialogControls::MakeButton(
        this, "ButtonDefaultSetting", QString::fromUtf8("初期設定"), kPanelLeft, buttonsTop, 90);
    ButtonUserSetting =
        DialogControls::MakeButton(this, "ButtonUserSetting", QString::fromUtf8("ユーザー設定"),
                                   kPanelLeft + 94, buttonsTop, 90);
    ButtonOK = DialogControls::MakeButton(this, "ButtonOK", "OK", 5, buttonsTop, 75);
    ButtonCancel = DialogControls::MakeButton(this, "ButtonCancel", QString::fromUtf8("キャンセル"),
                                              84, buttonsTop, 75);
    // Moves both buttons to the right edge of the panels: OK at 341 to 416, Cancel at 420 to 495,
    // where 495 is 165 + 330.
    ButtonOK->move(kPanelLeft + kPanelWidth - 154, buttonsTop + 34);
    ButtonCancel->move(kPanelLeft + kPanelWidth - 75, buttonsTop + 34);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormCorrectionFactorSetting::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonDefaultSetting, &QPushButton::clicked, this,
            &TFormCorrectionFactorSetting::ButtonDefaultSettingClick);
    connect(ButtonUserSetting, &QPushButton::clicked, this,
            &TFormCorrectionFactorSetting::ButtonUserSettingClick);

    ApplyUiFont(this);
    Translation::Translate("TFormCorrectionFactorSetting", this);
    setFixedSize(kPanelLeft + kPanelWidth + 10, buttonsTop + 34 + 25 + 10);
}

// The widgets are filled on show, not in the constructor. The button that takes the user's values
// is hidden while those values are themselves being edited.
void TFormCorrectionFactorSetting::showEvent(QShowEvent* event) {
    ButtonUserSetting->setVisible(!rules_.Standard());
    FillControls();
    QDialog::showEvent(event);
}

void TFormCorrectionFactorSetting::FillControls() {
    for (int i = 0; i < 5; ++i) {
        const int position = i + 1;
        const bool annual = rules_.Annual(position);
        // Both calls are needed. Qt ignores setChecked(false) on the checked button of an
        // exclusive group, so a change to monthly takes effect only when the monthly button is
        // checked, which then clears the annual one.
        AnnualRadios[i]->setChecked(annual);
        MonthlyRadios[i]->setChecked(!annual);
        DialogControls::SetText(Edits[i], rules_.Text(position));
        // Setting the radios from code emits no clicked, so the enabling is done by hand. It must
        // follow the two setChecked calls, because it reads the annual radio and writes that state
        // back into rules_.
        RadioButtonClick(position);
    }
}

// Leaves just one of the edit and the monthly button enabled and records the choice. The value not
// in use is not cleared here.
void TFormCorrectionFactorSetting::RadioButtonClick(int position) {
    const int i = position - 1;
    const bool annual = AnnualRadios[i]->isChecked();
    Edits[i]->setEnabled(annual);
    MonthlyButtons[i]->setEnabled(!annual);
    rules_.SetAnnual(position, annual);
}

// Enter in an edit, on the main keys or the keypad, hands over the text and acts as OK. Returning
// true stops the key there; otherwise the dialog could press its default button as well.
bool TFormCorrectionFactorSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                DialogControls::RunEditExit(edit);
                ButtonOKClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCorrectionFactorSetting::ButtonOKClick() {
    // An edit that still has the focus has not run its exit hook, so its text is handed over
    // before rules_.OK() writes.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        DialogControls::RunEditExit(edit);
    }
    rules_.OK();
    accept();
}

// Changes rules_ and the display only; the caller's set is written on OK.
void TFormCorrectionFactorSetting::ButtonDefaultSettingClick() {
    rules_.Defaults();
    FillControls();
}

void TFormCorrectionFactorSetting::ButtonUserSettingClick() {
    rules_.TakeUser();
    FillControls();
}

void TFormCorrectionFactorSetting::ButtonMonthlyInputClick(int position) {
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    // Each list has one entry because a single series is edited. The months are passed as pointers
    // into rules_, and the result of exec is not read, so accepted values can come back only
    // through them.
    TMonthlyInput_frm input(this, {rules_.Factor(position).monthly.data()},
                            {rules_.UserFactor(position).monthly.data()},
                            {TCorrectionFactors::Low(position)}, {TCorrectionFactors::kHigh},
                            {common.Coeff}, {2}, 3);
    input.setWindowTitle(Labels[position - 1]->text());
    // Puts the middle of the input window on the middle of this form.
    input.move(geometry().center() - input.rect().center());
    input.exec();
}
