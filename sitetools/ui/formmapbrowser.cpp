/*
 * Shows a map page in an embedded browser, searches places on it, and either captures the map as a
 * picture or takes a location for the site. Each show writes a page file, loads it and deletes it
 * once loading ends; from then on the model reads and writes the page's form through small
 * scripts. Searches are polled by a timer, while a capture downloads on a worker thread and comes
 * back through a queued signal. Both block the buttons and show the wait cursor meanwhile. All
 * ways of closing go through done(), which stops the search, disowns a running capture and removes
 * the key filter.
 */
#include "sitetools/ui/formmapbrowser.h"

#include "core/message.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/setubi.h"
#include "platform/http.h"
#include "sitetools/mapservice.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#if VSM_WITH_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace Cad::DraftPicture {

namespace {

#if VSM_WITH_WEBENGINE
// A script text literal of any text.
QString ScriptLiteral(const std::string& text) {
    const QString value = QString::fromStdString(text);
    QString out = "\"";
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == ' ' || u == '_' || u == '.' || u == '-' || u == '%') {
            out += c;
        } else {
            out += QString("\\u%1").arg(u, 4, 16, QChar('0'));
        }
    }
    return out + "\"";
}
#endif

#if VSM_WITH_WEBENGINE
// Only the page file may be shown: links and scripts cannot lead away from
// it, and it opens no windows.
class TMapWebPage : public QWebEnginePage {
public:
    explicit TMapWebPage(QObject* parent) : QWebEnginePage(parent) {}
    // The one address the main frame may load. It has to be set before the view's load() call, or
    // that load is refused as well.
    QUrl allowed;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // Frames inside the page may load other addresses; only the main frame is held to the page
        // file.
        return !isMainFrame || url == allowed;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    // Drops the page's alerts, so no message box of the browser can hold up the window.
    void javaScriptAlert(const QUrl&, const QString&) override {}
};
#endif

void ShowWarning(const std::string& text) {
    Message::GetMessageSink().ShowMessage(UnescapeNewlines(text), Message::mtWarning,
                                          {Message::mbOK});
}

// The two choices of a location change as command links; 100, 101, or 2
// when the dialog is closed.
int AskLocationChangeDialog(QWidget* owner, const TLocationQuestion& q) {
    QDialog dialog(owner);
    dialog.setObjectName("TaskDialogLocation");
    dialog.setWindowTitle(QString::fromStdString(q.caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QString::fromStdString(q.text), &dialog);
    text->setObjectName("LabelText");
    layout->addWidget(text);
    int index = 0;
    for (const std::string& choice : {q.choice1, q.choice2}) {
        // The first line of a choice is the button's title, the rest its description: "Move\nKeeps
        // the zoom" has cut 4 and gives "Move" and "Keeps the zoom". Without a newline cut is
        // npos, the whole text is the title and the description stays empty.
        const size_t cut = choice.find('\n');
        auto* link = new QCommandLinkButton(
            QString::fromStdString(choice.substr(0, cut)),
            QString::fromStdString(cut == std::string::npos ? std::string() : choice.substr(cut + 1)),
            &dialog);
        link->setObjectName(index == 0 ? "CommandLink100" : "CommandLink101");
        const int result = 100 + index;
        QObject::connect(link, &QCommandLinkButton::clicked, &dialog,
                         [&dialog, result] { dialog.done(result); });
        layout->addWidget(link);
        ++index;
    }
    ApplyUiFont(&dialog);
    const int result = dialog.exec();
    // Escape and the close box end exec() with 0, which becomes 2 here.
    return result == 100 || result == 101 ? result : 2;
}

} // namespace

#if VSM_WITH_WEBENGINE
// The page's form "f" through the browser's script engine. Every call waits
// for its answer in a local event loop (at most a few seconds), so the rules
// read the page as if it were at hand.
class TWebMapPage : public IMapPage {
public:
    explicit TWebMapPage(QWebEnginePage* page) : page_(page) {}

