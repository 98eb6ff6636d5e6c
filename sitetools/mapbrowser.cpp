/*
 * Runs the map window's steps on a page passed in as IMapPage. MoveToLocation starts a search and
 * sets searching; Poll is then called until its outcome is no longer kWaiting, by which time
 * searching is cleared. ChangeLocation carries the page's centre into the site after asking, while
 * PrepareCapture turns the same centre into the parameters of a picture that PlaceCapturedPicture
 * can later scale, turn and centre. The site is held by pointer and may be null, so it is tested
 * before use.
 */
#include "sitetools/mapbrowser.h"

#include "core/message.h"
#include "core/savedtext.h"
#include "facility/meteodbnames.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/codec.h"
#include "roofplan/draftpicture.h"

#include <cmath>

namespace Cad::DraftPicture {

bool TMapBrowser::MoveToLocation(IMapPage& page, const std::string& text, bool changeZoom) {
    if (!pageReady || text.empty()) {
        return false;
    }
    SetAddress(page, text);
    // Address and zoom are put into the page before the button is pressed, as the search starts
    // with the click.
    SetZoomLevel(page, changeZoom ? 16 : -1);
    page.Click("ButtonMoveTo");
    searching = true;
    return true;
}

TMapBrowser::TPoll TMapBrowser::Poll(IMapPage& page, int elapsedMs) {
    TPoll poll;
    if (!searching) {
        poll.outcome = TPollOutcome::kFailed;
        return poll;
    }
    const TGeocodeResult result = GetGeocodeResult(page);
    if (result.code == -1) {
        // The page is read before the clock, so an answer found at a late look still counts. With
        // the default 15000, a look at 14999 ms waits on and one at 15000 fails.
        if (elapsedMs < timeoutMs) {
            return poll;
        }
        searching = false;
        poll.outcome = TPollOutcome::kFailed;
        return poll;
    }
    searching = false;
    switch (result.code) {
    case 0:
        poll.outcome = TPollOutcome::kFound;
        poll.latitude = FormatGeneral(result.latitude);
        poll.longitude = FormatGeneral(result.longitude);
        poll.address = result.address;
        break;
    case 2:
        poll.outcome = TPollOutcome::kNoPoint;
        break;
    case 3:
        // A position without an address still fills both labels; only the address stays empty.
        poll.outcome = TPollOutcome::kNoAddress;
        poll.latitude = FormatGeneral(result.latitude);
        poll.longitude = FormatGeneral(result.longitude);
        break;
    default:
        poll.outcome = TPollOutcome::kFailed;
    }
    return poll;
}

std::vector<std::string> TMapBrowser::UsableStartView() const {
    std::vector<std::string> fallback{"35.658517", "139.745493", "15"};
    if (site) {
        const std::string both = FormatLatLng(site->siteLatitude, site->siteLongitude);
        // Cuts a text such as "35.5, 139.7" into "35.5" and "139.7": the + 2 steps over the comma
        // and the one space behind it.
        fallback[0] = both.substr(0, both.find(','));
        fallback[1] = both.substr(both.find(',') + 2);
    }
    return CompleteStartView(startView, fallback);
}

void FindNearestStationName(const Tsetubi& site, double latitude, double longitude,
                            std::string& prefecture, std::string& station) {
    // The selection writes its result into the object it is called on, so a copy takes it and the
    // site keeps its station.
    Tsetubi copy(site);
    copy.stationLatitude = latitude;
    copy.stationLongitude = longitude;
    copy.SelectNearestStation();
    prefecture = copy.areaName;
    station = copy.placeName;
}

TLocationQuestion TMapBrowser::MakeLocationQuestion(double latitude, double longitude) const {
    const auto& t = Translation::Texts().MapBrowser;
    // The sign of each value picks the hemisphere word below; 0 counts as north and east.
    const TDegreesMinutes lat = ToDegreesMinutes(latitude);
    const TDegreesMinutes lng = ToDegreesMinutes(longitude);
    TLocationQuestion q;
    q.caption = t.DialogLocationCaption;
    q.text = t.ConfirmChangeLocation;
    // "\n" parts the title of a choice from its note.
    q.choice1 = ReplaceAll(Localisation::FormatText(
        t.ChangeLatLng, latitude >= 0.0 ? t.NorthLat : t.SouthLat, lat.degrees, lat.minutes,
        longitude >= 0.0 ? t.EastLng : t.WestLng, lng.degrees, lng.minutes), "\\n", "\n");
    std::string prefecture, station, database;
    if (site) {
        FindNearestStationName(*site, latitude, longitude, prefecture, station);
        std::vector<std::string> names;
        GetMeteoDBNames(names);
        // An index outside the list of names leaves database empty in the question.
        if (site->meteoDB >= 0 && site->meteoDB < static_cast<int>(names.size())) {
            database = names[static_cast<size_t>(site->meteoDB)];
        }
    }
    q.choice2 = ReplaceAll(Localisation::FormatText(t.ChangeMeteo, prefecture, station, database),
                           "\\n", "\n");
    return q;
}

int TMapBrowser::ChangeLocation(IMapPage& page) {
    double latitude = 0.0, longitude = 0.0;
    if (!pageReady || !site || !GetCenter(page, latitude, longitude)) {
        return 0;
    }
    // Without a handler the answer is 2, which changes nothing, as only 100 and 101 are acted on.
    const int answer = AskLocationChange ? AskLocationChange(MakeLocationQuestion(latitude, longitude)) : 2;
    if (answer == 101) {
        site->stationLatitude = latitude;
        site->stationLongitude = longitude;
        site->SelectNearestStation();
    }
    if (answer == 100 || answer == 101) {
        site->siteLatitude = latitude;
        site->siteLongitude = longitude;
    }
    return answer;
}

std::string TMapBrowser::LocationText() const {
    return site ? FormatLatLng(site->siteLatitude, site->siteLongitude) : std::string();
}

TMapBrowser::TCaptureStart TMapBrowser::PrepareCapture(
    IMapPage& page, TMapServiceApi::TStaticMapParameter& parameter) const {
    double latitude = 0.0, longitude = 0.0;
    TMapInfo info;
    if (!pageReady || !GetCenter(page, latitude, longitude) || !CollectMapInfo(page, info)) {
        return TCaptureStart::kNotReady;
    }
    // Level 15 still passes. parameter is written only past this point, so a refused capture
    // leaves it as it was.
    if (info.zoomLevel < 15) {
        return TCaptureStart::kTooBroad;
    }
    const auto& t = Translation::Texts().MapBrowser;
    parameter = TMapServiceApi::TStaticMapParameter{};
    parameter.width = 640;
    parameter.height = 640;
    parameter.centerLatitude = latitude;
    parameter.centerLongitude = longitude;
    parameter.zoomLevel = info.zoomLevel;
    // Whole metres, toward zero; a distance beyond any map is no distance.
    auto whole = [](double d) {
        // The limit is tested before the cast, because converting NaN, infinity or a value too
        // large for int is undefined: 123.9 gives 123, infinity gives 0. PlaceCapturedPicture
        // refuses a distance of 0.
        return std::isfinite(d) && std::fabs(d) < 1e9 ? static_cast<int>(d) : 0;
    };
    parameter.distanceX = whole(info.distanceX);
    parameter.distanceY = whole(info.distanceY);
    parameter.imagerySet = info.imagerySet;
    parameter.market = t.Market;
    parameter.culture = t.Culture;
    return TCaptureStart::kStart;
}

namespace {

// A note the user reads and closes.
class TMapTextNote : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// The project keeps the text in the edition's code page: a character the
// page cannot hold is said where the text comes in.
void StoreMapText(std::string& kept, const std::string& text) {
    const TSavedTextCheck check = CheckSavedText(text);
    // An unchanged text is not warned about again; the text is stored either way.
    if (!check.notHeld.empty() && text != kept) {
        TMapTextNote().Show(Localisation::FormatText(
            Translation::Texts().Message.MapTextNotKept, text, check.notHeld,
            Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage())));
    }
    kept = text;
}

} // namespace

