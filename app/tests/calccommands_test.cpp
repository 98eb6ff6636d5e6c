/*
 * Drives the calculation commands without a window: the shadow replay, the locus run, the yield
 * run with its checks, the I-V page, the import of measured data and the export of records. A
 * fixture builds a real core and document, then replaces window calls and dialogs by functions
 * that record what was asked and give scripted answers. Most tests set up a site and objects, call
 * one command, and compare the messages, page changes and document time with what is expected.
 * Much of the checking concerns restoring: a command that moves the clock, turns arrays or
 * disables the window has to give all of it back, also after a cancel or an abort. The derived
 * fixtures add a tracking array beside a building, a measured file and a locus run.
 */
#include "app/calccommands.h"

#include "app/programvalues.h"
#include "app/tests/appfixture.h"
#include "core/progress.h"
#include "core/tests/filesizelimit.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "model/tree.h"
#include "platform/locale.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "weather/stationdistance.h"
#include "yield/settingsdialogs.h"
#include "yield/tests/teststep.h"

#include <cmath>
#include <optional>

namespace {

using namespace AppTest;

// A module whose single-diode parameters fit.
Tpvmodule FittingModule() {
    // The values agree with each other: Pmax is the product of Vpm and Ipm, 17.2 * 5.8 = 99.76,
    // and both lie below Voc and Isc. The Used values equal the plain ones, so no adjustment
    // stands between them. Change one of them only together with the others, or the module may no
    // longer fit and the yield tests stop at that check.
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "Maker";
    m.Model = "M-36";
    m.CellCount = 36;
    m.Voc = m.UsedVoc = 21.6;
    m.Isc = m.UsedIsc = 6.5;
    m.Vpm = 17.2;
    m.Ipm = 5.8;
    m.Pmax = 17.2 * 5.8;
    m.Dn = 1.5;
    return m;
}

// Base of the command tests. It owns the core and the commands, records each window call in a
// vector or counter, and offers helpers that place objects. The records are not cleared between
// commands, so a test that runs several either clears them itself or counts on from the earlier
// entries.
class CalcCommands : public TAppFixture {
protected:
    // A new file has to exist before the site is set, because document() dereferences the core's
    // current document. Site and station get the same position, so the question about a far
    // station does not come up unless a test moves the site.
    CalcCommands() {
        core_.FinishInitialising();
        core_.FileNew();
        Tsetubi site = document().GetSetubi();
        site.siteLatitude = site.stationLatitude = 35.7;
        site.siteLongitude = site.stationLongitude = 139.7;
        site.meteoDB = 5;
        site.placeName = "Tokyo";
        document().SetSetubi(site);
        core_.ExtraModules.push_back(FittingModule());
        // Besides recording the request, the page is stored in page_, which ActivePage reports. A
        // command that asks for the active page after changing it therefore sees its own change,
        // as it would with a window.
        commands_.Window.ShowPage = [this](int page) {
            pages_.push_back(page);
            page_ = page;
        };
        commands_.Window.ActivePage = [this] { return page_; };
        commands_.Window.EnableWindow = [this](bool enabled) { enabled_.push_back(enabled); };
        commands_.Window.Pause = [this](int ms) { pauses_.push_back(ms); };
        // Each redraw stores the document's time, so frames_ is the replay as a user would see it.
        // The abort is requested from inside the redraw, after the frame is stored: with
        // abortAtFrame_ = 3 exactly three frames are recorded if the command stops at once.
        commands_.Window.RedrawView = [this] {
            frames_.push_back(document().GetTime());
            if (abortAtFrame_ > 0 && static_cast<int>(frames_.size()) == abortAtFrame_) {
                Progress::RequestAbort();
            }
        };
    }
    // The period dialog and the abort flag belong to the process and not to this fixture. Left
    // set, the dialog would call into a destroyed fixture, and an abort requested by one test
    // would stop the next one.
    ~CalcCommands() override {
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ProgramState().Abort = false;
    }

    Tkage& document() { return *core_.GetDocument(); }

    // A 3 x 2 array of five wired modules on one inverter's one string.
    Tpanel& AddPanel(const TPoint3& at, TTrackingType tracking = PANEL_TUIBI_NASI) {
        // The object is handed to the CAD manager by Add, and nothing in the fixture deletes it.
        // The returned reference is for the test's further settings and must not be used after the
        // object is deleted from the document.
        auto* panel = new Tpanel;
        panel->ArrayShape = PANEL_KUKEI;
        panel->ModuleNumberHorizontal = 3;
        panel->ModuleNumberVertical = 2;
        panel->ModuleWidth = 1.0;
        panel->ModuleHeight = 1.5;
        panel->SetTilt(30.0);
        panel->Module = FittingModule();
        panel->TrackingType = tracking;
        panel->SetPosition(at);
        // Five of the 3 * 2 = 6 cells are wired, at positions 0 to 4 of string 0 in circuit 0. The
        // sixth stays as the panel made it, so the array also covers a cell outside the string.
        for (int i = 0; i < 5; ++i) {
            panel->Cell(i).CircuitIndex = 0;
            panel->Cell(i).StringIndex = 0;
            panel->Cell(i).StringPosition = i;
        }
        document().GetCadManager().Add(panel);
        // These counts have to match the wiring above: one inverter, one string, five modules in
        // series. The check for a complete wiring depends on them, as a test that raises
        // InverterCount to 2 shows.
        TIV& iv = core_.GetIV();
        iv.InverterCount = 1;
        iv.StringCount = 1;
        iv.SeriesCount = 5;
        return *panel;
    }
    Tbuild& AddBuilding(const TPoint3& at) {
        // The shape is set before height and position, and the object is complete when it reaches
        // the manager. Tests rely on the height of 5.0 for the overlaps with an array placed at
        // {7.0, 4.0, 1.0}.
        auto* building = new Tbuild;
        building->SetDefaultShape();
        building->Height = 5.0;
        building->SetPosition(at);
        document().GetCadManager().Add(building);
        return *building;
    }
    TTree& AddTree(const TPoint3& at) {
        auto* tree = new TTree;
        tree->SetDefaultShape();
        tree->SetPosition(at);
        document().GetCadManager().Add(tree);
        return *tree;
    }
    // The period dialog answers OK after setting the period.
    void ScriptPeriod(std::function<void(Twatt&)> period) {
        // Replaces the process-wide period dialog. The function captures this, so it must be
        // removed before the fixture goes, which the destructor does. The counter tells whether a
        // command got as far as the dialog at all; readData is kept because the import of measured
        // data opens the same dialog in another form. A later call replaces the earlier script
        // entirely, including any value that the earlier one would have set.
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [this, period](Tsetubi&, Twatt& watt, bool readData, TOutputControlState) {
                ++periodDialogs_;
                periodReadData_ = readData;
                period(watt);
                return Message::mrOk;
            });
    }
    // Gives the kinds of the messages shown so far, in order, so that an index here matches the
    // same index in Messages().
    std::vector<Message::TMsgDlgType> Types() const {
        std::vector<Message::TMsgDlgType> types;
        for (const auto& shown : sink_.Shown()) {
            types.push_back(shown.type);
        }
        return types;
    }

    // The order of these two matters: commands_ is constructed from core_, and members are built
    // in the order of declaration and destroyed in reverse. Swapped, the commands would receive a
    // core whose lifetime has not begun.
    App::TApplicationCore core_;
    App::TCalcCommands commands_{core_};
    int page_ = 0;
    std::vector<int> pages_;
    std::vector<bool> enabled_;
    std::vector<int> pauses_;
    std::vector<Ttime> frames_;
    // Counts frames from 1; 0 means that no abort is requested.
    int abortAtFrame_ = 0;
    int periodDialogs_ = 0;
    bool periodReadData_ = false;
};

// ---- the continuous display ----

TEST_F(CalcCommands, ShadowDisplayRefusesBeforeItsDialog) {
    // The dialog would answer OK, so a count of 0 at the end proves that both refusals came before
    // it and not from a cancelled dialog.
    int dialogs = 0;
    commands_.Dialogs.SimulationTime = [&](Tkage&) {
        ++dialogs;
        return Message::mrOk;
    };
    // Only a site: nothing casts a shadow.
    EXPECT_FALSE(commands_.ShadowSimulation());
    ASSERT_EQ(Messages(), std::vector<std::string>{"影を描画する物体がありません"});
    EXPECT_EQ(Types(), std::vector<Message::TMsgDlgType>{Message::mtCustom});

    // A fixed array through a building.
    AddBuilding({0.0, 0.0, 0.0});
    AddPanel({7.0, 4.0, 1.0});
    // Objects were added directly to the manager, so the list of intersections is brought up to
    // date before it is read in the next line.
    commands_.RefreshIntersections();
    ASSERT_TRUE(document().GetCadManager().HasBlockingIntersection());
    EXPECT_FALSE(commands_.ShadowSimulation());
    // Messages accumulate within a test: the refusal for the empty site is entry 0, the one for
    // the overlap entry 1.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "物体に重なりがあるため、実行できません");
    EXPECT_EQ(Types()[1], Message::mtError);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(pages_.empty());
}

