// The roof house's main roof turned from gable to hip and back in the
// roof-plan editor, opened from the house dialog: only the modules that lie
// wholly on their face stay, the editor says how many went from which face,
// Undo brings back the roof, the modules and their wiring, and the document's
// arrays follow the plan when the dialog closes.
#include "app/batchrunner.h"
#include "app/calccommands.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "geometry/tests/support/polygonoracle.h"
#include "iv/yieldruncheck.h"
#include "document/cadmanager.h"
#include "document/documentdialogs.h"
#include "document/kage.h"
#include "equipment/moduledatabase.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/build.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/section.h"
#include "model/setubi.h"
#include "objectdialogs/houseentries.h"
#include "objectdialogs/planarrays.h"
#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/moduleplace.h"
#include "roofplan/shogai.h"
#include "roofplan/yane.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/planinputs.h"
#include "yield/headlessrundisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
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
    int triangles_ = 0;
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


// The used modules of the plan by the number of their face.
std::map<int32_t, int> ModulesByFace(const TFusezu& plan) {
    std::map<int32_t, int> byFace;
    for (const TF_Panel* array : plan.GetPanelList()) {
        for (const TPlanModule& cell : array->cells) {
            if (cell.IsUsed()) {
                byFace[array->face_index]++;
            }
        }
    }
    return byFace;
}

// The modules of a plan whose outline on the plan, once their array stands on
// the face of the same number of the roof, lies wholly within that face's
// outline on the plan (corners within it, the centre inside), by face.
std::map<int32_t, int> ModulesWithinTheirFace(TFusezu plan, const TYane& roof) {
    std::map<int32_t, int> within;
    for (TF_Panel* array : plan.GetPanelList()) {
        TYanemen* face = const_cast<TYanemen*>(roof.GetYanemen(array->face_index));
        if (!face || !face->outline) {
            continue;
        }
        array->SetFace(face);
        for (const TPlanModule& cell : array->cells) {
            if (!cell.IsUsed() || !cell.plan_plate) {
                continue;
            }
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
            if (inside && face->outline->ContainsWithMargin(cx, cy) >= 1) {
                within[array->face_index]++;
            }
        }
    }
    return within;
}

// The cosine of a face's own pitch from its outline in 3D (Newell's normal).
double CosineOfPitch(const Tplate& outline) {
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;
    const int n = outline.GetPointCount();
    for (int k = 0; k < n; ++k) {
        const TPoint3& a = outline.GetViewPoint(k);
        const TPoint3& b = outline.GetViewPoint((k + 1) % n);
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    return std::fabs(nz) / std::sqrt(nx * nx + ny * ny + nz * nz);
}

// The main roof turned to a hip whose ends (40 degrees) are steeper than its
// long slopes (30), every face filled by the automatic layout, then its ends
// made steeper still (50 degrees): the refit keeps on each face exactly the
// modules that, laid on the face as it now is, lie within it on the plan,
// and each kept module's cell is seen from above its own face: its area on
// the plan is the cell's times the cosine of that face's pitch, read from
// the face's outline in 3D.
TEST_F(RoofShapeFit, TheRefitOfAHipWithSteeperEndsJudgesEachFaceByItsOwnPitch) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        double ends = 40.0 * kDegree;
        editor.OnEditRoofShape = [&](const THouse& from, bool, THouse& to, std::string& caption) {
            to = from;
            to.SetRoofShape(HUS_YOSEMUNE);
            to.SetRoofTiltLeft(ends);
            to.SetRoofTiltRight(ends);
            caption = "shape";
            return true;
        };
        EXPECT_TRUE(editor.EditRoofShape(false));
        EXPECT_TRUE(editor.AutoPlaceModules());
        const TFusezu laid = editor.Plan();
        const TYane* roof = laid.GetYane(0);
        // Modules on the steep ends as on the long slopes.
        std::vector<int32_t> steepFaces;
        for (const auto& [face, modules] : ModulesByFace(laid)) {
            const TYanemen* f = roof->GetYanemen(face);
            if (f && std::fabs(f->tilt - ends) < 1e-6 && modules > 0) {
                steepFaces.push_back(face);
            }
        }
        EXPECT_EQ(steepFaces.size(), 2u);

        ends = 50.0 * kDegree;
        EXPECT_TRUE(editor.EditRoofShape(false));
        const TFusezu& refitted = editor.Plan();
        const TYane& now = *refitted.GetYane(0);
        const std::map<int32_t, int> expected = ModulesWithinTheirFace(laid, now);
        EXPECT_EQ(ModulesByFace(refitted), expected);
        EXPECT_EQ(Survey(refitted).off, 0);
        // The steeper ends shrink on the plan and keep part of their modules.
        for (const int32_t end : steepFaces) {
            EXPECT_GT(expected.count(end) ? expected.at(end) : 0, 0) << end;
            EXPECT_LT(expected.count(end) ? expected.at(end) : 0, ModulesByFace(laid)[end]) << end;
        }
        for (const TF_Panel* array : refitted.GetPanelList()) {
            const TYanemen* face = now.GetYanemen(array->face_index);
            if (!face) {
                ADD_FAILURE() << "an array on no face";
                continue;
            }
            const double cosine = CosineOfPitch(*face->outline);
            const double cellArea =
                (array->mdl_xw + array->pitch_LR) * (array->mdl_yw + array->pitch_UD);
            for (const TPlanModule& cell : array->cells) {
                if (!cell.IsUsed()) {
                    continue;
                }
                double twiceArea = 0.0;
                const int n = cell.plan_plate->GetPointCount();
                for (int k = 0; k < n; ++k) {
                    const TPoint3& a = cell.plan_plate->GetViewPoint(k);
                    const TPoint3& b = cell.plan_plate->GetViewPoint((k + 1) % n);
                    twiceArea += a.x * b.y - b.x * a.y;
                }
                EXPECT_NEAR(std::fabs(twiceArea) / 2.0, cellArea * cosine, 1e-6)
                    << "face " << array->face_index;
            }
        }
        return true;
    }));
}

