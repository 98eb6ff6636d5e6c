#pragma once
// The selector of the site and weather settings (model/setubi.h) that keeps
// the year of the hourly file asked for last. The operations are defined by
// the weather library (weather/hourlydb.cpp), where the year's database is.

#include "model/dayweather.h"
#include "model/weatherfileerror.h"

#include <memory>
#include <string>

namespace SimulationSetting::Meteo {

class THourlyDatabase;

class TDatabaseSelector {
public:
    TDatabaseSelector();
    ~TDatabaseSelector();
    TDatabaseSelector(const TDatabaseSelector&) = delete;
    TDatabaseSelector& operator=(const TDatabaseSelector&) = delete;

    // The day of the file at path. The file is read when the path differs from
    // the last one asked for, or when that one failed to load. Throws
    // std::runtime_error "invalid database type" for a kind without a parser
    // and "fail to read" when the file cannot be read or holds no year
    // (LastError() then says why).
    TDayData GetDayData(const std::string& path, int kind, int month, int day);
    const TWeatherFileError& LastError() const { return lastError; }
    // The file loaded last; none after a failure.
    const THourlyDatabase* Database() const { return database.get(); }

private:
    TWeatherFileError lastError;
    std::unique_ptr<THourlyDatabase> database;
    std::string fileName;
};

} // namespace SimulationSetting::Meteo
