#pragma once
// The values of a skyline that the skyline list window shows in its controls,
// with y northwards (the object stores it negated), and the edit rules of its
// three length fields: positions within +/-10000 m, the bottom 0..10000 m.

#include "core/color.h"
#include "objectdialogs/fieldbinder.h"

class TSkyline;

struct TSkylineValues {
    double X = 0.0;
    double NorthY = 0.0;
    double Bottom = 0.0;
    bool NameVisible = false;
    bool OwnColor = false;
    TColor Color = 0;

    static TSkylineValues Of(const TSkyline& skyline);
    // A negative bottom leaves the skyline's base height as it was.
    void ApplyTo(TSkyline& skyline) const;
};

// The fields over the last accepted values (kept by the caller, north-positive y).
ObjectDialogs::TPlacementFields SkylineFieldSpecs(double& x, double& northY, double& bottom);
