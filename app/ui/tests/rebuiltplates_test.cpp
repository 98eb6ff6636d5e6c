// The window's views, live displays and print pages after the document's
// plates were rebuilt: every command that rebuilds them while a modal window
// lets paints through (the period dialog of Yield > Calculate, the shade
// pattern, the locus, the continuous display, the print preview), object
// rebuilds and undo and redo, each with a paint forced between the rebuild and
// the window's own redraw. No paint may draw plates of an older generation
// than its document's, and every plate a frame drew must be a plate its
// document's objects hold now (the addresses alone are compared: a freed
// plate is never read by the check).

#include "app/calccommands.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "app/ui/tests/samplewindow.h"
#include "cadview/cadmaincontrol.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/locussurface.h"
#include "core/colorsetting.h"
#include "core/progress.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/tests/modalanswers.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "document/plategeneration.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "objectdialogs/houseentries.h"
#include "platform/locale.h"
#include "roofplan/fpanel.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"
#include "sitetools/ui/wattcadform.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/watt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace app_ui_rebuiltplates_test_file {

namespace {

using namespace AppTest;

constexpr int32_t kRoofHouseId = 7301;

// A gable house of 9.1 m x 6.8 m in roof-plan input west of the sample's
// objects, modules laid on both its roof faces by the automatic layout, the
// plan arrays turned into the document's PV arrays as the house dialog's OK
// does. Returns the number of roof arrays made.
int AddRoofPlanHouse(Tkage& doc, const Tpv& modules) {
    THouse house;
    house.SetDefaultShape();
    house.Id = kRoofHouseId;
    house.Name = "roof house";
    house.IsPlanMode = true;
    house.SetRoofShape(HUS_KIRITUMA);
    auto roof = std::make_unique<TYane>();
    const double x0 = -60.0;
    const double y0 = 0.0;
    std::vector<TPoint2> outline = {
        {x0, y0}, {x0, y0 + 6.8}, {x0 + 9.1, y0 + 6.8}, {x0 + 9.1, y0}, {x0, y0}};
    roof->SetOutline(outline);
    house.Plan.AddItem(std::move(roof));
    if (!house.MakeFromRoofPlan()) {
        return 0;
    }
    // The roof-plan editor's automatic layout on both faces, with the module
    // of the sample's first array, portrait.
    const Tpvmodule& module = doc.GetPanel(0)->Module;
    Tmdl_set_param& params = house.Plan.mdl_set_param;
    params.maker = module.Maker;
    params.kata = module.Model;
    params.mdl_xw = module.ShortSide / 1000.0;
    params.mdl_yw = module.LongSide / 1000.0;
    TYane& plan = *house.Plan.GetYane(0);
    for (int face = 0; face < plan.GetYanemenCount(); ++face) {
        TYanemen* plane = plan.GetYanemen(face);
        if (!plane || !plane->BuildLayoutAreas(params, {}, {}, {})) {
            return 0;
        }
        TF_Panel array = plane->AutoLayout(params);
        if (array.maisu > 0) {
            array.array_no = face;
            array.is_new = true;
            house.Plan.AddItemCopy(array);
        }
    }
    doc.AddObject(&house);
    const TColorSetting colours;
    ObjectDialogs::THouseEntries entries(doc, &modules, &colours);
    entries.ApplyPlanArrays();
    entries.Finish();
    int arrays = 0;
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        const Tpanel& panel = *doc.GetPanel(i);
        arrays += panel.HostKind == CAD_HOUSE && panel.HostId == kRoofHouseId &&
                          panel.GetModuleCount() > 0
                      ? 1
                      : 0;
    }
    return arrays;
}

// The plates the model's objects, sun and background sets hold now.
std::set<const Tplate*> LivePlates(TCadManager& model) {
    std::set<const Tplate*> live;
    const auto add = [&live](Tbuttai& object) {
        for (int k = 0; k < object.PlateCount; ++k) {
            live.insert(&object.Plates[static_cast<std::size_t>(k)]);
        }
        for (const auto& line : object.ExtraPlates) {
            live.insert(line.get());
        }
    };
    for (Tbuttai* object : model.Elements()) {
        add(*object);
    }
    add(model.GetSun());
    for (THaikei& set : model.GetHaikeiList()) {
        add(set);
    }
    return live;
}

