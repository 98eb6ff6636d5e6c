#pragma once
// A flat-roofed building for the building editor's tests, and the rack
// settings its plans start with.

#include "model/build.h"
#include "roofplan/fusezu.h"
#include "roofplan/planinputinfo.h"
#include "roofplan/ui/tests/fszfixture.h"
#include "roofplan/yane.h"

#include <memory>
#include <vector>

namespace FszTest {

// Racks of 2 x 1 modules of 1 x 1.5 m, tilted 60 degrees, on spacings of
// 2.5 and 1.5 m, without margins.
inline Tmdl_set_param RackParams() {
    Tmdl_set_param p;
    p.maker = "Vesmira Solar";
    p.kata = "VS-300";
    p.mdl_xw = 1.0;
    p.mdl_yw = 1.5;
    p.pitch_LR = p.pitch_UD = 0.0;
    p.keijo_LR = 2;
    p.keijo_UD = 1;
    p.ksha = 60.0;
    p.muki = 0.0;
    p.p_pitch_LR = 2.5;
    p.p_pitch_UD = 1.5;
    p.y_haba_up = p.y_haba_LR = p.y_haba_down = 0.0;
    p.s_haba_up = p.s_haba_LR = p.s_haba_down = 0.0;
    return p;
}

// A flat-roofed building of 20 x 10 m drawn in the plan editor.
inline std::unique_ptr<Tbuild> FlatBuilding() {
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    std::vector<TPoint2> outline = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    building->Plan.AddItem(std::move(roof));
    building->MakeFromRoofPlan();
    return building;
}

inline Cad::Fusezu::TInputInfoForBuilding BuildingInfo() {
    Cad::Fusezu::TInputInfo info = FszTest::Defaults();
    info.mdl_set_param = RackParams();
    return Cad::Fusezu::TInputInfoForBuilding(info, nullptr);
}

} // namespace FszTest
