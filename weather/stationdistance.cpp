/*
 * Decides whether a weather station is far from the site and puts the finding into words. Distance
 * and longitude gap are tested separately, and either one is enough. For a Tsetubi the station's
 * listed position is tested first, then the position in the header of its TMY3 file where there is
 * one, and the farther finding is kept. That record carries the names and numbers from which the
 * message is built.
 */
#include "weather/stationdistance.h"

#include "core/numformat.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "weather/hourlydb.h"

#include <cmath>
#include <numbers>

namespace Meteo {

namespace {

constexpr double kEarthRadiusKm = 6371.0;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The absolute longitude difference, folded into 0..180.
double LongitudeGap(double a, double b) {
    // Longitudes 170 and -170 differ by 340, which folds to the 20 degrees that really lie between
    // them.
    const double gap = std::fmod(std::fabs(a - b), 360.0);
    return gap > 180.0 ? 360.0 - gap : gap;
}

// Counts in whole tenths of a minute so that rounding can carry into the degrees. 35.01 gives 6
// tenths, shown as 35 degrees 0.6', while 35.9999 rounds to 600 tenths and becomes 36 degrees
// 0.0'. The sign shows only in the letter, and zero takes the positive one.
std::string CoordinateText(double value, const std::string& positive, const std::string& negative) {
    const double a = std::fabs(value);
    int degrees = static_cast<int>(std::floor(a));
    double tenths = std::floor((a - degrees) * 600.0 + 0.5);
    if (tenths >= 600.0) {
        ++degrees;
        tenths = 0.0;
    }
    return std::to_string(degrees) + "\xC2\xB0" + FormatFixed(tenths * 0.1, 1) + "' " +
           (value < 0 ? negative : positive);
}

} // namespace

// Uses the haversine formula on a sphere; one degree of latitude comes to about 111.2 km.
// Longitudes need no folding here, as a full turn does not change the squared sine.
double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double p1 = Radians(latitude1);
    const double p2 = Radians(latitude2);
    const double dp = p2 - p1;
    const double dl = Radians(longitude2 - longitude1);
    const double h = std::sin(dp / 2) * std::sin(dp / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding can lift h slightly above 1 for opposite points, where asin would give no number.
    return 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

std::optional<TFarStation> FarStationOf(const std::string& station, double stationLatitude,
                                        double stationLongitude, double siteLatitude,
                                        double siteLongitude) {
    const double km = GreatCircleKm(siteLatitude, siteLongitude, stationLatitude, stationLongitude);
    // Both limits are strict, so a station exactly on them is not far. Near a pole the longitude
    // gap alone can mark a station that is only a few kilometres away.
    if (!(km > kFarStationKm) &&
        !(LongitudeGap(siteLongitude, stationLongitude) > kFarStationLongitudeDeg)) {
        return std::nullopt;
    }
    return TFarStation{station, {}, km, siteLatitude, siteLongitude};
}

std::optional<TFarStation> FarStationOf(const std::string& station, double stationLatitude,
                                        double stationLongitude, const std::string& tmy3File,
                                        double siteLatitude, double siteLongitude) {
    std::optional<TFarStation> far =
        FarStationOf(station, stationLatitude, stationLongitude, siteLatitude, siteLongitude);
    double latitude = 0.0;
    double longitude = 0.0;
    std::string place;
    // With no file name or an unreadable header, the finding for the listed position stands.
    if (!tmy3File.empty() &&
        SimulationSetting::Meteo::ReadTmy3HeaderPosition(tmy3File, latitude, longitude, &place)) {
        std::optional<TFarStation> measured =
            FarStationOf(place.empty() ? station : place, latitude, longitude, siteLatitude,
                         siteLongitude);
        // A tie keeps the listed position. If the path has no separator, npos + 1 wraps to 0 and
        // the whole name is taken.
        if (measured && (!far || measured->distanceKm > far->distanceKm)) {
            // The name alone: the path may be written with either separator.
            measured->weatherFile = tmy3File.substr(tmy3File.find_last_of("/\\") + 1);
            far = std::move(measured);
        }
    }
    return far;
}

// The empty name returned for other kinds makes FarStationOf skip the header test.
std::string Tmy3FileOf(const Tsetubi& setubi) {
    return setubi.meteoDB == 9 && setubi.HasStation() ? setubi.HourlyFileName() : std::string();
}

std::optional<TFarStation> FarStationOf(const Tsetubi& setubi) {
    // The name is tested separately because HasStation accepts an empty one.
    if (!IsInCategory(setubi.meteoDB, 5) || setubi.placeName.empty() || !setubi.HasStation()) {
        return std::nullopt;
    }
    return FarStationOf(setubi.placeName, setubi.stationLatitude, setubi.stationLongitude,
                        Tmy3FileOf(setubi), setubi.siteLatitude, setubi.siteLongitude);
}

std::string PositionText(double latitude, double longitude) {
    const auto& c = Translation::Texts().Common;
    return CoordinateText(latitude, c.NL, c.SL) + " " + CoordinateText(longitude, c.EL, c.WL);
}

std::string FarStationText(const TFarStation& far) {
    const auto& texts = Translation::Texts().Zuzi_Setubi_Form;
    // The file name is set only when the header position won, so it also selects the wording.
    if (!far.weatherFile.empty()) {
        return Localisation::FormatText(texts.FarWeatherFile, far.weatherFile, far.station,
                                        FormatFixed(far.distanceKm, 0, ','),
                                        PositionText(far.siteLatitude, far.siteLongitude));
    }
    return Localisation::FormatText(texts.FarStation, far.station,
                                    FormatFixed(far.distanceKm, 0, ','),
                                    PositionText(far.siteLatitude, far.siteLongitude));
}

} // namespace Meteo