// The plates of the frame's view scene (what its last paint drew when the
// paint left it clean) that no object of its document holds now.
int ForeignPlates(TFrameCadMain& frame) {
    TCadMainControl& control = frame.MainControl();
    TCadManager* model = control.GetCadManager();
    if (!model) {
        return 0;
    }
    const std::set<const Tplate*> live = LivePlates(*model);
    const Cad::Draw::TPlates drawn = control.GetScenePlates();
    int foreign = 0;
    for (const Tplate* plate : drawn.objectPlates) {
        foreign += live.count(plate) ? 0 : 1;
    }
    for (const Tplate* plate : drawn.sectionPlates) {
        foreign += live.count(plate) ? 0 : 1;
    }
    return foreign;
}

// Every paint of a CAD frame watched: after the frame's own paint, the plates
// it drew are compared with those the document holds now.
class TPaintWatch {
public:
    explicit TPaintWatch(TFrameCadMain& frame) : frame_(frame), saved_(frame.OnPaint) {
        frame_.OnPaint = [this](QObject* sender) {
            if (saved_) {
                saved_(sender);
            }
            if (frame_.MainControl().GetCadManager()) {
                ++paints_;
                foreign_ += ForeignPlates(frame_);
            }
        };
    }
    ~TPaintWatch() { frame_.OnPaint = saved_; }
    TPaintWatch(const TPaintWatch&) = delete;
    TPaintWatch& operator=(const TPaintWatch&) = delete;

    int Paints() const { return paints_; }
    // Plates drawn that no object of the document holds now.
    int Foreign() const { return foreign_; }

private:
    TFrameCadMain& frame_;
    TdkFrameMousing::TNotifyEvent saved_;
    int paints_ = 0;
    int foreign_ = 0;
};

// The calculation view window of every run while this lives: each paint of
// its frame that draws the view is counted, with the plates it drew that the
// document no longer holds.
class TRunViewWatch : public QObject {
public:
    TRunViewWatch() { qApp->installEventFilter(this); }
    ~TRunViewWatch() override { qApp->removeEventFilter(this); }

    int Paints() const { return paints_; }
    int Foreign() const { return foreign_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* view = event->type() == QEvent::Show ? qobject_cast<TWatt_CAD_Form*>(object)
                                                   : nullptr;
        if (view && view->PaintsView() && watched_.insert(view).second) {
            TFrameCadMain& frame = *view->Frame3dCad;
            TdkFrameMousing::TNotifyEvent paint = frame.OnPaint;
            frame.OnPaint = [this, &frame, paint](QObject* sender) {
                if (paint) {
                    paint(sender);
                }
                ++paints_;
                foreign_ += ForeignPlates(frame);
            };
        }
        return false;
    }

private:
    std::set<QObject*> watched_;
    int paints_ = 0;
    int foreign_ = 0;
};

// Every modal window that opens while a command runs, when it opens: its
// class name kept, the main window's CAD frame (and the calculation view
// window's, when one is open) repainted at once, then the window answered by
// `answer` (closed when it gives false).
class TModalPaints {
public:
    using TAnswer = std::function<bool(QDialog& dialog)>;
    TModalPaints(App::TMainForm& window, TAnswer answer)
        : window_(window), answer_(std::move(answer)) {
        answers_.AnswerEvery([this](QWidget* modal) { Answer(modal); });
    }

    const std::vector<QString>& Seen() const { return seen_; }

    // The texts of the message boxes among them.
    const std::vector<QString>& Texts() const { return texts_; }
    int ForcedPaints() const { return forced_; }

private:
    void Answer(QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            return;
        }
        seen_.push_back(dialog->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            texts_.push_back(box->text());
        }
        window_.Frame3dCad->repaint();
        ++forced_;
        if (!answer_ || !answer_(*dialog)) {
            dialog->reject();
        }
    }

    App::TMainForm& window_;
    TAnswer answer_;
    std::vector<QString> seen_;
    std::vector<QString> texts_;
    int forced_ = 0;
    TestDriver::TModalAnswers answers_;
};

// What the program installs for its runs, for one test: the period and
// power-settings dialogs, and events processed while a run goes on (so that
// its live displays paint).
class TQtYieldDialogs {
public:
    TQtYieldDialogs() {
        InstallQtYieldSettingsDialogs();
        InstallQtProcessEventsHook();
    }
    ~TQtYieldDialogs() {
        YieldSettingsDialogs::SetPowerSettingsDialog({});
        YieldSettingsDialogs::SetCalcPeriodDialog({});
        Progress::SetProcessEventsHook(nullptr);
    }
    TQtYieldDialogs(const TQtYieldDialogs&) = delete;
    TQtYieldDialogs& operator=(const TQtYieldDialogs&) = delete;
};

