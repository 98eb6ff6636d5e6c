#pragma once
// The facility dialog's look-ups through the map service: the address of a
// postal code, and the site's coordinates (with the nearest weather station)
// from its address. Both run synchronously; the dialog shows the messages.

#include "platform/http.h"
#include "sitetools/mapservice.h"

#include <string>

class Tsetubi;

namespace Facility {

// For culture "ja" the service's formatted address starts with the postal
// mark, the seven digits and a blank ("〒6008216 "): nine characters the
// address field does not want.
constexpr std::size_t FormattedAddressPrefixLength = 9;

// 0 found (address set, possibly empty when the answer was that short); 1 the
// service cannot be reached; 2 no address (a code of hyphens only or an empty
// one is not sent).
int SearchAddress(const std::string& zipCode, const std::string& culture, std::string& address,
                  const Cad::DraftPicture::TMapServiceSettings& settings,
                  Platform::Http::IHttpGet& http);

struct TSiteLocation {
    double latitude = 0.0;
    double longitude = 0.0;
    std::string areaName;   // of the nearest station
    std::string placeName;
};
// The site address's point and the nearest station of the settings' weather
// database, found on a copy of the settings: 0 found, 1 unreachable, 2 no point.
int FindSiteLocation(const std::string& address, const std::string& culture, const Tsetubi& setubi,
                     TSiteLocation& location,
                     const Cad::DraftPicture::TMapServiceSettings& settings,
                     Platform::Http::IHttpGet& http);

// The two choices' captions, from the program strings.
std::string CoordinatesCaption(const TSiteLocation& location);
std::string StationCaption(const TSiteLocation& location, const Tsetubi& setubi);

constexpr int LocationChoiceCoordinates = 100;
constexpr int LocationChoiceStation = 101;
// 100 sets the site's position; 101 also moves the station to the nearest one;
// anything else changes nothing.
void ApplyLocationChoice(Tsetubi& setubi, const TSiteLocation& location, int choice);

} // namespace Facility
