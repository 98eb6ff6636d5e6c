/*
 * Lays out a small fixed-size dialog and moves two values between its public fields and its
 * controls. Each show copies TaxShown and TaxPercent into the check box and edit, so the caller
 * must set them before running it. Typing only recolours the edit; leaving it stores an accepted
 * percentage, and OK stores both values. TaxPercent can therefore have changed even when the
 * dialog is cancelled, so the fields count only after OK.
 */
#include "economics/ui/formtotaloption.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "economics/initialcosttable.h"
#include "economics/ui/editexit.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace Economy::InitialCost {

TFormTotalOption::TFormTotalOption(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormTotalOption"));
    setWindowTitle(QString::fromUtf8("集計設定"));
    setModal(true);

    PanelFrame = new QFrame(this);
    PanelFrame->setObjectName(QStringLiteral("PanelFrame"));
    PanelFrame->setFrameShape(QFrame::Panel);
    PanelFrame->setFrameShadow(QFrame::Raised);
    PanelFrame->setLineWidth(2);
    PanelFrame->setGeometry(8, 8, 271, 80);

    using DialogControls::kButtonHeight;
    using DialogControls::MakeButton;
    CheckBoxTax = DialogControls::MakeCheckBox(this, "CheckBoxTax",
                                               QString::fromUtf8("消費税外税表示"), 24, 20, 240);
    LabeledEditPercent = DialogControls::MakeEdit(this, "LabeledEditPercent", 24, 52, 40, 0);
    LabeledEditPercent->setText(QStringLiteral("8"));
    LabelPercent = DialogControls::MakeLabel(this, "LabelPercent", "%", 68, 53, 20);

    BtnOK = MakeButton(this, "BtnOK", "OK", 116, 98, 78, kButtonHeight,
                       DialogControls::TEnter::Default);
    BtnCancel = MakeButton(this, "BtnCancel", QString::fromUtf8("キャンセル"), 201, 98, 78,
                           kButtonHeight, DialogControls::TEnter::Focused);

    ApplyUiFont(this);
    Translation::Translate("TFormTotalOption", this);
    WidenButtonToText(BtnOK, true);
    WidenButtonToText(BtnCancel, true);
    // Measured last, since the font, the translation and the widened buttons all move the right
    // edge. The 287 is the untranslated layout: the frame ends at 8 + 271 = 279, plus a margin of
    // 8.
    setFixedSize(std::max(287, ChildrenRight(this) + 8), 131);

    connect(LabeledEditPercent, &QLineEdit::textChanged, this, [this] { PercentChange(); });
    Economy::Ui::OnFieldExit(LabeledEditPercent, &focusWatch_, [this] { PercentExit(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTotalOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // reloading then would overwrite what the user has entered.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFormTotalOption::FormShow() {
    CheckBoxTax->setChecked(TaxShown);
    LabeledEditPercent->setText(QString::fromStdString(DecimalText(TaxPercent)));
    SetEditRightAligned(LabeledEditPercent);
}

bool TFormTotalOption::ReadPercent(double& value) const {
    return ReadTaxPercent(LabeledEditPercent->text().toStdString(), TaxPercent, value);
}

void TFormTotalOption::PercentChange() {
    double v = 0.0;
    SetEditValidColor(LabeledEditPercent, ReadPercent(v));
}

// Rewrites the edit from TaxPercent in both cases: with 8 stored, a rejected text turns back into
// 8.
void TFormTotalOption::PercentExit() {
    double v = 0.0;
    if (ReadPercent(v)) {
        TaxPercent = v;
    }
    LabeledEditPercent->setText(QString::fromStdString(DecimalText(TaxPercent)));
}

void TFormTotalOption::BtnOKClick() {
    TaxShown = CheckBoxTax->isChecked();
    // Read again because OK can be triggered while the focus is still in the edit; a rejected text
    // leaves the last accepted percentage.
    double v = 0.0;
    if (ReadPercent(v)) {
        TaxPercent = v;
    }
    accept();
}

} // namespace Economy::InitialCost