void TMapBrowser::StoreOnClose(const std::string& address, const std::string& query) {
    // A search still running is given up even when there is no site to store into.
    searching = false;
    if (site) {
        StoreMapText(site->mapAddress, address);
        StoreMapText(site->mapSearchText, query);
    }
}

bool PlaceCapturedPicture(TDraftPicture& picture, const TDraftPicture& captured, int distanceX,
                          int distanceY, double azimuthDeg) {
    if (captured.GetPixelWidth() <= 0 || distanceX <= 0 || distanceY <= 0) {
        return false;
    }
    picture.Assign(captured);
    // Metres per pixel, from the width alone: 640 pixels over 320 m give 0.5.
    picture.SetScale(static_cast<double>(distanceX) / captured.GetPixelWidth());
    const double hx = distanceX * 0.5;
    const double hy = distanceY * 0.5;
    const double a = azimuthDeg * 3.141592653589793 * (1.0 / 180.0);
    // The corner (-hx, -hy) turned counter-clockwise by the azimuth about the model origin, which
    // keeps the middle of the picture on that origin. With both halves 160, 0 degrees gives (-160,
    // -160) and 90 degrees gives (160, -160).
    picture.SetOrigin(-std::cos(a) * hx + std::sin(a) * hy, -std::sin(a) * hx - std::cos(a) * hy);
    picture.SetAzimuthDeg(azimuthDeg);
    return true;
}

} // namespace Cad::DraftPicture