// An overlap that involves a tracking array does not block by itself, since the array moves with
// the sun. The command therefore opens its dialog first and then steps through the chosen period
// with the collision test.
TEST_F(CalcCommands, ShadowDisplayOverlapOfATrackingArrayGoesToItsPreCheck) {
    AddPanel({0.0, 0.0, 0.0});
    AddPanel({1.0, 0.5, 0.0}, PANEL_TUIBI_HOI).SetTilt(60.0);
    commands_.RefreshIntersections();
    ASSERT_FALSE(document().GetCadManager().GetIntersections().empty());
    ASSERT_FALSE(document().GetCadManager().HasBlockingIntersection());
    // The day comes from the document's time and the hours from SimStart and SimEnd. Nine o'clock
    // lies outside the period, so a clock that was not restored would show up below.
    document().SetTime(Ttime(2021, 6, 21, 9, 0, 0));
    document().SimStart = Ttime(2021, 1, 1, 10, 0, 0);
    document().SimEnd = Ttime(2021, 1, 1, 12, 0, 0);
    document().SimStep = 30;
    int dialogs = 0;
    commands_.Dialogs.SimulationTime = [&](Tkage&) {
        ++dialogs;
        return Message::mrOk;
    };
    std::vector<int> tested;
    // Stands in for the geometry: it notes the minute of the day and reports a collision in the
    // hour from 11. From 10:00 in steps of 30 minutes this gives 600, 630 and 660; the search ends
    // at the first hit, so 690 and 720 are not tested.
    commands_.CollisionTest = [&](const Tbuttai&, const Tbuttai&) {
        tested.push_back(document().GetTime().GetHour() * 60 + document().GetTime().GetMinute());
        return document().GetTime().GetHour() == 11;
    };
    sink_.Answer(Message::mrCancel);
    EXPECT_FALSE(commands_.ShadowSimulation());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(tested, (std::vector<int>{600, 630, 660}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "太陽電池に重なりが生じるため、実行できません。重なりが生じる最初の日時に移行します。");
    // The message offers a choice: OK moves the model to the first collision, Cancel leaves it
    // where it was. The answer has to be queued before the command runs.
    EXPECT_EQ(sink_.Shown()[0].buttons, (Message::TMsgDlgButtons{Message::mbOK, Message::mbCancel}));
    // Cancel: back to the time before; nothing replayed.
    EXPECT_EQ(document().GetTime().GetHour(), 9);
    EXPECT_TRUE(frames_.empty());
}

// Both ends belong to the replay: 6:00 to 18:00 is 720 minutes, and 720 / 30 + 1 = 25 frames. A
// loop that stopped before the end would give 24 and finish at 17:30.
TEST_F(CalcCommands, ShadowDisplayReplaysStartToEndInclusive) {
    AddBuilding({0.0, 0.0, 0.0});
    // An odd minute and second are used so that a restore which rounds to the step or drops the
    // seconds is noticed.
    const Ttime before(2021, 6, 21, 9, 17, 5);
    document().SetTime(before);
    commands_.Dialogs.SimulationTime = [](Tkage& d) {
        d.SimStart = Ttime(2021, 1, 1, 6, 0, 0);
        d.SimEnd = Ttime(2021, 1, 1, 18, 0, 0);
        d.SimStep = 30;
        return Message::mrOk;
    };
    EXPECT_TRUE(commands_.ShadowSimulation());
    ASSERT_EQ(frames_.size(), 25u);
    EXPECT_EQ(frames_.front().GetHour(), 6);
    EXPECT_EQ(frames_[1].GetMinute(), 30);
    EXPECT_EQ(frames_.back().GetHour(), 18);
    EXPECT_EQ(frames_.back().GetMinute(), 0);
    // The frames keep the document's 21st; the 1 January of SimStart and SimEnd serves only as a
    // carrier for the hours.
    EXPECT_EQ(frames_.back().GetDay(), 21);
    EXPECT_EQ(pauses_, std::vector<int>(25, 150));
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before.GetTotalSeconds());
    // The window is disabled once and enabled once, in this order. Any further pair would mean
    // that the command nested or repeated its lock.
    EXPECT_EQ(enabled_, (std::vector<bool>{false, true}));
    EXPECT_EQ(pages_, std::vector<int>{0});
}

// An abort has to take the same way out as a finished replay: the time is restored and the window
// enabled again. The result is false, and no fourth frame is drawn after the request.
TEST_F(CalcCommands, ShadowDisplayAbortRestoresTheTimeAtOnce) {
    AddBuilding({0.0, 0.0, 0.0});
    const Ttime before(2021, 3, 2, 7, 45, 0);
    document().SetTime(before);
    commands_.Dialogs.SimulationTime = [](Tkage& d) {
        d.SimStart = Ttime(2021, 1, 1, 6, 0, 0);
        d.SimEnd = Ttime(2021, 1, 1, 18, 0, 0);
        d.SimStep = 30;
        return Message::mrOk;
    };
    abortAtFrame_ = 3;
    EXPECT_FALSE(commands_.ShadowSimulation());
    EXPECT_EQ(frames_.size(), 3u);
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before.GetTotalSeconds());
    EXPECT_EQ(enabled_, (std::vector<bool>{false, true}));
}

// Leaving the dialog by Cancel and confirming it with a step of 0 end alike: no frame, no message,
// and the window was not disabled. A step of 0 has to be caught before the loop, which could not
// advance with it.
TEST_F(CalcCommands, ShadowDisplayCancelledOrWithoutStepReplaysNothing) {
    AddBuilding({0.0, 0.0, 0.0});
    for (const int result : {Message::mrCancel, Message::mrOk}) {
        commands_.Dialogs.SimulationTime = [result](Tkage& d) {
            d.SimStep = 0;
            return result;
        };
        frames_.clear();
        pages_.clear();
        commands_.ShadowSimulation();
        EXPECT_TRUE(frames_.empty()) << result;
        EXPECT_TRUE(enabled_.empty()) << result;
        // Page 0 either way.
        EXPECT_EQ(pages_, std::vector<int>{0}) << result;
    }
    EXPECT_TRUE(Messages().empty());
}

// ---- locus day lists ----

TEST_F(CalcCommands, LocusListsByPeriodKind) {
    // The day of the document matters for kind 3, while the hours and the step are shared by the
    // entries of all kinds.
    Tkage& d = document();
    d.SetTime(Ttime(2021, 8, 9, 12, 0, 0));
    d.SimStart = Ttime(2021, 1, 1, 8, 0, 0);
    d.SimEnd = Ttime(2021, 1, 1, 16, 30, 0);
    d.SimStep = 20;
    // Builds the list for one kind and checks in passing what holds for each entry: it starts and
    // ends on the same day, with the hours 8:00 to 16:30 and the step of 20 taken from the
    // document. Only month and day are returned for comparison.
    auto dates = [&](int kind) {
        d.PeriodMode = kind;
        std::vector<Shadow::TCalcTime> list;
        App::TCalcCommands::BuildLocusTimeList(d, list);
        std::vector<std::pair<int, int>> days;
        for (const Shadow::TCalcTime& entry : list) {
            EXPECT_EQ(entry.Start.GetHour(), 8);
            EXPECT_EQ(entry.End.GetHour(), 16);
            EXPECT_EQ(entry.End.GetMinute(), 30);
            EXPECT_EQ(entry.End.GetMonth(), entry.Start.GetMonth());
            EXPECT_EQ(entry.End.GetDay(), entry.Start.GetDay());
            EXPECT_EQ(entry.Interval, 20);
            days.emplace_back(entry.Start.GetMonth(), entry.Start.GetDay());
        }
        return days;
    };
    using Days = std::vector<std::pair<int, int>>;
    // Kind 0 gives four fixed days near the equinoxes and solstices, kind 1 the 15th of each
    // month, kind 3 the document's own day. Kind 2 reads the free rows, of which there are none
    // here, and the unknown kind 7 also yields an empty list.
    EXPECT_EQ(dates(0), (Days{{3, 21}, {6, 21}, {9, 23}, {12, 22}}));
    Days fifteenths;
    for (int m = 1; m <= 12; ++m) {
        fifteenths.emplace_back(m, 15);
    }
    EXPECT_EQ(dates(1), fifteenths);
    EXPECT_EQ(dates(3), (Days{{8, 9}}));
    EXPECT_TRUE(dates(2).empty());
    EXPECT_TRUE(dates(7).empty());
}

