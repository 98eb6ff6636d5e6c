// The map browser window offscreen against the local server, with a map
// adapter of the test's own: the page's frame and cross, searches, the
// location mode of the weather database's region map and the capture.
#include "sitetools/ui/mapbrowserentry.h"

#if VSM_WITH_WEBENGINE

#include "core/programstate.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "core/tests/recordingsink.h"
#include "model/setubi.h"
#include "platform/qt/qthttpget.h"
#include "platform/tests/codepagescope.h"
#include "platform/tests/support/localhttpserver.h"
#include "sitetools/mapservice.h"
#include "sitetools/ui/formmapbrowser.h"
#include "weather/meteodbselection.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sitetools_formmapbrowser_test_file {

using namespace Cad::DraftPicture;
using TestSupport::THttpRoute;
using TestSupport::TLocalHttpServer;

// The adapter's map: a centre, a zoom level and an imagery, with the
// ground resolution of the usual web map projection.
const char* const kStubAdapter = R"JS(
var VsmMapAdapter = { create: function (container, o) {
  var m = { zoom: o.zoom, imagery: o.imagery, labels: !!o.showLabels, handlers: {}, pushpin: null,
            center: { latitude: o.center.latitude, longitude: o.center.longitude } };
  m.getZoom = function () { return m.zoom; };
  m.getCenter = function () { return { latitude: m.center.latitude, longitude: m.center.longitude }; };
  m.fire = function (n) { (m.handlers[n] || []).forEach(function (h) { h(); }); };
  m.setView = function (v) {
    if (v.center) { m.center = { latitude: v.center.latitude, longitude: v.center.longitude }; }
    if (v.zoom !== undefined) { m.zoom = v.zoom; }
    m.fire("viewchange");
  };
  m.setImagery = function (i) { m.imagery = i; m.fire("maptypechanged"); };
  m.getMetersPerPixel = function () {
    return 156543.03392 * Math.cos(m.center.latitude * Math.PI / 180) / Math.pow(2, m.zoom);
  };
  m.getImagery = function () { return m.imagery; };
  m.labelsShown = function () { return m.labels; };
  m.setPushpin = function (a, b) { m.pushpin = [a, b]; };
  m.on = function (n, h) { (m.handlers[n] = m.handlers[n] || []).push(h); };
  window.stubMap = m;
  return m;
} };
)JS";

// Builds a search reply with one hit. std::to_string writes six decimals, so 35.681236 and
// 139.767125 come through unchanged and match both the labels and the path of the address lookup.
std::string SearchAnswer(double lat, double lng) {
    return "{\"resourceSets\":[{\"estimatedTotal\":1,\"resources\":[{\"address\":"
           "{\"formattedAddress\":\"東京都千代田区丸の内1−9\"},\"geocodePoints\":[{\"coordinates\":[" +
           std::to_string(lat) + "," + std::to_string(lng) + "]}]}]}]}";
}

// Encodes a plain image in memory, so that the capture tests serve bytes that really decode to the
// given pixel size.
std::string Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Grabs go where VSM_GRAB_DIR says, when it is set.
void Grab(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
}

// Runs the event loop until done() holds, or for at most ms. QTest::qWaitFor
// sleeps 10 ms between its passes over the events; a page load, which passes
// many events between the browser's process and this one, took it 2 to 3.5 s
// for a page the loop here, which wakes for each event and looks at done()
// every few milliseconds, has ready in about 0.1 s.
bool WaitFor(const std::function<bool()>& done, int ms) {
    // A condition that already holds needs no event loop at all.
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(5);
    // The loop is the timer's context object: when the poll ends the wait early, the pending
    // time-out is dropped together with the loop.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more, so a condition that came true just as the time ran out still counts as met.
    return done();
}

// Runs the steps once the modal window shows its page; the window is shown
// after the key check, which waits for its answer in an event loop of its own.
void WhenShown(TMapBrowserForm* form, std::function<void()> steps) {
    // A child of the form, so a window that is destroyed before its page is ready takes the timer
    // with it and the steps never run.
    auto* poll = new QTimer(form);
    QObject::connect(poll, &QTimer::timeout, form, [poll, form, steps] {
        if (form->isVisible() && form->PageReady()) {
            // Stopped before the steps run: they may wait in an event loop of their own, where a
            // timer still going would start them a second time. It is released with deleteLater
            // because this code runs from its own signal.
            poll->stop();
            poll->deleteLater();
            steps();
        }
    });
    poll->start(20);
}

