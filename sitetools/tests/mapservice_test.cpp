// The map service's requests against the local server: key check, static
// map, location queries and the station lookup.
#include "core/programstate.h"
#include "model/setubi.h"
#include "platform/qt/qthttpget.h"
#include "platform/tests/support/localhttpserver.h"
#include "roofplan/draftpicture.h"
#include "sitetools/mapinputconverter.h"
#include "sitetools/mapservice.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sitetools_mapservice_test_file {

using Cad::TMapInputConverter;
using Cad::DraftPicture::TMapServiceApi;
using Cad::DraftPicture::TMapServiceSettings;
using TestSupport::THttpRoute;
using TestSupport::TLocalHttpServer;

// Plain letters need no escaping, so the key appears in an expected request exactly as given here.
const std::string kKey(64, 'K');

// The encoded picture is returned as a string because a route's body is one. Its length is kept,
// so zero bytes inside the data do not shorten it.
std::string Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class MapService : public ::testing::Test {
protected:
    // The Qt factory has to be installed before MakeHttpGet is called, since that is where the
    // client comes from. The time-out of 2000 ms must stay below the 5000 ms delay of the late
    // answer further down.
    void SetUp() override {
        Platform::Http::InstallQtHttpGet();
        ASSERT_NE(server.Port(), 0);
        settings.host = "127.0.0.1";
        settings.port = server.Port();
        settings.portGiven = true;
        settings.scheme = "http";
        settings.key = kKey;
        settings.timeoutMs = 2000;
        http = Platform::Http::MakeHttpGet();
    }
    // Removes the factory that SetUp installed, so it does not outlast the test.
    void TearDown() override { Platform::Http::SetHttpGetFactory({}); }
    TLocalHttpServer server;
    TMapServiceSettings settings;
    std::unique_ptr<Platform::Http::IHttpGet> http;
};

TEST_F(MapService, KeyCheckLooksOnlyAtTheStatus) {
    // The body is deliberately no proper answer: status 200 alone makes the key valid, and 401
    // makes it invalid.
    server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", THttpRoute{200, "error text", "text/plain", 0});
    EXPECT_TRUE(TMapServiceApi::IsValidKey(settings, *http));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "/REST/v1/Imagery/Metadata/Aerial?key=" + kKey);
    server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", THttpRoute{401, "{}", "text/plain", 0});
    EXPECT_FALSE(TMapServiceApi::IsValidKey(settings, *http));
    TMapServiceSettings closed = settings;
    // No server listens there, so the request gets no status at all; this counts as an invalid
    // key, just like a refusal.
    closed.port = TLocalHttpServer::ClosedPort();
    EXPECT_FALSE(TMapServiceApi::IsValidKey(closed, *http));
    TMapServiceSettings noHost = settings;
    noHost.host.clear();
    EXPECT_FALSE(TMapServiceApi::IsValidKey(noHost, *http));
}

TEST_F(MapService, StaticMapRequestIsExactEvenUnderACommaLocale) {
    const std::string expected = "/REST/v1/Imagery/Map/Road/35.658517,139.745493/18"
                                 "?mapSize=1024,1024&c=&format=png&key=" + kKey;
    // Default parameters give the position, zoom 18 and a size of 1024 by 1024. The empty culture
    // still leaves its key in the query.
    EXPECT_EQ(TMapServiceApi::StaticMapTarget({}, kKey), expected);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // With a decimal comma, 35.658517 would be written 35,658517 and could not be told from the
    // comma between the coordinates. Where this locale is not installed the call returns null and
    // the check is skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(TMapServiceApi::StaticMapTarget({}, kKey), expected);
    }
    // The locale belongs to the whole process, so it is restored before other tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    server.SetRoute("/REST/v1/Imagery/Map/Road/35.658517,139.745493/18",
                    THttpRoute{200, Png(64, 32), "image/png", 0});
    TDraftPicture picture;
    ASSERT_TRUE(TMapServiceApi::GetStaticMap({}, picture, settings, *http));
    EXPECT_EQ(server.Requests().back(), expected);
    // The size comes from the picture received, 64 x 32, not from the size requested.
    EXPECT_EQ(picture.GetPixelWidth(), 64);
    EXPECT_EQ(picture.GetPixelHeight(), 32);
}