// A free row with step 0 is not dropped from the list, and the check for tracking collisions still
// looks at its day. Skipping such days is left to the iterator that runs the days.
TEST_F(CalcCommands, LocusPreChecksCountAFreeRowOfStepZero) {
    Tkage& d = document();
    AddPanel({0.0, 0.0, 0.0}, PANEL_TUIBI_HOI);
    AddBuilding({1.5, 0.5, 0.0});
    commands_.RefreshIntersections();
    // Start and end are the same moment, so one test per row is expected although the rows
    // themselves span 9:00 to 15:00. That keeps the recorded months down to {4, 5}.
    d.SimStart = Ttime(2021, 1, 1, 12, 0, 0);
    d.SimEnd = Ttime(2021, 1, 1, 12, 0, 0);
    d.SimStep = 30;
    d.PeriodMode = 2;
    d.PeriodStarts = {Ttime(2021, 4, 2, 9, 0, 0), Ttime(2021, 5, 3, 9, 0, 0)};
    d.PeriodEnds = {Ttime(2021, 4, 2, 15, 0, 0), Ttime(2021, 5, 3, 15, 0, 0)};
    d.PeriodSteps = {0, 10};
    std::vector<Shadow::TCalcTime> list;
    App::TCalcCommands::BuildLocusTimeList(d, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Interval, 0);
    std::vector<int> months;
    commands_.CollisionTest = [&](const Tbuttai&, const Tbuttai&) {
        months.push_back(d.GetTime().GetMonth());
        return false;
    };
    const Ttime before(2021, 7, 7, 7, 7, 0);
    d.SetTime(before);
    // False means that no collision was found. Even then the clock was moved to April and May on
    // the way, so the time has to be put back.
    EXPECT_FALSE(commands_.CheckLocusTrackingCollisions(list));
    EXPECT_EQ(months, (std::vector<int>{4, 5}));
    EXPECT_EQ(d.GetTime().GetTotalSeconds(), before.GetTotalSeconds());
}

// ---- the yield start ----

TEST_F(CalcCommands, PowerCalcRefusesAnUnwiredSystem) {
    // Scripted to answer OK, so that a dialog opened too early would be counted by periodDialogs_
    // instead of looking like a cancel.
    ScriptPeriod([](Twatt&) {});
    // No array at all.
    EXPECT_FALSE(commands_.PowerCalc());
    // Both commands refuse through the same wiring check and give the same warning, one each.
    EXPECT_FALSE(commands_.IVPVCalculation());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"モジュールの結線が不完全です。",
                                                    "モジュールの結線が不完全です。"}));
    EXPECT_EQ(Types(), (std::vector<Message::TMsgDlgType>{Message::mtWarning, Message::mtWarning}));
    // A second inverter without a wired string.
    AddPanel({0.0, 0.0, 0.0});
    EXPECT_TRUE(commands_.IsIvSystemReady());
    // The array alone satisfies one inverter. With the count raised to 2 and no string wired to
    // the second, the system as a whole counts as incomplete, although the first inverter is
    // unchanged.
    core_.GetIV().InverterCount = 2;
    EXPECT_FALSE(commands_.IsIvSystemReady());
    EXPECT_FALSE(commands_.PowerCalc());
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_EQ(periodDialogs_, 0);
    // The hold on automatic saving is counted. A refusal that had taken it without releasing it
    // would leave the count above 0 and block saving from then on.
    EXPECT_EQ(core_.GetAutoSave().GetHoldCount(), 0u);
}

// RefreshIntersections is not called here: the yield command has to find the overlap without help
// from its caller. The wiring is complete, so the overlap is the reason for the refusal.
TEST_F(CalcCommands, PowerCalcRefusesAFixedArrayInABuildingBeforeThePeriodDialog) {
    ScriptPeriod([](Twatt&) {});
    AddBuilding({0.0, 0.0, 0.0});
    AddPanel({7.0, 4.0, 1.0});
    EXPECT_FALSE(commands_.PowerCalc());
    EXPECT_EQ(Messages(), std::vector<std::string>{"太陽電池に重なりがあるため、実行できません"});
    EXPECT_EQ(Types(), std::vector<Message::TMsgDlgType>{Message::mtError});
    EXPECT_EQ(periodDialogs_, 0);
}

// The checks run over the days of the period, so a period without days passes them without a
// single test. The collision function would answer true if it were asked, which makes a stray call
// visible twice, in the count and in the result.
TEST_F(CalcCommands, NoSelectedMonthPassesEveryPreCheck) {
    AddPanel({0.0, 0.0, 0.0}, PANEL_TUIBI_HOI);
    AddTree({2.0, 0.5, 0.0}).SetShedMonth(0, 1);
    AddBuilding({1.5, 0.5, 0.0});
    commands_.RefreshIntersections();
    Twatt& watt = core_.GetWatt();
    watt.calcMode = 2;
    watt.monthSelected.fill(false);
    int tests = 0;
    commands_.CollisionTest = [&](const Tbuttai&, const Tbuttai&) {
        ++tests;
        return true;
    };
    EXPECT_TRUE(commands_.YieldPeriodDays().empty());
    // The results have opposite senses: true means that the module fits, whereas for the two
    // collision checks true means that a collision was found.
    EXPECT_TRUE(commands_.CheckModuleFitForPeriod());
    EXPECT_FALSE(commands_.CheckTrackingCollisions());
    EXPECT_FALSE(commands_.CheckTreeCollisions());
    EXPECT_EQ(tests, 0);
    EXPECT_TRUE(Messages().empty());
    // A mode that is not known is not treated like an empty period: the check of the module fails
    // instead of passing.
    watt.calcMode = 5;
    EXPECT_FALSE(commands_.CheckModuleFitForPeriod());
}

// Mode 0 is the one chosen day, mode 1 the whole chosen month, mode 2 one representative day for
// each selected month, and mode 3 each day of the selected months. In a leap year February has 29
// days, and January with December gives 31 + 31 = 62. Modes 2 and 3 take their months from
// monthSelected and not from calcMonth.
TEST_F(CalcCommands, PeriodDaysOfEachMode) {
    Twatt& watt = core_.GetWatt();
    watt.calcYear = 2024;
    watt.calcMonth = 2;
    watt.calcDay = 10;
    watt.monthSelected.fill(false);
    // The index counts from zero: 0 is January, 11 is December.
    watt.monthSelected[0] = watt.monthSelected[11] = true;
    auto days = [&](int mode) {
        watt.calcMode = mode;
        std::vector<std::pair<int, int>> out;
        for (const Ttime& t : commands_.YieldPeriodDays()) {
            EXPECT_EQ(t.GetYear(), 2024);
            out.emplace_back(t.GetMonth(), t.GetDay());
        }
        return out;
    };
    using Days = std::vector<std::pair<int, int>>;
    EXPECT_EQ(days(0), (Days{{2, 10}}));
    const Days february = days(1);
    ASSERT_EQ(february.size(), 29u);
    EXPECT_EQ(february.back(), (std::pair<int, int>{2, 29}));
    EXPECT_EQ(days(2), (Days{{1, 17}, {12, 10}}));
    EXPECT_EQ(days(3).size(), 62u);
}

// A loss factor of 0 in July leaves nothing to fit in that month. June alone passes, June with
// July fails, so the check covers each selected month and not just the first.
TEST_F(CalcCommands, ModuleThatCannotFitAMonthStopsTheRun) {
    AddPanel({0.0, 0.0, 0.0});
    Twatt& watt = core_.GetWatt();
    std::vector<Tmonthly_val> factors = watt.GetLossFactors(false);
    // The monthly values count only once annual is switched off. All months are set to 1.0 first,
    // so that July is the only one that can fail.
    factors[2].annual = false;
    factors[2].monthly.fill(1.0);
    factors[2].monthly[6] = 0.0; // July
    watt.SetLossFactors(factors, false);
    watt.calcMode = 3;
    watt.monthSelected.fill(false);
    watt.monthSelected[5] = true;
    EXPECT_TRUE(commands_.CheckModuleFitForPeriod());
    watt.monthSelected[6] = true;
    EXPECT_FALSE(commands_.CheckModuleFitForPeriod());
    ASSERT_EQ(Messages().size(), 1u); // the fit's own message
    ScriptPeriod([](Twatt&) {});
    EXPECT_FALSE(commands_.PowerCalc());
    // The fit depends on the period, so this refusal comes after the dialog, unlike the refusals
    // for wiring and fixed overlaps. The second message is from this run, the first from the
    // direct check above.
    EXPECT_EQ(periodDialogs_, 1);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(core_.GetAutoSave().GetHoldCount(), 0u);
    EXPECT_TRUE(enabled_.empty());
}

