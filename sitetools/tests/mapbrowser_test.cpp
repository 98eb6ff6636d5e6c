// The map browser's rules on a page of the test's own: search and polling,
// the location change and its two choices, the capture's start and the
// placement of the captured picture, and the page text.
#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/tests/codepagescope.h"
#include "roofplan/draftpicture.h"
#include "sitetools/mapbrowser.h"
#include "sitetools/mappage.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace sitetools_mapbrowser_test_file {

using namespace Cad::DraftPicture;

// The form "f" of the map page as a table, with the page's buttons as functions.
class TFakePage : public IMapPage {
public:
    std::map<std::string, std::string> values;
    std::map<std::string, std::function<void()>> buttons;
    std::vector<std::string> clicks;
    // A field that was not written gives nullopt, which differs from a field holding an empty
    // text.
    std::optional<std::string> GetValue(const std::string& name) override {
        auto v = values.find(name);
        return v == values.end() ? std::nullopt : std::optional<std::string>(v->second);
    }
    bool SetValue(const std::string& name, const std::string& value) override {
        values[name] = value;
        return true;
    }
    // The click is recorded before the button's function runs, and it reports success even for a
    // button without a function.
    bool Click(const std::string& name) override {
        clicks.push_back(name);
        if (auto b = buttons.find(name); b != buttons.end()) {
            b->second();
        }
        return true;
    }
};

class MapBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(VSM_SHARED_DATA_DIR);
        browser.site = &site;
        browser.pageReady = true;
        browser.timeoutMs = 1000;
        // The function reads mapLat and mapLng when the button is pressed, so a test can change
        // them after the setup. They are texts, which lets a test answer with something that is no
        // number.
        page.buttons["ButtonGetCenter"] = [this] {
            page.values["centerLat"] = mapLat;
            page.values["centerLng"] = mapLng;
        };
        // Leaves the mark of a search still running. A test must therefore write its own
        // GeocodeResult after MoveToLocation, or the press would overwrite it.
        page.buttons["ButtonMoveTo"] = [this] { page.values["GeocodeResult"] = "-1"; };
    }
    Tsetubi site;
    TMapBrowser browser;
    TFakePage page;
    std::string mapLat = "35.5", mapLng = "139.25";
    std::string zoom;
};

TEST_F(MapBrowser, SearchWritesTheEncodedTextAndPollsToTheEnd) {
    EXPECT_FALSE(browser.MoveToLocation(page, "", true));
    ASSERT_TRUE(browser.MoveToLocation(page, "東京", true));
    // Each UTF-8 byte becomes a percent sign and two lower-case hex digits: the first character is
    // e6 9d b1, the second e4 ba ac.
    EXPECT_EQ(page.values["Address"], "%e6%9d%b1%e4%ba%ac");
    // The last argument of MoveToLocation decides the zoom field: true writes 16, while the calls
    // below with false write -1.
    EXPECT_EQ(page.values["ZoomLevel"], "16");
    EXPECT_EQ(page.clicks.back(), "ButtonMoveTo");
    EXPECT_EQ(browser.Poll(page, 100).outcome, TMapBrowser::TPollOutcome::kWaiting);
    // The page found the place and its address (a minus sign in it).
    page.values["GeocodeResult"] = "0";
    page.values["Address"] = "%e6%9d%b1%e4%ba%ac1%e2%88%922";
    const TMapBrowser::TPoll found = browser.Poll(page, 200);
    EXPECT_EQ(found.outcome, TMapBrowser::TPollOutcome::kFound);
    // The page sent U+2212 (e2 88 92) between the digits; the address handed back holds U+FF0D in
    // its place.
    EXPECT_EQ(found.address, "東京1－2");
    // The position is the map's centre. The fields centerLat and centerLng are filled by
    // ButtonGetCenter alone, so Poll must have pressed it.
    EXPECT_EQ(found.latitude, "35.5");
    EXPECT_EQ(found.longitude, "139.25");
    EXPECT_FALSE(browser.searching);

    const std::pair<const char*, TMapBrowser::TPollOutcome> ends[] = {
        {"2", TMapBrowser::TPollOutcome::kNoPoint},
        {"3", TMapBrowser::TPollOutcome::kNoAddress},
        {"1", TMapBrowser::TPollOutcome::kFailed},
        {"x", TMapBrowser::TPollOutcome::kFailed},
    };
    // Every code ends its search, so each round starts a new one. A code that is not a number,
    // such as x, counts as a failure like 1.
    for (const auto& [code, outcome] : ends) {
        ASSERT_TRUE(browser.MoveToLocation(page, "a", false));
        EXPECT_EQ(page.values["ZoomLevel"], "-1");
        page.values["GeocodeResult"] = code;
        EXPECT_EQ(browser.Poll(page, 10).outcome, outcome) << code;
    }
    // A page that never answers: the search fails at the time-out.
    ASSERT_TRUE(browser.MoveToLocation(page, "a", false));
    // The time-out is 1000 ms and the limit itself belongs to the failure: 999 still waits, 1000
    // ends the search.
    EXPECT_EQ(browser.Poll(page, 999).outcome, TMapBrowser::TPollOutcome::kWaiting);
    EXPECT_EQ(browser.Poll(page, 1000).outcome, TMapBrowser::TPollOutcome::kFailed);
    EXPECT_FALSE(browser.searching);
    browser.pageReady = false;
    EXPECT_FALSE(browser.MoveToLocation(page, "a", false));
}

