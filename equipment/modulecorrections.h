#pragma once
// Fixed corrections of the user's module database: two known wrong data
// sheet values, and the modules whose diode factor has an outdated value in
// older databases. Makers and models are compared byte for byte.

#include "model/pvmodule.h"

namespace ModuleCorrections {

// Applies the known corrections to the record; a corrected record is no
// longer adjusted.
void CorrectKnownModuleData(Tpvmodule& module);
// True when the record is one of the modules with an outdated Dn (within
// 0.01); such a record is no longer adjusted. Dn itself is not changed.
bool MarkOutdatedDiodeIndex(Tpvmodule& module);

struct TOutdatedDiodeFactor {
    const char* maker;
    const char* model;
    double dn;
};
// The 34 rows, in order.
extern const TOutdatedDiodeFactor kOutdatedDiodeFactors[34];

} // namespace ModuleCorrections