TEST_F(MapService, CultureAndKeyCannotAddQueryKeys) {
    TMapServiceApi::TStaticMapParameter p;
    p.culture = "ja&format=jpeg";
    const std::string target = TMapServiceApi::StaticMapTarget(p, "a b&c");
    // The ampersand becomes %26, the equals sign %3d and the space %20, so both values stay inside
    // their own query keys and the format remains png.
    EXPECT_NE(target.find("&c=ja%26format%3djpeg&format=png&key=a%20b%26c"), std::string::npos)
        << target;
}

TEST_F(MapService, StaticMapFailuresLeaveThePicture) {
    const std::string path = "/REST/v1/Imagery/Map/Road/35.658517,139.745493/18";
    TDraftPicture picture;
    // The starting picture is 8 pixels wide and the failing routes that serve a real one send 16,
    // so the width shows whether the old picture was replaced.
    ASSERT_TRUE(picture.SetPng([] { const std::string s = Png(8, 8); return std::vector<char>(s.begin(), s.end()); }()));
    const THttpRoute failing[] = {
        {200, "", "image/png", 0},                 // empty body
        {200, "not a picture", "image/png", 0},    // nothing to scale by
        {404, Png(16, 16), "image/png", 0},        // refused
        {200, Png(16, 16), "image/png", 5000},     // too late
    };
    for (const THttpRoute& route : failing) {
        server.SetRoute(path, route);
        EXPECT_FALSE(TMapServiceApi::GetStaticMap({}, picture, settings, *http)) << route.status;
        EXPECT_EQ(picture.GetPixelWidth(), 8);
    }
}

TEST_F(MapService, SettingsComeFromTheSettingFile) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("vsm_mapservice_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "setting.ini").string();
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before Load reads it. Each later write replaces the whole content.
    std::ofstream(file) << "[MapService]\nHost=maps.example\nKey=abc\nScriptUrl=https://s/a.js\n"
                           "TimeoutMs=500\n";
    Cad::DraftPicture::SetMapServiceSettingFile(file);
    TMapServiceSettings loaded = TMapServiceSettings::Load();
    // Without a scheme or port in the file the address uses https and names no port.
    EXPECT_EQ(loaded.Endpoint(), "https://maps.example");
    EXPECT_EQ(loaded.timeoutMs, 500);
    std::string key;
    TMapServiceApi::GetKey(key);
    EXPECT_EQ(key, "abc");
    std::ofstream(file) << "[MapService]\nHost=127.0.0.1\nPort=8080\nScheme=HTTP\nTimeoutMs=x\n";
    loaded = TMapServiceSettings::Load();
    EXPECT_EQ(loaded.Endpoint(), "http://127.0.0.1:8080");
    // A time-out that is not a number falls back to 15000. The value 500 loaded before is not
    // carried over, and neither is the earlier host.
    EXPECT_EQ(loaded.timeoutMs, 15000);
    std::ofstream(file) << "[MapService]\nHost=a.example/x?\nScheme=ftp\nPort=0\n";
    loaded = TMapServiceSettings::Load();
    // An unsupported scheme is replaced by https, but a host containing a path and a question mark
    // is not repaired: the endpoint comes out empty.
    EXPECT_EQ(loaded.scheme, "https");
    EXPECT_EQ(loaded.Endpoint(), "");
    // The setting file path is shared state, so it is reset before its folder is deleted.
    Cad::DraftPicture::SetMapServiceSettingFile("");
    std::filesystem::remove_all(dir);
}

// One answer with both a point and an address, so that either kind of query can read it. Other
// tests cut it or replace single values in it.
const char* const kFullAnswer =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Response><ResourceSets><ResourceSet>"
    "<EstimatedTotal>1</EstimatedTotal><Resources><Location><Name>x</Name>"
    "<Point><Latitude>35.681236</Latitude><Longitude>139.767125</Longitude></Point>"
    "<Address><AdminDistrict>東京都</AdminDistrict><FormattedAddress>東京都千代田区丸の内1丁目"
    "</FormattedAddress></Address></Location></Resources></ResourceSet></ResourceSets></Response>";

