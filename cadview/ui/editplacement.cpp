#include "cadview/ui/editplacement.h"

#include "core/ui/subclass.h"
#include "localisation/ui/stdcontrols.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>

namespace CadInputForms {

void KeepCaptionBeside(TLabeledEdit* edit, bool right) {
    const auto place = [edit, right] {
        if (QLabel* label = edit->EditLabel()) {
            label->adjustSize();
            const int x = right ? edit->x() + edit->width() + 4 : edit->x() - label->width() - 4;
            label->move(x, edit->y() + (edit->height() - label->height()) / 2);
        }
    };
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [place](TSubClass*, QEvent* message) {
        switch (message->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        default:
            break;
        }
    };
    hook->SetTarget(edit);
    place();
}

void OnEditExit(QWidget* edit, std::function<void()> handler) {
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [handler](TSubClass*, QEvent* message) {
        if (message->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(message)->reason() != Qt::PopupFocusReason) {
            handler();
        }
    };
    hook->SetTarget(edit);
}

} // namespace CadInputForms
