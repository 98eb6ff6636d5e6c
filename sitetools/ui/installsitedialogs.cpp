#include "sitetools/ui/installsitedialogs.h"

#include "document/kage.h"
#include "sitetools/ui/formdirectionsetting.h"

#include <QPointer>

void InstallSiteDialogs(Tkage& document, QWidget* owner) {
    TDocumentDialogs& dialogs = document.Dialogs;
    QPointer<QWidget> parent(owner);
    dialogs.AzimuthDialog = [parent](TAzimuthDialogArgs& args) {
        TFormDirectionSetting form(parent, args.Azimuth);
        const int result = form.ShowModal();
        if (result == 1) {
            args.Azimuth = form.GetValue();
            args.Caption = form.windowTitle().toStdString();
        }
        return result;
    };
}
