// Every kind of object dialog through the shown main window, as its menu
// command opens it, and the roof-plan editor inside the house's: a change
// typed and cancelled leaves the file Save writes and makes no step; OK is
// one step; then a setting of Yield settings, and Undo, Undo, Redo, Redo give
// the object, the setting and the saved bytes of each point. The same with a
// day of yield run before every save, the first of them between the object's
// step and the chain: a run is no edit, and the same project is the same file
// after the same run.

#include "app/ui/tests/undowalkwindow.h"

#include "document/checkareapick.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/hanshamoni.h"
#include "model/skyline.h"
#include "objectdialogs/ui/formskyline.h"
#include "objectdialogs/ui/frameskyline.h"
#include "objectdialogs/ui/objectdialogframe.h"
#include "objectdialogs/ui/zuzibillfrm.h"
#include "objectdialogs/ui/zuzifreefrm.h"
#include "objectdialogs/ui/zuzihanshamonifrm.h"
#include "objectdialogs/ui/zuzipolyfrm.h"
#include "objectdialogs/ui/zuzitettofrm.h"
#include "yield/headlessrundisplay.h"

#include <QFocusEvent>
#include <QToolButton>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace app_ui_undowalkwindowobjects_test_file {

namespace {

using namespace AppTest;

using TAct = std::function<void(QWidget*)>;

// Types the text into the field and leaves it, as the focus moving on does.
void Enter(QLineEdit* edit, const std::string& text) {
    edit->setText(QString::fromStdString(text));
    edit->setModified(true);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// The object dialog of the kind, as a modal act: the change typed, then OK
// or Cancel.
template <class TForm>
std::function<TAct(bool ok)> Dialog(const std::function<void(TForm&)>& change) {
    return [change](bool ok) -> TAct {
        return [change, ok](QWidget* modal) {
            auto* form = dynamic_cast<TForm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            change(*form);
            (ok ? form->OKBtn : form->CancelBtn)->click();
        };
    };
}

// The field typed with the text that is not the one it shows.
void Retype(QLineEdit* edit, const char* one, const char* other) {
    Enter(edit, edit->text().toStdString() == one ? other : one);
}

struct TObjectKind {
    const char* name;
    const char* sample;
    // The menu command that opens the dialog; none: the dialog opened as the
    // view opens it on the kind's first object.
    const char* item;
    // Makes the first object of the kind where the sample has none (a step
    // of its own).
    std::function<void(TSampleWindow&)> make;
    std::function<TAct(bool ok)> dialog;
    // What the change sets, as the project holds it.
    std::function<std::string(const Tkage&)> value;
    // The kind the view opens where no menu command does.
    int cadType = -1;
    // The windows the dialog's act opens inside it (a plan editor), in the
    // order they come up.
    std::vector<TAct> inside = {};
};

// A plan editor inside its host's dialog: the automatic layout of modules,
// then the editor's OK (the host dialog's OK or Cancel follows).
void LaidOutAutomatically(QWidget* modal) {
    auto* editor = dynamic_cast<TFsz_Input_frm*>(modal);
    ASSERT_NE(editor, nullptr) << modal->metaObject()->className();
    QApplication::processEvents();
    auto* place = editor->findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"));
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->isEnabled());
    place->click();
    auto* ok = editor->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
    ASSERT_NE(ok, nullptr);
    ok->click();
}

// The PV arrays and their modules, as the document holds them.
std::string Arrays(const Tkage& d) {
    std::string arrays;
    for (unsigned i = 0; i < d.GetPanelCount(); ++i) {
        arrays += d.GetPanel(i)->Name + ":" + std::to_string(d.GetPanel(i)->GetModuleCount()) + " ";
    }
    return arrays;
}

std::string X(const Tbuttai* object) {
    return object ? std::to_string(object->GetPosition().x) : std::string("none");
}

// The first object of a kind the sample lacks, made through its menu
// command: the name the prompt proposes, then the dialog's OK on the
// defaults.
std::function<void(TSampleWindow&)> MadeByItsCommand(const char* item, const TAct& ok) {
    return [item, ok](TSampleWindow& sample) {
        ObjectDialogTest::TModalChain chain({ObjectDialogTest::AcceptNamePrompt, ok});
        QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        EXPECT_TRUE(chain.Done()) << item;
    };
}

// A check area on the first face of the host that can hold one, made as a
// pick in the CAD view makes it, the dialog's OK.
void MakeCheckAreaOn(TSampleWindow& sample, const Tbuttai& host) {
    Tkage& document = *sample.core.GetDocument();
    for (const Tplate& face : host.Plates) {
        Thansha_moni area;
        if (!CheckAreaPick::MakeAreaOnFace(document, host, face, &sample.core.ColorSetting, {},
                                           area)) {
            continue;
        }
        ObjectDialogTest::TModalChain chain({[](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Hansha_moni_frm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            form->OKBtn->click();
        }});
        EXPECT_EQ(
            CheckAreaPick::EditCheckAreaOnFace(document, host, face, &sample.core.ColorSetting), 1);
        EXPECT_TRUE(chain.Done());
        return;
    }
    FAIL() << "no face of the host holds a check area";
}

// On the sample's building.
void MakeCheckArea(TSampleWindow& sample) {
    ASSERT_GT(sample.core.GetDocument()->GetBuildingCount(), 0u);
    MakeCheckAreaOn(sample, *sample.core.GetDocument()->GetBuilding(0));
}

// The object's dialog as the view opens it on the object of the kind at the
// index: the act, which presses OK.
std::function<void(TSampleWindow&)> ObjectStep(int cadType, int index, const TAct& act) {
    return [=](TSampleWindow& sample) {
        ObjectDialogTest::TModalChain chain({act});
        EXPECT_EQ(sample.window.EditObjectOfKind(cadType, index), 1);
        EXPECT_TRUE(chain.Done());
    };
}

std::vector<TObjectKind> Kinds() {
    return {
        {"house", "roofhouse", "HouseItem", nullptr,
         Dialog<TZuzi_House_frm>(
             [](TZuzi_House_frm& f) { Retype(f.House_X_iti_edt, "3.00", "4.00"); }),
         [](const Tkage& d) { return X(d.GetCadManager().Houses.at(0)); }},
        {"the roof-plan editor of the house",
         "roofhouse",
         "HouseItem",
         nullptr,
         Dialog<TZuzi_House_frm>([](TZuzi_House_frm& f) {
             ASSERT_TRUE(f.Fsz_set_btn->isEnabled());
             f.Fsz_set_btn->click();
         }),
         Arrays,
         -1,
         {LaidOutAutomatically}},
        {"building", "house", "BuildingItem", nullptr,
         Dialog<TZuzi_Bill_frm>([](TZuzi_Bill_frm& f) { Retype(f.Bil_iti_x_edt, "3.00", "4.00"); }),
         [](const Tkage& d) { return X(d.GetBuilding(0)); }},
        {"tower", "house", "TowerItem", nullptr, Dialog<TZuzi_Tetto_frm>([](TZuzi_Tetto_frm& f) {
             Retype(f.Tetto_iti_x_edt, "3.00", "4.00");
         }),
         [](const Tkage& d) { return X(d.GetTower(0)); }},
        {"tree", "house", "TreeItem", nullptr, Dialog<TZuzi_Tree_frm>([](TZuzi_Tree_frm& f) {
             Retype(f.Tree_pos_x_edt, "3.00", "4.00");
         }),
         [](const Tkage& d) { return X(d.GetTree(0)); }},
        {"array", "house", "PVArrayItem", nullptr,
         Dialog<TZuzi_Panel_frm>([](TZuzi_Panel_frm& f) { Retype(f.Panel_yoko_edt, "4", "3"); }),
         [](const Tkage& d) { return std::to_string(d.GetPanel(0)->ModuleNumberHorizontal); }},
        {"polyhedron", "house", "PolyItem",
         MadeByItsCommand("PolyItem", Dialog<TZuzi_Poly_frm>([](TZuzi_Poly_frm&) {})(true)),
         Dialog<TZuzi_Poly_frm>(
             [](TZuzi_Poly_frm& f) { Retype(f.Poly_pos_x_edt, "3.00", "4.00"); }),
         [](const Tkage& d) { return X(d.GetPolyhedron(0)); }},
        {"free shape", "house", "FreeFormItem",
         MadeByItsCommand("FreeFormItem", Dialog<TZuzi_Free_frm>([](TZuzi_Free_frm& f) {
                              // A triangle typed into the outline.
                              const char* cells[][2] = {{"0", "0"}, {"2", "0"}, {"1", "3"}};
                              for (int row = 1; row <= 3; ++row) {
                                  for (int col = 1; col <= 2; ++col) {
                                      f.StringGrid1->SetCells(col, row, cells[row - 1][col - 1]);
                                  }
                              }
                          })(true)),
         Dialog<TZuzi_Free_frm>(
             [](TZuzi_Free_frm& f) { Retype(f.Free_iti_x_edt, "3.00", "4.00"); }),
         [](const Tkage& d) { return X(d.GetObjectOfKindInList(CAD_FREE, 0)); }},
        {"skyline", "house", "SkylineItem",
         MadeByItsCommand("SkylineItem",
                          [](QWidget* modal) {
                              auto* form = dynamic_cast<TFormSkyline*>(modal);
                              ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                              form->ButtonOk->click();
                          }),
         [](bool ok) -> TAct {
             return [ok](QWidget* modal) {
                 auto* form = dynamic_cast<TFormSkyline*>(modal);
                 ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                 Retype(form->FrameSkyline1->Skyline_PosX_edt, "3.000", "4.000");
                 (ok ? form->ButtonOk : form->ButtonCancel)->click();
             };
         },
         [](const Tkage& d) {
             return d.GetSkylineCount() ? std::to_string(d.GetSkyline(0)->X) : "none";
         }},
        // The check areas' menu command is not shown in this edition.
        {"check area", "house", nullptr, MakeCheckArea,
         [](bool ok) -> TAct {
             return [ok](QWidget* modal) {
                 auto* form = dynamic_cast<TZuzi_Hansha_moni_frm*>(modal);
                 ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                 form->H_moni_meisyo_chk->click();
                 (ok ? form->OKBtn : form->CancelBtn)->click();
             };
         },
         [](const Tkage& d) {
             const TCheckAreas areas = d.GatherCheckAreas();
             return areas.empty() ? std::string("none")
                                  : std::to_string(areas[0].NameVisible) + "/" + areas[0].Name;
         },
         CAD_HANSHA_MONI},
    };
}

class UndoWalkWindowObjects : public UndoWalkWindow {
protected:
    ~UndoWalkWindowObjects() override { std::fclose(progress_); }

