/*
 * Builds the modal dialog around a TMeteoDBSelectFrame, which holds the working settings, and runs
 * it for a caller. OK goes through the focused input's leave rule, then the frame's commit, and
 * closes only if the frame accepted. The engine is handed to the frame by reference, while the
 * settings return by a copy at the end.
 */
#include "weather/ui/zuzisetubiform.h"

#include "core/ui/editregulation.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/setubi.h"
#include "weather/ui/framemeteodbselect.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

TZuzi_Setubi_Form::TZuzi_Setubi_Form(QWidget* owner, Twatt& watt, const Tsetubi& source)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("Zuzi_Setubi_Form");
    setWindowTitle(QString::fromUtf8("設置場所"));
    setModal(true);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setGeometry(348, 482, 80, 25);
    CancelBtn = new QPushButton(QString::fromUtf8("キャンセル"), this);
    CancelBtn->setObjectName("CancelBtn");
    // A QPushButton in a dialog is auto-default; with that switched off, Enter goes to OK even
    // while Cancel has the focus.
    CancelBtn->setAutoDefault(false);
    CancelBtn->setGeometry(440, 482, 80, 25);
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Setubi_Form", this);
    // The frame translates itself under its own class name.
    Frame = new TMeteoDBSelectFrame(this, watt, source);
    Frame->move(8, 8);
    for (QLineEdit* edit : {Frame->Ido1_edt, Frame->Ido2_edt, Frame->Kdo1_edt, Frame->Kdo2_edt}) {
        SetEditRightAligned(edit);
    }
    setFixedSize(532, 515);
    connect(OKBtn, &QPushButton::clicked, this, &TZuzi_Setubi_Form::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TZuzi_Setubi_Form::OKBtnClick() {
    // The leave rule of the input that had the focus runs first (again, when
    // the focus change ran it already: the rules give the same result twice).
    QWidget* focused = focusWidget();
    // The focused input has to be read before this call, which moves the focus to OK.
    OKBtn->setFocus();
    Frame->LeaveInput(focused);
    Frame->OKBtnClick();
    if (Frame->Accepted() == 1) {
        accept();
    }
}

bool EditSiteAndWeather(QWidget* owner, Twatt& watt, Tsetubi& setubi, std::string* title) {
    TZuzi_Setubi_Form form(owner, watt, setubi);
    const bool accepted = form.exec() == QDialog::Accepted;
    // Taken before the result is checked, so the title is filled in after Cancel too.
    if (title) {
        *title = form.windowTitle().toStdString();
    }
    if (!accepted) {
        return false;
    }
    setubi = form.Frame->Setubi();
    return true;
}