// The tree overlaps the array, but that does not count as a fixed overlap, because a tree can
// change with the month. The yield command therefore opens the period dialog and lets the tree
// check walk through the chosen day.
TEST_F(CalcCommands, ArrayInAnEvergreenTreeGoesToTheTreePreCheck) {
    AddPanel({0.0, 0.0, 3.5});
    AddTree({1.5, 0.0, 0.0});
    commands_.RefreshIntersections();
    ASSERT_FALSE(document().GetCadManager().GetIntersections().empty());
    ASSERT_FALSE(document().GetCadManager().HasFixedPanelIntersection());
    ScriptPeriod([](Twatt& watt) {
        watt.calcMode = 0;
        watt.calcYear = 2021;
        watt.calcMonth = 6;
        watt.calcDay = 21;
        watt.intervalMinutes = 10;
    });
    const Ttime before(2021, 2, 2, 22, 0, 0);
    // Both answers refuse the run; they differ in where the model is left. The time is set anew on
    // each pass, since OK moves it, and starts at 22:00 in February, far from the expected day.
    for (const int answer : {Message::mrCancel, Message::mrOk}) {
        document().SetTime(before);
        pages_.clear();
        sink_.Answer(answer);
        EXPECT_FALSE(commands_.PowerCalc());
        EXPECT_EQ(Messages().back(),
                  "物体に重なりが生じるため、実行できません。重なりが生じる最初の日時に移行します。");
        if (answer == Message::mrCancel) {
            EXPECT_EQ(document().GetTime().GetTotalSeconds(), before.GetTotalSeconds());
            EXPECT_TRUE(pages_.empty());
        } else {
            // The first step of the day with the sun up.
            const Ttime& t = document().GetTime();
            EXPECT_EQ(t.GetMonth(), 6);
            EXPECT_EQ(t.GetDay(), 21);
            // The sun rises in Tokyo between 4 and 5 o'clock in late June. The minute is a
            // multiple of 10 because the search moves in the interval chosen in the dialog.
            EXPECT_GE(t.GetHour(), 4);
            EXPECT_LE(t.GetHour(), 5);
            EXPECT_EQ(t.GetMinute() % 10, 0);
            EXPECT_EQ(pages_, std::vector<int>{0});
        }
    }
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(enabled_.empty());
}

// The shedding state changes by month, so one day stands for its month: 9 April is skipped after 2
// April. Each tested day is looked at once, at the start of its entry, and the entry of 3 May
// counts although its interval is 0.
TEST_F(CalcCommands, LocusTreePreCheckTakesTheFirstDayOfEachMonth) {
    Tkage& d = document();
    AddPanel({0.0, 0.0, 0.0});
    // The month index counts from zero, so 3 is April. The tree stands away from the array, which
    // leaves the outcome to the collision function alone.
    AddTree({30.0, 30.0, 0.0}).SetShedMonth(3, 1);
    d.SimStep = 60;
    const std::vector<Shadow::TCalcTime> list = {
        {Ttime(2021, 4, 2, 9, 0, 0), Ttime(2021, 4, 2, 11, 0, 0), 10},
        {Ttime(2021, 4, 9, 9, 0, 0), Ttime(2021, 4, 9, 11, 0, 0), 10},
        {Ttime(2021, 5, 3, 13, 0, 0), Ttime(2021, 5, 3, 15, 0, 0), 0}};
    std::vector<std::string> tested;
    commands_.CollisionTest = [&](const Tbuttai& tree, const Tbuttai&) {
        const Ttime& t = d.GetTime();
        // The state is read from the tree that the check hands over. It reads 1 on the April day
        // and 0 on the May day, so the check has to set it for the day before it tests.
        tested.push_back(std::to_string(t.GetMonth()) + "/" + std::to_string(t.GetDay()) + " " +
                         std::to_string(t.GetHour()) + " shed " +
                         std::to_string(static_cast<const TTree&>(tree).ShedState));
        return t.GetMonth() == 5;
    };
    const Ttime before(2021, 7, 7, 7, 7, 0);
    d.SetTime(before);
    // OK leaves the document at the day that was hit and shows page 0. In the second call Cancel
    // restores the time, while the result stays true, since the collision exists either way.
    sink_.Answer(Message::mrOk);
    EXPECT_TRUE(commands_.CheckLocusTreeCollisions(list));
    EXPECT_EQ(tested, (std::vector<std::string>{"4/2 9 shed 1", "5/3 13 shed 0"}));
    EXPECT_EQ(d.GetTime().GetMonth(), 5);
    EXPECT_EQ(pages_, std::vector<int>{0});
    // The document's own tree keeps its month's state.
    sink_.Answer(Message::mrCancel);
    d.SetTime(before);
    EXPECT_TRUE(commands_.CheckLocusTreeCollisions(list));
    EXPECT_EQ(d.GetTime().GetTotalSeconds(), before.GetTotalSeconds());
}

TEST_F(CalcCommands, LocusRefusesOverlapsThatNoDateExplains) {
    int dialogs = 0;
    commands_.Dialogs.LocusSettings = [&](Tkage&) {
        ++dialogs;
        return Message::mrOk;
    };
    commands_.ShadowLocus();
    EXPECT_EQ(Messages(), std::vector<std::string>{"影を描画する物体がありません"});
    EXPECT_EQ(dialogs, 0);
    AddBuilding({0.0, 0.0, 0.0});
    AddPanel({7.0, 4.0, 1.0});
    EXPECT_FALSE(commands_.CanStartLocus());
    EXPECT_EQ(Messages().back(), "物体に重なりがあるため、実行できません");
    // The fixed array inside the building is removed before the array beside the tree is added;
    // otherwise the first overlap would still refuse the start and hide the case of the tree.
    document().DeleteObject(CAD_PANEL, 0);
    AddPanel({0.0, 0.0, 3.5});
    AddTree({1.5, 0.0, 0.0}); // an evergreen tree: its overlap depends on no date here
    EXPECT_TRUE(commands_.CanStartLocus());
}

TEST_F(CalcCommands, ArrayDialogsNeedAnArray) {
    // Neither dialog has anything to edit without an array, so each command warns and ends. The
    // messages are compared as a whole list, which also shows that nothing else was said.
    commands_.ModuleStructure();
    commands_.Parameter();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"太陽電池が設定されていません",
                                                    "太陽電池が設定されていません"}));
    EXPECT_EQ(Types(), (std::vector<Message::TMsgDlgType>{Message::mtWarning, Message::mtWarning}));
}

TEST_F(CalcCommands, ShadePatternAndIvGraphDialogs) {
    int patterns = 0;
    commands_.Dialogs.ShadePattern = [&] {
        ++patterns;
        return Message::mrOk;
    };
    std::vector<bool> graphs;
    // Records whether the system was ready when the graph settings opened. The module list must
    // not be empty, even in the case without an array; the fixture has put one module into the
    // core.
    commands_.Dialogs.IvGraph = [&](bool ready, const Tpv& modules) {
        graphs.push_back(ready);
        EXPECT_FALSE(modules.Modules.empty());
        return Message::mrOk;
    };
    int pageChanges = 0;
    commands_.Window.PageChange = [&] { ++pageChanges; };
    // Not wired: the pattern refuses, the graph settings open without a run.
    commands_.ShadowPattern();
    commands_.GraphConfig();
    EXPECT_EQ(Messages(), std::vector<std::string>{"モジュールの結線が不完全です。"});
    EXPECT_EQ(graphs, std::vector<bool>{false});
    EXPECT_TRUE(pages_.empty());
    // A PV array through a building.
    AddBuilding({0.0, 0.0, 0.0});
    AddPanel({7.0, 4.0, 1.0});
    commands_.ShadowPattern();
    EXPECT_EQ(Messages().back(), "太陽電池に重なりがあるため、実行できません");
    EXPECT_EQ(patterns, 0);
    // Removing the building resolves the overlap. The pattern command then opens its dialog
    // without a call to refresh the intersections in between.
    document().DeleteObject(CAD_BUILDING, 0);
    commands_.ShadowPattern();
    EXPECT_EQ(patterns, 1);
    // Ready: OK calculates and shows the I-V page.
    commands_.GraphConfig();
    EXPECT_EQ(graphs, (std::vector<bool>{false, true}));
    EXPECT_EQ(pages_, std::vector<int>{1});
    EXPECT_EQ(pageChanges, 2);
    EXPECT_EQ(Messages().size(), 2u);
}

// The document's dialog entry: OK is one step named by the dialog's title.
TEST_F(CalcCommands, PowerSettingsGiveTheEditedSiteToTheDocument) {
    // The site is edited in the copy carried by the arguments, whereas the yield settings are
    // changed directly in the core. OK has to bring the site into the document as a single undo
    // step.
    Twatt& watt = core_.GetWatt();
    document().Dialogs.PowerSettingsDialog = [&watt](TSetubiDialogArgs& args) {
        EXPECT_EQ(args.Mode, 0);
        // The latitude was 35.7, so reading 43.0 afterwards proves that the edited copy was taken
        // over.
        args.Setubi.siteLatitude = 43.0;
        watt.intervalMinutes = 30;
        args.Caption = "Yield settings";
        return Message::mrOk;
    };
    int repaints = 0;
    commands_.Window.RepaintActivePage = [&] { ++repaints; };
    const std::size_t steps = document().GetUndoCount();
    commands_.SettingsForPowerCalc();
    EXPECT_DOUBLE_EQ(document().GetSetubi().siteLatitude, 43.0);
    EXPECT_EQ(core_.GetWatt().intervalMinutes, 30);
    EXPECT_EQ(repaints, 1);
    ASSERT_EQ(document().GetUndoCount(), steps + 1);
    // The newest step stands at the front of the list, and its name is the caption that the dialog
    // set in its arguments.
    EXPECT_EQ(document().GetUndoNames().front(), "Yield settings");
}

