// Undo and redo over the edits that write the project, each on the sample it
// fits: the file a save writes before the edit, after it, after Undo (the
// bytes before) and after Redo (the bytes after), and after Undo a day of
// yield equal to the day before the edit. The dialogs are the program's own,
// on the sample's document and the core's calculators. The settings dialogs
// after each kind of step: Undo, Undo, Redo, Redo give the setting and the
// bytes of each point back; Cancel with a change typed leaves the bytes.

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "app/tests/appfixture.h"
#include "app/ui/qtdocumentdialogs.h"
#include "core/ui/dialogcontrols.h"
#include "document/documentdialogs.h"
#include "document/kage.h"
#include "electrical/ui/circuitconfigfrm.h"
#include "equipment/moduledatabase.h"
#include "facility/ui/formfacilityinformation.h"
#include "iv/iv.h"
#include "iv/ui/ivparameterfrm.h"
#include "model/cadtype.h"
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
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/planinputs.h"
#include "shading/ui/zuzihandanfrm.h"
#include "weather/ui/framemeteodbselect.h"
#include "weather/ui/zuzisetubiform.h"
#include "wizard/calccadwizard.h"
#include "yield/headlessrundisplay.h"
#include "yield/tests/recorddigest.h"
#include "yield/ui/wattsetteifrm.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
        const std::string before = Saved();
        ASSERT_FALSE(before.empty());
        const std::size_t steps = document.GetUndoCount();
        edit();
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the edit is one step";
        const std::string after = Saved();
        ASSERT_NE(after, before) << "the edit changed the project";
        document.Undo(1);
        EXPECT_EQ(FirstDifference(Saved(), before), "") << "after Undo";
        document.Redo(1);
        EXPECT_EQ(FirstDifference(Saved(), after), "") << "after Redo";
        document.Undo(1);
        EXPECT_EQ(DayDigest(), dayBefore) << "the day after Undo";
        document.Redo(1);
    }

    // The file Save writes, through the writer Save calls. Save adds the
    // record of the result files it stages beside the document: those hold
    // the walk's own day runs, not the project's edits, and the record is
    // left out.
    std::string Saved() {
        const std::string path = Work("walk.vsm");
        EXPECT_TRUE(core_.WriteDocument(path));
        std::string bytes = Bytes(path);
        std::filesystem::remove(path);
        return bytes;
    }

    // A settings dialog through its program entry, the change typed by the
    // act, then OK or Cancel; value is the setting the change makes.
    struct TSetting {
        const char* Name;
        std::function<void(bool ok)> Edit;
        std::function<std::string()> Value;
    };
    // The dialog of type TForm that the entry opens: the act on it, then OK
    // or Cancel. Keeps the dialog's title.
    template <class TForm>
    void SettingsDialog(const std::function<void()>& open, const std::function<void(TForm&)>& act,
                        QPushButton* TForm::*ok, QPushButton* TForm::*cancel, bool accept) {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TForm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            act(*form);
            title_ = form->windowTitle().toStdString();
            (form->*(accept ? ok : cancel))->click();
        }});
        open();
        EXPECT_TRUE(chain.Done());
    }
    static void Type(QLineEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        edit->insert(QString::fromUtf8(text));
        DialogControls::RunEditExit(edit);
    }
    // Yield > Yield settings, as the power menu opens it.
    void YieldSettings(bool ok, const std::function<void(TWatt_Settei_frm&)>& act) {
        App::TCalcCommands commands(core_);
        SettingsDialog<TWatt_Settei_frm>([&] { commands.SettingsForPowerCalc(); }, act,
                                         &TWatt_Settei_frm::OKBtn, &TWatt_Settei_frm::CancelBtn,
                                         ok);
    }
    std::vector<TSetting> Settings() {
        return {
            {"time step",
             [this](bool ok) {
                 YieldSettings(ok, [](TWatt_Settei_frm& f) { Type(f.Watt_Set_Min_edt, "60"); });
             },
             [this] { return std::to_string(core_.GetWatt().intervalMinutes); }},
            {"albedo",
             [this](bool ok) {
                 YieldSettings(ok, [](TWatt_Settei_frm& f) { Type(f.Albedo_edt, "0.5"); });
             },
             [this] { return std::to_string(Document().GetSetubi().albedo.annualValue); }},
            {"latitude",
             [this](bool ok) {
                 SettingsDialog<TZuzi_Setubi_Form>([&] { Document().EditSiteAndWeather(0); },
                                                   [](TZuzi_Setubi_Form& f) {
                                                       Type(f.Frame->Ido1_edt, "41");
                                                       f.Frame->LeaveInput(f.Frame->Ido1_edt);
                                                   },
                                                   &TZuzi_Setubi_Form::OKBtn,
                                                   &TZuzi_Setubi_Form::CancelBtn, ok);
             },
             [this] { return std::to_string(Document().GetSetubi().siteLatitude); }},
            {"shade density",
             [this](bool ok) {
                 SettingsDialog<TZuzi_Zuzi_Handan_Frm>(
                     [&] { Document().EditShadeJudgement(&core_.GetIV().ShadeDensity); },
                     [](TZuzi_Zuzi_Handan_Frm& f) { f.Edt_nodo->setText("37"); },
                     &TZuzi_Zuzi_Handan_Frm::OKBtn, &TZuzi_Zuzi_Handan_Frm::CancelBtn, ok);
             },
             [this] { return std::to_string(core_.GetIV().ShadeDensity); }},
            {"facility client",
             [this](bool ok) {
                 SettingsDialog<TFormFacilityInformation>(
                     [&] { Document().EditFacilityInformation(); },
                     [](TFormFacilityInformation& f) {
                         static_cast<QLineEdit*>(f.Control(Facility::TFacilityControl::EditClient))
                             ->setText(QStringLiteral("Client A"));
                     },
                     &TFormFacilityInformation::ButtonOk, &TFormFacilityInformation::ButtonCancel,
                     ok);
             },
             [this] { return Document().FacilityInformation->ClientName; }},
        };
    }
    // The step, then the setting's OK: Undo, Undo, Redo, Redo give the
    // setting and the saved bytes as they were at each point.
    void StepThenSetting(const std::function<void()>& step, const TSetting& setting) {
        SCOPED_TRACE(setting.Name);
        Tkage& document = Document();
        const std::size_t steps = document.GetUndoCount();
        const std::string saved0 = Saved();
        const std::string value0 = setting.Value();
        step();
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the step";
        const std::string saved1 = Saved();
        const std::string value1 = setting.Value();
        setting.Edit(true);
        EXPECT_EQ(document.GetUndoCount(), steps + 2) << "the setting is one step";
        EXPECT_EQ(document.GetUndoNames().front(), title_) << "named by its dialog";
        const std::string saved2 = Saved();
        const std::string value2 = setting.Value();
        ASSERT_NE(value2, value1) << "the setting changed";
        const std::vector<std::pair<std::string, std::string>> points = {
            {saved1, value1}, {saved0, value0}, {saved1, value1}, {saved2, value2}};
        const char* const moves[] = {"Undo", "Undo", "Redo", "Redo"};
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(std::to_string(i + 1) + ". " + moves[i]);
            if (i < 2) {
                document.Undo(1);
            } else {
                document.Redo(1);
            }
            EXPECT_EQ(setting.Value(), points[i].second);
            EXPECT_EQ(FirstDifference(Saved(), points[i].first), "");
        }
    }
    // The dialog with a change typed, then Cancel: no step, the same bytes.
    void Cancelled(const std::string& name, const std::function<void()>& cancel) {
        SCOPED_TRACE(name + " cancelled");
        const std::size_t steps = Document().GetUndoCount();
        const std::string saved = Saved();
        cancel();
        EXPECT_EQ(Document().GetUndoCount(), steps);
        EXPECT_EQ(FirstDifference(Saved(), saved), "");
    }

    // The object dialog that the entry opens, with the act in place of the
    // user, then OK.
    template <class TForm>
    void ObjectDialog(const std::function<int()>& open, const std::function<void(TForm&)>& act,
                      bool ok = true) {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TForm*>(modal);
            ASSERT_NE(form, nullptr);
            act(*form);
            (ok ? form->OKBtn : form->CancelBtn)->click();
        }});
        EXPECT_EQ(open(), ok ? 1 : 2);
        EXPECT_TRUE(chain.Done());
    }
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        leave();
    }

    // The circuit configuration dialog with the act in place of the user,
    // whose sub-windows answer OK.
    void CircuitConfiguration(const std::function<void(TIV_mdl_Kousei_frm&)>& act, bool ok = true) {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TIV_mdl_Kousei_frm*>(modal);
            ASSERT_NE(form, nullptr);
            form->ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
            act(*form);
            (ok ? form->OKBtn : form->CancelBtn)->click();
        }});
        EXPECT_EQ(Document().EditCircuitConfiguration(0), ok ? 1 : 2);
        EXPECT_TRUE(chain.Done());
    }
    // The I-V parameter dialog with the bypass diodes switched.
    void BypassDiodes(bool ok = true) {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TIV_Parameter_frm*>(modal);
            ASSERT_NE(form, nullptr);
            form->IV_bipas_chk->click();
            (ok ? form->OKBtn : form->CancelBtn)->click();
        }});
        EXPECT_EQ(Document().EditIVParameters(&core_.ModuleDatabase), ok ? 1 : 2);
        EXPECT_TRUE(chain.Done());
    }
    // The house's tree moved in its dialog.
    void MoveTree(bool ok = true) {
        ObjectDialog<TZuzi_Tree_frm>([&] { return Document().EditTree(0, &core_.ColorSetting); },
                                     [](TZuzi_Tree_frm& form) {
                                         Enter(form.Tree_pos_x_edt, "16",
                                               [&] { form.Tree_pos_x_edtExit(); });
                                     },
                                     ok);
    }
    // The design wizard's build on the house: a gabled house with a roof
    // side of modules beside it, wired into the I-V system.
    void WizardBuild() {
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
    std::string title_;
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
        BypassDiodes();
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
    Walk("tree", [&] { MoveTree(); });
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

// The design wizard's build on the house.
TEST_F(UndoWalk, TheWizardsBuild) {
    Open(kHouse);
    Walk("wizard", [&] { WizardBuild(); });
}

// Each settings dialog after each kind of recording step: the circuit
// configuration and the I-V parameters on the roof house, the wizard's build
// and an object dialog on the house. The step and the setting are two steps;
// Undo, Undo, Redo, Redo give each point's setting and bytes back.
TEST_F(UndoWalk, EachSettingAfterEachKindOfStep) {
    struct TStep {
        const std::string* Sample;
        const char* Name;
        std::function<void()> Run;
    };
    const std::vector<TStep> steps = {
        {&kRoofHouse, "circuit configuration, Simple",
         [&] { CircuitConfiguration([](TIV_mdl_Kousei_frm& f) { f.RBtn_Simple->click(); }); }},
        {&kRoofHouse, "I-V parameters", [&] { BypassDiodes(); }},
        {&kHouse, "the wizard's build", [&] { WizardBuild(); }},
        {&kHouse, "the tree dialog", [&] { MoveTree(); }},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        for (const TSetting& setting : Settings()) {
            Open(*step.Sample);
            StepThenSetting(step.Run, setting);
        }
    }
}

// Cancel of each dialog with a change typed: no step, the saved bytes as
// they were. The circuit configuration after an array's module count changed
// (its grid assigned anew): Cancel, and Undo of its OK, leave the bytes.
TEST_F(UndoWalk, CancelOfEachDialogLeavesTheSavedBytes) {
    Open(kHouse);
    for (const TSetting& setting : Settings()) {
        Cancelled(setting.Name, [&] { setting.Edit(false); });
    }
    Cancelled("tree", [&] { MoveTree(false); });
    Open(kRoofHouse);
    Cancelled("I-V parameters", [&] { BypassDiodes(false); });
    Cancelled("circuit configuration", [&] {
        CircuitConfiguration([](TIV_mdl_Kousei_frm& f) { f.RBtn_Simple->click(); }, false);
    });
    const auto fourModules = [&] {
        Open(kHouse);
        ObjectDialog<TZuzi_Panel_frm>(
            [&] { return Document().EditPanel(0, &core_.ColorSetting, &core_.ModuleDatabase); },
            [](TZuzi_Panel_frm& form) {
                Enter(form.Panel_yoko_edt, "4", [&] { form.Panel_yoko_edtExit(); });
            });
        ASSERT_EQ(Document().GetPanel(0)->ModuleNumberHorizontal, 4);
    };
    fourModules();
    Cancelled("circuit configuration after the module count", [&] {
        CircuitConfiguration([](TIV_mdl_Kousei_frm& f) { f.IV_Kessen_AUTO_btnClick(); }, false);
    });
    fourModules();
    Walk("circuit configuration after the module count",
         [&] { CircuitConfiguration([](TIV_mdl_Kousei_frm& f) { f.IV_Kessen_AUTO_btnClick(); }); });
}

// A yield run between a step and its Undo and Redo is no edit. The run
// writes into the project what it derives from it: the sun's place at its
// last step, each array's module record from the database with its fitted
// diode model, and the calculators' records of the last results. The same
// project is the same file after the same run: Undo and a day run give the
// bytes of the day run before the step, Redo and the day run those of the day
// run after it. On the roof house: the roof shape, whose step rebuilds the
// roof arrays, and the circuit configuration wiring every array anew.
TEST_F(UndoWalk, AYieldRunBetweenAStepAndItsUndoIsNoEdit) {
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"roof shape",
         [&] { EditRoofPlan([](TFszEditor& e) { ChooseRoofShape(e, HUS_YOSEMUNE); }); }},
        {"parallel 5, wire all",
         [&] {
             CircuitConfiguration([](TIV_mdl_Kousei_frm& f) {
                 f.IV_para_edt->setText(QStringLiteral("5"));
                 f.IV_siri_para_edtExit(2);
                 f.IV_Kessen_AUTO_btnClick();
             });
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        Open(kRoofHouse);
        const auto run = [&] {
            DayDigest();
            return Saved();
        };
        const std::string before = run();
        step();
        const std::string after = run();
        ASSERT_TRUE(after != before) << "the step changed the project";
        for (int i = 0; i < 2; ++i) {
            Document().Undo(1);
            EXPECT_EQ(FirstDifference(run(), before), "") << "Undo, run " << i;
            Document().Redo(1);
            EXPECT_EQ(FirstDifference(run(), after), "") << "Redo, run " << i;
        }
        // Undo and Redo with no run between them give the file of the run.
        Document().Undo(1);
        Document().Redo(1);
        EXPECT_EQ(FirstDifference(run(), after), "") << "Undo and Redo, then the run";
    }
}

} // namespace

} // namespace app_ui_undowalk_test_file