    // Yield settings' albedo, which the site record holds.
    TLaterEdit Albedo() {
        return {"the albedo",
                [this](TSampleWindow& sample) {
                    const std::string typed =
                        sample.core.GetDocument()->GetSetubi().albedo.annualValue == 0.5 ? "0.3"
                                                                                         : "0.5";
                    Command<TWatt_Settei_frm>(sample, "SettingsForPowerCalcItem",
                                              [&](TWatt_Settei_frm& form) {
                                                  Type(form.Albedo_edt, typed);
                                                  form.OKBtn->click();
                                              });
                },
                [](TSampleWindow& sample) {
                    return std::to_string(
                        sample.core.GetDocument()->GetSetubi().albedo.annualValue);
                }};
    }

    // Where a day of yield runs in the walk.
    enum class TRun {
        None,
        BeforeEachSave, // the same run before every save
        OnceBefore,     // once, before the dialog: what it writes stays through the walk
    };

    // The kind's dialog with the change typed: Cancel, then OK; then the
    // later setting; Undo, Undo, Redo, Redo.
    void ObjectThenSetting(const TObjectKind& kind, const TLaterEdit& later, TRun run) {
        SCOPED_TRACE(std::string(kind.name) +
                     (run == TRun::BeforeEachSave ? ", a day run before each save"
                      : run == TRun::OnceBefore   ? ", a day run before the walk"
                                                  : ""));
        drawBeforeSave_ = true;
        TSampleWindow sample(kind.sample);
        ASSERT_TRUE(sample.core.IsDocumentOpen());
        Tkage& document = *sample.core.GetDocument();
        if (kind.make) {
            const std::size_t before = document.GetUndoCount();
            kind.make(sample);
            ASSERT_EQ(document.GetUndoCount(), before + 1) << "the first object made";
        }
        const auto runDay = [&] {
            sample.core.GetWatt().shadeWorkers = 2;
            const std::size_t steps = document.GetUndoCount();
            EXPECT_TRUE(sample.core.CalculateSpecificDay(2013, 6, 21, &display_));
            EXPECT_EQ(document.GetUndoCount(), steps) << "the run makes no step";
        };
        if (run == TRun::OnceBefore) {
            runDay();
        }
        const auto saved = [&] {
            if (run == TRun::BeforeEachSave) {
                runDay();
            }
            return Saved(sample);
        };
        const auto open = [&](bool ok) {
            std::vector<TAct> acts{kind.dialog(ok)};
            acts.insert(acts.end(), kind.inside.begin(), kind.inside.end());
            ObjectDialogTest::TModalChain chain(acts);
            if (kind.item) {
                QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(kind.item));
                ASSERT_NE(action, nullptr) << kind.item;
                ASSERT_TRUE(action->isEnabled()) << kind.item;
                action->trigger();
            } else {
                EXPECT_EQ(sample.window.EditObjectOfKind(kind.cadType, 0), ok ? 1 : 2);
            }
            EXPECT_TRUE(chain.Done());
        };
        if (conditionsShown_) {
            QAction* list = sample.window.findChild<QAction*>(QStringLiteral("ConditionsListItem"));
            ASSERT_NE(list, nullptr);
            list->trigger();
            QApplication::processEvents();
        }
        const std::size_t steps = document.GetUndoCount();
        const std::string saved0 = saved();
        const std::string value0 = kind.value(document);
        open(false);
        EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
        EXPECT_EQ(kind.value(document), value0) << "Cancel leaves the object";
        EXPECT_TRUE(saved() == saved0) << "Cancel leaves the file";
        open(true);
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "OK is one step";
        const std::string& edit = Translation::TransString().GetVesmiraIni()->Undo.Edit;
        EXPECT_EQ(document.GetUndoNames().front().rfind(edit, 0), 0u)
            << document.GetUndoNames().front();
        const std::string value1 = kind.value(document);
        ASSERT_NE(value1, value0) << "the dialog changed the object";
        const std::string saved1 = saved();
        ASSERT_TRUE(saved1 != saved0) << "the change is saved";
        SCOPED_TRACE(std::string("then ") + later.name);
        const std::string setting1 = later.value(sample);
        later.edit(sample);
        ASSERT_EQ(document.GetUndoCount(), steps + 2) << "the setting is one step";
        const std::string setting2 = later.value(sample);
        ASSERT_NE(setting2, setting1);
        EXPECT_EQ(kind.value(document), value1);
        const std::string saved2 = saved();
        const struct {
            const char* move;
            const std::string& saved;
            const std::string& value;
            const std::string& setting;
        } points[] = {{"Undo", saved1, value1, setting1},
                      {"Undo", saved0, value0, setting1},
                      {"Redo", saved1, value1, setting1},
                      {"Redo", saved2, value1, setting2}};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::to_string(i + 1) + ". " + points[i].move);
            if (conditionsShown_) {
                auto* button = sample.window.findChild<QToolButton*>(
                    i < 2 ? QStringLiteral("TBtnUndo") : QStringLiteral("TBtnRedo"));
                ASSERT_NE(button, nullptr);
                button->click();
            } else if (i < 2) {
                document.Undo(1);
            } else {
                document.Redo(1);
            }
            EXPECT_EQ(kind.value(document), points[i].value);
            EXPECT_EQ(later.value(sample), points[i].setting);
            const std::string now = saved();
            const auto differ = std::mismatch(now.begin(), now.end(), points[i].saved.begin(),
                                              points[i].saved.end());
            EXPECT_TRUE(now == points[i].saved)
                << "the saved bytes; first that differs: " << (differ.first - now.begin()) << " of "
                << points[i].saved.size() << " / " << now.size();
        }
    }

    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
    // The conditions list shown beside the window, which every object
    // command and the window's Undo and Redo buttons refresh from the
    // project; the buttons then in place of the document's Undo and Redo.
    bool conditionsShown_ = false;
};