TEST_F(CalcCommands, IvCalculationShowsTheIvPage) {
    AddPanel({0.0, 0.0, 0.0});
    // The system as the circuit configuration leaves it.
    TIV& iv = core_.GetIV();
    // The panel's cells are mapped first, then the first inverter gets its string and series
    // count. These repeat the 1 and 5 that AddPanel gave the overall counts; the calculation needs
    // both to agree.
    iv.MapPanelCells({document().GetPanel(0)});
    iv.Syst.Inverters[0].StringCount = 1;
    iv.Syst.Inverters[0].SeriesCount = 5;
    // Noon in June gives a sun high enough for a power above zero. The default time of a new
    // document would leave that to chance.
    document().SetTime(Ttime(2021, 6, 21, 12, 0, 0));
    int paints = 0;
    commands_.Window.PaintIvPage = [&] { ++paints; };
    EXPECT_TRUE(commands_.IVPVCalculation());
    EXPECT_EQ(pages_, std::vector<int>{1});
    EXPECT_EQ(paints, 1);
    ASSERT_FALSE(core_.GetIV().Answers.empty());
    EXPECT_GT(core_.GetIV().Answers[0].Pmax, 0.0) << (Messages().empty() ? "" : Messages()[0]);

    // The curve as CSV in the export folder, which then follows the choice.
    const std::string folder = App::ProgramValues().ExportFolder;
    std::string chosen;
    std::vector<std::string> asked;
    commands_.Dialogs.AskExportPath = [&](const std::string& filter, const std::string& extension,
                                          const std::string& start) {
        asked = {filter, extension, start};
        return App::TCalcDialogs::TExportChoice{chosen, 1};
    };
    EXPECT_FALSE(commands_.SaveInCsv());
    EXPECT_EQ(asked, (std::vector<std::string>{"CSV File(*.csv)|*.csv", "csv", folder}));
    // A cancelled export must not change the remembered folder. After a successful one the folder
    // becomes that of the written file, and the user settings file exists as well.
    EXPECT_EQ(App::ProgramValues().ExportFolder, folder);
    chosen = Work("curve.csv");
    EXPECT_TRUE(commands_.SaveInCsv());
    EXPECT_EQ(App::ProgramValues().ExportFolder, root_ + "/work");
    EXPECT_NE(Bytes(chosen).find('\n'), std::string::npos);
    EXPECT_TRUE(Exists(App::TApplicationCore::UserSettingPath()));
}

// A tracking array next to a building, with a month to calculate and a collision at one known
// moment. The tests differ in the answer to the message or in the collision function, and compare
// the model with the time and angles set here.
class TrackingCollision : public CalcCommands {
protected:
    // The panel is created in the initialiser list because a reference member cannot be bound
    // later. The base is complete by then, so the core and document exist.
    TrackingCollision() : panel_(AddPanel({0.0, 0.0, 0.0}, PANEL_TUIBI_HOI)) {
        AddBuilding({1.5, 0.5, 0.0});
        // Angles that are easy to tell from an aimed array: a test can see both that they changed
        // and that they were restored exactly.
        panel_.SetDirection(12.0);
        panel_.SetTilt(25.0);
        document().SetTime(before_);
        // A month run of June; the array reaches the building at 14:00 on the 3rd.
        ScriptPeriod([](Twatt& watt) {
            watt.calcMode = 1;
            watt.calcYear = 2021;
            watt.calcMonth = 6;
            watt.intervalMinutes = 10;
        });
        // Hits one single moment. With an interval of 10 minutes the search lands on 14:00
        // exactly; an interval that steps over it, such as 35 minutes from midnight, would find no
        // collision.
        commands_.CollisionTest = [this](const Tbuttai&, const Tbuttai&) {
            const Ttime& t = document().GetTime();
            return t.GetDay() == 3 && t.GetHour() == 14 && t.GetMinute() == 0;
        };
        // Starting on the I-V page makes a switch to another page meaningful. With the default of
        // 0 a missing return to page 0 would be harder to notice.
        page_ = 1;
    }
    Tpanel& panel_;
    // Initialised before the constructor's body runs, which already passes it to the document.
    const Ttime before_{2021, 11, 20, 8, 30, 0};
};

// After OK the refused run leaves time and array at the collision so that the user can look at it.
// The window was not disabled, since the run itself had not begun.
TEST_F(TrackingCollision, OkLeavesTheModelAtTheCollisionOnPageZero) {
    sink_.Answer(Message::mrOk);
    EXPECT_FALSE(commands_.PowerCalc());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Types()[0], Message::mtError);
    const Ttime& t = document().GetTime();
    EXPECT_EQ(t.GetMonth(), 6);
    EXPECT_EQ(t.GetDay(), 3);
    EXPECT_EQ(t.GetHour(), 14);
    EXPECT_EQ(t.GetMinute(), 0);
    EXPECT_EQ(pages_, std::vector<int>{0});
    EXPECT_NE(panel_.Direction, 12.0); // aimed at the 14:00 sun
    EXPECT_TRUE(enabled_.empty());
}

// The search has turned the array and moved the clock through two days by the time it hits, so
// both have to be put back. No page is shown.
TEST_F(TrackingCollision, CancelRestoresTimeAndAngles) {
    sink_.Answer(Message::mrCancel);
    EXPECT_FALSE(commands_.PowerCalc());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before_.GetTotalSeconds());
    EXPECT_DOUBLE_EQ(panel_.Direction, 12.0);
    EXPECT_DOUBLE_EQ(panel_.Tilt, 25.0);
    EXPECT_TRUE(pages_.empty());
}

// A complete run on one day. It checks the state at three points: before the start, while running,
// and after everything was released.
TEST_F(TrackingCollision, WithoutACollisionTheRunStartsAndEverythingIsGivenBack) {
    commands_.CollisionTest = [](const Tbuttai&, const Tbuttai&) { return false; };
    ScriptPeriod([](Twatt& watt) {
        watt.calcMode = 0;
        watt.calcYear = 2021;
        watt.calcMonth = 6;
        watt.calcDay = 21;
    });
    TTestSystemStep step;
    core_.SetSystemStep(&step);
    // Set beforehand to see it cleared: a calculated result must not be marked as imported data.
    core_.GetWatt().useNedoData = true;
    int setups = 0;
    commands_.Window.SetupPeriodChoice = [&] {
        // The period choice is prepared while the run does not count as running, the graph ranges
        // while it does and with exactly one hold on automatic saving. Moving either call across
        // the start would break these two checks.
        EXPECT_FALSE(commands_.IsPowerCalcRunning());
        ++setups;
    };
    commands_.Window.PresetLiveGraphRanges = [&](const App::TLiveGraphLimits&) {
        EXPECT_TRUE(commands_.IsPowerCalcRunning());
        EXPECT_EQ(core_.GetAutoSave().GetHoldCount(), 1u);
    };
    EXPECT_TRUE(commands_.PowerCalc()) << (Messages().empty() ? "" : Messages()[0]);
    // One day in steps of ten minutes: 24 * 60 / 10 = 144 results.
    EXPECT_EQ(core_.GetWatt().results.size(), 144u);
    EXPECT_FALSE(core_.GetWatt().useNedoData);
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before_.GetTotalSeconds());
    // Started on the I-V page: the power page shows the run.
    EXPECT_EQ(pages_, std::vector<int>{2});
    EXPECT_EQ(enabled_, (std::vector<bool>{false, true}));
    EXPECT_EQ(core_.GetAutoSave().GetHoldCount(), 0u);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(core_.GetWatt().pageSelection.periodKind, 0);
    EXPECT_EQ(core_.GetWatt().pageSelection.day, 21);
}

