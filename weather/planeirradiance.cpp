#include "weather/planeirradiance.h"
#include "core/angle.h"

#include <algorithm>
#include <cmath>

namespace Meteo {

namespace {

using Angle::kPi;
constexpr double kSolarConstant = 1.382;         // kW/m2
constexpr double kAlpha = 0.4363323129985824;    // 25 degrees
constexpr double kLowSun = 0.1;                  // radians
using Angle::kDegree;

constexpr double kBounds[7] = {1.056, 1.253, 1.586, 2.134, 3.23, 5.98, 10.08};

constexpr double kCoefficients[8][6] = {
    {-0.011, 0.748, -0.080, -0.048, 0.073, -0.024}, {-0.038, 1.115, -0.109, -0.023, 0.106, -0.037},
    {0.166, 0.909, -0.179, 0.062, -0.021, -0.050},  {0.419, 0.646, -0.262, 0.140, -0.167, -0.042},
    {0.710, 0.025, -0.290, 0.243, -0.511, -0.004},  {0.857, -0.370, -0.279, 0.267, -0.792, 0.076},
    {0.734, -0.073, -0.228, 0.231, -1.180, 0.199},  {0.421, -0.661, 0.097, 0.119, -2.125, 0.446},
};

} // namespace

int PerezBin(double clearness) {
    int bin = 1;
    for (const double bound : kBounds) {
        if (clearness >= bound) {
            ++bin;
        }
    }
    return bin;
}

TPlaneIrradiance CalcPerezPlaneIrradiance(const TSkyInput& in) {
    TPlaneIrradiance out;
    const double h = in.altitude;
    if (!(h > 0)) {
        return out;
    }
    const double G = in.global, B = in.directNormal, D = in.diffuse;
    const double phi = in.latitude, delta = in.declination, H = in.hourAngle;
    const double beta = in.tilt, gamma = in.azimuth;
    const double K = std::cos(delta - phi);
    const double S = std::sin(h);
    const double I0 = (1 + 0.033 * std::cos(2 * kPi * (in.dayOfYear - 2) / 365.0)) * kSolarConstant;

    const double sb = std::sin(beta), cb = std::cos(beta);
    const double sg = std::sin(gamma), cg = std::cos(gamma);
    const double sd = std::sin(delta), cd = std::cos(delta);
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double sh = std::sin(H), ch = std::cos(H);
    const double cosTheta =
        sd * (sp * cb - cp * sb * cg) + cd * ch * (cp * cb + sp * sb * cg) + cd * sb * sg * sh;
    const double theta = cosTheta > 1 ? 0 : (cosTheta < -1 ? kPi : std::acos(cosTheta));

    const double hDeg = h / kDegree;
    const double airMass = 1 / (S + 0.15 * std::pow(hDeg + 3.885, -1.253));
    const double pressure = std::pow(1 - 2.256928771327977e-5 * in.elevation, 5.257);
    const double ma = std::max(0.0, airMass * pressure);

    const double eps = D > 0 ? (D + B) / D : 0;
    const double brightness = D * ma / I0;
    const double Z = kPi / 2 - h;

    const double low = kPi / 2 - kAlpha, high = kPi / 2 + kAlpha;
    const double Xh = Z < low ? 1 : (kPi / 2 - Z + kAlpha) / (2 * kAlpha);
    double a = 0;
    if (theta < low) {
        a = Xh * std::cos(theta);
    } else if (theta <= high) {
        const double Xc = (kPi / 2 - theta + kAlpha) / (2 * kAlpha);
        a = Xh * Xc * std::sin(Xc * kAlpha);
    }
    const double c = Z < low ? S : Xh * std::sin(Xh * kAlpha);

    const double* f = kCoefficients[PerezBin(eps) - 1];
    const double F1 = f[0] + f[1] * brightness + f[2] * Z;
    const double F2 = f[3] + f[4] * brightness + f[5] * Z;

    double beam = (G - D) * cosTheta / S;
    double diffuse = D * ((1 + cb) / 2 * (1 - F1) + F1 * a / c + F2 * sb);
    if (cb < std::cos(kPi - 0.01 * kDegree)) {
        diffuse = 0;
    }
    double reflected = (1 - cb) * in.albedo * G / 2;
    beam = std::max(0.0, beam);
    diffuse = std::max(0.0, diffuse);
    reflected = std::max(0.0, reflected);

    // Low-sun limit of the beam part; it cannot be formed when K vanishes.
    bool limited = false;
    if (h < kLowSun && std::fabs(K) > 1e-9) {
        const double X = std::max(0.0, G * (0.42 * S + (2.92 - K) * S * S / (2 * K) -
                                            (2.92 - K) * S * S * S / (4 * K * K)));
        const double Y = std::max(0.0, 1.323 * X / S - 0.5466);
        const double cosThetaLow =
            cb * S - sb * cg * sd * cp + sb * cg * cd * sp * ch + sb * sg * cd * sh;
        const double L = std::max(0.0, Y * cosThetaLow);
        limited = beam > L;
    }
    if (!(beam > 0) || limited) {
        beam = 0;
    }
    out.beam = beam;
    out.diffuse = diffuse;
    out.reflected = reflected;
    out.total = beam + diffuse + reflected;
    return out;
}

} // namespace Meteo
