#pragma once
// Site and weather settings of a project: the part that the sun and the
// irradiance model read. The weather subsystem completes this class (station
// tables, loaders of the monthly lines and hourly data, its records and the
// remaining defaults); the fields here keep their names and meaning there.

#include "core/monthly.h"
#include "core/timeconfig.h"
#include "model/meteokind.h"

#include <array>
#include <string>

class Tsetubi {
public:
    // Albedo and snow option given to new projects.
    static constexpr double DefaultAlbedo = 0.2;
    static constexpr bool DefaultUseSnowData = true;

    // Kind 12 at 35.01 N 135.73 E in the Japanese edition, kind 5 at
    // 35.01 N 135.44 E otherwise; albedo annual 0.2, snow data used.
    Tsetubi();

    // Monthly mean of a weather element of the chosen station for month 1..12,
    // from its line in monthlyMeteoLines; 1e-10 when there is no value.
    double GetMonthlyMeteo(int month, int element) const;

    // The project's time configuration, or a default one while none is set.
    const TTimeConfig& GetTimeConfig() const;

    // METPV data: the folder of its files and the year series (0 average,
    // 1 sunny, 2 cloudy).
    class TMetpvInfo {
    public:
        std::string folder;
        int32_t yearKind = 0;
    };

    int32_t GetMetpvYearKind() const { return metpvInfo.yearKind; }
    void SetMetpvYearKind(int32_t kind) { metpvInfo.yearKind = kind; }
    // The chosen station's name, shown by reports and titles.
    const std::string& GetPlaceName() const { return placeName; }

    TMetpvInfo metpvInfo;
    std::string areaName;  // area of the chosen station
    std::string placeName; // name of the chosen station
    // Texts carried in the project document that nothing interprets.
    std::string spareText1;
    std::string spareText2;
    // Where the map browser was when last closed.
    std::string mapAddress;
    std::string mapSearchText;
    double siteLatitude;  // degrees, north positive
    double siteLongitude; // degrees, east positive
    // The point the nearest station is searched from.
    double stationLatitude;
    double stationLongitude;
    std::string spareLongText; // at most 299 bytes in the document
    Meteo::EMeteoDB meteoDB;
    // The project's configuration, not owned; copies share it.
    TTimeConfig* timeConfig = nullptr;
    Tmonthly_val albedo;
    bool useSnowData = DefaultUseSnowData;
    // Per weather element 0..11, the chosen station's line of the monthly-mean
    // data file; empty when there are no data.
    std::array<std::string, 12> monthlyMeteoLines;
};
