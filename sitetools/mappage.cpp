/*
 * Builds the HTML page of the map window and exchanges values with it once it is loaded. Settings,
 * translated texts and the start view are escaped and put into the template, and the result goes
 * to a temporary file. After that the exchange runs through named form elements: a setter stores a
 * value, while a reader that needs fresh values first presses a button whose script fills the
 * elements. What comes back is text, so it is parsed strictly into locals and handed to the caller
 * once it has passed the checks.
 */
#include "sitetools/mappage.h"

#include "core/folders.h"
#include "localisation/transstring.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Cad::DraftPicture {

namespace {

// For a double-quoted script text: everything but letters, digits, blanks
// and UTF-8 sequences as "\xhh"; so are U+2028 and U+2029, which end a
// script line.
std::string ScriptText(const std::string& text) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 are the bytes E2 80 A8 and E2 80 A9. A sequence cut off at the end of
        // the text fails the length test and is copied byte by byte below.
        if (b == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Together with the loop's own step this passes all three bytes of the sequence.
            i += 2;
        } else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                   b == ' ' || b == '.' || b == '-' || b == '_' || b >= 0x80) {
            out += static_cast<char>(b);
        } else {
            // Always two digits, so a digit that follows in the text is not drawn into the escape:
            // a quote (0x22) followed by 5 gives \x225. Escaping '<' keeps a value from closing
            // the script element, and escaping '{' keeps it from forming a placeholder.
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

// For an attribute value between double quotes.
std::string AttributeText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Braces are escaped although HTML does not ask for it: MakeMapPageText replaces one
        // placeholder after another, and a value holding "{{key}}" style text could otherwise be
        // hit by a later pass.
        case '{': out += "&#123;"; break;
        case '}': out += "&#125;"; break;
        default: out += c;
        }
    }
    return out;
}

bool ValidStartView(const std::vector<std::string>& view) {
    double latitude = 0.0, longitude = 0.0;
    int zoom = 0;
    // The size test comes first because the reads after it index three entries. Only the zoom has
    // a range; the position just has to read as finite numbers.
    return view.size() >= 3 && ReadDouble(view[0], latitude) && ReadDouble(view[1], longitude) &&
           ReadInteger(view[2], zoom) && zoom >= 1 && zoom <= 21;
}

// Strips blanks and tabs only. A line break stays in the text and makes the number readers refuse
// it.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // A character was found above, so the search from the end finds one too. For "  15 " first is
    // 2 and last is 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// The whole trimmed text must be the number: "35.6N" fails because reading stops before the N. On
