#pragma once
// How the model's clock times relate to the sun: the reference-time mode, the
// standard meridian and an optional summer-time period with its shift. The
// summer-time limits always carry the year 2000 (a leap year), minute and
// second 0; only month, day and hour count.

#include "core/binfile.h"
#include "core/documentversion.h"
#include "core/ttime.h"

#include <cstdint>

class TTimeConfig {
public:
    // Reference-time modes.
    enum : int32_t {
        kStandardTime = 0, // standard time of the meridian, shifted in summer time
        kLocalTime = 1,    // local time of the site
        kAutomatic = 2,    // chosen by the kind of weather data of the site
        kSolarTime = 3,    // the clock taken as solar time, no longitude correction
    };

    float Longitude = 135.0f; // degrees of the standard meridian, east positive
    float TimeOffset = 0.0f;  // hours added inside the summer-time period
    Ttime SummerStart;        // first hour of the summer-time period
    Ttime SummerEnd;          // first hour after it
    int32_t Mode = kAutomatic;
    bool ByLongitude = true;   // entered as a meridian (true) or as an offset from UTC
    bool UseSummerTime = true; // the summer-time switch of the reference-time dialog
    int32_t ExtraSetting = 3;  // kept and stored

    TTimeConfig();

    float GetLongitude() const { return Longitude; }
    float GetTimeOffset() const { return TimeOffset; }

    // The meridian as degrees and minutes of arc, or as hours and minutes ahead
    // of UTC (15 degrees an hour); minutes are rounded, 60 carries over.
    void GetLongitudeDM(bool& east, int& degrees, int& minutes) const;
    void GetLongitudeHM(bool& ahead, int& hours, int& minutes) const;
    // Both fold the result into (-360, 360).
    void SetLongitudeDM(bool east, int degrees, int minutes);
    void SetLongitudeHM(bool ahead, int hours, int minutes);
    // Removes whole turns (toward zero); returns how many.
    static int NormalizeLongitude(double& value);
    // Removes whole days (toward zero).
    void SetTimeOffset(double hours);

    Ttime GetSummerStart() const { return SummerStart; }
    Ttime GetSummerEnd() const { return SummerEnd; }
    // Take month, day and hour of the time; year 2000, minute and second 0.
    void SetSummerStart(const Ttime& time);
    void SetSummerEnd(const Ttime& time);

    // The month, day and hour of the time lie in the summer-time period (which
    // may run across the new year); always false while summer time is switched off.
    bool IsSummerTime(const Ttime& time) const;

    // The tagged record; returns the bytes written. The shift is stored in whole
    // hours.
    int32_t Write(HBINFILE file) const;
    // True when the record was read to its end section. A damaged record changes
    // nothing; a file that ends before the end section keeps what was read.
    // A meridian that is not a number is damage; the meridian and the shift
    // read are folded as their setters fold them.
    bool Read(HBINFILE file);
    // The untagged 28-byte form of old documents and settings files. Records of
    // format version 4 or lower get the automatic mode where they had local time
    // or the meridian 135. False, and nothing changed, when the file is too short
    // or the meridian or the shift is not a number; both are folded as above.
    bool ReadOld(HBINFILE file, int formatVersion = DocumentFormatVersion());
};
