#pragma once
// What the program asks of the online map service outside the map page:
// whether the service key is accepted, and one static map picture for a
// centre, zoom level, size and imagery style.
//
// The service is reached at the host, port and scheme of the installation's
// setting.ini, section [MapService]; the key is a setting too, never built
// into the program. The key travels in the query, so the scheme is https
// unless the installation says http. Each request waits at most TimeoutMs.
// Failures of any kind end in false; nothing here shows a message.

#include "platform/http.h"

#include <string>
#include <vector>

class TDraftPicture;

namespace Cad::DraftPicture {

struct TMapServiceSettings {
    std::string host;
    int port = 80;          // written into the address only when the key is given
    bool portGiven = false; // otherwise the scheme's own port
    std::string key;
    std::string scriptUrl;  // the map page's map-control adapter
    int timeoutMs = 15000;
    std::string scheme = "https";

    // From setting.ini of the program folder; missing keys keep the defaults
    // above. A scheme other than http or https, or a port outside 1..65535,
    // also keeps the default.
    static TMapServiceSettings Load();
    // The file Load reads.
    static std::string FileName();
    // "scheme://host[:port]", empty without a host.
    std::string Endpoint() const;
    // The keys of the [MapService] section a command needs and that are not
    // set: Host and Key for every request, ScriptUrl too for the map window.
    std::vector<std::string> Missing(bool mapWindow) const;
};

// Empty when the map service is set up for the command; else the message that
// says it is not and which keys of which file it needs.
std::string MapServiceNotSetUp(const TMapServiceSettings& settings, bool mapWindow);
// What a map command that got no answer says: that the service is not set up
// when it is not, else that the server could not be reached.
std::string MapServiceFailure(const TMapServiceSettings& settings, bool mapWindow);

// Every byte of the text but the unreserved ones (letters, digits, "-._~")
// as "%xx" with lower-case hexadecimal digits, so that a setting or a
// program text can never add keys to a query.
std::string EncodeQueryValue(const std::string& text);

class TMapServiceApi {
public:
    struct TStaticMapParameter {
        std::string market;      // not part of the request
        std::string culture;     // query key "c"
        int width = 1024;
        int height = 1024;
        double centerLatitude = 35.658517;
        double centerLongitude = 139.745493;
        int zoomLevel = 18;
        int distanceX = 0;       // ground size of the picture in whole metres; not sent
        int distanceY = 0;
        std::string imagerySet = "Road"; // "Road", "Aerial" or "AerialWithLabels"
    };

    // The service key of the installation's settings.
    static void GetKey(std::string& key);

    // True exactly when the key check answers with status 200.
    static bool IsValidKey();
    static bool IsValidKey(const TMapServiceSettings& settings, Platform::Http::IHttpGet& http);

    // The request target of a static map: the path and query, numbers with
    // six decimals whatever the locale.
    static std::string StaticMapTarget(const TStaticMapParameter& parameter,
                                       const std::string& key);
    // Fetches the picture into the underlay. False, with the underlay as it
    // was, when the request fails, the status is not 200, the body is empty
    // or the body is not a picture of positive size.
    static bool GetStaticMap(const TStaticMapParameter& parameter, TDraftPicture& picture);
    static bool GetStaticMap(const TStaticMapParameter& parameter, TDraftPicture& picture,
                             const TMapServiceSettings& settings, Platform::Http::IHttpGet& http);
};

// The process's settings source, for tests: Load() reads this file instead
// of the program folder's setting.ini while it is not empty.
void SetMapServiceSettingFile(const std::string& fileName);

} // namespace Cad::DraftPicture
