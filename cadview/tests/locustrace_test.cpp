/*
 * Checks how shadow outlines are traced over a day and drawn as coloured lines, from the raster up
 * to the hook that replaces a view's painting. The raster tests write pictures as text, stamp
 * their edges step by step and look at the collected points, whose links hold the number of a step
 * or -1. The day tests run CalcOneDay on blank pictures, which leaves step count, times, labels,
 * sizes and the restoring of the drawer to be checked. The surface factory, the abort request and
 * the statics of TBlankSurface outlast a single call, so the tests have to reset them.
 */
#include "cadview/cadviewcontrol.h"
#include "cadview/locustrace.h"
#include "cadview/onedaylocus.h"
#include "cadview/sceneshadowmaker.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/palette.h"
#include "core/progress.h"
#include "core/recordingcanvas.h"
#include "document/kage.h"
#include "model/build.h"
#include "shading/reflectionrecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cadview_locustrace_test_file {

using namespace Cad::Draw::Locus;

namespace {

// A picture drawn as text: '#' pure black, anything else white.
class TTextPicture : public TLocusPixels {
public:
    explicit TTextPicture(std::vector<std::string> rows) {
        // The width comes from the first row, so there must be at least one row and all rows must
        // have the same length.
        width_ = static_cast<int>(rows.front().size());
        height_ = static_cast<int>(rows.size());
        for (const std::string& row : rows) {
            std::vector<uint8_t> bytes;
            for (char c : row) {
                const uint8_t v = c == '#' ? 0 : 255;
                // A pixel takes three equal bytes, so the order of the colour channels does not
                // matter.
                bytes.insert(bytes.end(), {v, v, v});
            }
            bytes_.push_back(bytes);
        }
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const uint8_t* ScanLine(int y) const override { return bytes_[static_cast<size_t>(y)].data(); }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::vector<uint8_t>> bytes_;
};

// Stamps the pictures in order, with the index as step number, and collects only at the end, so
// later steps can overwrite earlier ones. The raster takes its size from the first picture; steps
// must not be empty, and the pictures must be equally large.
std::vector<TKiseki_p> Trace(const std::vector<std::vector<std::string>>& steps) {
    const TTextPicture first(steps.front());
    TLocusRaster raster(first.Width(), first.Height());
    for (size_t k = 0; k < steps.size(); ++k) {
        raster.StampEdges(TTextPicture(steps[k]), static_cast<int>(k));
    }
    return raster.CollectPoints();
}

// Returns null where no outline point was collected. The pointer leads into the given vector and
// is valid only as long as that is.
const TKiseki_p* At(const std::vector<TKiseki_p>& points, int x, int y) {
    for (const TKiseki_p& p : points) {
        if (p.x == x && p.y == y) {
            return &p;
        }
    }
    return nullptr;
}

TEST(LocusTrace, WorkingDataIsFramedAndCellRounded) {
    TLocusRaster raster(40, 30);
    EXPECT_EQ(raster.Columns(), 5); // (40 + 11) div 10
    EXPECT_EQ(raster.Rows(), 4);
    // The stride is the rounded width, 5 cells of 10 pixels, not the picture's own 40.
    EXPECT_EQ(raster.Stride(), 50);
}

TEST(LocusTrace, LonePixelsFramesAndFilledHolesGiveNoOutline) {
    const std::vector<std::string> lone{"........", "........", "...#....",
                                        "........", "........", "........"};
    EXPECT_TRUE(Trace({lone}).empty());
    // Black only in the outermost rows and columns: never read.
    const std::vector<std::string> frame{"########", "#......#", "#......#",
                                         "#......#", "#......#", "########"};
    EXPECT_TRUE(Trace({frame}).empty());
    // A 5 x 5 block with a one-pixel hole: only its outer ring is an outline.
    const std::vector<std::string> holed{".........", ".#####...", ".#####...", ".##.##...",
                                         ".#####...", ".#####...", "........."};
    const std::vector<TKiseki_p> points = Trace({holed});
    // The outer ring of the block has 25 - 9 = 16 pixels. The hole at (3, 3) and its neighbour (2,
    // 2) must give no point, or the hole would have an outline of its own.
    EXPECT_EQ(points.size(), 16u);
    EXPECT_EQ(At(points, 3, 3), nullptr);
    EXPECT_EQ(At(points, 2, 2), nullptr);
}

TEST(LocusTrace, ForwardLinksFollowTheEdgeInRasterOrder) {
    const std::vector<std::string> square{"........", "........", "........", "...##...",
                                          "...##...", "........", "........"};
    const std::vector<TKiseki_p> points = Trace({square});
    ASSERT_EQ(points.size(), 4u);
    // raster order: (3,3) (4,3) (3,4) (4,4)
    struct TExpected {
        // A link is the number of the step that drew it, or -1 for none. Four of the eight
        // directions are enough, because a link the other way is stored at the neighbouring point.
        int x, y, upRight, right, downRight, down;
    };
    // The four sides of the square are linked, its two diagonals are not: (3, 3) has no link down
    // right and (3, 4) none up right.
    const TExpected expected[] = {
        {3, 3, -1, 0, -1, 0}, {4, 3, -1, -1, -1, 0}, {3, 4, -1, 0, -1, -1}, {4, 4, -1, -1, -1, -1}};
    for (size_t i = 0; i < 4; ++i) {
        const TKiseki_p& p = points[i];
        const TExpected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.x, e.x);
        EXPECT_EQ(p.y, e.y);
        EXPECT_EQ(p.step, 0);
        EXPECT_EQ(p.linkUpRight, e.upRight);
        EXPECT_EQ(p.linkRight, e.right);
        EXPECT_EQ(p.linkDownRight, e.downRight);
        EXPECT_EQ(p.linkDown, e.down);
    }
}

TEST(LocusTrace, ALaterOutlineOverwritesWhatItStampsAgain) {
    const std::vector<std::string> nine{"........", "........", "........", "...##...",
                                        "...##...", "........", "........"};
    const std::vector<std::string> ten{"........", "........", "........", "...###..",
                                       "...###..", "........", "........"};
    const std::vector<TKiseki_p> points = Trace({nine, ten});
    const TKiseki_p* corner = At(points, 3, 3);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->step, 1);
    EXPECT_EQ(corner->linkRight, 1);
    EXPECT_EQ(corner->linkDown, 1);
    // In the first picture (4, 3) is the upper right corner, so step 0 links it downwards. The
    // wider second block carries the top edge on to (5, 3) and has its right side there.
    const TKiseki_p* middle = At(points, 4, 3);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->step, 1);
    EXPECT_EQ(middle->linkRight, 1);
    EXPECT_EQ(middle->linkDown, 0); // not set at 10:00: the 09:00 line stays
}

