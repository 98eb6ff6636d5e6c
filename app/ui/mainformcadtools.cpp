// The main window's undo and redo with their history lists, the command
// history setting, the property inspector, the far-shading horizon, the tool
// windows' enabled state and the group actions of the CAD frame's menu.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/cadpagerules.h"
#include "cadview/cadinspectorapply.h"
#include "cadview/ui/formcadinspector.h"
#include "cadview/ui/framecadview.h"
#include "core/ui/formcommandhistory.h"
#include "core/ui/frameinspector.h"
#include "document/groupcommands.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/pvmodule.h"
#include "model/sun.h"
#include "shading/ui/formfarshading.h"
#include "sitetools/ui/formlocate.h"
#include "sitetools/ui/viewpointform.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace App {

// ---- undo and redo ----

void TMainForm::TBtnUndoClick() {
    // The hook may be empty, so it is tested before the call. A rotation still in progress ends
    // before the document steps back, so the view does not go on turning over changed content.
    if (CancelRotation) {
        CancelRotation();
    }
    // Without a document the button does nothing beyond ending the rotation.
    if (Tkage* document = Document()) {
        document->Undo(1);
        Frame3dCad->update();
        RefreshConditionsList();
    }
}

// The counterpart of TBtnUndoClick: one step forward, then the view and the conditions list follow
// the changed document.
void TMainForm::TBtnRedoClick() {
    if (CancelRotation) {
        CancelRotation();
    }
    if (Tkage* document = Document()) {
        document->Redo(1);
        Frame3dCad->update();
        RefreshConditionsList();
    }
}

namespace {

// Rebuilds the menu from scratch each time, one action per caption. The row number n is what
// choose receives, so the click handlers must read it as a position in this same list.
void FillHistoryMenu(QMenu* menu, const std::vector<std::string>& names,
                     const std::function<void(int)>& choose) {
    menu->clear();
    const std::vector<std::string> captions = HistoryMenuCaptions(names);
    for (int n = 0; n < static_cast<int>(captions.size()); ++n) {
        QAction* item = menu->addAction(QString::fromStdString(captions[static_cast<std::size_t>(n)]));
        // Both choose and n are captured by copy because the click comes after this function has
        // returned. The menu is the connection's context, so the connection ends with it.
        QObject::connect(item, &QAction::triggered, menu, [choose, n] { choose(n); });
    }
}

} // namespace

void TMainForm::PopupMenuUndoPopup() {
    const Tkage* document = Document();
    // With no document an empty name list is passed, which still clears the entries of an earlier
    // popup.
    FillHistoryMenu(PopupMenuUndo, document ? document->GetUndoNames() : std::vector<std::string>{},
                    [this](int n) { UndoMenuItemClick(n); });
}

void TMainForm::PopupMenuRedoPopup() {
    const Tkage* document = Document();
    FillHistoryMenu(PopupMenuRedo, document ? document->GetRedoNames() : std::vector<std::string>{},
                    [this](int n) { RedoMenuItemClick(n); });
}

// Takes the clicked row, not a number of steps. GetUndoDepth turns the row into the count that
// Undo expects, and the whole jump is made in one call, where the toolbar button passes 1.
void TMainForm::UndoMenuItemClick(int position) {
    if (Tkage* document = Document()) {
        document->Undo(static_cast<unsigned>(document->GetUndoDepth(static_cast<std::size_t>(position))));
        Frame3dCad->update();
        RefreshConditionsList();
    }
}

void TMainForm::RedoMenuItemClick(int position) {
    if (Tkage* document = Document()) {
        document->Redo(static_cast<unsigned>(document->GetRedoDepth(static_cast<std::size_t>(position))));
        Frame3dCad->update();
        RefreshConditionsList();
    }
}

// The dialog works on the command manager of the open document, so it needs one. Settings are
// saved only after OK.
void TMainForm::ItemCommandHistorySettingClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TFormCommandHistory dialog(this, document->GetCadManager().GetComManager());
    if (dialog.exec() == QDialog::Accepted) {
        core_.SaveSettings();
    }
}

// ---- the property inspector ----

void TMainForm::GetWorkingModuleDatabase(Tpv& database) const {
    database = core_.WorkingModuleDatabase();
}

void TMainForm::InspectorItemClick() {
    // The inspector is built and its hooks are wired on the first call only. Later calls show the
    // same window again. Until then inspector_ is null, which is why the other methods test it.
    if (!inspector_) {
        inspector_ = new TFormCadInspector(this);
        inspector_->FrameInspector->InspectList->OwnsObjects = true;
        inspector_->FrameInspector->OnValueChanged = [this](TInspectorItem*) {
            InspectorValueChanged();
        };
        inspector_->GetModuleDatabase = [this](Tpv& database) { GetWorkingModuleDatabase(database); };
        inspector_->FrameInspector->OnIdleUpdate = [this](QObject*) { BuildInspectList(); };
        inspector_->OnActivate = [this] { InspectorActivate(); };
        addDockWidget(Qt::RightDockWidgetArea, inspector_);
    }
    // Showing comes first, because RefreshInspector ignores an inspector that is not visible.
    inspector_->ShowInspector();
    RefreshInspector();
}

