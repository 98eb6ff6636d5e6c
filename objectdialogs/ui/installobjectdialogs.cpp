/*
 * Fills the closures of a document's Dialogs so that document code can open the Qt object dialogs
 * knowing only an argument struct and a result code. Each closure builds its form on the stack,
 * hands it the arguments, runs it modally and drops it on return. The edits themselves travel
 * through the document reference given to the form, not through the return value. The name prompt
 * is the exception: it returns text, and passes kinds it does not know to the prompt that was
 * there before.
 */
#include "objectdialogs/ui/installobjectdialogs.h"

#include "core/ui/setnamefrm.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/zuzipanelfrm.h"
#include "objectdialogs/ui/zuzipolyfrm.h"
#include "objectdialogs/ui/zuzitettofrm.h"
#include "objectdialogs/ui/zuzitreefrm.h"
#include "objectdialogs/ui/zuzifreefrm.h"
#include "objectdialogs/ui/zuzihanshamonifrm.h"
#include "objectdialogs/ui/zuzibillfrm.h"
#include "objectdialogs/ui/zuzihousefrm.h"
#include "objectdialogs/ui/formskyline.h"

#include <QPointer>

#include <algorithm>

#include <string>
#include <vector>

namespace {
namespace installobjectdialogs_detail {

// The codes are 1 and 2, while a rejected QDialog yields 0, so the closures translate the result
// of exec instead of returning it directly.
constexpr int kInstallOk = 1;
constexpr int kInstallCancel = 2;

// Serves the forms whose constructor takes owner, colours and document in that order; forms that
// also need the modules are built by hand below. The new name must be set before exec, because a
// frame dialog reads it during its first show when the document has no object of the kind yet.
template <class TForm> int RunObjectForm(QWidget* owner, TObjectDialogArgs& args) {
    TForm form(owner, args.Colors, args.Document);
    form.FNewName = args.NewName;
    return form.exec() == QDialog::Accepted ? kInstallOk : kInstallCancel;
}

std::vector<std::string> NamesOfKind(const Tkage& document, int cadType) {
    std::vector<std::string> names;
    for (const Tbuttai* object : ObjectDialogs::DocumentObjectsOfKind(document, cadType)) {
        names.push_back(object->Name);
    }
    return names;
}

} // namespace installobjectdialogs_detail
} // namespace

using namespace installobjectdialogs_detail;