TEST(MapTexts, DecodeNormaliseAndMinutes) {
    EXPECT_EQ(DecodeAddress("%e2%88%92"), "\xEF\xBC\x8D");
    // Six characters are replaced after decoding by their near twins, for example U+301C by U+FF5E
    // and U+2014 by U+2015. These twins are the forms that code page 932 maps to on Windows.
    EXPECT_EQ(DecodeAddress("%e3%80%9c%c2%a2%c2%a3%c2%ac%e2%80%96%e2%80%94"),
              "～￠￡￢∥―");
    // An escape cut short stays as text. In the next case the bad escape %zz is kept too, and
    // decoding goes on behind it, so %41 still becomes A.
    EXPECT_EQ(DecodeAddress("a%4"), "a%4");
    EXPECT_EQ(DecodeAddress("%zz%41"), "%zzA");
    EXPECT_EQ(EncodeAddress("100"), "%31%30%30");
    // Inserted text is not searched again. Three letters become six; a search restarting inside
    // the replacement would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    // Latitude moves in steps of 180 and longitude in steps of 360: 95 - 180 = -85 and 190 - 360 =
    // -170. Both ends of the range are kept, so 540 becomes 180 while -180 stays -180.
    const struct { double lat, lng, wantLat, wantLng; } cases[] = {
        {10, 190, 10, -170}, {-100, -190, 80, 170}, {95, 540, -85, 180}, {0, -180, 0, -180}};
    for (const auto& c : cases) {
        double lat = c.lat, lng = c.lng;
        NormalizeLatLng(lat, lng);
        EXPECT_DOUBLE_EQ(lat, c.wantLat);
        EXPECT_DOUBLE_EQ(lng, c.wantLng);
    }
    // A page's centre far outside any map (the steps alone would never end).
    const double far[] = {1e300, -1e300, 1.7976931348623157e308, 4e15 + 0.5, -123456.75};
    // At 1e300 a double does not change when 180 is subtracted, so repeated steps make no
    // progress. Only the range is checked here, because the remainder of such a number has no
    // useful precision.
    for (double v : far) {
        double lat = v, lng = -v;
        NormalizeLatLng(lat, lng);
        EXPECT_TRUE(lat >= -90.0 && lat <= 90.0) << v << " " << lat;
        EXPECT_TRUE(lng >= -180.0 && lng <= 180.0) << v << " " << lng;
    }
    // Values still small enough for an exact result: -123456.75 + 123480 = 23.25 and 1000000.25 -
    // 1000080 = -79.75.
    double lat = -123456.75, lng = 1000000.25;
    NormalizeLatLng(lat, lng);
    EXPECT_DOUBLE_EQ(lat, -123456.75 + 686.0 * 180.0);
    EXPECT_DOUBLE_EQ(lng, 1000000.25 - 2778.0 * 360.0);
    struct Minutes {
        double angle;
        int degrees;
        int minutes;
    };
    // Minutes are rounded and 60 carries into the degrees: 35.999999 has 59.99994 minutes, which
    // gives 36 degrees 0. The sign is dropped, so -0.5 gives 0 degrees 30, and the caller has to
    // name the hemisphere itself.
    for (const Minutes& c : {Minutes{35.999999, 36, 0}, Minutes{-0.5, 0, 30}, Minutes{35.0125, 35, 1},
                             Minutes{135.73, 135, 44}, Minutes{-33.86, 33, 52},
                             Minutes{34.9999, 35, 0}, Minutes{0.0, 0, 0}}) {
        const TDegreesMinutes dm = ToDegreesMinutes(c.angle);
        EXPECT_EQ(dm.degrees, c.degrees) << c.angle;
        EXPECT_EQ(dm.minutes, c.minutes) << c.angle;
    }
    EXPECT_EQ(FormatLatLng(35.658517, -139.7), "35.658517, -139.700000");
}

