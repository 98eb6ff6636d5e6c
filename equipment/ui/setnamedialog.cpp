#include "equipment/ui/setnamedialog.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TZuzi_Set_Name_frm::TZuzi_Set_Name_frm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Zuzi_Set_Name_frm");
    setModal(true);
    Label1 = new QLabel(QString::fromUtf8("名称を入力して下さい。"), this);
    Label1->setObjectName("Label1");
    name_edt = new QLineEdit(this);
    name_edt->setObjectName("name_edt");
    name_edt->setFixedWidth(200);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QString::fromUtf8("キャンセル"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(name_edt);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Set_Name_frm", this);
    adjustSize();
}
