/*
 * Keeps a single map browser window and lends it to two callers, picture capture in mode 0 and the
 * region map in mode 1. Both get it from PrepareMapBrowser, which checks the service, creates or
 * rebinds the window and sets its mode and start view; they then run it modally, or explain why
 * there is none. Where VSM_WITH_WEBENGINE is 0 the window code drops out and the callers only show
 * the unavailable message.
 */
#include "sitetools/ui/mapbrowserentry.h"

#include "core/message.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "roofplan/draftpicture.h"
#include "sitetools/mapservice.h"
#include "weather/meteodbselection.h"

#include <QApplication>
#include <QCursor>

#if VSM_WITH_WEBENGINE
#include "sitetools/ui/formmapbrowser.h"
#endif

namespace Cad::DraftPicture {

namespace {

#if VSM_WITH_WEBENGINE
// No answer from the service: not set up, or not reached.
void ShowMapFailure() {
    Message::GetMessageSink().ShowMessage(MapServiceFailure(TMapServiceSettings::Load(), true),
                                          Message::mtWarning, {Message::mbOK});
}

// Hands out the pointer by reference, so PrepareMapBrowser can fill it and DestroyMapBrowser can
// reset it to null.
TMapBrowserForm*& TheForm() {
    static TMapBrowserForm* form = nullptr;
    return form;
}
#endif

} // namespace

bool MapBrowserAvailable() {
    return VSM_WITH_WEBENGINE != 0;
}

void ShowMapBrowserUnavailable() {
    Message::GetMessageSink().ShowMessage(UnescapeNewlines(Translation::Texts().MapBrowser.Unavailable),
                                          Message::mtInformation, {Message::mbOK});
}

TMapBrowserForm* PrepareMapBrowser(Tsetubi* site, double azimuth, int mode,
                                   const std::vector<std::string>& startView) {
#if VSM_WITH_WEBENGINE
    // Without every setting the window would open blank, or wait for a host
    // that is not there.
    if (!MapServiceNotSetUp(TMapServiceSettings::Load(), true).empty() ||
        !TMapServiceApi::IsValidKey()) {
        return nullptr;
    }
    TMapBrowserForm*& form = TheForm();
    if (!form) {
        form = new TMapBrowserForm(site, azimuth);
        // The static pointer never frees the window itself, so it is deleted when the application
        // is about to quit, while Qt is still up. Should the window be created a second time, a
        // second connection is harmless, since deleting null does nothing.
        if (qApp) {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { DestroyMapBrowser(); });
        }
    } else {
        form->SetSite(site, azimuth);
    }
    form->ApplyMode(mode);
    form->SetStartView(startView);
    return form;
#else
    (void)site;
    (void)azimuth;
    (void)mode;
    (void)startView;
    return nullptr;
#endif
}

void DestroyMapBrowser() {
#if VSM_WITH_WEBENGINE
    TMapBrowserForm*& form = TheForm();
    delete form;
    form = nullptr;
#endif
}

bool CaptureMapPicture(Tsetubi* site, double azimuth, const std::vector<std::string>& startView,
                       TDraftPicture& picture, bool& accepted) {
    // Cleared first, so each early return leaves it false. A true result with accepted still false
    // means the user closed the window without taking a picture.
    accepted = false;
    if (!MapBrowserAvailable()) {
        ShowMapBrowserUnavailable();
        return false;
    }
#if VSM_WITH_WEBENGINE
    // The wait cursor covers only the preparation; it is restored before a message or the window
    // appears, which would otherwise show it too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMapBrowserForm* form = PrepareMapBrowser(site, azimuth, 0, startView);
    QApplication::restoreOverrideCursor();
    if (!form) {
        ShowMapFailure();
        return false;
    }
    if (form->exec() == Message::mrOk) {
        picture.Assign(form->Picture());
        accepted = true;
    }
#else
    (void)site;
    (void)azimuth;
    (void)startView;
    (void)picture;
#endif
    return true;
}

void InstallQtMapBrowser() {
    // Returning true tells the caller that the matter is dealt with, even if only by a message;
    // false leaves the message to the caller.
    Meteo::SetRegionMapOpener([](Tsetubi& setubi, const std::vector<std::string>& view) {
        if (!MapBrowserAvailable()) {
            ShowMapBrowserUnavailable();
            return true;
        }
#if VSM_WITH_WEBENGINE
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TMapBrowserForm* form = PrepareMapBrowser(&setubi, 0.0, 1, view);
        QApplication::restoreOverrideCursor();
        if (!form) {
            // The service not set up is said here; the caller says the server was not reached.
            const std::string notSetUp = MapServiceNotSetUp(TMapServiceSettings::Load(), true);
            // PrepareMapBrowser returns null for either of two reasons, so the settings are read
            // again to tell them apart: an empty text means they are complete and the key check
            // refused.
            if (notSetUp.empty()) {
                return false;
            }
            Message::GetMessageSink().ShowMessage(notSetUp, Message::mtWarning, {Message::mbOK});
            return true;
        }
        form->exec();
#else
        (void)setubi;
        (void)view;
#endif
        return true;
    });
}

} // namespace Cad::DraftPicture
