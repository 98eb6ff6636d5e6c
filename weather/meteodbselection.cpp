/*
 * Drives the choice of database kind, region, prefecture and station on a private copy of the
 * settings. A change at one level refills the ones below it: SelectDatabase loads the table and
 * calls SelectRegion, which runs FillPrefectures, FillStations and StationChange in turn and ends
 * in ShowPosition. That chain normally moves the site onto the chosen station. A caller that wants
 * the site left alone lowers positionArmed_ first, and the ShowPosition at the end of the chain
 * raises it again, so one lowering covers exactly one refill. The position edits hold free text
 * that is checked on exit and read again by OK, which writes the final values into setubi and
 * engine.
 */
#include "weather/meteodbselection.h"

#include "core/binfile.h"
#include "core/gridtext.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "weather/stationdistance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Meteo {

namespace {

using Translation::Texts;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text as a number with an optional sign and blanks around it.
bool ReadDecimal(const std::string& text, double& value) {
    // The prefix reader reports how many characters it used, and whatever follows may only be
    // blanks: a trailing unit such as in "35.5 km" makes the whole text invalid.
    const std::size_t used = ReadNumberPrefix(text, value);
    if (used == 0) {
        return false;
    }
    for (std::size_t i = used; i < text.size(); ++i) {
        if (!IsBlank(text[i])) {
            return false;
        }
    }
    return std::isfinite(value);
}

// Accepts blanks, one optional sign and digits only, so "35.5" is refused. The value is left
// untouched on failure.
bool ReadWhole(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    std::size_t end = text.size();
    while (end > i && IsBlank(text[end - 1])) {
        --end;
    }
    std::size_t j = i;
    if (j < end && (text[j] == '+' || text[j] == '-')) {
        ++j;
    }
    // At most nine digits keep the number within an int (999999999), so atoi below cannot
    // overflow. A lone sign or an empty text ends here too.
    if (j == end || end - j > 9) {
        return false;
    }
    for (std::size_t k = j; k < end; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
    }
    value = std::atoi(text.substr(i, end - i).c_str());
    return true;
}

// Halves go up: 12.34 gives floor(123.9) = 123 and so 12.3, while 59.96 gives 60.0, which
// MinutesValid then refuses.
double RoundToTenth(double value) {
    return std::floor(value * 10 + 0.5) * 0.1;
}

// The extension with its dot, in ASCII capitals, or empty. A dot before the last slash belongs to
// a folder: "data.v1/hourly" has no extension. Both slash styles count as separators.
std::string UpperExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ext = path.substr(dot);
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return ext;
}

void ShowError(const std::string& text) {
    Message::TErrorDialog dialog;
    dialog.Show(text);
}

// In the order of the world regions 1..6, so the index is the region less one.
const char* const kWorldKeys[] = {"NA", "SA", "EU", "Af", "As", "Oc"};

} // namespace

std::vector<std::string> GetRegionMapSettings(bool world, int region) {
    std::string key = "Default";
    // Japanese regions count from 0 and world regions from 1: region 3 reads "Tiiki3" for Japan
    // but "EU" for the world, and world region 0 falls back to "Default".
    if (!world && region >= 0 && region <= 10) {
        key = "Tiiki" + std::to_string(region);
    } else if (world && region >= 1 && region <= 6) {
        key = kWorldKeys[region - 1];
    }
    Platform::Ini::TProfile profile;
    profile.Load(ProgramFolder() + "/setting.ini");
    const std::optional<std::string> value = profile.Get("FrameMeteoDBSelect", key);
    if (!value || value->empty()) {
        return {};
    }
    return SplitCommaText(*value);
}

namespace {

// The static lives inside the function so that it is constructed on first use, whatever the order
// in which other units run their start-up code.
TRegionMapOpener& RegionMapOpener() {
    static TRegionMapOpener opener;
    return opener;
}

} // namespace

