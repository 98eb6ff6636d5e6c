/*
 * Asks a map service over HTTP for a place and reads the position or the address out of its XML
 * answer. ConvertToPoint and ConvertToAddress each run Query, which fills response_, and then
 * parse that text into the members. They return 0 for success, 1 when no usable answer came and 2
 * when the answer lacks what was sought. The overloads without settings load them and make the
 * HTTP object for one call. GeocodeStationPosition puts a check of the key in front and stores the
 * result in the site.
 */
#include "sitetools/mapinputconverter.h"

#include "model/setubi.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>

namespace Cad {

namespace {

// Passes null through, so a chain of steps needs just one test at its end: a missing ResourceSet
// makes the whole path null.
const tinyxml2::XMLElement* Child(const tinyxml2::XMLElement* parent, const char* name) {
    return parent ? parent->FirstChildElement(name) : nullptr;
}

// The first location of the first resource set.
const tinyxml2::XMLElement* FirstLocation(const tinyxml2::XMLDocument& document) {
    const tinyxml2::XMLElement* e = Child(document.RootElement(), "ResourceSets");
    e = Child(e, "ResourceSet");
    e = Child(e, "Resources");
    return Child(e, "Location");
}

// value is written only on success. Apart from outer blanks the whole text must be one finite
// number: " 35.5 " reads as 35.5, while "35.5N", "nan" and an empty element are refused.
bool ReadNumber(const tinyxml2::XMLElement* element, double& value) {
    if (!element || !element->GetText()) {
        return false;
    }
    std::string text = element->GetText();
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return false;
    }
    text = text.substr(first, last - first + 1);
    double read = 0.0;
    // from_chars does not depend on the locale, so the decimal sign is the point everywhere. It
    // stops at the first character that does not fit, which is why ptr is compared with the end.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

} // namespace

TMapInputConverter::TMapInputConverter(const std::string& query, const std::string& culture)
    : query_(query), culture_(culture) {}

// Every byte becomes a percent sign and two hex digits, even letters: "A b" becomes "%41%20%62",
// and a multi-byte character gives one triple for each byte.
std::string TMapInputConverter::EncodeAll(const std::string& text) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Made unsigned first: a char above 127 may be negative, and the shift would then give an
        // index below 0.
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string TMapInputConverter::QueryTarget(const std::string& key) const {
    return "/REST/v1/Locations?query=" + EncodeAll(query_) +
           "&c=" + DraftPicture::EncodeQueryValue(culture_) +
           "&key=" + DraftPicture::EncodeQueryValue(key) + "&o=xml";
}

int TMapInputConverter::Query(const DraftPicture::TMapServiceSettings& settings,
                              Platform::Http::IHttpGet& http) {
    const std::string endpoint = settings.Endpoint();
    if (endpoint.empty()) {
        return 1;
    }
    std::vector<char> body;
    Platform::Http::THttpAnswer answer;
    // response_ is replaced only by a non-empty answer with status 200; after a 1 it may still
    // hold an earlier answer.
    if (!http.Get(endpoint + QueryTarget(settings.key), settings.timeoutMs, body, answer) ||
        answer.status != 200 || body.empty()) {
        return 1;
    }
    response_.assign(body.begin(), body.end());
    return 0;
}

int TMapInputConverter::ParsePoint(const std::string& xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return 2;
    }
    const tinyxml2::XMLElement* point = Child(FirstLocation(document), "Point");
    // Latitude is stored before longitude is read, so the members count only when 0 comes back.
    if (!point || !ReadNumber(point->FirstChildElement("Latitude"), latitude_) ||
        !ReadNumber(point->FirstChildElement("Longitude"), longitude_)) {
        return 2;
    }
    return 0;
}

int TMapInputConverter::ParseAddress(const std::string& xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return 2;
    }
    const tinyxml2::XMLElement* address = Child(FirstLocation(document), "Address");
    const tinyxml2::XMLElement* district = Child(address, "AdminDistrict");
    if (!district) {
        return 2;
    }
    // An element that is there but empty gives an empty text; a missing one gives 2.
    adminDistrict_ = district->GetText() ? district->GetText() : "";
    const tinyxml2::XMLElement* formatted = Child(address, "FormattedAddress");
    if (!formatted) {
        return 2;
    }
    formattedAddress_ = formatted->GetText() ? formatted->GetText() : "";
    return 0;
}

int TMapInputConverter::ConvertToPoint() {
    const std::unique_ptr<Platform::Http::IHttpGet> http = Platform::Http::MakeHttpGet();
    return ConvertToPoint(DraftPicture::TMapServiceSettings::Load(), *http);
}

int TMapInputConverter::ConvertToAddress() {
    const std::unique_ptr<Platform::Http::IHttpGet> http = Platform::Http::MakeHttpGet();
    return ConvertToAddress(DraftPicture::TMapServiceSettings::Load(), *http);
}

int TMapInputConverter::ConvertToPoint(const DraftPicture::TMapServiceSettings& settings,
                                       Platform::Http::IHttpGet& http) {
    if (Query(settings, http) != 0) {
        return 1;
    }
    return ParsePoint(response_);
}

int TMapInputConverter::ConvertToAddress(const DraftPicture::TMapServiceSettings& settings,
                                         Platform::Http::IHttpGet& http) {
    if (Query(settings, http) != 0) {
        return 1;
    }
    return ParseAddress(response_);
}

int GeocodeStationPosition(const std::string& query, const std::string& culture, Tsetubi& setubi) {
    const std::unique_ptr<Platform::Http::IHttpGet> http = Platform::Http::MakeHttpGet();
    return GeocodeStationPosition(query, culture, setubi,
                                  DraftPicture::TMapServiceSettings::Load(), *http);
}

int GeocodeStationPosition(const std::string& query, const std::string& culture, Tsetubi& setubi,
                           const DraftPicture::TMapServiceSettings& settings,
                           Platform::Http::IHttpGet& http) {
    // The key is checked first, so a bad key with an empty query returns 1, not 2.
    if (!DraftPicture::TMapServiceApi::IsValidKey(settings, http)) {
        return 1;
    }
    if (query.empty()) {
        return 2;
    }
    TMapInputConverter converter(query, culture);
    const int code = converter.ConvertToPoint(settings, http);
    if (code == 0) {
        // The site changes only on code 0; after a failure it keeps its former station position.
        setubi.stationLatitude = converter.GetLatitude();
        setubi.stationLongitude = converter.GetLongitude();
    }
    return code;
}

} // namespace Cad