// ---- the module rule on the roof house ----

TestSupport::TOracleShape OracleOf(const Tplate& plate) {
    TestSupport::TOracleRing ring;
    for (int k = 0; k < plate.GetPointCount(); ++k) {
        ring.push_back({plate.GetViewPoint(k).x, plate.GetViewPoint(k).y});
    }
    ring.push_back(ring.front());
    return TestSupport::TOracleShape::CorrectedPolygon(ring);
}

TPoint2 MiddleOf(const Tplate& plate) {
    return TPoint2((plate.GetMinX() + plate.GetMaxX()) / 2.0,
                   (plate.GetMinY() + plate.GetMaxY()) / 2.0);
}

long FacingOf(const TYanemen& face) {
    return std::lround(face.azimuth * 180.0 / 3.14159265358979323846);
}

// The used modules on the plan whose outline shares more than a square
// centimetre with the item's outline on the plan, by the polygon oracle.
int ModulesUnder(const TFusezu& plan, const Tplate& item) {
    const TestSupport::TOracleShape covered = OracleOf(item);
    int under = 0;
    for (const TF_Panel* array : plan.GetPanelList()) {
        for (const TPlanModule& cell : array->cells) {
            if (cell.IsUsed() && cell.plan_plate &&
                TestSupport::Intersection(OracleOf(*cell.plan_plate), covered).Area() > 1e-4) {
                ++under;
            }
        }
    }
    return under;
}

// The modules the plan draws in the colour of "not placeable", face by face,
// read from a recording of each array's drawing.
std::map<int32_t, int> DrawnNotPlaceable(const TFusezu& plan) {
    std::map<int32_t, int> drawn;
    const TYane* roof = plan.GetYane(0);
    for (const TF_Panel* array : plan.GetPanelList()) {
        const TYanemen* face = roof ? roof->GetYanemen(array->face_index) : nullptr;
        if (!face) {
            continue;
        }
        TRecordingCanvasBackend backend;
        TDvkCanvas canvas;
        canvas.SetHandle(&backend);
        canvas.SetTransform(20.0, -20.0, 20.0, -20.0, 0, 0, 1200, 1000);
        array->Draw(canvas, 20.0, false, -1, face->GetPanelFace(), false, -1);
        for (const TCanvasCall& call : backend.Of(TCanvasCall::Polygon)) {
            if (call.brush.Style == bsSolid && call.brush.Color == 0x0000FF) {
                drawn[array->face_index] += array->type == 0 ? 1 : array->maisu;
            }
        }
    }
    return drawn;
}

class ModuleRule : public RoofShapeFit {
protected:
    std::string HostName() {
        const THouse& house = *Document().GetCadManager().Houses.at(0);
        return house.Name.empty() ? house.GetDefaultName() : house.Name;
    }
    std::vector<RunCheck::TFinding> Check() {
        return RunCheck::CheckYieldRun(core_.RunCheckSubject(), RunCheck::TStage::Design);
    }
    // The command file's run of the saved document: false with the failed
    // line's message when refused.
    bool RunBatch(const std::string& commands) {
        const std::string path = Work("moved.vsm");
        // The bundled weather, as the program folder provides it.
        Tsetubi site = Document().GetSetubi();
        site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
        Document().SetSetubi(site);
        core_.SetDocumentPath(path);
        EXPECT_TRUE(core_.SaveDocument());
        std::FILE* progress = std::tmpfile();
        THeadlessRunDisplay display(progress);
        App::TBatchRunner runner(core_);
        App::WireYieldCommands(runner, core_, display);
        Put(Work("run.txt"), "OpenVsm " + path + "\n" + commands);
        const bool ran = runner.RunFile(Work("run.txt"));
        std::fclose(progress);
        return ran;
    }
};