TEST(LocusTrace, LinesAreMappedCentreOnCentreWithOneScale) {
    TKiseki_1day locus;
    locus.rect = TRect(0, 0, 100, 100);
    TKiseki_p p;
    p.x = 10;
    p.y = 20;
    p.step = 1;
    // The links differ from the point's own step 1, so the colours checked below can come only
    // from the links.
    p.linkRight = 2;
    p.linkDown = 3;
    locus.points = {p};
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    // The centre (50, 50) goes to (25, 25) at scale 50 / 100 = 0.5. For x = 10 that is (10 - 50) *
    // 0.5 = -20 from the centre, and the 25.5 below adds half a pixel for rounding.
    DrawLocusLines(locus.rect, TRect(0, 0, 50, 50), canvas, locus);
    const auto lines = backend.Of(TCanvasCall::Line);
    std::vector<TCanvasCall> links;
    for (const TCanvasCall& line : lines) {
        // Lines whose ends coincide are not links between neighbouring points, so they are left
        // out of the count.
        if (line.points[0].x != line.points[1].x || line.points[0].y != line.points[1].y) {
            links.push_back(line);
        }
    }
    ASSERT_EQ(links.size(), 2u);
    // (10, 20) -> floor(-20 + 25.5) = 5, floor(-15 + 25.5) = 10
    EXPECT_EQ(links[0].points[0].x, 5);
    EXPECT_EQ(links[0].points[0].y, 10);
    EXPECT_EQ(links[0].points[1].x, 6); // (11, 20)
    EXPECT_EQ(links[0].pen.Color, SeriesColor(2));
    EXPECT_EQ(links[1].points[1].y, 11); // (10, 21)
    EXPECT_EQ(links[1].pen.Color, SeriesColor(3));

    // A destination without width and an empty source give no usable scale, so nothing may be
    // drawn.
    for (const auto& [source, destination] :
         {std::pair{locus.rect, TRect(10, 10, 10, 60)}, std::pair{TRect(), TRect(0, 0, 50, 50)}}) {
        backend.Clear();
        DrawLocusLines(source, destination, canvas, locus);
        EXPECT_TRUE(backend.calls.empty());
    }
}