TEST_F(MapBrowser, LocationChangeAsksAndAppliesTheChoice) {
    mapLat = "-0.5";
    mapLng = "190";
    TLocationQuestion asked;
    int answer = 2;
    // Both captures are references: the test sees the last question asked, and a later change of
    // answer takes effect at the next call.
    browser.AskLocationChange = [&](const TLocationQuestion& q) {
        asked = q;
        return answer;
    };
    site.siteLatitude = 1.0;
    site.siteLongitude = 2.0;
    const std::string station = site.placeName;
    EXPECT_EQ(browser.ChangeLocation(page), 2);
    EXPECT_EQ(asked.caption, "確認");
    // The longitude 190 is first brought to -170, and its sign then selects the western wording.
    // The latitude -0.5 shows as southern, 0 degrees 30 minutes.
    EXPECT_EQ(asked.choice1, "座標を適用\n南緯： 0度 30分　西経： 170度 0分");
    EXPECT_EQ(asked.choice2.substr(0, asked.choice2.find('\n')), "座標とあわせて地点も適用");
    // The answer 2 is neither of the two choices, so it is passed back and the site stays as it
    // was.
    EXPECT_DOUBLE_EQ(site.siteLatitude, 1.0);
    EXPECT_EQ(site.placeName, station);

    mapLat = "35.999999";
    mapLng = "139.0";
    answer = 100;
    EXPECT_EQ(browser.ChangeLocation(page), 100);
    EXPECT_EQ(asked.choice1, "座標を適用\n北緯： 36度 0分　東経： 139度 0分");
    // The question shows a rounded 36 degrees 0 minutes, but the site receives the unrounded value
    // of the page.
    EXPECT_DOUBLE_EQ(site.siteLatitude, 35.999999);
    EXPECT_DOUBLE_EQ(site.siteLongitude, 139.0);
    EXPECT_EQ(browser.LocationText(), "35.999999, 139.000000");
    EXPECT_EQ(site.placeName, station);

    // The second choice moves the station too, to the one the question named.
    mapLat = "43.06";
    mapLng = "141.35";
    answer = 101;
    EXPECT_EQ(browser.ChangeLocation(page), 101);
    std::string prefecture, name;
    // The expected station is looked up with the same coordinates instead of being written out, so
    // the test does not depend on the contents of the station list.
    FindNearestStationName(site, 43.06, 141.35, prefecture, name);
    EXPECT_EQ(site.placeName, name);
    EXPECT_NE(asked.choice2.find(name), std::string::npos);
    EXPECT_DOUBLE_EQ(site.siteLatitude, 43.06);

    mapLat = "north";
    EXPECT_EQ(browser.ChangeLocation(page), 0);

    // No place lies beyond a pole: such an answer is no answer (it was
    // offered as its mirror, 95.5 as -84.5), nor is one that is no number.
    // A longitude past the antimeridian names the same meridian.
    answer = 100;
    site.siteLatitude = 1.0;
    for (const char* lat : {"95.5", "-90.25", "1e300", "nan", "inf"}) {
        mapLat = lat;
        mapLng = "40.25";
        // Emptied each round, so an empty caption afterwards proves that the question was not put
        // at all.
        asked = TLocationQuestion{};
        EXPECT_EQ(browser.ChangeLocation(page), 0) << lat;
        EXPECT_TRUE(asked.caption.empty()) << lat;
        EXPECT_DOUBLE_EQ(site.siteLatitude, 1.0) << lat;
    }
    mapLat = "35.5";
    mapLng = "nan";
    EXPECT_EQ(browser.ChangeLocation(page), 0);
    // 400.25 - 360 = 40.25. Longitude wraps round, whereas a latitude outside the poles is
    // refused.
    mapLng = "400.25";
    EXPECT_EQ(browser.ChangeLocation(page), 100);
    EXPECT_DOUBLE_EQ(site.siteLatitude, 35.5);
    EXPECT_DOUBLE_EQ(site.siteLongitude, 40.25);
    // A search answered beyond a pole finds no point.
    ASSERT_TRUE(browser.MoveToLocation(page, "a", false));
    // The page reports success, yet the centre it gives is checked as well, and the outcome is a
    // failure.
    page.values["GeocodeResult"] = "0";
    mapLat = "95.5";
    EXPECT_EQ(browser.Poll(page, 10).outcome, TMapBrowser::TPollOutcome::kFailed);
}

