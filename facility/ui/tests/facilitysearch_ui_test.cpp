/*
 * Runs the postal code search, the site location search and the dialog that uses them against a
 * local HTTP server, so replies are fixed XML or error statuses set per test. The first fixture
 * passes the map settings and HTTP client straight to the search functions. The derived one writes
 * the same settings to an ini file, because the dialog's buttons take no settings argument.
 * Searches report 0 for a result, 2 for no result and 1 for a failed request. In the dialog tests
 * a recording sink collects messages, while the location question box is answered by a driver set
 * up before the click.
 */
#include "facility/ui/facilitysearch.h"

#include "core/tests/recordingsink.h"
#include "core/textutil.h"
#include "core/ui/tests/modalanswers.h"
#include "facility/ui/formfacilityinformation.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/qt/qthttpget.h"
#include "platform/tests/support/localhttpserver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace facility_ui_facilitysearch_ui_test_file {

using TestSupport::THttpRoute;
using TestSupport::TLocalHttpServer;

const char* const kKeyPath = "/REST/v1/Imagery/Metadata/Aerial";
const char* const kLocations = "/REST/v1/Locations";

// Wraps the given elements in the reply envelope. An empty argument still gives well-formed XML
// with status 200, which is how the tests express "nothing found" as distinct from a failed
// request.
std::string Answer(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Response><ResourceSets><ResourceSet>"
           "<Resources>" + inner + "</Resources></ResourceSet></ResourceSets></Response>";
}

class FacilitySearch : public ::testing::Test {
protected:
    // The order matters: the Qt factory is installed before MakeHttpGet asks for a client, and the
    // port is checked before it is copied into the settings.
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
        // Each test starts with a key path that answers 200. A test that wants the key refused
        // replaces this route.
        server.SetRoute(kKeyPath, THttpRoute{200, "ok", "text/plain", 0});
    }
    // The factory is set through a free function and not held by the fixture, so it is reset here
    // to keep it from carrying over into later tests.
    void TearDown() override { Platform::Http::SetHttpGetFactory({}); }

    int Search(const std::string& zip, std::string& address) {
        return Facility::SearchAddress(zip, "ja", address, settings, *http);
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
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
    // The old text shows that a successful search replaces the caller's string instead of
    // appending to it.
    std::string address = "old";
    // Plain, hyphenated and six-digit input all reach the server here. The reply is the same each
    // time, so the result is cut from the reply's own text: "〒6008216 京都府京都市下京区" becomes
    // "京都府京都市下京区".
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
    // The reply holds only the postal mark and code, so nothing is left after they are cut. That
    // still counts as success, and the previous address is cleared.
    EXPECT_EQ(Search("6008216", address), 0);
    EXPECT_EQ(address, "");
}

TEST_F(FacilitySearch, FailuresGiveTheirCodes) {
    std::string address;
    server.SetRoute(kLocations, THttpRoute{200, Answer(""), "text/xml", 0});
    EXPECT_EQ(Search("6008216", address), 2);  // no location in the answer
    // Forgets the request made just above, so the loop below sees only what the two unusable codes
    // caused.
    server.ClearRequests();
    EXPECT_EQ(Search("---", address), 2);
    EXPECT_EQ(Search("", address), 2);
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test that still holds when a query follows the path.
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
    // A marker value far from the reply's 35.0125, so a search that wrote into the settings would
    // show up.
    setubi.siteLatitude = 1.0;
    Facility::TSiteLocation location;
    // Stops the test on failure, since the following checks read the location that this call
    // fills.
    ASSERT_EQ(Facility::FindSiteLocation("京都市", "ja", setubi, location, settings, *http), 0);
    EXPECT_DOUBLE_EQ(location.latitude, 35.0125);
    EXPECT_DOUBLE_EQ(location.longitude, 135.73);
    EXPECT_EQ(setubi.siteLatitude, 1.0);  // only the copy was asked
    // Minutes are rounded, not cut: 0.0125 degrees is 0.75 minutes and shows as 1, and 0.73
    // degrees is 43.8 minutes and shows as 44.
    EXPECT_EQ(Facility::CoordinatesCaption(location),
              "座標を適用\r\n北緯： 35度 1分　東経： 135度 44分");

    // One copy goes through all three choices in turn, so each step starts from what the previous
    // one left. The value 2 matches neither choice and changes nothing.
    Tsetubi chosen = setubi;
    Facility::ApplyLocationChoice(chosen, location, 2);  // cancelled
    EXPECT_EQ(chosen.siteLatitude, 1.0);
    Facility::ApplyLocationChoice(chosen, location, Facility::LocationChoiceCoordinates);
    EXPECT_DOUBLE_EQ(chosen.siteLatitude, 35.0125);
    EXPECT_DOUBLE_EQ(chosen.siteLongitude, 135.73);
    // The coordinates choice moves the site alone; the station keeps its own position.
    EXPECT_EQ(chosen.stationLatitude, setubi.stationLatitude);
    Facility::ApplyLocationChoice(chosen, location, Facility::LocationChoiceStation);
    EXPECT_DOUBLE_EQ(chosen.siteLatitude, 35.0125);

    EXPECT_EQ(Facility::FindSiteLocation("", "ja", setubi, location, settings, *http), 2);
    server.SetRoute(kLocations, THttpRoute{500, "", "text/plain", 0});
    EXPECT_EQ(Facility::FindSiteLocation("京都市", "ja", setubi, location, settings, *http), 1);
}