// Gives each test a local server in place of the map service, a settings file that points to it, a
// site for the window to work on and a sink that records the messages. A test changes the
// service's behaviour by replacing a route, and its time-out by writing the settings again before
// a window is shown.
class MapBrowserForm : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(VSM_SHARED_DATA_DIR);
        Platform::Http::InstallQtHttpGet();
        // Port 0 would mean that the server is not listening, and the settings written below would
        // lead nowhere.
        ASSERT_NE(server.Port(), 0);
        // The key check asks this route before a window is made; with any status that refuses the
        // key, PrepareMapBrowser gives no window.
        server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", THttpRoute{200, "{}", "text/plain", 0});
        server.SetRoute("/stub.js", THttpRoute{200, kStubAdapter, "application/javascript", 0});
        server.SetRoute("/REST/v1/Locations",
                        THttpRoute{200, SearchAnswer(35.681236, 139.767125), "application/json", 0});
        // A search takes two requests: the text gives a position, then this path, made from that
        // position, gives the address. Having two routes lets a test fail either one alone.
        server.SetRoute("/REST/v1/Locations/35.681236,139.767125",
                        THttpRoute{200, SearchAnswer(35.681236, 139.767125), "application/json", 0});
        // The process id in the name keeps test processes that run at the same time out of each
        // other's settings.
        dir = std::filesystem::temp_directory_path() / ("vsm_mapform_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        WriteSettings(3000);
        SetMapServiceSettingFile((dir / "setting.ini").string());
    }
    // The service's settings for the local server; a window reads them when shown.
    void WriteSettings(int timeoutMs) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a window can read it. ScriptUrl leads to the stub adapter, so the page
        // loads that in place of a real map library.
        std::ofstream((dir / "setting.ini").string())
            << "[MapService]\nHost=127.0.0.1\nPort=" << server.Port() << "\nScheme=http\nKey="
            << std::string(64, 'K') << "\nScriptUrl=" << server.BaseUrl()
            << "/stub.js\nTimeoutMs=" << timeoutMs << "\n";
    }
    void TearDown() override {
        // The window goes first, while the site it was given and the server still exist; the
        // settings file and the HTTP factory are reset after it.
        DestroyMapBrowser();
        SetMapServiceSettingFile("");
        Platform::Http::SetHttpGetFactory({});
        std::filesystem::remove_all(dir);
    }
    // Shows the window modelessly and waits for its page.
    TMapBrowserForm* Open(int mode, const std::vector<std::string>& view, double azimuth = 0.0) {
        // The null pointer comes back for a refused window as well as for a page that is not ready
        // within 15 seconds, so callers check it with ASSERT_NE.
        TMapBrowserForm* form = PrepareMapBrowser(&site, azimuth, mode, view);
        if (!form) {
            return nullptr;
        }
        form->show();
        if (!WaitFor([form] { return form->PageReady(); }, 15000)) {
            return nullptr;
        }
        return form;
    }
    // Reads the computed style, which gives a colour as "rgb(r, g, b)" however the page has set
    // it.
    QString Colour(TMapBrowserForm* form, const char* id) {
        return form->RunScript(QString("getComputedStyle(document.getElementById('%1')).backgroundColor")
                                   .arg(id))
            .toString();
    }
    TLocalHttpServer server;
    std::filesystem::path dir;
    Tsetubi site;
    TRecordingSink sink;
};

TEST_F(MapBrowserForm, FrameColoursAndVisibility) {
    TMapBrowserForm* form = Open(0, {"35.66", "139.75", "14"});
    ASSERT_NE(form, nullptr);
    // The page file is gone once the page has loaded.
    EXPECT_TRUE(form->PageFile().empty());
    // The frame and cross are red at zoom 14 and black from the change to 15. Zoom 14 is also the
    // level at which the capture test is turned away as too broad.
    EXPECT_EQ(Colour(form, "clipL"), "rgb(255, 0, 0)");
    EXPECT_EQ(Colour(form, "crossV"), "rgb(255, 0, 0)");
    // The stub fires viewchange from setView and maptypechanged from setImagery; the page has to
    // recolour on these events, as nothing else tells it of the change.
    form->RunScript("stubMap.setView({zoom: 15})");
    EXPECT_EQ(Colour(form, "clipT"), "rgb(0, 0, 0)");
    form->RunScript("stubMap.setImagery('aerial')");
    EXPECT_EQ(Colour(form, "crossH"), "rgb(255, 255, 255)");
    EXPECT_EQ(form->RunScript("document.getElementById('clip').style.visibility").toString(),
              "visible");
    form->reject();
    // Location mode: the frame hidden, the cross shown.
    form = Open(1, {"35.66", "139.75", "16"});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RunScript("document.getElementById('clip').style.visibility").toString(),
              "hidden");
    EXPECT_EQ(form->RunScript("getComputedStyle(document.getElementById('crossH')).visibility")
                  .toString(),
              "visible");
    // The two modes offer different buttons: deciding a location takes the place of capturing.
    EXPECT_TRUE(form->ButtonDecideLocation->isVisibleTo(form));
    EXPECT_FALSE(form->ButtonCapture->isVisibleTo(form));
    Grab(form, "mapbrowser_location");
    form->reject();
}

