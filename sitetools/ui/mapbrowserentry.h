#pragma once
// The entry points of the map browser window for its callers (the weather
// database's region map, the site's picture list).

#include <string>
#include <vector>

class QWidget;
class TDraftPicture;
class Tsetubi;

namespace Cad::DraftPicture {

class TMapBrowserForm;

// False when the program was built without the embedded browser.
bool MapBrowserAvailable();
// Shows that the map is unavailable in this build.
void ShowMapBrowserUnavailable();

// The one window, rebound to the site, azimuth (degrees), mode (0 picture
// capture, 1 location) and start view; null when the key check fails (the
// caller shows WarningTimeout) or the program has no browser.
TMapBrowserForm* PrepareMapBrowser(Tsetubi* site, double azimuth, int mode,
                                   const std::vector<std::string>& startView);
// Closes and frees the one window, after a running capture has ended.
void DestroyMapBrowser();

// Picture mode as the picture list runs it: false with no window (the
// unavailable or WarningTimeout message was shown); else true, and
// `accepted` tells whether a captured picture came into `picture`.
bool CaptureMapPicture(Tsetubi* site, double azimuth, const std::vector<std::string>& startView,
                       TDraftPicture& picture, bool& accepted);

// The weather-database selection's region map opens this window in location
// mode from now on.
void InstallQtMapBrowser();

} // namespace Cad::DraftPicture