// The constructor copies the opener into OpenRegionMap, so a selection that already exists keeps
// the one it started with.
void SetRegionMapOpener(TRegionMapOpener opener) {
    RegionMapOpener() = std::move(opener);
}

// Builds the whole state by running the same steps as a user's choice, then fills the position
// edits once at the end. The order matters: the kind must be settled before the lists are filled,
// and the lists before the position is shown.
TMeteoDBSelection::TMeteoDBSelection(const Tsetubi& source, const TEngineWeatherSettings& given)
    : setubi(source), engine(given) {
    OpenRegionMap = RegionMapOpener();
    const auto& t = Texts();
    hemisphereItems[Latitude] = {t.Common.NL, t.Common.SL};
    hemisphereItems[Longitude] = {t.Common.EL, t.Common.WL};
    // Everything shown is derived from the given settings.
    if (Platform::ActiveLocale() != "JPN") {
        // This is only the starting text. UpdateForKind replaces it for kinds 2, 3, 4, 9 and 10,
        // and the other kinds keep what was set here.
        folderText = setubi.tmy3Folder;
        folderLabel = t.Zuzi_Setubi_Form.TMY3Folder;
    } else {
        folderText = setubi.GetMetpvFolder();
        folderLabel = t.Zuzi_Setubi_Form.METPVFolder;
    }
    // The kind as it was given is remembered before the replacement below, because OK compares
    // against it to see whether the calculation mode has to change.
    initialKind_ = source.meteoDB;
    if (!IsInCategory(initialKind_, 5)) {
        setubi.meteoDB = 12;
    }
    initialHadHourly_ = setubi.HasHourlyData();
    setubi.SelectNearestStation();

    positionArmed_ = false;
    setubi.meteoDBIndexTable.FillRadioItems(radioItems);
    SelectDatabase(setubi.GetMeteoDBSlot());
    folderVisible = setubi.meteoDBIndexTable.AnyInCategory(1);

    // The refill inside SelectDatabase has raised the flag again, so it must be lowered once more
    // or this second refill would move the site.
    positionArmed_ = false;
    SelectRegion(setubi.regionIndex);
    // A station preselected in place of the stored one, which its list
    // lacks, brings its own position.
    if (!setubi.placeName.empty() && setubi.placeName != source.placeName) {
        setubi.siteLatitude = setubi.stationLatitude;
        setubi.siteLongitude = setubi.stationLongitude;
    }
    // SelectRegion has just raised the flag, so this call really writes the edits, for the first
    // time.
    ShowPosition();

    // Must be set before UpdateMeasuredControls, which takes the text from it when the box is
    // ticked and falls back to it when the file is not accepted.
    measuredFile_ = engine.weatherFilePath;
    measuredChecked = engine.useMeasuredFile || engine.useHaspFile || engine.useJwaFile;
    measuredKindIndex = engine.measuredKind != 0 ? 1 : 0;
    UpdateMeasuredControls();
    fileFilterIndex = engine.useHaspFile ? 2 : 1;
}

// The table follows setubi.meteoDB, so row numbers kept in stationRows_ are valid only for the
// kind and the load they were collected from.
const std::vector<Ttiten_data>& TMeteoDBSelection::Table() const {
    return setubi.GetStationTable(setubi.meteoDB);
}

// An index out of range reads as an empty text, which Validate takes as "nothing chosen".
// StationText follows the same rule.
std::string TMeteoDBSelection::PrefectureText() const {
    return prefectureIndex >= 0 && prefectureIndex < static_cast<int>(prefectureItems.size())
               ? prefectureItems[static_cast<std::size_t>(prefectureIndex)]
               : std::string();
}

std::string TMeteoDBSelection::StationText() const {
    return stationIndex >= 0 && stationIndex < static_cast<int>(stationItems.size())
               ? stationItems[static_cast<std::size_t>(stationIndex)]
               : std::string();
}

