/*
 * Computes the light on a tilted plane at one moment. CalcPerezPlaneIrradiance takes its terms
 * from three per-thread caches, for the day, the plane, and the sun and sky, then forms the beam,
 * diffuse and reflected parts and limits the beam for a low sun. Day terms are fetched before the
 * sky terms, which build on them. A cached formula that starts to use another input needs that
 * input in the key of its cache, or it would return stale terms.
 */
#include "weather/planeirradiance.h"
#include "core/angle.h"
#include "core/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Meteo {

namespace {

using Angle::kPi;
constexpr double kSolarConstant = 1.382;         // kW/m2
constexpr double kAlpha = 0.4363323129985824;    // 25 degrees
constexpr double kLowSun = 0.1;                  // radians
using Angle::kDegree;

constexpr double kBounds[7] = {1.056, 1.253, 1.586, 2.134, 3.23, 5.98, 10.08};

// One row per clearness bin: the first three numbers make F1 and the last three F2, each as a
// constant, a brightness factor and a zenith factor.
constexpr double kCoefficients[8][6] = {
    {-0.011, 0.748, -0.080, -0.048, 0.073, -0.024}, {-0.038, 1.115, -0.109, -0.023, 0.106, -0.037},
    {0.166, 0.909, -0.179, 0.062, -0.021, -0.050},  {0.419, 0.646, -0.262, 0.140, -0.167, -0.042},
    {0.710, 0.025, -0.290, 0.243, -0.511, -0.004},  {0.857, -0.370, -0.279, 0.267, -0.792, 0.076},
    {0.734, -0.073, -0.228, 0.231, -1.180, 0.199},  {0.421, -0.661, 0.097, 0.119, -2.125, 0.446},
};

// The terms of a site on one day: the same for every step of the day and
// every plane. Kept per thread from the last call, as they were worked out.
struct TDayTerms {
    bool held = false;
    double latitude = 0, declination = 0, elevation = 0;
    int dayOfYear = 0;
    double K = 0, I0 = 0, sd = 0, cd = 0, sp = 0, cp = 0, pressure = 0;
};

const TDayTerms& DayTermsOf(const TSkyInput& in) {
    thread_local TDayTerms t;
    if (t.held && SameBits(t.latitude, in.latitude) && SameBits(t.declination, in.declination) &&
        SameBits(t.elevation, in.elevation) && t.dayOfYear == in.dayOfYear) {
        return t;
    }
    const double phi = in.latitude, delta = in.declination;
    t.held = true;
    t.latitude = phi;
    t.declination = delta;
    t.elevation = in.elevation;
    t.dayOfYear = in.dayOfYear;
    // K equals the sine of the sun's altitude at solar noon.
    t.K = std::cos(delta - phi);
    t.I0 = (1 + 0.033 * std::cos(2 * kPi * (in.dayOfYear - 2) / 365.0)) * kSolarConstant;
    t.sd = std::sin(delta);
    t.cd = std::cos(delta);
    t.sp = std::sin(phi);
    t.cp = std::cos(phi);
    // Relative air pressure: 1 at sea level, about 0.887 at 1000 m.
    t.pressure = std::pow(1 - 2.256928771327977e-5 * in.elevation, 5.257);
    return t;
}

// The terms of one plane, for the last few planes asked for (a run asks for
// the same arrays' planes at every step, and for the sun's own).
struct TPlaneTerms {
    bool held = false;
    double tilt = 0, azimuth = 0;
    double sb = 0, cb = 0, sg = 0, cg = 0;
    std::uint32_t used = 0;
};

constexpr std::size_t kPlaneTerms = 8;

struct TPlaneCache {
    TPlaneTerms planes[kPlaneTerms];
    std::uint32_t clock = 0;
};

const TPlaneTerms& PlaneTermsOf(const TSkyInput& in) {
    thread_local TPlaneCache cache;
    ++cache.clock;
    TPlaneTerms* oldest = &cache.planes[0];
    for (TPlaneTerms& p : cache.planes) {
        if (p.held && SameBits(p.tilt, in.tilt) && SameBits(p.azimuth, in.azimuth)) {
            p.used = cache.clock;
            return p;
        }
        // A free slot is preferred, otherwise the one unused for longest. When the 32-bit clock
        // wraps, a less suitable slot may be replaced, but the results stay the same.
        if (!p.held || (oldest->held && p.used < oldest->used)) {
            oldest = &p;
        }
    }
    TPlaneTerms& p = *oldest;
    const double beta = in.tilt, gamma = in.azimuth;
    p.held = true;
    p.tilt = beta;
    p.azimuth = gamma;
    p.sb = std::sin(beta);
    p.cb = std::cos(beta);
    p.sg = std::sin(gamma);
    p.cg = std::cos(gamma);
    p.used = cache.clock;
    return p;
}

// The terms of one sun and sky on a day, the same for every plane under
// them: a run asks for several planes at each step. Kept per thread from the
// last call, as they were worked out.
struct TSkyTerms {
    bool held = false;
    double altitude = 0, hourAngle = 0, directNormal = 0, diffuse = 0, pressure = 0, I0 = 0;
    double S = 0, sh = 0, ch = 0, Z = 0, Xh = 0, c = 0, F1 = 0, F2 = 0;
};

constexpr double kLowZenith = kPi / 2 - kAlpha;

const TSkyTerms& SkyTermsOf(const TSkyInput& in, const TDayTerms& day) {
    thread_local TSkyTerms t;
    // Pressure and I0 are the only day terms used here, so they stand in the key in place of
    // elevation and day of year.
    if (t.held && SameBits(t.altitude, in.altitude) && SameBits(t.hourAngle, in.hourAngle) &&
        SameBits(t.directNormal, in.directNormal) && SameBits(t.diffuse, in.diffuse) &&
        SameBits(t.pressure, day.pressure) && SameBits(t.I0, day.I0)) {
        return t;
    }
    const double h = in.altitude;
    const double B = in.directNormal, D = in.diffuse;
    const double H = in.hourAngle;
    t.held = true;
    t.altitude = h;
    t.hourAngle = H;
    t.directNormal = B;
    t.diffuse = D;
    t.pressure = day.pressure;
    t.I0 = day.I0;
    const double S = std::sin(h);
    t.S = S;
    t.sh = std::sin(H);
    t.ch = std::cos(H);

    const double hDeg = h / kDegree;
    // The added term keeps the air mass finite at the horizon, about 36.5. It needs an altitude
    // above -3.885 degrees, which the caller's test for h > 0 ensures.
    const double airMass = 1 / (S + 0.15 * std::pow(hDeg + 3.885, -1.253));
    const double ma = std::max(0.0, airMass * day.pressure);

    // A D of 0 gives eps 0 and so bin 1, instead of a division by zero. With D = 0.2 and B = 0.6,
    // eps is 4, the bin 6 and the table index 5.
    const double eps = D > 0 ? (D + B) / D : 0;
    const double brightness = D * ma / day.I0;
    const double Z = kPi / 2 - h;
    t.Z = Z;
    // Xh falls from 1 at a zenith angle of 65 degrees, where the circumsolar region touches the
    // horizon, to 0.5 at 90 degrees. For a sun above the horizon c therefore stays above about
    // 0.108 and can be divided by later.
    const double Xh = Z < kLowZenith ? 1 : (kPi / 2 - Z + kAlpha) / (2 * kAlpha);
    t.Xh = Xh;
    t.c = Z < kLowZenith ? S : Xh * std::sin(Xh * kAlpha);

    const double* f = kCoefficients[PerezBin(eps) - 1];
    t.F1 = f[0] + f[1] * brightness + f[2] * Z;
    t.F2 = f[3] + f[4] * brightness + f[5] * Z;
    return t;
}

} // namespace

