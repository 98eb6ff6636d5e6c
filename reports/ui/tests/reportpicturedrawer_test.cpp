// The report library's pictures on fake drawings: the statuses of what cannot
// be drawn, the period and colour a picture draws with and their return, also
// after a throw, the viewpoint and locus settings, and the locus epilogue.

#include "reports/ui/reportpicturedrawer.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/ui/metafile.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "iv/iv.h"
#include "model/panel.h"
#include "model/tree.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <QPicture>

#include <gtest/gtest.h>

#include <stdexcept>

namespace reports_ui_reportpicturedrawer_test_file {

namespace {

using namespace ReportPictureDrawer;

// Asks for report pictures with drawings that only count, record or throw, and compares the
// returned status and the state left behind. Tests build a request, pass it to one of the Create
// functions and hand the record to StatusOf, which checks it, releases it and returns its status.
// Drawings note the selection and colours they see, because these are changed only while a picture
// is made. The result filled in here has two days, 1 and 2 June 2013, with an energy of 1 and 2
// and one inverter. The locus tests use a document and hooks instead.
void FillResult(Twatt& watt) {
    for (int day = 1; day <= 2; ++day) {
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, 6, day, 12, 0, 0);
        step.SetInverterCount(1);
        step.SetValue(ChAcEnergy, 1.0 * day, -1);
        watt.results.push_back(step);
    }
    watt.calcMode = 1;
    watt.resultConditions.param.calcMode = 1;
    watt.monthSelected.fill(true);
    watt.pageSelection = {1, -1, 2013, 6, 1, 0, true};
    watt.reportSelection = {1, -1, 2013, 6, 1, 0, true};
}

// Month 6 with its days 1 and 2. Requests give places and not dates: p1 = 5 is June, and p2 = 1 is
// the second day in this list.
const TDateList kDates = {{6, 1, 2}};

// Fills in the 200 by 120 size and leaves unnamed parameters at 0, so a test writes only those it
// is about.
TPictureRequest Request(int kind, int item, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0,
                        int p5 = 0) {
    return {200, 120, kind, item, p1, p2, p3, p4, p5};
}

// The picture's status and, for a picture, that it holds a recording of its size.
int StatusOf(const ReportObject& record) {
    if (record.Status == StatusOk) {
        // A record with data must name its owner, which the release below needs to free it.
        EXPECT_NE(record.Owner, nullptr);
        QPicture picture;
        picture.setData(static_cast<const char*>(record.Data), record.Size);
        EXPECT_FALSE(picture.isNull());
    } else {
        // Any other status comes without data and without an owner, so there is nothing to draw or
        // free.
        EXPECT_EQ(record.Data, nullptr);
        EXPECT_EQ(record.Owner, nullptr);
    }
    // Read before the release, after which the record is no longer used.
    const int status = record.Status;
    ReleaseReportObject(record);
    return status;
}

TEST(ReportPictures, NoPowerResultGivesOneForKindsZeroToThree) {
    Twatt watt;
    TColorSetting colors;
    TPowerChohyo report(&watt, nullptr, nullptr);
    TEcono econo;
    TEconoChohyo economy(&econo);
    int drawn = 0;
    // The counter shows that the missing result is noticed before any drawing is called.
    const TDraw draw = [&](TCanvas&, const TRect&) { ++drawn; };
    EXPECT_EQ(StatusOf(CreatePowerGraphImage(Request(0, 1), watt, colors, draw, {}, kDates)), 1);
    EXPECT_EQ(StatusOf(CreatePowerSheetImage(Request(1, 1), watt, report, {}, kDates)), 1);
    // The economy kinds also ask for a power result first: the same status 1 comes back although
    // an economy exists.
    EXPECT_EQ(StatusOf(CreateEconomyGraphImage(Request(2, 0), watt, {draw, draw, draw})), 1);
    EXPECT_EQ(StatusOf(CreateEconomySheetImage(Request(3, 0), watt, economy)), 1);
    EXPECT_EQ(drawn, 0);
}

TEST(ReportPictures, PowerGraphDrawsItsPeriodOnWhiteAndPutsBackTheView) {
    Twatt watt;
    FillResult(watt);
    TColorSetting colors;
    // Any colour but white will do, so that both the change to white and the return can be seen.
    colors.GraphBack = 0x123456;
    const TResultViewSelection page = watt.pageSelection;
    int refreshed = 0;
    TResultViewSelection seen;
    TColor seenBack = 0;
    // Runs while the picture is being made and keeps the period and colour of that moment; after
    // the call they are back to the old ones.
    const TDraw draw = [&](TCanvas& canvas, const TRect& rect) {
        seen = watt.pageSelection;
        seenBack = colors.GraphBack;
        FillRectNoFrame(canvas, 0x0000FF, rect);
    };
    // A day of the result, on white.
    EXPECT_EQ(StatusOf(CreatePowerGraphImage(
                  Request(0, 3, 5, 1, 0, 1), watt, colors, draw, [&] { ++refreshed; }, kDates)),
              0);
    EXPECT_EQ(seen.periodKind, 0);
    // Place 1 in the list of June's days is day 2.
    EXPECT_EQ(seen.day, 2);
    EXPECT_EQ(seenBack, clWhite);
    // The view is put back, and the refresh callback has run exactly once.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(watt.pageSelection, page);
    EXPECT_EQ(colors.GraphBack, 0x123456u);

    // Not drawn: the whole period of a one-month result, a day not calculated,
    // an inverter beyond without the extreme-day search.
    seen = {};
    // The whole period is refused here with 2 because the result lies within one month.
    EXPECT_EQ(StatusOf(CreatePowerGraphImage(Request(0, 1), watt, colors, draw, {}, kDates)), 2);
    // Place 9 is beyond June's two days, which gives 12.
    EXPECT_EQ(StatusOf(CreatePowerGraphImage(Request(0, 3, 5, 9), watt, colors, draw, {}, kDates)),
              12);
    EXPECT_EQ(
        StatusOf(CreatePowerGraphImage(Request(0, 4, 0, 0, 3), watt, colors, draw, {}, kDates)),
        16);
    // Still the empty selection it was reset to, so none of the three refused requests reached the
    // drawing.
    EXPECT_EQ(seen, TResultViewSelection{});
    EXPECT_EQ(watt.pageSelection, page);

    // A throw from the drawing leaves the view and the colour as they were.
    const TDraw throwing = [&](TCanvas&, const TRect&) { throw std::runtime_error("drawing"); };
    EXPECT_THROW(
        CreatePowerGraphImage(Request(0, 3, 5, 0, 0, 1), watt, colors, throwing, {}, kDates),
        std::runtime_error);
    EXPECT_EQ(watt.pageSelection, page);
    EXPECT_EQ(colors.GraphBack, 0x123456u);
}

TEST(ReportPictures, PowerReportPutsBackItsPeriodRowsAndTitle) {
    Twatt watt;
    FillResult(watt);
    TPowerChohyo report(&watt, nullptr, nullptr);
    // Rows and title are made first, so there is a state to compare with after the picture has
    // used the same report for another period.
    report.BuildRows(-1, watt.reportSelection.periodKind, -999, true);
    report.MakeTitle();
    const int rows = report.GetRowCount();
    const std::string title = report.GetTitle();
    const TResultViewSelection sheet = watt.reportSelection;
    // A sheet for 1 June, the first day in the list; to draw it the report has to be rebuilt for
    // that day.
    ASSERT_EQ(StatusOf(CreatePowerSheetImage(Request(1, 3, 5, 0), watt, report, {}, kDates)), 0);
    EXPECT_EQ(watt.reportSelection, sheet);
    EXPECT_EQ(report.GetRowCount(), rows);
    EXPECT_EQ(report.GetTitle(), title);
    // Place 7 stands for August, a month without any result, and gives 4.
    EXPECT_EQ(StatusOf(CreatePowerSheetImage(Request(1, 2, 7, 0), watt, report, {}, kDates)), 4);
}

TEST(ReportPictures, EconomyGraphOfAnUnknownItemIsAnEmptyPicture) {
    Twatt watt;
    FillResult(watt);
    int drawn[3] = {0, 0, 0};
    // One counter for each drawing, so the test sees which of the three ran and not just that one
    // did.
    const std::array<TDraw, 3> draws = {[&](TCanvas&, const TRect&) { ++drawn[0]; },
                                        [&](TCanvas&, const TRect&) { ++drawn[1]; },
                                        [&](TCanvas&, const TRect&) { ++drawn[2]; }};
    EXPECT_EQ(StatusOf(CreateEconomyGraphImage(Request(2, 1), watt, draws)), 0);
    // Items 0 to 2 choose a drawing. Item 3 has none but still gives status 0 and a valid
    // recording.
    EXPECT_EQ(StatusOf(CreateEconomyGraphImage(Request(2, 3), watt, draws)), 0);
    // The sum of 1 over both requests shows that item 3 called nothing.
    EXPECT_EQ(drawn[0] + drawn[1] + drawn[2], 1);
    EXPECT_EQ(drawn[1], 1);
}

// A document with one tree, and hooks that write down what they are asked to do: slots gone to,
// computations run and CAD pages shown.
class LocusPictures : public ::testing::Test {
protected:
    void SetUp() override {
        TTree tree;
        tree.SetDefaultShape();
        document.AddObject(&tree);
        hooks.GoToViewPoint = [this](int slot) { visited.push_back(slot); };
        hooks.RunLocusSimulation = [this] {
            ++runs;
            // The locus settings hold only during the computation, so they are read here and
            // compared by the test later.
            seenSun = document.IsSunVisible();
            seenMode = document.PeriodMode;
            seenReflection = document.ReflectionLoci;
        };
        hooks.ShowCadPage = [this] { ++cadPages; };
    }
    // One panel with visible reflected light is enough to change the answer for reflected-light
    // loci from 65 to 64.
    void AddReflectingArray() {
        Tpanel panel;
        panel.ReflectedLightVisible = true;
        document.AddObject(&panel);
    }