// ---- Database, region, prefecture, station -------------------------------

void TMeteoDBSelection::SelectDatabase(int item) {
    // Every list below is refilled: the site stays where it was typed.
    positionArmed_ = false;
    radioIndex = item;
    setubi.SetMeteoDBBySlot(item);
    setubi.LoadStationTable(setubi.meteoDB, false);
    UpdateForKind();
    setubi.SelectNearestStation();
    // For kind 8 UpdateForKind has already run a refill through ReloadUserStations, which used up
    // the first lowering of the flag.
    positionArmed_ = false;
    SelectRegion(setubi.regionIndex);
    // The new kind may or may not allow a measured file, so the tick and its inputs are settled
    // again.
    UpdateMeasuredControls();
}

// Sets the labels, panels and folder text that depend on the kind alone. A kind that matches none
// of the branches keeps the previous label or folder text.
void TMeteoDBSelection::UpdateForKind() {
    const auto& t = Texts().Zuzi_Setubi_Form;
    const EMeteoDB kind = setubi.meteoDB;
    folderEnabled = IsInCategory(kind, 1);
    userPanelVisible = kind == 8;
    folderLabelVisible = !userPanelVisible;
    if (userPanelVisible) {
        ReloadUserStations();
    }
    japanVisible = IsInCategory(kind, 3);
    worldVisible = IsInCategory(kind, 4) && kind != 7;
    // The numbered kinds are tested before the categories, so a kind listed by number gets its own
    // label even if a category below would also match it.
    if (kind == 2 || kind == 3) {
        prefectureLabel = t.Tihou_lbl;
    } else if (kind == 0 || kind == 1 || kind == 4 || kind == 10 || kind == 12) {
        prefectureLabel = t.Kenmei_lbl;
    } else if (IsInCategory(kind, 4)) {
        prefectureLabel = t.Country_lbl;
    } else if (IsInCategory(kind, 7)) {
        prefectureLabel = t.State_lbl;
    }
    if (kind == 2 || kind == 3 || kind == 4 || kind == 10) {
        folderText = setubi.GetMetpvFolder();
        folderLabel = t.METPVFolder;
    } else if (kind == 9) {
        folderText = setubi.tmy3Folder;
        folderLabel = t.TMY3Folder;
    }
}

void TMeteoDBSelection::SelectRegion(int region) {
    // Stored first, because FillPrefectures picks the table rows by setubi.regionIndex.
    setubi.regionIndex = region;
    FillPrefectures();
    if (IsInCategory(setubi.meteoDB, 3) || IsInCategory(setubi.meteoDB, 4)) {
        highlightedRegion = region;
    } else {
        highlightedRegion = -1;
    }
}

void TMeteoDBSelection::RegionLabelClick(int region) {
    if (!IsInCategory(setubi.meteoDB, 3) && !IsInCategory(setubi.meteoDB, 4)) {
        return;
    }
    // The first click on a region only selects it; a second click on the same one goes on to the
    // map.
    if (highlightedRegion != region) {
        SelectRegion(region);
        return;
    }
    mapSettings_ = GetRegionMapSettings(IsInCategory(setubi.meteoDB, 4), region);
    if (!OpenRegionMap) {
        return;
    }
    // The map receives setubi itself and may change it. The old station name is kept to tell
    // afterwards whether the lists have to be refilled.
    const std::string station = setubi.placeName;
    if (!OpenRegionMap(setubi, mapSettings_)) {
        ShowError(UnescapeNewlines(Texts().MapBrowser.WarningTimeout));
        return;
    }
    ShowPosition();
    if (setubi.placeName != station) {
        // The lists follow the station picked on the map, but the site must stay as the map left
        // it.
        positionArmed_ = false;
        SelectRegion(setubi.regionIndex);
    }
}

