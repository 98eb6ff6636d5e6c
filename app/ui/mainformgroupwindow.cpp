// The group window and the group chooser of the main window.

#include "app/ui/mainform.h"

#include "cadview/ui/framecadmain.h"
#include "document/kage.h"
#include "sitetools/ui/formaddobjectgroup.h"
#include "sitetools/ui/formobjectgroup.h"

#include <QComboBox>

namespace App {

void TMainForm::ShowGroupWindow(int initialIndex) {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TFormObjectGroup form(this, initialIndex, document);
    // The window writes its list as one named undo step when it changed.
    if (form.ShowModal() == 1) {
        document->DeselectAllObjects();
    }
    RepaintActivePage();
}

void TMainForm::ObjectsGroupItemClick() {
    ShowGroupWindow(0);
}

void TMainForm::Frame3dCadActionGroupEditExecute() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    const int pointed = PointedObjectIndex ? PointedObjectIndex() : -1;
    // Out of range throws before anything is shown, as the other group actions do.
    const Tbuttai* object = document->GetObject(static_cast<unsigned>(pointed));
    ShowGroupWindow(document->GetCadManager().FindGroupOf(object));
}

void TMainForm::Frame3dCadActionAddGroupChoose() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TFormSelectGroup form(this, document->GetCadManager().GetGroupNames());
    if (form.ShowModal() != 1) {
        return;
    }
    const int index = form.ComboBoxGroupName->currentIndex();
    if (index >= 0) {
        Frame3dCadActionAddGroupExecute(index);
    }
}

} // namespace App