TEST_F(MapBrowser, CaptureNeedsZoomFifteen) {
    // The page's side of the capture: the press copies the test's current zoom into the form, so
    // assigning zoom is enough to change the next answer.
    page.buttons["ButtonCollectMapInfo"] = [this] {
        page.values["ZoomLevel"] = zoom;
        page.values["DistanceX"] = "310.9";
        page.values["DistanceY"] = "310.9";
        page.values["MapType_"] = "Aerial";
    };
    TMapServiceApi::TStaticMapParameter p;
    zoom = "14";
    EXPECT_EQ(browser.PrepareCapture(page, p), TMapBrowser::TCaptureStart::kTooBroad);
    zoom = "15";
    ASSERT_EQ(browser.PrepareCapture(page, p), TMapBrowser::TCaptureStart::kStart);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 640);
    EXPECT_EQ(p.zoomLevel, 15);
    // The span of 310.9 loses its fraction on the way into the whole-number request field; it is
    // cut off, not rounded to 311.
    EXPECT_EQ(p.distanceX, 310);
    EXPECT_EQ(p.imagerySet, "Aerial");
    EXPECT_DOUBLE_EQ(p.centerLatitude, 35.5);
    EXPECT_EQ(p.culture, "ja");
    EXPECT_EQ(p.market, "ja-JP");
    zoom = "";
    // An empty zoom is a missing answer and must not be mistaken for a small one, which would give
    // kTooBroad.
    EXPECT_EQ(browser.PrepareCapture(page, p), TMapBrowser::TCaptureStart::kNotReady);
    // Information the page cannot give whole leaves what was collected.
    TMapInfo info;
    zoom = "17";
    ASSERT_TRUE(CollectMapInfo(page, info));
    // The buttons installed below do not write the map type, so Road stays in the form. An imagery
    // set still reading Aerial shows that a failed collection wrote nothing.
    page.values["MapType_"] = "Road";
    // The zoom and the first distance are good and just the second is bad, so a collection that
    // stored fields as it read them would be caught. The text 1e999 is beyond the range of a
    // double.
    for (const char* bad : {"x", "", "1e999"}) {
        page.buttons["ButtonCollectMapInfo"] = [this, bad] {
            page.values["ZoomLevel"] = "18";
            page.values["DistanceX"] = "200";
            page.values["DistanceY"] = bad;
        };
        EXPECT_FALSE(CollectMapInfo(page, info)) << bad;
        EXPECT_EQ(info.zoomLevel, 17) << bad;
        EXPECT_EQ(info.distanceX, 310.9) << bad;
        EXPECT_EQ(info.imagerySet, "Aerial") << bad;
    }
    // A span of no size, below none or beyond any map, either way, is no
    // answer: nothing is collected and no capture starts.
    for (const char* bad : {"0", "-310.9", "0.4", "1e300", "1e9"}) {
        for (const char* key : {"DistanceX", "DistanceY"}) {
            SCOPED_TRACE(std::string(key) + " " + bad);
            page.buttons["ButtonCollectMapInfo"] = [this, bad, key] {
                page.values["ZoomLevel"] = "18";
                page.values["DistanceX"] = "200";
                page.values["DistanceY"] = "200";
                // Written after the two good distances, so it replaces exactly one of them and
                // each direction is tested by itself.
                page.values[key] = bad;
            };
            EXPECT_FALSE(CollectMapInfo(page, info));
            EXPECT_EQ(info.zoomLevel, 17);
            EXPECT_EQ(info.distanceX, 310.9);
            EXPECT_EQ(info.distanceY, 310.9);
            EXPECT_EQ(browser.PrepareCapture(page, p), TMapBrowser::TCaptureStart::kNotReady);
        }
    }
    browser.pageReady = false;
    zoom = "18";
    EXPECT_EQ(browser.PrepareCapture(page, p), TMapBrowser::TCaptureStart::kNotReady);
}

