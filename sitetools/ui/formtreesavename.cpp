/*
 * Builds a small fixed box by hand and routes OK through a name test, while Cancel goes straight
 * to reject.
 */
#include "sitetools/ui/formtreesavename.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormTreeSaveName::TFormTreeSaveName(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormTreeSaveName"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Label1 = new QLabel(QString::fromUtf8("樹木テンプレート名を入力してください。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 10, 296, 18);
    EditFileName = new QLineEdit(this);
    EditFileName->setObjectName(QStringLiteral("EditFileName"));
    EditFileName->setGeometry(12, 32, 296, 22);

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(148, 66, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(233, 66, 75, 25);
    // Keeps OK the default button even while Cancel has the focus.
    ButtonCancel->setAutoDefault(false);
    setFixedSize(320, 102);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormTreeSaveName::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Font and translation come last, when the controls they are meant for exist.
    ApplyUiFont(this);
    Translation::Translate("TFormTreeSaveName", this);
}

std::string TFormTreeSaveName::Text() const {
    // The text is UTF-8 and not trimmed, so a single blank counts as a non-empty name.
    return EditFileName->text().toStdString();
}

void TFormTreeSaveName::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set on every show, so a box used again also starts in the edit.
    EditFileName->setFocus();
}

void TFormTreeSaveName::ButtonOkClick() {
    const std::string name = Text();
    // The order matters: the caller's test never sees an empty name, and an unset test is not
    // called, which would throw.
    if (!name.empty() && (!IsNameAllowed || IsNameAllowed(name))) {
        accept();
        return;
    }
    Message::TErrorDialog().Show(
        Translation::TransString().GetVesmiraIni()->Message.InputTemplateName);
}
