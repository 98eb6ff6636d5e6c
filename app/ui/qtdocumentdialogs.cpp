/*
 * Connects a project document's dialog entry points to Qt forms. InstallDocumentDialogs stores
 * callbacks in the document; when one runs, it opens its form on the values in its arguments and
 * reports the outcome as a result code. Where a form is built here and its values are copied back,
 * that happens after acceptance. Plan editors are passed on to the installers of the object, site
 * and section dialogs. The callbacks hold references to the core and, in part, to the document, so
 * both must outlive them.
 */
#include "app/ui/qtdocumentdialogs.h"

#include "app/applicationcore.h"
#include "document/documentdialogs.h"
#include "document/kage.h"
#include "document/ui/entityeditor.h"
#include "electrical/ui/circuitconfigfrm.h"
#include "facility/ui/formfacilityinformation.h"
#include "reports/ui/reportlibrarycalls.h"
#include "iv/ui/ivparameterfrm.h"
#include "model/build.h"
#include "model/house.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "model/section.h"
#include "model/setubi.h"
#include "model/site.h"
#include "roofplan/ui/formsectionplan.h"
#include "roofplan/ui/formsiteplan.h"
#include "roofplan/ui/fszinputfrm.h"
#include "platform/locale.h"
#include "wizard/ui/cadwizardfrm.h"
#include "roofplan/ui/planinputs.h"
#include "sitetools/ui/formdraftpictureeditor.h"
#include "shading/ui/zuzihandanfrm.h"
#include "sitetools/ui/installsitedialogs.h"
#include "weather/ui/zuzisetubiform.h"
#include "yield/ui/wattsetteifrm.h"

#include <memory>

