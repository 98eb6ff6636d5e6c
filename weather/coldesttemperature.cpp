#include "weather/coldesttemperature.h"

#include "model/meteokind.h"
#include "model/setubi.h"
#include "platform/files.h"
#include "weather/hourlydb.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoMonthlyValue = 1e-10; // a monthly mean the station table lacks

std::optional<double> ColdestHourlyTemperature(const Tsetubi& chosen) {
    // A document keeps an hourly station by its name only: its number comes
    // back from the station table, as before a run.
    Tsetubi site = chosen;
    if (site.selectedStation.hourlyNo < 0) {
        site.RestoreStationByPlaceName();
    }
    if (site.selectedStation.hourlyNo < 0) {
        return std::nullopt;
    }
    auto database = SimulationSetting::Meteo::CreateHourlyDatabase(site.meteoDB);
    if (!database || !database->Load(Platform::Files::NativePath(site.HourlyFileName()))) {
        return std::nullopt;
    }
    std::optional<double> coldest;
    for (const SimulationSetting::Meteo::TDayData& day : database->Days()) {
        for (int h = 0; h < 24; ++h) {
            if (day.global.IsMissing(h) || day.temperature.IsMissing(h)) {
                continue;
            }
            const double g = day.global.values[static_cast<std::size_t>(h)];
            const double t = day.temperature.values[static_cast<std::size_t>(h)];
            if (g > 0.0 && std::isfinite(t) && (!coldest || t < *coldest)) {
                coldest = t;
            }
        }
    }
    return coldest;
}

std::optional<double> ColdestMonthlyTemperature(const Tsetubi& site, int element) {
    std::optional<double> coldest;
    for (int month = 1; month <= 12; ++month) {
        const double t = site.GetMonthlyMeteo(month, element);
        if (t != kNoMonthlyValue && std::isfinite(t) && (!coldest || t < *coldest)) {
            coldest = t;
        }
    }
    return coldest;
}

} // namespace

std::optional<double> ColdestDaylightTemperature(const Tsetubi& site) {
    const Meteo::EMeteoDB kind = site.meteoDB;
    if (kind == 9 || kind == 13) {
        return ColdestHourlyTemperature(site);
    }
    // The monthly tables' elements of the daily minimum, as the yield run
    // reads them.
    if (Meteo::IsInCategory(kind, 0) && Meteo::IsInCategory(kind, 3)) {
        return ColdestMonthlyTemperature(site, 4);
    }
    if (Meteo::IsInCategory(kind, 4) && Meteo::IsNotInCategory(kind, 1)) {
        return ColdestMonthlyTemperature(site, 2);
    }
    return std::nullopt;
}