// A site typed far from its station (Sapporo, the station Tokyo's): the run
// asks first, naming the station, its distance and the site; No leaves it
// unstarted, Yes runs.
TEST_F(TrackingCollision, AFarStationIsAskedAboutBeforeTheRun) {
    // Collisions are switched off so that the question about the station is the only message that
    // can appear.
    commands_.CollisionTest = [](const Tbuttai&, const Tbuttai&) { return false; };
    ScriptPeriod([](Twatt& watt) {
        watt.calcMode = 0;
        watt.calcYear = 2021;
        watt.calcMonth = 6;
        watt.calcDay = 21;
    });
    TTestSystemStep step;
    core_.SetSystemStep(&step);
    Tsetubi site = document().GetSetubi();
    // Only the site moves; the station keeps the Tokyo position from the fixture, which creates
    // the distance.
    site.siteLatitude = 43.06;
    site.siteLongitude = 141.35;
    document().SetSetubi(site);
    sink_.Answer(Message::mrNo);
    EXPECT_FALSE(commands_.PowerCalc());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Types()[0], Message::mtConfirmation);
    // The message is searched for its parts instead of being compared whole, so its wording around
    // them may change. The distance is expected as whole kilometres.
    for (const std::string& part : {std::string("Tokyo"), std::string(" 831 km"),
                                    Meteo::PositionText(43.06, 141.35),
                                    Translation::Texts().Zuzi_Setubi_Form.FarStationRun}) {
        EXPECT_NE(Messages()[0].find(part), std::string::npos) << part << " in " << Messages()[0];
    }
    // After No nothing may have been calculated. The same call with Yes then gives the full 144
    // results, which shows that the refusal left no lasting state.
    EXPECT_TRUE(core_.GetWatt().results.empty());
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(commands_.PowerCalc());
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(core_.GetWatt().results.size(), 144u);
}

// The demonstration's day takes the whole check before a yield run without a
// question: a collision on the day is said and nothing runs, the model as it
// was; a site far from its station does not stop it.
TEST_F(TrackingCollision, TheDemonstrationsDayTakesTheCheckWithoutAQuestion) {
    TTestSystemStep step;
    core_.SetSystemStep(&step);
    Twatt& watt = core_.GetWatt();
    watt.calcMode = 0;
    watt.calcYear = 2021;
    watt.calcMonth = 6;
    // The 3rd is the day on which the fixture's collision occurs, at 14:00. The period is written
    // straight into the settings because this entry opens no dialog.
    watt.calcDay = 3;
    EXPECT_FALSE(commands_.RunCheckedPowerCalculation());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], Translation::Texts().Message.TrackingIntersectError);
    // With OK as the only button there is no choice to stay at the collision, so the model is
    // restored, in contrast to OK in the version with a question.
    EXPECT_EQ(sink_.Shown()[0].buttons, Message::TMsgDlgButtons{Message::mbOK});
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before_.GetTotalSeconds());
    EXPECT_DOUBLE_EQ(panel_.Direction, 12.0);
    EXPECT_DOUBLE_EQ(panel_.Tilt, 25.0);
    EXPECT_TRUE(watt.results.empty());
    EXPECT_TRUE(enabled_.empty());
    EXPECT_EQ(periodDialogs_, 0);

    // The next day is free of collisions. The site is now far from its station, yet the number of
    // messages stays at 1, so neither a question nor a note was shown.
    watt.calcDay = 4;
    Tsetubi site = document().GetSetubi();
    site.siteLatitude = 43.06;
    site.siteLongitude = 141.35;
    document().SetSetubi(site);
    EXPECT_TRUE(commands_.RunCheckedPowerCalculation());
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(watt.results.size(), 144u);
}

TEST(LiveGraph, AxisRangesByResultItem) {
    // The scaled axes end at a round value above their limit: 0.8 gives 0.9, 4.2 gives 4.5 and 7.3
    // gives 8. Items 9 and 10 begin at -20 so that values below zero stay visible.
    const App::TLiveGraphLimits limits{4.2, 7.3, 0.8, 95.0};
    const struct {
        int item;
        bool set;
        double minimum, maximum;
    } cases[] = {{1, true, 0, 0.9},    {2, true, 0, 0.9},     {5, true, 0, 4.5},
                 {6, true, 0, 4.5},    {7, true, 0, 100},     {8, true, 0, 8},
                 {9, true, -20, 100},  {10, true, -20, 100},  {11, true, 0, 20},
                 {3, false, 0, 0},     {12, false, 0, 0}};
    for (const auto& c : cases) {
        // The start values of -1 are not read when the item has no axis of its own; there only the
        // false result counts.
        double minimum = -1.0, maximum = -1.0;
        EXPECT_EQ(App::TCalcCommands::LiveGraphAxisRange(c.item, limits, minimum, maximum), c.set)
            << c.item;
        if (c.set) {
            EXPECT_DOUBLE_EQ(minimum, c.minimum) << c.item;
            EXPECT_DOUBLE_EQ(maximum, c.maximum) << c.item;
        }
    }
}

// ---- measured data ----

class MeasuredImport : public CalcCommands {
protected:
    // Sets month and day but no year, so the year found after an import has to come from the file.
    // The earlier result and mode 2 are there to tell a replaced state from an untouched one.
    MeasuredImport() {
        ScriptPeriod([](Twatt& watt) {
            watt.calcMonth = 6;
            watt.calcDay = 15;
        });
        commands_.Dialogs.AskMeasuredFile = [this](const std::string& filter) {
            filters_.push_back(filter);
            return chosen_;
        };
        // A previous result that an import replaces.
        TDataEachTime step;
        core_.GetWatt().results.push_back(step);
        core_.GetWatt().calcMode = 2;
    }
    // Hours 1..24 of 15 June and hour 1 of 16 June.
    static std::string HourlyText() {
        // Each row carries its hour as the irradiation as well, so a result shows which row it
        // came from. The row of the 16th lies outside the chosen day and has to be left out.
        std::string text;
        for (int h = 1; h <= 24; ++h) {
            text += "11,6,15," + std::to_string(h) + ",0," + std::to_string(h) +
                    ",20.5,x,0,5,300,4,6\n";
        }
        return text + "11,6,16,1,0,1,20,x,0,5,300,4,6\n";
    }
    std::string chosen_;
    std::vector<std::string> filters_;
};

TEST_F(MeasuredImport, HourlyFilesInEitherCase) {
    for (const char* name : {"day.HDT", "day.hdt"}) {
        chosen_ = Work(name);
        Put(chosen_, HourlyText());
        // Both are reset for each file, because the first import already switched to page 2.
        page_ = 0;
        pages_.clear();
        EXPECT_TRUE(commands_.LoadMeasuredData(0)) << name;
        const Twatt& watt = core_.GetWatt();
        EXPECT_TRUE(periodReadData_);
        // A copy of the first hour at 0:00; hour 24 is the next day's 0:00.
        ASSERT_EQ(watt.results.size(), 24u) << name;
        EXPECT_EQ(watt.results.front().time.GetHour(), 0);
        EXPECT_EQ(watt.results.back().time.GetHour(), 23);
        EXPECT_EQ(watt.results.back().time.GetDay(), 15);
        EXPECT_EQ(watt.intervalMinutes, 60);
        EXPECT_DOUBLE_EQ(watt.results[3].GetValue(6, -1), 5.0);   // AC energy
        EXPECT_DOUBLE_EQ(watt.results[3].GetValue(1, -1), 3.0);   // irradiation
        EXPECT_TRUE(watt.useNedoData);
        EXPECT_EQ(watt.calcMode, 0);
        EXPECT_EQ(watt.GetResultCalcMode(), 0);
        // The year is written as 11 in the file and read as 2011.
        EXPECT_EQ(watt.calcYear, 2011);
        EXPECT_EQ(pages_, std::vector<int>{2}) << name;
    }
    EXPECT_EQ(filters_.front(), App::TCalcCommands::MeasuredDataFilter(0));
    EXPECT_NE(filters_.front().find("*.hdt"), std::string::npos);
    EXPECT_TRUE(Messages().empty());
}

// True here means that the import went through, not that it found data. The earlier result is gone
// and the data counts as imported, although the list is empty and a message says so.
TEST_F(MeasuredImport, ConvertedFileOfAnotherExtensionReadsNothing) {
    chosen_ = Work("day.md3");
    Put(chosen_, std::string(6 + 34, '\1'));
    EXPECT_TRUE(commands_.LoadMeasuredData(1));
    EXPECT_EQ(filters_, std::vector<std::string>{"変換データ（Ver.2) (*.md2) |*.md2|"});
    EXPECT_EQ(Messages(), std::vector<std::string>{"指定された日付のデータはありません"});
    EXPECT_TRUE(core_.GetWatt().results.empty());
    EXPECT_TRUE(core_.GetWatt().useNedoData);
}

