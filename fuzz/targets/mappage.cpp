// The values the map browser's page hands back (its hidden form elements),
// as the window reads them: the geocoder's result with its address, the map
// centre and the map information a capture starts from. The input is the
// page's values, one a line in the order GeocodeResult, Address, centerLat,
// centerLng, ZoomLevel, DistanceX, DistanceY, MapType_, ShowLabel; a line of
// the single byte 0x01 stands for an element the page lacks. Whatever they
// hold, a centre read lies on the globe, the search ends with an outcome, and
// information that cannot be read whole leaves what was collected.

#include "fuzz/fuzztarget.h"

#include "sitetools/mapbrowser.h"
#include "sitetools/mappage.h"

#include <cmath>
#include <map>
#include <optional>

namespace FuzzMapPage {

using namespace Cad::DraftPicture;

const char* const kNames[] = {"GeocodeResult", "Address",   "centerLat", "centerLng", "ZoomLevel",
                              "DistanceX",     "DistanceY", "MapType_",  "ShowLabel"};

class TInputPage : public IMapPage {
public:
    explicit TInputPage(std::string_view data) {
        std::size_t i = 0;
        while (i < std::size(kNames)) {
            const std::size_t end = data.find('\n');
            const std::string_view line = data.substr(0, end);
            if (line != "\x01") {
                values_[kNames[i]] = std::string(line);
            }
            ++i;
            if (end == std::string_view::npos) {
                break;
            }
            data.remove_prefix(end + 1);
        }
    }
    std::optional<std::string> GetValue(const std::string& name) override {
        const auto v = values_.find(name);
        return v == values_.end() ? std::nullopt : std::optional<std::string>(v->second);
    }
    bool SetValue(const std::string& name, const std::string& value) override {
        values_[name] = value;
        return true;
    }
    bool Click(const std::string&) override { return true; }

private:
    std::map<std::string, std::string> values_;
};

bool OnTheGlobe(double latitude, double longitude) {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

void Read(std::string_view data) {
    TInputPage page(data);
    double latitude = 7.0, longitude = 8.0;
    if (GetCenter(page, latitude, longitude)) {
        VSM_FUZZ_CHECK(OnTheGlobe(latitude, longitude));
    } else {
        VSM_FUZZ_CHECK(latitude == 7.0 && longitude == 8.0);
    }
    const TGeocodeResult result = GetGeocodeResult(page);
    if (result.code != 99999 && result.code != -1) {
        VSM_FUZZ_CHECK(OnTheGlobe(result.latitude, result.longitude));
    }

    TMapInfo info;
    info.zoomLevel = 3;
    info.imagerySet = "held";
    if (!CollectMapInfo(page, info)) {
        VSM_FUZZ_CHECK(info.zoomLevel == 3 && info.imagerySet == "held");
    } else {
        VSM_FUZZ_CHECK(std::isfinite(info.distanceX) && std::isfinite(info.distanceY));
    }

    TMapBrowser browser;
    browser.pageReady = true;
    browser.timeoutMs = 100;
    browser.searching = true;
    const TMapBrowser::TPoll poll = browser.Poll(page, 100);
    VSM_FUZZ_CHECK(poll.outcome != TMapBrowser::TPollOutcome::kWaiting && !browser.searching);
    TMapServiceApi::TStaticMapParameter parameter;
    if (browser.PrepareCapture(page, parameter) == TMapBrowser::TCaptureStart::kStart) {
        VSM_FUZZ_CHECK(parameter.zoomLevel >= 15);
        VSM_FUZZ_CHECK(OnTheGlobe(parameter.centerLatitude, parameter.centerLongitude));
        TMapServiceApi::StaticMapTarget(parameter, "key");
    }
    if (GetCenter(page, latitude, longitude)) {
        browser.MakeLocationQuestion(latitude, longitude);
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("found", "0\n%e6%9d%b1%e4%ba%ac1%e2%88%922\n35.681236\n139.767125\n17\n310.9\n"
                  "305.25\nAerial\ntrue");
    seed("waiting", "-1\n\x01\n35\n139\n14\n1\n1\nRoad\nfalse");
    seed("no-point", "2\n\n+35.5\n 139.25 \n15\n0\n0\n\x01\n\x01");
    seed("far", "3\n%zz\n1e300\n-4e15\n21\n1e308\n-1e308\nAerialWithLabels\ntrue");
    seed("unreadable", "x\n\x01\nnan\ninf\n2147483648\n1e999\n-0\n\n");
}

} // namespace FuzzMapPage

VSM_FUZZ_TARGET(mappage, FuzzMapPage::Read, FuzzMapPage::Seeds)
