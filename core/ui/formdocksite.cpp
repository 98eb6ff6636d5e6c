/*
 * Sets up an embedded docking frame and fills its central widget with controls taken from another
 * widget, stacked in a vertical layout without margins or gaps.
 */
#include "core/ui/formdocksite.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QVBoxLayout>

TFormDockSite::TFormDockSite(QWidget* owner) : QMainWindow(owner) {
    setObjectName(QStringLiteral("FormDockSite"));
    // Embedded in the main window's page, not a window of its own.
    setWindowFlags(Qt::Widget);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks |
                   QMainWindow::AllowNestedDocks);
    centre_ = new QWidget(this);
    centre_->setObjectName(QStringLiteral("DockCentre"));
    auto* layout = new QVBoxLayout(centre_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(centre_);
    Localise();
}

void TFormDockSite::MoveControlsFrom(QWidget* source) {
    if (!source) {
        return;
    }
    const QList<QWidget*> children =
        source->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The list is a snapshot, since setParent changes the source's children during the loop.
    for (QWidget* child : children) {
        // Dialogs and other top-level windows parented to the source stay with it.
        if (child->isWindow()) {
            continue;
        }
        // setParent hides the widget, so the state is read first and restored afterwards.
        // isVisible would not do: it is also false while the source itself is not on screen.
        const bool visible = !child->isHidden();
        child->setParent(centre_);
        centre_->layout()->addWidget(child);
        child->setVisible(visible);
    }
}

void TFormDockSite::Localise() {
    ApplyUiFont(this);
    Translation::Translate("TFormDockSite", this);
}
