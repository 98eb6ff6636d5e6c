// Undo and redo over the edits that write the project, each on the sample it
// fits: what a save writes before the edit, after it, after Undo (the bytes
// before) and after Redo (the bytes after), and after Undo a day of yield
// equal to the day before the edit. The dialogs are the program's own, on
// the sample's document and the core's calculators.

#include "app/applicationcore.h"
#include "app/tests/appfixture.h"
#include "app/ui/qtdocumentdialogs.h"
#include "document/documentdialogs.h"
#include "document/kage.h"
#include "electrical/ui/circuitconfigfrm.h"
#include "iv/iv.h"
#include "iv/ui/ivparameterfrm.h"
#include "equipment/moduledatabase.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "objectdialogs/houseentries.h"
#include "objectdialogs/planarrays.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "objectdialogs/ui/zuzibillfrm.h"
#include "objectdialogs/ui/zuzipanelfrm.h"
#include "objectdialogs/ui/zuzitettofrm.h"
#include "objectdialogs/ui/zuzitreefrm.h"
#include "model/cadtype.h"
#include "wizard/calccadwizard.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/planinputs.h"
#include "yield/headlessrundisplay.h"
#include "yield/tests/recorddigest.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace app_ui_undowalk_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;
const std::string kHouse = kData + "/samples/house.vsm";
const std::string kRoofHouse = kData + "/samples/roofhouse.vsm";

// The samples' site lies in the USA: that edition, before the core is built.
struct TUsaLocale {
    TUsaLocale() { Platform::SetActiveLocale("USA"); }
};

std::string RoofplanBytes(const TFusezu& plan) {
    HBINFILE file = BinOpenMemory();
    plan.Write(file);
    std::string bytes(BinMemoryBytes(file));
    BinClose(file);
    return bytes;
}

// Where two images first differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) {
        return {};
    }
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return "differ from byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

class UndoWalk : public TAppFixture {
protected:
    UndoWalk() { core_.FinishInitialising(); }
    ~UndoWalk() override { std::fclose(progress_); }

    void Open(const std::string& path) {
        ASSERT_TRUE(OpenBundledSample(core_, path)) << path;
        App::InstallDocumentDialogs(Document(), core_, nullptr);
    }
    Tkage& Document() { return *core_.GetDocument(); }

    // One day of yield (the summer solstice: the sun on every face), as a
    // digest of its records.
    std::uint64_t DayDigest() {
        core_.GetWatt().shadeWorkers = 2;
        EXPECT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
        return RecordDigest(core_.GetWatt().results);
    }

    // The edit as one step: the bytes before, after, after Undo and after
    // Redo, and the day after Undo. The walk goes on from the state after
    // the edit.
    void Walk(const std::string& name, const std::function<void()>& edit) {
        SCOPED_TRACE(name);
        Tkage& document = Document();
        const std::uint64_t dayBefore = DayDigest();
        const std::string before = core_.DocumentImage();
        ASSERT_FALSE(before.empty());
        const std::size_t steps = document.GetUndoCount();
        edit();
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the edit is one step";
        const std::string after = core_.DocumentImage();
        ASSERT_NE(after, before) << "the edit changed the project";
        document.Undo(1);
        EXPECT_EQ(FirstDifference(core_.DocumentImage(), before), "") << "after Undo";
        document.Redo(1);
        EXPECT_EQ(FirstDifference(core_.DocumentImage(), after), "") << "after Redo";
        document.Undo(1);
        EXPECT_EQ(DayDigest(), dayBefore) << "the day after Undo";
        document.Redo(1);
    }

