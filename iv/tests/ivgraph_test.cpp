/*
 * Checks two outputs of the calculator: the texts SetGraphTexts writes into a chart's text items,
 * and the lines and marks PlotAnswer draws. The text tests share a fixture with two answers; a
 * test changes some inputs, fills the chart again and compares items by their index. The plotting
 * tests take their calculator from PlotCalculator, and TPlotRun counts the recorded lines by pen
 * colour, so the I-V, P-V and picked curves can be told apart.
 */
#include "iv/ivgraph.h"

#include "core/numformat.h"
#include "graphs/plotchart.h"
#include "iv/iv.h"
#include "iv/tests/ivoutput.h"

#include <algorithm>

namespace iv_ivgraph_test_file {

using namespace IvTest;

namespace {

// Item numbers used below: 0 the title, 1 the captions, 2 Pmax, 3 Vpm, 6 Isc, 7 the conditions.
// The index isn't range-checked.
const std::string& Item(const Tgraph_plot& chart, int k) {
    return chart.texts[static_cast<std::size_t>(k)]->labelText;
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

class IvGraphTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The separator outlives the fixture, so TearDown resets it; without it the expected
        // "12,345.68" and "1,234.50" would depend on the setting before the test.
        SetThousandSeparatorChar(',');
        iv.InverterCount = 2;
        iv.StringCount = 3;
        iv.SeriesCount = 8;
        // The texts need only summary values, so the curves stay empty. Answer supplies the rest:
        // Vpm 30 and Isc 4 are the simulated values expected below.
        iv.Answers = {Answer({}, 1234.5), Answer({}, 987.25)};
        a.Module.Pmax = 250.0;
        a.Module.Vpm = 30.5;
        a.Module.Ipm = 8.2;
        a.Module.Voc = 37.1;
        a.Module.Isc = 8.9;
    }
    void TearDown() override { ResetThousandSeparatorChar(); }

    TIV iv;
    Tpanel a = GridArray(4, 2, "maker", "model-a");
    Tpanel b = GridArray(4, 2, "maker", "model-b");
    Tgraph_plot chart{nullptr, 2};
};

} // namespace

TEST_F(IvGraphTextsTest, OneAnswerWithItsDatasheetAndNumberFormats) {
    iv.SetGraphTexts({&a}, 12345.678, chart, 0, -1);
    EXPECT_EQ(Item(chart, 0), "Corp.:maker Module: model-a 2 INV x 8 Series x 3 Parallel "
                              "Capacity: 12,345.68 [kW]");
    EXPECT_EQ(Item(chart, 1), "Official Parameters:\nSimulation Results:");
    // The datasheet value stands on the first line and the answer's on the second, matching the
    // two captions of item 1.
    EXPECT_EQ(Item(chart, 2), "Pmax=250.00[W]\nPmax=1,234.50[W]");
    EXPECT_EQ(Item(chart, 3), "Vpm=30.50[V]\nVpm=30.00[V]");
    EXPECT_EQ(Item(chart, 6), "Isc=8.90[A]\nIsc=4.00[A]");
}

// Two strings of fifteen modules: fifteen in series, two in parallel.
TEST_F(IvGraphTextsTest, TheTitleStatesTheWiring) {
    iv.InverterCount = 1;
    iv.StringCount = 2;
    iv.SeriesCount = 15;
    iv.SetGraphTexts({&a}, 7.5, chart, 0, -1);
    EXPECT_EQ(Item(chart, 0), "Corp.:maker Module: model-a 1 INV x 15 Series x 2 Parallel "
                              "Capacity: 7.50 [kW]");
}

TEST_F(IvGraphTextsTest, IndicesBeyondTheAnswersFallBackToTheFirstAlone) {
    // With two answers, 5 and 7 are both out of range: the first index falls back to answer 0 and
    // the second is dropped, leaving two lines instead of three.
    iv.SetGraphTexts({&a}, 1.0, chart, 5, 7);
    EXPECT_EQ(Lines(Item(chart, 2)), 2);
    EXPECT_EQ(Item(chart, 2), "Pmax=250.00[W]\nPmax=1,234.50[W]");
    EXPECT_EQ(Item(chart, 7).find("Calc result"), std::string::npos);
}

