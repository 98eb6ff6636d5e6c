// The fit rule of a plan's modules on the first roof's faces, on a gable
// house 12 m wide: rows of 1 m modules from 0.5 m along the eaves.
#include "roofplan/modulefit.h"

#include "roofplan/fusezu.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <gtest/gtest.h>

namespace roofplan_ui_modulefit_test_file {

namespace {

struct TCase {
    const char* name;
    int modules;     // in the row on face 0
    double shiftX;   // of the row along the eaves, metres
    int faceIndex;   // the array's face index after placing
    int keptModules; // in the plan afterwards, 0: the array deleted
    int32_t reportedFace;
    int reportedRemoved; // 0: nothing reported
};

class ModuleFit : public ::testing::TestWithParam<TCase> {};

TEST_P(ModuleFit, KeepsOnlyModulesWhollyOnTheirFace) {
    const TCase& c = GetParam();
    std::unique_ptr<THouse> house = FszTest::GableHouse();
    TF_Panel row = FszTest::ModuleRow(*house, 0, c.modules);
    row.origin.x += c.shiftX;
    row.face_index = c.faceIndex;
    row.cells[0].link = 7; // a wired module keeps its link
    TFusezu& plan = house->Plan;
    plan.AddItem(std::make_unique<TF_Panel>(row));
    plan.RefitItemsToRoof();

    const std::vector<TModulesOffFace> removed = DropModulesOffFaces(plan);
    if (c.reportedRemoved == 0) {
        EXPECT_TRUE(removed.empty());
    } else {
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].face, c.reportedFace);
        EXPECT_EQ(removed[0].removed, c.reportedRemoved);
    }
    if (c.keptModules == 0) {
        EXPECT_EQ(plan.GetPanelCount(), 0);
        return;
    }
    ASSERT_EQ(plan.GetPanelCount(), 1);
    const TF_Panel& kept = *plan.GetPanel(0);
    EXPECT_EQ(kept.maisu, c.keptModules);
    const TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    for (const TPlanModule& cell : kept.cells) {
        if (cell.IsUsed()) {
            // The module's corners on the plan lie on the face's outline.
            for (int k = 0; k < cell.plan_plate->GetPointCount(); ++k) {
                const TPoint3& p = cell.plan_plate->GetViewPoint(k);
                EXPECT_GE(face.outline->ContainsWithMargin(p.x, p.y), 0) << p.x << " " << p.y;
            }
        }
    }
    EXPECT_EQ(kept.cells[0].link, 7);
    // Nothing more goes a second time.
    EXPECT_TRUE(DropModulesOffFaces(plan).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleFit,
    ::testing::Values(
        // 0.5 + 11 x 1 m ends at 11.5 m: all on the face.
        TCase{"ElevenFit", 11, 0.0, 0, 11, 0, 0},
        // The 12th and 13th end at 12.5 and 13.5 m, past the gable end.
        TCase{"TwoPastTheEnd", 13, 0.0, 0, 11, 0, 2},
        // Moved 0.6 m: the last of 11 ends at 12.1 m.
        TCase{"OneAcrossTheEdge", 11, 0.6, 0, 10, 0, 1},
        // Wholly past the end: the array goes.
        TCase{"AllOff", 3, 20.0, 0, 0, 0, 3},
        // On a face the roof no longer has.
        TCase{"FaceGone", 4, 0.0, 5, 0, TModulesOffFace::kGone, 4}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace roofplan_ui_modulefit_test_file