// Lists each prefecture of the region once, in the order of its first row: rows A, B, A give A, B.
// The current prefecture stays chosen if the region has it, otherwise the first one is taken, and
// the result is written back so that setubi and the list agree.
void TMeteoDBSelection::FillPrefectures() {
    prefectureItems.clear();
    for (const Ttiten_data& row : Table()) {
        if (row.regionIndex != setubi.regionIndex) {
            continue;
        }
        bool known = false;
        for (const std::string& item : prefectureItems) {
            known = known || item == row.areaName;
        }
        if (!known) {
            prefectureItems.push_back(row.areaName);
        }
    }
    prefectureIndex = prefectureItems.empty() ? -1 : 0;
    for (std::size_t i = 0; i < prefectureItems.size(); ++i) {
        if (prefectureItems[i] == setubi.areaName) {
            prefectureIndex = static_cast<int>(i);
            break;
        }
    }
    setubi.areaName = prefectureIndex < 0 ? std::string() : prefectureItems[prefectureIndex];
    FillStations();
}

void TMeteoDBSelection::SelectPrefecture(int index) {
    prefectureIndex = index;
    setubi.areaName = index >= 0 && index < static_cast<int>(prefectureItems.size())
                          ? prefectureItems[static_cast<std::size_t>(index)]
                          : std::string();
    FillStations();
}

// Fills stationItems and stationRows_ side by side, so entry i of one belongs to entry i of the
// other. As with prefectures, the current station is kept when the list has it and the first is
// taken otherwise; an empty list gives index -1.
void TMeteoDBSelection::FillStations() {
    stationItems.clear();
    stationRows_.clear();
    const std::string prefecture = prefectureIndex < 0
                                       ? std::string()
                                       : prefectureItems[static_cast<std::size_t>(prefectureIndex)];
    const auto& table = Table();
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (table[r].areaName == prefecture) {
            stationItems.push_back(table[r].placeName);
            stationRows_.push_back(static_cast<int>(r));
        }
    }
    stationIndex = stationItems.empty() ? -1 : 0;
    for (std::size_t i = 0; i < stationItems.size(); ++i) {
        if (stationItems[i] == setubi.placeName) {
            stationIndex = static_cast<int>(i);
            break;
        }
    }
    // The station tables come with the installation, not with the program; a
    // copy without them would otherwise show two empty lists and no reason.
    noStationsText =
        Table().empty() && setubi.meteoDB != 8 ? Texts().Zuzi_Setubi_Form.NoStations : std::string();
    StationChange();
}

void TMeteoDBSelection::SelectStation(int index) {
    stationIndex = index;
    StationChange();
}

// Carries the chosen station into setubi. The site moves along only while positionArmed_ is up,
// and the closing ShowPosition must run in every case because it raises the flag again. Without a
// valid item only the name is cleared.
void TMeteoDBSelection::StationChange() {
    const bool valid = stationIndex >= 0 && stationIndex < static_cast<int>(stationItems.size());
    setubi.placeName = valid ? stationItems[static_cast<std::size_t>(stationIndex)] : std::string();
    if (valid) {
        // The row the item was made from: a name may stand in several
        // prefectures (and twice in one).
        const Ttiten_data row = Table()[static_cast<std::size_t>(stationRows_[stationIndex])];
        setubi.SetStation(row);
        if (positionArmed_) {
            setubi.siteLatitude = row.latitude;
            setubi.siteLongitude = row.longitude;
        }
    }
    ShowPosition();
}

// ---- Position --------------------------------------------------------------

void TMeteoDBSelection::SplitPosition(double value, int& degrees, double& minutes) {
    const double a = std::fabs(value);
    // In tenths of a minute, so that 59.96 minutes carry into the degree.
    const double tenths = std::floor((a - std::floor(a)) * 600 + 0.5);
    degrees = static_cast<int>(std::floor(a));
    if (tenths >= 600) {
        ++degrees;
        minutes = 0.0;
    } else {
        minutes = tenths * 0.1;
    }
}

