/*
 * Runs one modal plan edit on a building made from a section and reports what became of its module
 * arrays. The constructor builds the editor and CustomizeEditor renames and trims its controls;
 * ShowModal then runs it and fills the index map. EditSectionPlan drives that sequence and copies
 * the results out only on OK.
 */
#include "roofplan/ui/formsectionplan.h"

#include "core/textutil.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/setubi.h"
#include "roofplan/planconfirm.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"

#include <QAction>
#include <QDialog>
#include <QToolButton>

namespace Cad::Fusezu::Section {

// The map is empty until ShowModal has run, so take a result after it.
TFormSectionPlan::TResult::TResult(const TFormSectionPlan& form)
    : Plan(form.editor_->Building().Plan), Indices(form.indices_) {}

TFormSectionPlan::TFormSectionPlan(const TParams& params) {
    const TInputInfo input(params.Settings, params.Layout, params.Pictures);
    const TInputInfoForBuilding info(input, params.Site);
    const Tbuild building = MakeSectionBuilding(params.Section);
    // The editor gets the address of noonOffset, not its value, so a non-null Site must outlive
    // this form.
    editor_ = std::make_unique<TFsz_Input_Bil_frm>(
        nullptr, building, params.Modules, info, params.Site ? &params.Site->noonOffset : nullptr);
    // The rack settings name their outline margin for sections.
    editor_->SetRackDialogMode(2);
    CustomizeEditor(*editor_);
}

// Defined here because the header only forward-declares the editor type, and unique_ptr needs the
// complete type to delete it.
TFormSectionPlan::~TFormSectionPlan() = default;

void TFormSectionPlan::CustomizeEditor(TFsz_Input_Bil_frm& editor) {
    const auto& strings = Translation::Texts();
    // Racks, no-install areas and the object angle stay; no roof shapes,
    // dormers or structures.
    editor.KeepHidden({"Panel_fusezu_dodai", "tbt_demado", "tbt_entotu", "Menu_demado_input",
                       "Menu_entotu_input", "Menu_kill_demado", "Menu_kill_entotu", "Menu_yane"});
    if (editor.Panel_muki) {
        editor.Panel_muki->show();
    }
    editor.SetCaption(strings.FormSectionSetting.FormPlanInput);
    const std::string name = Cad::Object::GetTypeName(TCadType(CAD_SECTION));
    if (auto* roof = editor.findChild<QToolButton*>(QStringLiteral("tbt_yane"))) {
        roof->setToolTip(QString::fromStdString(name));
        roof->setText(QString::fromStdString(name));
    }
    for (const char* item : {"Menu_yane_input", "Menu_kill_yane", "Menu_disp_yane"}) {
        if (auto* action = editor.findChild<QAction*>(QString::fromUtf8(item))) {
            // Qt reads the ampersand as marking S as the menu mnemonic.
            action->setText(QString::fromStdString(name + "(&S)"));
        }
    }
    editor.Editor().SetConfirm(
        new TConfirmPlan(UnescapeNewlines(strings.FormSectionSetting.Confirm)));
    editor.Editor().SetRoofName(name);
}

int TFormSectionPlan::ShowModal() {
    // The arrays must be collected before exec, which changes the plan in place. With three arrays
    // and the middle one deleted, the map is 0, -1, 1.
    const std::vector<int64_t> before = CollectArrays(editor_->Building().Plan);
    const int result = editor_->exec() == QDialog::Accepted ? 1 : 2;
    indices_ = MapArrayIndices(before, CollectArrays(editor_->Building().Plan));
    return result;
}

std::unique_ptr<TFormSectionPlan> CreateForm(const TFormSectionPlanMaker& maker) {
    const TFormSectionPlanMaker::TParams& p = maker.GetParams();
    TFormSectionPlan::TParams params;
    params.Section = maker.GetSection();
    params.Settings = p.Settings;
    params.Layout = p.Layout;
    params.Pictures = p.Pictures;
    params.Modules = p.Modules;
    params.Site = p.Site;
    return std::make_unique<TFormSectionPlan>(params);
}

int EditSectionPlan(const TFormSectionPlanMaker& maker, TFusezu& plan, std::vector<int>& indices) {
    const std::unique_ptr<TFormSectionPlan> form = CreateForm(maker);
    const int result = form->ShowModal();
    if (result == 1) {
        // The copies are taken while the form still owns the editor; both go when this function
        // returns.
        const TFormSectionPlan::TResult taken(*form);
        plan = taken.Plan;
        indices = taken.Indices;
    }
    return result;
}

} // namespace Cad::Fusezu::Section