// A file without the chosen day says so in the edition's words: the English
// language file's text in the English edition, the built-in Japanese without
// one; an hourly file of another day and a converted file not read alike.
TEST_F(MeasuredImport, AFileWithoutTheDaySaysSoInTheEditionsWords) {
    struct TEditionCase {
        const char* locale;
        const char* languageFile;  // under the data folder, or none
        const char* said;
    };
    const TEditionCase editions[] = {
        {"JPN", nullptr, "指定された日付のデータはありません"},
        {"USA", "/Lang/default.ini", "The file holds no data for the chosen date."},
    };
    // Locale and texts are shared by the whole process, so the locale is remembered here and set
    // again after the loop.
    const std::string locale = Platform::ActiveLocale();
    for (const TEditionCase& edition : editions) {
        Platform::SetActiveLocale(edition.locale);
        if (edition.languageFile != nullptr) {
            // Loaded after the locale is set and discarded by ResetTransString at the end of each
            // pass, so no text of one edition reaches the next.
            ASSERT_TRUE(Translation::TransString().GetVesmiraIni()->Load(
                std::string(VSM_DATA_DIR) + edition.languageFile));
        }
        struct TFileCase {
            int mode;
            const char* name;
            std::string text;
        };
        std::string otherDay = HourlyText();
        // Moves the rows of the 15th to the 10th. Search and replacement are equally long, and the
        // replaced text no longer matches, so the search can go on from the same position without
        // looping. The row of the 16th stays, which is not the chosen day either.
        for (std::size_t at = 0; (at = otherDay.find(",6,15,", at)) != std::string::npos;) {
            otherDay.replace(at, 6, ",6,10,");
        }
        const TFileCase files[] = {{0, "other.hdt", otherDay},
                                   {1, "day.md3", std::string(6 + 34, '\1')}};
        for (const TFileCase& file : files) {
            SCOPED_TRACE(std::string(edition.locale) + " " + file.name);
            chosen_ = Work(file.name);
            Put(chosen_, file.text);
            // Messages add up over both editions and both files, so each case is measured from the
            // count before it.
            const std::size_t before = Messages().size();
            EXPECT_TRUE(commands_.LoadMeasuredData(file.mode));
            const std::vector<std::string> all = Messages();
            ASSERT_EQ(all.size(), before + 1);
            EXPECT_EQ(all.back(), edition.said);
        }
        Translation::ResetTransString();
    }
    Platform::SetActiveLocale(locale);
}

// Goes through the ways an import can end early: no file chosen, period cancelled, file missing,
// file without a record. The first two are silent, the last two each give one message that names
// the file, with different texts.
TEST_F(MeasuredImport, CancelledOrUnreadableChangesNothing) {
    chosen_.clear();
    EXPECT_FALSE(commands_.LoadMeasuredData(0));
    EXPECT_EQ(periodDialogs_, 0);
    chosen_ = Work("missing.hdt");
    YieldSettingsDialogs::SetCalcPeriodDialog(nullptr); // cancelled
    EXPECT_FALSE(commands_.LoadMeasuredData(0));
    ScriptPeriod([](Twatt&) {});
    EXPECT_FALSE(commands_.LoadMeasuredData(0));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("missing.hdt"), std::string::npos);
    // A file without a record says so, and changes nothing either.
    chosen_ = Work("blank.hdt");
    Put(chosen_, "\n\n");
    EXPECT_FALSE(commands_.LoadMeasuredData(0));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[1].find("blank.hdt"), std::string::npos);
    EXPECT_NE(Messages()[1], Messages()[0]);
    // The state from the constructor is still there: one earlier result, not marked as imported,
    // in mode 2. The old data may be replaced only once the new file has been read.
    EXPECT_EQ(core_.GetWatt().results.size(), 1u);
    EXPECT_FALSE(core_.GetWatt().useNedoData);
    EXPECT_EQ(core_.GetWatt().calcMode, 2);
    EXPECT_TRUE(pages_.empty());
}

} // namespace

#include "app/reflectioncheckiterator.h"

namespace {

// Entries with a step of 0 or below are passed over, so the index jumps from -1 to 1 and then to
// 3. Each step forward writes the day's start, end and interval into the document.
TEST_F(CalcCommands, IteratorSkipsDaysWithoutAStepAndStopsOnAbort) {
    Tkage& d = document();
    const std::vector<Shadow::TCalcTime> list = {
        {Ttime(2021, 4, 2, 9, 0, 0), Ttime(2021, 4, 2, 15, 0, 0), 0},
        {Ttime(2021, 5, 3, 8, 30, 0), Ttime(2021, 5, 3, 16, 0, 0), 15},
        {Ttime(2021, 6, 4, 10, 0, 0), Ttime(2021, 6, 4, 12, 0, 0), -5},
        {Ttime(2021, 7, 5, 7, 0, 0), Ttime(2021, 7, 5, 17, 0, 0), 20}};
    TReflectionCheckIterator days(d, list);
    EXPECT_EQ(days.Index(), -1);
    ASSERT_TRUE(days.Next());
    EXPECT_EQ(days.Index(), 1);
    EXPECT_EQ(d.GetTime().GetTotalSeconds(), list[1].Start.GetTotalSeconds());
    EXPECT_EQ(d.SimEnd.GetTotalSeconds(), list[1].End.GetTotalSeconds());
    EXPECT_EQ(d.SimStep, 15);
    ASSERT_TRUE(days.Next());
    EXPECT_EQ(days.Index(), 3);
    EXPECT_EQ(d.SimStep, 20);
    // Asked again after the end, the iterator stays at the end instead of starting over.
    EXPECT_FALSE(days.Next());
    EXPECT_FALSE(days.Next());

    // A fresh iterator shows that an abort is noticed before the first day: the index stays at -1.
    // The flag remains set for the process until the fixture's destructor clears it.
    TReflectionCheckIterator aborted(d, list);
    Progress::RequestAbort();
    EXPECT_FALSE(aborted.Next());
    EXPECT_EQ(aborted.Index(), -1);
}

} // namespace

namespace {

// No collision function is set here, so the check works with the real geometry. The array has to
// turn towards the sun before it touches the building, which at rest it does not.
TEST_F(CalcCommands, TrackingArrayTurningIntoABuildingOnTheRealModel) {
    Tpanel& panel = AddPanel({0.0, 0.0, 1.0}, PANEL_TUIBI_HOI);
    panel.SetDirection(0.0);
    // Clear of the array at rest, within reach of its corners as it turns.
    Tbuild& building = AddBuilding({1.6, -8.9, 0.0});
    commands_.RefreshIntersections();
    ASSERT_TRUE(document().GetCadManager().GetIntersections().empty());
    Twatt& watt = core_.GetWatt();
    watt.calcMode = 0;
    watt.calcYear = 2021;
    watt.calcMonth = 6;
    watt.calcDay = 21;
    watt.intervalMinutes = 10;
    const Ttime before(2021, 1, 9, 3, 0, 0);
    document().SetTime(before);
    // The same search runs twice. Cancel restores time and direction, which also gives the second
    // search the same starting point; OK then leaves the model at the hit.
    sink_.Answer(Message::mrCancel);
    EXPECT_TRUE(commands_.CheckTrackingCollisions());
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before.GetTotalSeconds());
    EXPECT_DOUBLE_EQ(panel.Direction, 0.0);
    sink_.Answer(Message::mrOk);
    EXPECT_TRUE(commands_.CheckTrackingCollisions());
    const Ttime& t = document().GetTime();
    EXPECT_EQ(t.GetMonth(), 6);
    EXPECT_EQ(t.GetDay(), 21);
    EXPECT_LT(t.GetHour(), 12); // the morning sun turns it east first
    // Confirms on the model itself that the moment reported is one at which the two bodies really
    // overlap.
    EXPECT_TRUE(Tbuttai::Intersects(panel, building));
    EXPECT_EQ(Messages().size(), 2u);

    // Moved out of reach: no collision, nothing shown, everything given back.
    building.SetPosition({6.0, -12.0, 0.0});
    // The plates of the moved building are made anew before the check, because the geometry has to
    // follow the new position. Only this one object changed, so only its plates are rebuilt.
    document().GetCadManager().MakeObjectPlatesOf(&building, &core_.ColorSetting);
    document().SetTime(before);
    EXPECT_FALSE(commands_.CheckTrackingCollisions());
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(document().GetTime().GetTotalSeconds(), before.GetTotalSeconds());
}

} // namespace

#include "core/tests/zipentries.h"
#include "shading/reflectionrecorder.h"