    Tkage document;
    TViewHooks hooks;
    std::vector<int> visited;
    int runs = 0, cadPages = 0;
    // These start at the opposite of what the computation should see, so a hook that never ran
    // cannot pass for one that saw the right settings.
    bool seenSun = true;
    int seenMode = -1;
    bool seenReflection = false;
};

TEST_F(LocusPictures, AskingNeverGivesAPicture) {
    document.StoreViewPoint(4);
    ASSERT_TRUE(document.HasViewPoint(4));
    ASSERT_FALSE(document.HasViewPoint(5));
    // Shadow loci can be made: 64 for a stored slot, 2 for an empty one.
    EXPECT_EQ(StatusOf(CreateShadowLocusImage(Request(5, 4, 0, 0, 0, 0, 1), document, hooks)), 64);
    EXPECT_EQ(StatusOf(CreateShadowLocusImage(Request(5, 5, 0, 0, 0, 0, 1), document, hooks)), 2);
    // No PV array reflects: reflected-light loci cannot be made.
    EXPECT_EQ(StatusOf(CreateReflectionLocusImage(Request(6, 4, 0, 0, 0, 0, 1), document, hooks)),
              65);
    // The two refusals add up: 2 for the empty slot and 1 for the missing reflection. The 65 above
    // is 64 + 1 in the same way.
    EXPECT_EQ(StatusOf(CreateReflectionLocusImage(Request(6, 5, 0, 0, 0, 0, 1), document, hooks)),
              3);
    AddReflectingArray();
    // Only the added panel differs from the first request for this slot, and the 1 is gone.
    EXPECT_EQ(StatusOf(CreateReflectionLocusImage(Request(6, 4, 0, 0, 0, 0, 1), document, hooks)),
              64);
    EXPECT_EQ(runs, 0);
    // Each went to its slot and back to the view of the moment.
    EXPECT_EQ(visited, (std::vector<int>{4, 0, 5, 0, 4, 0, 5, 0, 4, 0}));
}

TEST_F(LocusPictures, ComputingPutsTheLocusSettingsBack) {
    AddReflectingArray();
    document.StoreViewPoint(2);
    // Sun, period mode and loci are set to values the computation must change, so that putting
    // them back can be told from never touching them.
    document.SetSunVisible(true);
    document.PeriodMode = 1;
    document.ReflectionLoci = false;
    // A last parameter of 2 computes and draws, where 1 only asks.
    EXPECT_EQ(StatusOf(CreateReflectionLocusImage(Request(6, 2, 0, 0, 0, 0, 2), document, hooks)),
              0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cadPages, 1);
    EXPECT_FALSE(seenSun);
    EXPECT_EQ(seenMode, 3);
    EXPECT_TRUE(seenReflection);
    EXPECT_TRUE(document.IsSunVisible());
    EXPECT_EQ(document.PeriodMode, 1);
    EXPECT_FALSE(document.ReflectionLoci);

    // The legend is drawn without a computation; other modes draw nothing.
    EXPECT_EQ(StatusOf(CreateShadowLocusImage(Request(5, 2, 1, 0, 0, 0, 2), document, hooks)), 0);
    // With a last parameter of 0 an empty picture comes back, still with status 0, and the run
    // counter below does not move.
    EXPECT_EQ(StatusOf(CreateShadowLocusImage(Request(5, 2, 0, 0, 0, 0, 0), document, hooks)), 0);
    EXPECT_EQ(runs, 1);

    // A throw from the computation puts the settings back as well.
    hooks.RunLocusSimulation = [] { throw std::runtime_error("locus"); };
    EXPECT_THROW(CreateShadowLocusImage(Request(5, 2, 0, 0, 0, 0, 2), document, hooks),
                 std::runtime_error);
    EXPECT_TRUE(document.IsSunVisible());
    EXPECT_EQ(document.PeriodMode, 1);
    // The way back to the view of the moment is taken after a throw too.
    EXPECT_EQ(visited.back(), 0);
}

TEST_F(LocusPictures, CadViewNeedsAStoredSlot) {
    int frameDrawn = 0;
    hooks.DrawFrameView = [&](TCanvas&, const TRect&) { ++frameDrawn; };
    // Slot 7 was never stored, and the request is refused with 2.
    EXPECT_EQ(StatusOf(CreateCadViewImage(Request(4, 7), document, hooks)), 2);
    // Slot 0 always holds the view of the moment; the slot itself, saved
    // with the project, is left as it was.
    const bool stored = document.HasViewPoint(0);
    EXPECT_EQ(StatusOf(CreateCadViewImage(Request(4, 0), document, hooks)), 0);
    EXPECT_EQ(frameDrawn, 1);
    // Whatever the slot's state was, using it for the view of the moment must not mark it stored
    // or clear it.
    EXPECT_EQ(document.HasViewPoint(0), stored);
    // On white the document draws its view, not the frame.
    EXPECT_EQ(StatusOf(CreateCadViewImage(Request(4, 0, 1), document, hooks)), 0);
    EXPECT_EQ(frameDrawn, 1);
    // There is no 7 in the list: the refused slot was not gone to, and the last move ends at slot
    // 0.
    EXPECT_EQ(visited, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(ReportPictures, LocusEpilogueOnlyAfterAPicture) {
    // The count starts at -1, a value neither call passes, so an untouched count can be
    // recognised.
    int cleared = 0, invalidated = 0, count = -1;
    const TLocusFinish finish{[&] { ++cleared; }, [&] { ++invalidated; },
                              [&](int c) { count = c; }};
    // 64 answers a question and brings no picture, so none of the three callbacks may run.
    FinishLocusImage(finish, 7, 64);
    EXPECT_EQ(cleared + invalidated, 0);
    EXPECT_EQ(count, -1);
    FinishLocusImage(finish, 7, 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(invalidated, 1);
    EXPECT_EQ(count, 7); // the counter as it was before the locus run
}

TEST(ReportPictures, IvGraphChecksItsInverters) {
    TIV iv;
    // Two answers make 0 and 1 the valid places for the inverters.
    iv.Answers.resize(2);
    bool result = false;
    std::vector<std::pair<int, int>> drawn;
    const auto draw = [&](TCanvas&, int upper, int lower, const TRect&) {
        drawn.emplace_back(upper, lower);
    };
    const auto has = [&] { return result; };
    // The missing result is reported before the inverters are looked at.
    EXPECT_EQ(StatusOf(CreateIvGraphImage(Request(7, 0, 0), iv, has, draw)), 1);
    result = true;
    EXPECT_EQ(StatusOf(CreateIvGraphImage(Request(7, 2, 0), iv, has, draw)), 2);
    EXPECT_EQ(StatusOf(CreateIvGraphImage(Request(7, 0, 3), iv, has, draw)), 4);
    // Both inverters are wrong, and the statuses add up: 2 for the first and 4 for the second make
    // 6.
    EXPECT_EQ(StatusOf(CreateIvGraphImage(Request(7, 5, 3), iv, has, draw)), 6);
    EXPECT_EQ(StatusOf(CreateIvGraphImage(Request(7, 1, 0), iv, has, draw)), 0);
    EXPECT_EQ(StatusOf(CreateIvGraphImage(Request(7, 0, 2), iv, has, draw)), 0);
    // The first inverter is counted from 0 and passed on as it is. The second is counted from 1
    // with 0 for none, so 0 arrives as -1 and 2 as 1.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, -1}, {0, 1}}));
}

} // namespace

} // namespace reports_ui_reportpicturedrawer_test_file