std::string TMeteoDBSelection::FormatMinutes(double minutes) {
    return FormatFixed(minutes, 1);
}

int TMeteoDBSelection::DegreeLimit(TCoordinate c, double minutes) {
    const int limit = c == Latitude ? 90 : 180;
    return minutes > 0.0 ? limit - 1 : limit;
}

// Degrees above the limit are treated like the limit itself: 95 degrees of latitude with 0 minutes
// passes here, and it is the check against DegreeLimit that refuses the 95.
bool TMeteoDBSelection::MinutesValid(TCoordinate c, int degrees, double minutes) {
    const int limit = c == Latitude ? 90 : 180;
    if (degrees < limit) {
        return minutes >= 0.0 && minutes < 60.0;
    }
    return minutes == 0.0;
}

double TMeteoDBSelection::SiteValue(TCoordinate c) const {
    return c == Latitude ? setubi.siteLatitude : setubi.siteLongitude;
}

void TMeteoDBSelection::SetSiteValue(TCoordinate c, double value) {
    (c == Latitude ? setubi.siteLatitude : setubi.siteLongitude) = value;
}

void TMeteoDBSelection::ShowCoordinate(TCoordinate c) {
    const double value = SiteValue(c);
    int degrees = 0;
    double minutes = 0;
    SplitPosition(value, degrees, minutes);
    position[c].hemisphere = value < 0 ? 1 : 0;
    SetDegreesText(c, std::to_string(degrees));
    SetMinutesText(c, FormatMinutes(minutes));
}

void TMeteoDBSelection::ShowPosition() {
    // A lowered flag swallows this one call and leaves the typed edits as they are.
    if (!positionArmed_) {
        positionArmed_ = true;
        return;
    }
    ShowCoordinate(Latitude);
    ShowCoordinate(Longitude);
}

// The text is kept whatever it holds. The colour is renewed only when both edits read as numbers,
// so a half-typed entry such as "-" keeps the colour it had.
void TMeteoDBSelection::SetDegreesText(TCoordinate c, const std::string& text) {
    TPositionEdits& e = position[c];
    e.degrees = text;
    int degrees = 0;
    double minutes = 0;
    if (ReadWhole(text, degrees) && ReadDecimal(e.minutes, minutes)) {
        e.degreesYellow = degrees < 0 || degrees > DegreeLimit(c, minutes);
    }
}

void TMeteoDBSelection::SetMinutesText(TCoordinate c, const std::string& text) {
    TPositionEdits& e = position[c];
    e.minutes = text;
    int degrees = 0;
    double minutes = 0;
    if (ReadDecimal(text, minutes) && ReadWhole(e.degrees, degrees)) {
        // Judged on the rounded value, the one MinuteExit would store, so 59.96 is already
        // coloured while it is being typed.
        e.minutesYellow = !MinutesValid(c, degrees, RoundToTenth(minutes));
    }
}

// An unreadable edit is overwritten with the degrees of the stored site, so the returned number
// and the text shown agree. ReadMinutesOrRestore does the same for the minutes.
int TMeteoDBSelection::ReadDegreesOrRestore(TCoordinate c) {
    int degrees = 0;
    if (!ReadWhole(position[c].degrees, degrees)) {
        double minutes = 0;
        SplitPosition(SiteValue(c), degrees, minutes);
        SetDegreesText(c, std::to_string(degrees));
    }
    return degrees;
}

double TMeteoDBSelection::ReadMinutesOrRestore(TCoordinate c) {
    double minutes = 0;
    if (!ReadDecimal(position[c].minutes, minutes)) {
        int degrees = 0;
        SplitPosition(SiteValue(c), degrees, minutes);
        SetMinutesText(c, FormatMinutes(minutes));
    }
    return minutes;
}

