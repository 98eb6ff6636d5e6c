/*
 * Fills the hour-angle input from a bare position and a time configuration and returns only the
 * altitude of the resulting sun position.
 */
#include "weather/siteposition.h"

#include "model/sunposition.h"

double SolarAltitudeAt(double latitudeDeg, double longitudeDeg, const TTimeConfig& config,
                       bool japaneseSource, const Ttime& time) {
    Solar::THourAngleInput in;
    in.mode = config.Mode;
    in.siteLongitude = longitudeDeg;
    in.standardMeridian = config.GetLongitude();
    in.japaneseSource = japaneseSource;
    // Summer time counts only in ZoneTime mode; in other modes the flag stays false whatever the
    // date.
    in.summerTime = in.mode == Solar::ZoneTime && config.IsSummerTime(time);
    in.summerTimeOffset = config.GetTimeOffset();
    return Solar::Position(latitudeDeg, time, in).altitude;
}
