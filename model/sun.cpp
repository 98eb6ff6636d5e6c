/*
 * Holds the sun's current position and a table of irradiance results that depend on it.
 * CalcPosition fills the position from the Solar functions, and the irradiance methods pass it on
 * to the Irradiance functions together with values from gaDB_. GetIrradiance calculates the
 * position itself, but only when the table has no entries, so the table has to be cleared whenever
 * the time changes. Altitude and its sine change through setters that notify OnChange.
 */
#include "model/sun.h"

#include "core/recordread.h"
#include "core/timeconfig.h"
#include "core/tolerance.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/setubi.h"

#include <cmath>

Tsun::Tsun() {
    SetRadius(20.0);
    X = 200.0;
    Y = 0.0;
    PolyPattern = PTN_SOCCER;
    SetMonthlyMode(0);
}

// OnChange is still empty here, so the setters called by Assign notify nobody.
Tsun::Tsun(const Tsun& other) : Tpolyhedron() {
    SetMonthlyMode(0);
    Assign(other);
}

Tsun::~Tsun() = default;

void Tsun::Assign(const Tsun& source) {
    if (&source == this) {
        return;
    }
    Tpolyhedron::Assign(source);
    Horizon = source.Horizon;
    gaDB_ = source.gaDB_;
    // The setters are used so that the target's own listener hears of the change. It is called
    // while the azimuth and the angles after it still have their old values.
    SetAltitude(source.altitude_);
    SetSinAltitude(source.sinAltitude_);
    Azimuth = source.Azimuth;
    Declination = source.Declination;
    HourAngle = source.HourAngle;
    Latitude = source.Latitude;
    // Set directly, because SetMonthlyMode would reset the irradiance table copied above.
    monthlyMode_ = source.monthlyMode_;
}