// Encodes a plain picture in memory. The buffer has to be open for writing before the image is
// saved into it.
std::vector<char> Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<char>(bytes.begin(), bytes.end());
}

TEST(CapturedPicture, ScaledCentredAndTurned) {
    TDraftPicture captured;
    ASSERT_TRUE(captured.SetPng(Png(640, 640)));
    TDraftPicture picture;
    ASSERT_TRUE(PlaceCapturedPicture(picture, captured, static_cast<int>(310.9), 310, 0.0));
    // 310 m over 640 pixels is 0.484375 m per pixel. Half the span, 155, puts the origin at (-155,
    // -155), so the picture is centred.
    EXPECT_DOUBLE_EQ(picture.GetScale(), 0.484375);
    EXPECT_DOUBLE_EQ(picture.GetOrigin().x, -155.0);
    EXPECT_DOUBLE_EQ(picture.GetOrigin().y, -155.0);
    ASSERT_TRUE(PlaceCapturedPicture(picture, captured, 400, 400, 90.0));
    // The half span is 200. Turning by 90 degrees about the centre takes the corner (-200, -200)
    // to (200, -200), so the origin must be computed after the turn.
    EXPECT_NEAR(picture.GetOrigin().x, 200.0, 1e-9);
    EXPECT_NEAR(picture.GetOrigin().y, -200.0, 1e-9);
    EXPECT_NEAR(picture.GetAzimuthDeg(), 90.0, 1e-9);
    // The picture's centre lies on the model origin.
    const TPoint2 centre = picture.PixelToModel(TPoint2(320, 320));
    EXPECT_NEAR(centre.x, 0.0, 1e-9);
    EXPECT_NEAR(centre.y, 0.0, 1e-9);
    // Nothing to scale by: refused, the picture as it was.
    EXPECT_FALSE(PlaceCapturedPicture(picture, TDraftPicture(), 400, 400, 0.0));
    // A capture of no span either way is placed nowhere.
    const double scale = picture.GetScale();
    // Either direction alone can spoil the placement, so a zero width and a negative height are
    // tried separately. The earlier scale must survive both refusals.
    EXPECT_FALSE(PlaceCapturedPicture(picture, captured, 0, 400, 0.0));
    EXPECT_FALSE(PlaceCapturedPicture(picture, captured, 400, -310, 0.0));
    EXPECT_DOUBLE_EQ(picture.GetScale(), scale);
    EXPECT_EQ(picture.GetPixelWidth(), 640);
}