TEST_F(IvGraphTextsTest, TwoAnswersAddTheSecondValuesAndTheirInverters) {
    iv.SetGraphTexts({&a}, 1.0, chart, 0, 1);
    EXPECT_EQ(Item(chart, 2), "Pmax=250.00[W]\nPmax=1,234.50[W]\nPmax=987.25[W]");
    // Inverters are numbered from 1 in the text, so answers 0 and 1 read INV1 and INV2.
    EXPECT_NE(Item(chart, 7).find("Calc result upper:INV1  lower:INV2"), std::string::npos);
}

TEST_F(IvGraphTextsTest, EtcFollowsOnlyTheTextThatDiffers) {
    iv.SetGraphTexts({&a, &b}, 1.0, chart, 0, -1);
    // Finding the text at position 0 is a starts-with test. The "etc" is joined to the model
    // without a space, and the maker, equal in both arrays, gets none.
    EXPECT_EQ(Item(chart, 0).rfind("Corp.:maker Module: model-aetc 2 INV", 0), 0u)
        << Item(chart, 0);
    Tpanel c = GridArray(1, 1, "other", "model-a");
    iv.SetGraphTexts({&a, &c}, 1.0, chart, 0, -1);
    EXPECT_EQ(Item(chart, 0).rfind("Corp.:makeretc Module: model-a 2 INV", 0), 0u)
        << Item(chart, 0);
}

TEST_F(IvGraphTextsTest, WithoutArraysEverythingIsEmptyOrZero) {
    iv.Answers.clear();
    iv.SetGraphTexts({}, 0.0, chart, -1, -1);
    // Maker and model are empty but their separating spaces remain; the wiring counts come from
    // the calculator, not from the arrays.
    EXPECT_EQ(Item(chart, 0), "Corp.: Module:  2 INV x 8 Series x 3 Parallel Capacity: 0.00 [kW]");
    EXPECT_EQ(Item(chart, 2), "Pmax=0.00[W]\nPmax=0.00[W]");
}

TEST_F(IvGraphTextsTest, ConditionsNameTheShadowDensityNotTheDirectShare) {
    iv.Irradiance = 0.8;
    // 0.7 differs from the density of 100, so a text built from the direct share would fail the
    // comparison.
    iv.DirectRatio = 0.7;
    iv.ShadeDensity = 100;
    iv.SetGraphTexts({&a}, 1.0, chart, 0, -1);
    EXPECT_EQ(Item(chart, 7), "(Irradiance 0.80[kW/m2], Shadow Density 100[%])");
    // With irradiance taken from CAD, the fixed 0.80 is left out of the note.
    iv.UseCadIrradiance = true;
    iv.SetGraphTexts({&a}, 1.0, chart, 0, -1);
    EXPECT_EQ(Item(chart, 7), "(Shadow Density 100[%])");
}

TEST_F(IvGraphTextsTest, ItemsAreCutAtTheirThousandBytes) {
    Tpanel longName = GridArray(1, 1, std::string(1500, 'x'), "m");
    iv.SetGraphTexts({&longName}, 1.0, chart, 0, -1);
    EXPECT_EQ(Item(chart, 0).size(), 1000u);
    // "Corp.:" takes 6 bytes, leaving 994 for the maker; everything after it is cut off.
    EXPECT_EQ(Item(chart, 0), "Corp.:" + std::string(994, 'x'));
}