// The user drags the dormer onto the south array and puts a chimney on a
// module of the wing's: the plan draws the modules under them in the colour
// of "not placeable", and the editor's OK, the window's Calculate and the
// command file's Calculation each refuse with the house, the face and the
// number of modules under the items (counted by the polygon oracle).
TEST_F(ModuleRule, ModulesUnderADormerOrAChimneyRefuseTheRunEverywhere) {
    const auto& texts = Translation::Texts().Fusezu;
    int underDormer = 0;
    int underChimney = 0;
    int32_t southFace = -1;
    int32_t wingFace = -1;
    std::size_t shown = 0;
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        TFusezu& plan = editor.Plan();
        const TYane* roof = plan.GetYane(0);
        const TF_Panel* south = nullptr;
        const TF_Panel* wing = nullptr;
        for (const TF_Panel* array : plan.GetPanelList()) {
            const long facing = FacingOf(*roof->GetYanemen(array->face_index));
            (facing == 0 ? south : wing) = array;
        }
        if (!south || !wing) {
            ADD_FAILURE() << "the sample's two arrays";
            return false;
        }
        southFace = south->face_index;
        wingFace = wing->face_index;
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (const TPlanModule& cell : south->cells) {
            if (cell.IsUsed()) {
                x1 = std::min(x1, cell.plan_plate->GetMinX());
                y1 = std::min(y1, cell.plan_plate->GetMinY());
                x2 = std::max(x2, cell.plan_plate->GetMaxX());
                y2 = std::max(y2, cell.plan_plate->GetMaxY());
            }
        }
        TDemado& dormer = *plan.GetDemadoList().at(0);
        const TPoint2 from = MiddleOf(*dormer.FootprintPlanPlate);
        // The user's drag: a press picks the dormer, a second press on it
        // takes it, and it is let go over the middle of the south array.
        plan.info.disp_module = false;
        editor.SetViewSize(1000, 800);
        const TPoint down = editor.PlanToScreen(from);
        const TPoint up = editor.PlanToScreen(TPoint2((x1 + x2) / 2.0, (y1 + y2) / 2.0));
        editor.MouseDown(TFszEditor::kLeftButton, down.x, down.y);
        editor.MouseUp(TFszEditor::kLeftButton, down.x, down.y);
        EXPECT_EQ(editor.pick.Mode, TPlanCommandState::kDormer);
        editor.MouseDown(TFszEditor::kLeftButton, down.x, down.y);
        editor.MouseMove(TFszEditor::kLeftButton, up.x, up.y);
        editor.MouseUp(TFszEditor::kLeftButton, up.x, up.y);
        EXPECT_GT(MiddleOf(*plan.GetDemadoList().at(0)->FootprintPlanPlate).x, x1);
        editor.ClearPick();
        plan.info.disp_module = true;
        const TPoint2 module = MiddleOf(*wing->cells[0].plan_plate);
        EXPECT_TRUE(editor.AddChimney({module.x - 0.3, module.y - 0.3},
                                      {module.x + 0.3, module.y + 0.3}));
        underDormer = ModulesUnder(plan, *plan.GetDemadoList().at(0)->OutlinePlanPlate);
        underChimney = ModulesUnder(plan, *plan.GetEntotuList().back()->PlanPlate);
        // Every module under an item is drawn as not placeable.
        const std::map<int32_t, int> drawn = DrawnNotPlaceable(plan);
        EXPECT_GE(drawn.count(southFace) ? drawn.at(southFace) : 0, underDormer);
        EXPECT_GE(drawn.count(wingFace) ? drawn.at(wingFace) : 0, underChimney);
        shown = Messages().size();
        return true;
    }));
    EXPECT_GE(underDormer, 4);
    EXPECT_EQ(underChimney, 1);
    std::vector<std::pair<int32_t, int>> lines = {{southFace, underDormer}, {wingFace, underChimney}};
    std::sort(lines.begin(), lines.end());
    std::string expected;
    for (const auto& [face, count] : lines) {
        expected += (expected.empty() ? "" : "\n") +
                    Localisation::FormatText(texts.msg_ModulesCannotRun, HostName(), face + 1, count);
    }
    // The editor's OK said it.
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_EQ(Messages().back(), expected);

    // The check refuses it, before any period is asked.
    const std::vector<RunCheck::TFinding> findings = Check();
    const RunCheck::TFinding* refusal = RunCheck::FindRefusal(findings);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->Rule, RunCheck::TRule::ModulePlacement);
    EXPECT_EQ(refusal->Text, expected);

    // The window: Calculate shows the refusal and runs nothing.
    App::TCalcCommands commands(core_);
    EXPECT_FALSE(commands.PowerCalc());
    EXPECT_EQ(Messages().back(), expected);
    EXPECT_TRUE(core_.GetWatt().results.empty());

    // Batch mode: the command fails with the same words.
    EXPECT_FALSE(RunBatch("Calculation\n"));
    EXPECT_NE(Messages().back().find(expected), std::string::npos) << Messages().back();
    EXPECT_TRUE(core_.GetWatt().results.empty());
}

// A chimney put on a module of the wing's refuses the run on every kind of
// object whose roof plan carries modules and items: the house, a building
// and a PV installation section holding the same plan in plan input, each
// named as the host (the house's plan off for the other two).
TEST_F(ModuleRule, AModuleUnderAChimneyRefusesTheRunOnEveryHostKind) {
    const struct {
        const char* name;
        int kind;
    } hosts[] = {{"a house", CAD_HOUSE}, {"a building", CAD_BUILDING}, {"a section", CAD_SECTION}};
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.name);
        ASSERT_TRUE(core_.OpenDocumentFile(kRoofHouse));
        ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
            TFusezu& plan = editor.Plan();
            const TYane* roof = plan.GetYane(0);
            for (const TF_Panel* array : plan.GetPanelList()) {
                if (FacingOf(*roof->GetYanemen(array->face_index)) != 0) {
                    const TPoint2 module = MiddleOf(*array->cells[0].plan_plate);
                    EXPECT_TRUE(editor.AddChimney({module.x - 0.3, module.y - 0.3},
                                                  {module.x + 0.3, module.y + 0.3}));
                }
            }
            return true;
        }));
        THouse& house = const_cast<THouse&>(*Document().GetCadManager().Houses.at(0));
        std::string name = HostName();
        TFusezu* plan = &house.Plan;
        if (host.kind == CAD_BUILDING) {
            Tbuild building;
            building.SetDefaultShape();
            building.Name = name = "Annex";
            building.PlanChecked = true;
            building.Plan = house.Plan;
            Document().AddObject(&building);
        } else if (host.kind == CAD_SECTION) {
            Cad::TSection section;
            section.SetDefaultShape();
            section.Name = name = "Field";
            section.SetPlanInput(true);
            section.SetPlan(house.Plan);
            Document().AddObject(&section);
        }
        if (host.kind != CAD_HOUSE) {
            house.IsPlanMode = false;
            Tbuttai* added = Document().GetObject(Document().GetObjectCount() - 1);
            ASSERT_EQ(added->GetCadType(), host.kind);
            ASSERT_EQ(added->Name, name);
            plan = host.kind == CAD_BUILDING ? &static_cast<Tbuild*>(added)->Plan
                                             : &static_cast<Cad::TSection*>(added)->GetPlan();
        }
        const std::vector<TFaceModulePlaces> places = SurveyModulePlaces(*plan);
        const std::string expected = ModulesCannotRunText(name, places);
        ASSERT_FALSE(expected.empty());
        const std::optional<RunCheck::TFinding> finding =
            RunCheck::CheckYieldRule(core_.RunCheckSubject(), RunCheck::TRule::ModulePlacement);
        ASSERT_TRUE(finding.has_value());
        EXPECT_EQ(finding->Verdict, RunCheck::TVerdict::Refuse);
        EXPECT_EQ(finding->Text, expected);
    }
}

