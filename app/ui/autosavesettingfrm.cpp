/*
 * Edits the switch and the interval of auto-saving on copy_, a copy of the service made in the
 * constructor, which the caller reads through GetAutoSave. Each control writes to the copy as soon
 * as it is clicked or left, so OK has only the interval to bring up to date before it accepts. The
 * controls are filled from the copy before their signals are connected.
 */
#include "app/ui/autosavesettingfrm.h"

#include "app/autosave.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace App {

TAutoSaveSetting_frm::TAutoSaveSetting_frm(QWidget* owner, const TAutoSave& service)
    : QDialog(owner), copy_(std::make_unique<TAutoSave>(service)) {
    setObjectName(QStringLiteral("AutoSaveSetting_frm"));
    setWindowTitle(QStringLiteral("自動保存設定"));
    setFixedSize(260, 170);

    Valid_chk = new QCheckBox(QStringLiteral("自動保存を有効にする"), this);
    Valid_chk->setObjectName(QStringLiteral("Valid_chk"));
    Valid_chk->setGeometry(24, 20, 212, 20);

    Interval_lbl = new QLabel(QStringLiteral("保存間隔"), this);
    Interval_lbl->setObjectName(QStringLiteral("Interval_lbl"));
    Interval_lbl->setGeometry(40, 64, 64, 20);

    Interval_edt = new QSpinBox(this);
    Interval_edt->setObjectName(QStringLiteral("Interval_edt"));
    Interval_edt->setRange(0, 60);
    Interval_edt->setValue(1);
    Interval_edt->setAlignment(Qt::AlignRight);
    Interval_edt->setGeometry(108, 62, 72, 24);

    Minute_lbl = new QLabel(QStringLiteral("分"), this);
    Minute_lbl->setObjectName(QStringLiteral("Minute_lbl"));
    Minute_lbl->setGeometry(188, 64, 40, 20);

    OK_btn = new QPushButton(QStringLiteral("OK"), this);
    OK_btn->setObjectName(QStringLiteral("OK_btn"));
    OK_btn->setGeometry(44, 124, 75, 25);
    OK_btn->setDefault(true);
    Cancel_btn = new QPushButton(QStringLiteral("キャンセル"), this);
    Cancel_btn->setObjectName(QStringLiteral("Cancel_btn"));
    Cancel_btn->setGeometry(140, 124, 75, 25);

    ApplyUiFont(this);
    Translation::Translate("TAutoSaveSetting_frm", this);

    Valid_chk->setChecked(copy_->IsEnabled());
    Interval_edt->setEnabled(Valid_chk->isChecked());
    // The spin box holds the value to its range of 0 to 60.
    Interval_edt->setValue(copy_->GetIntervalMinutes());

    // clicked comes from the user only, not from setChecked.
    connect(Valid_chk, &QCheckBox::clicked, this, [this] { Valid_chkClick(); });
    connect(Interval_edt, &QSpinBox::editingFinished, this, [this] { Interval_edtExit(); });
    connect(OK_btn, &QPushButton::clicked, this, [this] {
        // A value typed but not yet left counts.
        Interval_edtExit();
        accept();
    });
    connect(Cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
}

TAutoSaveSetting_frm::~TAutoSaveSetting_frm() {
    // This has to happen in the destructor's body: copy_ itself is freed only after the body has
    // ended.
    copy_->NameSource = nullptr;
}

// The interval can be edited only while auto-saving is switched on.
void TAutoSaveSetting_frm::Valid_chkClick() {
    copy_->SetEnabled(Valid_chk->isChecked());
    Interval_edt->setEnabled(Valid_chk->isChecked());
}

// Runs when the field is left or Enter is pressed in it, and again from OK.
void TAutoSaveSetting_frm::Interval_edtExit() {
    copy_->SetIntervalMinutes(Interval_edt->value());
}

} // namespace App
