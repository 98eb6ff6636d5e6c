#include "weather/ui/engineweather.h"

#include "yield/watt.h"

Meteo::TEngineWeatherSettings EngineWeatherSettings(const Twatt& watt) {
    Meteo::TEngineWeatherSettings s;
    s.calcMode = watt.calcMode;
    s.dayFromMonthlyMeans = watt.averageDayPattern;
    s.useMeasuredFile = watt.useMeasuredFile;
    s.useHaspFile = watt.useHaspFile;
    s.useJwaFile = watt.useJwaFile;
    s.weatherFilePath = watt.userFileText;
    s.measuredKind = watt.measuredMeteo.GetKind();
    return s;
}

void ApplyEngineWeatherSettings(const Meteo::TEngineWeatherSettings& s, Twatt& watt) {
    watt.calcMode = s.calcMode;
    watt.averageDayPattern = s.dayFromMonthlyMeans;
    if (s.dropWindTemperatureModel) {
        // Without hourly data there is no wind for the PV temperature.
        watt.ResetPvTempToSimple();
    }
    watt.useMeasuredFile = s.useMeasuredFile;
    watt.useHaspFile = s.useHaspFile;
    watt.useJwaFile = s.useJwaFile;
    watt.userFileText = s.weatherFilePath;
    watt.SetMeasuredMode(s.measuredKind);
}