// A module left in the margin around a chimney may run: the window asks
// (No leaves the run unstarted) and the command file warns with the same
// words and runs its day.
TEST_F(ModuleRule, AModuleInAMarginAsksInTheWindowAndWarnsInBatchMode) {
    const auto& texts = Translation::Texts().Fusezu;
    int32_t southFace = -1;
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        TFusezu& plan = editor.Plan();
        const TYane* roof = plan.GetYane(0);
        for (const TF_Panel* array : plan.GetPanelList()) {
            if (FacingOf(*roof->GetYanemen(array->face_index)) != 0) {
                continue;
            }
            southFace = array->face_index;
            // The module of the array furthest west, lowest: a chimney 5 cm
            // west of it, so that its margin (26 cm) reaches the module.
            const TPlanModule* west = nullptr;
            for (const TPlanModule& cell : array->cells) {
                if (cell.IsUsed() &&
                    (!west || cell.plan_plate->GetMinX() < west->plan_plate->GetMinX() - 1e-6 ||
                     (std::fabs(cell.plan_plate->GetMinX() - west->plan_plate->GetMinX()) < 1e-6 &&
                      cell.plan_plate->GetMinY() < west->plan_plate->GetMinY()))) {
                    west = &cell;
                }
            }
            const Tplate& p = *west->plan_plate;
            const double y = (p.GetMinY() + p.GetMaxY()) / 2.0;
            EXPECT_TRUE(editor.AddChimney({p.GetMinX() - 0.45, y - 0.2}, {p.GetMinX() - 0.05, y + 0.2}));
        }
        return true;
    }));
    ASSERT_GE(southFace, 0);
    const std::vector<RunCheck::TFinding> findings = Check();
    ASSERT_EQ(RunCheck::FindRefusal(findings), nullptr);
    ASSERT_EQ(findings.size(), 1u);
    const RunCheck::TFinding& asked = findings[0];
    EXPECT_EQ(asked.Rule, RunCheck::TRule::ModulePlacement);
    EXPECT_EQ(asked.Verdict, RunCheck::TVerdict::Ask);
    const std::string expected =
        Localisation::FormatText(texts.msg_ModulesInMargin, HostName(), southFace + 1, 1);
    EXPECT_EQ(asked.Text, expected);

    App::TCalcCommands commands(core_);
    sink_.Answer(Message::mrNo);
    const std::size_t before = Messages().size();
    EXPECT_FALSE(commands.PowerCalc());
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), expected + "\n" + texts.msg_ModulesInMarginRun);
    EXPECT_TRUE(core_.GetWatt().results.empty());

    // Batch mode: the warning, then the day's run.
    const std::size_t beforeBatch = Messages().size();
    const bool ran = RunBatch("CalcSpecificDay 20130621\n");
    ASSERT_TRUE(ran) << (Messages().size() > beforeBatch ? Messages().back() : "no message");
    const std::vector<std::string> all = Messages();
    const std::vector<std::string> shown(all.begin() + static_cast<long>(beforeBatch), all.end());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), expected), 1);
    EXPECT_EQ(core_.GetWatt().results.size(), 144u);
}

// The roof house's main roof and wing each turned gable -> hip -> pyramid:
// after every turn the modules the plan draws as not placeable are, face by
// face, those the check before a run refuses or asks about, the hip ends' and
// the pyramid's three-cornered faces among them.
// A chimney put on the gable's south face by its east end, then the main
// roof turned to a hip: the new hip lines run under the sample's dormer and
// the chimney, and the automatic layout fills every face. An item is judged
// on every face its footprint reaches: no module laid shares more than a
// square centimetre with an item on the plan (by the polygon oracle), on
// whichever face it lies.
TEST_F(ModuleRule, AnItemReachingOverAFaceEdgeKeepsModulesOffEveryFaceItCovers) {
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        TFusezu& plan = editor.Plan();
        const auto southFace = [&]() -> const TYanemen* {
            const TYane* roof = plan.GetYane(0);
            for (int i = 0; roof && i < roof->GetYanemenCount(); ++i) {
                if (FacingOf(*roof->GetYanemen(i)) == 0) {
                    return roof->GetYanemen(i);
                }
            }
            return nullptr;
        };
        const TYanemen* south = southFace();
        if (!south) {
            ADD_FAILURE() << "no south face";
            return false;
        }
        const double east = south->outline->GetMaxX();
        const double mid = (south->outline->GetMinY() + south->outline->GetMaxY()) / 2.0;
        const double fromEaves = mid - south->outline->GetMinY();
        EXPECT_TRUE(editor.AddChimney({east - fromEaves - 0.5, mid - 0.5},
                                      {east - fromEaves + 0.5, mid + 0.5}));
        EXPECT_TRUE(Turn(editor, HUS_YOSEMUNE));
        const TYane* roof = plan.GetYane(0);
        // The faces each item's footprint covers, by the oracle.
        const auto facesUnder = [&](const Tplate& item) {
            int faces = 0;
            for (int i = 0; i < roof->GetYanemenCount(); ++i) {
                const TYanemen* face = roof->GetYanemen(i);
                faces += face && face->outline &&
                                 TestSupport::Intersection(OracleOf(*face->outline), OracleOf(item))
                                         .Area() > 1e-4
                             ? 1
                             : 0;
            }
            return faces;
        };
        EXPECT_EQ(facesUnder(*plan.GetDemadoList().at(0)->OutlinePlanPlate), 2)
            << "the dormer across a hip";
        EXPECT_EQ(facesUnder(*plan.GetEntotuList().back()->PlanPlate), 2)
            << "the chimney across a hip";

        EXPECT_TRUE(editor.AutoPlaceModules());
        EXPECT_GE(ModulesByFace(plan).size(), 3u);
        EXPECT_EQ(ModulesUnder(plan, *plan.GetDemadoList().at(0)->OutlinePlanPlate), 0);
        EXPECT_EQ(ModulesUnder(plan, *plan.GetEntotuList().back()->PlanPlate), 0);
        return true;
    }));
}

