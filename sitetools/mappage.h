#pragma once
// The map page of the map browser window: its text with the window's values
// filled in, the file it is loaded from, and the page operations through the
// hidden elements of its form "f". The window's browser implements IMapPage;
// tests use a page of their own.

#include "sitetools/mapservice.h"

#include <optional>
#include <string>
#include <vector>

namespace Cad::DraftPicture {

// The page's form elements, by name.
class IMapPage {
public:
    virtual ~IMapPage() = default;
    virtual std::optional<std::string> GetValue(const std::string& name) = 0;
    virtual bool SetValue(const std::string& name, const std::string& value) = 0;
    // Presses a button element; its script has run when this returns.
    virtual bool Click(const std::string& name) = 0;
};

extern const char* const kMapPageTemplate;

// The texts of a start view: latitude, longitude, zoom level. Fewer than
// three, or ones that are not numbers (the zoom a whole number 1..21), give
// the fallback.
std::vector<std::string> CompleteStartView(const std::vector<std::string>& view,
                                           const std::vector<std::string>& fallback);

// The page text for a start view (three valid texts, see CompleteStartView)
// and a mode (0 picture capture: the frame shown; otherwise hidden). Every
// value is escaped for where it stands, so no value can change the page's
// markup or script or bring a placeholder of its own.
std::string MakeMapPageText(const std::vector<std::string>& startView, int mode,
                            const TMapServiceSettings& settings);
// Writes the text to a new file of the user's only (0600) in the program's
// temporary folder; the path, or empty when it could not be written.
std::string WriteMapPageFile(const std::string& text);

// Text helpers of the page exchange.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// Every byte of the UTF-8 text as "%xx", lower-case hexadecimal digits.
std::string EncodeAddress(const std::string& text);
// "%xx" sequences back to bytes; the characters of the service that have no
// place in the Japanese code page are replaced by their counterparts there.
std::string DecodeAddress(const std::string& text);
// Latitude into -90..90 by steps of 180, longitude into -180..180 by steps of
// 360; values that are not finite stay.
void NormalizeLatLng(double& latitude, double& longitude);
struct TDegreesMinutes {
    int degrees = 0;
    int minutes = 0;
};
// The angle's magnitude in whole minutes rounded half up, carried into degrees.
TDegreesMinutes ToDegreesMinutes(double angle);
// "%f, %f", whatever the locale.
std::string FormatLatLng(double latitude, double longitude);
// Up to 15 significant digits, whatever the locale.
std::string FormatGeneral(double value);
// A number in the C notation; false for anything else.
bool ReadDouble(const std::string& text, double& value);
bool ReadInteger(const std::string& text, int& value);

// Page operations.
void SetAddress(IMapPage& page, const std::string& text);
void SetZoomLevel(IMapPage& page, int zoom);
// Presses "ButtonGetCenter" and reads the normalised centre.
bool GetCenter(IMapPage& page, double& latitude, double& longitude);

struct TGeocodeResult {
    int code = 99999; // -1 waiting, 0 found, 1 failed, 2 no point, 3 no address, 99999 unreadable
    std::string address;
    double latitude = 0.0;
    double longitude = 0.0;
};
TGeocodeResult GetGeocodeResult(IMapPage& page);

struct TMapInfo {
    int zoomLevel = 0;
    double distanceX = 0.0;
    double distanceY = 0.0;
    std::string imagerySet;
    bool showLabel = false;
};
// Presses "ButtonCollectMapInfo" and reads the page's zoom, distances, map
// type and label choice; false (and the information as it was) when the zoom
// or a distance is missing or no number.
bool CollectMapInfo(IMapPage& page, TMapInfo& info);

} // namespace Cad::DraftPicture
