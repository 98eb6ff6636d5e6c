#pragma once
// The shade flag and factor of every PV module for the current sun position,
// from the shadow pieces that the shadow calculation found on the arrays, and
// their hand-over to the module entries of the I-V system. Runs without any
// view: the yield run of a batch job uses it as the CAD view does.

#include "document/shadecurve.h"
#include "model/panel.h"

#include <vector>

class Tplate;
class Tsun;

// The module entries of the I-V system as the shade rates fill them.
class TModuleShadeSystem : public TivShadeTarget {
public:
    // Every module entry back to no shade and no array.
    virtual void ResetModuleEntries() = 0;
};

namespace ModuleShade {

// The array's modules have plates of their own (arched, roof-material
// mounting, scattered): a back-facing piece marks only its own module.
bool HasOwnModulePlates(const Tpanel& panel);

// Resets the I-V entries and copies the modules' shade of every array into
// them, each array with its index in the list.
void PassToSystem(const std::vector<Tpanel*>& panels, TModuleShadeSystem& system);

// At night (the sun under the horizon or its profile) every module is shaded
// with factor 1. Otherwise the pieces of kind 1 in shadow are sampled onto
// their arrays' modules (front faces) and, in shade modes 1 and 3, each
// module's shaded share becomes its factor through the curve; back-facing
// pieces shade their modules with factor 0. Pieces of arrays that are not in
// the list are passed over.
// The context holds the sampling storage; a time-step loop keeps one (one per
// worker) so that no step allocates.
void CalcModuleShade(const std::vector<Tpanel*>& panels, const Tsun& sun,
                     const std::vector<const Tplate*>& pieces, int shadeMode,
                     const TShadeCurve& curve, TModuleShadeSystem& system,
                     TModuleShadeContext& context);
// The same with a context of its own, for single calls.
void CalcModuleShade(const std::vector<Tpanel*>& panels, const Tsun& sun,
                     const std::vector<const Tplate*>& pieces, int shadeMode,
                     const TShadeCurve& curve, TModuleShadeSystem& system);

// Every module unshaded, then the hand-over.
void ClearModuleShade(const std::vector<Tpanel*>& panels, TModuleShadeSystem& system);

} // namespace ModuleShade
