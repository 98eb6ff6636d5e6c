#pragma once
// The rules of the weather database selection: database kind, region,
// prefecture and station, the typed site position, the data folder and the
// measured-data file. They work on an own copy of the site settings and on a
// copy of the yield engine's weather-file settings; nothing reaches either
// owner before OK, and then only through the host, which copies `setubi` and
// `engine` back. The frame that shows them mirrors the texts and states kept
// here and forwards the user's actions.

#include "model/setubi.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Meteo {

// The yield engine's settings that the selection reads and, on OK, writes.
struct TEngineWeatherSettings {
    int32_t calcMode = 2;
    int32_t dayFromMonthlyMeans = 0;
    bool useMeasuredFile = false;
    bool useHaspFile = false;
    bool useJwaFile = false;
    std::string weatherFilePath;
    int measuredKind = 0; // 0 plane of array, 1 horizontal
    // Set by OK: the engine must give up a PV temperature model that needs wind.
    bool dropWindTemperatureModel = false;
};

// The longest weather-file path the engine's field holds, in bytes of the
// ANSI code page.
constexpr std::size_t kMaxWeatherFilePathBytes = 499;

// The map settings of a region from section FrameMeteoDBSelect of setting.ini
// in the program folder: keys Tiiki0..Tiiki10 (Japan), NA, SA, EU, Af, As, Oc
// (world 1..6), Default for any other number; the value split as comma text.
// A missing file or key gives an empty list.
std::vector<std::string> GetRegionMapSettings(bool world, int region);

// The region map every new selection starts with (the map browser of the
// site tools installs it); empty until then.
using TRegionMapOpener =
    std::function<bool(Tsetubi& setubi, const std::vector<std::string>& mapSettings)>;
void SetRegionMapOpener(TRegionMapOpener opener);

class TMeteoDBSelection {
public:
    enum TCoordinate { Latitude = 0, Longitude = 1 };
    static constexpr int kJapanRegions = 11; // 0..10
    static constexpr int kWorldRegions = 6;  // 1..6

    // What one position edit shows.
    struct TPositionEdits {
        int hemisphere = 0; // 0 N.L. / E.L., 1 S.L. / W.L.
        std::string degrees;
        std::string minutes;
        bool degreesYellow = false;
        bool minutesYellow = false;
    };

    TMeteoDBSelection(const Tsetubi& source, const TEngineWeatherSettings& engine);

    // ---- State the frame shows ----
    std::vector<std::string> radioItems;
    int radioIndex = -1;
    std::string folderText;
    std::string folderLabel;
    bool folderVisible = true;
    bool folderEnabled = true;
    bool folderLabelVisible = true;
    bool userPanelVisible = false;
    std::string userPanelText;
    bool japanVisible = false;
    bool worldVisible = false;
    // The highlighted region of the visible group, -1 when none is.
    int highlightedRegion = -1;
    std::string prefectureLabel;
    std::vector<std::string> prefectureItems;
    int prefectureIndex = -1;
    std::vector<std::string> stationItems;
    int stationIndex = -1;
    // Why there is nothing to choose: the database's station table is
    // missing; empty while it has stations (or for the user database, whose
    // panel counts them).
    std::string noStationsText;
    std::array<TPositionEdits, 2> position;
    // Items of the two hemisphere lists.
    std::array<std::array<std::string, 2>, 2> hemisphereItems;
    bool measuredChecked = false;
    bool measuredCheckEnabled = true;
    std::string measuredText;
    bool measuredInputsEnabled = false; // file edit and its browse button
    bool measuredKindEnabled = false;   // the irradiance-kind radio group
    int measuredKindIndex = 0;
    int fileFilterIndex = 1;

    // ---- The user's actions ----
    void SelectDatabase(int item);
    void SelectRegion(int region);
    // A region label: selects a region that is not highlighted; the
    // highlighted one opens the region's map.
    void RegionLabelClick(int region);
    void SelectPrefecture(int index);
    void SelectStation(int index);
    void SetHemisphere(TCoordinate c, int item) { position[c].hemisphere = item; }
    // Typing: the text and its live colouring.
    void SetDegreesText(TCoordinate c, const std::string& text);
    void SetMinutesText(TCoordinate c, const std::string& text);
    // Leaving the edits.
    void DegreeExit(TCoordinate c);
    void MinuteExit(TCoordinate c);
    // The station nearest the typed position; the site stays as typed.
    void ReflectPosition();
    // The site moves onto the chosen station (the offer of a far station).
    void TakeStationPosition();
    // What the frame shows beside the station when it lies far from the
    // site as typed (FarStationText); empty while it is near or none is chosen.
    std::string FarStationNotice() const;
    void SetFolderText(const std::string& text) { folderText = text; }
    void ApplyDataFolder();
    void SetMeasuredChecked(bool checked);
    void SetMeasuredText(const std::string& text) { measuredText = text; }
    void CheckMeasuredFile();
    void SetMeasuredKindIndex(int index) { measuredKindIndex = index; }
    // The application became active again: the user stations are reread.
    void Activate();
    void ReloadUserStations();

    // The checks of OK, with their error box unless showMessages is false
    // (a completeness check); changes nothing.
    bool Validate(bool showMessages = true) const;
    // Validates and commits into setubi and engine; false when Validate fails.
    bool OK();

    // ---- Results ----
    Tsetubi setubi;
    TEngineWeatherSettings engine;
    int accepted = 0;
    EMeteoDB InitialKind() const { return initialKind_; }
    bool PositionArmed() const { return positionArmed_; }
    const std::string& MeasuredFile() const { return measuredFile_; }
    const std::vector<std::string>& MapSettings() const { return mapSettings_; }

    // The region map of the site tools: shows the map for the settings and the
    // map settings, returns false when no map window could be made. Without
    // one a highlighted region label opens nothing.
    std::function<bool(Tsetubi& setubi, const std::vector<std::string>& mapSettings)> OpenRegionMap;

    // The limit of the degree edit: 90 (180), or 89 (179) with minutes above 0.
    static int DegreeLimit(TCoordinate c, double minutes);
    // Minutes valid for the degrees: 0 <= m < 60, only 0 at 90 (180).
    static bool MinutesValid(TCoordinate c, int degrees, double minutes);
    // The value as whole degrees and minutes rounded to a tenth; minutes that
    // round to 60.0 carry into the degrees.
    static void SplitPosition(double value, int& degrees, double& minutes);
    static std::string FormatMinutes(double minutes);

private:
    void UpdateForKind();
    void FillPrefectures();
    void FillStations();
    void StationChange();
    void ShowPosition();
    void ShowCoordinate(TCoordinate c);
    void UpdateMeasuredControls();
    void ShowUserStationCount();
    double SiteValue(TCoordinate c) const;
    void SetSiteValue(TCoordinate c, double value);
    // The typed value of the coordinate; an edit that does not read as a
    // number gets the site's value back and that is used.
    double TypedValue(TCoordinate c);
    // The same without putting an edit back: the site's value stands in.
    double TypedValueOrSite(TCoordinate c) const;
    int ReadDegreesOrRestore(TCoordinate c);
    double ReadMinutesOrRestore(TCoordinate c);
    const std::vector<Ttiten_data>& Table() const;
    std::string PrefectureText() const;
    std::string StationText() const;

    EMeteoDB initialKind_ = -1;
    bool positionArmed_ = false;
    bool initialHadHourly_ = false;
    std::string measuredFile_;
    std::vector<std::string> mapSettings_;
    std::vector<int> stationRows_; // table row of each station item
};

} // namespace Meteo
