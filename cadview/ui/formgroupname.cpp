/*
 * Builds a modal dialog around one name edit and decides whether OK may close it. The rule object
 * holds the initial name and the groups: each show refills the edit from it, and OK passes the
 * typed text first through the code page check, then through the name rule. A refusal by either
 * leaves the dialog open.
 */
#include "cadview/ui/formgroupname.h"

#include "core/savedtext.h"
#include "core/ui/savedtextfield.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormGroupName::TFormGroupName(QWidget* owner, const TGroups& groups,
                               const std::string& initialName)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      rule_(groups, initialName) {
    setObjectName(QStringLiteral("FormGroupName"));
    setWindowTitle(QStringLiteral("FormGroupName"));
    setModal(true);
    LabelGroupName = new QLabel(QString::fromUtf8("グループ名を入力してください。"), this);
    LabelGroupName->setObjectName(QStringLiteral("LabelGroupName"));
    LabelGroupName->setGeometry(12, 10, 236, 18);
    EditGroupName = new QLineEdit(this);
    EditGroupName->setObjectName(QStringLiteral("EditGroupName"));
    EditGroupName->setGeometry(12, 32, 236, 22);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(88, 66, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(173, 66, 75, 25);
    // With auto-default off, Enter still means OK while this button has the focus.
    ButtonCancel->setAutoDefault(false);
    setFixedSize(260, 102);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TFormGroupName", this);
    WatchSavedText(EditGroupName);
}

void TFormGroupName::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormGroupName::FormShow() {
    EditGroupName->setText(QString::fromStdString(rule_.GetInitialName()));
}

void TFormGroupName::ButtonOkClick() {
    // The project saves group names in the edition's code page; the name the
    // dialog opened with is the group's own.
    const std::string name = EditGroupName->text().toStdString();
    // The unchanged name skips the code page check, because && stops at the first false operand. A
    // true result from RefuseNotHeldText puts the focus back in the edit and ends the click there.
    if (name != rule_.GetInitialName() && RefuseNotHeldText(name)) {
        EditGroupName->setFocus();
        return;
    }
    // A false result does nothing more here, so the typed text stays in the edit for correction.
    if (CheckName(name)) {
        accept();
    }
}
