#pragma once
// The sun of a project (kind 10): a solid drawn on a circle around the site in
// the sun's direction, and the solar-position and irradiance model of the
// whole system. Angles are radians. The stored azimuth is measured from due
// south, positive towards the east; the hour angle is negative before and
// positive after solar noon.
//
// The cache of the irradiance model belongs to one time step: clear it before
// the first request of a new time (GetIrradiance does not compare times).

#include "core/point.h"
#include "core/ttime.h"
#include "model/horizon.h"
#include "model/irradiance.h"
#include "model/polyhedron.h"
#include "model/sunposition.h"

#include <functional>
#include <string>

class Tsetubi;
class TTimeConfig;

class Tsun : public Tpolyhedron {
public:
    static constexpr int32_t kTagHorizon = 2;

    Tsun();
    // A copy carries no change notification: calculation copies must not
    // report changes of the document's sun.
    Tsun(const Tsun& other);
    Tsun& operator=(const Tsun& other) {
        Assign(other);
        return *this;
    }
    ~Tsun() override;

    // Everything but OnChange, which stays the target's own; the target's
    // OnChange fires when the altitude or its sine changes.
    void Assign(const Tsun& source);
    using Tpolyhedron::Assign;
    // The full assignment from a sun, the base part otherwise.
    Tbuttai& Assign(const Tbuttai* source) override;
    int GetCadType() const override { return 10; }

    // Called with a null sender just before the altitude or its sine changes.
    std::function<void(void* sender)> OnChange;

    // ---- solar position ----
    void SetAltitude(double h);
    void SetSinAltitude(double s);
    double GetAltitude() const { return altitude_; }
    double GetSinAltitude() const { return sinAltitude_; }

    // Declination, hour angle, latitude, altitude, azimuth and its sine for the
    // site at the time.
    void CalcPosition(const Tsetubi& site, const Ttime& time);
    // Altitude of at least 0.01 degrees; with useHorizon, at least the far
    // horizon's elevation in the sun's direction.
    bool IsAboveHorizon(bool useHorizon) const;

    // The same formulas without any sun.
    static double CalcAltitudeAt(const Tsetubi& site, const Ttime& time);
    static double CalcAzimuthAt(const Tsetubi& site, const Ttime& time);
    static void CalcDeclinationAndEquationOfTime(const Ttime& time, double& declination,
                                                 double& equationOfTime);
    static double CalcHourAngle(const Tsetubi& site, const TTimeConfig& config, const Ttime& time,
                                double equationOfTime);

    // Places the drawn sun at the distance from the site in its direction; the
    // view's plan angle in degrees turns the direction.
    void PlaceSunModel(double distance, double angleDeg);
    // The shade-free row spacing as text: the length (unit converter), the
    // program string Sun/B_msg from 100 m on, or "-----".
    static std::string FormatRowSpacing(const Tsetubi& site, double slopeLength, double tiltDeg,
                                        int hours);

    // The horizon record of the document: section 2 with the profile, the end
    // section. Read leaves the profile unchanged when the record is damaged.
    TReadResult ReadHorizonRecord(HBINFILE file);
    int32_t WriteHorizonRecord(HBINFILE file) const;

    // ---- irradiance ----
    void SetMonthlyMode(int flag);
    int GetMonthlyMode() const { return monthlyMode_; }
    void ClearIrradianceCache() { gaDB_.ClearCache(); }
    // Fits the monthly factors of the clear-sky model to the months'
    // irradiation (x = H, y = Hd, -1 when missing), then recomputes the
    // position at the given time.
    void PrepareMonthlyFactors(const Ttime& time, const Tsetubi& site, const TPoint2 monthly[12]);
    // Irradiance on the plane at the time; global is a measured global
    // horizontal irradiance, or negative to let the model estimate it.
    TGa_dt GetIrradiance(const Ttime& time, double tiltDeg, double azimuthDeg, const Tsetubi& site,
                         double global);
    // These read the current position: CalcPosition must have run.
    TGa_dt CalcPlaneIrradiance(double tiltDeg, double azimuthDeg, const TGa_dt& horizontal,
                               double albedo) const;
    TGa_dt CalcClearSkyIrradiance(int month) const;
    TGa_dt SplitGlobalIrradiance(double global) const;

    const TGaDB& GetIrradianceTable() const { return gaDB_; }

    // The current position as the pure functions take it.
    Solar::TPosition GetSolarPosition() const;

    THorizon Horizon;
    double Azimuth = 0.0;
    double Declination = 0.0;
    double HourAngle = 0.0;
    double Latitude = 0.0;

private:
    double altitude_ = 0.0;
    double sinAltitude_ = 0.0;
    TGaDB gaDB_;
    int monthlyMode_ = 0;
};
