#include "app/ui/qtsetup.h"

#include "cadview/ui/locussurface.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/picturelimit.h"
#include "core/ui/qtmessagesink.h"
#include "economics/ui/qtquotationbridge.h"
#include "economics/ui/qtquotationlibrary.h"
#include "graphs/ui/chartimageloader.h"
#include "localisation/ui/resourcestrings.h"
#include "platform/qt/qthttpget.h"
#include "sitetools/ui/mapbrowserentry.h"
#include "weather/ui/importlauncher.h"
#include "yield/ui/settingsdialogs.h"

#include <QApplication>

namespace App {

void InstallQtSetup(QApplication& app) {
    // Qt's own dialogs in the program's language; its standard texts (dialog
    // buttons, shortcut key names) from the resource strings, which win.
    InstallToolkitTranslations(&app);
    InstallResourceStringTranslator(&app);
    InstallQtProcessEventsHook();
    // Message dialogs asked for by the model are shown as message boxes from now on.
    Message::InstallQtMessageSink();
    // The weather import program is started as its own process.
    InstallQtWeatherImportLauncher();
    // Map-service requests go through Qt Network; the weather database's
    // region map opens the map browser.
    Platform::Http::InstallQtHttpGet();
    Cad::DraftPicture::InstallQtMapBrowser();
    // Every picture reader shares one limit on the decoded size.
    ApplyPictureLimit();
    // Pictures placed on charts are decoded through Qt.
    InstallQtChartImageLoader();
    // One-day loci are traced into Qt images.
    InstallQtLocusSurfaces();
    // The yield settings and calculation period dialogs.
    InstallQtYieldSettingsDialogs();
    // The quotation library's dialog and pages, and the bridge's file dialogs and printing.
    Quotation::Ui::InstallQtQuotationLibrary();
    Economy::InitialCost::InstallQtQuotationBridge();
}

} // namespace App
