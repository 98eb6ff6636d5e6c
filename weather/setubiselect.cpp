// Choosing the station of Tsetubi and the tests of its weather source.

#include "model/setubi.h"

#include "weather/stationgeometry.h"

// Takes the station position as the search point and overwrites it with the position of the
// nearest row. With an empty table the names and the position stay as they were.
void Tsetubi::SelectNearestStation() {
    LoadStationTable(meteoDB, false);
    // This puts an index outside the range of the kind's category back to a default. It matters
    // when no row is chosen, since a chosen row brings its own index.
    if (Meteo::IsInCategory(meteoDB, 4)) {
        if (regionIndex < 1 || regionIndex > 6) {
            regionIndex = 5;
        }
    } else if (regionIndex < 0 || regionIndex > 10) {
        regionIndex = 6;
    }
    // Fixed before the loop, because each better row overwrites the coordinates it is made from.
    const Meteo::TUnitVector point = Meteo::UnitVector(stationLatitude, stationLongitude);
    double best = Meteo::kInitialMeasure;
    const bool hourly = Meteo::IsInCategory(meteoDB, 1);
    for (const Ttiten_data& row : GetStationTable(meteoDB)) {
        const double measure =
            Meteo::ChordMeasure(point, Meteo::UnitVector(row.latitude, row.longitude));
        // Written as a negation so that a measure that is not a number is passed over as well.
        if (!(measure < best)) {
            continue;
        }
        regionIndex = row.regionIndex;
        areaName = row.areaName;
        placeName = row.placeName;
        if (hourly) {
            selectedStation.hourlyNo = row.hourlyNo;
        }
        selectedStation.elevation = row.elevation;
        stationLatitude = row.latitude;
        stationLongitude = row.longitude;
        if (measure < Meteo::kCloseEnoughMeasure) {
            break;
        }
        best = measure;
    }
    ReadTmy3Clock();
}

// Loads the kind's table as a side effect, since only its rows show whether the data is there. The
// cheap tests come first and spare that read.
bool Tsetubi::IsInstalledKind(Meteo::EMeteoDB kind) {
    if (!meteoDBIndexTable.Contains(kind) || !Meteo::IsInCategory(kind, 5)) {
        return false;
    }
    LoadStationTable(kind, false);
    return !GetStationTable(kind).empty();
}

// The default kind has priority, then the slots in order. When none has stations the default is
// returned all the same, so a caller may still meet an empty table.
Meteo::EMeteoDB Tsetubi::InstalledKind() {
    const Meteo::EMeteoDB fallback = meteoDBIndexTable.defaultKind;
    if (IsInstalledKind(fallback)) {
        return fallback;
    }
    for (int slot = 0; slot < meteoDBIndexTable.Count(); ++slot) {
        const Meteo::EMeteoDB kind = meteoDBIndexTable.KindAt(slot);
        if (IsInstalledKind(kind)) {
            return kind;
        }
    }
    return fallback;
}

// The order matters: the kind decides which table is searched, the station gives the site its
// position, and the monthly lines are looked up by that station.
void Tsetubi::TakeInstalledWeather() {
    if (!IsInstalledKind(meteoDB)) {
        meteoDB = InstalledKind();
    }
    SelectNearestStation();
    if (!placeName.empty()) {
        siteLatitude = stationLatitude;
        siteLongitude = stationLongitude;
    }
    RefreshMonthlyMeteo();
}

// Loads the table itself and leaves kind, area and region alone. Without a row of that name the
// stored position and station data stay.
void Tsetubi::RestoreStationByPlaceName() {
    LoadStationTable(meteoDB, false);
    for (const Ttiten_data& row : GetStationTable(meteoDB)) {
        if (row.placeName == placeName) {
            selectedStation.hourlyNo = row.hourlyNo;
            selectedStation.elevation = row.elevation;
            stationLatitude = row.latitude;
            stationLongitude = row.longitude;
            break;
        }
    }
    ReadTmy3Clock();
}

// Searches only rows that are already loaded; a name that is not found changes nothing.
void Tsetubi::SelectStationByPlaceName() {
    for (const Ttiten_data& row : GetStationTable(meteoDB)) {
        if (row.placeName == placeName) {
            SetStation(row);
            return;
        }
    }
}

void Tsetubi::SetStation(const Ttiten_data& row) {
    // The two user kinds share one table, so the row decides between them: an hourlyNo of -1 means
    // kind 8, anything else kind 13. This comes before the category test below, which must see the
    // new kind.
    if (meteoDB == 8 || meteoDB == 13) {
        meteoDB = row.hourlyNo == -1 ? 8 : 13;
    }
    stationLatitude = row.latitude;
    stationLongitude = row.longitude;
    selectedStation.elevation = row.elevation;
    if (Meteo::IsInCategory(meteoDB, 1)) {
        selectedStation.hourlyNo = row.hourlyNo;
    }
    ReadTmy3Clock();
}

// An empty place name passes this test; callers that need a name check for it themselves.
bool Tsetubi::HasStation() const {
    if (Meteo::IsInCategory(meteoDB, 1) && selectedStation.hourlyNo < 0) {
        return false;
    }
    if (Meteo::IsNotInCategory(meteoDB, 0)) {
        return true;
    }
    return placeName != "0";
}

bool Tsetubi::IsMetpvDB() const {
    return Meteo::IsMeteoDB(meteoDB, 2) || Meteo::IsMeteoDB(meteoDB, 3) ||
           Meteo::IsMeteoDB(meteoDB, 4) || Meteo::IsMeteoDB(meteoDB, 10);
}

bool Tsetubi::IsHourlyDB() const {
    return IsMetpvDB() || Meteo::IsMeteoDB(meteoDB, 6) || Meteo::IsMeteoDB(meteoDB, 11) ||
           Meteo::IsMeteoDB(meteoDB, 9) || Meteo::IsMeteoDB(meteoDB, 13);
}

// Kinds of category 1 are left out, and the monthly lines they already hold are not cleared.
void Tsetubi::RefreshMonthlyMeteo() {
    if (Meteo::IsNotInCategory(meteoDB, 1)) {
        LoadMonthlyMeteo();
    }
}