// A white picture on a recording canvas: the shadows are not rasterised, so
// nothing is traced, but every step runs.
class TBlankSurface : public TLocusSurface {
public:
    TBlankSurface(int width, int height)
        : width_(width), row_(static_cast<size_t>(3 * width), 255), height_(height) {
        canvas_.SetHandle(&backend);
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const uint8_t* ScanLine(int) const override { return row_.data(); }
    // The code under test owns the surface and destroys it before a test can look, so size, last
    // line width and first fill are saved in statics here. The backend is still alive while this
    // body runs. Without any line the pen width is -1.
    ~TBlankSurface() override {
        lastWidth = width_;
        lastHeight = height_;
        const auto lines = backend.Of(TCanvasCall::Line);
        lastLinePen = lines.empty() ? -1 : lines.back().pen.Width;
        const auto fills = backend.Of(TCanvasCall::FillRect);
        firstFill = fills.empty() ? clNoColor : fills.front().brush.Color;
    }
    TCanvas& Canvas() override { return canvas_; }
    void StretchTo(TCanvas&, const TRect&) const override { ++stretches; }
    TRecordingCanvasBackend backend;
    static inline int stretches = 0;
    static inline int lastWidth = 0, lastHeight = 0, lastLinePen = -1;
    static inline TColor firstFill = 0;

private:
    int width_;
    std::vector<uint8_t> row_;
    int height_;
    TCanvas canvas_;
};

// Sets up a document with one default building on 21 June 2024 and a 60 x 40 drawer, with blank
// surfaces in place of real pictures.
class OneDayLocus : public ::testing::Test {
protected:
    void SetUp() override {
        InstallLocusSurfaceFactory([](int w, int h) -> std::unique_ptr<TLocusSurface> {
            return std::make_unique<TBlankSurface>(w, h);
        });
        canvas.SetHandle(&backend);
        Tbuild building;
        building.SetDefaultShape();
        doc.AddObject(&building);
        doc.SetTime(Ttime(2024, 6, 21, 12, 0, 0));
        drawer.SetColorSetting(&colours);
        drawer.LoadView(doc.GetAzimuth(), doc.GetCadManager().GetView());
        drawer.SetSun(&doc.GetSun());
        TBlankSurface::stretches = 0;
    }
    // The factory is shared by the whole program, so the blank surfaces must not stay installed
    // for other tests.
    void TearDown() override { InstallLocusSurfaceFactory(nullptr); }