namespace App {

namespace {

// The result codes of the dialog callbacks. QDialog::Rejected is 0, so the value of exec() cannot
// be returned as it is and is translated to one of these.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kFacilityTemplateKind = 9;

} // namespace

// Some callbacks stored in the document also capture it by reference. Copying them into another
// document would leave them working on this one, so each document needs its own call.
void InstallDocumentDialogs(Tkage& document, TApplicationCore& core, QWidget* owner) {
    TDocumentDialogs& dialogs = document.Dialogs;
    // The core's calculator and engine are asked for at each use: File New
    // replaces them.
    InstallIVParameterDialog(document, [&core]() -> TIV* { return &core.GetIV(); }, owner);
    dialogs.CircuitDialog = [&core, owner](TCircuitDialogArgs& args) {
        return RunCircuitConfiguration(owner, args, core.GetIV(), core.GetWatt());
    };
    dialogs.SiteAndWeatherDialog = [&core, owner](TSetubiDialogArgs& args) {
        return EditSiteAndWeather(owner, core.GetWatt(), args.Setubi, &args.Caption) ? kOk
                                                                                     : kCancel;
    };
    // The mode is reduced to a flag: 0 gives false and other values true. Edited values reach args
    // through the callback, which holds args by reference and is therefore valid only during this
    // call. The result is passed on untranslated.
    dialogs.PowerSettingsDialog = [&core, owner](TSetubiDialogArgs& args) {
        return OpenPowerSettingsDialog(
            owner, args.Mode != 0, args.Setubi, core.GetWatt(),
            [&args](const Tsetubi& edited) { args.Setubi = edited; }, &args.Caption);
    };
    dialogs.FacilityDialog = [owner](TFacilityDialogArgs& args) {
        TFormFacilityInformation form(owner, args.Setubi, args.Information, args.CapacityText);
        // The report library reads the document's record: lend it the
        // dialog's values for the one report call.
        Tkage& document = args.Document;
        // Works on the document from args, not on the one given to the installer. The loan is a
        // named local so that it lasts until the report call has returned; as a temporary it would
        // end before the call. Values are read from the form at each press, so a print shows what
        // is entered at that moment, confirmed or not.
        const auto report = [&form, &document](void (*call)(int, bool)) {
            TFacilityRecordLoan loan(*document.FacilityInformation, form.GetFacilityInformation());
            call(kFacilityTemplateKind, false);
        };
        form.FOnPrint = [report](QWidget*) { report(&Report::Custom::PrintTemplateFile); };
        form.FOnPreview = [report](QWidget*) { report(&Report::Custom::PreviewTemplateFile); };
        const int result = form.exec() == QDialog::Accepted ? kOk : kCancel;
        // The title is read while the form still exists, and is handed back after a cancel too.
        // The edited values below are copied only on OK.
        args.Caption = form.windowTitle().toStdString();
        if (result == kOk) {
            args.Setubi = form.GetSetubi();
            args.Information = form.GetFacilityInformation();
        }
        return result;
    };
    // Only the caption and the result code are written back here; the form works directly with the
    // document and density it is given.
    dialogs.ShadeJudgementDialog = [owner](TShadeJudgementDialogArgs& args) {
        TZuzi_Zuzi_Handan_Frm form(owner, args.Document, args.Density);
        const int result = form.exec() == QDialog::Accepted ? kOk : kCancel;
        args.Caption = form.windowTitle().toStdString();
        return result;
    };
    document.EntityEditor = Zuzi::MakeEntityEditor(owner);
    TPlanEditors editors;
    // The editor starts from the user's plan settings and layout defaults,
    // read at each opening: the settings dialogs may have changed them.
    editors.House = [&core, &document](QWidget* parent, THouse& house, const Tpv* modules) {
        TFsz_Input_frm editor(parent, house, modules,
                              Cad::Fusezu::GetHouseInputInfo(core.DefaultPlanSettings,
                                                             core.HouseLayoutDefaults, document));
        if (editor.exec() != QDialog::Accepted) {
            return false;
        }
        house = editor.House();
        return true;
    };
    // The shade-free hours of the rack layout belong to the project and are
    // not stored: they live as long as its dialogs; a confirmed editor keeps
    // what its rack settings chose.
    auto hours = std::make_shared<int>(0);
    // Capturing the shared pointer by value keeps the number alive after the installer returns; a
    // captured reference to a local would dangle. It starts at 0 for each installation, and a
    // second building editor opens with the hours the previous one left.
    editors.Building = [&core, &document, hours](QWidget* parent, Tbuild& building,
                                                 const Tpv* modules) {
        TFsz_Input_Bil_frm editor(parent, building, modules,
                                  Cad::Fusezu::GetInputInfoForBuilding(
                                      core.DefaultPlanSettings, core.RackLayoutDefaults, document),
                                  hours.get());
        if (editor.exec() != QDialog::Accepted) {
            return false;
        }
        building = editor.Building();
        return true;
    };
    InstallObjectDialogs(document, owner, editors);
    dialogs.WizardDialog = [&core, &document, owner](TWizardDialogArgs& args) {
        // The wizard pointer is dereferenced further down, for the form and in both plan hooks, so
        // a null one ends here as a cancel.
        if (!args.Wizard) {
            return kCancel;
        }
        const Tpv* modules = args.Modules;
        const TCalcCADWizard* wizard = args.Wizard;
        TWizardFormHooks hooks;
        hooks.Locale = Platform::ActiveLocale();
        // A plan the editor has not set up yet takes the editor's defaults:
        // the wizard's module choice stands over them.
        hooks.EditHousePlan = [&core, &document, owner, modules, wizard](THouse& house) {
            // A copy, so the wizard's module choice shapes this one editor and the user's stored
            // layout defaults stay as they are.
            Tmdl_set_param layout = core.HouseLayoutDefaults;
            SetWizardModuleLayout(*wizard, layout);
            TFsz_Input_frm editor(owner, house, modules,
                                  Cad::Fusezu::GetHouseInputInfo(core.DefaultPlanSettings, layout,
                                                                 document));
            if (editor.exec() != QDialog::Accepted) {
                return false;
            }
            house = editor.House();
            return true;
        };
        // Unlike the building editor above, the hours come from the wizard by reference, not from
        // the number shared by the object dialogs.
        hooks.EditBuildingPlan = [&core, &document, owner, modules, wizard](Tbuild& building,
                                                                             int& hours) {
            Tmdl_set_param layout = core.RackLayoutDefaults;
            SetWizardModuleLayout(*wizard, layout);
            TFsz_Input_Bil_frm editor(owner, building, modules,
                                      Cad::Fusezu::GetInputInfoForBuilding(
                                          core.DefaultPlanSettings, layout, document),
                                      &hours);
            if (editor.exec() != QDialog::Accepted) {
                return false;
            }
            building = editor.Building();
            return true;
        };
        hooks.SaveSettings = [&core] { core.SaveSettings(); };
        // The form gets the address of the caller's row spacing hours, so args must stay alive
        // until exec() returns. The hooks are moved into the form and must not be used here
        // afterwards.
        TCADwizard_frm form(owner, &args.RowSpacingHours, args.Colors, modules, *args.Wizard,
                            core.GetWatt(), std::move(hooks));
        return form.exec() == QDialog::Accepted ? kOk : kCancel;
    };
    InstallDraftPictureEditor(document, owner);
    // The site and section plans open the building plan editor through its
    // adapters, on the user's plan settings and rack layout defaults.
    TSitePlanEditors sitePlans;
    // Uses the document passed at the call, not the one given to the installer. The site is const,
    // so a copy receives the plan being edited, and it must receive it before SetSite for the
    // maker to start from that plan.
    sitePlans.Site = [&core](Tkage& doc, const Tsikiti& site, TFusezu& plan) {
        const Cad::Fusezu::TInputInfo input = Cad::Fusezu::GetBuildingInputInfo(
            core.DefaultPlanSettings, core.RackLayoutDefaults, doc);
        Cad::Fusezu::TFormSitePlanMaker maker(core.DefaultPlanSettings, input.pictures);
        Tsikiti edited = site;
        edited.SetPlan(plan);
        maker.SetSite(edited);
        return Cad::Fusezu::EditSitePlan(maker, plan);
    };
    sitePlans.Section = [&core](Tkage& doc, const Cad::TSection& section, const Tpv* modules,
                                TFusezu& plan, std::vector<int>& indices) {
        const Cad::Fusezu::TInputInfo input = Cad::Fusezu::GetBuildingInputInfo(
            core.DefaultPlanSettings, core.RackLayoutDefaults, doc);
        // The rack settings' hours reach the project only after OK.
        Tsetubi settings = doc.GetSetubi();
        Cad::Fusezu::Section::TFormSectionPlanMaker::TParams params;
        params.Settings = core.DefaultPlanSettings;
        params.Layout = core.RackLayoutDefaults;
        params.Pictures = input.pictures;
        params.Modules = modules;
        params.Site = &settings;
        Cad::Fusezu::Section::TFormSectionPlanMaker maker(params);
        Cad::TSection edited(section);
        edited.SetPlan(plan);
        maker.SetSection(edited);
        const int result = Cad::Fusezu::Section::EditSectionPlan(maker, plan, indices);
        // Only noonOffset is carried over; other changes to the local settings are dropped. If the
        // project has 0 and the editor leaves 1, then 1 is stored after OK; if both are equal,
        // SetSetubi is not called. The project's settings are read afresh so that their other
        // fields keep their current values.
        if (result == 1 && settings.noonOffset != doc.GetSetubi().noonOffset) {
            Tsetubi stored = doc.GetSetubi();
            stored.noonOffset = settings.noonOffset;
            doc.SetSetubi(stored);
        }
        return result;
    };
    // The colour setting is passed as a function that yields its address, so it is looked up when
    // needed and not copied at installation.
    InstallSiteDialogs(document, owner, [&core] { return &core.ColorSetting; }, sitePlans);
}

} // namespace App
