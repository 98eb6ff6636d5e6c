/*
 * Computes solar irradiance for one sun position in two stages. ClearSky or SplitGlobal first
 * gives a horizontal result, and OnPlane then turns that result into beam, diffuse and reflected
 * parts on a tilted plane. MonthlyFactors supplies the two factors that ClearSky multiplies its
 * model by. Sun angles are in radians, while OnPlane takes tilt and azimuth in degrees.
 */
#include "model/irradiance.h"

#include <algorithm>
#include <cmath>

TGaDB& TGaDB::operator=(const TGaDB& other) {
    if (this != &other) {
        extraterrestrial = other.extraterrestrial;
        entries = other.entries;
        monthlyIrradiation = other.monthlyIrradiation;
        monthlyFactors = other.monthlyFactors;
    }
    return *this;
}

void TGaDB::Reset() {
    ClearCache();
    monthlyIrradiation.fill(TPoint2(-1.0, -1.0));
    monthlyFactors.fill(TPoint3(-1.0, -1.0, -1.0));
    monthlyAlbedo.fill(-1.0);
}

void TGaDB::ClearCache() {
    extraterrestrial = 0;
    entries.clear();
}

namespace Irradiance {

double Extraterrestrial(int dayOfYear, double sinAltitude) {
    return kSolarConstant * (1.0 + 0.033 * std::cos(2.0 * Solar::kPi * (dayOfYear - 2) / 365.0)) *
           sinAltitude;
}

TGa_dt ClearSky(const Solar::TPosition& sun, double globalFactor, double beamFactor) {
    TGa_dt r;
    if (!Solar::IsAboveHorizon(sun.altitude)) {
        return r;
    }
    const double s = std::sin(sun.altitude);
    // Equals the sine of the sun's altitude at solar noon.
    const double l = std::cos(sun.declination - sun.latitude);
    double fg = 1.0;
    double fb = 1.0;
    if (globalFactor >= 0.0) {
        fg = globalFactor;
        fb = beamFactor;
    }
    // A cubic in s, shaped by the noon value l. With s = l = 1 it gives 0.42 + 0.96 - 0.48 = 0.90,
    // and the beam below becomes 1.323 * 0.9 - 0.5466 = 0.644.
    double i = 0.42 * s + (2.92 - l) / (2.0 * l) * s * s - (2.92 - l) / (4.0 * l * l) * s * s * s;
    if (i < 0.0) {
        i = 0.0;
    }
    const double b = s * std::max(0.0, 1.323 * i / s - 0.5466);
    r.total = fg * i;
    r.beam = fb * b;
    r.diffuse = r.total - r.beam;
    // A beam factor large against the global factor can push the beam past the total; cutting it
    // back keeps beam plus diffuse equal to the total.
    if (r.diffuse < 0.0) {
        r.beam = r.total;
        r.diffuse = 0.0;
    }
    return r;
}

TGa_dt SplitGlobal(const Solar::TPosition& sun, double extraterrestrial, double g) {
    TGa_dt r;
    if (!Solar::IsAboveHorizon(sun.altitude)) {
        return r;
    }
    // Needs a non-zero extraterrestrial value for the same sun position. With g = 0.5 and
    // extraterrestrial = 1, kt is 0.5, the diffuse share 0.659 and the beam about 0.17.
    const double kt = g / extraterrestrial;
    double d;
    if (kt <= 0.22) {
        d = g * (1.0 - 0.09 * kt);
    } else if (kt <= 0.8) {
        d = g * (0.9511 - 0.1604 * kt + 4.388 * kt * kt - 16.638 * kt * kt * kt +
                 12.336 * kt * kt * kt * kt);
    } else {
        d = 0.165 * g;
    }
    double beam = g - d;
    if (beam >= extraterrestrial) {
        beam = extraterrestrial;
    }
    if (beam < 0.0) {
        beam = 0.0;
    }
    r.total = g;
    r.beam = beam;
    r.diffuse = g - beam;
    return r;
}

namespace {

double NonNegative(double v) {
    // NaN fails every ordered comparison, so v < 0.0 alone would let it through into the total.
    return (std::isnan(v) || v < 0.0) ? 0.0 : v;
}

} // namespace

TGa_dt OnPlane(const Solar::TPosition& sun, double extraterrestrial, double tiltDeg,
               double azimuthDeg, const TGa_dt& horizontal, double albedo) {
    const double beta = tiltDeg * Solar::kPi / 180.0;
    const double gamma = azimuthDeg * Solar::kPi / 180.0;
    const double h = sun.altitude;
    const double d = sun.declination;
    const double w = sun.hourAngle;
    const double phi = sun.latitude;
    const double sinH = std::sin(h);
    // For tilt 0 this reduces to sinH, so the beam on the plane equals the horizontal beam.
    double cosTheta =
        std::cos(beta) * sinH - std::cos(phi) * std::sin(d) * std::sin(beta) * std::cos(gamma) +
        std::cos(d) * std::sin(beta) *
            (std::sin(gamma) * std::sin(w) + std::sin(phi) * std::cos(gamma) * std::cos(w));
    if (cosTheta < 0.0) {
        cosTheta = 0.0;
    }
    const double bh = horizontal.beam;
    const double dh = horizontal.diffuse;
    const double gh = horizontal.total;

    const double beam = bh / sinH * cosTheta;
    double diffuse;
    if (bh > extraterrestrial) {
        diffuse = cosTheta / sinH * dh;
    } else {
        const double a = bh / extraterrestrial;
        // The share a comes from the sun's direction like the beam; the rest is spread evenly over
        // the sky and shrinks with the visible part, 0.75 at a tilt of 60 degrees.
        diffuse = ((1.0 + std::cos(beta)) * (1.0 - a) / 2.0 + a * cosTheta / sinH) * dh;
    }
    const double reflected = (1.0 - std::cos(beta)) / 2.0 * albedo * gh;

    TGa_dt r;
    r.tilt = tiltDeg;
    r.azimuth = azimuthDeg;
    r.beam = NonNegative(beam);
    r.diffuse = NonNegative(diffuse);
    r.reflected = NonNegative(reflected);
    r.total = r.beam + r.diffuse + r.reflected;
    return r;
}

TPoint3 MonthlyFactors(double dailyGlobal, double dailyBeam, double h, double hd) {
    TPoint3 f(-1.0, -1.0, -1.0);
    f.x = dailyGlobal <= 0.0 ? 0.0 : h / dailyGlobal;
    if (hd >= 0.0) {
        f.y = dailyBeam <= 0.0 ? 0.0 : (h - hd) / dailyBeam;
    } else {
        // Without a diffuse value the beam factor is estimated from the global one: 1 gives 0.889,
        // and below about 0.321 it is 0.
        f.y = std::max(0.0, 1.30954 * f.x - 0.420686);
    }
    return f;
}

} // namespace Irradiance
