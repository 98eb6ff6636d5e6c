/*
 * Hands the document three callbacks that each build a form on the stack, fill it from the
 * argument struct, run it modally and return its result code. The document can so open the dialogs
 * without knowing the form classes. The callbacks outlive this call, so they hold copies of the
 * colour source and the plan editors and a guarded pointer to the owner.
 */
#include "sitetools/ui/installsitedialogs.h"

#include "core/colorsetting.h"
#include "document/kage.h"
#include "model/site.h"
#include "sitetools/siteaccess.h"
#include "model/cadtype.h"
#include "sitetools/ui/formdirectionsetting.h"
#include "sitetools/ui/formsectionsetting.h"
#include "sitetools/ui/formsitesetting.h"

#include <QPointer>

void InstallSiteDialogs(Tkage& document, QWidget* owner,
                        std::function<const TColorSetting*()> colours, TSitePlanEditors plans) {
    TDocumentDialogs& dialogs = document.Dialogs;
    // Becomes null if the owner is destroyed first; a dialog opened after that simply has no
    // parent.
    QPointer<QWidget> parent(owner);
    // Asked anew at each opening. A missing function and a null result both give the default
    // scheme.
    const auto scheme = [colours] {
        const TColorSetting* c = colours ? colours() : nullptr;
        return c ? *c : TColorSetting();
    };
    dialogs.AzimuthDialog = [parent](TAzimuthDialogArgs& args) {
        TFormDirectionSetting form(parent, args.Azimuth);
        const int result = form.ShowModal();
        // Only result 1 writes back; otherwise the azimuth and caption stay as the caller passed
        // them.
        if (result == 1) {
            args.Azimuth = form.GetValue();
            args.Caption = form.windowTitle().toStdString();
        }
        return result;
    };
    dialogs.SiteDialog = [parent, scheme, plans](TSiteDialogArgs& args) {
        TCadManager& model = args.Document.GetCadManager();
        TSiteAccess sites(&model);
        // The form keeps a pointer to sites, which is declared first and therefore destroyed after
        // it.
        TFormSiteSetting form(parent, &sites);
        if (plans.Site) {
            Tkage& document = args.Document;
            form.PlanEditor = [&document, editor = plans.Site](const Tsikiti& site,
                                                               TFusezu& plan) {
                return editor(document, site, plan);
            };
        }
        form.SetColorSetting(scheme());
        form.SetViewInfo(model.GetView());
        form.SetCurrentIndex(args.Index);
        form.setWindowTitle(QString::fromStdString(Tsikiti::GetDefaultName()));
        return form.ShowModal();
    };
    dialogs.SectionDialog = [parent, scheme, plans](TSectionDialogArgs& args) {
        Tkage& document = args.Document;
        // One copy serves both the locate screen and the form, so the two show the same scheme.
        const TColorSetting colours = scheme();
        TLocateScreen locate(document.GetViewSetting(), colours, args.MainWindowBounds);
        TFormSectionSetting form(parent, &locate, args.Modules, &document);
        if (plans.Section) {
            form.PlanEditor = [&document, modules = args.Modules, editor = plans.Section](
                                  const Cad::TSection& section, TFusezu& plan,
                                  std::vector<int>& indices) {
                return editor(document, section, modules, plan, indices);
            };
        }
        form.SetColorSetting(colours);
        form.SetViewInfo(document.GetCadManager().GetView());
        form.SetCurrentIndex(args.Index);
        form.setWindowTitle(
            QString::fromStdString(Cad::Object::GetTypeName(TCadType(CAD_SECTION))));
        return form.ShowModal();
    };
}
