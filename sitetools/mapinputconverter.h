#pragma once
// Address to position and position to address: one location query of the
// map service (XML answer) per converter. Construct it with the query text
// and the culture, run one conversion, read the results.
//
// Result codes: 0 success (results stored); 1 the query did not complete
// (no answer, a status other than 200, an empty body); 2 an answer without a
// usable result (no location, a missing element, malformed XML, a number that
// does not read). Numbers are read in the C notation, whatever the locale.

#include "platform/http.h"
#include "sitetools/mapservice.h"

#include <string>

class Tsetubi;

namespace Cad {

class TMapInputConverter {
public:
    TMapInputConverter(const std::string& query, const std::string& culture);

    int ConvertToPoint();
    int ConvertToAddress();
    int ConvertToPoint(const DraftPicture::TMapServiceSettings& settings,
                       Platform::Http::IHttpGet& http);
    int ConvertToAddress(const DraftPicture::TMapServiceSettings& settings,
                         Platform::Http::IHttpGet& http);

    double GetLatitude() const { return latitude_; }
    double GetLongitude() const { return longitude_; }
    const std::string& GetFormattedAddress() const { return formattedAddress_; }
    const std::string& GetAdminDistrict() const { return adminDistrict_; }
    const std::string& GetResponse() const { return response_; }

    // The parsers of an answer; 0 or 2. What a parse that fails half-way
    // stored stays (the latitude when the longitude is missing).
    int ParsePoint(const std::string& xml);
    int ParseAddress(const std::string& xml);

    // Every byte as "%xx", lower-case hexadecimal digits, letters and digits too.
    static std::string EncodeAll(const std::string& text);
    // The request target of the query: path and query.
    std::string QueryTarget(const std::string& key) const;

private:
    // 0 or 1; the body is kept as the response.
    int Query(const DraftPicture::TMapServiceSettings& settings, Platform::Http::IHttpGet& http);

    std::string query_;
    std::string culture_;
    std::string response_;
    std::string adminDistrict_;
    std::string formattedAddress_;
    double latitude_ = 0.0;
    double longitude_ = 0.0;
};

// The site address lookup of the facility form: 1 when the key check fails,
// 2 for an empty query, else the point conversion's code; on 0 the position
// becomes the settings' station-search point (the site's own position stays).
int GeocodeStationPosition(const std::string& query, const std::string& culture, Tsetubi& setubi);
int GeocodeStationPosition(const std::string& query, const std::string& culture, Tsetubi& setubi,
                           const DraftPicture::TMapServiceSettings& settings,
                           Platform::Http::IHttpGet& http);

} // namespace Cad
