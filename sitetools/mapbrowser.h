#pragma once
// The rules of the map browser window without the window: the place search
// and its polling, the application of the map centre to the site, the start
// of a capture and the placement of the captured picture. The window
// (sitetools/ui/formmapbrowser.h) shows them on a browser page; tests run
// them on a page of their own.
//
// Units: latitude and longitude in degrees (north and east positive); the
// azimuth in degrees, counter-clockwise positive as the site keeps it;
// distances in metres.

#include "sitetools/mappage.h"
#include "sitetools/mapservice.h"

#include <functional>
#include <string>
#include <vector>

class TDraftPicture;
class Tsetubi;

namespace Cad::DraftPicture {

// The two choices of a location change: 100 the coordinates only, 101 the
// coordinates and the nearest station; anything else cancels.
struct TLocationQuestion {
    std::string caption;
    std::string text;
    std::string choice1; // "title\nnote"
    std::string choice2;
};

class TMapBrowser {
public:
    enum TMode { kPictureMode = 0, kLocationMode = 1 };

    Tsetubi* site = nullptr;
    double azimuth = 0.0;
    int mode = kPictureMode;
    std::vector<std::string> startView;
    bool pageReady = false;
    bool searching = false;
    int timeoutMs = 15000;

    // Asks which change to apply; unset gives cancel.
    std::function<int(const TLocationQuestion&)> AskLocationChange;

    // Writes the search into the page and presses its button; false (nothing
    // started) for an empty text or a page that is not ready.
    bool MoveToLocation(IMapPage& page, const std::string& text, bool changeZoom);

    enum class TPollOutcome { kWaiting, kFound, kNoPoint, kNoAddress, kFailed };
    struct TPoll {
        TPollOutcome outcome = TPollOutcome::kWaiting;
        std::string latitude;  // label texts; set for found and no-address
        std::string longitude;
        std::string address;   // set for found
    };
    // One look at the running search, elapsedMs after it started. A search
    // still waiting at the time-out fails, so the window never waits for ever.
    TPoll Poll(IMapPage& page, int elapsedMs);

    // The start view with the site's position at zoom 15 for a missing or
    // unusable one.
    std::vector<std::string> UsableStartView() const;

    // The question of a location change for a centre.
    TLocationQuestion MakeLocationQuestion(double latitude, double longitude) const;
    // Reads the centre, asks, applies: 101 also selects the nearest station.
    // Returns the answer; 0 when the page is not ready or the centre unreadable.
    int ChangeLocation(IMapPage& page);
    // After an applied change: the text for the search edit.
    std::string LocationText() const;

    enum class TCaptureStart { kNotReady, kTooBroad, kStart };
    // The parameters of a capture of the page's view.
    TCaptureStart PrepareCapture(IMapPage& page, TMapServiceApi::TStaticMapParameter& parameter) const;

    // Closing: the address and the search text go into the site; a new one
    // holding a character the edition's code page cannot hold is said.
    void StoreOnClose(const std::string& address, const std::string& query);
};

// Station name of the nearest station to the position, on a copy of the site.
void FindNearestStationName(const Tsetubi& site, double latitude, double longitude,
                            std::string& prefecture, std::string& station);

// The captured picture into the window's picture: scale distance x / width,
// centred on the model origin, turned by the azimuth. False, with the picture
// unchanged, when the capture has no width.
bool PlaceCapturedPicture(TDraftPicture& picture, const TDraftPicture& captured, int distanceX,
                          int distanceY, double azimuthDeg);

} // namespace Cad::DraftPicture
