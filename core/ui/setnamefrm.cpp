/*
 * Builds the name dialog in code and decides when its OK may close it. All constructors share
 * Build; the two that take a base name then put the rule's proposal into the edit and the base
 * into the caption. Showing the dialog records the opening text, and OKBtnClick compares with it
 * before it passes the text to the rule. RunNameDialog drives the form and returns the name.
 */
#include "core/ui/setnamefrm.h"

#include "core/savedtext.h"
#include "core/ui/savedtextfield.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TZuzi_Set_Name_frm::TZuzi_Set_Name_frm(QWidget* owner) : QDialog(owner) {
    Build();
}

TZuzi_Set_Name_frm::TZuzi_Set_Name_frm(QWidget* owner, const std::string& currentName, int start,
                                       const std::string& base,
                                       const std::vector<std::string>& names)
    : QDialog(owner), rule_(currentName, start, base, names) {
    // Build must come first: it creates the edit that ShowInitialText fills. It also starts the
    // watching, so the proposal is coloured like typed text, and it translates the form before the
    // caption is set to the base name.
    Build();
    ShowInitialText(base);
}

TZuzi_Set_Name_frm::TZuzi_Set_Name_frm(QWidget* owner, const std::string& currentName, int start,
                                       const std::string& base,
                                       const std::vector<Tbuttai*>& objects)
    : QDialog(owner), rule_(currentName, start, base, objects) {
    Build();
    ShowInitialText(base);
}

void TZuzi_Set_Name_frm::Build() {
    setObjectName(QStringLiteral("Zuzi_Set_Name_frm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    name_lbl = new QLabel(QString::fromUtf8("名称を入力して下さい。"), this);
    name_lbl->setObjectName(QStringLiteral("name_lbl"));
    name_lbl->setGeometry(12, 10, 220, 18);
    name_edt = new QLineEdit(this);
    name_edt->setObjectName(QStringLiteral("name_edt"));
    name_edt->setGeometry(12, 32, 220, 22);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(72, 66, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QString::fromUtf8("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(157, 66, 75, 25);
    // Without auto-default, Cancel does not become the default button when it has the focus, so
    // Enter still means OK.
    CancelBtn->setAutoDefault(false);
    // The edit ends at 12 + 220 = 232 and Cancel at 157 + 75 = 232; the left margin of 12 repeated
    // on the right gives 244.
    setFixedSize(244, 102);

    connect(OKBtn, &QPushButton::clicked, this, &TZuzi_Set_Name_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TZuzi_Set_Name_frm", this);
    WatchSavedText(name_edt);
}

void TZuzi_Set_Name_frm::ShowInitialText(const std::string& base) {
    name_edt->setText(QString::fromStdString(rule_.GetInitialText()));
    setWindowTitle(QString::fromStdString(base));
}

std::string TZuzi_Set_Name_frm::Text() const {
    return name_edt->text().toStdString();
}

void TZuzi_Set_Name_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Taken when the dialog is shown rather than when it is built, so text the owner puts into the
    // edit in between counts as opening text too.
    shownText_ = Text();
    name_edt->setFocus();
}

void TZuzi_Set_Name_frm::OKBtnClick() {
    // Every name the dialog gives is saved in the edition's code page; the
    // text it was opened with is the program's own proposal.
    const std::string text = Text();
    // Unchanged text skips only the character check; the rule below still judges it.
    if (text != shownText_ && RefuseNotHeldText(text)) {
        return;
    }
    if (rule_.Accept(text)) {
        accept();
    }
}

std::string RunNameDialog(TZuzi_Set_Name_frm& form) {
    for (;;) {
        // Only the two standard results end the loop. Any other code shows the form again with its
        // text kept.
        const int result = form.exec();
        if (result == QDialog::Accepted) {
            return form.Text();
        }
        if (result == QDialog::Rejected) {
            return {};
        }
    }
}