// The sign selects the hemisphere word and the degrees are printed without it: -33.86 becomes 南緯
// 33 degrees and 51.6 minutes, rounded to 52. This needs no server, hence no fixture.
TEST(FacilityLocation, TheCaptionNamesTheHemispheres) {
    Facility::TSiteLocation south;
    south.latitude = -33.86;
    south.longitude = -70.5;
    EXPECT_EQ(Facility::CoordinatesCaption(south), "座標を適用\r\n南緯： 33度 52分　西経： 70度 30分");
}

// A weather database table of two stations in the settings' own kind.
void SetStations(Tsetubi& setubi) {
    // A negative index would turn into a very large unsigned value here, so the one bound check
    // below also catches a database that is not in the table.
    const auto slot = static_cast<std::size_t>(setubi.meteoDBIndexTable.IndexOf(setubi.meteoDB));
    ASSERT_LT(slot, setubi.stationTables.size());
    Ttiten_data kyoto;
    kyoto.placeName = "京都";
    kyoto.areaName = "京都府";
    kyoto.latitude = 35.0;
    kyoto.longitude = 135.75;
    Ttiten_data sapporo = kyoto;
    sapporo.placeName = "札幌";
    sapporo.areaName = "北海道";
    sapporo.latitude = 43.06;
    sapporo.longitude = 141.33;
    // 京都 is placed second on purpose of the check: a lookup that simply took the first row would
    // return 札幌 and fail the tests.
    setubi.stationTables[slot] = {sapporo, kyoto};
    setubi.stationTableLoaded[slot] = true;
}

TEST_F(FacilitySearch, TheNearestStationNamesTheSecondChoice) {
    server.SetRoute(kLocations,
                    THttpRoute{200,
                               Answer("<Location><Point><Latitude>35.0125</Latitude>"
                                      "<Longitude>135.73</Longitude></Point></Location>"),
                               "text/xml", 0});
    Tsetubi setubi;
    SetStations(setubi);
    Facility::TSiteLocation location;
    // The found point lies 0.0125 degrees of latitude and 0.02 of longitude from 京都, but about 8
    // degrees of latitude from 札幌, so the expected station is unambiguous.
    ASSERT_EQ(Facility::FindSiteLocation("京都市", "ja", setubi, location, settings, *http), 0);
    EXPECT_EQ(location.areaName, "京都府");
    EXPECT_EQ(location.placeName, "京都");
    // Only the part up to the opening bracket is compared; what follows it is left free.
    const std::string caption = Facility::StationCaption(location, setubi);
    EXPECT_NE(caption.find("地点： 京都府 京都 ("), std::string::npos) << caption;
}

