// The roof house's main roof turned from gable to hip and back in the
// roof-plan editor, opened from the house dialog: only the modules that lie
// wholly on their face stay, the editor says how many went from which face,
// Undo brings back the roof, the modules and their wiring, and the document's
// arrays follow the plan when the dialog closes.
#include "app/tests/appfixture.h"
#include "document/cadmanager.h"
#include "document/documentdialogs.h"
#include "document/kage.h"
#include "equipment/moduledatabase.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "objectdialogs/houseentries.h"
#include "objectdialogs/planarrays.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/planinputs.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app_roofshapefit_test_file {

namespace {

using namespace AppTest;

const std::string kRoofHouse = std::string(VSM_DATA_DIR) + "/samples/roofhouse.vsm";

// The used modules of the plan by the facing of their face (azimuth in whole
// degrees), and their links to the 3D arrays in plan order.
struct TPlanModules {
    std::map<long, int> byFacing;
    std::vector<int32_t> links;
    int total = 0;
    // Modules with a corner or their centre off the outline of their face on
    // the plan, or on no face at all.
    int off = 0;
};

TPlanModules Survey(const TFusezu& plan) {
    TPlanModules survey;
    const TYane* roof = plan.GetYane(0);
    for (const TF_Panel* array : plan.GetPanelList()) {
        const TYanemen* face = roof ? roof->GetYanemen(array->face_index) : nullptr;
        for (const TPlanModule& cell : array->cells) {
            if (!cell.IsUsed()) {
                continue;
            }
            ++survey.total;
            survey.links.push_back(cell.link);
            if (!face || !face->outline || !cell.plan_plate) {
                ++survey.off;
                continue;
            }
            survey.byFacing[std::lround(face->azimuth * 180.0 / 3.14159265358979323846)]++;
            double cx = 0.0;
            double cy = 0.0;
            bool inside = true;
            const int n = cell.plan_plate->GetPointCount();
            for (int k = 0; k < n; ++k) {
                const TPoint3& p = cell.plan_plate->GetViewPoint(k);
                cx += p.x / n;
                cy += p.y / n;
                inside = inside && face->outline->ContainsWithMargin(p.x, p.y) >= 0;
            }
            if (!inside || face->outline->ContainsWithMargin(cx, cy) < 1) {
                ++survey.off;
            }
        }
    }
    return survey;
}

class RoofShapeFit : public TAppFixture {
protected:
    RoofShapeFit() {
        core_.FinishInitialising();
        EXPECT_TRUE(core_.OpenDocumentFile(kRoofHouse));
        EXPECT_TRUE(ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false,
                                             core_.ModuleDatabase));
    }
    Tkage& Document() { return *core_.GetDocument(); }
    int DocumentModules() {
        int modules = 0;
        for (unsigned i = 0; i < Document().GetPanelCount(); ++i) {
            modules += Document().GetPanel(i)->GetModuleCount();
        }
        return modules;
    }
    int DocumentWiredModules() {
        int modules = 0;
        for (unsigned i = 0; i < Document().GetPanelCount(); ++i) {
            modules += Document().GetPanel(i)->CountWiredModules();
        }
        return modules;
    }
    // The house dialog on the first house, its roof-plan editor given to
    // `work`, then OK in both.
    bool InTheEditor(const std::function<bool(TFszEditor&)>& work) {
        bool done = false;
        Document().Dialogs.HouseDialog = [&](TObjectDialogArgs& args) {
            ObjectDialogs::THouseEntries entries(args.Document, args.Modules, args.Colors);
            entries.SetIndex(0);
            THouse& house = *entries.Houses().Current();
            done = ObjectDialogs::EditHostPlan(house, args.Modules, [&](THouse& edited) {
                TFszEditor editor(edited, args.Modules,
                                  Cad::Fusezu::GetHouseInputInfo(core_.DefaultPlanSettings,
                                                                 core_.HouseLayoutDefaults,
                                                                 args.Document));
                editor.OnEditRoofShape = [this](const THouse& from, bool, THouse& to,
                                                std::string& caption) {
                    to = from;
                    to.SetRoofShape(shape_);
                    caption = "shape";
                    return true;
                };
                if (!work(editor)) {
                    return false;
                }
                editor.Ok();
                edited = editor.House();
                return true;
            });
            if (!done) {
                return 2;
            }
            entries.Houses().Store();
            entries.ApplyPlanArrays();
            entries.Finish();
            return 1;
        };
        const int result = Document().EditHouse(0, &core_.ColorSetting, &core_.ModuleDatabase);
        Document().Dialogs.HouseDialog = nullptr;
        return done && result == 1;
    }
    bool Turn(TFszEditor& editor, int32_t shape) {
        shape_ = shape;
        return editor.EditRoofShape(false);
    }

