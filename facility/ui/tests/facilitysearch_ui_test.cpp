#include "facility/ui/facilitysearch.h"

#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/qt/qthttpget.h"
#include "platform/tests/support/localhttpserver.h"

#include <gtest/gtest.h>

namespace facility_ui_facilitysearch_ui_test_file {

using TestSupport::THttpRoute;
using TestSupport::TLocalHttpServer;

const char* const kKeyPath = "/REST/v1/Imagery/Metadata/Aerial";
const char* const kLocations = "/REST/v1/Locations";

std::string Answer(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Response><ResourceSets><ResourceSet>"
           "<Resources>" + inner + "</Resources></ResourceSet></ResourceSets></Response>";
}

class FacilitySearch : public ::testing::Test {
protected:
    void SetUp() override {
        Translation::ResetTransString();
        Platform::Http::InstallQtHttpGet();
        ASSERT_NE(server.Port(), 0);
        settings.host = "127.0.0.1";
        settings.port = server.Port();
        settings.portGiven = true;
        settings.scheme = "http";
        settings.key = "testkey";
        settings.timeoutMs = 2000;
        http = Platform::Http::MakeHttpGet();
        server.SetRoute(kKeyPath, THttpRoute{200, "ok", "text/plain", 0});
    }
    void TearDown() override { Platform::Http::SetHttpGetFactory({}); }

    int Search(const std::string& zip, std::string& address) {
        return Facility::SearchAddress(zip, "ja", address, settings, *http);
    }

    TLocalHttpServer server;
    Cad::DraftPicture::TMapServiceSettings settings;
    std::unique_ptr<Platform::Http::IHttpGet> http;
};

TEST_F(FacilitySearch, AddressOfAPostalCodeLosesTheCountryAndCode) {
    server.SetRoute(kLocations,
                    THttpRoute{200,
                               Answer("<Location><Address><AdminDistrict>京都府</AdminDistrict>"
                                      "<FormattedAddress>〒6008216 京都府京都市下京区"
                                      "</FormattedAddress></Address></Location>"),
                               "text/xml", 0});
    std::string address = "old";
    for (const char* zip : {"6008216", "600-8216", "600821"}) {
        EXPECT_EQ(Search(zip, address), 0) << zip;
        EXPECT_EQ(address, "京都府京都市下京区") << zip;
    }
    // A short answer gives an empty address.
    server.SetRoute(kLocations, THttpRoute{200,
                                           Answer("<Location><Address><AdminDistrict>x</AdminDistrict>"
                                                  "<FormattedAddress>〒6008216</FormattedAddress></Address>"
                                                  "</Location>"),
                                           "text/xml", 0});
    EXPECT_EQ(Search("6008216", address), 0);
    EXPECT_EQ(address, "");
}

TEST_F(FacilitySearch, FailuresGiveTheirCodes) {
    std::string address;
    server.SetRoute(kLocations, THttpRoute{200, Answer(""), "text/xml", 0});
    EXPECT_EQ(Search("6008216", address), 2);  // no location in the answer
    server.ClearRequests();
    EXPECT_EQ(Search("---", address), 2);
    EXPECT_EQ(Search("", address), 2);
    for (const std::string& request : server.Requests())
        EXPECT_EQ(request.rfind(kLocations, 0), std::string::npos) << request;  // never sent
    server.SetRoute(kLocations, THttpRoute{500, "error", "text/plain", 0});
    EXPECT_EQ(Search("6008216", address), 1);
    server.SetRoute(kKeyPath, THttpRoute{401, "no", "text/plain", 0});
    EXPECT_EQ(Search("6008216", address), 1);
}

TEST_F(FacilitySearch, SiteLocationOnACopyAndTheChoices) {
    server.SetRoute(kLocations,
                    THttpRoute{200,
                               Answer("<Location><Point><Latitude>35.0125</Latitude>"
                                      "<Longitude>135.73</Longitude></Point></Location>"),
                               "text/xml", 0});
    Tsetubi setubi;
    setubi.siteLatitude = 1.0;
    Facility::TSiteLocation location;
    ASSERT_EQ(Facility::FindSiteLocation("京都市", "ja", setubi, location, settings, *http), 0);
    EXPECT_DOUBLE_EQ(location.latitude, 35.0125);
    EXPECT_DOUBLE_EQ(location.longitude, 135.73);
    EXPECT_EQ(setubi.siteLatitude, 1.0);  // only the copy was asked
    EXPECT_EQ(Facility::CoordinatesCaption(location),
              "座標を適用\r\n北緯： 35度 1分　東経： 135度 44分");

    Tsetubi chosen = setubi;
    Facility::ApplyLocationChoice(chosen, location, 2);  // cancelled
    EXPECT_EQ(chosen.siteLatitude, 1.0);
    Facility::ApplyLocationChoice(chosen, location, Facility::LocationChoiceCoordinates);
    EXPECT_DOUBLE_EQ(chosen.siteLatitude, 35.0125);
    EXPECT_DOUBLE_EQ(chosen.siteLongitude, 135.73);
    EXPECT_EQ(chosen.stationLatitude, setubi.stationLatitude);
    Facility::ApplyLocationChoice(chosen, location, Facility::LocationChoiceStation);
    EXPECT_DOUBLE_EQ(chosen.siteLatitude, 35.0125);

    EXPECT_EQ(Facility::FindSiteLocation("", "ja", setubi, location, settings, *http), 2);
    server.SetRoute(kLocations, THttpRoute{500, "", "text/plain", 0});
    EXPECT_EQ(Facility::FindSiteLocation("京都市", "ja", setubi, location, settings, *http), 1);
}

TEST(FacilityLocation, MinutesAreRoundedAndCarried) {
    struct Case {
        double angle;
        int degrees;
        int minutes;
    };
    for (const Case& c : {Case{35.0125, 35, 1}, Case{135.73, 135, 44}, Case{-33.86, 33, 52},
                          Case{34.9999, 35, 0}, Case{0.0, 0, 0}}) {
        const auto dm = Facility::ToDegreesMinutes(c.angle);
        EXPECT_EQ(dm.degrees, c.degrees) << c.angle;
        EXPECT_EQ(dm.minutes, c.minutes) << c.angle;
    }
    Facility::TSiteLocation south;
    south.latitude = -33.86;
    south.longitude = -70.5;
    EXPECT_EQ(Facility::CoordinatesCaption(south), "座標を適用\r\n南緯： 33度 52分　西経： 70度 30分");
}

} // namespace facility_ui_facilitysearch_ui_test_file