// The dialog's own look-ups, with the map service of a setting file that
// points at the local server.
class FacilityFormSearch : public FacilitySearch {
protected:
    void SetUp() override {
        // The base runs first because the file name and the ini text below both need the server's
        // port.
        FacilitySearch::SetUp();
        // Process id and port together keep test processes running at the same time from sharing a
        // file.
        iniPath = std::filesystem::temp_directory_path() /
                  ("vsm_facility_search_" + std::to_string(::getpid()) + "_" +
                   std::to_string(server.Port()) + ".ini");
        std::ofstream ini(iniPath);
        ini << "[MapService]\nHost=127.0.0.1\nPort=" << server.Port()
            << "\nScheme=http\nKey=testkey\nTimeoutMs=2000\n";
        // Closing flushes the text to disk before the path is handed over for reading.
        ini.close();
        Cad::DraftPicture::SetMapServiceSettingFile(iniPath.string());
    }
    void TearDown() override {
        // Undone in reverse of SetUp: the path is withdrawn before the file is removed, and the
        // server side is reset last.
        Cad::DraftPicture::SetMapServiceSettingFile("");
        std::filesystem::remove(iniPath);
        FacilitySearch::TearDown();
    }
    static QLineEdit* Edit(TFormFacilityInformation& form, Facility::TFacilityControl control) {
        // The cast is unchecked, so pass only controls that are line edits. The site address, for
        // one, is a combo box and is cast separately below.
        return static_cast<QLineEdit*>(form.Control(control));
    }

    std::filesystem::path iniPath;
};

TEST_F(FacilityFormSearch, PostalCodeSearchFillsTheAddressOrSaysWhy) {
    using C = Facility::TFacilityControl;
    TRecordingSink sink;
    TFormFacilityInformation form(nullptr, Tsetubi(), Report::TFacilityInformation(), "0.00");
    const auto& texts = Translation::Texts();
    struct Case {
        const char* zip;
        THttpRoute route;
        std::string message;  // none when the address is found
    };
    // Also paired with "---" below: the server would answer with an address, so the message in
    // that case can come only from the code itself being rejected.
    const THttpRoute found{200,
                           Answer("<Location><Address><AdminDistrict>京都府</AdminDistrict>"
                                  "<FormattedAddress>〒6008216 京都府京都市下京区</FormattedAddress>"
                                  "</Address></Location>"),
                           "text/xml", 0};
    const std::vector<Case> cases = {
        {"6008216", THttpRoute{500, "error", "text/plain", 0},
         UnescapeNewlines(texts.MapBrowser.WarningTimeout)},
        {"6008216", THttpRoute{200, Answer(""), "text/xml", 0},
         texts.FormFacilityInformation.NoAddressMessage},
        // No address for a code that is not seven digits says how to type it;
        // hyphens alone are not even sent.
        {"12", THttpRoute{200, Answer(""), "text/xml", 0},
         UnescapeNewlines(texts.FormFacilityInformation.ZipCodeErrorMessage)},
        {"---", found, UnescapeNewlines(texts.FormFacilityInformation.ZipCodeErrorMessage)},
        {"600821", found, ""},
        {"600-8216", found, ""},
    };
    for (const Case& c : cases) {
        server.SetRoute(kLocations, c.route);
        // The form is shared by all cases, so the address is reset each round; otherwise a failure
        // could not be told from an address left by an earlier success.
        Edit(form, C::EditClientAddress)->setText(QStringLiteral("kept"));
        Edit(form, C::EditClientZipCode)->setText(QString::fromStdString(c.zip));
        const std::size_t before = sink.Shown().size();
        form.ButtonZipAddress1->click();
        if (c.message.empty()) {
            EXPECT_EQ(sink.Shown().size(), before) << c.zip;
            EXPECT_EQ(Edit(form, C::EditClientAddress)->text(), QStringLiteral("京都府京都市下京区"));
        } else {
            ASSERT_EQ(sink.Shown().size(), before + 1) << c.zip;
            EXPECT_EQ(sink.Shown().back().text, c.message) << c.zip;
            EXPECT_EQ(Edit(form, C::EditClientAddress)->text(), QStringLiteral("kept")) << c.zip;
        }
    }
    // These indexes rely on the case order: the first case is the failed request, a warning, and
    // the second is the empty reply, an error.
    EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
    EXPECT_EQ(sink.Shown()[1].type, Message::mtError);
}