Tbuttai& Tsun::Assign(const Tbuttai* source) {
    if (const auto* sun = dynamic_cast<const Tsun*>(source)) {
        Assign(*sun);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

void Tsun::SetAltitude(double h) {
    if (h == altitude_) {
        return;
    }
    // The listener runs before the assignment and still reads the old altitude. Setting an equal
    // value notifies nobody.
    if (OnChange) {
        OnChange(nullptr);
    }
    altitude_ = h;
}

void Tsun::SetSinAltitude(double s) {
    if (s == sinAltitude_) {
        return;
    }
    if (OnChange) {
        OnChange(nullptr);
    }
    sinAltitude_ = s;
}

// Leaves the irradiance table alone: entries made for an earlier position stay until the cache is
// cleared.
void Tsun::CalcPosition(const Tsetubi& site, const Ttime& time) {
    const Solar::TPosition p = Solar::PositionAt(site, time);
    Declination = p.declination;
    HourAngle = p.hourAngle;
    Latitude = p.latitude;
    SetAltitude(p.altitude);
    Azimuth = p.azimuth;
    SetSinAltitude(std::sin(p.altitude));
}

bool Tsun::IsAboveHorizon(bool useHorizon) const {
    if (!useHorizon) {
        return Solar::IsAboveHorizon(altitude_);
    }
    // The profile is asked by bearing clockwise from north, while Azimuth counts from south
    // towards east. South (0) becomes 180 degrees, east (90) stays 90 and west (-90) becomes 270.
    return Solar::IsAboveHorizon(altitude_, Horizon.GetElevation(Solar::kPi - Azimuth));
}

double Tsun::CalcAltitudeAt(const Tsetubi& site, const Ttime& time) {
    return Solar::PositionAt(site, time).altitude;
}

double Tsun::CalcAzimuthAt(const Tsetubi& site, const Ttime& time) {
    return Solar::PositionAt(site, time).azimuth;
}

void Tsun::CalcDeclinationAndEquationOfTime(const Ttime& time, double& declination,
                                            double& equationOfTime) {
    const Solar::TDeclination d = Solar::DeclinationAndEquationOfTime(time);
    declination = d.declination;
    equationOfTime = d.equationOfTime;
}

double Tsun::CalcHourAngle(const Tsetubi& site, const TTimeConfig& config, const Ttime& time,
                           double equationOfTime) {
    return Solar::HourAngleAt(site, config, time, equationOfTime);
}

// Y grows towards the south here. With azimuth 0, angle 0, altitude 30 degrees and distance 100,
// the sun lands at X 0, Y 86.6 and centre height 50.
void Tsun::PlaceSunModel(double distance, double angleDeg) {
    const double a = angleDeg * Solar::kPi / 180.0 + Azimuth;
    X = distance * std::cos(altitude_) * std::sin(a);
    Y = distance * std::cos(altitude_) * std::cos(a);
    SetCenterHeight(distance * std::sin(altitude_));
}

std::string Tsun::FormatRowSpacing(const Tsetubi& site, double slopeLength, double tiltDeg,
                                   int hours) {
    const auto spacing = Solar::RowSpacing(site.siteLatitude, slopeLength, tiltDeg, hours);
    if (!spacing) {
        return "-----";
    }
    if (*spacing < 100.0) {
        return GlobalUnitConverter().LengthToString(*spacing + 0.001);
    }
    return Translation::TransString().GetVesmiraIni()->Sun.B_msg;
}

TReadResult Tsun::ReadHorizonRecord(HBINFILE file) {
    THorizon read = Horizon;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        // Sections with other tags are accepted unread; only a damaged profile rejects the record.
        return tag != kTagHorizon || read.Read(in) != TReadResult::BadLength;
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    Horizon = std::move(read);
    return result;
}

int32_t Tsun::WriteHorizonRecord(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagHorizon);
    Horizon.Write(file);
    return record.End() - start;
}

// ---- irradiance ----

void Tsun::SetMonthlyMode(int flag) {
    monthlyMode_ = flag;
    gaDB_.Reset();
}

// The sun does not store the equation of time, so that member keeps its default in the result.
Solar::TPosition Tsun::GetSolarPosition() const {
    Solar::TPosition p;
    p.declination = Declination;
    p.hourAngle = HourAngle;
    p.latitude = Latitude;
    p.altitude = altitude_;
    p.azimuth = Azimuth;
    return p;
}

TGa_dt Tsun::CalcPlaneIrradiance(double tiltDeg, double azimuthDeg, const TGa_dt& horizontal,
                                 double albedo) const {
    return Irradiance::OnPlane(GetSolarPosition(), gaDB_.extraterrestrial, tiltDeg, azimuthDeg,
                               horizontal, albedo);
}

TGa_dt Tsun::CalcClearSkyIrradiance(int month) const {
    // -1 stands for a factor that is not known. A month outside 1 to 12 passes -1 for both instead
    // of indexing the table.
    double fg = -1.0;
    double fb = -1.0;
    if (month >= 1 && month <= 12) {
        fg = gaDB_.monthlyFactors[static_cast<std::size_t>(month - 1)].x;
        fb = gaDB_.monthlyFactors[static_cast<std::size_t>(month - 1)].y;
    }
    return Irradiance::ClearSky(GetSolarPosition(), fg, fb);
}

TGa_dt Tsun::SplitGlobalIrradiance(double global) const {
    return Irradiance::SplitGlobal(GetSolarPosition(), gaDB_.extraterrestrial, global);
}

TGa_dt Tsun::GetIrradiance(const Ttime& time, double tiltDeg, double azimuthDeg,
                           const Tsetubi& site, double global) {
    const int month = time.GetMonth();
    // A month outside 1 to 12 falls back on the first slot, which keeps the index in range.
    const std::size_t m = static_cast<std::size_t>(month >= 1 && month <= 12 ? month - 1 : 0);
    // An empty table means the first request of a time step. Later requests reuse this position
    // and horizontal entry, and their time and global arguments have no effect on the result.
    if (gaDB_.entries.empty()) {
        CalcPosition(site, time);
        // Must be set before the split below, which reads it from the table.
        gaDB_.extraterrestrial =
            Irradiance::Extraterrestrial(Solar::DayOfYear(time), std::sin(altitude_));
        TGa_dt horizontal =
            global >= 0.0 ? SplitGlobalIrradiance(global) : CalcClearSkyIrradiance(month);
        // The horizontal entry goes in first and is labelled tilt 0, azimuth 0. The search below
        // then finds it for a flat plane, and front() supplies it for tilted ones.
        horizontal.tilt = 0.0;
        horizontal.azimuth = 0.0;
        gaDB_.entries.push_back(horizontal);
        // -1 marks a month whose albedo has not been worked out yet. With snow data, a monthly
        // value of 0 gives 0.2 and a value of 1 gives 0.7.
        if (gaDB_.monthlyAlbedo[m] == -1.0) {
            const bool snow = (site.meteoDB == 1 || site.meteoDB == 12) && site.useSnowData;
            gaDB_.monthlyAlbedo[m] =
                snow ? 0.2 + 0.5 * site.GetMonthlyMeteo(month, 10) : site.albedo.Get(month);
        }
    }
    for (const TGa_dt& entry : gaDB_.entries) {
        if (IsEqualCoarse(entry.tilt, tiltDeg) && IsEqualCoarse(entry.azimuth, azimuthDeg)) {
            return entry;
        }
    }
    const TGa_dt plane =
        CalcPlaneIrradiance(tiltDeg, azimuthDeg, gaDB_.entries.front(), gaDB_.monthlyAlbedo[m]);
    gaDB_.entries.push_back(plane);
    return plane;
}

void Tsun::PrepareMonthlyFactors(const Ttime& time, const Tsetubi& site,
                                 const TPoint2 monthly[12]) {
    // Old factors must go first, because the clear-sky sums below read them through
    // CalcClearSkyIrradiance and would otherwise build on an earlier fit.
    for (std::size_t m = 0; m < 12; ++m) {
        gaDB_.monthlyFactors[m].x = -1.0;
        gaDB_.monthlyFactors[m].y = -1.0;
        gaDB_.monthlyIrradiation[m] = monthly[m];
    }
    double sums[12][3] = {};
    for (int month = 1; month <= 12; ++month) {
        Ttime day;
        day.SetYear(time.GetYear());
        day.SetMonth(month);
        // The representative day is asked for after year and month are set, since it is taken from
        // this same date.
        day.SetDay(day.GetRepresentativeDay());
        // 144 steps of ten minutes make a day; step 100, for example, is 16:40.
        for (int j = 0; j < 144; ++j) {
            day.SetHour(j / 6);
            day.SetMinute((j % 6) * 10);
            day.SetSecond(0);
            // Moves this sun itself, so OnChange can fire many times during the fit.
            CalcPosition(site, day);
            const TGa_dt r = CalcClearSkyIrradiance(month);
            sums[month - 1][0] += r.total;
            sums[month - 1][1] += r.beam;
            sums[month - 1][2] += r.diffuse;
        }
        for (double& s : sums[month - 1]) {
            // Each sample stands for ten minutes, a sixth of an hour, which turns the sums into
            // hourly-based totals.
            s *= 0.16666666666666666;
        }
    }
    // The loop left the sun at the end of December's day; this puts it back to the caller's time.
    CalcPosition(site, time);
    for (std::size_t m = 0; m < 12; ++m) {
        gaDB_.monthlyFactors[m] =
            Irradiance::MonthlyFactors(sums[m][0], sums[m][1], monthly[m].x, monthly[m].y);
    }
}