namespace app_calccommands_test_file {

namespace {

// Runs the locus command with substitutes for the work of each day. These check the document's
// state while the run is going on, and ExpectGivenBack checks it afterwards. One building is
// enough to pass the check that something casts a shadow.
class LocusRun : public CalcCommands {
protected:
    LocusRun() {
        AddBuilding({0.0, 0.0, 0.0});
        Tkage& d = document();
        d.SetTime(before_);
        d.SimStart = Ttime(2021, 1, 1, 9, 0, 0);
        d.SimEnd = Ttime(2021, 1, 1, 15, 0, 0);
        d.SimStep = 30;
        // Both are switched on beforehand, since the run hides them: only then can a test see that
        // they were hidden and shown again.
        d.SetSunVisible(true);
        d.SetModuleVisible(true);
        d.PeriodMode = 0;
        commands_.Dialogs.LocusSettings = [this](Tkage&) {
            ++dialogs_;
            return Message::mrOk;
        };
        // Stands for the calculation of one day. The modules and the sun must be hidden at this
        // point, while the picture of the day, taken later, needs the modules visible again.
        commands_.Locus.AddDayLocus = [this](Shadow::TReflectionRecorder&) {
            const Tkage& doc = document();
            EXPECT_TRUE(doc.LociShown);
            EXPECT_FALSE(doc.IsSunVisible());
            EXPECT_FALSE(doc.IsModuleVisible());
            // Packs the date into one number: 21 March becomes 3 * 100 + 21 = 321.
            days_.push_back(doc.GetTime().GetMonth() * 100 + doc.GetTime().GetDay());
            Cad::Draw::Locus::TKiseki_1day locus;
            locus.stepCount = 13;
            document().Loci.push_back(locus);
            // Days count from 1. The day has already been added, so the count is at least 1 and
            // the default of 0 requests no abort.
            if (abortAtDay_ == static_cast<int>(days_.size())) {
                Progress::RequestAbort();
            }
        };
        commands_.Locus.AddDayPicture = [this](int index) {
            EXPECT_TRUE(document().IsModuleVisible()); // drawn with the modules
            pictures_.push_back(index);
        };
        commands_.Locus.ShowOutput = [this](const std::vector<Shadow::TCalcTime>& days,
                                            const Shadow::TReflectionRecorder& recorder) {
            ++outputs_;
            EXPECT_EQ(days.size(), 4u);
            // The recorder must hold as many closed days as were calculated, so each day has to be
            // closed before the output is shown.
            EXPECT_EQ(recorder.DayCount(), days_.size());
        };
        commands_.Locus.ReleasePictures = [this] { ++releases_; };
    }
    // Compares all that a run may change with the values from the constructor. It expects exactly
    // one run in the test: one pair of window calls and one release of the pictures.
    void ExpectGivenBack() {
        const Tkage& d = document();
        EXPECT_EQ(d.GetTime().GetTotalSeconds(), before_.GetTotalSeconds());
        EXPECT_EQ(d.SimStart.GetHour(), 9);
        EXPECT_EQ(d.SimStart.GetMonth(), 1);
        EXPECT_EQ(d.SimEnd.GetHour(), 15);
        EXPECT_EQ(d.SimStep, 30);
        EXPECT_TRUE(d.IsSunVisible());
        EXPECT_TRUE(d.IsModuleVisible());
        EXPECT_FALSE(d.LociShown);
        EXPECT_EQ(enabled_, (std::vector<bool>{false, true}));
        EXPECT_EQ(core_.GetAutoSave().GetHoldCount(), 0u);
        EXPECT_EQ(releases_, 1);
    }

    const Ttime before_{2021, 8, 8, 10, 10, 0};
    int dialogs_ = 0;
    int outputs_ = 0;
    int releases_ = 0;
    int abortAtDay_ = 0;
    std::vector<int> days_;
    std::vector<int> pictures_;
};

TEST_F(LocusRun, OneLocusAndPictureADayThenTheDocumentAsItWas) {
    EXPECT_TRUE(commands_.RunLocus(true, false));
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(days_, (std::vector<int>{321, 621, 923, 1222}));
    EXPECT_EQ(pictures_, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(outputs_, 1);
    // The loci serve the output and are removed after it; the silent run below keeps them for its
    // caller.
    EXPECT_TRUE(document().Loci.empty());
    EXPECT_EQ(pages_, std::vector<int>{0});
    ExpectGivenBack();
}

// With the two arguments reversed neither the settings dialog nor the output appears. The settings
// are restored all the same, and the four loci stay in the document.
TEST_F(LocusRun, SilentRunKeepsItsLoci) {
    EXPECT_TRUE(commands_.RunLocus(false, true));
    EXPECT_EQ(dialogs_, 0);
    EXPECT_EQ(outputs_, 0);
    EXPECT_EQ(document().Loci.size(), 4u);
    ExpectGivenBack();
}

// An abort during the second day lets that day count but begins no third. The result is still
// true, yet the output is not shown, and the document is restored as after a full run.
TEST_F(LocusRun, AbortEndsTheDaysWithoutTheOutputWindow) {
    abortAtDay_ = 2;
    EXPECT_TRUE(commands_.RunLocus(true, false));
    EXPECT_EQ(days_.size(), 2u);
    EXPECT_EQ(outputs_, 0);
    ExpectGivenBack();
}

TEST_F(LocusRun, EmptyFreeListOrCancelEndsSilently) {
    document().PeriodMode = 2;
    // Kind 2 without any free rows gives an empty list, so the run ends although the dialog said
    // OK. In the second case the list would have four days, and the dialog's answer, which is not
    // OK, ends it.
    EXPECT_FALSE(commands_.RunLocus(true, false));
    commands_.Dialogs.LocusSettings = [](Tkage&) { return 84; }; // settings stored only
    document().PeriodMode = 0;
    EXPECT_FALSE(commands_.RunLocus(true, false));
    EXPECT_TRUE(days_.empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(enabled_.empty());
}

TEST_F(LocusRun, RecordAsCsvOrWorkbook) {
    Shadow::TReflectionRecorder recorder(document());
    // Closes one day without any reflection in it, so there is a record to write.
    recorder.CloseDay({Ttime(2021, 3, 21, 9, 0, 0), Ttime(2021, 3, 21, 15, 0, 0), 30});
    App::TCalcDialogs::TExportChoice choice;
    std::string filter;
    commands_.Dialogs.AskExportPath = [&](const std::string& f, const std::string&,
                                          const std::string&) {
        filter = f;
        return choice;
    };
    // The choice is still empty, as after a cancelled dialog, so nothing is written and the result
    // is false.
    EXPECT_FALSE(commands_.WriteLocusRecord(recorder));
    EXPECT_NE(filter.find("*.xlsx"), std::string::npos);
    choice = {Work("glare.csv"), 1};
    EXPECT_TRUE(commands_.WriteLocusRecord(recorder));
    EXPECT_FALSE(Bytes(Work("glare.csv")).empty());
    // The second filter means the workbook. The name is given without an extension, and the
    // command adds .xlsx to it.
    choice = {Work("glare"), 2};
    EXPECT_TRUE(commands_.WriteLocusRecord(recorder));
    // A workbook is a zip archive; finding its first sheet shows that a real one was written and
    // not text under another name.
    const auto entries = ReadZipEntries(Work("glare.xlsx"));
    EXPECT_EQ(entries.count("xl/worksheets/sheet1.xml"), 1u);
    EXPECT_EQ(App::ProgramValues().ExportFolder, root_ + "/work");
    EXPECT_TRUE(Messages().empty());
}

// A record that cannot be written says so once, naming the file chosen and
// why: a read-only file, a missing folder, the file-size limit (its signal
// ignored), as CSV and as workbook; what stood there stays.
TEST_F(LocusRun, ARecordThatCannotBeWrittenNamesItsFileAndWhy) {
    Shadow::TReflectionRecorder recorder(document());
    recorder.CloseDay({Ttime(2021, 3, 21, 9, 0, 0), Ttime(2021, 3, 21, 15, 0, 0), 30});
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        // The content is written before the file is made read-only, and serves afterwards to show
        // that the failed attempt did not empty or replace it.
        Put(Work(name), "kept");
        std::filesystem::permissions(Work(name), std::filesystem::perms::owner_read);
    }
    const struct {
        const char* file;
        int filter;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {"locked.csv", 1, 0, texts.ReasonPermission},
        {"locked.xlsx", 2, 0, texts.ReasonPermission},
        {"missing/glare.csv", 1, 0, texts.ReasonNoFolder},
        {"missing/glare.xlsx", 2, 0, texts.ReasonNoFolder},
        {"big.csv", 1, 16, texts.ReasonTooLarge},
        {"big.xlsx", 2, 16, texts.ReasonTooLarge},
    };
    App::TCalcDialogs::TExportChoice choice;
    commands_.Dialogs.AskExportPath = [&](const std::string&, const std::string&,
                                          const std::string&) { return choice; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t shown = Messages().size();
        choice = {Work(c.file), c.filter};
        // The limit applies to the whole process, so it is in force only around the one write and
        // is lifted before anything else is checked. Cases with 0 leave the optional empty.
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            limit.emplace(c.limit);
        }
        EXPECT_FALSE(commands_.WriteLocusRecord(recorder));
        limit.reset();
        const std::vector<std::string> all = Messages();
        // Cuts off the messages of earlier cases. Comparing the rest as a list ensures that each
        // failure is told exactly once.
        const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(shown),
                                            all.end());
        EXPECT_EQ(said, std::vector<std::string>{Localisation::FormatText(
                            texts.SaveFileNotWritable, Work(c.file), c.reason)});
    }
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        EXPECT_EQ(Bytes(Work(name)), "kept") << name;
        // The files get their permissions back so that they can be overwritten or removed after
        // the test.
        std::filesystem::permissions(Work(name), std::filesystem::perms::owner_all);
    }
    // A write stopped by the limit must not leave a partial file under the chosen name.
    EXPECT_FALSE(Exists(Work("big.csv")));
    EXPECT_FALSE(Exists(Work("big.xlsx")));
}

} // namespace

}  // namespace app_calccommands_test_file
