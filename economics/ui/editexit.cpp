/*
 * Installs an event filter on an edit field that runs the caller's handler when the focus moves
 * out of the field.
 */
#include "economics/ui/editexit.h"

#include "core/ui/typedkey.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace Economy::Ui {

namespace {
namespace editexit_detail {

class TExitHook : public QObject {
public:
    TExitHook(QWidget* field, const QObject* context, std::function<void()> handler)
        : QObject(field), field_(field), context_(context), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // context_ is a QPointer that turns null when the context is destroyed; the handler is
        // then skipped.
        if (watched == field_ && event->type() == QEvent::FocusOut &&
            FocusLeftWidget(*static_cast<QFocusEvent*>(event), *field_) && context_ && handler_) {
            handler_();
        }
        // False lets the field still handle its own loss of focus.
        return false;
    }

private:
    QWidget* field_;
    QPointer<const QObject> context_;
    std::function<void()> handler_;
};

} // namespace editexit_detail
} // namespace

void OnFieldExit(QWidget* field, const QObject* context, std::function<void()> handler) {
    // The field is the hook's parent and deletes it.
    field->installEventFilter(new editexit_detail::TExitHook(field, context, std::move(handler)));
}

} // namespace Economy::Ui