QAction* Item(App::TMainForm& window, const char* name) {
    return window.Item(QString::fromLatin1(name));
}

// The sample shown on the CAD page with its scene painted once.
void ShowCadPage(App::TMainForm& window) {
    window.SetActivePage(0);
    window.SetupPageControls(0);
    QApplication::processEvents();
    window.Frame3dCad->repaint();
}

// The crash's steps on the roof house sample, and on a house with roof-plan
// arrays built beside the house sample: Yield > Calculate from the 3D CAD
// page, a paint of the main frame forced while the period dialog is open,
// then a month's run with the main frame's paints forced while it goes.
// Started from the yield graph page the calculation view window paints the
// view during the run too.
TEST_F(TAppFixture, YieldCalculateWithARoofPlanHousePaintsOnlyLivePlates) {
    Platform::SetActiveLocale("USA");
    const TQtYieldDialogs dialogs;
    struct TCase {
        const char* sample;
        bool addHouse; // a roof-plan house built beside the sample's objects
        int page;
    };
    for (const TCase c : {TCase{"roofhouse", false, 0}, TCase{"roofhouse", false, 2},
                          TCase{"house", true, 0}, TCase{"house", true, 2}}) {
        SCOPED_TRACE(std::string(c.sample) + (c.addHouse ? " with a roof-plan house" : "") +
                     (c.page == 0 ? ", from the 3D CAD page" : ", from the yield graph page"));
        const int page = c.page;
        TSampleWindow house(c.sample);
        App::TMainForm& window = house.window;
        ASSERT_TRUE(house.core.IsDocumentOpen());
        ASSERT_TRUE(house.modulesLoaded);
        Tkage& doc = *house.core.GetDocument();
        if (c.addHouse) {
            ASSERT_EQ(AddRoofPlanHouse(doc, house.core.ModuleDatabase), 2);
        }
        int roofArrays = 0;
        for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
            roofArrays += doc.GetPanel(i)->HostKind == CAD_HOUSE ? 1 : 0;
        }
        ASSERT_GE(roofArrays, 2);
        ShowCadPage(window);
        TPaintWatch watch(*dynamic_cast<TFrameCadMain*>(window.Frame3dCad));
        if (page != 0) {
            window.SetActivePage(page);
            window.SetupPageControls(page);
            QApplication::processEvents();
        }
        PlateGeneration::ResetStaleReads();
        house.core.GetWatt().calcMode = 0;
        house.core.GetWatt().showCadWindow = true;
        house.core.GetWatt().shadowLinked = 1;
        const TRunViewWatch runView;
        TModalPaints modal(window, [](QDialog& dialog) {
            auto* period = qobject_cast<TWatt_Date_frm*>(&dialog);
            if (!period) {
                return false;
            }
            period->Watt_Date_rbtn[1]->click(); // a month of days
            period->OKBtnClick();
            return true;
        });
        ASSERT_TRUE(Item(window, "PowerCalcItem")->isEnabled());
        Item(window, "PowerCalcItem")->trigger();
        ASSERT_FALSE(modal.Seen().empty()) << (Messages().empty() ? "" : Messages()[0]);
        EXPECT_EQ(modal.Seen().front(), QStringLiteral("TWatt_Date_frm"));
        EXPECT_FALSE(house.core.GetWatt().results.empty())
            << (Messages().empty() ? "" : Messages()[0])
            << (modal.Texts().empty() ? "" : modal.Texts()[0].toStdString());
        window.SetActivePage(0);
        window.Frame3dCad->repaint();
        EXPECT_GT(watch.Paints(), 1);
        EXPECT_EQ(watch.Foreign(), 0);
        if (page == 2) {
            EXPECT_GT(runView.Paints(), 0);
        }
        EXPECT_EQ(runView.Foreign(), 0);
        EXPECT_EQ(PlateGeneration::StaleReads(), 0);
    }
}

// One command of the window that rebuilds the document's plates, and what it
// needs before it runs.
struct TRebuildCase {
    const char* name;
    std::function<void(App::TMainForm& window, Tkage& doc)> run;
    // The modal windows it opens after the rebuild, in order.
    const char* modal = "";
};

