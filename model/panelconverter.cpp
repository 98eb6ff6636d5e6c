#include "model/panelconverter.h"

#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/panelangles.h"
#include "model/pvmodule.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace panelconverter_detail {

TPoint2 Turned(const TPoint2& p, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return TPoint2(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
}

// Into (-180, 180] by whole turns; a huge or infinite direction (a damaged
// record) is folded at once instead of turn by turn.
double FoldedAzimuth(double degrees) {
    degrees = FoldUpTo(FoldDownBelow(degrees, 180.0), -180.0);
    return degrees <= -180.0 ? degrees + 360.0 : degrees;
}

} // namespace panelconverter_detail
} // namespace

namespace Cad::Fusezu {

Tpanel TPanelConverter::ToPanel(TF_Panel& array, const Tpanel& templ) const {
    using namespace panelconverter_detail;
    Tpanel result(templ);
    result.Cells() = templ.Cells();
    array.is_new = false;
    array.NormalizeModules();

    result.HostKind = host_->GetCadType();
    result.HostId = host_->Id;
    result.GroupNo = host_->GroupNo;

    const bool onHouse = host_->GetCadType() == CAD_HOUSE;
    result.ArrayShape = onHouse ? PANEL_BARA : PANEL_KUKEI;
    // The orientation first: turning it would exchange the sizes set after it.
    result.SetModuleOrientation(array.mdl_hoko == YOKO ? YOKO : TATE);
    result.ModuleWidth = array.mdl_xw;
    result.ModuleHeight = array.mdl_yw;
    result.SetPitchHorizontal(array.pitch_LR);
    result.SetPitchVertical(array.pitch_UD);
    result.Module.Maker = array.maker;
    result.Module.Model = array.kata;
    if (modules_) {
        Tpvmodule found;
        found.Maker = array.maker;
        found.Model = array.kata;
        if (modules_->FindModule(found)) {
            result.Module = found;
        }
    }

    if (array.own_color) {
        result.IsOwnColor = true;
        result.ColorMain = static_cast<TColor>(array.color);
        result.ColorMainShade = static_cast<TColor>(array.shade_color);
        result.ColorOfFrame = static_cast<TColor>(array.line_color);
    } else {
        result.SetDefaultColor(&colours_);
    }

    if (onHouse) {
        // Modules on a house roof lie in the plane of their face, whatever
        // rack angles the plan array carries: the yield reads this plane.
        result.SetTilt(array.face_slope * 180.0 / std::numbers::pi);
        result.SetDirection(array.face_angle * 180.0 / std::numbers::pi - host_->Direction);
    } else {
        result.SetTilt(array.ksha);
        result.SetDirection(array.muki - host_->Direction);
        result.SetModuleNumberHorizontal(array.keijo_LR);
        result.SetModuleNumberVertical(array.keijo_UD);
    }

    // Wiring by the cell's tag, from the template as it was before.
    const int count = std::clamp(array.maisu, 0, TF_Panel::kMaxModules);
    for (int i = 0; i < count; ++i) {
        TPlanModule& cell = array.cells[static_cast<std::size_t>(i)];
        Tmodule& module = result.Cell(i);
        module.Column = cell.col;
        module.Row = cell.row;
        if (cell.link < 0 || cell.link >= Tpanel::kMaxModules ||
            cell.link == TPlanModule::kNotConverted) {
            module.CircuitIndex = -1;
            module.StringIndex = -1;
            module.StringPosition = -1;
            module.WiringAux = 0;
            module.Excluded = false;
        } else {
            module.CopyWiring(templ.Cell(cell.link));
        }
        cell.link = i;
    }
    result.ClearCellsFrom(count);
    if (onHouse) {
        // The house places the modules from its plan; the array keeps their
        // count and grid.
        result.ScatteredModuleCount = count;
        result.NormalizeScatteredGrid();
        result.ReflectedLightVisible = array.reflect_visible;
        return result;
    }

    // The plan frame is the host's frame shifted by the face's turned offset.
    const TPoint2 d =
        Turned(TPoint2(array.origin.x - array.face_offset.x, array.origin.y - array.face_offset.y),
               host_->Direction);
    const TPoint3 host = host_->GetPosition();
    result.Position = TPoint2(host.x + d.x, -(host.y + d.y));
    result.Z = host_->GetTopHeight() + array.Z0;
    result.ReflectedLightVisible = array.reflect_visible;
    return result;
}

TF_Panel TPanelConverter::ToPlan(const Tpanel& panel, const TF_Panel& templ) const {
    using namespace panelconverter_detail;
    TF_Panel result(templ);
    result.is_new = false;
    result.maker = panel.Module.Maker;
    result.kata = panel.Module.Model;
    result.mdl_xw = panel.ModuleWidth;
    result.mdl_yw = panel.ModuleHeight;
    result.pitch_LR = panel.PitchHorizontal;
    result.pitch_UD = panel.PitchVertical;
    result.mdl_hoko = panel.ModuleOrientation;
    result.own_color = panel.IsOwnColor;
    result.color = static_cast<int32_t>(panel.ColorMain);
    result.shade_color = static_cast<int32_t>(panel.ColorMainShade);
    result.line_color = static_cast<int32_t>(panel.ColorOfFrame);
    result.reflect_visible = panel.ReflectedLightVisible;
    result.ksha = panel.Tilt;
    const int count = std::clamp(panel.ModuleNumberHorizontal * panel.ModuleNumberVertical, 0,
                                 TF_Panel::kMaxModules);
    result.maisu = count;
    result.keijo_LR = panel.ModuleNumberHorizontal;
    result.keijo_UD = panel.ModuleNumberVertical;
    result.muki = FoldedAzimuth(panel.Direction + host_->Direction);

    const TPoint3 host = host_->GetPosition();
    const TPoint3 at = panel.GetPosition();
    const TPoint2 d = Turned(TPoint2(at.x - host.x, at.y - host.y), -host_->Direction);
    result.origin = TPoint2(d.x + templ.face_offset.x, d.y + templ.face_offset.y);
    result.Z0 = panel.Z - host_->GetTopHeight();

    // Every cell from the first, so that a shrunk array keeps no stale first cell.
    for (int i = 0; i < TF_Panel::kMaxModules; ++i) {
        TPlanModule& cell = result.cells[static_cast<std::size_t>(i)];
        if (i < count) {
            cell.link = i;
            cell.col = panel.Cell(i).Column;
            cell.row = panel.Cell(i).Row;
        } else {
            cell.Clear();
        }
    }
    return result;
}

} // namespace Cad::Fusezu
