#include "equipment/ui/pvdbexportfrm.h"

#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPVDBExport_frm::TPVDBExport_frm(QWidget* owner, int kind, int* result)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(kind),
      result_(result) {
    setObjectName("PVDBExport_frm");
    setWindowTitle(QString::fromUtf8("エクスポートメニュー"));
    setModal(true);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel");
    panel->setFrameShape(QFrame::StyledPanel);
    Label = new QLabel(panel);
    Label->setObjectName("Label");
    RBtnOneRecord = new QRadioButton(QString::fromUtf8("選択中の１行を出力"), panel);
    RBtnOneRecord->setObjectName("RBtnOneRecord");
    RBtnMaker = new QRadioButton(QString::fromUtf8("選択中のメーカーのもの全て"), panel);
    RBtnMaker->setObjectName("RBtnMaker");
    RBtnAllModules = new QRadioButton(QString::fromUtf8("全ての太陽電池モジュール"), panel);
    RBtnAllModules->setObjectName("RBtnAllModules");
    auto* inner = new QVBoxLayout(panel);
    for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(RBtnOneRecord),
                       static_cast<QWidget*>(RBtnMaker), static_cast<QWidget*>(RBtnAllModules)}) {
        inner->addWidget(w);
    }
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    BtnCancel->setObjectName("BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BtnOK, &QPushButton::clicked, this, &TPVDBExport_frm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TPVDBExport_frm::BtnCancelClick);
    ApplyUiFont(this);
    Translation::Translate("TPVDBExport_frm", this);
}

void TPVDBExport_frm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TPVDBExport_frm::FormShow() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const auto& t = ini.ModuleDB;
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    setWindowTitle(q(t.ExportMenu));
    Label->setText(q(t.SelectForm));
    RBtnOneRecord->setText(q(t.OutputLine));
    RBtnMaker->setText(q(t.AllOfSelecetedMaker));
    RBtnAllModules->setText(q(kind_ == 0 ? t.AllModuleData : ini.InverterDB.AllInverterData));
    BtnOK->setText(q(t.OK));
    BtnCancel->setText(q(t.Cancel));
    RBtnOneRecord->setChecked(true);
    if (parentWidget()) {
        adjustSize();
        move(parentWidget()->geometry().center() - rect().center());
    }
}

void TPVDBExport_frm::BtnOKClick() {
    if (result_) {
        *result_ = RBtnOneRecord->isChecked() ? 0 : RBtnMaker->isChecked() ? 1 : 2;
    }
    close();
}

void TPVDBExport_frm::BtnCancelClick() {
    if (result_) {
        *result_ = -1;
    }
    close();
}