// failure the caller's value is untouched, which callers rely on to keep their defaults.
bool ReadDouble(const std::string& raw, double& value) {
    const std::string text = Trimmed(raw);
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    // from_chars takes a leading minus but no leading plus, so the plus is skipped here.
    if (*begin == '+') {
        ++begin;
    }
    double read = 0.0;
    const auto result = std::from_chars(begin, text.data() + text.size(), read);
    // The finite test is needed because from_chars also accepts "inf" and "nan".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

// Stricter than ReadDouble: a leading plus is refused, "15.0" fails at the point, and a number
// beyond the range of int fails instead of wrapping.
bool ReadInteger(const std::string& raw, int& value) {
    const std::string text = Trimmed(raw);
    int read = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = read;
    return true;
}

std::vector<std::string> CompleteStartView(const std::vector<std::string>& view,
                                           const std::vector<std::string>& fallback) {
    std::vector<std::string> out;
    if (ValidStartView(view)) {
        // Entries after the third are dropped.
        out.assign(view.begin(), view.begin() + 3);
    } else {
        // The fallback is not checked. MakeMapPageText indexes three entries of the result, so a
        // fallback used there must have at least three.
        out = fallback;
    }
    for (std::string& text : out) {
        text = Trimmed(text);
    }
    return out;
}

std::string MakeMapPageText(const std::vector<std::string>& startView, int mode,
                            const TMapServiceSettings& settings) {
    const auto& t = Translation::Texts().MapBrowser;
    const std::vector<std::string> view =
        CompleteStartView(startView, {"35.658517", "139.745493", "15"});
    // The market parameter is added even to an empty address, so the table below tests
    // settings.scriptUrl and not this text. The template puts the market value directly behind it:
    // an address ending in "?v=1" continues with "&mkt=" and then the value.
    std::string script = settings.scriptUrl;
    script += script.find('?') == std::string::npos ? "?mkt=" : "&mkt=";
    const std::pair<const char*, std::string> values[] = {
        {"{{lang}}", ScriptText(t.Language)},
        {"{{region}}", ScriptText(t.Region)},
        {"{{capturablezoom}}", "15"},
        {"{{displaylabel}}", ScriptText(t.DisplayLabel)},
        {"{{displaylabeltooltip}}", ScriptText(t.DisplayLabelTooltip)},
        {"{{market}}", AttributeText(EncodeQueryValue(t.Market))},
        {"{{culture}}", ScriptText(t.Culture)},
        {"{{bingmapskey}}", ScriptText(settings.key)},
        {"{{lat}}", ScriptText(view[0])},
        {"{{lng}}", ScriptText(view[1])},
        {"{{zoomlevel}}", ScriptText(view[2])},
        {"{{clipvisibility}}", mode == 0 ? "true" : "false"},
        // Where this page's map control and location queries come from.
        {"{{scripturl}}", AttributeText(settings.scriptUrl.empty() ? std::string() : script)},
        {"{{endpoint}}", ScriptText(settings.Endpoint())},
    };
    std::string text = kMapPageTemplate;
    // Each pass runs over the whole text, including values already put in. Since no value contains
    // a brace, the order of the table does not matter.
    for (const auto& [placeholder, value] : values) {
        text = ReplaceAll(std::move(text), placeholder, value);
    }
    return text + "\n";
}

// On success the file stays on disk and removing it is left to the caller; on failure after
// creation it is removed here.
std::string WriteMapPageFile(const std::string& text) {
    EnsureTempDir();
    // mkstemps overwrites the six X characters in place, so name holds the real path afterwards.
    // The 5 passed to it is the length of ".html", which must remain the ending.
    std::string name = GetTempDir() + "/tmpXXXXXX.html";
    // mkstemps makes the file for the user only.
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) {
        return {};
    }
    size_t written = 0;
    // write may take fewer bytes than offered, so the rest is offered again from where it stopped.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.c_str());
            return {};
        }
        written += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only on closing, so an error here also counts as a
    // file not written.
    if (::close(fd) != 0) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text would match at every position and the loop would not end.
    if (from.empty()) {
        return text;
    }
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text, so replacing "a" by "aa" ends and inserted text is
        // not searched again.
        at += to.size();
    }
    return text;
}

std::string EncodeAddress(const std::string& text) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Without the unsigned type a byte from 0x80 up could be negative, and the shift would
        // index before the digit table.
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string DecodeAddress(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const char pair[3] = {text[i + 1], text[i + 2], 0};
            char* end = nullptr;
            const long value = std::strtol(pair, &end, 16);
            // Both characters must be consumed. "%zz" and a "%" with fewer than two characters
            // after it stay as they are.
            if (end == pair + 2) {
                bytes += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        bytes += text[i];
    }
    static const std::pair<const char*, const char*> kReplacements[] = {
        {"\xE3\x80\x9C", "\xEF\xBD\x9E"}, // wave dash -> fullwidth tilde
        {"\xC2\xA2", "\xEF\xBF\xA0"},     // cent sign
        {"\xC2\xA3", "\xEF\xBF\xA1"},     // pound sign
        {"\xC2\xAC", "\xEF\xBF\xA2"},     // not sign
        {"\xE2\x88\x92", "\xEF\xBC\x8D"}, // minus sign -> fullwidth hyphen-minus
        {"\xE2\x80\x96", "\xE2\x88\xA5"}, // double vertical line -> parallel to
        {"\xE2\x80\x94", "\xE2\x80\x95"}, // em dash -> horizontal bar
    };
    // This waits until all bytes are decoded, as each character here spans several "%xx" groups.
    // No replacement yields a character that another row looks for, so the order of rows is free.
    for (const auto& [from, to] : kReplacements) {
        bytes = ReplaceAll(std::move(bytes), from, to);
    }
    return bytes;
}

void NormalizeLatLng(double& latitude, double& longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        return;
    }
    // Far values first by the exact remainder: a step of 180 or 360 no longer
    // changes a value of that size, and the steps below would never end.
    constexpr double kFar = 1e4;
    // fmod keeps the sign and leaves a magnitude below the divisor, so at most one step below
    // remains. Longitude 36190 becomes 190 here and then -170.
    if (std::fabs(latitude) > kFar) {
        latitude = std::fmod(latitude, 180.0);
    }
    if (std::fabs(longitude) > kFar) {
        longitude = std::fmod(longitude, 360.0);
    }
    // The limits themselves stay: 90 and -90 are both kept, while 100 becomes -80.
    while (latitude < -90.0) {
        latitude += 180.0;
    }
    while (latitude > 90.0) {
        latitude -= 180.0;
    }
    while (longitude < -180.0) {
        longitude += 360.0;
    }
    while (longitude > 180.0) {
        longitude -= 360.0;
    }
}

