#pragma once
// Site and weather settings of a project: where it stands, which weather
// database and station it uses, and what has been read for that station.
//
// The fields live here so that the sun and the irradiance model can read them;
// the operations that build the object or read weather files are defined by
// the weather library (weather/setubiweather.cpp, weather/setubistations.cpp),
// so every target that constructs a Tsetubi links vsm_weather. What the
// settings hold by value is declared in model/; the HASP reader, the JWA file
// and the step's sky come from weather/ to whoever uses them.

#include "core/monthly.h"
#include "core/timeconfig.h"
#include "core/ttime.h"
#include "model/dayweather.h"
#include "model/hourlyselector.h"
#include "model/meteodbindex.h"
#include "model/meteokind.h"
#include "model/stationrows.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class THASP;
struct JWAFileData;
namespace Meteo {
struct TStepSky;
}

class Tsetubi {
public:
    // Albedo and snow option given to new projects.
    static constexpr double DefaultAlbedo = 0.2;
    static constexpr bool DefaultUseSnowData = true;

    // METPV data: the folder of its files and the year series (0 average,
    // 1 sunny, 2 cloudy).
    class TMetpvInfo {
    public:
        TMetpvInfo() = default;
        std::string folder;
        int32_t yearKind = 0;
    };

    // The chosen station's hourly data set number (written for hourly kinds
    // only) and elevation (m; -9999 when its table gives none).
    struct TSelectedStation {
        int32_t hourlyNo = -1;
        double elevation = 0.0;
    };

    // Kind 12 searched from 35.01 N 135.73 E in the Japanese edition, kind 5
    // from 35.01 N 135.44 E otherwise; albedo annual 0.2, snow data used.
    Tsetubi();
    // Reads no file: tables, flags, lines, the day and the HASP records are
    // duplicated; the copy starts with an empty hourly database.
    Tsetubi(const Tsetubi& other);
    // All but databaseSelector, which stays the target's own.
    Tsetubi& operator=(const Tsetubi& other);
    ~Tsetubi();

    // Monthly mean of a weather element of the chosen station for month 1..12,
    // from its line in monthlyMeteoLines; 1e-10 when there is no value.
    double GetMonthlyMeteo(int month, int element) const;

    // The project's time configuration, or a default one while none is set.
    const TTimeConfig& GetTimeConfig() const;

    int32_t GetMetpvYearKind() const { return metpvInfo.yearKind; }
    void SetMetpvYearKind(int32_t kind) { metpvInfo.yearKind = kind; }
    const std::string& GetMetpvFolder() const { return metpvInfo.folder; }
    void SetMetpvFolder(const std::string& folder) { metpvInfo.folder = folder; }
    // The chosen station's name, shown by reports and titles.
    const std::string& GetPlaceName() const { return placeName; }

    // Slots: positions of the kinds in meteoDBIndexTable; kind 13 uses the
    // slot of kind 8, a kind not offered the slot of the default kind.
    int GetMeteoDBSlot() const;
    // The kind at the slot (the default kind outside the table); loads nothing.
    void SetMeteoDBBySlot(int slot);
    void InvalidateStationTable(Meteo::EMeteoDB kind);
    // Reads the kind's station table unless its slot is loaded; force reads it
    // again. The prefecture table is read for Japanese kinds only.
    void LoadStationTable(Meteo::EMeteoDB kind, bool force);
    // The station table of the kind's slot; empty for a kind the locale does
    // not offer, which has no table to read.
    const std::vector<Ttiten_data>& GetStationTable(Meteo::EMeteoDB kind) const;
    bool IsStationTableLoaded(Meteo::EMeteoDB kind) const;

    // The prefecture file of the program folder; empty when it cannot be read.
    void LoadPrefectureTable(std::vector<Tken_data>& rows) const;
    void LoadStationRows(Meteo::EMeteoDB kind, std::vector<Tken_data> prefectures);
    void LoadTmy3StationTable(Meteo::EMeteoDB kind);
    void LoadUserStationTable();

    // The station of the current kind's table nearest the search point
    // (stationLatitude, stationLongitude), which then moves onto it; with an
    // empty table only the region index is put back in its range.
    void SelectNearestStation();
    // The kind is offered and its station table holds stations: its data are
    // installed (the table is read when it was not).
    bool IsInstalledKind(Meteo::EMeteoDB kind);
    // The kind a project takes when its own is not installed: the default
    // kind when its data are, else the first kind offered whose data are;
    // the default kind when none is.
    Meteo::EMeteoDB InstalledKind();
    // A new project's weather: an installed kind (InstalledKind), its station
    // nearest the search point, and the site on that station.
    void TakeInstalledWeather();
    // The first row named placeName: its hourly number, elevation and position.
    void RestoreStationByPlaceName();
    // Applies the first row of the loaded table named placeName.
    void SelectStationByPlaceName();
    // Takes the row's position and elevation (and hourly number for hourly
    // kinds); the user kinds 8 and 13 follow the row's hourly number.
    void SetStation(const Ttiten_data& row);
    bool HasStation() const;
    bool IsMetpvDB() const;
    bool IsHourlyDB() const;
    bool HasHourlyData() const { return IsHourlyDB(); }
    void SetPlaceName(const std::string& name) { placeName = name; }

    // The chosen station's lines of the kind's monthly-mean files.
    void LoadMonthlyMeteo();
    // LoadMonthlyMeteo for kinds without hourly data; nothing otherwise.
    void RefreshMonthlyMeteo();
    // Key of the point of element 0's file nearest the station, or "0".
    std::string FindNearestDataKey() const;
    // The station's line of element e's file into monthlyMeteoLines[e].
    bool LoadMonthlyMeteoLine(int element, const std::string& nearestKey);

