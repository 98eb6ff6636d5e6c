/*
 * Builds the undo settings dialog by hand and couples its widgets to a shared command history.
 * Each fresh show copies the history's maximum into the spin box, and OK writes the number back
 * before closing. Clearing acts on the history at once after a confirmation, so a later Cancel
 * does not bring the steps back. The history pointer may be null: the dialog then still opens and
 * closes but changes nothing.
 */
#include "core/ui/formcommandhistory.h"

#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// exec() blocks until the user answers. Escape or closing the box counts as Cancel, so only OK
// returns true; it is also the default button, so Enter confirms the removal.
bool AskRemoveHistory(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    owner);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

TFormCommandHistory::TFormCommandHistory(QWidget* owner,
                                         Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager> history)
    : QDialog(owner), history_(std::move(history)) {
    setObjectName(QStringLiteral("FormCommandHistory"));
    setWindowTitle(QStringLiteral("操作履歴設定"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    GroupBoxSetUndo = new QGroupBox(this);
    GroupBoxSetUndo->setObjectName(QStringLiteral("GroupBoxSetUndo"));
    PanelEdit = new TPanel(GroupBoxSetUndo);
    PanelEdit->setObjectName(QStringLiteral("PanelEdit"));
    PanelEdit->setFrameStyle(QFrame::NoFrame);
    LabelMaxCount = new QLabel(QStringLiteral("元に戻れる回数："), PanelEdit);
    LabelMaxCount->setObjectName(QStringLiteral("LabelMaxCount"));
    JvSpinEditMaxCount = new QSpinBox(PanelEdit);
    JvSpinEditMaxCount->setObjectName(QStringLiteral("JvSpinEditMaxCount"));
    JvSpinEditMaxCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    JvSpinEditMaxCount->setMinimum(0);
    LabelMaxCountUnit = new QLabel(QStringLiteral("回"), PanelEdit);
    LabelMaxCountUnit->setObjectName(QStringLiteral("LabelMaxCountUnit"));
    ButtonRemove = new QPushButton(QStringLiteral("操作履歴全削除"), GroupBoxSetUndo);
    ButtonRemove->setObjectName(QStringLiteral("ButtonRemove"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto* edit = new QHBoxLayout(PanelEdit);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->addWidget(LabelMaxCount);
    edit->addWidget(JvSpinEditMaxCount, 1);
    edit->addWidget(LabelMaxCountUnit);
    auto* group = new QVBoxLayout(GroupBoxSetUndo);
    group->addWidget(PanelEdit);
    group->addWidget(ButtonRemove, 0, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* form = new QVBoxLayout(this);
    form->addWidget(GroupBoxSetUndo);
    form->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the size follows the translated texts and
    // the user cannot change it.
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonRemove, &QPushButton::clicked, this, [this] { ButtonRemoveClick(); });

    ApplyUiFont(this);
    Translation::Translate("TFormCommandHistory", this);
    // Has to happen before FormShow: a QSpinBox ends at 99 by default and setValue clamps to the
    // range, so a larger history maximum would show as 99 and OK would write that back.
    JvSpinEditMaxCount->setMaximum(static_cast<int>(Dvk::Command::TComExecutor::kDefaultMaxCount));
}

void TFormCommandHistory::FormShow() {
    if (history_) {
        JvSpinEditMaxCount->setValue(static_cast<int>(history_->GetMaxCount()));
    }
}

void TFormCommandHistory::ButtonOKClick() {
    if (history_) {
        // The minimum of 0 set in the constructor keeps the value non-negative, so the cast to
        // unsigned cannot wrap.
        history_->SetMaxCount(static_cast<uint32_t>(JvSpinEditMaxCount->value()));
    }
    accept();
}

void TFormCommandHistory::ButtonRemoveClick() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const QString text = QString::fromStdString(texts.DeleteAllHistory);
    const QString caption = QString::fromStdString(texts.msg_Confirmation);
    // The question appears even without a history; the null check only guards the clearing.
    if (AskRemoveHistory(this, text, caption) && history_) {
        history_->Clear();
    }
}

void TFormCommandHistory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Reloading then would overwrite a number typed but not yet confirmed.
    if (!event->spontaneous()) {
        FormShow();
    }
}