// The main roof turned to a hip and filled by the automatic layout, then a
// no-install area laid across the hip line between the south face and the
// west end, over modules of both (as a plan made elsewhere may hold it; the
// editor takes no area over a face's edge). The modules under it are those
// whose outline shares more than a square centimetre with it on the plan,
// face by face (by the polygon oracle): the editor's OK says them and the
// check before a run refuses them, on both faces.
TEST_F(ModuleRule, ModulesUnderANoInstallAreaOverAHipLineRefuseTheRunOnBothFaces) {
    const auto& texts = Translation::Texts().Fusezu;
    std::map<int32_t, int> under;
    std::size_t shown = 0;
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        TFusezu& plan = editor.Plan();
        EXPECT_TRUE(Turn(editor, HUS_YOSEMUNE));
        EXPECT_TRUE(editor.AutoPlaceModules());
        const TYane* roof = plan.GetYane(0);
        const TYanemen* south = nullptr;
        const TYanemen* west = nullptr;
        for (int i = 0; i < roof->GetYanemenCount(); ++i) {
            const TYanemen* face = roof->GetYanemen(i);
            const long facing = FacingOf(*face);
            if (facing == 0 && !south) {
                south = face;
            } else if (facing == 90 && !west) {
                west = face;
            }
        }
        if (!south || !west) {
            ADD_FAILURE() << "no south face or west end";
            return false;
        }
        // The hip line: the vertices the two faces share on the plan.
        std::vector<TPoint2> hip;
        for (int a = 0; a < south->outline->GetPointCount(); ++a) {
            const TPoint3& p = south->outline->GetViewPoint(a);
            for (int b = 0; b < west->outline->GetPointCount(); ++b) {
                const TPoint3& q = west->outline->GetViewPoint(b);
                if (std::hypot(p.x - q.x, p.y - q.y) < 1e-6) {
                    hip.emplace_back(p.x, p.y);
                }
            }
        }
        if (hip.size() != 2u) {
            ADD_FAILURE() << "the hip line of the south face and the west end";
            return false;
        }
        // The area spans the modules of either face nearest the hip line's
        // middle, 0.3 m inside their outer sides.
        const TPoint2 m((hip[0].x + hip[1].x) / 2.0, (hip[0].y + hip[1].y) / 2.0);
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (const TYanemen* face : {south, west}) {
            const Tplate* nearest = nullptr;
            for (const TF_Panel* array : plan.GetPanelList()) {
                for (const TPlanModule& cell : array->cells) {
                    if (!cell.IsUsed() || !cell.plan_plate || array->face_index != face->number) {
                        continue;
                    }
                    const TPoint2 c = MiddleOf(*cell.plan_plate);
                    if (!nearest || std::hypot(c.x - m.x, c.y - m.y) <
                                        std::hypot(MiddleOf(*nearest).x - m.x,
                                                   MiddleOf(*nearest).y - m.y)) {
                        nearest = cell.plan_plate.get();
                    }
                }
            }
            if (!nearest) {
                ADD_FAILURE() << "no module on face " << face->number;
                return false;
            }
            x1 = std::min(x1, nearest->GetMinX());
            y1 = std::min(y1, nearest->GetMinY());
            x2 = std::max(x2, nearest->GetMaxX());
            y2 = std::max(y2, nearest->GetMaxY());
        }
        std::vector<TPoint2> points = {{x1 + 0.3, y1 + 0.3}, {x1 + 0.3, y2 - 0.3},
                                       {x2 - 0.3, y2 - 0.3}, {x2 - 0.3, y1 + 0.3},
                                       {x1 + 0.3, y1 + 0.3}};
        auto area = std::make_unique<TShogai>();
        if (!area->Place(points, *south, false)) {
            ADD_FAILURE() << "the area";
            return false;
        }
        const TestSupport::TOracleShape covered = OracleOf(*area->PlanPlate);
        plan.AddItem(std::move(area));
        for (const TF_Panel* array : plan.GetPanelList()) {
            for (const TPlanModule& cell : array->cells) {
                if (cell.IsUsed() && cell.plan_plate &&
                    TestSupport::Intersection(OracleOf(*cell.plan_plate), covered).Area() >
                        1e-4) {
                    ++under[array->face_index];
                }
            }
        }
        shown = Messages().size();
        return true;
    }));
    ASSERT_EQ(under.size(), 2u) << "modules under the area on both faces";
    std::string expected;
    for (const auto& [face, count] : under) {
        expected += (expected.empty() ? "" : "\n") +
                    Localisation::FormatText(texts.msg_ModulesCannotRun, HostName(), face + 1, count);
    }
    // The editor's OK said it (among the shape's removal and its unwiring).
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::count(all.begin() + static_cast<long>(shown), all.end(), expected), 1);

    // The check before a run refuses it (its rule alone: the shape's removal
    // leaves the wiring to be made again first, which the window and the
    // command file refuse before it).
    const std::optional<RunCheck::TFinding> finding =
        RunCheck::CheckYieldRule(core_.RunCheckSubject(), RunCheck::TRule::ModulePlacement);
    ASSERT_TRUE(finding.has_value());
    EXPECT_EQ(finding->Verdict, RunCheck::TVerdict::Refuse);
    EXPECT_EQ(finding->Text, expected);
}