    // Start and end carry 1 January, but the labels read 6/21: the day comes from the document's
    // time, and only the clock time is taken from these two.
    TKiseki_1day Run(int startHour, int endHour, int step, const TLocusProgress& progress = {}) {
        return CalcOneDay(drawer, doc.GetCadManager(), progress, Ttime(2024, 1, 1, startHour, 0, 0),
                          Ttime(2024, 1, 1, endHour, 0, 0), step, false, nullptr);
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colours;
    Tkage doc;
    TCadDrawer drawer{&canvas, TRect(0, 0, 60, 40)};
};

TEST_F(OneDayLocus, StepsFromStartToEndInclusive) {
    std::vector<std::string> labels;
    TLocusProgress progress;
    progress.ShowLabel = [&labels](const std::string& text) { labels.push_back(text); };
    const TKiseki_1day locus = Run(9, 10, 30, progress);
    EXPECT_EQ(locus.stepCount, 3);
    // The times are minutes since midnight, so 09:30 is 9 * 60 + 30 = 570. The end time is itself
    // a step.
    EXPECT_EQ(locus.times, (std::vector<int32_t>{540, 570, 600}));
    // The traced picture is twice the drawer's 60 x 40 in each direction.
    EXPECT_EQ(locus.rect.right, 120);
    EXPECT_EQ(locus.rect.bottom, 80);
    EXPECT_EQ(labels,
              (std::vector<std::string>{" 6/21 09:00...", " 6/21 09:30...", " 6/21 10:00..."}));
    EXPECT_EQ(TBlankSurface::stretches, 3); // the view shows every step
    EXPECT_EQ(doc.GetTime().GetHour(), 10); // left at the last step
    EXPECT_EQ(drawer.GetCanvas(), &canvas); // the drawer gets its own back
    EXPECT_EQ(drawer.GetRect().right, 60);

    // A start after the end is no error and gives an empty result.
    const TKiseki_1day none = Run(11, 10, 30);
    EXPECT_EQ(none.stepCount, 0);
    EXPECT_TRUE(none.points.empty());
    EXPECT_TRUE(none.times.empty());
}

// A reflected-light day: calculated through the drawer's shadow maker, which
// finds no array here and so no hit; without a maker, or without a picture
// to draw on, the day is not calculated and its record says so.
TEST_F(OneDayLocus, AReflectedLightDayThatCannotBeCalculatedFailsItsRecord) {
    // CollectTargets picks up this one element, which is what makes the record count below 1.
    // Without a target there would be no record to check.
    doc.GetCadManager().Elements()[0]->SetReflectionCheckEnabled(true);
    struct TCase {
        const char* name;
        bool maker;
        bool pictures;
        bool calculated;
    };
    for (const TCase& c : {TCase{"maker", true, true, true}, TCase{"no maker", false, true, false},
                           TCase{"no picture", true, false, false}}) {
        SCOPED_TRACE(c.name);
        drawer.SetSceneShadowMaker(c.maker ? MakeViewShadowMaker() : TSceneShadowMaker());
        if (!c.pictures) {
            InstallLocusSurfaceFactory(nullptr);
        }
        Shadow::TReflectionRecorder recorder(doc);
        recorder.CollectTargets();
        ASSERT_EQ(recorder.RecordCount(), 1u);
        const TKiseki_1day locus =
            CalcOneDay(drawer, doc.GetCadManager(), {}, Ttime(2024, 6, 21, 9, 0, 0),
                       Ttime(2024, 6, 21, 10, 0, 0), 30, true, &recorder);
        recorder.CloseDay({Ttime(2024, 6, 21, 9, 0, 0), Ttime(2024, 6, 21, 10, 0, 0), 30});
        // Without a shadow maker the outlines are still traced in all three steps and only the
        // reflection day fails. Without a picture not a single step runs.
        EXPECT_EQ(locus.stepCount, c.pictures ? 3 : 0);
        ASSERT_EQ(recorder.DayCount(), 1u);
        EXPECT_EQ(recorder.Day(0).Calculated, c.calculated);
        // Empty in all three cases, so Calculated alone tells a day without hits from a day that
        // was not calculated.
        EXPECT_TRUE(recorder.Day(0).Results.empty());
        // The last case removes the factory, so it is put back at the end of each pass.
        InstallLocusSurfaceFactory([](int w, int h) -> std::unique_ptr<TLocusSurface> {
            return std::make_unique<TBlankSurface>(w, h);
        });
    }
}

TEST_F(OneDayLocus, CancelKeepsWhatWasTraced) {
    TLocusProgress progress;
    int shown = 0;
    progress.ShowLabel = [&shown](const std::string&) {
        // The request comes with the label of the second step, 09:30. That step is no longer
        // counted, and 09:00 stays with its time of 540.
        if (++shown == 2) {
            Progress::RequestAbort();
        }
    };
    const TKiseki_1day locus = Run(9, 12, 30, progress);
    EXPECT_EQ(locus.stepCount, 1);
    EXPECT_EQ(locus.times, (std::vector<int32_t>{540}));
    // The request would otherwise stay set and could stop a later calculation.
    Progress::ClearAbort();
}

TEST_F(OneDayLocus, LegendListsTheStepsTracedUnderAHorizonProfile) {
    // A ridge on one half of the horizon hides the sun for part of the day.
    for (int azimuth = -180; azimuth < 0; azimuth += 10) {
        // The first loop raises the horizon to 60 degrees from -180 to -10, the second leaves it
        // at 0 from 0 to 170.
        doc.GetSun().Horizon.Insert(Angle::TDegree(azimuth), Angle::TDegree(60));
    }
    for (int azimuth = 0; azimuth < 180; azimuth += 10) {
        doc.GetSun().Horizon.Insert(Angle::TDegree(azimuth), Angle::TDegree(0));
    }
    const TKiseki_1day locus = Run(8, 16, 60);
    // Calculated without the horizon, so it lists every hour from 8 to 16, nine in all. Using it
    // as the legend would name hours that were never traced.
    const std::vector<int32_t> bare =
        CalcLocusTimes(doc.GetSetubi(), doc.GetTime(), Ttime(2024, 1, 1, 8, 0, 0),
                       Ttime(2024, 1, 1, 16, 0, 0), 60);
    EXPECT_EQ(bare.size(), 9u);
    EXPECT_LT(locus.stepCount, 9);
    EXPECT_GT(locus.stepCount, 0);
    ASSERT_EQ(locus.times.size(), static_cast<size_t>(locus.stepCount));
    // Each entry names the hour its step was traced at: a subsequence of the
    // bare legend with the hidden hours left out.
    size_t j = 0;
    // j is never set back, so a time missing from the full list, or one out of order, drives it to
    // the end and fails.
    for (int32_t t : locus.times) {
        while (j < bare.size() && bare[j] != t) {
            ++j;
        }
        EXPECT_LT(j, bare.size()) << t;
    }
}

TEST_F(OneDayLocus, PrintFormTakesTheLocusSizeAndWiderLines) {
    // Static, so that the lambda can set it without a capture. It shows only that a surface was
    // made and must not be dereferenced later.
    static TBlankSurface* made = nullptr;
    InstallLocusSurfaceFactory([](int w, int h) -> std::unique_ptr<TLocusSurface> {
        auto surface = std::make_unique<TBlankSurface>(w, h);
        made = surface.get();
        return surface;
    });
    TKiseki_1day locus;
    // Far from the drawer's 60 x 40, so the surface size tells which of the two rectangles was
    // used.
    locus.rect = TRect(0, 0, 2560, 1600);
    TKiseki_p p;
    p.x = 100;
    p.y = 100;
    p.step = 0;
    p.linkRight = 0;
    locus.points = {p};
    struct TCase {
        bool print;
        int width, height, pen;
        TColor background;
    };
    for (const TCase& c :
         {TCase{true, 2560, 1600, 2, clWhite}, TCase{false, 60, 40, 0, colours.CadBack}}) {
        SCOPED_TRACE(c.print);
        TDrawFlags flags;
        flags.print = c.print;
        backend.Clear();
        DrawLocusPicture(drawer, doc.GetCadManager(), locus, flags);
        ASSERT_NE(made, nullptr);
        // made is gone with the picture; its size went to the surface.
        EXPECT_EQ(TBlankSurface::lastWidth, c.width);
        EXPECT_EQ(TBlankSurface::lastHeight, c.height);
        EXPECT_EQ(TBlankSurface::lastLinePen, c.pen);
        EXPECT_EQ(TBlankSurface::firstFill, c.background);
        // the drawer's own canvas: silver under the copied picture
        const auto fills = backend.Of(TCanvasCall::FillRect);
        ASSERT_FALSE(fills.empty());
        // The last fill counts here, while firstFill above is the first one on the surface, laid
        // before the drawing.
        EXPECT_EQ(fills.back().brush.Color, 0xC0C0C0u);
        EXPECT_EQ(drawer.GetCanvas(), &canvas);
    }
}

TEST_F(OneDayLocus, PaintHookSwapsThePaintAndRestoresIt) {
    TCadViewControl view(&canvas, TRect(0, 0, 60, 40));
    view.SetColorSetting(&colours);
    int ownPaints = 0;
    view.PaintHandler = [&ownPaints] { ++ownPaints; };
    {
        TLocusPaintHook hook(view, view.GetDrawer(), doc.GetCadManager());
        hook.Install(false);
        // Saving again would store the hook's own closure, and Remove would then bring that back
        // instead of the counter.
        hook.Install(false); // keeps the closure saved first
        backend.Clear();
        view.Paint();
        EXPECT_EQ(ownPaints, 0);
        EXPECT_EQ(backend.Count(TCanvasCall::Rectangle), 1u); // the filled client rectangle
        EXPECT_GT(backend.Count(TCanvasCall::Polygon), 0u);
        // Has the view hand out its plates while the hook is installed; after Remove the cache
        // must be marked as outdated.
        view.GetScenePlates();
        hook.Remove();
        EXPECT_TRUE(view.IsPlateCacheDirty());
        view.Paint();
        EXPECT_EQ(ownPaints, 1);
        // Left installed on purpose, so that the end of the block tests the destructor. The
        // closure must not outlive the hook, and the next Paint has to raise the counter to 2.
        hook.Install(true);
    } // destroyed while installed: the view's paint comes back
    view.Paint();
    EXPECT_EQ(ownPaints, 2);
}

} // namespace

}  // namespace cadview_locustrace_test_file