    // The object dialog that the entry opens, with the act in place of the
    // user, then OK.
    template <class TForm>
    void ObjectDialog(const std::function<int()>& open, const std::function<void(TForm&)>& act) {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TForm*>(modal);
            ASSERT_NE(form, nullptr);
            act(*form);
            form->OKBtn->click();
        }});
        EXPECT_EQ(open(), 1);
        EXPECT_TRUE(chain.Done());
    }
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        leave();
    }

    // The circuit configuration dialog with the act in place of the user,
    // whose sub-windows answer OK.
    void CircuitConfiguration(const std::function<void(TIV_mdl_Kousei_frm&)>& act) {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TIV_mdl_Kousei_frm*>(modal);
            ASSERT_NE(form, nullptr);
            form->ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
            act(*form);
            form->OKBtn->click();
        }});
        EXPECT_EQ(Document().EditCircuitConfiguration(0), 1);
        EXPECT_TRUE(chain.Done());
    }

    // The house dialog on the first house, as its OK applies it: the change
    // on the dialog's copy.
    void EditHouse(const std::function<bool(THouse& house, const Tpv* modules)>& change) {
        Tkage& document = Document();
        document.Dialogs.HouseDialog = [&](TObjectDialogArgs& args) {
            ObjectDialogs::THouseEntries entries(args.Document, args.Modules, args.Colors);
            entries.SetIndex(0);
            if (!change(*entries.Houses().Current(), args.Modules)) {
                return 2;
            }
            entries.Houses().Store();
            entries.ApplyPlanArrays();
            entries.Finish();
            return 1;
        };
        EXPECT_EQ(document.EditHouse(0, &core_.ColorSetting, &core_.ModuleDatabase), 1);
        App::InstallDocumentDialogs(document, core_, nullptr);
    }
    // The roof-plan editor of the first house from its dialog: the act on
    // the editor, then OK.
    void EditRoofPlan(const std::function<void(TFszEditor& editor)>& act) {
        EditHouse([&](THouse& house, const Tpv* modules) {
            return ObjectDialogs::EditHostPlan(house, modules, [&](THouse& edited) {
                TFszEditor editor(edited, modules,
                                  Cad::Fusezu::GetHouseInputInfo(core_.DefaultPlanSettings,
                                                                 core_.HouseLayoutDefaults,
                                                                 Document()));
                act(editor);
                editor.Ok();
                edited = editor.House();
                return true;
            });
        });
    }
    // The roof-shape dialog's OK on the main roof.
    static void ChooseRoofShape(TFszEditor& editor, int32_t shape) {
        editor.OnEditRoofShape = [shape](const THouse& from, bool, THouse& to,
                                         std::string& caption) {
            to = from;
            to.SetRoofShape(shape);
            caption = "shape";
            return true;
        };
        ASSERT_TRUE(editor.EditRoofShape(false));
    }
    // The face of every module array of the first house's plan.
    std::vector<int> ArrayFaces() {
        std::vector<int> faces;
        for (const TF_Panel* array : Document().GetCadManager().Houses.at(0)->Plan.GetPanelList()) {
            faces.push_back(array->face_index);
        }
        return faces;
    }

    TUsaLocale locale_;
    App::TApplicationCore core_;
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
};

// The circuit configuration of the roof house: the parallel count typed and
// every array wired again, then the inverter setting alone. Each OK is one
// step holding the cells, the sizes, the system tree, the picks, the boosters
// and the inverter records.
TEST_F(UndoWalk, TheCircuitConfigurationIsOneStepOfAllItWrites) {
    Open(kRoofHouse);
    Walk("parallel 5, every array wired", [&] {
        CircuitConfiguration([](TIV_mdl_Kousei_frm& form) {
            form.IV_para_edt->setText(QStringLiteral("5"));
            form.IV_siri_para_edtExit(2);
            form.IV_Kessen_AUTO_btnClick();
        });
        EXPECT_EQ(core_.GetIV().StringCount, 5);
        EXPECT_EQ(Document().GetUndoNames().front(), "電気回路構成");
    });
    Walk("the inverter setting alone", [&] {
        ASSERT_TRUE(core_.GetWatt().useInverterModels);
        CircuitConfiguration([](TIV_mdl_Kousei_frm& form) { form.RBtn_Simple->click(); });
        EXPECT_FALSE(core_.GetWatt().useInverterModels);
    });
    // The I-V parameter dialog writes the calculator itself: its step holds it.
    Walk("the bypass diodes", [&] {
        const int32_t diodes = core_.GetIV().UseBypassDiode;
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TIV_Parameter_frm*>(modal);
            ASSERT_NE(form, nullptr);
            form->IV_bipas_chk->click();
            form->OKBtn->click();
        }});
        EXPECT_EQ(Document().EditIVParameters(&core_.ModuleDatabase), 1);
        EXPECT_TRUE(chain.Done());
        EXPECT_NE(core_.GetIV().UseBypassDiode, diodes);
    });
}