TEST_F(ModuleRule, TheDrawingAndTheCheckAgreeAfterEveryRoofShape) {
    int turns = 0;
    int judgedTurns = 0;
    for (const bool wing : {false, true}) {
        // Each roof turned from the sample as it is saved.
        ASSERT_TRUE(core_.OpenDocumentFile(kRoofHouse));
        for (const int32_t shape : {HUS_YOSEMUNE, HUS_HOGYO}) {
            SCOPED_TRACE(std::string(wing ? "wing " : "main roof ") + std::to_string(shape));
            ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
                editor.OnEditRoofShape = [&](const THouse& from, bool subRoof, THouse& to,
                                             std::string& caption) {
                    to = from;
                    if (subRoof) {
                        to.Plan.SetSubRoofShape(shape);
                    } else {
                        to.SetRoofShape(shape);
                    }
                    caption = "shape";
                    return true;
                };
                EXPECT_TRUE(editor.EditRoofShape(wing));
                return true;
            }));
            ++turns;
            THouse& house = const_cast<THouse&>(*Document().GetCadManager().Houses.at(0));
            const std::vector<TFaceModulePlaces> places = SurveyModulePlaces(house.Plan);
            std::map<int32_t, int> judged;
            for (const TFaceModulePlaces& entry : places) {
                judged[entry.face] = entry.cannotRun + entry.margin;
            }
            EXPECT_EQ(DrawnNotPlaceable(house.Plan), judged);
            // Every module the dormer covers on the plan, on whichever face
            // (by the oracle), is among those that cannot run.
            int cannotRun = 0;
            for (const TFaceModulePlaces& entry : places) {
                cannotRun += entry.cannotRun;
            }
            EXPECT_GE(cannotRun,
                      ModulesUnder(house.Plan, *house.Plan.GetDemadoList().at(0)->OutlinePlanPlate));
            // The check says the same numbers (its rule alone: a shape that
            // took modules away leaves the wiring to be made again first).
            const std::optional<RunCheck::TFinding> finding =
                RunCheck::CheckYieldRule(core_.RunCheckSubject(), RunCheck::TRule::ModulePlacement);
            const std::string refused = ModulesCannotRunText(HostName(), places);
            const std::string margin = ModulesInMarginText(HostName(), places);
            EXPECT_EQ(finding ? finding->Text : "", !refused.empty() ? refused : margin);
            if (finding) {
                EXPECT_EQ(finding->Verdict, refused.empty() ? RunCheck::TVerdict::Ask
                                                            : RunCheck::TVerdict::Refuse);
                ++judgedTurns;
            }
            // Three-cornered faces with modules are judged too.
            const TYane* roof = house.Plan.GetYane(0);
            for (const TF_Panel* array : house.Plan.GetPanelList()) {
                const TYanemen* face = roof->GetYanemen(array->face_index);
                if (face && face->outline && face->outline->GetPointCount() == 3) {
                    ++triangles_;
                }
            }
        }
    }
    EXPECT_EQ(turns, 4);
    // The main roof's pyramid brings the dormer over three modules of its
    // face 3, which cannot run; the wing's pyramid leaves two modules of its
    // west face in the margin.
    EXPECT_EQ(judgedTurns, 2);
    EXPECT_GT(triangles_, 0) << "modules on a three-cornered face";
}

