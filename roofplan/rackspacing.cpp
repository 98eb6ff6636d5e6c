#include "roofplan/rackspacing.h"

#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"

namespace {

// The length text of the least value not below v that reads back as at
// least v, so that the spacing shown as the least one passes when typed.
std::string LeastLengthText(const UnitConverter::TUnitConverter& units, double v) {
    double shown = v;
    std::string text = units.LengthToString(shown);
    for (int k = 0; k < 1000 && units.StringToLength(text) < v - 1e-9; ++k) {
        shown += 0.0005;
        text = units.LengthToString(shown);
    }
    return text;
}

} // namespace

std::string RackSpacingFault(double spacing, double extent, const std::string& format) {
    const auto& units = GlobalUnitConverter();
    const std::string least = LeastLengthText(units, extent);
    if (spacing < units.StringToLength(least) - 1e-9) {
        return Localisation::FormatText(format, units.LengthToString(spacing), least);
    }
    return {};
}

std::string RackSpacingRefusal(const Tmdl_set_param& p) {
    if (!(p.mdl_xw > 0.0) || !(p.mdl_yw > 0.0)) {
        return {};
    }
    const auto& texts = Translation::Texts().Fusezu;
    const TLayoutGrid grid = LayoutGridOf(p, true);
    if (std::string fault = RackSpacingFault(p.p_pitch_LR, grid.c, texts.msg_RackSpacingA);
        !fault.empty()) {
        return fault;
    }
    return RackSpacingFault(p.p_pitch_UD, grid.d, texts.msg_RackSpacingB);
}
