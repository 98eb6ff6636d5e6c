/*
 * Runs the array picker as a modal window around one picking frame and reports whether any wiring
 * was accepted in it. The longer ShowSelectWireArray gets the document from the source, saves its
 * view, connects the frame's control to the source, view settings and colours, and runs the
 * dialog. The shorter one supplies the same arguments from a Tkage. The saved view goes back last
 * because turning the picture writes into the document's own view record.
 */
#include "electrical/ui/selectwirearrayform.h"

#include "document/cadmanager.h"
#include "document/kage.h"
#include "electrical/ui/selectwirearrayframe.h"
#include "electrical/wirearraypick.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QCoreApplication>
#include <QRect>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kPickerDesignWidth = 385;
constexpr int kPickerDesignHeight = 303;

} // namespace

TFormSelectWireArray::TFormSelectWireArray(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName("FormSelectWireArray");
    setModal(true);
    ApplyUiFont(this);
    Frame = new TFrameSelectWireArray(this);
    Frame->setObjectName("Frame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame);
    Translation::Translate("TFormSelectWireArray", this);
    setMinimumSize(kPickerDesignWidth, kPickerDesignHeight);
    resize(kPickerDesignWidth, kPickerDesignHeight);
}

void TFormSelectWireArray::FormMouseWheel(QWheelEvent* event) {
    // The frame fills the form, so the positions agree.
    QCoreApplication::sendEvent(Frame, event);
}

void TFormSelectWireArray::wheelEvent(QWheelEvent* event) {
    FormMouseWheel(event);
}

bool ShowSelectWireArray(TwiringControl& model, TCadViewControl::TManagerSource source,
                         TViewSetting* viewSettings, const TColorSetting* colours,
                         const QRect& bounds) {
    TCadManager* document = source ? source() : nullptr;
    if (document == nullptr) {
        return false;
    }
    const WireArrayPick::TSavedView saved(document->GetView());
    bool accepted = false;
    {
        // The frame holding the answer dies with the form at the end of this block, so accepted is
        // declared outside it.
        TFormSelectWireArray form(nullptr);
        // A default-constructed QRect is not valid and leaves the 385 by 303 size set by the
        // constructor.
        if (bounds.isValid()) {
            form.setGeometry(bounds);
        }
        // Set after construction: the caption does not follow the language file.
        form.setWindowTitle(QStringLiteral("3D CAD"));
        TCadViewControl& control = form.Frame->Control();
        control.SetCadManagerSource(source);
        control.SetViewSetting(viewSettings);
        control.SetColorSetting(colours);
        control.FitView();
        form.Frame->SetWiringModel(&model);
        form.exec();
        // The result of exec is ignored: wiring accepted earlier counts even when the picker is
        // then closed from its title bar.
        accepted = form.Frame->AnyAccepted();
        // The document's callbacks go back before its view is restored.
    }
    saved.Restore(document->GetView());
    return accepted;
}

bool ShowSelectWireArray(TwiringControl& model, Tkage& document, const TColorSetting* colours,
                         const QRect& bounds) {
    // Capturing the document by reference is enough, since the call returns only after the modal
    // form is gone.
    return ShowSelectWireArray(
        model, [&document] { return &document.GetCadManager(); }, &document.GetViewSetting(),
        colours, bounds);
}