    std::optional<std::string> GetValue(const std::string& name) override {
        // The script gives null when the form or the field is missing, and Run gives an invalid
        // value when no answer came. Both end as no value, whereas an empty field gives an empty
        // string.
        const QVariant v = Run("(function(){var f=document.forms['f'];var e=f&&f.elements[" +
                               ScriptLiteral(name) + "];return e?String(e.value):null;})()");
        if (!v.isValid() || v.isNull()) {
            return std::nullopt;
        }
        return v.toString().toStdString();
    }
    bool SetValue(const std::string& name, const std::string& value) override {
        // False stands for a missing field and also for an answer that did not come in time, since
        // an invalid QVariant converts to false.
        return Run("(function(){var f=document.forms['f'];var e=f&&f.elements[" +
                   ScriptLiteral(name) + "];if(!e)return false;e.value=" + ScriptLiteral(value) +
                   ";return true;})()")
            .toBool();
    }
    bool Click(const std::string& name) override {
        return Run("(function(){var f=document.forms['f'];var e=f&&f.elements[" +
                   ScriptLiteral(name) + "];if(!e)return false;e.click();return true;})()")
            .toBool();
    }
    // Any script, for the window's tests.
    QVariant Run(const QString& script) {
        // The page belongs to the view, not to this object; the QPointer turns null when it is
        // deleted, and scripts then give an empty result.
        if (!page_) {
            return {};
        }
        // Shared between this call and the callback. The callback holds only a weak reference, so
        // an answer that arrives after the wait was given up finds the state gone and is dropped.
        struct TState {
            QVariant result;
            bool done = false;
            QEventLoop loop;
        };
        auto state = std::make_shared<TState>();
        std::weak_ptr<TState> weak = state;
        page_->runJavaScript(script, [weak](const QVariant& v) {
            if (auto s = weak.lock()) {
                s->result = v;
                s->done = true;
                s->loop.quit();
            }
        });
        // The answer may already be here. Calling quit() on a loop that has not started has no
        // effect, so entering the loop then would wait out the full five seconds.
        if (!state->done) {
            // The loop is the timer's context object, so a timer still pending when the answer
            // comes first dies with the loop.
            QTimer::singleShot(5000, &state->loop, &QEventLoop::quit);
            // Clicks and keys are held back during the wait, but timers and queued signals still
            // run. Callers must therefore expect other methods of the window to be entered before
            // this returns.
            state->loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return state->result;
    }

private:
    QPointer<QWebEnginePage> page_;
};
#else
// Without a browser there is no page: nothing reads, nothing is written.
class TWebMapPage : public IMapPage {
public:
    std::optional<std::string> GetValue(const std::string&) override { return std::nullopt; }
    bool SetValue(const std::string&, const std::string&) override { return false; }
    bool Click(const std::string&) override { return false; }
    QVariant Run(const QString&) { return {}; }
};
#endif

// The download of one capture, on its own thread with its own client.
class TCaptureThread : public QThread {
public:
    TMapServiceApi::TStaticMapParameter parameters;
    TMapServiceSettings settings;
    TDraftPicture picture;
    bool success = false;

protected:
    void run() override {
        // Made inside run(), so the client is created, used and destroyed on the worker thread.
        const std::unique_ptr<Platform::Http::IHttpGet> http = Platform::Http::MakeHttpGet();
        success = TMapServiceApi::GetStaticMap(parameters, picture, settings, *http);
    }
};

TMapBrowserForm::TMapBrowserForm(Tsetubi* site, double azimuth) : QDialog(nullptr) {
    setObjectName("MapBrowserForm");
    model_.site = site;
    model_.azimuth = azimuth;
    // The model decides when the question is needed; the window only supplies the dialog for it.
    model_.AskLocationChange = [this](const TLocationQuestion& q) {
        return AskLocationChangeDialog(this, q);
    };
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

#if VSM_WITH_WEBENGINE
    auto* view = new QWebEngineView(this);
    auto* page = new TMapWebPage(view);
    // The page asks the service (and loads its map control) from a local file.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // FormShow casts the view's page back to TMapWebPage, so no other page class may be set here.
    view->setPage(page);
    page_ = std::make_unique<TWebMapPage>(page);
    connect(view, &QWebEngineView::loadFinished, this,
            [this](bool ok) { BrowserDocumentComplete(ok); });
    Browser = view;
#else
    Browser = new QWidget(this);
    page_ = std::make_unique<TWebMapPage>();
#endif
    Browser->setObjectName("Browser");
    Browser->setContextMenuPolicy(Qt::NoContextMenu);

    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        return l;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        // In a QDialog push buttons are auto default, and Enter in the search edit would then
        // press one of them besides starting the search.
        b->setAutoDefault(false);
        return b;
    };
    LabelGuide = label("LabelGuide", "地名や郵便番号、緯度経度を入力してください:");
    EditLocation = new QLineEdit(this);
    EditLocation->setObjectName("EditLocation");
    ButtonMove = button("ButtonMove", "移動");
    LabelLatTitle = label("LabelLatTitle", "緯度:");
    LabelLat = label("LabelLat", "");
    LabelLngTitle = label("LabelLngTitle", "経度:");
    LabelLng = label("LabelLng", "");
    LabelAddressTitle = label("LabelAddressTitle", "住所:");
    LabelAddress = label("LabelAddress", "");
    LabelAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelAddress->setTextFormat(Qt::PlainText); // the service's text, never markup
    ButtonCapture = button("ButtonCapture", "取り込み");
    ButtonChangeLocation = button("ButtonChangeLocation", "設置場所に反映する");
    ButtonDecideLocation = button("ButtonDecideLocation", "決定");
    ButtonCancel = button("ButtonCancel", "キャンセル");
    GeocodingTimer = new QTimer(this);
    GeocodingTimer->setObjectName("GeocodingTimer");
    // Ten polls a second; the timer is started by MoveToLocation, not here.
    GeocodingTimer->setInterval(100);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Browser, 1);
    auto* search = new QHBoxLayout;
    search->setContentsMargins(8, 0, 8, 0);
    search->addWidget(LabelGuide);
    search->addWidget(EditLocation, 1);
    search->addWidget(ButtonMove);
    layout->addLayout(search);
    auto* found = new QGridLayout;
    found->setContentsMargins(8, 0, 8, 0);
    found->addWidget(LabelLatTitle, 0, 0);
    found->addWidget(LabelLat, 0, 1);
    found->addWidget(LabelLngTitle, 0, 2);
    found->addWidget(LabelLng, 0, 3);
    found->addWidget(LabelAddressTitle, 1, 0);
    found->addWidget(LabelAddress, 1, 1, 1, 3);
    found->setColumnStretch(1, 1);
    found->setColumnStretch(3, 1);
    layout->addLayout(found);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    for (QPushButton* b : {ButtonCapture, ButtonChangeLocation, ButtonDecideLocation, ButtonCancel}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(ButtonMove, &QPushButton::clicked, this, [this] { ButtonMoveClick(); });
    connect(EditLocation, &QLineEdit::returnPressed, this, [this] { MoveToLocation(true); });
    connect(ButtonCapture, &QPushButton::clicked, this, [this] { ButtonCaptureClick(); });
    connect(ButtonChangeLocation, &QPushButton::clicked, this,
            [this] { ButtonChangeLocationClick(); });
    // Both buttons share one handler. ApplyMode shows only one of them at a time, and the handler
    // goes by the mode.
    connect(ButtonDecideLocation, &QPushButton::clicked, this,
            [this] { ButtonChangeLocationClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(GeocodingTimer, &QTimer::timeout, this, [this] { GeocodingTimerTimer(); });

    setMinimumSize(600, 400);
    resize(699, 562);
    ApplyUiFont(this);
    Translation::Translate("TMapBrowserForm", this);
    // Comes after the translation, so the title that belongs to the mode is the one that stays.
    ApplyMode(model_.mode);
}

// The worker has to be finished before it is deleted, because destroying a running QThread ends
// the program. If a download is still under way, the destructor blocks until it is over.
TMapBrowserForm::~TMapBrowserForm() {
    SetHooks(false);
    WaitForCapture();
    delete captureThread_;
    captureThread_ = nullptr;
    RemovePageFile();
    // The page goes before the view that holds it.
    page_.reset();
}

IMapPage* TMapBrowserForm::Page() {
    return page_.get();
}

QVariant TMapBrowserForm::RunScript(const QString& script) {
    return page_->Run(script);
}

// Only the model changes here. The search text and the page follow at the next show, and until
// that page has loaded pageReady keeps captures from starting.
void TMapBrowserForm::SetSite(Tsetubi* site, double azimuth) {
    model_.site = site;
    model_.azimuth = azimuth;
    model_.pageReady = false;
}

// Picture mode offers capture and change of location, location mode the single decide button. Any
// other number leaves title, buttons and the stored mode as they were.
void TMapBrowserForm::ApplyMode(int mode) {
    const auto& t = Translation::Texts().MapBrowser;
    if (mode == TMapBrowser::kPictureMode) {
        setWindowTitle(QString::fromStdString(t.MapBrowserFormImage));
        ButtonCapture->show();
        ButtonChangeLocation->show();
        ButtonDecideLocation->hide();
    } else if (mode == TMapBrowser::kLocationMode) {
        setWindowTitle(QString::fromStdString(t.MapBrowserFormLocation));
        ButtonCapture->hide();
        ButtonChangeLocation->hide();
        ButtonDecideLocation->show();
    } else {
        return;
    }
    model_.mode = mode;
}

// Blocks the caller until the download is over but leaves captureThread_ set; the result is
// handled later, when the queued finished signal is delivered.
void TMapBrowserForm::WaitForCapture() {
    if (captureThread_) {
        captureThread_->wait();
    }
}

void TMapBrowserForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not reload the page or clear the results.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TMapBrowserForm::FormShow() {
    const TMapServiceSettings settings = TMapServiceSettings::Load();
    model_.timeoutMs = settings.timeoutMs;
    // Without a site the search text of the previous show stays.
    if (model_.site) {
        EditLocation->setText(QString::fromStdString(
            FormatLatLng(model_.site->siteLatitude, model_.site->siteLongitude)));
    }
    EditLocation->setFocus();
    LabelLat->clear();
    LabelLng->clear();
    LabelAddress->clear();
    RemovePageFile();
    model_.pageReady = false;
    // The page text depends on the start view, the mode and the settings, so it is written anew at
    // each show. An empty name means there is no file: nothing is loaded and pageReady stays
    // false.
    pageFile_ = WriteMapPageFile(MakeMapPageText(model_.UsableStartView(), model_.mode, settings));
#if VSM_WITH_WEBENGINE
    if (!pageFile_.empty()) {
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(pageFile_));
        auto* view = static_cast<QWebEngineView*>(Browser);
        static_cast<TMapWebPage*>(view->page())->allowed = url;
        view->load(url);
    }
#endif
    SetHooks(true);
}

// Clearing the name makes repeated calls harmless, which matters because showing, the end of
// loading, closing and the destructor all call this.
void TMapBrowserForm::RemovePageFile() {
    if (!pageFile_.empty()) {
        QFile::remove(QString::fromStdString(pageFile_));
        pageFile_.clear();
    }
}

void TMapBrowserForm::BrowserDocumentComplete(bool ok) {
    // The file is needed only for loading, so it goes whether that succeeded or not.
    RemovePageFile();
    if (!ok) {
        return;
    }
    // Both writes wait in a local event loop, so pageReady is set only after them; a capture
    // cannot start before the size fields have been written.
    page_->SetValue("MapWidth", "640");
    page_->SetValue("MapHeight", "640");
    model_.pageReady = true;
}

// Override cursors form a stack: false pushes a wait cursor and true pops one. Calls must
// therefore come in pairs, since two pushes and one pop would leave the wait cursor showing.
void TMapBrowserForm::SetButtonsEnabled(bool enabled) {
    // Cancel stays enabled: the user can always leave a search that hangs.
    for (QPushButton* b : {ButtonMove, ButtonCapture, ButtonChangeLocation, ButtonDecideLocation}) {
        b->setEnabled(enabled);
    }
    if (enabled) {
        QApplication::restoreOverrideCursor();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TMapBrowserForm::ButtonMoveClick() {
    MoveToLocation(true);
}

// Starts a search, or restarts it when Enter is pressed during one. If the model declines the
// text, nothing changes. changeZoom is true for searches the user starts and false when the map
// merely follows a changed location.
void TMapBrowserForm::MoveToLocation(bool changeZoom) {
    // Read before the model's call, which may change it. On a restart the buttons are already
    // disabled, and a second wait cursor must not be pushed.
    const bool wasSearching = model_.searching;
    if (!model_.MoveToLocation(*page_, EditLocation->text().toStdString(), changeZoom)) {
        return;
    }
    // Poll gets the time since the latest start, so a restarted search has the whole timeout
    // again.
    searchClock_.start();
    GeocodingTimer->start();
    if (!wasSearching) {
        SetButtonsEnabled(false);
    }
}

void TMapBrowserForm::GeocodingTimerTimer() {
    // Poll may read the page, and that wait lets this timer fire again. One script may take up to
    // 5000 ms, during which some 50 ticks of 100 ms could come due; polling_ turns them away.
    if (polling_ || !model_.searching) {
        return;
    }
    polling_ = true;
    const TMapBrowser::TPoll poll = model_.Poll(*page_, static_cast<int>(searchClock_.elapsed()));
    polling_ = false;
    using TOutcome = TMapBrowser::TPollOutcome;
    if (poll.outcome == TOutcome::kWaiting) {
        return;
    }
    GeocodingTimer->stop();
    // Done before the outcome is shown, so the timeout warning does not appear under a wait
    // cursor.
    SetButtonsEnabled(true);
    switch (poll.outcome) {
    case TOutcome::kFound:
        LabelLat->setText(QString::fromStdString(poll.latitude));
        LabelLng->setText(QString::fromStdString(poll.longitude));
        LabelAddress->setText(QString::fromStdString(poll.address));
        break;
    case TOutcome::kNoAddress:
        // A point without an address clears the old address, which would otherwise stand beside
        // the new coordinates.
        LabelLat->setText(QString::fromStdString(poll.latitude));
        LabelLng->setText(QString::fromStdString(poll.longitude));
        LabelAddress->clear();
        break;
    case TOutcome::kNoPoint:
        // No point was found: the labels keep the previous result and no message appears.
        break;
    default:
        ShowWarning(Translation::Texts().MapBrowser.WarningTimeout);
    }
}

void TMapBrowserForm::ButtonChangeLocationClick() {
    const int answer = model_.ChangeLocation(*page_);
    // 100 and 101 are the two choices of the location question; with any other answer the window
    // stays open and unchanged.
    if (answer != 100 && answer != 101) {
        return;
    }
    // In picture mode the window stays open: the edit takes the model's location text and the map
    // moves there at its present zoom. In location mode the choice ends the dialog.
    if (model_.mode == TMapBrowser::kPictureMode) {
        EditLocation->setText(QString::fromStdString(model_.LocationText()));
        MoveToLocation(false);
    } else {
        done(Message::mrOk);
    }
}

void TMapBrowserForm::ButtonCaptureClick() {
    // One capture at a time, and none before the page's form is ready.
    if (!model_.pageReady || captureThread_) {
        return;
    }
    TMapServiceApi::TStaticMapParameter parameters;
    switch (model_.PrepareCapture(*page_, parameters)) {
    case TMapBrowser::TCaptureStart::kNotReady:
        return;
    case TMapBrowser::TCaptureStart::kTooBroad:
        Message::GetMessageSink().ShowMessage(
            UnescapeNewlines(Translation::Texts().MapBrowser.TooBroadToCapture), Message::mtInformation,
            {Message::mbOK});
        return;
    case TMapBrowser::TCaptureStart::kStart:
        break;
    }
    SetButtonsEnabled(false);
    // Has no parent: CaptureThreadTerminate deletes it, or the destructor if the window goes
    // first.
    auto* thread = new TCaptureThread;
    thread->parameters = parameters;
    thread->settings = TMapServiceSettings::Load();
    captureThread_ = thread;
    // Emitted on the worker; the window hears of it on its own thread.
    connect(thread, &QThread::finished, this, [this] { CaptureThreadTerminate(); },
            Qt::QueuedConnection);
    // Started last: the inputs are filled in and the signal is connected, so even a very short
    // download is not missed.
    thread->start();
}

void TMapBrowserForm::CaptureThreadTerminate() {
    TCaptureThread* thread = captureThread_;
    if (!thread) {
        return;
    }
    // finished is emitted from the worker just before it ends, so the thread may still be running
    // here. After wait() its results can be read and it can be deleted.
    thread->wait();
    // Must be cleared before done() is called below, because done() takes a set pointer for a
    // running capture and would mark it as cancelled.
    captureThread_ = nullptr;
    SetButtonsEnabled(true);
    // The dialog was closed during the download: the result is dropped without a picture, a second
    // done() or a warning.
    if (cancelCapture_) {
        cancelCapture_ = false;
    } else if (thread->success &&
               PlaceCapturedPicture(picture_, thread->picture, thread->parameters.distanceX,
                                    thread->parameters.distanceY, model_.azimuth)) {
        done(Message::mrOk);
    } else {
        // A failed download and a picture that could not be placed end in the same warning, and
        // the window stays open for another try.
        ShowWarning(Translation::Texts().MapBrowser.WarningTimeout);
    }
    delete thread;
}

// accept(), reject() and the close box all arrive here, so the tidying holds for each way out.
void TMapBrowserForm::done(int result) {
    // Closing does not wait for the worker. The flag tells CaptureThreadTerminate to discard
    // whatever the download still brings.
    if (captureThread_) {
        cancelCapture_ = true;
        captureThread_->requestInterruption();
    }
    // Called for every result, Cancel included; the model gets the address and the search text as
    // they stand.
    model_.StoreOnClose(LabelAddress->text().toStdString(), EditLocation->text().toStdString());
    if (GeocodingTimer->isActive()) {
        GeocodingTimer->stop();
    }
    // A disabled move button is the sign that a search or capture still has the buttons blocked
    // and the wait cursor up.
    if (!ButtonMove->isEnabled()) {
        SetButtonsEnabled(true);
    }
    SetHooks(false);
    // A page that never finished loading leaves no file behind.
    RemovePageFile();
    QDialog::done(result);
}

void TMapBrowserForm::SetHooks(bool installed) {
    // hooked_ makes repeated calls harmless: showing twice installs one filter, and the destructor
    // after done() removes nothing more. qApp is null once the application object is gone.
    if (installed == hooked_ || !qApp) {
        return;
    }
    hooked_ = installed;
    if (installed) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

// The browser's own keys (navigation, reload, open, print, find, its menus)
// do nothing in the map; in the search edit they work as usual.
bool TMapBrowserForm::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride ahead of KeyPress to ask whether the focus widget wants a key that
    // is also a shortcut. Both are filtered, so a blocked key acts neither as a shortcut nor as a
    // plain key.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return QDialog::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sits on the application and sees the events of all its objects, so other windows
    // and objects that are not widgets are passed over. With the focus in the search edit every
    // key goes through, so Escape closes the dialog there but does nothing on the map.
    if (!widget || widget->window() != this || QApplication::focusWidget() == EditLocation) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    bool swallow = false;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Menu:
    case Qt::Key_F5:
    case Qt::Key_F12:
        swallow = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Only the named modifier is tested, others may be held as well: Alt+Left is blocked and
        // plain Left goes on to the map. In the same way Ctrl+F and Ctrl+Shift+F are both blocked
        // below, while a plain F passes.
        swallow = (mods & Qt::AltModifier) != 0;
        break;
    case Qt::Key_F:
    case Qt::Key_L:
    case Qt::Key_N:
    case Qt::Key_O:
    case Qt::Key_P:
        swallow = (mods & Qt::ControlModifier) != 0;
        break;
    case Qt::Key_F10:
        swallow = (mods & Qt::ShiftModifier) != 0;
        break;
    default:
        break;
    }
    if (swallow) {
        event->accept();
        // Returning true ends the delivery, so neither the browser nor the dialog's own key
        // handling sees the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Cad::DraftPicture
