/*
 * Holds the connection settings of the map service and makes the requests that depend on them.
 * Load reads them from an ini file, Missing and the message functions tell the user what is not
 * filled in, and the request methods join Endpoint() with a target built from encoded values. An
 * empty endpoint stands for a service that is not set up and ends a request before the network is
 * used. The short overloads read the file again on each call, while the long ones work with the
 * settings and connection they are given. The only shared state is the override of the file name,
 * guarded by a mutex.
 */
#include "sitetools/mapservice.h"

#include "core/programstate.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "roofplan/draftpicture.h"

#include <charconv>
#include <mutex>

namespace Cad::DraftPicture {

namespace {

// A static inside a function is created on first use, under the language's own guard, so the lock
// is ready even for calls made during program start.
std::mutex& SettingFileLock() {
    static std::mutex lock;
    return lock;
}

// The reference is to shared text: hold SettingFileLock for as long as it is used.
std::string& SettingFileOverride() {
    static std::string file;
    return file;
}

// Six decimals in the C notation, as "%f" prints them in the C locale.
std::string Fixed6(double value) {
    // A decimal comma from the locale would blend with the comma between latitude and longitude in
    // the request path.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// Takes the whole text or nothing. There is no trimming here, so " 80" fails just as "80x" does,
// and the caller's value stays.
bool ReadInt(const std::string& text, int& value) {
    int read = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = read;
    return true;
}

} // namespace

// An empty name brings back the default file. Settings already loaded do not change.
void SetMapServiceSettingFile(const std::string& fileName) {
    std::lock_guard<std::mutex> guard(SettingFileLock());
    SettingFileOverride() = fileName;
}

std::string TMapServiceSettings::FileName() {
    std::string file;
    {
        // Copied under the lock, so the default path below is worked out without holding it.
        std::lock_guard<std::mutex> guard(SettingFileLock());
        file = SettingFileOverride();
    }
    return file.empty() ? ProgramFolder() + "/setting.ini" : file;
}

// Returns the names as they are spelled in the ini file, since they are shown to the user. "Host"
// is also listed when a host is present but Endpoint refuses it, for example "maps/x". Only the
// map window needs the script address.
std::vector<std::string> TMapServiceSettings::Missing(bool mapWindow) const {
    std::vector<std::string> missing;
    if (Endpoint().empty()) {
        missing.emplace_back("Host");
    }
    if (key.empty()) {
        missing.emplace_back("Key");
    }
    if (mapWindow && scriptUrl.empty()) {
        missing.emplace_back("ScriptUrl");
    }
    return missing;
}

std::string MapServiceNotSetUp(const TMapServiceSettings& settings, bool mapWindow) {
    const std::vector<std::string> missing = settings.Missing(mapWindow);
    if (missing.empty()) {
        return {};
    }
    std::string keys;
    for (const std::string& name : missing) {
        // The separator goes before each name but the first, giving "Host, Key".
        keys += (keys.empty() ? "" : ", ") + name;
    }
    return UnescapeNewlines(Localisation::FormatText(Translation::Texts().MapBrowser.NotSetUp,
        Platform::Files::NativePath(TMapServiceSettings::FileName()), keys));
}

// Incomplete settings take precedence over the timeout text, as they explain the failure and the
// user can correct them.
std::string MapServiceFailure(const TMapServiceSettings& settings, bool mapWindow) {
    std::string text = MapServiceNotSetUp(settings, mapWindow);
    return text.empty() ? UnescapeNewlines(Translation::Texts().MapBrowser.WarningTimeout) : text;
}

// An entry that is absent or fails its check leaves the default of the structure in place, so one
// bad line does not spoil the others.
TMapServiceSettings TMapServiceSettings::Load() {
    const std::string file = FileName();
    Platform::Ini::TProfile profile;
    profile.Load(file);
    TMapServiceSettings settings;
    const char* const section = "MapService";
    if (auto host = profile.Get(section, "Host")) {
        settings.host = *host;
    }
    if (auto port = profile.Get(section, "Port")) {
        int value = 0;
        // A port such as 70000 is ignored. portGiven records that a usable one was present, and
        // only then does Endpoint write a port.
        if (ReadInt(*port, value) && value >= 1 && value <= 65535) {
            settings.port = value;
            settings.portGiven = true;
        }
    }
    if (auto key = profile.Get(section, "Key")) {
        settings.key = *key;
    }
    if (auto script = profile.Get(section, "ScriptUrl")) {
        settings.scriptUrl = *script;
    }
    if (auto timeout = profile.Get(section, "TimeoutMs")) {
        int value = 0;
        // Zero and negative timeouts are ignored and the default stays.
        if (ReadInt(*timeout, value) && value > 0) {
            settings.timeoutMs = value;
        }
    }
    if (auto scheme = profile.Get(section, "Scheme")) {
        // The fixed spelling is stored rather than the file's text, so no other scheme can reach
        // the request address.
        if (Platform::Ini::SameName(*scheme, "http")) {
            settings.scheme = "http";
        } else if (Platform::Ini::SameName(*scheme, "https")) {
            settings.scheme = "https";
        }
    }
    return settings;
}

std::string TMapServiceSettings::Endpoint() const {
    // A host with anything but name characters would change the address.
    if (host.empty() || host.find_first_of("/?#@ \\") != std::string::npos) {
        return {};
    }
    std::string endpoint = scheme + "://" + host;
    if (portGiven) {
        endpoint += ":" + std::to_string(port);
    }
    return endpoint;
}

// Unlike EncodeAddress, this keeps the characters that need no escape in a URL: "A&B" becomes
// "A%26B". Text beyond ASCII is escaped byte by byte.
std::string EncodeQueryValue(const std::string& text) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

void TMapServiceApi::GetKey(std::string& key) {
    key = TMapServiceSettings::Load().key;
}

bool TMapServiceApi::IsValidKey() {
    const std::unique_ptr<Platform::Http::IHttpGet> http = Platform::Http::MakeHttpGet();
    return IsValidKey(TMapServiceSettings::Load(), *http);
}

// False covers several cases: no endpoint, a request that did not complete, or a status other than
// 200. It does not by itself prove that the key was refused.
bool TMapServiceApi::IsValidKey(const TMapServiceSettings& settings,
                                Platform::Http::IHttpGet& http) {
    const std::string endpoint = settings.Endpoint();
    if (endpoint.empty()) {
        return false;
    }
    const std::string url =
        endpoint + "/REST/v1/Imagery/Metadata/Aerial?key=" + EncodeQueryValue(settings.key);
    std::vector<char> body;
    Platform::Http::THttpAnswer answer;
    // The status is looked at only after the request has completed; the body is not examined.
    return http.Get(url, settings.timeoutMs, body, answer) && answer.status == 200;
}

// Only the text values are encoded; the commas between numbers are separators and stay plain. A
// road map might give "/REST/v1/Imagery/Map/Road/35.658517,139.745493/15?mapSize=640,640" followed
// by culture, format and key.
std::string TMapServiceApi::StaticMapTarget(const TStaticMapParameter& p, const std::string& key) {
    return "/REST/v1/Imagery/Map/" + EncodeQueryValue(p.imagerySet) + "/" +
           Fixed6(p.centerLatitude) + "," + Fixed6(p.centerLongitude) + "/" +
           std::to_string(p.zoomLevel) + "?mapSize=" + std::to_string(p.width) + "," +
           std::to_string(p.height) + "&c=" + EncodeQueryValue(p.culture) +
           "&format=png&key=" + EncodeQueryValue(key);
}

bool TMapServiceApi::GetStaticMap(const TStaticMapParameter& parameter, TDraftPicture& picture) {
    const std::unique_ptr<Platform::Http::IHttpGet> http = Platform::Http::MakeHttpGet();
    return GetStaticMap(parameter, picture, TMapServiceSettings::Load(), *http);
}

// The picture is not touched until a complete answer with status 200 and a body has arrived; from
// there SetPng decides the result.
bool TMapServiceApi::GetStaticMap(const TStaticMapParameter& parameter, TDraftPicture& picture,
                                  const TMapServiceSettings& settings,
                                  Platform::Http::IHttpGet& http) {
    const std::string endpoint = settings.Endpoint();
    if (endpoint.empty()) {
        return false;
    }
    std::vector<char> body;
    Platform::Http::THttpAnswer answer;
    if (!http.Get(endpoint + StaticMapTarget(parameter, settings.key), settings.timeoutMs, body,
                  answer) ||
        answer.status != 200 || body.empty()) {
        return false;
    }
    // A body that is no picture would leave an underlay without size, whose
    // scale the capture could not work out.
    return picture.SetPng(body);
}

} // namespace Cad::DraftPicture