// The roof-plan editor's roof shape, gable to hip to pyramid to shed: each
// OK one step of the house dialog; inside the editor, the shape undone gives
// the house back and redone puts every array on the face it went to.
TEST_F(UndoWalk, TheRoofShapesOfTheRoofPlanEditor) {
    Open(kRoofHouse);
    for (const int32_t shape : {HUS_YOSEMUNE, HUS_HOGYO, HUS_KATANAGARE}) {
        SCOPED_TRACE(shape);
        Walk("roof shape", [&] {
            const bool wired = Document().GetPanel(0)->HasWiredModules();
            const std::size_t told = Messages().size();
            EditRoofPlan([&](TFszEditor& e) { ChooseRoofShape(e, shape); });
            // The modules the new faces no longer hold take the wiring along.
            const std::vector<std::string> all = Messages();
            if (wired && !Document().GetPanel(0)->HasWiredModules()) {
                const auto notices = std::count_if(
                    all.begin() + static_cast<std::ptrdiff_t>(told), all.end(),
                    [](const std::string& text) {
                        return text.find("Roof house_PV1, Roof house_PV4") != std::string::npos;
                    });
                EXPECT_EQ(notices, 1) << "told once, with both arrays";
            }
        });
        const std::string shaped = core_.DocumentImage();
        const std::vector<int> faces = ArrayFaces();
        Document().Undo(1);
        // The dialog's OK converts the plan's arrays anew: the editor's own
        // steps are compared with an OK that changed nothing.
        EditRoofPlan([](TFszEditor&) {});
        const std::string start = core_.DocumentImage();
        // Inside the editor: the shape and its Undo, then the shape, its
        // Undo and its Redo.
        EditRoofPlan([&](TFszEditor& e) {
            ChooseRoofShape(e, shape);
            ASSERT_TRUE(e.UndoSteps(1));
        });
        EXPECT_EQ(FirstDifference(core_.DocumentImage(), start), "") << "undone in the editor";
        EditRoofPlan([&](TFszEditor& e) {
            ChooseRoofShape(e, shape);
            ASSERT_TRUE(e.UndoSteps(1));
            ASSERT_TRUE(e.RedoSteps(1));
        });
        EXPECT_EQ(ArrayFaces(), faces) << "redone in the editor";
        EXPECT_EQ(FirstDifference(core_.DocumentImage(), shaped), "") << "redone in the editor";
    }
}

// The object dialogs on the house, each OK with a change: the tree moved,
// the tower and the building made higher, the west array one module shorter
// (which clears the wiring of both arrays, told once with their names).
TEST_F(UndoWalk, TheObjectDialogsOfTheHouse) {
    Open(kHouse);
    const TColorSetting* colors = &core_.ColorSetting;
    Walk("tree", [&] {
        ObjectDialog<TZuzi_Tree_frm>([&] { return Document().EditTree(0, colors); },
                                     [](TZuzi_Tree_frm& form) {
                                         Enter(form.Tree_pos_x_edt, "16",
                                               [&] { form.Tree_pos_x_edtExit(); });
                                     });
    });
    Walk("tower", [&] {
        ObjectDialog<TZuzi_Tetto_frm>([&] { return Document().EditTower(0, colors); },
                                      [](TZuzi_Tetto_frm& form) {
                                          Enter(form.Tetto_h_edt, "26",
                                                [&] { form.Tetto_h_edtExit(); });
                                      });
    });
    Walk("building", [&] {
        ObjectDialog<TZuzi_Bill_frm>(
            [&] { return Document().EditBuilding(0, colors, &core_.ModuleDatabase); },
            [](TZuzi_Bill_frm& form) {
                Enter(form.Bil_H_edt, "6.5", [&] { form.Bil_H_edtExit(); });
            });
    });
    ASSERT_EQ(Document().GetPanel(0)->ModuleNumberHorizontal, 5);
    ASSERT_TRUE(Document().GetPanel(1)->HasWiredModules());
    Walk("array module count", [&] {
        const std::size_t told = Messages().size();
        ObjectDialog<TZuzi_Panel_frm>(
            [&] { return Document().EditPanel(0, colors, &core_.ModuleDatabase); },
            [](TZuzi_Panel_frm& form) {
                Enter(form.Panel_yoko_edt, "4", [&] { form.Panel_yoko_edtExit(); });
            });
        EXPECT_EQ(Document().GetPanel(0)->ModuleNumberHorizontal, 4);
        EXPECT_FALSE(Document().GetPanel(1)->HasWiredModules());
        const std::vector<std::string> all = Messages();
        ASSERT_EQ(all.size(), told + 1) << "told once";
        EXPECT_NE(all.back().find("Roof array west, Roof array east"), std::string::npos)
            << all.back();
    });
}

