/*
 * Maps the number of a weather source to its display name, its station file, its data files and
 * its position in the list offered to the user. The name and file functions are plain switches
 * over the number. TMeteoDBIndexTable holds the kinds in display order for the active locale:
 * BuildForLocale sets the order and the default, and the lookups translate between kind and index.
 * Kind 13 has no position of its own and shares that of kind 8. The import program is started
 * through a launcher that has to be set beforehand.
 */
#include "weather/meteodb.h"

#include "core/folders.h"
#include "core/message.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <algorithm>
#include <utility>

namespace Meteo {

namespace {

// Asked anew on each call, so the file names follow a change of locale although the lists
// themselves are static.
bool IsJapaneseLocale() {
    return Platform::ActiveLocale() == "JPN";
}

// Eight names of the overseas lists: air temperature, irradiation, minimum and
// maximum temperature, temperature regression, snow, anneal, spectrum.
const std::vector<std::string>& ListA() {
    // The position in the list tells what a file holds, so ListA, ListB and ListC must keep the
    // same order.
    static const std::vector<std::string> names = {
        "Meteo_data\\Temperature.CSV", "Meteo_data\\Nissha.CSV",    "Meteo_data\\Ltemp.CSV",
        "Meteo_data\\Htemp.CSV",       "Meteo_data\\Tempkaiki.CSV", "Meteo_data\\Snow.CSV",
        "Meteo_data\\Anneal.CSV",      "Meteo_data\\Spectrum.CSV",
    };
    return names;
}

// "Aneal" with one n, as the installed files are spelled.
const std::vector<std::string>& ListB() {
    static const std::vector<std::string> names = {
        "Meteo_data\\Temperature_ADD.CSV", "Meteo_data\\Nissha_ADD.CSV",
        "Meteo_data\\Ltemp_ADD.CSV",       "Meteo_data\\Htemp_ADD.CSV",
        "Meteo_data\\Tempkaiki_ADD.CSV",   "Meteo_data\\Snow_ADD.CSV",
        "Meteo_data\\Aneal_ADD.CSV",       "Meteo_data\\Spectrum_ADD.CSV",
    };
    return names;
}

// Unlike the station file of kind 8, these names do not start with GetMeteoDir().
const std::vector<std::string>& ListC() {
    static const std::vector<std::string> names = {
        "Meteo/Temperature_USER.CSV", "Meteo/Nissha_USER.CSV",    "Meteo/Ltemp_USER.CSV",
        "Meteo/Htemp_USER.CSV",       "Meteo/Tempkaiki_USER.CSV", "Meteo/Snow_USER.CSV",
        "Meteo/Aneal_USER.CSV",       "Meteo/Spectrum_USER.CSV",
    };
    return names;
}

// Twelve names: air temperature, irradiation, the kind's own irradiation,
// METPV station list, minimum and maximum temperature, temperature regression,
// snow, anneal, spectrum, snow ratio, diffuse irradiation.
const std::vector<std::string>& ListDJapanese() {
    static const std::vector<std::string> names = {
        "Meteo_data\\気温.CSV",      "Meteo_data\\日射量.CSV",      "Meteo_data\\日射量MON11.CSV",
        "Meteo_data\\METPV地点.CSV", "Meteo_data\\最低気温.CSV",    "Meteo_data\\最高気温.CSV",
        "Meteo_data\\温度回帰.CSV",  "Meteo_data\\積雪MON11.CSV",   "Meteo_data\\アニール.CSV",
        "Meteo_data\\分光.CSV",      "Meteo_data\\積雪率MON11.CSV", "Meteo_data\\散乱日射MON11.CSV",
    };
    return names;
}

// Position for position the same data as ListDJapanese, with file names in Latin letters; an entry
// moved in one list has to move in the other.
const std::vector<std::string>& ListDOther() {
    static const std::vector<std::string> names = {
        "Meteo_data\\Kion.CSV",
        "Meteo_data\\Nisharyo.CSV",
        "Meteo_data\\NisshaMON11.CSV",
        "Meteo_data\\METPVtiten.CSV",
        "Meteo_data\\MinKion.CSV",
        "Meteo_data\\MaxKion.CSV",
        "Meteo_data\\OndoKaiki.CSV",
        "Meteo_data\\SekisetsuMON11.CSV",
        "Meteo_data\\Anneal.CSV",
        "Meteo_data\\Bunko.CSV",
        "Meteo_data\\SekisetsuRitsuMON11.CSV",
        "Meteo_data\\SanranNisshaMON11.CSV",
    };
    return names;
}

// Differs from ListDJapanese only at positions 2, 7, 10 and 11, counted from 0: irradiation of the
// kind, snow, snow ratio and diffuse irradiation.
const std::vector<std::string>& DefaultList() {
    static const std::vector<std::string> names = {
        "Meteo_data\\気温.CSV",      "Meteo_data\\日射量.CSV",   "Meteo_data\\日射量801.CSV",
        "Meteo_data\\METPV地点.CSV", "Meteo_data\\最低気温.CSV", "Meteo_data\\最高気温.CSV",
        "Meteo_data\\温度回帰.CSV",  "Meteo_data\\積雪.CSV",     "Meteo_data\\アニール.CSV",
        "Meteo_data\\分光.CSV",      "Meteo_data\\積雪率.CSV",   "Meteo_data\\散乱日射.CSV",
    };
    return names;
}

// A static inside the function exists from the first call on, so the launcher can be set at any
// point of program start. Until then it is empty, which StartWeatherImportProgram tests.
TProgramLauncher& Launcher() {
    static TProgramLauncher launcher;
    return launcher;
}

} // namespace

std::string GetMeteoDBName(EMeteoDB kind) {
    const auto* ini = Translation::TransString().GetVesmiraIni();
    switch (kind) {
    case 0:
        return ini->Meteo.area225;
    case 1:
        return ini->Meteo.area801;
    case 2:
        return "METPV-1";
    case 3:
        return "METPV-2";
    case 4:
        return "METPV-3";
    case 5:
        return ini->Report.World;
    case 6:
        return "HASP";
    case 7:
        return ini->Meteo.Add;
    case 8:
    // Both user kinds show the same name, so the name alone does not tell 8 from 13.
    case 13:
        return ini->Meteo.User;
    case 9:
        return "TMY3";
    case 10:
        return "METPV-11";
    case 11:
        return "JWA";
    case 12:
        return ini->Meteo.areaMON11;
    default:
        return "Not defined";
    }
}

std::string GetStationFileName(EMeteoDB kind) {
    switch (kind) {
    case 0:
        return "Meteo_data\\日射量.CSV";
    case 1:
        return "Meteo_data\\日射量801.CSV";
    case 2:
    case 3:
        return "Meteo_data\\METPV地点.CSV";
    case 4:
        return "Meteo_data\\METPV3地点.CSV";
    case 5:
        return "Meteo_data\\titen.CSV";
    case 7:
        return "Meteo_data\\titen_ADD.CSV";
    case 8:
        // Joined without a separator, so GetMeteoDir() has to end with one.
        return GetMeteoDir() + "titen_USER.CSV";
    case 9:
        return "TMY3_StationsMeta.csv";
    case 10:
        return IsJapaneseLocale() ? "Meteo_data\\METPV11地点.CSV" : "Meteo_data\\METPV11titen.CSV";
    case 12:
        return IsJapaneseLocale() ? "Meteo_data\\日射量MON11.CSV" : "Meteo_data\\NisshaMON11.CSV";
    case 13:
        return GetMeteoDir() + "titen_USER_Hourly.CSV";
    // Kinds 6 and 11 end here as well: an empty name means that there is no station list.
    default:
        return std::string();
    }
}

// Returns a copy with eight names for kinds 5, 7 and 8 and twelve for the others, numbers without
// a case included. Positions do not agree between the two lengths: position 3 is the maximum
// temperature in the short lists and the METPV station list in the long ones.
std::vector<std::string> GetDataFileNames(EMeteoDB kind) {
    switch (kind) {
    case 5:
        return ListA();
    case 7:
        return ListB();
    case 8:
        return ListC();
    case 12:
        return IsJapaneseLocale() ? ListDJapanese() : ListDOther();
    default:
        return DefaultList();
    }
}

// Each branch must list its own defaultKind, or IndexOf has nothing to fall back on and returns
// -1. An index kept from before a rebuild may mean another kind: index 0 is kind 0 for JPN and
// kind 5 otherwise.
void TMeteoDBIndexTable::BuildForLocale() {
    const std::string& locale = Platform::ActiveLocale();
    if (locale == "JPN") {
        kinds = {0, 1, 12, 2, 3, 4, 10, 5, 8, 9};
        defaultKind = 12;
    } else if (locale == "TWN" || locale == "KOR") {
        kinds = {5, 7, 12, 10, 8, 9};
        defaultKind = 5;
    } else {
        kinds = {5, 12, 10, 8, 9};
        defaultKind = 5;
    }
}

int TMeteoDBIndexTable::Find(EMeteoDB kind) const {
    const auto it = std::find(kinds.begin(), kinds.end(), kind);
    return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
}

int TMeteoDBIndexTable::IndexOf(EMeteoDB kind) const {
    // In the table of the last branch kind 13 is looked up as 8 and gives 3, while kind 7 is not
    // listed and gives 0, the position of the default 5. KindAt(3) answers 8, so the way back does
    // not restore 13.
    const int index = Find(kind == 13 ? 8 : kind);
    return index >= 0 ? index : Find(defaultKind);
}

EMeteoDB TMeteoDBIndexTable::KindAt(int index) const {
    // Also takes the -1 that Find gives for an unlisted kind.
    if (index < 0 || index >= Count()) {
        return defaultKind;
    }
    return kinds[static_cast<std::size_t>(index)];
}

bool TMeteoDBIndexTable::AnyInCategory(int32_t category) const {
    return std::any_of(kinds.begin(), kinds.end(),
                       [category](EMeteoDB k) { return IsInCategory(k, category); });
}

// Has no fallback to the default, so it can tell a listed kind from one that IndexOf merely
// replaces.
bool TMeteoDBIndexTable::Contains(EMeteoDB kind) const {
    return Find(kind == 13 ? 8 : kind) >= 0;
}

int TMeteoDBIndexTable::FillRadioItems(std::vector<std::string>& items) const {
    items.clear();
    // Item i is the name of KindAt(i), so the index of a chosen item can be passed straight to
    // KindAt.
    for (EMeteoDB k : kinds) {
        items.push_back(GetMeteoDBName(k));
    }
    return static_cast<int>(items.size());
}

void SetWeatherImportLauncher(TProgramLauncher launcher) {
    Launcher() = std::move(launcher);
}

bool StartWeatherImportProgram() {
    const std::string& folder = ProgramFolder();
    // With an empty program folder the path stays relative; joining it anyway would give
    // "/Meteo/Ombrix", a path from the root.
    const std::string program =
        Platform::Files::NativePath(folder.empty() ? "Meteo/Ombrix" : folder + "/Meteo/Ombrix");
    // The system has always ignored the launch result; a user who clicked the
    // import button is told when nothing could be started.
    if (Platform::Files::FileExists(program) && Launcher() && Launcher()(program)) {
        return true;
    }
    // Reached when the file does not exist, no launcher is set or the launcher returns false. The
    // tests run in that order, so an empty launcher is not called.
    Message::TErrorDialog dialog;
    dialog.Show(UnescapeNewlines(Translation::TransString().GetVesmiraIni()->Message.OmbrixWork));
    return false;
}

} // namespace Meteo