TEST_F(MapService, LocationQueries) {
    server.SetRoute("/REST/v1/Locations", THttpRoute{200, kFullAnswer, "text/xml", 0});
    TMapInputConverter point("100", "ja");
    EXPECT_EQ(point.ConvertToPoint(settings, *http), 0);
    EXPECT_DOUBLE_EQ(point.GetLatitude(), 35.681236);
    EXPECT_DOUBLE_EQ(point.GetLongitude(), 139.767125);
    // Every byte escaped; the HTTP library sends the unreserved ones as they
    // are, which is the same request.
    EXPECT_EQ(point.QueryTarget(kKey),
              "/REST/v1/Locations?query=%31%30%30&c=ja&key=" + kKey + "&o=xml");
    EXPECT_EQ(server.Requests().back(), "/REST/v1/Locations?query=100&c=ja&key=" + kKey + "&o=xml");
    TMapInputConverter address("東京", "ja");
    EXPECT_EQ(address.ConvertToAddress(settings, *http), 0);
    EXPECT_EQ(address.GetFormattedAddress(), "東京都千代田区丸の内1丁目");
    EXPECT_EQ(address.GetAdminDistrict(), "東京都");
    // The 44 characters are 25 up to the equals sign, 18 for six escaped bytes and the ampersand
    // behind them. The target has lower-case hex digits while the request arrives with upper-case
    // ones; both mean the same bytes.
    EXPECT_EQ(address.QueryTarget(kKey).substr(0, 44),
              "/REST/v1/Locations?query=%e6%9d%b1%e4%ba%ac&");
    EXPECT_EQ(server.Requests().back().substr(0, 44),
              "/REST/v1/Locations?query=%E6%9D%B1%E4%BA%AC&");
    // The body is complete and readable, so the result 1 comes from the status.
    server.SetRoute("/REST/v1/Locations", THttpRoute{500, kFullAnswer, "text/xml", 0});
    EXPECT_EQ(TMapInputConverter("x", "ja").ConvertToPoint(settings, *http), 1);
    server.SetRoute("/REST/v1/Locations", THttpRoute{200, "", "text/xml", 0});
    EXPECT_EQ(TMapInputConverter("x", "ja").ConvertToAddress(settings, *http), 1);
}

// An answer whose connection ends before its announced body does is no
// answer to any request: the key check fails, the capture keeps its picture
// and the location search says the service failed (1), not that nothing was
// found (2).
TEST_F(MapService, AnAnswerCutShortIsAFailureOfEveryRequest) {
    // Builds a status 200 answer that breaks off after keep bytes; reset chooses between the two
    // ways in which the connection ends.
    const auto cut = [](std::string body, std::size_t keep, bool reset) {
        THttpRoute route{200, std::move(body), "text/plain", 0};
        route.cutAfter = static_cast<int>(keep);
        route.reset = reset;
        return route;
    };
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "closed");
        // The status line arrives and says 200, so here the key check must also notice that the
        // transfer was not finished.
        server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", cut("{\"statusCode\":200}", 4, reset));
        EXPECT_FALSE(TMapServiceApi::IsValidKey(settings, *http));

        const std::string png = Png(16, 16);
        server.SetRoute("/REST/v1/Imagery/Map/Road/35.658517,139.745493/18",
                        cut(png, png.size() - 12, reset)); // without its end chunk
        TDraftPicture picture;
        ASSERT_TRUE(picture.SetPng([] { const std::string s = Png(8, 8); return std::vector<char>(s.begin(), s.end()); }()));
        EXPECT_FALSE(TMapServiceApi::GetStaticMap({}, picture, settings, *http));
        EXPECT_EQ(picture.GetPixelWidth(), 8);

        const std::string xml = kFullAnswer;
        // The cut lies behind the complete point element. The coordinates have arrived, yet the
        // point query must report the failure 1 instead of using them.
        server.SetRoute("/REST/v1/Locations", cut(xml, xml.find("<Address>"), reset));
        EXPECT_EQ(TMapInputConverter("100", "ja").ConvertToPoint(settings, *http), 1);
        EXPECT_EQ(TMapInputConverter("100", "ja").ConvertToAddress(settings, *http), 1);
    }
}

