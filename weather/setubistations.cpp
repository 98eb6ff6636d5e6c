// The station and prefecture tables of Tsetubi, read from the program's and
// the user's data files.

#include "model/setubi.h"

#include "core/programstate.h"
#include "platform/files.h"
#include "weather/meteodb.h"
#include "weather/stationrow.h"
#include "weather/tmymeta.h"

namespace {

std::string InProgramFolder(const std::string& name) {
    return Platform::Files::NativePath(ProgramFolder() + "\\" + name);
}

} // namespace

// The rows are cleared first, so an unreadable file gives an empty table instead of the caller's
// old rows.
void Tsetubi::LoadPrefectureTable(std::vector<Tken_data>& rows) const {
    rows.clear();
    std::string bytes;
    if (Platform::Files::ReadWholeFile(InProgramFolder(Meteo::GetPrefectureFileName()), bytes)) {
        rows = Meteo::ParsePrefectureText(bytes);
    }
}

// Sends kind 9 and the user kinds to their own loaders and parses a station text for the rest. A
// slot already marked as loaded is left untouched, so a reload needs InvalidateStationTable first.
// The prefectures are filled by LoadStationTable only for kinds of category 3.
void Tsetubi::LoadStationRows(Meteo::EMeteoDB kind, std::vector<Tken_data> prefectures) {
    if (kind == 9) {
        LoadTmy3StationTable(kind);
        return;
    }
    if (kind == 8 || kind == 13) {
        LoadUserStationTable();
        return;
    }
    const int slot = SlotOf(kind);
    if (slot < 0 || stationTableLoaded[static_cast<std::size_t>(slot)]) {
        return;
    }
    auto& table = stationTables[static_cast<std::size_t>(slot)];
    table.clear();
    const std::string name = Meteo::GetStationFileName(kind);
    std::string bytes;
    if (!name.empty() && Platform::Files::ReadWholeFile(InProgramFolder(name), bytes)) {
        table = Meteo::ParseStationText(bytes, kind, prefectures);
    }
    // Also when the file is missing: the empty table stays until a forced reload.
    stationTableLoaded[static_cast<std::size_t>(slot)] = true;
}

void Tsetubi::LoadTmy3StationTable(Meteo::EMeteoDB kind) {
    const int slot = SlotOf(kind);
    if (slot < 0 || stationTableLoaded[static_cast<std::size_t>(slot)]) {
        return;
    }
    auto& table = stationTables[static_cast<std::size_t>(slot)];
    table.clear();
    Meteo::TMY::TMeta meta;
    if (!meta.LoadFromFile(tmy3Folder + "\\" + Meteo::GetStationFileName(9))) {
        return; // tried again on the next load
    }
    // The station identifier goes into hourlyNo, the field from which the station choice fills
    // selectedStation.
    for (const auto& s : meta.stations) {
        Ttiten_data row;
        row.areaName = s.state;
        row.placeName = s.name;
        row.latitude = s.location.latitude;
        row.longitude = s.location.longitude;
        row.elevation = s.location.elevation;
        row.hourlyNo = s.identifier;
        table.push_back(std::move(row));
    }
    stationTableLoaded[static_cast<std::size_t>(slot)] = true;
}

// Kinds 8 and 13 share the slot of kind 8, so both lists go into one table, and SetStation later
// tells the rows apart by hourlyNo. Two rows of the first list and three of the second make a
// table of five.
void Tsetubi::LoadUserStationTable() {
    const int slot = SlotOf(8);
    if (slot < 0 || stationTableLoaded[static_cast<std::size_t>(slot)]) {
        return;
    }
    auto& table = stationTables[static_cast<std::size_t>(slot)];
    table = ReadStationList(Meteo::GetStationFileName(8), UserStationRow);
    // Appended after the rows of kind 8, so a name found in both lists resolves to the row of kind
    // 8, because the searches by name take the first match.
    auto hourly = ReadStationList(Meteo::GetStationFileName(13), UserHourlyStationRow);
    table.insert(table.end(), hourly.begin(), hourly.end());
    // Set whatever the lists contained, so a station added later appears only after a forced load.
    stationTableLoaded[static_cast<std::size_t>(slot)] = true;
}