// Yield settings' albedo (the site record) and time step (the yield
// settings' section) as the later edit.
TEST_F(UndoWalkWindowObjects, EachObjectDialogThenASetting) {
    for (const TObjectKind& kind : Kinds()) {
        for (const TLaterEdit& later : {Albedo(), TimeStep()}) {
            ObjectThenSetting(kind, later, TRun::None);
        }
    }
}

// The samples' site lies in the USA: that edition for the day's weather.
TEST_F(UndoWalkWindowObjects, EachObjectDialogThenASettingWithADayRunBetween) {
    Platform::SetActiveLocale("USA");
    for (const TObjectKind& kind : Kinds()) {
        for (const TLaterEdit& later : {Albedo(), TimeStep()}) {
            ObjectThenSetting(kind, later, TRun::BeforeEachSave);
        }
    }
}

// A day run once before the walk: what it wrote into the project (the sun,
// each array's fitted module record, the results' records) is no edit, and
// Cancel, the steps and their Undo and Redo give the bytes of each point with
// it as it was, without running again.
TEST_F(UndoWalkWindowObjects, EachObjectDialogThenASettingAfterADayRun) {
    Platform::SetActiveLocale("USA");
    for (const TObjectKind& kind : Kinds()) {
        for (const TLaterEdit& later : {Albedo(), TimeStep()}) {
            ObjectThenSetting(kind, later, TRun::OnceBefore);
        }
    }
}

