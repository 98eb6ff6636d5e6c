// Construction, copying and the station-table slots of Tsetubi.

#include "model/setubi.h"

#include "platform/locale.h"
#include "weather/hasp.h"

// The steps depend on each other. The index table gives the default kind and the number of slots,
// the slots must exist before a station table is loaded, and the monthly lines need the chosen
// station.
Tsetubi::Tsetubi() {
    meteoDBIndexTable.BuildForLocale();
    meteoDB = meteoDBIndexTable.defaultKind;
    // Both vectors are indexed by the same slot and must keep the same length.
    stationTables.assign(static_cast<std::size_t>(meteoDBIndexTable.Count()), {});
    stationTableLoaded.assign(stationTables.size(), false);
    // This is the starting point from which SelectNearestStation searches; the longitude depends
    // on the locale.
    siteLatitude = stationLatitude = 35.01;
    siteLongitude = stationLongitude =
        Platform::ActiveLocale() == "JPN" ? 135.73 : 135.44;
    for (std::string& line : monthlyMeteoLines) {
        line.clear();
    }
    // Without a readable station table no station is chosen: the names stay
    // empty and the site stays on the search point.
    SelectNearestStation();
    siteLatitude = stationLatitude;
    siteLongitude = stationLongitude;
    LoadMonthlyMeteo();
    dayData.Clear();
    defaultAlbedo.SetAnnual(DefaultAlbedo);
    albedo = defaultAlbedo;
    defaultUseSnowData = DefaultUseSnowData;
    useSnowData = defaultUseSnowData;
    tmy3Folder.clear();
    hasp = std::make_unique<THASP>(*this);
}

// Each object owns its THASP. CopyFrom leaves it out, so the copy constructor makes a new one and
// assignment copies into the one already there.
Tsetubi::Tsetubi(const Tsetubi& other) : hasp(std::make_unique<THASP>(*other.hasp)) {
    CopyFrom(other);
}

Tsetubi& Tsetubi::operator=(const Tsetubi& other) {
    if (this != &other) {
        CopyFrom(other);
        *hasp = *other.hasp;
    }
    return *this;
}

// Defaulted here, where hasp.h supplies the complete THASP that deleting it requires.
Tsetubi::~Tsetubi() = default;

// Copies member by member, so a new field must be added here or copies will silently lack it. The
// tables, their loaded flags and the index table belong together, because a slot number has
// meaning only with all three.
void Tsetubi::CopyFrom(const Tsetubi& o) {
    stationTables = o.stationTables;
    stationTableLoaded = o.stationTableLoaded;
    areaName = o.areaName;
    regionIndex = o.regionIndex;
    placeName = o.placeName;
    spareText1 = o.spareText1;
    spareText2 = o.spareText2;
    mapAddress = o.mapAddress;
    mapSearchText = o.mapSearchText;
    siteLatitude = o.siteLatitude;
    siteLongitude = o.siteLongitude;
    stationLatitude = o.stationLatitude;
    stationLongitude = o.stationLongitude;
    spareLongText = o.spareLongText;
    monthlyMeteoLines = o.monthlyMeteoLines;
    meteoDB = o.meteoDB;
    albedo = o.albedo;
    defaultAlbedo = o.defaultAlbedo;
    useSnowData = o.useSnowData;
    defaultUseSnowData = o.defaultUseSnowData;
    meteoDBIndexTable = o.meteoDBIndexTable;
    dayData = o.dayData;
    tmy3Folder = o.tmy3Folder;
    noonOffset = o.noonOffset;
    tmy3OffsetStation = o.tmy3OffsetStation;
    tmy3UtcOffset = o.tmy3UtcOffset;
    timeConfig = o.timeConfig;
    metpvInfo = o.metpvInfo;
    selectedStation = o.selectedStation;
}

// Gives the slot that holds the kind's rows, or -1. Kind 13 is accepted when its index leads to
// kind 8, whose table it shares. The final bounds test covers both vectors, so callers may index
// either after checking only for a negative slot.
int Tsetubi::SlotOf(Meteo::EMeteoDB kind) const {
    const int slot = meteoDBIndexTable.IndexOf(kind);
    // A kind the locale does not offer (HASP, JWA, METPV outside Japan) has no
    // table of its own; it must not fill the default kind's slot with its rows.
    if (slot < 0 || meteoDBIndexTable.KindAt(slot) != (kind == 13 ? 8 : kind)) {
        return -1;
    }
    return static_cast<std::size_t>(slot) < stationTables.size() &&
                   static_cast<std::size_t>(slot) < stationTableLoaded.size()
               ? slot
               : -1;
}

// Takes the index as the index table gives it, without the checks of SlotOf, so it is not meant
// for indexing the station tables.
int Tsetubi::GetMeteoDBSlot() const {
    return meteoDBIndexTable.IndexOf(meteoDB);
}

void Tsetubi::SetMeteoDBBySlot(int slot) {
    meteoDB = meteoDBIndexTable.KindAt(slot);
}

// Drops only the flag; the old rows can still be read until the next load replaces them.
void Tsetubi::InvalidateStationTable(Meteo::EMeteoDB kind) {
    const int slot = SlotOf(kind);
    if (slot >= 0) {
        stationTableLoaded[static_cast<std::size_t>(slot)] = false;
    }
}

bool Tsetubi::IsStationTableLoaded(Meteo::EMeteoDB kind) const {
    const int slot = SlotOf(kind);
    return slot < 0 || stationTableLoaded[static_cast<std::size_t>(slot)]; // no slot: nothing to read
}

// A kind without a slot gets a shared empty table, so the reference is valid for it too. Loading
// the slot again replaces the rows, so references to single rows must not be kept across a load.
const std::vector<Ttiten_data>& Tsetubi::GetStationTable(Meteo::EMeteoDB kind) const {
    static const std::vector<Ttiten_data> none;
    const int slot = SlotOf(kind);
    return slot >= 0 ? stationTables[static_cast<std::size_t>(slot)] : none;
}

void Tsetubi::LoadStationTable(Meteo::EMeteoDB kind, bool force) {
    if (force) {
        InvalidateStationTable(kind);
    }
    const int slot = SlotOf(kind);
    // Tested here as well as in the loaders, so that the prefecture file is not read for a table
    // that is already there.
    if (slot < 0 || stationTableLoaded[static_cast<std::size_t>(slot)]) {
        return;
    }
    std::vector<Tken_data> prefectures;
    if (Meteo::IsInCategory(kind, 3)) {
        LoadPrefectureTable(prefectures);
    }
    LoadStationRows(kind, prefectures);
}