namespace {

// The chart drawn once, then the recording started: what PlotAnswer draws.
struct TPlotRun {
    explicit TPlotRun(const TIV& iv, int answer) {
        plot = MakeIvPlot(nullptr, iv);
        plot->Draw(out.canvas, 0, 0, 800, 500, false);
        out.backend.Clear();
        iv.PlotAnswer(out.canvas, *plot, answer);
    }
    int LinesIn(TColor colour) const {
        int n = 0;
        for (const TCanvasCall& c : out.backend.Of(TCanvasCall::Line)) {
            // The pen is the one stored with the call, so a curve is counted by the colour it was
            // drawn in.
            n += c.pen.Color == colour ? 1 : 0;
        }
        return n;
    }
    int Marks() const { return static_cast<int>(out.backend.Count(TCanvasCall::Ellipse)); }
    TOutputCanvas out;
    std::unique_ptr<Tgraph_plot> plot;
};

// Two answers over one curve, with a pick on the first inverter. Point k has resistance 0.5k² and
// voltage 4k, so its current is 8/k: k = 1 gives 8 A at 4 V, k = 10 gives 0.8 A at 40 V, both
// within the axis maxima.
TIV PlotCalculator() {
    TIV iv;
    iv.VoltMax = 50.0;
    iv.CurrentMax = 10.0;
    iv.PowerMax = 400.0;
    std::vector<TivDataSeries> curve;
    for (int k = 0; k <= 10; ++k) {
        TivDataSeries p = Point(k == 0 ? 0.0 : 0.5 * k * k, 4.0 * k);
        TivKobetuData m;
        m.String = 1;
        m.ModuleNo = 2;
        m.Voltage = 0.5 * k;
        m.Current = 8.0 - 0.5 * k;
        p.Picked = {m};
        curve.push_back(p);
    }
    iv.Answers = {Answer(curve, 300.0), Answer(curve, 200.0)};
    // The pick has to name the String 1 and ModuleNo 2 stored in the points above.
    iv.PickCount = 1;
    iv.PickInverter[0] = 0;
    iv.PickString[0] = 1;
    iv.PickModule[0] = 2;
    iv.PickColor[0] = 0x00C000;
    iv.ShowPickCurves = 1;
    return iv;
}

// The lowest byte of a colour is red and the third is blue.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

} // namespace

TEST(IvPlotAnswerTest, CurvesPicksAndTheMaximumPowerMark) {
    const TIV iv = PlotCalculator();
    const TPlotRun run(iv, 0);
    // Ten points with R > 0: nine segments each.
    EXPECT_EQ(run.LinesIn(kRed), 9);
    EXPECT_EQ(run.LinesIn(kBlue), 9);
    EXPECT_EQ(run.LinesIn(0x00C000), 9);
    EXPECT_EQ(run.Marks(), 1);
}

TEST(IvPlotAnswerTest, WithoutTheIvCurveThePvCurveIsStillDrawn) {
    TIV iv = PlotCalculator();
    // Hiding the I-V curve hides the picked curve too, although ShowPickCurves stays on.
    iv.ShowIv = false;
    const TPlotRun run(iv, 0);
    EXPECT_EQ(run.LinesIn(kRed), 0);
    EXPECT_EQ(run.LinesIn(0x00C000), 0);
    EXPECT_EQ(run.LinesIn(kBlue), 9);
    iv.ShowIv = true;
    iv.ShowPv = false;
    const TPlotRun noPv(iv, 0);
    EXPECT_EQ(noPv.LinesIn(kBlue), 0);
    // The maximum power mark goes with the P-V curve.
    EXPECT_EQ(noPv.Marks(), 0);
}

TEST(IvPlotAnswerTest, APickOfAnotherInverterIsIgnored) {
    const TIV iv = PlotCalculator();
    // Answer 1 has the same picked points as answer 0, so only the pick's inverter, 0, keeps its
    // curve from being drawn.
    const TPlotRun run(iv, 1);
    EXPECT_EQ(run.LinesIn(kRed), 9);
    EXPECT_EQ(run.LinesIn(0x00C000), 0);
}

}  // namespace iv_ivgraph_test_file
