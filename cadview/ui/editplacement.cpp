/*
 * Sets the side and spacing of an edit's caption, and attaches a hook that calls a handler when
 * the edit loses the focus.
 */
#include "cadview/ui/editplacement.h"

#include "core/ui/subclass.h"
#include "localisation/ui/stdcontrols.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>

namespace CadInputForms {

void KeepCaptionBeside(TLabeledEdit* edit, bool right) {
    edit->SetLabelSpacing(4);
    edit->SetLabelPosition(right ? TLabeledEdit::TLabelPosition::Right
                                 : TLabeledEdit::TLabelPosition::Left);
}

void OnEditExit(QWidget* edit, const QObject* context, std::function<void()> handler) {
    auto* hook = new TSubClass(edit);
    // The QPointer turns null when context is destroyed, which stops the handler before it can use
    // members that are gone.
    hook->OnMessageAfter = [alive = QPointer<const QObject>(context), handler](TSubClass*,
                                                                               QEvent* message) {
        // Opening a pop-up menu also takes the focus, but the user has not left the field yet. The
        // cast relies on the type test before it.
        if (alive && message->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(message)->reason() != Qt::PopupFocusReason) {
            handler();
        }
    };
    hook->SetTarget(edit);
}

} // namespace CadInputForms