void InstallObjectDialogs(Tkage& document, QWidget* owner, TPlanEditors editors) {
    TDocumentDialogs& dialogs = document.Dialogs;
    // The closures live in the document and can outlast the owner widget. QPointer turns null when
    // the widget is destroyed, so a later dialog then opens without a parent instead of using a
    // dangling pointer.
    QPointer<QWidget> parent(owner);
    dialogs.HouseDialog = [parent, editor = editors.House](TObjectDialogArgs& args) {
        TZuzi_House_frm form(parent, args.Modules, args.Colors, args.Document);
        form.FNewName = args.NewName;
        // Without an editor the form gets no plan editor callback at all, rather than one wrapping
        // an empty std::function, which would throw when called.
        if (editor) {
            TZuzi_House_frm* dialog = &form;
            const Tpv* modules = args.Modules;
            // The callback captures the address of the local form, which is valid only because the
            // form owns the callback and exec returns before the form goes. Passing the form as
            // owner puts the plan editor over this dialog, not over the main window.
            form.SetPlanEditor(
                [editor, dialog, modules](THouse& house) { return editor(dialog, house, modules); });
        }
        return form.exec() == QDialog::Accepted ? kInstallOk : kInstallCancel;
    };
    dialogs.PolyhedronDialog = [parent](TObjectDialogArgs& args) {
        return RunObjectForm<TZuzi_Poly_frm>(parent, args);
    };
    dialogs.TowerDialog = [parent](TObjectDialogArgs& args) {
        return RunObjectForm<TZuzi_Tetto_frm>(parent, args);
    };
    dialogs.TreeDialog = [parent](TObjectDialogArgs& args) {
        return RunObjectForm<TZuzi_Tree_frm>(parent, args);
    };
    dialogs.PanelDialog = [parent](TObjectDialogArgs& args) {
        TZuzi_Panel_frm form(parent, args.Colors, args.Modules, args.Document);
        form.FNewName = args.NewName;
        return form.exec() == QDialog::Accepted ? kInstallOk : kInstallCancel;
    };
    dialogs.FreeShapeDialog = [parent](TObjectDialogArgs& args) {
        return RunObjectForm<TZuzi_Free_frm>(parent, args);
    };
    dialogs.BuildingDialog = [parent, editor = editors.Building](TObjectDialogArgs& args) {
        TZuzi_Bill_frm form(parent, args.Colors, args.Document, args.Modules);
        form.FNewName = args.NewName;
        if (editor) {
            TZuzi_Bill_frm* dialog = &form;
            const Tpv* modules = args.Modules;
            form.SetPlanEditor([editor, dialog, modules](Tbuild& building) {
                return editor(dialog, building, modules);
            });
        }
        return form.exec() == QDialog::Accepted ? kInstallOk : kInstallCancel;
    };
    dialogs.CheckAreaDialog = [parent](TCheckAreaDialogArgs& args) {
        TZuzi_Hansha_moni_frm form(parent, args.Colors, args.Areas, args.Document);
        // This result goes back as the form gives it, without the mapping to 1 and 2 used for the
        // object dialogs.
        return form.ShowModal();
    };
    dialogs.SkylineDialog = [parent](TObjectDialogArgs& args) {
        TFormSkyline form(parent, args.Colors, &args.Document);
        if (!args.NewName.empty()) {
            form.SetInitialName(args.NewName);
        }
        // A negative index selects the first entry: -1 becomes 0, while 3 stays 3.
        form.Select(std::max(0, args.Index));
        return form.ShowModal() == 1 ? kInstallOk : kInstallCancel;
    };
    // The earlier prompt is copied before the member is overwritten. Reading the member inside the
    // new closure instead would make it call itself for every kind it does not handle.
    auto other = dialogs.NamePrompt;
    dialogs.NamePrompt = [parent, other](TObjectDialogKind kind, const Tkage& doc) {
        const auto& items = Translation::TransString().GetVesmiraIni()->Items;
        std::string base;
        int cadType = 0;
        if (kind == TObjectDialogKind::Polyhedron) {
            base = items.Poly;
            cadType = CAD_POLYHEDRON;
        } else if (kind == TObjectDialogKind::Tower) {
            base = items.Tetto;
            cadType = CAD_TETTO;
        } else if (kind == TObjectDialogKind::Tree) {
            base = items.Tree;
            cadType = CAD_TREE;
        } else if (kind == TObjectDialogKind::Panel) {
            base = items.Array;
            cadType = CAD_PANEL;
        } else if (kind == TObjectDialogKind::FreeShape) {
            base = items.Free;
            cadType = CAD_FREE;
        } else if (kind == TObjectDialogKind::Building) {
            base = items.Building;
            cadType = CAD_BUILDING;
        } else if (kind == TObjectDialogKind::House) {
            base = items.House;
            cadType = CAD_HOUSE;
        } else if (kind == TObjectDialogKind::Skyline) {
            base = items.Skyline;
            cadType = CAD_SKYLINE;
        } else {
            // With no earlier prompt the answer is an empty string, the same as a cancelled name
            // dialog.
            return other ? other(kind, doc) : std::string();
        }
        // The names in use are gathered on each call, so objects added or renamed since
        // installation are taken into account.
        TZuzi_Set_Name_frm form(parent, std::string(), 1, base, NamesOfKind(doc, cadType));
        return RunNameDialog(form);
    };
}
