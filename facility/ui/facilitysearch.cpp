/*
 * Answers the facility dialog's two map service questions and applies the outcome to the settings.
 * SearchAddress turns a postal code into an address. FindSiteLocation turns an address into a
 * TSiteLocation, which CoordinatesCaption and StationCaption put into words and
 * ApplyLocationChoice writes to the settings once a choice is made. Failures come back as codes,
 * and no message is shown here.
 */
#include "facility/ui/facilitysearch.h"

#include "core/textutil.h"
#include "facility/facilityform.h"
#include "facility/meteodbnames.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "sitetools/mapinputconverter.h"
#include "sitetools/mappage.h"

#include <cmath>
#include <vector>

namespace Facility {

namespace {

// Drops that many leading characters (code points) of a UTF-8 text.
std::string DropCharacters(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        // For "〒6008216 京都" the mark takes three bytes and the digits and the blank one each, so
        // nine characters move at to 11. A shorter text ends at its size and gives an empty
        // result.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(at);
}

} // namespace

int SearchAddress(const std::string& zipCode, const std::string& culture, std::string& address,
                  const Cad::DraftPicture::TMapServiceSettings& settings,
                  Platform::Http::IHttpGet& http) {
    // zipCode is still read further down, so address must be a different string. It stays empty
    // for every code but 0.
    address.clear();
    Cad::TMapInputConverter converter(zipCode, culture);
    int code = 0;
    // The service is checked first, so a failed check gives 1 even for an empty postal code.
    if (!Cad::DraftPicture::TMapServiceApi::IsValidKey(settings, http))
        code = 1;
    else if (!HasNonHyphen(zipCode))
        code = 2;
    else
        code = converter.ConvertToAddress(settings, http);
    if (code == 0) address = DropCharacters(converter.GetFormattedAddress(), FormattedAddressPrefixLength);
    return code;
}

int FindSiteLocation(const std::string& address, const std::string& culture, const Tsetubi& setubi,
                     TSiteLocation& location,
                     const Cad::DraftPicture::TMapServiceSettings& settings,
                     Platform::Http::IHttpGet& http) {
    // Geocoding and the station search write to the settings they work on, so they get a copy.
    // location is filled only on code 0.
    Tsetubi scratch = setubi;
    const int code = Cad::GeocodeStationPosition(address, culture, scratch, settings, http);
    if (code != 0) return code;
    location.latitude = scratch.stationLatitude;
    location.longitude = scratch.stationLongitude;
    scratch.SelectNearestStation();
    location.areaName = scratch.areaName;
    location.placeName = scratch.placeName;
    return 0;
}

std::string CoordinatesCaption(const TSiteLocation& location) {
    const auto& texts = Translation::Texts().MapBrowser;
    const auto lat = Cad::DraftPicture::ToDegreesMinutes(location.latitude);
    const auto lng = Cad::DraftPicture::ToDegreesMinutes(location.longitude);
    // A latitude or longitude of 0 counts as north or east.
    return Localisation::FormatText(UnescapeNewlines(texts.ChangeLatLng),
                                   location.latitude >= 0 ? texts.NorthLat : texts.SouthLat,
                                   lat.degrees, lat.minutes,
                                   location.longitude >= 0 ? texts.EastLng : texts.WestLng,
                                   lng.degrees, lng.minutes);
}

std::string StationCaption(const TSiteLocation& location, const Tsetubi& setubi) {
    std::vector<std::string> names;
    GetMeteoDBNames(names);
    // The kind is an index into the names; one outside the list gives an empty database name.
    const int kind = static_cast<int>(setubi.meteoDB);
    const std::string database =
        kind >= 0 && kind < static_cast<int>(names.size()) ? names[kind] : std::string();
    return Localisation::FormatText(UnescapeNewlines(Translation::Texts().MapBrowser.ChangeMeteo),
                                   location.areaName, location.placeName, database);
}

void ApplyLocationChoice(Tsetubi& setubi, const TSiteLocation& location, int choice) {
    // SelectNearestStation works from the position just set, so the order matters. With 101 the
    // site gets the same point below.
    if (choice == LocationChoiceStation) {
        setubi.stationLatitude = location.latitude;
        setubi.stationLongitude = location.longitude;
        setubi.SelectNearestStation();
    }
    if (choice == LocationChoiceCoordinates || choice == LocationChoiceStation) {
        setubi.siteLatitude = location.latitude;
        setubi.siteLongitude = location.longitude;
    }
}

} // namespace Facility