TDegreesMinutes ToDegreesMinutes(double angle) {
    // Rounding the total before splitting it avoids a result of 60 minutes: 35.9999 degrees give
    // 2159.994, rounded to 2160, hence 36 degrees 0 minutes. The sign is lost, so the caller has
    // to show the hemisphere.
    const auto total = static_cast<long long>(std::floor(std::fabs(angle) * 60.0 + 0.5));
    return {static_cast<int>(total / 60), static_cast<int>(total % 60)};
}

std::string FormatLatLng(double latitude, double longitude) {
    char buffer[64];
    // The buffer is shared by both calls, so each result is copied into a string before the next
    // one overwrites it. to_chars writes no terminator, hence the end pointer.
    auto fixed = [&buffer](double v) {
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
        return std::string(buffer, r.ptr);
    };
    return fixed(latitude) + ", " + fixed(longitude);
}

std::string FormatGeneral(double value) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

void SetAddress(IMapPage& page, const std::string& text) {
    // The page's search appends this element to its request address unchanged, so the text must
    // already be percent-encoded.
    page.SetValue("Address", EncodeAddress(text));
}

// With a negative zoom the page's search moves the map but keeps its current zoom.
void SetZoomLevel(IMapPage& page, int zoom) {
    page.SetValue("ZoomLevel", std::to_string(zoom));
}

bool GetCenter(IMapPage& page, double& latitude, double& longitude) {
    // The press must come before the reads, as its script copies the map's centre into the two
    // elements. Without a map the script leaves them as they were.
    page.Click("ButtonGetCenter");
    const std::optional<std::string> lat = page.GetValue("centerLat");
    const std::optional<std::string> lng = page.GetValue("centerLng");
    double a = 0.0, b = 0.0;
    if (!lat || !lng || !ReadDouble(*lat, a) || !ReadDouble(*lng, b)) {
        return false;
    }
    // No place lies beyond a pole, nor at a value that is no number: such an
    // answer is none. A longitude past the antimeridian names a meridian.
    if (!(std::fabs(a) <= 90.0) || !std::isfinite(b)) {
        return false;
    }
    // The latitude is already within the poles, so only the longitude can change: 190 becomes
    // -170.
    NormalizeLatLng(a, b);
    latitude = a;
    longitude = b;
    return true;
}

// The code stays at its unreadable default until everything has been read. The position is the
// map's current centre, because GetCenter's press overwrites the point the search stored in the
// same elements.
TGeocodeResult GetGeocodeResult(IMapPage& page) {
    TGeocodeResult result;
    const std::optional<std::string> code = page.GetValue("GeocodeResult");
    int value = 0;
    if (!code || !ReadInteger(*code, value)) {
        return result;
    }
    // While the search runs, the address element still holds the search text, so nothing else is
    // read.
    if (value == -1) {
        result.code = -1;
        return result;
    }
    if (const std::optional<std::string> address = page.GetValue("Address")) {
        result.address = DecodeAddress(*address);
    }
    // An unreadable centre leaves the code at 99999, even though the address may already be filled
    // in.
    if (!GetCenter(page, result.latitude, result.longitude)) {
        return result;
    }
    result.code = value;
    return result;
}

bool CollectMapInfo(IMapPage& page, TMapInfo& info) {
    page.Click("ButtonCollectMapInfo");
    const std::optional<std::string> zoom = page.GetValue("ZoomLevel");
    const std::optional<std::string> dx = page.GetValue("DistanceX");
    const std::optional<std::string> dy = page.GetValue("DistanceY");
    // Taken whole or not at all: a page value that cannot be read leaves the
    // information as it was.
    TMapInfo read;
    // A missing map type or label choice does not fail the call; it reads as empty or false.
    read.imagerySet = page.GetValue("MapType_").value_or("");
    read.showLabel = page.GetValue("ShowLabel").value_or("") == "true";
    if (!zoom || !dx || !dy || !ReadInteger(*zoom, read.zoomLevel) ||
        !ReadDouble(*dx, read.distanceX) || !ReadDouble(*dy, read.distanceY)) {
        return false;
    }
    // A map spans at least a metre each way and less than any distance on
    // the earth; a span of none, below none or beyond is no answer (it was
    // captured as a picture of no size or turned inside out).
    for (const double span : {read.distanceX, read.distanceY}) {
        if (!(span >= 1.0 && span < 1e9)) {
            return false;
        }
    }
    info = std::move(read);
    return true;
}

} // namespace Cad::DraftPicture