void TMainForm::RefreshInspector() {
    if (inspector_ && inspector_->isVisible()) {
        inspector_->FrameInspector->UpdateOnIdle();
    }
}

// Carries the edited values from the inspector's list into the document's CAD manager, then
// redraws the view and refreshes the conditions list. Those last two steps run even when there was
// nothing to apply.
void TMainForm::InspectorValueChanged() {
    if (Tkage* document = Document(); document && inspector_) {
        CadInspector::ApplyChanges(*inspector_->FrameInspector->InspectList,
                                   document->GetCadManager());
    }
    Frame3dCad->update();
    RefreshConditionsList();
}

// Runs from the idle hook, so the window may have been hidden or the document closed since the
// request; the list is then left as it is. The leading :: on the call picks the global function,
// since the plain name would find this member, which takes no arguments.
void TMainForm::BuildInspectList() {
    const Tkage* document = Document();
    if (!inspector_ || !inspector_->isVisible() || !document) {
        return;
    }
    ::BuildInspectList(*inspector_, *document);
}

void TMainForm::InspectorActivate() {
    if (CancelRotation) {
        CancelRotation();
    }
}

// Each window is made separately and may not exist yet, so every pointer is tested on its own.
void TMainForm::SetToolWindowsEnabled(bool enabled) {
    // The picture-underlay list joins once it is built.
    if (viewPointForm_) {
        viewPointForm_->setEnabled(enabled);
    }
    if (inspector_) {
        inspector_->setEnabled(enabled);
    }
    if (conditionsList_) {
        conditionsList_->setEnabled(enabled);
    }
}

// ---- the horizon ----

void TMainForm::HorizonItemClick() {
    if (CancelRotation) {
        CancelRotation();
    }
    Tkage* document = Document();
    if (!document) {
        return;
    }
    Tsun& sun = document->GetSun();
    TFormFarShading dialog(this, &sun, &document->GetSetubi(), document->GetTime(), true);
    // The dialog starts from the present horizon and its result is read back through Horizon()
    // only after OK.
    dialog.SetHorizon(sun.Horizon);
    if (dialog.exec() == QDialog::Accepted) {
        // Not an undo step.
        sun.Horizon = dialog.Horizon();
        Frame3dCad->update();
    }
}

void TMainForm::RelocationItemClick() {
    if (CancelRotation) {
        CancelRotation();
    }
    Tkage* document = Document();
    if (!document) {
        return;
    }
    // With no objects there is nothing to locate, so a message replaces the dialog.
    if (document->GetCadManager().Count() == 0) {
        ShowInfoMessage(Translation::TransString().GetVesmiraIni()->Message.NoObject);
        return;
    }
    const QRect bounds = frameGeometry();
    // The right and bottom edges are computed as start plus size because QRect::right() is one
    // less: left 100 and width 800 give 900 here, while right() would return 899.
    ShowLocateDialog([document] { return &document->GetCadManager(); },
                     &document->GetViewSetting(), &core_.ColorSetting,
                     TRect(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                           bounds.top() + bounds.height()),
                     nullptr, this);
    Frame3dCad->update();
}

// ---- group actions ----

namespace {

// Despite its name it throws nothing for an empty hook: it returns -1, where calling an empty
// std::function would raise std::bad_function_call.
int PointedOrThrow(const std::function<int()>& pointed) {
    // Without the main CAD frame nothing is pointed at; the commands then see
    // an index outside the list.
    return pointed ? pointed() : -1;
}

} // namespace

void TMainForm::Frame3dCadActionAddGroupExecute(int groupIndex) {
    if (Tkage* document = Document()) {
        GroupCommands::AddSelectedToGroup(*document, groupIndex);
        RepaintActivePage();
    }
}

// Acts on the object under the pointer, not on the selection;
// Frame3dCadActionSelectGroupReleaseExecute is the one that works on the selected objects.
void TMainForm::Frame3dCadActionGroupReleaseExecute() {
    if (Tkage* document = Document()) {
        GroupCommands::ReleaseGroupOf(*document, PointedOrThrow(PointedObjectIndex));
        RepaintActivePage();
    }
}

void TMainForm::Frame3dCadActionObjectReleaseExecute() {
    if (Tkage* document = Document()) {
        GroupCommands::ReleaseObject(*document, PointedOrThrow(PointedObjectIndex));
        RepaintActivePage();
    }
}

void TMainForm::Frame3dCadActionSelectGroupReleaseExecute() {
    if (Tkage* document = Document()) {
        GroupCommands::ReleaseGroupsOfSelected(*document);
        RepaintActivePage();
    }
}

} // namespace App