// The roof house's main north face has the wing's two valleys cut into it:
// its outline on the plan runs (0, 11), (4, 7), (8, 11). A dormer, a chimney
// or a no-install area whose corners all lie on that face but whose sides
// pass over the valleys' meeting point onto the wing is refused saying so,
// and nothing is added; the same shapes below the cut are added to the face.
TEST_F(ModuleRule, AnItemWhoseSidesLeaveAFaceWithAValleyCutIntoItIsRefused) {
    const auto& texts = Translation::Texts().Fusezu;
    struct TCase {
        const char* name;
        int32_t kind;
        double y1, y2; // the item spans x 0.5..7.5
        std::string said; // empty: added
    };
    const TCase cases[] = {
        {"chimney over the cut", TPlanCommandState::kChimney, 7.5, 8.0,
         texts.msg_ChimneyOverFaceEdge},
        {"dormer over the cut", TPlanCommandState::kDormer, 7.5, 8.0, texts.msg_DormerOverFaceEdge},
        {"area over the cut", TPlanCommandState::kNoInstallArea, 7.5, 8.0,
         texts.msg_AreaOverFaceEdge},
        {"chimney below the cut", TPlanCommandState::kChimney, 6.0, 6.5, ""},
        {"area below the cut", TPlanCommandState::kNoInstallArea, 6.0, 6.5, ""},
    };
    ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
        TFusezu& plan = editor.Plan();
        const TYane* roof = plan.GetYane(0);
        int32_t cut = -1;
        for (int i = 0; i < roof->GetYanemenCount(); ++i) {
            const Tplate& outline = *roof->GetYanemen(i)->outline;
            for (int k = 0; k < outline.GetPointCount(); ++k) {
                const TPoint3& p = outline.GetViewPoint(k);
                if (outline.GetPointCount() == 6 && std::hypot(p.x - 4.0, p.y - 7.0) < 1e-6) {
                    cut = i;
                }
            }
        }
        if (cut < 0) {
            ADD_FAILURE() << "the face with the valleys cut into it";
            return false;
        }
        const TYanemen& face = *roof->GetYanemen(cut);
        // Clicks land on the plan points they aim at.
        plan.info.pull_grid = false;
        plan.info.pull_line = false;
        plan.info.snap_mode |= INT32_MIN;
        plan.info.choko = false;
        editor.SetViewSize(1000, 800);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Every corner lies on the face.
            for (const TPoint2 p : {TPoint2(0.5, c.y1), TPoint2(0.5, c.y2), TPoint2(7.5, c.y2),
                                    TPoint2(7.5, c.y1)}) {
                EXPECT_GE(face.outline->ContainsWithMargin(p), 0);
            }
            const int dormers = editor.GetDormerCount();
            const int chimneys = editor.GetChimneyCount();
            const int areas = editor.GetNoInstallAreaCount();
            const std::size_t before = Messages().size();
            bool added = false;
            if (c.kind == TPlanCommandState::kNoInstallArea) {
                // Drawn by clicks, the first corner again closing it.
                editor.SetInputMode(TPlanCommandState::kNoInstallArea);
                for (const TPoint2 p : {TPoint2(0.5, c.y1), TPoint2(0.5, c.y2), TPoint2(7.5, c.y2),
                                        TPoint2(7.5, c.y1), TPoint2(0.5, c.y1)}) {
                    const TPoint at = editor.PlanToScreen(p);
                    editor.MouseMove(0, at.x, at.y);
                    editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
                    editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
                }
                editor.SetInputMode(-1);
                added = editor.GetNoInstallAreaCount() > areas;
            } else if (c.kind == TPlanCommandState::kChimney) {
                added = editor.AddChimney({0.5, c.y1}, {7.5, c.y2});
            } else {
                added = editor.AddDormer({0.5, c.y1}, {7.5, c.y2});
            }
            const int more = editor.GetDormerCount() - dormers +
                             editor.GetChimneyCount() - chimneys +
                             editor.GetNoInstallAreaCount() - areas;
            if (c.said.empty()) {
                EXPECT_TRUE(added);
                EXPECT_EQ(more, 1);
                EXPECT_EQ(Messages().size(), before);
                const TPlanItem* item = plan.items.back();
                EXPECT_EQ(item->face_index, cut);
            } else {
                EXPECT_FALSE(added);
                EXPECT_EQ(more, 0);
                EXPECT_EQ(Messages().size(), before + 1);
                EXPECT_EQ(Messages().size() > before ? Messages().back() : "", c.said);
            }
        }
        return true;
    }));
}

