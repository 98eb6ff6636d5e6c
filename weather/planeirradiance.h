#pragma once
// Irradiance on a tilted plane from global, direct normal and diffuse
// horizontal irradiance: beam, sky-diffuse by the Perez sky model of 1987
// (circumsolar region of 25 degrees) and ground-reflected parts, with a limit
// on the beam part for a low sun. Allocates nothing.

namespace Meteo {

struct TSkyInput {
    double global = 0;       // G, horizontal, kW/m2
    double directNormal = 0; // B, kW/m2
    double diffuse = 0;      // D, horizontal, kW/m2
    double albedo = 0.2;
    double latitude = 0;    // radians
    double declination = 0; // radians
    double hourAngle = 0;   // radians, positive in the afternoon
    double altitude = 0;    // radians
    double tilt = 0;        // radians
    double azimuth = 0;     // radians, 0 south, positive towards the west
    int dayOfYear = 1;      // 1 for 1 January
    double elevation = 0;   // m
};

// What every plane of one step shares: the input but its tilt and azimuth,
// and whether there is light at all (the sun up, the hour's irradiance
// there); without it every plane reads 0.
struct TStepSky {
    bool lit = false;
    TSkyInput in;
};

struct TPlaneIrradiance {
    double beam = 0;
    double diffuse = 0;
    double reflected = 0;
    double total = 0;
};

// The Perez clearness bin 1..8 of eps = (D + B) / D.
int PerezBin(double clearness);

TPlaneIrradiance CalcPerezPlaneIrradiance(const TSkyInput& in);

} // namespace Meteo