TEST_F(MapBrowserForm, SearchStatesFromTheService) {
    TMapBrowserForm* form = Open(0, {"35.66", "139.75", "15"});
    ASSERT_NE(form, nullptr);
    // Runs one search to its end and returns the page's result field. In this test "0" is a full
    // answer, "3" a position without an address, "2" a failed position search and "-1" a time-out.
    auto search = [&](const char* text) {
        form->EditLocation->setText(QString::fromUtf8(text));
        form->ButtonMoveClick();
        // The click returns while the request is still under way, so the buttons are swapped at
        // this point; Move being enabled again is the sign that the search has ended.
        EXPECT_FALSE(form->ButtonMove->isEnabled());
        EXPECT_TRUE(form->ButtonCancel->isEnabled());
        EXPECT_TRUE(WaitFor([form] { return form->ButtonMove->isEnabled(); }, 10000));
        return form->RunScript("document.forms['f'].elements['GeocodeResult'].value").toString();
    };
    EXPECT_EQ(search("東京駅"), "0");
    EXPECT_EQ(form->LabelLat->text(), "35.681236");
    EXPECT_EQ(form->LabelLng->text(), "139.767125");
    // The reply's minus sign in the house number is shown as the full-width one.
    EXPECT_EQ(form->LabelAddress->text(), "東京都千代田区丸の内1－9");
    // The service's address is shown as text: markup in it is no markup.
    EXPECT_EQ(form->LabelAddress->textFormat(), Qt::PlainText);
    // The window opened at zoom 15, so the 16 comes from the successful search.
    EXPECT_EQ(form->RunScript("stubMap.getZoom()").toInt(), 16);
    // The text is sent as percent-encoded UTF-8 with lower-case digits: the first character
    // becomes %e6%9d%b1. The key from the settings goes along in the same query.
    const std::vector<std::string> requests = server.Requests();
    EXPECT_NE(requests.end(),
              std::find(requests.begin(), requests.end(),
                        "/REST/v1/Locations?query=%e6%9d%b1%e4%ba%ac%e9%a7%85&c=ja&key=" +
                            std::string(64, 'K')));
    // The position search still succeeds and only the address lookup fails, so the address of the
    // search before must be cleared.
    server.SetRoute("/REST/v1/Locations/35.681236,139.767125", THttpRoute{400, "", "text/plain", 0});
    EXPECT_EQ(search("x"), "3");
    EXPECT_TRUE(form->LabelAddress->text().isEmpty());
    server.SetRoute("/REST/v1/Locations", THttpRoute{400, "", "text/plain", 0});
    EXPECT_EQ(search("y"), "2");
    // Refused requests show in the result field alone; up to here no message has come up.
    EXPECT_TRUE(sink.Shown().empty());
    // A service that never answers: the search ends at the time-out of the
    // settings, which the window reads when it is shown, with the warning.
    server.SetRoute("/REST/v1/Locations", THttpRoute{200, "{}", "application/json", 8000});
    WriteSettings(1000);
    form->reject();
    form = Open(0, {"35.66", "139.75", "15"});
    ASSERT_NE(form, nullptr);
    // The reply is set to take 8000 ms against a time-out of 1000, so the search ends well inside
    // the 10000 ms that the lambda waits.
    EXPECT_EQ(search("z"), "-1");
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
    form->reject();
    // The last text searched for is kept in the site, so a later window can start from it.
    EXPECT_EQ(site.mapSearchText, "z");
}

TEST_F(MapBrowserForm, BrowserKeysDoNothingOutsideTheSearchEdit) {
    TMapBrowserForm* form = Open(0, {"35.66", "139.75", "15"});
    ASSERT_NE(form, nullptr);
    form->activateWindow();
    // Focus works only in an active window, and the key handling tested here depends on which
    // widget has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->EditLocation->setText("abc");
    form->EditLocation->setFocus();
    QTest::keyClick(form->EditLocation, Qt::Key_Backspace);
    EXPECT_EQ(form->EditLocation->text(), "ab");
    form->ButtonMove->setFocus();
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // Sent straight to the edit while the button has the focus: the key is swallowed all the same,
    // so the focus decides and not the receiver of the event.
    QApplication::sendEvent(form->EditLocation, &backspace);
    EXPECT_EQ(form->EditLocation->text(), "ab");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes a QDialog by default; here the window has to stay open.
    QApplication::sendEvent(form->ButtonMove, &escape);
    EXPECT_TRUE(form->isVisible());
    form->reject();
}

