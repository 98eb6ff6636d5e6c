#include "roofplan/moduleplace.h"

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/shogai.h"
#include "roofplan/yanemen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace roofplan_moduleplace_test_file {

namespace {

Tplate Outline(std::initializer_list<TPoint3> points) {
    Tplate plate;
    plate.SetPoints(points);
    return plate;
}

Tplate Rect(double x1, double y1, double x2, double y2) {
    Tplate plate;
    plate.SetPoints({{x1, y1, 0}, {x1, y2, 0}, {x2, y2, 0}, {x2, y1, 0}});
    plate.CopyPointsToView(false);
    plate.UpdateEdgeEquations();
    return plate;
}

const char* Name(TModulePlace place) {
    switch (place) {
    case TModulePlace::Placeable: return "placeable";
    case TModulePlace::Margin: return "margin";
    case TModulePlace::UnderItem: return "under an item";
    case TModulePlace::OffFace: return "off the face";
    }
    return "?";
}

// One module of 1 m x 1 m with its lower left corner at (x, y) of the turned
// frame (x along the eaves, y the horizontal distance from them).
TF_Panel ModuleAt(const TYanemen& face, double x, double y) {
    TF_Panel array(-1);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.0;
    array.pitch_LR = 0.0;
    array.pitch_UD = 0.0;
    array.Place(TPoint2(x, y), 0, 0, face.GetPanelFace(), true, 0, -1);
    return array;
}

// The fill the plan gives the module as it draws it: red when placeable.
bool DrawnPlaceable(const TF_Panel& array, const TYanemen& face) {
    TRecordingCanvasBackend backend;
    TDvkCanvas canvas;
    canvas.SetHandle(&backend);
    canvas.SetTransform(20.0, -2.0, 20.0, -2.0, 0, 0, 800, 600);
    array.Draw(canvas, 20.0, false, -1, face.GetPanelFace(), true, -1);
    int red = 0;
    int blue = 0;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Polygon)) {
        if (call.brush.Style == bsSolid) {
            red += call.brush.Color == 0xFF0000 ? 1 : 0;
            blue += call.brush.Color == 0x0000FF ? 1 : 0;
        }
    }
    EXPECT_EQ(red + blue, 1);
    return red == 1;
}

// A face of 30 degrees with margins of 0.3 m along its edges and around its
// items, a chimney of 0.8 m x 0.8 m (plane frame) standing on it and a
// no-install area of 0.6 m x 0.6 m drawn on it; each module judged, and
// drawn, by the one rule: a module on the area stands where no module may
// be, as one under the chimney does. The hip end is the triangle a
// hip roof has at each end of its ridge.
TEST(ModulePlace, EveryPlaceOnAFaceOfFourAndOfThreeCorners) {
    const double tilt = 30.0 * 3.14159265358979323846 / 180.0;
    const double rise = std::tan(tilt);
    struct TCase {
        const char* name;
        double x; // the module's lower left corner, turned frame
        double y;
        TModulePlace place;
    };
    struct TFace {
        const char* name;
        Tplate outline;
        std::vector<TCase> cases;
    };
    // The chimney at plane x 4.2..5.0, y 1.2..2.0 (turned y times 1/cos), the
    // area at x 5.6..6.2, y 0.6..1.2.
    const double c = std::cos(tilt);
    const std::vector<TFace> faces = {
        {"a face of four corners 8 m x 4 m",
         Outline({{0, 0, 0}, {0, 4, 4 * rise}, {8, 4, 4 * rise}, {8, 0, 0}}),
         {
             {"inside", 1.0, 1.0, TModulePlace::Placeable},
             {"in the eaves margin", 1.0, 0.1, TModulePlace::Margin},
             {"in the margin of the end", 6.8, 1.0, TModulePlace::Margin},
             {"past the end", 7.5, 1.0, TModulePlace::OffFace},
             {"over the ridge", 1.0, 3.5, TModulePlace::OffFace},
             {"on the chimney", 4.1, 1.2 * c, TModulePlace::UnderItem},
             {"in the chimney's margin", 3.0, 1.3 * c, TModulePlace::Margin},
             {"beside the chimney's margin", 2.8, 1.3 * c, TModulePlace::Placeable},
             {"on the no-install area", 5.2, 0.5 * c, TModulePlace::UnderItem},
             {"beside the no-install area (none kept free)", 6.3, 0.6 * c, TModulePlace::Placeable},
         }},
        {"a hip end of three corners, 8 m along the eaves, 4 m up to its top",
         Outline({{0, 0, 0}, {4, 4, 4 * rise}, {8, 0, 0}}),
         {
             {"inside", 1.9, 0.5, TModulePlace::Placeable},
             {"in the eaves margin", 2.0, 0.1, TModulePlace::Margin},
             {"in the margin of a hip", 1.4, 0.4, TModulePlace::Margin},
             {"over a hip", 0.3, 0.5, TModulePlace::OffFace},
             {"over the top", 3.5, 3.2, TModulePlace::OffFace},
             {"on the chimney", 4.1, 1.2 * c, TModulePlace::UnderItem},
             {"in the chimney's margin", 3.0, 1.3 * c, TModulePlace::Margin},
             {"on the no-install area", 5.2, 0.5 * c, TModulePlace::UnderItem},
         }},
    };
    Tmdl_set_param params;
    params.y_haba_up = params.y_haba_down = params.y_haba_LR = 0.3;
    params.s_haba_up = params.s_haba_down = params.s_haba_LR = 0.3;
    for (const TFace& f : faces) {
        SCOPED_TRACE(f.name);
        TYanemen face;
        face.number = 2;
        face.SetPlate(f.outline);
        ASSERT_NEAR(face.tilt, tilt, 1e-9);
        TEntotu chimney;
        chimney.ObstacleKind = 0;
        chimney.face_index = 2;
        chimney.PlaneFramePlate = std::make_unique<Tplate>(Rect(4.2, 1.2, 5.0, 2.0));
        TShogai area;
        area.RoofNumber = 0;
        area.face_index = 2;
        area.PlanePlate = std::make_unique<Tplate>(Rect(5.6, 0.6, 6.2, 1.2));
        ASSERT_TRUE(face.BuildLayoutAreas(params, {&chimney}, {}, {&area}));
        for (const TCase& k : f.cases) {
            SCOPED_TRACE(k.name);
            const TF_Panel array = ModuleAt(face, k.x, k.y);
            ASSERT_TRUE(array.cells[0].IsUsed());
            const TModulePlace place = ModulePlace(array.cells[0], face.GetPanelFace());
            EXPECT_STREQ(Name(place), Name(k.place));
            EXPECT_EQ(DrawnPlaceable(array, face), k.place == TModulePlace::Placeable);
        }
    }
}

} // namespace

} // namespace roofplan_moduleplace_test_file