// An item whose side lies exactly on a module's side does not stand over
// it; one reaching a centimetre onto it does. On the gable's south face the
// westmost low module of the array gets a chimney, a dormer or a no-install
// area west of it, flush with its west side or a centimetre over it; on the
// roof turned to a hip and laid out, a no-install area standing on the face
// beyond the west end's hip reaches over it to a module of the west end, flush with its
// east side or a centimetre over it. The modules under the item are, face by
// face, those sharing more than a square centimetre with it on the plan (the
// polygon oracle): the check before a run refuses exactly those, the plan
// draws them as not placeable, and a module only touching a no-install area
// is neither refused nor asked about (an area keeps no margin).
TEST_F(ModuleRule, AModuleOnlyTouchingAnItemsSideIsNotUnderIt) {
    const auto& texts = Translation::Texts().Fusezu;
    struct TCase {
        const char* name;
        int32_t kind;
        bool hip;
        double over; // how far the item reaches onto the module, m
    };
    const TCase cases[] = {
        {"chimney flush", TPlanCommandState::kChimney, false, 0.0},
        {"chimney over", TPlanCommandState::kChimney, false, 0.01},
        {"dormer flush", TPlanCommandState::kDormer, false, 0.0},
        {"dormer over", TPlanCommandState::kDormer, false, 0.01},
        {"area flush", TPlanCommandState::kNoInstallArea, false, 0.0},
        {"area over", TPlanCommandState::kNoInstallArea, false, 0.01},
        {"area over the hip flush", TPlanCommandState::kNoInstallArea, true, 0.0},
        {"area over the hip over", TPlanCommandState::kNoInstallArea, true, 0.01},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(core_.OpenDocumentFile(kRoofHouse));
        std::map<int32_t, int> under;
        std::map<int32_t, int> drawn;
        int32_t touchedFace = -1;
        ASSERT_TRUE(InTheEditor([&](TFszEditor& editor) {
            TFusezu& plan = editor.Plan();
            if (c.hip) {
                EXPECT_TRUE(Turn(editor, HUS_YOSEMUNE));
                EXPECT_TRUE(editor.AutoPlaceModules());
            }
            const TYane* roof = plan.GetYane(0);
            const TYanemen* south = nullptr;
            const TYanemen* west = nullptr;
            for (int i = 0; i < roof->GetYanemenCount(); ++i) {
                const long facing = FacingOf(*roof->GetYanemen(i));
                if (facing == 0 && !south) {
                    south = roof->GetYanemen(i);
                } else if (facing == 90 && !west) {
                    west = roof->GetYanemen(i);
                }
            }
            const TYanemen* touched = c.hip ? west : south;
            if (!south || !touched) {
                ADD_FAILURE() << "no south face or west end";
                return false;
            }
            touchedFace = touched->number;
            // On the gable the westmost, lowest module; on the hip's west end
            // the one furthest east.
            const Tplate* module = nullptr;
            for (const TF_Panel* array : plan.GetPanelList()) {
                if (array->face_index != touched->number) {
                    continue;
                }
                for (const TPlanModule& cell : array->cells) {
                    if (!cell.IsUsed() || !cell.plan_plate) {
                        continue;
                    }
                    const Tplate& p = *cell.plan_plate;
                    const bool better =
                        !module ||
                        (c.hip ? p.GetMaxX() > module->GetMaxX() + 1e-6
                               : p.GetMinX() < module->GetMinX() - 1e-6 ||
                                     (std::fabs(p.GetMinX() - module->GetMinX()) < 1e-6 &&
                                      p.GetMinY() < module->GetMinY()));
                    if (better) {
                        module = &p;
                    }
                }
            }
            if (!module) {
                ADD_FAILURE() << "no module on face " << touched->number;
                return false;
            }
            const double y = (module->GetMinY() + module->GetMaxY()) / 2.0;
            const double half = c.hip ? (module->GetMaxY() - module->GetMinY()) / 2.0 - 0.05 : 0.2;
            // West of the module on the gable, east of it (over the hip) on the hip.
            const double x1 = c.hip ? module->GetMaxX() - c.over : module->GetMinX() - 0.45;
            const double x2 = c.hip ? module->GetMaxX() + 2.0 : module->GetMinX() + c.over;
            plan.info.pull_grid = false;
            plan.info.pull_line = false;
            plan.info.snap_mode |= INT32_MIN;
            plan.info.choko = false;
            const Tplate* footprint = nullptr;
            if (c.kind == TPlanCommandState::kChimney) {
                EXPECT_TRUE(editor.AddChimney({x1, y - half}, {x2, y + half}));
                footprint = plan.GetEntotuList().back()->PlanPlate.get();
            } else if (c.kind == TPlanCommandState::kDormer) {
                EXPECT_TRUE(editor.AddDormer({x1, y - half}, {x2, y + half}));
                footprint = plan.GetDemadoList().back()->OutlinePlanPlate.get();
            } else {
                std::vector<TPoint2> points = {{x1, y - half}, {x1, y + half}, {x2, y + half},
                                               {x2, y - half}, {x1, y - half}};
                // The area stands on the face its far end lies on (beyond
                // the hip on the hip roof), as a plan made elsewhere holds it.
                const TYanemen* host = south;
                for (int i = 0; c.hip && i < roof->GetYanemenCount(); ++i) {
                    const TYanemen* face = roof->GetYanemen(i);
                    if (face != touched && face->outline->ContainsWithMargin(x2 - 0.1, y) > 0) {
                        host = face;
                    }
                }
                auto area = std::make_unique<TShogai>();
                if (!area->Place(points, *host, false)) {
                    ADD_FAILURE() << "the area";
                    return false;
                }
                plan.AddItem(std::move(area));
                footprint = plan.GetShogaiList().back()->PlanPlate.get();
            }
            if (!footprint) {
                ADD_FAILURE() << "the item's footprint";
                return false;
            }
            const TestSupport::TOracleShape covered = OracleOf(*footprint);
            for (const TF_Panel* array : plan.GetPanelList()) {
                for (const TPlanModule& cell : array->cells) {
                    if (cell.IsUsed() && cell.plan_plate &&
                        TestSupport::Intersection(OracleOf(*cell.plan_plate), covered).Area() >
                            1e-4) {
                        ++under[array->face_index];
                    }
                }
            }
            plan.BuildLayoutAreas();
            drawn = DrawnNotPlaceable(plan);
            return true;
        }));
        // The oracle's count of the touched module's face: one when the item
        // reaches onto it, none when flush.
        EXPECT_EQ(under.count(touchedFace) ? under.at(touchedFace) : 0, c.over > 0.0 ? 1 : 0);
        std::string expected;
        for (const auto& [face, count] : under) {
            expected += (expected.empty() ? "" : "\n") +
                        Localisation::FormatText(texts.msg_ModulesCannotRun, HostName(), face + 1,
                                                 count);
        }
        const std::optional<RunCheck::TFinding> finding =
            RunCheck::CheckYieldRule(core_.RunCheckSubject(), RunCheck::TRule::ModulePlacement);
        if (!expected.empty()) {
            ASSERT_TRUE(finding.has_value());
            EXPECT_EQ(finding->Verdict, RunCheck::TVerdict::Refuse);
            EXPECT_EQ(finding->Text, expected);
            if (c.kind == TPlanCommandState::kNoInstallArea) {
                // An area keeps no margin: the modules drawn as not
                // placeable are those under it.
                EXPECT_EQ(drawn, under);
            }
        } else if (c.kind != TPlanCommandState::kNoInstallArea) {
            // Flush with a chimney or a dormer: in its margin, asked about.
            ASSERT_TRUE(finding.has_value());
            EXPECT_EQ(finding->Verdict, RunCheck::TVerdict::Ask) << finding->Text;
        } else {
            // Flush with an area: never refused (a side shared to the last
            // bit may count as touching it, a margin kept free).
            EXPECT_TRUE(!finding.has_value() || finding->Verdict == RunCheck::TVerdict::Ask)
                << finding->Text;
        }
    }
}

} // namespace

} // namespace app_roofshapefit_test_file