TEST(MapPageText, EveryPlaceholderFilledAndValuesEscaped) {
    TMapServiceSettings settings;
    settings.host = "127.0.0.1";
    settings.scheme = "http";
    // The key holds a quote, a closing script tag and a placeholder. Put in as it is, it would end
    // the script early, and its placeholder would be left over or filled as if it belonged to the
    // page.
    settings.key = "k\"</script>{{lat}}";
    settings.scriptUrl = "http://127.0.0.1/a.js";
    const std::string text = MakeMapPageText({"35.1", "139.2", "17"}, 1, settings);
    EXPECT_EQ(text.find("{{"), std::string::npos);
    EXPECT_EQ(text.find("</script>{"), std::string::npos);
    EXPECT_NE(text.find("var startZoom = 17;"), std::string::npos);
    EXPECT_NE(text.find("var clipVisibility = \"false\";"), std::string::npos);
    EXPECT_NE(text.find("src=\"http://127.0.0.1/a.js?mkt=ja-JP\""), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    // A start view that is short or no script value gives the default.
    for (const std::vector<std::string>& view :
         {std::vector<std::string>{"35", "139"}, {"35", "139", "1);alert(1"}, {"a", "b", "3"}}) {
        // One bad part discards the whole view: in the last case the zoom 3 is a valid number, but
        // the two coordinates are not, and the zoom still becomes 15.
        const std::string t = MakeMapPageText(view, 0, settings);
        EXPECT_NE(t.find("var startZoom = 15;"), std::string::npos);
        EXPECT_NE(t.find("var clipVisibility = \"true\";"), std::string::npos);
    }
    TMapBrowser browser;
    Tsetubi site;
    site.siteLatitude = 34.5;
    site.siteLongitude = 135.25;
    browser.site = &site;
    browser.startView = {"40", "-100"};
    // Two entries are too few, so the view is built from the site, with six decimals, and the zoom
    // 15.
    EXPECT_EQ(browser.UsableStartView(), (std::vector<std::string>{"34.500000", "135.250000", "15"}));
    browser.startView = {" 40", "-100 ", "5"};
    // Blanks round a number are removed and the view is then accepted, its own zoom of 5 included.
    EXPECT_EQ(browser.UsableStartView(), (std::vector<std::string>{"40", "-100", "5"}));
}

TEST(MapPageFile, WrittenForTheUserOnly) {
    SetProgramFolder(VSM_SHARED_DATA_DIR);
    const std::string path = WriteMapPageFile("<html></html>\n");
    ASSERT_FALSE(path.empty());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mode also carries the file type, so the permission bits are masked out first. 0600 means
    // reading and writing for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(path.substr(path.size() - 5), ".html");
    std::filesystem::remove(path);
}

// The project keeps the map window's last address and search text in the
// edition's code page: a new one with a character the page cannot hold is
// said at the close, naming it, once; one the page holds comes in without a
// word. Both editions.
TEST_F(MapBrowser, ClosingSaysATextTheCodePageCannotHold) {
    using Platform::Codec::TCodePage;
    const struct {
        TCodePage page;
        const char* text;
        const char* named; // nullptr: the page holds the whole text
    } cases[] = {
        {TCodePage::Cp1252, "\u6771\u4eac\u99c5 1-9", "\u6771"},
        {TCodePage::Cp1252, "Caf\u00e9 M\u00fcller", nullptr},
        {TCodePage::Cp932, "Caf\u00e9 M\u00fcller", "\u00e9"},
        {TCodePage::Cp932, "\u6771\u4eac\u99c5 1-9", nullptr},
    };
    for (const auto& c : cases) {
        for (const bool address : {true, false}) {
            SCOPED_TRACE(std::string(c.text) + (address ? " address" : " search") +
                         (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
            // Switches the code page for this round and puts it back at the end of the scope. The
            // name hides the fixture's map page inside the loop.
            const PlatformTest::TCodePageScope page(c.page);
            // Restored every round, so that both texts count as new at the first close.
            site.mapAddress = "old address";
            site.mapSearchText = "old search";
            TRecordingSink sink;
            // One field gets the text under test and the other a plain ASCII text, which either
            // code page can hold. Any warning therefore belongs to the first.
            browser.StoreOnClose(address ? c.text : "new address", address ? "new search" : c.text);
            const std::string& stored = address ? site.mapAddress : site.mapSearchText;
            const std::string& other = address ? site.mapSearchText : site.mapAddress;
            EXPECT_EQ(other, address ? "new search" : "new address");
            // The text is stored whole even when a warning is given.
            EXPECT_EQ(stored, c.text);
            if (c.named) {
                // One message names a single character, the first that does not fit: of the three
                // Japanese characters under CP1252 just the first is named.
                EXPECT_EQ(sink.Texts(),
                          std::vector<std::string>{Localisation::FormatText(
                              Translation::Texts().Message.MapTextNotKept, std::string(c.text),
                              std::string(c.named),
                              std::string(Platform::Codec::CodePageName(c.page)))});
                // A failed expectation above does not stop the test, so the emptiness check keeps
                // the index from reading past the end.
                EXPECT_TRUE(sink.Shown().empty() || sink.Shown()[0].type == Message::mtWarning);
            } else {
                EXPECT_TRUE(sink.Shown().empty());
            }
            // Closed again with the same texts: nothing more is said.
            browser.StoreOnClose(site.mapAddress, site.mapSearchText);
            // The sink has seen both closes, so the count stays at one where the first close
            // warned and at zero elsewhere.
            EXPECT_EQ(sink.Shown().size(), c.named ? 1u : 0u);
        }
    }
}

} // namespace sitetools_mapbrowser_test_file