TEST_F(FacilityFormSearch, TheLocationChoiceSetsTheSiteOrAlsoTheStation) {
    using C = Facility::TFacilityControl;
    TRecordingSink sink;
    server.SetRoute(kLocations,
                    THttpRoute{200,
                               Answer("<Location><Point><Latitude>35.0125</Latitude>"
                                      "<Longitude>135.73</Longitude></Point></Location>"),
                               "text/xml", 0});
    Tsetubi setubi;
    SetStations(setubi);
    setubi.stationLatitude = 43.06;
    setubi.stationLongitude = 141.33;
    // The station position equals the 札幌 row exactly, so this picks 札幌 and gives the loop below a
    // starting station that differs from the one near the found point.
    setubi.SelectNearestStation();
    ASSERT_EQ(setubi.placeName, "札幌");
    setubi.siteLatitude = 43.0;
    setubi.siteLongitude = 141.0;

    // Answers the question box with its button of that index (-1: Cancel),
    // recording the two choices' captions.
    const auto ask = [&](TFormFacilityInformation& form, int button, QStringList& captions) {
        // The answer has to be in place before the click, because the click does not return until
        // the modal box is closed.
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
            EXPECT_EQ(box->objectName(), QStringLiteral("TaskDialogLocation"));
            QList<QAbstractButton*> choices;
            // Keeps Cancel out of the list, so index 0 is the coordinates choice and index 1 the
            // station choice.
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::AcceptRole) choices.push_back(b);
            for (QAbstractButton* b : choices) captions << b->text();
            if (button < 0) box->button(QMessageBox::Cancel)->click();
            else choices.value(button)->click();
        }});
        form.ButtonMeteo->click();
        // Confirms that the box really opened; without it a click that did nothing would go
        // unnoticed here.
        EXPECT_TRUE(answers.Done());
    };

    // Each round builds a new form, which holds its own settings, so every choice starts again
    // from 札幌 and the site at 43.0, 141.0.
    for (const int button : {-1, 0, 1}) {
        TFormFacilityInformation form(nullptr, setubi, Report::TFacilityInformation(), "0.00");
        static_cast<QComboBox*>(form.Control(C::ComboBoxSiteAddress))->setEditText(QStringLiteral("京都市"));
        QStringList captions;
        ask(form, button, captions);
        ASSERT_EQ(captions.size(), 2) << button;
        EXPECT_TRUE(captions[0].contains(QStringLiteral("35度 1分"))) << captions[0].toStdString();
        EXPECT_TRUE(captions[1].contains(QStringLiteral("京都府 京都"))) << captions[1].toStdString();
        const Tsetubi& chosen = form.GetSetubi();
        if (button < 0) {
            EXPECT_EQ(chosen.siteLatitude, 43.0);
            EXPECT_EQ(chosen.placeName, "札幌");
        } else {
            EXPECT_DOUBLE_EQ(chosen.siteLatitude, 35.0125);
            EXPECT_DOUBLE_EQ(chosen.siteLongitude, 135.73);
            // Both accepted choices move the site to the found point, but only button 1 also
            // changes the station.
            EXPECT_EQ(chosen.placeName, button == 1 ? "京都" : "札幌");
        }
    }
    EXPECT_TRUE(sink.Shown().empty());

    // No point for the address, and the service unreachable.
    server.SetRoute(kLocations, THttpRoute{200, Answer(""), "text/xml", 0});
    TFormFacilityInformation form(nullptr, setubi, Report::TFacilityInformation(), "0.00");
    static_cast<QComboBox*>(form.Control(C::ComboBoxSiteAddress))->setEditText(QStringLiteral("どこか"));
    // No modal answer is prepared for these two clicks: a failed search ends in a message to the
    // sink and never reaches the question box.
    form.ButtonMeteo->click();
    server.SetRoute(kLocations, THttpRoute{500, "", "text/plain", 0});
    form.ButtonMeteo->click();
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0].text, Translation::Texts().FormFacilityInformation.NoResultMessage);
    EXPECT_EQ(sink.Shown()[1].text, UnescapeNewlines(Translation::Texts().MapBrowser.WarningTimeout));
    // Neither failure touched the dialog's copy of the settings; the site is still at its starting
    // latitude.
    EXPECT_EQ(form.GetSetubi().siteLatitude, 43.0);
}

} // namespace facility_ui_facilitysearch_ui_test_file
