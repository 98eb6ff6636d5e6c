// The inspector adapter of free shapes.

#include "cadview/cadobjects.h"

#include "model/free.h"

namespace CadInspector {

TCadObjectFree::TCadObjectFree(const Tfree& object, int index)
    : TCadObjectButtai(std::make_unique<Tfree>(object), index) {
    auto& f = static_cast<Tfree&>(*GetButtai());
    PublishCommon(kRowZ | kRowReflection);
    // The shape's own angles: the azimuth folded into -360..360 and the tilt
    // into -180..180, both shown as the user sees them.
    PublishFloat(
        "Direction", [&f] { return f.GetAzimuth() + 0.0; }, [&f](double v) { f.SetAzimuth(v); });
    PublishFloat(
        "Tilt", [&f] { return f.GetTilt() + 0.0; }, [&f](double v) { f.SetTilt(v); });
    PublishBool(
        "ThreeDChecked", [&f] { return f.ThreeD; }, [&f](bool v) { f.ThreeD = v; });
    PublishBool(
        "RefScreenChecked", [&f] { return f.GetRefScreenChecked(); },
        [&f](bool v) { f.SetRefScreenChecked(v); });
    PublishOwnColor("ColorMain", f.ColorMain);
    PublishOwnColor("ColorMainShade", f.ColorMainShade);
}

} // namespace CadInspector