// The same with the conditions list shown, Undo and Redo pressed on the
// window's tool bar.
TEST_F(UndoWalkWindowObjects, EachObjectDialogThenASettingUndoneByTheWindowsButtons) {
    conditionsShown_ = true;
    for (const TObjectKind& kind : Kinds()) {
        ObjectThenSetting(kind, Albedo(), TRun::None);
    }
}

// Chains of object dialogs, the circuit configuration, the roof-plan editor
// and settings, each of its own step: Undo back to the start, then Redo to
// the end, give the saved bytes of every point. The array's module count
// clears the wiring that Wire all lays again; the tree dialog adds a tree and
// deletes the first inside one step; a check area is made on the tower.
TEST_F(UndoWalkWindowObjects, ChainsOfStepsUndoneToTheStartAndRedone) {
    using TStep = std::pair<const char*, std::function<void(TSampleWindow&)>>;
    const auto modules = [](int index, const char* count) {
        return ObjectStep(CAD_PANEL, index, [count](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Panel_frm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            Enter(form->Panel_yoko_edt, count);
            form->OKBtn->click();
        });
    };
    const TStep wired{"Wire all", CircuitsWired().edit};
    const TStep albedo{"albedo", Albedo().edit};
    const TStep treeAddedFirstDeleted{
        "a tree added, the first deleted", ObjectStep(CAD_TREE, 0, [](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Tree_frm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            form->RunNamePrompt = [](TZuzi_Set_Name_frm&) { return std::string("Oak"); };
            form->AddNewObject();
            Enter(form->Tree_pos_x_edt, "7");
            form->SelectionChange(0);
            form->DeleteObject();
            form->OKBtn->click();
        })};
    const TStep towerArea{"a check area on the tower", [](TSampleWindow& sample) {
                              MakeCheckAreaOn(sample, *sample.core.GetDocument()->GetTower(0));
                          }};
    const TStep buildingHigher{"the building higher",
                               ObjectStep(CAD_BUILDING, 0, [](QWidget* modal) {
                                   auto* form = dynamic_cast<TZuzi_Bill_frm*>(modal);
                                   ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                                   Enter(form->Bil_H_edt, "8");
                                   form->OKBtn->click();
                               })};
    const TStep houseMoved{"the house moved", ObjectStep(CAD_HOUSE, 0, [](QWidget* modal) {
                               auto* form = dynamic_cast<TZuzi_House_frm*>(modal);
                               ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                               Retype(form->House_X_iti_edt, "3.00", "4.00");
                               form->OKBtn->click();
                           })};
    const TStep hipRoof{"a hip roof", RoofPlanEdited().edit};
    const struct {
        const char* sample;
        std::vector<TStep> steps;
    } chains[] = {
        {"house", {{"four modules", modules(0, "4")}, wired, albedo}},
        {"house", {{"the east array four", modules(1, "4")}, albedo, {"six", modules(0, "6")}}},
        {"house", {wired, {"four modules", modules(0, "4")}, wired}},
        {"house", {treeAddedFirstDeleted, albedo}},
        {"house", {towerArea, albedo, buildingHigher}},
        {"roofhouse", {hipRoof, houseMoved, wired, albedo}},
        {"roofhouse", {houseMoved, hipRoof, albedo}},
    };
    drawBeforeSave_ = true;
    for (const auto& chain : chains) {
        TSampleWindow sample(chain.sample);
        ASSERT_TRUE(sample.core.IsDocumentOpen());
        Tkage& document = *sample.core.GetDocument();
        std::string names = chain.sample;
        std::vector<std::string> points{Saved(sample)};
        const std::size_t start = document.GetUndoCount();
        for (const auto& [name, step] : chain.steps) {
            names += std::string(", ") + name;
            SCOPED_TRACE(names);
            step(sample);
            ASSERT_EQ(document.GetUndoCount(), start + points.size()) << "one step";
            points.push_back(Saved(sample));
            ASSERT_TRUE(points.back() != points[points.size() - 2]) << "the step is saved";
        }
        SCOPED_TRACE(names);
        const auto expect = [&](std::size_t point) {
            const std::string now = Saved(sample);
            const std::string& then = points[point];
            const auto differ = std::mismatch(now.begin(), now.end(), then.begin(), then.end());
            EXPECT_TRUE(now == then) << "the saved bytes of point " << point
                                     << "; first that differs: " << (differ.first - now.begin())
                                     << " of " << then.size() << " / " << now.size();
        };
        for (std::size_t point = points.size() - 1; point-- > 0;) {
            document.Undo(1);
            expect(point);
        }
        for (std::size_t point = 1; point < points.size(); ++point) {
            document.Redo(1);
            expect(point);
        }
    }
}

} // namespace

} // namespace app_ui_undowalkwindowobjects_test_file