// The sign comes from the hemisphere list alone: 33 degrees and 51.6 minutes with hemisphere 1
// give -33.86. SetHemisphere itself does not touch the site, so a new hemisphere reaches it only
// when this value is next stored.
double TMeteoDBSelection::TypedValue(TCoordinate c) {
    const double value = ReadDegreesOrRestore(c) + ReadMinutesOrRestore(c) / 60.0;
    return position[c].hemisphere == 1 ? -value : value;
}

void TMeteoDBSelection::DegreeExit(TCoordinate c) {
    int previous = 0;
    double previousMinutes = 0;
    SplitPosition(SiteValue(c), previous, previousMinutes);
    // The minutes come first because the degree limit depends on them: 90 degrees of latitude is
    // refused while the minutes read 30.0.
    const double minutes = ReadMinutesOrRestore(c);
    int degrees = 0;
    if (!ReadWhole(position[c].degrees, degrees) || degrees < 0 ||
        degrees > DegreeLimit(c, minutes)) {
        // A refused entry puts back the stored degrees and leaves the site unchanged.
        SetDegreesText(c, std::to_string(previous));
        return;
    }
    SetSiteValue(c, TypedValue(c));
}

void TMeteoDBSelection::MinuteExit(TCoordinate c) {
    const int degrees = ReadDegreesOrRestore(c);
    int previousDegrees = 0;
    double previous = 0;
    SplitPosition(SiteValue(c), previousDegrees, previous);
    double minutes = 0;
    if (!ReadDecimal(position[c].minutes, minutes)) {
        SetMinutesText(c, FormatMinutes(previous));
        return;
    }
    minutes = RoundToTenth(minutes);
    if (!MinutesValid(c, degrees, minutes)) {
        SetMinutesText(c, FormatMinutes(previous));
        return;
    }
    // The rounded text is written back before TypedValue reads the edits, so the site gets exactly
    // the minutes that are shown.
    SetMinutesText(c, FormatMinutes(minutes));
    SetSiteValue(c, TypedValue(c));
}

double TMeteoDBSelection::TypedValueOrSite(TCoordinate c) const {
    int degrees = 0;
    double minutes = 0;
    // If either edit is unreadable, the whole site value is used. TypedValue differs: it restores
    // just the unreadable edit and combines it with the other.
    if (!ReadWhole(position[c].degrees, degrees) || !ReadDecimal(position[c].minutes, minutes)) {
        return SiteValue(c);
    }
    const double value = degrees + minutes / 60.0;
    return position[c].hemisphere == 1 ? -value : value;
}

void TMeteoDBSelection::TakeStationPosition() {
    if (StationText().empty()) {
        return;
    }
    setubi.siteLatitude = setubi.stationLatitude;
    setubi.siteLongitude = setubi.stationLongitude;
    // Written directly, without ShowPosition, so the edits are renewed whatever the state of
    // positionArmed_.
    ShowCoordinate(Latitude);
    ShowCoordinate(Longitude);
}

std::string TMeteoDBSelection::FarStationNotice() const {
    if (StationText().empty() || !IsInCategory(setubi.meteoDB, 5)) {
        return {};
    }
    // The typed position is compared rather than the stored site, so the notice follows the edits
    // before they are left.
    const auto far = FarStationOf(StationText(), setubi.stationLatitude, setubi.stationLongitude,
                                  Tmy3FileOf(setubi), TypedValueOrSite(Latitude),
                                  TypedValueOrSite(Longitude));
    return far ? FarStationText(*far) : std::string();
}

void TMeteoDBSelection::ReflectPosition() {
    // The typed position is placed in the station fields as the starting point for the
    // nearest-station search. The refill that follows passes the row found to SetStation, and the
    // lowered flag keeps the site from moving to it.
    setubi.stationLatitude = TypedValue(Latitude);
    setubi.stationLongitude = TypedValue(Longitude);
    setubi.SelectNearestStation();
    positionArmed_ = false;
    SelectRegion(setubi.regionIndex);
}