    struct TUsaLocale {
        TUsaLocale() { Platform::SetActiveLocale("USA"); }
    } usa_; // the sample site's, before the core builds its document
    App::TApplicationCore core_;
    int32_t shape_ = HUS_KIRITUMA;
};

TEST_F(RoofShapeFit, GableToHipAndBackKeepsOnlyTheModulesOnTheirFaceAndUndoBringsThemBack) {
    ASSERT_EQ(Document().GetCadManager().Houses.size(), 1u);
    const int documentModules = DocumentModules();
    const int wired = DocumentWiredModules();
    ASSERT_GT(wired, 0);
    const auto& texts = Translation::Texts().Fusezu;

    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        const TPlanModules gable = Survey(editor.Plan());
        // The sample: 24 modules on the south face of the main roof, 12 on
        // the wing's west face, every one on its face and wired.
        EXPECT_EQ(gable.total, documentModules);
        EXPECT_EQ(gable.byFacing, (std::map<long, int>{{0, 24}, {90, 12}}));
        EXPECT_EQ(gable.off, 0);
        const std::size_t shown = Messages().size();

        EXPECT_TRUE(Turn(editor, HUS_YOSEMUNE));
        const TPlanModules hip = Survey(editor.Plan());
        // The hips cut the south face's ends: the 8 modules past them go.
        EXPECT_EQ(hip.byFacing, (std::map<long, int>{{0, 16}, {90, 12}}));
        EXPECT_EQ(hip.total, 28);
        EXPECT_EQ(hip.off, 0);
        int southFace = -1;
        for (const TF_Panel* array : editor.Plan().GetPanelList()) {
            const TYanemen* face = editor.Plan().GetYane(0)->GetYanemen(array->face_index);
            if (face && std::fabs(face->azimuth) < 1e-6) {
                southFace = array->face_index;
            }
        }
        EXPECT_GE(southFace, 0);
        EXPECT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), Localisation::FormatText(texts.msg_ModulesOffFace, 8, southFace + 1));

        // Back to the gable: the faces are whole again, the modules gone stay
        // gone and nothing more is said.
        EXPECT_TRUE(Turn(editor, HUS_KIRITUMA));
        const TPlanModules back = Survey(editor.Plan());
        EXPECT_EQ(back.byFacing, hip.byFacing);
        EXPECT_EQ(back.off, 0);
        EXPECT_EQ(Messages().size(), shown + 1);

        // Undo: the hip with its modules, then the gable with all of them and
        // their links to the wired arrays.
        EXPECT_TRUE(editor.UndoSteps(1));
        EXPECT_EQ(editor.House().GetRoofShape(), HUS_YOSEMUNE);
        EXPECT_EQ(Survey(editor.Plan()).byFacing, hip.byFacing);
        EXPECT_TRUE(editor.UndoSteps(1));
        EXPECT_EQ(editor.House().GetRoofShape(), HUS_KIRITUMA);
        const TPlanModules undone = Survey(editor.Plan());
        EXPECT_EQ(undone.byFacing, gable.byFacing);
        EXPECT_EQ(undone.links, gable.links);
        EXPECT_EQ(undone.off, 0);
        return true;
    }));
    // Closed after the undo: the arrays and their wiring as they were.
    EXPECT_EQ(DocumentModules(), documentModules);
    EXPECT_EQ(DocumentWiredModules(), wired);

    // Closed on the hip: the document's arrays hold the 28 modules, and as
    // fewer modules are wired the wiring goes (the wired-sum rule).
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) { return Turn(editor, HUS_YOSEMUNE); }));
    EXPECT_EQ(Document().GetCadManager().Houses.at(0)->GetRoofShape(), HUS_YOSEMUNE);
    EXPECT_EQ(DocumentModules(), 28);
    EXPECT_EQ(DocumentWiredModules(), 0);
    EXPECT_EQ(Survey(Document().GetCadManager().Houses.at(0)->Plan).off, 0);
}

} // namespace

} // namespace app_roofshapefit_test_file
