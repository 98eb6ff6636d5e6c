#pragma once
// A gable house whose roof plan holds one 12 m x 9 m roof, and the defaults
// a caller hands the editor.

#include "model/house.h"
#include "model/pvmodule.h"
#include "roofplan/planinputinfo.h"

#include <memory>

namespace FszTest {

inline std::unique_ptr<THouse> GableHouse() {
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->Name = "home";
    house->IsPlanMode = true;
    house->Plan.roof_shape = HUS_KIRITUMA;
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    house->Plan.AddItem(std::move(roof));
    house->MakeFromRoofPlan();
    return house;
}

// An L-shaped house: a 15 x 6 main roof with a 6 x 6 wing, so it has a
// sub-roof.
inline std::unique_ptr<THouse> LHouse() {
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->Name = "wing";
    house->IsPlanMode = true;
    house->Plan.roof_shape = HUS_KIRITUMA;
    std::vector<TPoint2> outline = {{0, 0}, {0, 12}, {6, 12}, {6, 6}, {15, 6}, {15, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    house->Plan.AddItem(std::move(roof));
    house->MakeFromRoofPlan();
    return house;
}

// An array of n modules in one row on a face of the house's roof.
inline TF_Panel ModuleRow(const THouse& house, int face, int n) {
    TF_Panel array(0);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.6;
    array.maker = "Vesmira Solar";
    array.kata = "VS-300";
    const TPanelFace on = house.Plan.GetYane(0)->GetYanemen(face)->GetPanelFace();
    array.Place(TPoint2(0.5, 0.5), 0, 0, on, true, 0, -1);
    for (int i = 1; i < n; ++i) {
        array.SetModule(-1, 2 * i, 0, false);
    }
    return array;
}

// The caller's defaults: a grid step, a view window and a layout module of
// their own, so a test sees where the plan's settings came from.
inline Cad::Fusezu::TInputInfo Defaults() {
    TFusezu_info settings;
    settings.grid_unit_x = settings.grid_unit_y = 0.25;
    settings.view_xmin = -5.0;
    settings.view_xmax = 25.0;
    settings.view_ymin = -4.0;
    settings.view_ymax = 16.0;
    Tmdl_set_param params;
    params.maker = "Vesmira Solar";
    params.kata = "VS-300";
    params.mdl_hoko = 0;
    return Cad::Fusezu::TInputInfo(settings, params, {});
}

inline Tpv Database() {
    Tpv database;
    Tpvmodule module;
    module.Maker = "Vesmira Solar";
    module.Model = "VS-300";
    module.LongSide = 1650.0;
    module.ShortSide = 990.0;
    database.AddModule(module);
    return database;
}

} // namespace FszTest