TEST(LocationAnswers, UnusableAnswersGiveTwo) {
    const std::string noLocation =
        "<Response><ResourceSets><ResourceSet><Resources></Resources></ResourceSet>"
        "</ResourceSets></Response>";
    // A formatted address is present but the district is missing. ParseAddress needs both and
    // gives 2.
    const std::string noDistrict =
        "<Response><ResourceSets><ResourceSet><Resources><Location><Address>"
        "<FormattedAddress>a</FormattedAddress></Address></Location></Resources></ResourceSet>"
        "</ResourceSets></Response>";
    const std::string badLatitude = std::string(kFullAnswer).replace(
        std::string(kFullAnswer).find("35.681236"), 9, "abc");
    // The comma version must be refused as a whole; reading just the part before the comma would
    // give 35 and a place far off.
    const std::string commaLatitude = std::string(kFullAnswer).replace(
        std::string(kFullAnswer).find("35.681236"), 9, "35,681236");
    // The first 200 bytes end inside the longitude, after 139.7671. That still looks like a
    // number, so the unclosed elements have to make the answer unusable.
    const std::string cut = std::string(kFullAnswer).substr(0, 200);
    for (const std::string& answer : {noLocation, badLatitude, commaLatitude, cut}) {
        TMapInputConverter c("q", "ja");
        EXPECT_EQ(c.ParsePoint(answer), 2) << answer;
    }
    for (const std::string& answer : {noLocation, noDistrict, cut}) {
        TMapInputConverter c("q", "ja");
        EXPECT_EQ(c.ParseAddress(answer), 2) << answer;
    }
    // A parse that fails half-way keeps what came before.
    const std::string noLongitude = std::string(kFullAnswer).replace(
        std::string(kFullAnswer).find("139.767125"), 10, "east");
    TMapInputConverter c("q", "ja");
    EXPECT_EQ(c.ParsePoint(noLongitude), 2);
    // The latitude is stored before the longitude is read. A caller must look at the returned code
    // first, because a failed parse can leave one new coordinate in the object.
    EXPECT_DOUBLE_EQ(c.GetLatitude(), 35.681236);
}

TEST_F(MapService, StationPositionLookup) {
    SetProgramFolder(VSM_SHARED_DATA_DIR);
    Tsetubi setubi;
    // The site has coordinates of its own beside those of the station. The values 1 and 2 serve as
    // marks that the lookup must leave alone.
    setubi.siteLatitude = 1.0;
    setubi.siteLongitude = 2.0;
    server.SetRoute("/REST/v1/Locations", THttpRoute{200, kFullAnswer, "text/xml", 0});
    server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", THttpRoute{401, "", "text/plain", 0});
    // With the key refused the result is 1 for the empty name too, so the key is checked before
    // the name.
    EXPECT_EQ(Cad::GeocodeStationPosition("", "ja", setubi, settings, *http), 1);
    EXPECT_EQ(Cad::GeocodeStationPosition("東京", "ja", setubi, settings, *http), 1);
    server.SetRoute("/REST/v1/Imagery/Metadata/Aerial", THttpRoute{200, "", "text/plain", 0});
    // Forgets the earlier key checks, so the count below covers the next call alone.
    server.ClearRequests();
    // The key passes now, and the empty name gives 2 without a location query being sent.
    EXPECT_EQ(Cad::GeocodeStationPosition("", "ja", setubi, settings, *http), 2);
    // Only the key check was asked.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].find("/REST/v1/Locations"), std::string::npos);
    EXPECT_EQ(Cad::GeocodeStationPosition("東京", "ja", setubi, settings, *http), 0);
    EXPECT_DOUBLE_EQ(setubi.stationLatitude, 35.681236);
    EXPECT_DOUBLE_EQ(setubi.stationLongitude, 139.767125);
    EXPECT_DOUBLE_EQ(setubi.siteLatitude, 1.0);
    EXPECT_DOUBLE_EQ(setubi.siteLongitude, 2.0);
}

} // namespace sitetools_mapservice_test_file