// A wired array added, and a wired array deleted, which clears the wiring of
// the array that stays.
TEST_F(UndoWalk, AWiredArrayAddedAndDeleted) {
    Open(kHouse);
    Walk("add", [&] {
        Tpanel copy(*Document().GetPanel(1));
        ASSERT_TRUE(copy.HasWiredModules());
        copy.Name = "Roof array copy";
        copy.HostId = -1;
        copy.SetPosition(TPoint3{30.0, -30.0, 0.0});
        Document().AddObject(&copy);
    });
    Document().Undo(1);
    Walk("delete", [&] {
        Document().DeleteObject(CAD_PANEL, 1);
        EXPECT_FALSE(Document().GetPanel(0)->HasWiredModules());
    });
}

// The roof house's wing eaves and its dormer moved in the roof-plan editor.
TEST_F(UndoWalk, TheEavesAndTheDormerOfTheRoofPlanEditor) {
    Open(kRoofHouse);
    Walk("eaves", [&] {
        EditRoofPlan([](TFszEditor& editor) {
            ASSERT_FALSE(editor.House().SubRoofs.empty());
            editor.OnEditEaves = [](const THus_child& wing, int32_t, THus_child& edited,
                                    std::string& caption) {
                edited = wing;
                edited.OwnEaves = true;
                edited.SetEaveWidth1(0.9);
                caption = "eaves";
                return true;
            };
            ASSERT_TRUE(editor.EditEaves(0));
        });
    });
    Walk("the wing's roof shape", [&] {
        EditRoofPlan([](TFszEditor& editor) {
            editor.OnEditRoofShape = [](const THouse& from, bool subRoof, THouse& to,
                                        std::string& caption) {
                EXPECT_TRUE(subRoof);
                to = from;
                for (THus_child& wing : to.SubRoofs) {
                    wing.SetRoofShape(HUS_KIRITUMA);
                }
                to.Plan.sub_roof_shape = HUS_KIRITUMA;
                caption = "wing";
                return true;
            };
            ASSERT_TRUE(editor.EditRoofShape(true));
        });
    });
    Walk("dormer", [&] {
        EditRoofPlan([](TFszEditor& editor) {
            editor.SetViewSize(800, 600);
            editor.Plan().info.disp_shogai = true;
            const TDemado* dormer = editor.Plan().GetDemado(0);
            ASSERT_NE(dormer, nullptr);
            ASSERT_TRUE(dormer->OutlinePlanPlate);
            const Tplate& plate = *dormer->OutlinePlanPlate;
            const TPoint2 mid((plate.GetMinX() + plate.GetMaxX()) / 2,
                              (plate.GetMinY() + plate.GetMaxY()) / 2);
            const std::string plan = RoofplanBytes(editor.Plan());
            const TPoint a = editor.PlanToScreen(mid);
            editor.MouseDown(TFszEditor::kLeftButton, a.x, a.y);
            editor.MouseUp(TFszEditor::kLeftButton, a.x, a.y);
            editor.MouseDown(TFszEditor::kLeftButton, a.x, a.y);
            const TPoint b = editor.PlanToScreen(TPoint2(mid.x + 0.4, mid.y));
            editor.MouseMove(TFszEditor::kLeftButton, b.x, b.y);
            editor.MouseUp(TFszEditor::kLeftButton, b.x, b.y);
            ASSERT_NE(RoofplanBytes(editor.Plan()), plan) << "the dormer moved";
        });
    });
}

// The design wizard's build on the house: a gabled house with a roof side of
// modules beside it, wired into the I-V system.
TEST_F(UndoWalk, TheWizardsBuild) {
    Open(kHouse);
    Walk("wizard", [&] {
        Tkage& document = Document();
        document.Dialogs.WizardDialog = [&](TWizardDialogArgs&) {
            TCalcCADWizard& w = core_.GetWizard();
            w.TakeOverProject();
            w.mainModule = document.GetPanel(0)->Module;
            w.mountKind = 0;
            w.roofSides[0] = {true, 5, 3, 15};
            w.originX = 40.0;
            w.BuildProject(w.ArrayPointers(), {}, {});
            return 1;
        };
        EXPECT_EQ(core_.RunDesignWizard(), 1);
        App::InstallDocumentDialogs(document, core_, nullptr);
    });
}

} // namespace

} // namespace app_ui_undowalk_test_file
