#pragma once
// The map browser window: the map page in an embedded browser, a place
// search, and either the capture of the framed map as a picture underlay
// (picture mode) or the map centre as the site's position (location mode).
// The rules live in Cad::DraftPicture::TMapBrowser; the window shows the page
// and runs them on it. The capture downloads on a worker thread with its own
// HTTP client; its end comes back to the window by a queued call.
//
// The browser is Qt WebEngine; a program built without it has the window
// with an empty place for the map, and its entry points
// (sitetools/ui/mapbrowserentry.h) say that the map is unavailable.

#include "roofplan/draftpicture.h"
#include "sitetools/mapbrowser.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QVariant>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Tsetubi;

namespace Cad::DraftPicture {

class TCaptureThread;
class TWebMapPage;

class TMapBrowserForm : public QDialog {
    Q_OBJECT
public:
    TMapBrowserForm(Tsetubi* site, double azimuth);
    ~TMapBrowserForm() override;

    // Rebinds the window to a site; the page is not ready until shown again.
    void SetSite(Tsetubi* site, double azimuth);
    // 0 picture mode, 1 location mode; other values change nothing.
    void ApplyMode(int mode);
    void SetStartView(const std::vector<std::string>& view) { model_.startView = view; }

    TMapBrowser& Model() { return model_; }
    // The captured picture, placed and scaled, after a result of 1.
    const TDraftPicture& Picture() const { return picture_; }
    IMapPage* Page();
    bool PageReady() const { return model_.pageReady; }
    bool CaptureRunning() const { return captureThread_ != nullptr; }
    // Blocks until a running capture's download has ended (its end is still
    // handed to the window by the queued call).
    void WaitForCapture();
    const std::string& PageFile() const { return pageFile_; }
    // Runs a script on the page and waits for its value.
    QVariant RunScript(const QString& script);

    QWidget* Browser;
    QLabel* LabelGuide;
    QLineEdit* EditLocation;
    QPushButton* ButtonMove;
    QLabel* LabelLatTitle;
    QLabel* LabelLat;
    QLabel* LabelLngTitle;
    QLabel* LabelLng;
    QLabel* LabelAddressTitle;
    QLabel* LabelAddress;
    QPushButton* ButtonCapture;
    QPushButton* ButtonChangeLocation;
    QPushButton* ButtonDecideLocation;
    QPushButton* ButtonCancel;
    QTimer* GeocodingTimer;

    void ButtonMoveClick();
    void ButtonCaptureClick();
    void ButtonChangeLocationClick();
    void GeocodingTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void MoveToLocation(bool changeZoom);
    void SetButtonsEnabled(bool enabled);
    void CaptureThreadTerminate();
    void BrowserDocumentComplete(bool ok);
    void RemovePageFile();
    void SetHooks(bool installed);

    TMapBrowser model_;
    TDraftPicture picture_;
    std::unique_ptr<TWebMapPage> page_;
    std::string pageFile_;
    TCaptureThread* captureThread_ = nullptr;
    bool cancelCapture_ = false;
    bool polling_ = false;
    bool hooked_ = false;
    QElapsedTimer searchClock_;
};

} // namespace Cad::DraftPicture