TEST_F(MapBrowserForm, WeatherDatabaseMapDecidesTheSitePosition) {
    // A search in Japanese, whose address and search text the Japanese
    // edition's code page holds.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    // Done before the selection is made, which must come with its OpenRegionMap set.
    InstallQtMapBrowser();
    // Made beforehand, so that the test answers the location question.
    TMapBrowserForm* form = PrepareMapBrowser(&site, 0.0, 1, {});
    ASSERT_NE(form, nullptr);
    form->Model().AskLocationChange = [](const TLocationQuestion&) { return 100; };
    Meteo::TMeteoDBSelection selection(site, {});
    ASSERT_TRUE(selection.OpenRegionMap);
    bool searched = false;
    // Queued before OpenRegionMap, which does not return until the window is closed; the steps run
    // from the event loop inside that call.
    WhenShown(form, [&] {
        Grab(form, "mapbrowser_weather");
        form->EditLocation->setText("東京駅");
        form->ButtonMoveClick();
        // The position has to be there before the decide button is pressed, or the result would
        // not be that of the search.
        searched = WaitFor([form] { return !form->LabelLat->text().isEmpty(); }, 10000);
        QTest::mouseClick(form->ButtonDecideLocation, Qt::LeftButton);
    });
    // The map starts at 35, 139, so the coordinates checked below can only come from the search
    // and not from the starting view.
    EXPECT_TRUE(selection.OpenRegionMap(selection.setubi, {"35", "139", "9"}));
    EXPECT_TRUE(searched);
    EXPECT_NEAR(selection.setubi.siteLatitude, 35.681236, 1e-9);
    EXPECT_NEAR(selection.setubi.siteLongitude, 139.767125, 1e-9);
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(MapBrowserForm, CaptureGivesAPicturePlacedToScale) {
    // The path holds the centre with six decimals and the zoom level, so the picture is found only
    // if the capture asks for exactly the view shown.
    server.SetRoute("/REST/v1/Imagery/Map/Road/35.660000,139.750000/18",
                    THttpRoute{200, Png(640, 640), "image/png", 0});
    // Not opened with Open, because this test runs the window modally with exec, as its result is
    // part of what is checked.
    TMapBrowserForm* form = PrepareMapBrowser(&site, 0.0, 0, {"35.66", "139.75", "18"});
    ASSERT_NE(form, nullptr);
    WhenShown(form, [&] {
        // Too broad first: the message, no download.
        form->RunScript("stubMap.setView({zoom: 14})");
        form->ButtonCaptureClick();
        EXPECT_FALSE(form->CaptureRunning());
        // Only the zoom is changed; the stub keeps its centre, which the route above depends on.
        form->RunScript("stubMap.setView({zoom: 18})");
        form->ButtonCaptureClick();
        // The download runs in the background, so the capture is still going when the click
        // returns, and its button is locked against a second one.
        EXPECT_TRUE(form->CaptureRunning());
        EXPECT_FALSE(form->ButtonCapture->isEnabled());
    });
    // No step closes the window: the finished capture accepts it, which gives the 1.
    EXPECT_EQ(form->exec(), 1);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtInformation);
    const TDraftPicture& picture = form->Picture();
    EXPECT_EQ(picture.GetPixelWidth(), 640);
    EXPECT_EQ(picture.GetPixelHeight(), 640);
    // At latitude 35.66 and zoom 18 a pixel covers about 0.485 m, so 640 pixels span about 310.5
    // m. The picture is made 310 wide, and 310 / 640 = 0.484375. It is centred on the origin, so
    // its left edge lies at -155.
    EXPECT_DOUBLE_EQ(picture.GetScale(), 0.484375);
    EXPECT_DOUBLE_EQ(picture.GetOrigin().x, -155.0);
    EXPECT_TRUE(form->ButtonCapture->isEnabled());
}