    // Irradiance on the plane (tilt and azimuth in degrees, azimuth 0 south,
    // positive west) at the step time from the loaded day, for a solar
    // altitude in radians: the beam, sky-diffuse and ground-reflected parts
    // (kW/m2) and their sum. Allocates nothing.
    double CalcPlaneIrradiance(double& beam, double& diffuse, double& reflected,
                               const Ttime& time, double tiltDeg, double azimuthDeg,
                               double altitude, const TTimeConfig& config) const;
    // The same in two parts, for a step that asks for several planes: what
    // every plane of the time and altitude shares (the minute's values, the
    // sun's clock), taken once, then each plane's irradiance from it, bit for
    // bit as CalcPlaneIrradiance gives it.
    Meteo::TStepSky StepSky(const Ttime& time, double altitude, const TTimeConfig& config) const;
    static double PlaneIrradiance(const Meteo::TStepSky& sky, double& beam, double& diffuse,
                                  double& reflected, double tiltDeg, double azimuthDeg);
    double GetHourlyAirTemperature(const Ttime& time) const;
    double GetHourlyWindSpeed(const Ttime& time) const;
    // An hourly source whose day has no value at all in the hour.
    bool IsMissingHour(int hour) const;
    // An hourly source whose day lacks the global, direct or diffuse
    // irradiance of the hour: its plane irradiance reads 0.
    bool LacksHourlyIrradiance(int hour) const;

    // Day loaders of a run: each fills dayData and returns whether the day
    // loaded. The METPV and TMY3 loaders show their message on failure, and
    // the METPV, TMY3 and user hourly loaders request the run's abort.
    bool LoadHourlyDay(int month, int day);
    bool LoadMetpvDay(int month, int day);
    bool LoadTmy3Day(int month, int day);
    bool LoadUserHourlyDay(int month, int day);
    // dayData as it was when the file cannot be read.
    bool LoadDatabaseDay(const std::string& fileName, int month, int day);
    // Before a run of a TMY3 or user hourly source: reads its file (kept for
    // the day loads) and takes the TMY3 header's UTC offset; on failure shows
    // why the file was refused and returns false. True for other kinds.
    bool OpenHourlyFile();
    // The zone clock of a TMY3 station from its file's header, whenever the
    // station becomes the site's: the sun at a clock time is then the same
    // before a run reads the file as after. Other kinds keep what they had.
    void ReadTmy3Clock();
    // The path of the kind's hourly file, as stored (backslashes).
    std::string HourlyFileName() const;
    bool OpenHaspFile(const std::string& fileName);
    bool HaspCoversPeriod(int year, int month, int day) const;
    bool LoadHaspDay(int year, int month, int day);
    bool LoadJwaDay(int year, int month, int day, const JWAFileData& data);

    std::unique_ptr<THASP> hasp;
    std::vector<std::vector<Ttiten_data>> stationTables; // one per slot
    std::deque<bool> stationTableLoaded;                 // one per slot
    SimulationSetting::Meteo::TDayData dayData;          // the day last loaded
    SimulationSetting::Meteo::TDatabaseSelector databaseSelector;
    TMetpvInfo metpvInfo;
    TSelectedStation selectedStation;
    std::string areaName; // area of the chosen station
    int32_t regionIndex = -1;
    std::string placeName; // name of the chosen station
    // Texts carried in the project document that nothing interprets.
    std::string spareText1;
    std::string spareText2;
    // Where the map browser was when last closed.
    std::string mapAddress;
    std::string mapSearchText;
    double siteLatitude = 0.0;  // degrees, north positive
    double siteLongitude = 0.0; // degrees, east positive
    // The point the nearest station is searched from.
    double stationLatitude = 0.0;
    double stationLongitude = 0.0;
    std::string spareLongText; // at most 299 bytes in the document
    // Per weather element 0..11, the chosen station's line of the monthly-mean
    // data file; empty when there are no data.
    std::array<std::string, 12> monthlyMeteoLines;
    Meteo::EMeteoDB meteoDB = -1;
    // The project's configuration, not owned; copies share it.
    TTimeConfig* timeConfig = nullptr;
    Tmonthly_val albedo;
    Tmonthly_val defaultAlbedo;
    bool useSnowData = DefaultUseSnowData;
    bool defaultUseSnowData = DefaultUseSnowData;
    Meteo::TMeteoDBIndexTable meteoDBIndexTable;
    std::string tmy3Folder; // TMY3 files and their station list
    // The hours before and after solar noon for which the rack layout's
    // recommended row spacing keeps the rows free of shade. Not stored in
    // the document yet.
    int noonOffset = 0;
    // The hours from UTC that the header of the TMY3 file read last gives,
    // and the station of that file (-1: none): its hours are standard time of
    // the meridian 15 x offset, which the automatic reference-time mode takes
    // while that station is the chosen one. Not stored.
    int32_t tmy3OffsetStation = -1;
    double tmy3UtcOffset = 0.0;
    bool HasTmy3UtcOffset() const {
        return meteoDB == 9 && tmy3OffsetStation >= 0 &&
               tmy3OffsetStation == selectedStation.hourlyNo;
    }

private:
    // Copies everything but databaseSelector and the HASP reader itself.
    void CopyFrom(const Tsetubi& other);
    // -1 when the kind has no slot.
    int SlotOf(Meteo::EMeteoDB kind) const;
};