// Counts the bounds reached, so a value on a bound belongs to the upper bin: 1.056 gives 2. NaN
// gives 1.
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
    // S is a divisor below, so a sun at or below the horizon must leave here with all parts 0; so
    // does a NaN altitude.
    if (!(h > 0)) {
        return out;
    }
    const double G = in.global, D = in.diffuse;
    const TDayTerms& day = DayTermsOf(in);
    const TPlaneTerms& plane = PlaneTermsOf(in);
    const TSkyTerms& sky = SkyTermsOf(in, day);
    const double K = day.K;
    const double S = sky.S;

    const double sb = plane.sb, cb = plane.cb;
    const double sg = plane.sg, cg = plane.cg;
    const double sd = day.sd, cd = day.cd;
    const double sp = day.sp, cp = day.cp;
    const double sh = sky.sh, ch = sky.ch;
    // The altitude is a separate input and must agree with latitude, declination and hour angle:
    // for a flat plane this cosine then equals S, and the beam comes out as G - D.
    const double cosTheta =
        sd * (sp * cb - cp * sb * cg) + cd * ch * (cp * cb + sp * sb * cg) + cd * sb * sg * sh;
    // Rounding can push the cosine just past 1 or -1, where acos would give NaN.
    const double theta = cosTheta > 1 ? 0 : (cosTheta < -1 ? kPi : std::acos(cosTheta));

    const double high = kPi / 2 + kAlpha;
    const double Xh = sky.Xh;
    double a = 0;
    if (theta < kLowZenith) {
        a = Xh * std::cos(theta);
    } else if (theta <= high) {
        // Xc falls from 1 at 65 degrees to 0 at 115 degrees, as the region sinks behind the plane;
        // beyond that a stays 0.
        const double Xc = (kPi / 2 - theta + kAlpha) / (2 * kAlpha);
        a = Xh * Xc * std::sin(Xc * kAlpha);
    }
    const double c = sky.c;
    const double F1 = sky.F1;
    const double F2 = sky.F2;

    // The beam is formed from G - D; directNormal has an effect only through the clearness eps.
    double beam = (G - D) * cosTheta / S;
    double diffuse = D * ((1 + cb) / 2 * (1 - F1) + F1 * a / c + F2 * sb);
    // A plane within 0.01 degree of facing straight down gets no sky light.
    if (cb < std::cos(kPi - 0.01 * kDegree)) {
        diffuse = 0;
    }
    // An upright plane sees ground in half its view: albedo 0.2 and G 0.8 give 0.08.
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
        // A beam above L is dropped to 0, not cut down to L. L itself is 0 wherever X / S is below
        // about 0.413.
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