void Trigger(App::TMainForm& window, const char* item) {
    QAction* action = Item(window, item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

const std::vector<TRebuildCase>& RebuildCases() {
    static const std::vector<TRebuildCase> cases = {
        {"yield calculate", [](App::TMainForm& w, Tkage&) { Trigger(w, "PowerCalcItem"); },
         "TWatt_Date_frm"},
        {"shade pattern", [](App::TMainForm& w, Tkage&) { w.CalcCommands().ShadowPattern(); },
         "TIV_Zuzi_Pattern_frm"},
        {"shadow locus", [](App::TMainForm& w, Tkage&) { Trigger(w, "ShadowLocusRunItem"); },
         "TZuziAnimationForm"},
        {"continuous display",
         [](App::TMainForm& w, Tkage&) { w.CalcCommands().ShadowSimulation(); },
         "Tkage_simulation_frm"},
        {"print preview", [](App::TMainForm& w, Tkage&) { w.CADPrintPreviewItemClick(); },
         "QMessageBox,QDialog"},
        // One object's plates rebuilt as the view's height settling does.
        {"object rebuild",
         [](App::TMainForm& w, Tkage& doc) {
             TCadManager& model = doc.GetCadManager();
             for (int i = 0; i < model.Count(); ++i) {
                 model.MakeObjectPlatesAt(i, &w.Core().ColorSetting);
             }
             w.Frame3dCad->repaint();
         }},
        // Every house rebuilt from its roof plan by the house dialog's OK.
        {"house from its roof",
         [](App::TMainForm& w, Tkage& doc) {
             ObjectDialogs::THouseEntries entries(doc, nullptr, &w.Core().ColorSetting);
             for (int i = 0; i < entries.Houses().Count(); ++i) {
                 THouse& house = entries.Houses().At(i);
                 if (house.IsPlanMode) {
                     house.SetDirection(house.GetDirection() + 90.0);
                     house.MakeFromRoofPlan();
                 }
             }
             entries.Houses().Store();
             entries.ApplyPlanArrays();
             entries.Finish();
             w.Frame3dCad->repaint();
         }},
        {"undo and redo",
         [](App::TMainForm& w, Tkage& doc) {
             TCadManager& model = doc.GetCadManager();
             const Tbuttai* first = model.At(0);
             model.SetObjectPosition(first, first->GetPosition() + TPoint3{1.0, 0.0, 0.0});
             w.Frame3dCad->repaint();
             doc.Undo(1);
             w.Frame3dCad->repaint();
             doc.Redo(1);
             w.Frame3dCad->repaint();
         }},
    };
    return cases;
}

// Each command on the three bundled samples, and on the house sample with a
// roof-plan house beside it: a paint forced in every modal window it opens
// and after it, none from plates of an older generation, none of a plate the
// document no longer holds.
TEST_F(TAppFixture, EveryCommandThatRebuildsPlatesLeavesNoPaintOnOldPlates) {
    Platform::SetActiveLocale("USA");
    InstallQtLocusSurfaces();
    const TQtYieldDialogs dialogs;
    struct TSample {
        const char* name;
        bool roofHouse;
    };
    for (const TSample sample : {TSample{"house", false}, TSample{"plant", false},
                                 TSample{"roofhouse", false}, TSample{"house", true}}) {
        for (const TRebuildCase& command : RebuildCases()) {
            SCOPED_TRACE(std::string(sample.name) + (sample.roofHouse ? " with a roof house" : "") +
                         ": " + command.name);
            TSampleWindow shown(sample.name);
            App::TMainForm& window = shown.window;
            ASSERT_TRUE(shown.core.IsDocumentOpen());
            Tkage& doc = *shown.core.GetDocument();
            if (sample.roofHouse) {
                ASSERT_EQ(AddRoofPlanHouse(doc, shown.core.ModuleDatabase), 2);
            }
            ShowCadPage(window);
            TPaintWatch watch(*dynamic_cast<TFrameCadMain*>(window.Frame3dCad));
            PlateGeneration::ResetStaleReads();
            {
                TModalPaints modal(window, [](QDialog& dialog) {
                    // The paper orientation asked before a print: the first answer.
                    auto* box = qobject_cast<QMessageBox*>(&dialog);
                    if (!box || box->buttons().isEmpty()) {
                        return false;
                    }
                    box->buttons().front()->click();
                    return true;
                });
                command.run(window, doc);
                QStringList seen;
                for (const QString& name : modal.Seen()) {
                    seen << name;
                }
                EXPECT_EQ(seen.join(QLatin1Char(',')).toStdString(), command.modal)
                    << (Messages().empty() ? "" : Messages()[0])
                    << (modal.Texts().empty() ? "" : modal.Texts()[0].toStdString());
            }
            window.Frame3dCad->repaint();
            EXPECT_EQ(watch.Foreign(), 0);
            EXPECT_EQ(PlateGeneration::StaleReads(), 0);
        }
    }
}

} // namespace

} // namespace app_ui_rebuiltplates_test_file
