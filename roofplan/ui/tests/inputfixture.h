#pragma once
// The editor of the pointer tests: a house in plan mode and an editor that
// takes clicks at plan points.

#include "core/tests/recordingsink.h"
#include "model/house.h"
#include "roofplan/fusezu.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <climits>
#include <initializer_list>
#include <memory>
#include <string>

namespace FszTest {

// A house in plan mode without a roof, and an editor on it whose view maps a
// metre to 20 pixels with (-5, -4) at the bottom left; no snapping but the
// horizontal-vertical bond, and every kind shown, so a click lands on the
// plan point it aims at.
struct TInputFixture {
    std::unique_ptr<THouse> house = [] {
        auto h = std::make_unique<THouse>();
        h->SetDefaultShape();
        h->IsPlanMode = true;
        h->Plan.roof_shape = HUS_KIRITUMA;
        return h;
    }();
    Tpv database = FszTest::Database();
    TFszEditor editor{*house, &database, FszTest::Defaults()};
    TRecordingSink messages;

    TInputFixture() {
        TFusezu_info& info = editor.Plan().info;
        info.pull_grid = false;
        info.pull_line = false;
        info.snap_mode |= INT32_MIN;
        info.choko = true;
        info.disp_yane = info.disp_module = info.disp_shogai = true;
        editor.SetViewSize(600, 400);
    }
    TPoint Pixel(TPoint2 p) const { return editor.PlanToScreen(p); }
    void Click(TPoint2 p) {
        const TPoint at = Pixel(p);
        editor.MouseMove(0, at.x, at.y);
        editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
        editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
    }
    void Outline(std::initializer_list<TPoint2> corners) {
        for (TPoint2 p : corners) {
            Click(p);
        }
        Click(*corners.begin());
    }
    void GableRoof() {
        editor.SetInputMode(TPlanCommandState::kRoof);
        Outline({{0, 0}, {0, 9}, {12, 9}, {12, 0}});
    }
    std::string PlanBytes() const {
        return RoofplanTest::Written([&](HBINFILE file) { editor.Plan().Write(file); });
    }
};

} // namespace FszTest
