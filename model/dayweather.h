#pragma once
// One day of hourly weather as the yield engine reads it minute by minute, the
// day the site and weather settings (model/setubi.h) keep loaded.
//
// Hour h holds the value of h:00 to h+1:00, taken as the value at h:30; a
// minute's value is interpolated linearly between the midpoints of adjacent
// hours, held flat before 0:30, after 23:30 and next to a missing hour. Missing
// values travel in-band (MissingValue). Days read from hourly files hold direct
// normal irradiance; days built from a METPV_Data record hold direct horizontal
// irradiance with the sun's altitude of every minute, and turn it into direct
// normal irradiance when asked. The operations are defined by the weather
// library (weather/hourly.cpp).

#include <cstddef>
#include <vector>

class METPV_Data;
class Tsetubi;

namespace MissingValue {

double Irradiance();    // -1.0
double Temperature();   // DBL_MAX
double WindSpeed();     // -1.0
double WindDirection(); // -1.0
double SnowDepth();     // -1.0

} // namespace MissingValue

namespace SimulationSetting::Meteo {

// The weather of one minute; element 1 is the direct normal irradiance.
class TMinuteData {
public:
    double global = 0;
    double directNormal = 0;
    double diffuse = 0;
    double temperature = 0;
    double windSpeed = 0;
    double windDirection = 0;
    double snowDepth = 0;

    double GetGlobal() const { return global; }
    double GetDirectNormal() const { return directNormal; }
    double GetDiffuse() const { return diffuse; }
    double GetTemperature() const { return temperature; }
    double GetWindSpeed() const { return windSpeed; }
    double GetSnowDepth() const { return snowDepth; }
};

class TDayData {
public:
    // One element of the day: 24 hourly values.
    class THourly {
    public:
        explicit THourly(double missing);
        // Hour 0..23, minute 0..59; not range-tested.
        void Set(int hour, double value) { values[static_cast<std::size_t>(hour)] = value; }
        double Get(int hour, int minute) const;
        bool IsMissing(int hour) const {
            return values[static_cast<std::size_t>(hour)] == missingValue;
        }
        void Clear();

        std::vector<double> values;
        double missingValue;
    };

    TDayData();

    void SetGlobal(int hour, double value) { global.Set(hour, value); }
    void SetDirect(int hour, double value) { direct.Set(hour, value); }
    void SetDiffuse(int hour, double value) { diffuse.Set(hour, value); }
    void SetTemperature(int hour, double value) { temperature.Set(hour, value); }
    void SetWindSpeed(int hour, double value) { windSpeed.Set(hour, value); }
    void SetWindDirection(int hour, double value) { windDirection.Set(hour, value); }
    void SetSnowDepth(int hour, double value) { snowDepth.Set(hour, value); }
    // Stores the direct value and the hour's 60 minute altitudes (radians);
    // std::out_of_range for an hour outside the 24 rows.
    void SetDirectWithAltitudes(int hour, double value, std::vector<double> minuteAltitudes);

    // Every element missing; the altitude rows stay.
    void Clear();
    // All seven elements are missing at the hour.
    bool IsHourMissing(int hour) const;
    // Each hour that lacks only its air temperature takes one from the hours
    // of the day that hold one: linear between the nearest before and after,
    // the nearest one before the first or after the last. A wholly missing
    // hour stays missing, and so does a day without any temperature.
    void FillMissingTemperatures();
    // std::out_of_range for an hour outside 0..23 or a minute outside a filled row.
    double GetDirectNormal(int hour, int minute) const;
    TMinuteData GetMinuteData(int hour, int minute) const;

    // The day of a METPV_Data record at the site; the altitudes are those of
    // the month and day in the 1970 calendar (29 February is 1 March).
    static TDayData FromMetpvData(const METPV_Data& record, const Tsetubi& site, int month,
                                  int day);

    THourly global;
    THourly direct;
    THourly diffuse;
    THourly temperature;
    THourly windSpeed;
    THourly windDirection;
    THourly snowDepth;
    // Per hour empty, or the sun's altitude at minutes 0..59.
    std::vector<std::vector<double>> altitudes;
    // Upper limit of the direct normal irradiance derived from horizontal
    // values: the extraterrestrial normal irradiance of the day (kW/m2); 0 for
    // days that carry no altitudes.
    double directNormalLimit = 0;
};

} // namespace SimulationSetting::Meteo