// ---- Data folder, measured file, user stations ------------------------------

void TMeteoDBSelection::ApplyDataFolder() {
    // The folder must be stored before the table is loaded again, since setubi is what the load
    // works from. Selecting the same item afterwards refills every list from the new table.
    if (setubi.meteoDB == 9) {
        setubi.tmy3Folder = folderText;
    } else {
        setubi.SetMetpvFolder(folderText);
    }
    setubi.LoadStationTable(setubi.meteoDB, true);
    SelectDatabase(radioIndex);
}

void TMeteoDBSelection::SetMeasuredChecked(bool checked) {
    measuredChecked = checked;
    UpdateMeasuredControls();
}

void TMeteoDBSelection::UpdateMeasuredControls() {
    const bool hourly = IsInCategory(setubi.meteoDB, 1);
    // Kinds of category 1 rule out a measured file: the tick is taken away and the box disabled,
    // and OK clears the engine's file flags for them as well.
    if (hourly) {
        measuredChecked = false;
    }
    measuredCheckEnabled = !hourly;
    if (measuredChecked) {
        // Unticking empties the text but keeps measuredFile_, so ticking the box again brings the
        // last accepted path back.
        if (measuredText.empty()) {
            measuredText = measuredFile_;
        }
        measuredInputsEnabled = true;
        measuredKindEnabled = true;
        // Must come last, as it may switch the irradiance kind off again for a ".HAS" file.
        CheckMeasuredFile();
    } else {
        measuredText.clear();
        measuredInputsEnabled = false;
        measuredKindEnabled = false;
    }
}

// Accepts the typed path or puts the last accepted one back. A path that is too long or holds
// characters the project cannot keep is explained in an error box; a wrong extension or a file
// that does not open is undone without a message. The tests run in order and stop at the first
// failure, so the file is opened only when the path itself can be stored.
void TMeteoDBSelection::CheckMeasuredFile() {
    const std::string ext = UpperExtension(measuredText);
    bool ok = ext == ".CSV" || ext == ".HAS";
    if (ok && Platform::Codec::EncodedLength(measuredText) > kMaxWeatherFilePathBytes) {
        ShowError(Localisation::FormatText(Texts().Message.WeatherPathTooLong,
                                           static_cast<int>(kMaxWeatherFilePathBytes)));
        ok = false;
    }
    if (ok) {
        // The project keeps the file's name in the edition's code page: a
        // character it cannot hold would name another file when read back.
        const TSavedTextCheck check = CheckSavedText(measuredText);
        if (!check.notHeld.empty()) {
            ShowError(NotHeldCharacterText(check));
            ok = false;
        }
    }
    if (ok) {
        HBINFILE file = BinOpen(measuredText, "rb");
        ok = file != nullptr;
        BinClose(file);
    }
    if (!ok) {
        measuredText = measuredFile_;
        return;
    }
    // Reached only by a path that passed every test, so measuredFile_ holds either the engine's
    // original path or the last accepted one.
    measuredFile_ = measuredText;
    measuredKindEnabled = ext == ".CSV";
}

// Run on its own, with positionArmed_ up, this refill moves the site onto the chosen station;
// callers that must keep the site lower the flag first.
void TMeteoDBSelection::ReloadUserStations() {
    setubi.LoadStationTable(8, true);
    FillPrefectures();
    ShowUserStationCount();
}

void TMeteoDBSelection::Activate() {
    // A refill, like every other: it must not move a typed site to its station.
    positionArmed_ = false;
    ReloadUserStations();
}

void TMeteoDBSelection::ShowUserStationCount() {
    char text[512];
    // The translated text is itself the format and receives one int, so each translation needs
    // exactly one matching placeholder. Anything beyond 511 bytes is cut off.
    std::snprintf(text, sizeof text, Texts().FrameMeteoDBSelect.NumberOfUserData.c_str(),
                  static_cast<int>(Table().size()));
    userPanelText = text;
}

