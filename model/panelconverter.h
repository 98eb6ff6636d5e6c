#pragma once
// The conversion between the module arrays of a host's roof plan and the 3D
// PV arrays that shading and yield use. A plan cell's tag links the two: 30000
// marks a module without a 3D counterpart yet, and after a conversion to 3D
// every tag is the index of the 3D module it became, so that the next
// conversion carries that module's wiring over.

#include "core/colorsetting.h"
#include "model/panel.h"
#include "roofplan/fpanel.h"

class Tbuttai;
class Tpv;

namespace Cad::Fusezu {

class TPanelConverter {
public:
    explicit TPanelConverter(const Tpv* modules) : modules_(modules) {}
    // The object that owns the plan; not owned.
    void SetHost(const Tbuttai* host) { host_ = host; }
    // The scheme of the arrays without colours of their own.
    void SetColors(const TColorSetting& colours) { colours_ = colours; }

    // The 3D array of the plan array, starting from the template (the array
    // it was before, or a default one). The plan array is normalised and its
    // cell tags become the 3D module indices. The caller records the plan
    // array index. Needs a host. On a house the array is scattered
    // (PANEL_BARA) in the plane of its roof face; on other hosts a rectangle
    // at the plan array's rack angles and place.
    Tpanel ToPanel(TF_Panel& array, const Tpanel& templ) const;
    // The plan array of the 3D array, starting from the template (normally
    // the plan array the 3D array came from). Needs a host.
    TF_Panel ToPlan(const Tpanel& panel, const TF_Panel& templ) const;

private:
    const Tbuttai* host_ = nullptr;
    TColorSetting colours_;
    const Tpv* modules_ = nullptr;
};

} // namespace Cad::Fusezu
