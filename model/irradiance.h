#pragma once
// Irradiance model of the sun (kW/m2): extraterrestrial irradiance, the
// clear-sky model scaled by monthly factors, the split of a measured global
// irradiance into beam and diffuse (Erbs), and the transposition onto a tilted
// plane (Hay-Davies diffuse, isotropic ground reflection). The functions are
// pure; the sun object keeps the per-step cache (TGaDB) and the monthly tables.

#include "core/point.h"
#include "model/sunposition.h"

#include <array>
#include <vector>

// One cache entry: a plane orientation and its irradiance. Also the result
// record of every irradiance operation ("total" of a horizontal result is the
// global horizontal irradiance).
struct TGa_dt {
    double tilt = 0;    // degrees, 0 horizontal
    double azimuth = 0; // degrees from south, positive towards west
    double total = 0;
    double beam = 0;
    double diffuse = 0;
    double reflected = 0; // 0 for the horizontal entry
};

// The sun's irradiance table: the current step's cache and the monthly inputs,
// fitted factors and albedos (index 0 is January).
class TGaDB {
public:
    TGaDB() { Reset(); }
    // Copies everything but the monthly albedo, which the target keeps.
    TGaDB& operator=(const TGaDB& other);
    TGaDB(const TGaDB& other) = default;

    // Extraterrestrial 0, no entries, every monthly value unset (-1).
    void Reset();
    // Extraterrestrial 0 and no entries; the monthly tables stay.
    void ClearCache();

    double extraterrestrial = 0;
    std::vector<TGa_dt> entries;
    // x = monthly mean daily global irradiation H, y = diffuse Hd; -1 missing.
    std::array<TPoint2, 12> monthlyIrradiation;
    // x = global factor, y = beam factor, z = diffuse factor (unused); -1 unset.
    std::array<TPoint3, 12> monthlyFactors;
    // -1 until computed.
    std::array<double, 12> monthlyAlbedo;
};

namespace Irradiance {

// Solar constant of the model, kW/m2.
constexpr double kSolarConstant = 1.382;

// Extraterrestrial irradiance on the horizontal plane.
double Extraterrestrial(int dayOfYear, double sinAltitude);

// Clear-sky horizontal irradiance scaled by the month's factors: a negative
// global factor runs the model unscaled. Zero below the horizon.
TGa_dt ClearSky(const Solar::TPosition& sun, double globalFactor, double beamFactor);

// Horizontal beam and diffuse parts of a global irradiance G. Zero below the horizon.
TGa_dt SplitGlobal(const Solar::TPosition& sun, double extraterrestrial, double global);

// Irradiance on a plane of tilt tiltDeg and azimuth azimuthDeg (from south,
// west positive) from the horizontal result and the ground albedo; a negative
// or non-numeric part becomes 0.
TGa_dt OnPlane(const Solar::TPosition& sun, double extraterrestrial, double tiltDeg,
               double azimuthDeg, const TGa_dt& horizontal, double albedo);

// Factors that scale the clear-sky model to a month's irradiation: daily sums
// S_G and S_B of the unscaled model, H and Hd the month's inputs (Hd < 0 when
// missing). Returns (global, beam, -1).
TPoint3 MonthlyFactors(double dailyGlobal, double dailyBeam, double h, double hd);

} // namespace Irradiance
