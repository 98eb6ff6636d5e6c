/*
 * Runs one modal edit of a site's outline in the building plan editor, with the controls for other
 * items hidden. The constructor makes a host building from the site and CustomizeEditor strips the
 * editor down; EditSitePlan then shows it and copies the plan out only on OK.
 */
#include "roofplan/ui/formsiteplan.h"

#include "localisation/transstring.h"
#include "roofplan/planconfirm.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"

#include <QAction>
#include <QDialog>
#include <QToolButton>

namespace Cad::Fusezu {

namespace {
namespace formsiteplan_detail {

// Gives the same text to each named action; a name the window does not have is skipped.
void SetActionTexts(QWidget& window, const std::vector<const char*>& names,
                    const std::string& text) {
    for (const char* name : names) {
        if (auto* action = window.findChild<QAction*>(QString::fromUtf8(name))) {
            action->setText(QString::fromStdString(text));
        }
    }
}

} // namespace formsiteplan_detail
} // namespace

TFormSitePlan::TFormSitePlan(const Tsikiti& site, const TFusezu_info& settings,
                             const std::vector<const TDraftPicture*>& pictures) {
    const TInputInfoForBuilding info = SitePlanInput(settings, pictures);
    const Tbuild building = MakeSiteBuilding(site);
    // The editor receives the addresses of modules_ and hours_. Both are declared before editor_,
    // so they are constructed before it and destroyed after it; keep that order.
    editor_ = std::make_unique<TFsz_Input_Bil_frm>(nullptr, building, &modules_, info, &hours_);
    CustomizeEditor(*editor_);
}

// Defined here because deleting the editor through unique_ptr needs its complete type, which the
// header only forward-declares.
TFormSitePlan::~TFormSitePlan() = default;

void TFormSitePlan::CustomizeEditor(TFsz_Input_Bil_frm& editor) {
    const auto& strings = Translation::Texts();
    // Only the outline is drawn: no roof shapes, arrays, obstacles or angle.
    editor.KeepHidden(
        {"Panel_fusezu_dodai", "Panel_Module",      "Panel_muki",        "tbt_module",
         "tbt_demado",         "tbt_entotu",        "tbt_shogai",        "Menu_module_input",
         "Menu_demado_input",  "Menu_entotu_input", "Menu_shogai_input", "Menu_kill_module",
         "Menu_kill_demado",   "Menu_kill_entotu",  "Menu_kill_shogai",  "Menu_disp_module",
         "Menu_disp_shogai",   "Menu_disp_mdlarea", "Menu_module",       "Menu_yane"});
    editor.SetCaption(strings.FormSiteSetting.FormPlanInput);
    // The roof tool draws the site; its button shows its name as text.
    if (auto* roof = editor.findChild<QToolButton*>(QStringLiteral("tbt_yane"))) {
        roof->setToolTip(QString::fromStdString(strings.Items.Site));
        roof->setText(QString::fromStdString(strings.Items.Site));
    }
    // The three menu entries take their text from FormSitePlan.Site, while the button and the roof
    // name use Items.Site.
    formsiteplan_detail::SetActionTexts(
        editor, {"Menu_yane_input", "Menu_kill_yane", "Menu_disp_yane"}, strings.FormSitePlan.Site);
    // Deleting the outline takes nothing else with it: never asked.
    editor.Editor().SetConfirm(new TConfirmSitePlan);
    editor.Editor().SetRoofName(strings.Items.Site);
}

int TFormSitePlan::ShowModal() {
    // Closing the window counts as Cancel, since exec then does not return Accepted.
    return editor_->exec() == QDialog::Accepted ? 1 : 2;
}

TFusezu TFormSitePlan::GetPlan() const {
    return editor_->Building().Plan;
}

std::unique_ptr<TFormSitePlan> CreateForm(const TFormSitePlanMaker& maker) {
    return std::make_unique<TFormSitePlan>(maker.GetSite(), maker.GetSettings(),
                                           maker.GetPictures());
}

int EditSitePlan(const TFormSitePlanMaker& maker, TFusezu& plan) {
    const std::unique_ptr<TFormSitePlan> form = CreateForm(maker);
    const int result = form->ShowModal();
    if (result == 1) {
        // Copied before the form, and the editor with it, is destroyed at the end of this
        // function.
        plan = form->GetPlan();
    }
    return result;
}

} // namespace Cad::Fusezu