// ---- OK --------------------------------------------------------------------

bool TMeteoDBSelection::Validate(bool showMessages) const {
    // A missing data folder is reported before the general message about incomplete entries, so at
    // most one box appears.
    const EMeteoDB kind = setubi.meteoDBIndexTable.KindAt(radioIndex);
    const auto& m = Texts().Message;
    if (IsInCategory(kind, 1) && folderText.empty()) {
        if (showMessages) {
            ShowError(UnescapeNewlines(kind == 9 ? m.EmptyTmy3Folder : m.EmptyMetpvFolder));
        }
        return false;
    }
    const bool noPrefecture = PrefectureText().empty();
    const bool noStation = StationText().empty();
    bool emptyEdit = false;
    for (const TPositionEdits& e : position) {
        // Only empty edits count as missing. Text that is not a number passes here and is replaced
        // from the site when OK calls TypedValue.
        emptyEdit = emptyEdit || e.degrees.empty() || e.minutes.empty();
    }
    if (noPrefecture || noStation || radioIndex < 0 || emptyEdit) {
        if (showMessages) {
            ShowError(Texts().Zuzi_Setubi_Form.ErrorData);
        }
        return false;
    }
    return true;
}

bool TMeteoDBSelection::OK() {
    if (!Validate()) {
        return false;
    }
    if (measuredChecked) {
        // SetMeasuredText only stores what was typed, so the path is tested once more here. A
        // refused path falls back to the last accepted one and OK carries on.
        CheckMeasuredFile();
    }
    setubi.areaName = PrefectureText();
    setubi.placeName = StationText();
    setubi.siteLatitude = TypedValue(Latitude);
    setubi.siteLongitude = TypedValue(Longitude);
    const EMeteoDB kind = setubi.meteoDB;
    if (kind == 9) {
        setubi.tmy3Folder = folderText;
        // Called after the folder is stored, so that it works with the folder just chosen.
        setubi.ReadTmy3Clock();
    } else if (IsInCategory(kind, 1)) {
        setubi.SetMetpvFolder(folderText);
    }

    const bool hourly = IsInCategory(kind, 1);
    // The calculation mode is reset only when the choice crosses the border of category 1:
    // entering it sets 3, leaving it sets 2. A change between two kinds on the same side keeps the
    // engine's own mode.
    if (IsInCategory(initialKind_, 1) != hourly) {
        engine.dayFromMonthlyMeans = 1;
        engine.calcMode = hourly ? 3 : 2;
    }
    if (initialHadHourly_ && !setubi.HasHourlyData()) {
        engine.dropWindTemperatureModel = true;
    }
    if (hourly) {
        engine.useMeasuredFile = false;
        engine.useHaspFile = false;
        engine.useJwaFile = false;
    }
    // Runs once the names, position and folder are in setubi, so the monthly values are refreshed
    // for the accepted choice.
    setubi.RefreshMonthlyMeteo();
    if (measuredChecked) {
        // One weather file at a time: the measured or HASP file replaces a
        // JWA file the engine held.
        engine.useMeasuredFile = false;
        engine.useHaspFile = false;
        engine.useJwaFile = false;
        const std::string ext = UpperExtension(measuredText);
        // The extension decides which flag is set, so the two can never be on together.
        engine.useMeasuredFile = ext == ".CSV";
        engine.useHaspFile = ext == ".HAS";
        engine.weatherFilePath = measuredFile_;
    } else {
        // The path in the engine is left alone, so the next selection built from these settings
        // can offer it again when the box is ticked.
        engine.useMeasuredFile = false;
        engine.useHaspFile = false;
        engine.useJwaFile = false;
    }
    engine.measuredKind = measuredKindIndex == 0 ? 0 : 1;
    accepted = 1;
    return true;
}

} // namespace Meteo
