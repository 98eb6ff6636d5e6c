/*
 * Ties one line edit to a field binder: a text change recolours the edit, and a focus loss within
 * the dialog sends the text through the binder, writes back what it returns and then runs the
 * follow-up.
 */
#include "objectdialogs/ui/fieldedit.h"

#include "core/ui/editregulation.h"

#include <QFocusEvent>
#include <QLineEdit>

TFieldEdit::TFieldEdit(QLineEdit* edit, const QObject* context, ObjectDialogs::TFieldSpec spec,
                       std::function<void()> afterExit)
    : QObject(edit), edit_(edit), context_(context), binder_(std::move(spec)),
      afterExit_(std::move(afterExit)) {
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this] { Check(); });
    // The lambda holds its own copy of the binder, not a pointer to this object.
    FilterEditKeys(edit_, [binder = binder_](char key) { return binder.AcceptKey(key); });
    edit_->installEventFilter(this);
}

void TFieldEdit::Show() {
    edit_->setText(QString::fromStdString(binder_.Format()));
}

void TFieldEdit::Check() {
    SetEditValidColor(edit_, binder_.IsValidWhileTyping(edit_->text().toStdString()));
}

void TFieldEdit::Exit() {
    edit_->setText(QString::fromStdString(binder_.Leave(edit_->text().toStdString())));
    if (afterExit_) {
        afterExit_();
    }
}

bool TFieldEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // Another window taking the focus (a message box, the dialog being
        // deactivated) is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // context_ is a QPointer and reads null once its object is destroyed, which ends the exit
        // handling early in the dialog's destruction.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            edit_->isEnabled() && context_) {
            Exit();
        }
    }
    return QObject::eventFilter(watched, event);
}
