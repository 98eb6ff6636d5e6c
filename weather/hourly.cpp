/*
 * Gives the weather of a day at any minute from its hourly series, and the direct normal
 * irradiance from horizontal values and the sun's altitude. FromMetpvData fills the series, the
 * altitudes of each minute and the day's upper limit; GetMinuteData then reads them together
 * through Get and GetDirectNormal. A missing hour is stored as a marker value inside the series
 * itself, so code that reads a series directly has to compare with its marker first.
 */
#include "weather/hourly.h"

#include "core/ttime.h"
#include "model/irradiance.h"
#include "model/sun.h"
#include "model/sunposition.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace MissingValue {

// Real irradiance is not negative, so -1 cannot be mistaken for a reading.
double Irradiance() {
    return -1.0;
}
double Temperature() {
    // -1 is an ordinary temperature, so the marker here is a number no weather reaches.
    return DBL_MAX;
}
double WindSpeed() {
    return -1.0;
}
double WindDirection() {
    return -1.0;
}
double SnowDepth() {
    return -1.0;
}

} // namespace MissingValue

namespace SimulationSetting::Meteo {

namespace {

constexpr double kPerMinute = 0.016666666666666666;

const std::vector<double>& AltitudeRow(const std::vector<std::vector<double>>& rows, int hour) {
    if (hour < 0 || static_cast<std::size_t>(hour) >= rows.size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return rows[static_cast<std::size_t>(hour)];
}

} // namespace

TDayData::THourly::THourly(double missing) : values(24, missing), missingValue(missing) {}

// The hourly value belongs to minute 30 and the minutes between are interpolated linearly. With
// 100 at hour 10 and 200 at hour 11, 10:45 gives 100 + 100 * 15 / 60 = 125, 11:00 gives 150 and
// 11:15 gives 175.
double TDayData::THourly::Get(int hour, int minute) const {
    const auto h = static_cast<std::size_t>(hour);
    const double v = values[h];
    if (minute >= 30) {
        // Without a usable neighbour the hour's own value holds for the half hour, and a missing
        // hour returns its marker. Interpolating with a marker would yield a number that no longer
        // equals it and would pass for a reading.
        if (hour == 23 || v == missingValue || values[h + 1] == missingValue) {
            return v;
        }
        return v + (values[h + 1] - v) * (minute - 30) * kPerMinute;
    }
    if (hour == 0 || v == missingValue || values[h - 1] == missingValue) {
        return v;
    }
    return values[h - 1] + (v - values[h - 1]) * (minute + 30) * kPerMinute;
}

void TDayData::THourly::Clear() {
    values.assign(values.size(), missingValue);
}

TDayData::TDayData()
    : global(MissingValue::Irradiance()), direct(MissingValue::Irradiance()),
      diffuse(MissingValue::Irradiance()), temperature(MissingValue::Temperature()),
      windSpeed(MissingValue::WindSpeed()), windDirection(MissingValue::WindDirection()),
      snowDepth(MissingValue::SnowDepth()), altitudes(24) {}

void TDayData::SetDirectWithAltitudes(int hour, double value, std::vector<double> minuteAltitudes) {
    // Called only for its range check, so that a bad hour throws before the direct value or the
    // altitudes change.
    AltitudeRow(altitudes, hour);
    direct.Set(hour, value);
    altitudes[static_cast<std::size_t>(hour)] = std::move(minuteAltitudes);
}

// Resets the seven series only; the altitudes and the direct normal limit stay.
void TDayData::Clear() {
    for (THourly* e :
         {&global, &direct, &diffuse, &temperature, &windSpeed, &windDirection, &snowDepth}) {
        e->Clear();
    }
}

bool TDayData::IsHourMissing(int hour) const {
    return global.IsMissing(hour) && direct.IsMissing(hour) && diffuse.IsMissing(hour) &&
           temperature.IsMissing(hour) && windSpeed.IsMissing(hour) &&
           windDirection.IsMissing(hour) && snowDepth.IsMissing(hour);
}

void TDayData::FillMissingTemperatures() {
    std::vector<double>& t = temperature.values;
    const double missing = temperature.missingValue;
    const int hours = static_cast<int>(t.size());
    // Filled hours do not move it, so a gap is interpolated between measured temperatures and not
    // from values made up on the way.
    int before = -1; // the last hour with a temperature of its own
    for (int h = 0; h < hours; ++h) {
        if (t[static_cast<std::size_t>(h)] != missing) {
            before = h;
            continue;
        }
        // An hour without any reading stays wholly missing; a temperature alone would make it look
        // present.
        if (IsHourMissing(h)) {
            continue;
        }
        int after = h + 1;
        while (after < hours && t[static_cast<std::size_t>(after)] == missing) {
            ++after;
        }
        if (after == hours) {
            after = -1;
        }
        // The day has no temperature at all, so there is nothing to fill from.
        if (before < 0 && after < 0) {
            return;
        }
        double value = 0.0;
        // Before the first or after the last reading the nearest one is repeated instead of
        // extending a slope.
        if (before < 0) {
            value = t[static_cast<std::size_t>(after)];
        } else if (after < 0) {
            value = t[static_cast<std::size_t>(before)];
        } else {
            const double a = t[static_cast<std::size_t>(before)];
            const double b = t[static_cast<std::size_t>(after)];
            // With 10 at hour 3 and 16 at hour 6, hour 4 gets 10 + 6 * 1 / 3 = 12 and hour 5 gets
            // 14.
            value = a + (b - a) * (h - before) / (after - before);
        }
        t[static_cast<std::size_t>(h)] = value;
    }
}

double TDayData::GetDirectNormal(int hour, int minute) const {
    const std::vector<double>& row = AltitudeRow(altitudes, hour);
    const double r = direct.Get(hour, minute);
    // Without altitudes for the hour the value is returned unconverted, a missing marker included.
    // With altitudes, a missing value comes back as 0.
    if (row.empty()) {
        return r;
    }
    if (minute < 0 || static_cast<std::size_t>(minute) >= row.size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    const double normal = HorizontalToNormal(r, row[static_cast<std::size_t>(minute)]);
    // A sun just above the horizon turns a small horizontal value into an
    // unbounded normal one; no beam exceeds the extraterrestrial irradiance.
    if (directNormalLimit > 0 && normal > directNormalLimit) {
        // A limit of 0 or less switches this cap off.
        return directNormalLimit;
    }
    return normal;
}

TMinuteData TDayData::GetMinuteData(int hour, int minute) const {
    TMinuteData m;
    m.global = global.Get(hour, minute);
    m.directNormal = GetDirectNormal(hour, minute);
    m.diffuse = diffuse.Get(hour, minute);
    m.temperature = temperature.Get(hour, minute);
    m.windSpeed = windSpeed.Get(hour, minute);
    m.windDirection = windDirection.Get(hour, minute);
    m.snowDepth = snowDepth.Get(hour, minute);
    return m;
}

TDayData TDayData::FromMetpvData(const METPV_Data& record, const Tsetubi& site, int month,
                                 int day) {
    TDayData d;
    const auto& v = record.values;
    // Only the hourly slots are copied; the record's later slots hold daily figures.
    for (int h = 0; h < 24; ++h) {
        const auto i = static_cast<std::size_t>(h);
        const bool present = !record.missing[i];
        d.SetGlobal(h, present ? v[METPV_Data::Global][i] : MissingValue::Irradiance());
        // The altitudes are stored for missing hours too, so GetDirectNormal returns 0 there and
        // not the marker.
        d.SetDirectWithAltitudes(h, present ? v[METPV_Data::Direct][i] : MissingValue::Irradiance(),
                                 CalcMinuteAltitudes(month, day, h, site));
        d.SetDiffuse(h, present ? v[METPV_Data::Diffuse][i] : MissingValue::Irradiance());
        d.SetTemperature(h, present ? v[METPV_Data::Temperature][i] : MissingValue::Temperature());
        d.SetWindSpeed(h, present ? v[METPV_Data::WindSpeed][i] : MissingValue::WindSpeed());
        // Marked missing even in present hours, so whether IsHourMissing holds depends on the
        // other six series.
        d.SetWindDirection(h, MissingValue::WindDirection());
        d.SetSnowDepth(h, present ? v[METPV_Data::SnowDepth][i] : MissingValue::SnowDepth());
    }
    Ttime t;
    t.SetMonth(month);
    t.SetDay(day);
    d.directNormalLimit = Irradiance::Extraterrestrial(Solar::DayOfYear(t), 1.0);
    return d;
}

double CalcSolarAltitude(int month, int day, int hour, int minute, const Tsetubi& site) {
    // No year is set, so a given month and day yields the same altitudes whatever year the weather
    // comes from.
    Ttime t;
    t.SetMonth(month);
    t.SetDay(day);
    t.SetHour(hour);
    t.SetMinute(minute);
    return Tsun::CalcAltitudeAt(site, t);
}

std::vector<double> CalcMinuteAltitudes(int month, int day, int hour, const Tsetubi& site) {
    std::vector<double> row;
    row.reserve(60);
    // The index in the row is the minute, which GetDirectNormal relies on. A full day takes 24 *
    // 60 = 1440 altitude calculations.
    for (int m = 0; m < 60; ++m) {
        row.push_back(CalcSolarAltitude(month, day, hour, m, site));
    }
    return row;
}

double HorizontalToNormal(double value, double altitude) {
    const double s = std::sin(altitude);
    // A missing value (-1) over a sun below the horizon would otherwise come
    // out positive, and a sun on the horizon would divide by zero.
    if (value < 0 || !(s > 0)) {
        return 0;
    }
    const double q = value / s;
    // A value that is not a number passes the test for negative values above; the comparison fails
    // for it here and the result is 0.
    return q > 0 ? q : 0;
}

} // namespace SimulationSetting::Meteo
