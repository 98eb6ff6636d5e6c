/*
 * Creates the CAD options window when it is first shown and links it to the options record through
 * two callbacks, one copying the record out and one copying it back. Enabling or disabling the
 * controls walks the tree of child widgets and then lets the window reapply its own rule.
 */
#include "cadview/ui/cadoptionaccess.h"

#include "cadview/ui/formcadoption.h"

#include <QWidget>

namespace Cad {

namespace {

// Every control below the parent, at any depth; Qt's own parts of a control
// (names starting with "qt_") follow the control.
void SetCadOptionControlsEnabled(QWidget* parent, bool enabled) {
    // Looks one level down and recurses, so that skipping a child also skips everything inside it.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        child->setEnabled(enabled);
        SetCadOptionControlsEnabled(child, enabled);
    }
}

} // namespace

TCadOptionAccess::TCadOptionAccess() = default;

TCadOptionAccess::TCadOptionAccess(TCadOption& record) : option_(&record) {}

// Defined here because destroying the unique_ptr needs the full form class, which the header only
// declares.
TCadOptionAccess::~TCadOptionAccess() = default;

void TCadOptionAccess::ShowForm() {
    if (!form_) {
        form_ = std::make_unique<TFormCadOption>();
        // Capturing this holds because the access owns the window and cannot be copied.
        form_->OnChangeOption = [this](TCadOption& option) { *option_ = option; };
        form_->OnGetOption = [this](TCadOption& option) { option = *option_; };
    }
    form_->show();
    form_->raise();
    form_->activateWindow();
    // Must follow show(), as the call does nothing while the window is hidden.
    SetControlsEnabled(true);
}

void TCadOptionAccess::SetControlsEnabled(bool enabled) {
    if (!form_ || !form_->isVisible()) {
        return;
    }
    SetCadOptionControlsEnabled(form_.get(), enabled);
    // Comes last, since the pass above also switches the interval edits.
    form_->ApplyIntervalEditRule();
}

void TCadOptionAccess::SetFormEnabled(bool enabled) {
    if (form_) {
        form_->setEnabled(enabled);
    }
}

} // namespace Cad