TEST_F(MapBrowserForm, ClosingDuringACaptureDropsItSilently) {
    // The delay of 800 ms leaves time to close the window while the download is still running.
    server.SetRoute("/REST/v1/Imagery/Map/Road/35.660000,139.750000/18",
                    THttpRoute{200, Png(640, 640), "image/png", 800});
    TMapBrowserForm* form = Open(0, {"35.66", "139.75", "18"});
    ASSERT_NE(form, nullptr);
    form->ButtonCaptureClick();
    ASSERT_TRUE(form->CaptureRunning());
    form->reject();
    // Waits for the dropped download to end, so that a late message or picture would be caught by
    // the checks below.
    EXPECT_TRUE(WaitFor([form] { return !form->CaptureRunning(); }, 10000));
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(form->Picture().GetPixelWidth(), 0);
    EXPECT_TRUE(form->ButtonCapture->isEnabled());
    // A failed download keeps the window open with the warning.
    server.SetRoute("/REST/v1/Imagery/Map/Road/35.660000,139.750000/18",
                    THttpRoute{500, "", "text/plain", 0});
    form = Open(0, {"35.66", "139.75", "18"});
    ASSERT_NE(form, nullptr);
    form->ButtonCaptureClick();
    EXPECT_TRUE(WaitFor([form] { return !form->CaptureRunning(); }, 10000));
    // One message in all, so the capture dropped above has added none.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
    EXPECT_TRUE(form->isVisible());
    form->reject();
}

TEST_F(MapBrowserForm, RejectedKeyGivesNoWindow) {
    server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", THttpRoute{401, "", "text/plain", 0});
    EXPECT_EQ(PrepareMapBrowser(&site, 0.0, 0, {}), nullptr);
    TDraftPicture picture;
    // Starts as true, so the check below proves that the call itself writes false.
    bool accepted = true;
    EXPECT_FALSE(CaptureMapPicture(&site, 0.0, {}, picture, accepted));
    EXPECT_FALSE(accepted);
    // Both attempts together give a single warning.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
}

// A command without every setting of the service asks nothing of the network and
// says which keys of which file it needs; the window never opens blank.
TEST_F(MapBrowserForm, MissingSettingsAreNamedWithoutAsking) {
    const std::string file = (dir / "setting.ini").string();
    // Each case pairs the lines under the section heading with the keys the message has to name;
    // the first case has no lines, so it names all three.
    const struct {
        std::string section;
        std::vector<std::string> named;
    } cases[] = {
        {"", {"Host", "Key", "ScriptUrl"}},
        {"Host=127.0.0.1\nScheme=http\nKey=K\n", {"ScriptUrl"}},
        {"Host=127.0.0.1\nScheme=http\nScriptUrl=x.js\n", {"Key"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // Opening the stream empties the file, so nothing is left of the case before; it is closed
        // again at the end of the statement.
        std::ofstream(file) << "[MapService]\n" << c.section;
        server.ClearRequests();
        const std::size_t before = sink.Shown().size();
        TDraftPicture picture;
        bool accepted = true;
        EXPECT_FALSE(CaptureMapPicture(&site, 0.0, {}, picture, accepted));
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(server.Requests().empty());
        ASSERT_EQ(sink.Shown().size(), before + 1);
        const std::string text = sink.Shown().back().text;
        // Missing settings must not be reported as a service that failed to answer in time.
        EXPECT_NE(text, UnescapeNewlines(Translation::Texts().MapBrowser.WarningTimeout));
        EXPECT_NE(text.find("[MapService]"), std::string::npos) << text;
        EXPECT_NE(text.find("setting.ini"), std::string::npos) << text;
        for (const char* key : {"Host", "Key", "ScriptUrl"}) {
            const bool named = std::find(c.named.begin(), c.named.end(), key) != c.named.end();
            // Checked in both directions: a missing key has to be named, and a key that is present
            // must not be.
            EXPECT_EQ(text.find(key) != std::string::npos, named) << key << ": " << text;
        }
    }
}

} // namespace sitetools_formmapbrowser_test_file

#else

#include "core/tests/recordingsink.h"
#include "roofplan/draftpicture.h"

#include <gtest/gtest.h>

namespace sitetools_formmapbrowser_test_file {

// In a build without the web engine the command returns false with one message, and it does so
// before it needs a site, as the null pointer here shows.
TEST(MapBrowserWithoutBrowser, CommandsSayTheMapIsUnavailable) {
    EXPECT_FALSE(Cad::DraftPicture::MapBrowserAvailable());
    TRecordingSink sink;
    TDraftPicture picture;
    bool accepted = true;
    EXPECT_FALSE(Cad::DraftPicture::CaptureMapPicture(nullptr, 0.0, {}, picture, accepted));
    ASSERT_EQ(sink.Shown().size(), 1u);
}

} // namespace sitetools_formmapbrowser_test_file

#endif
