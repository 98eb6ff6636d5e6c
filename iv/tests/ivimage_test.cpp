/*
 * Draws the graph image onto a recording canvas and inspects the recorded calls instead of pixels.
 * The tests cover which answer is shown, where the title, values and array boxes stand, the
 * smallest size that is drawn, and that no two texts overlap. Each drawing gets a canvas of its
 * own, so texts found there can't stem from an earlier case. The last test also writes captions
 * into the shared translation table, which the drawing reads.
 */
#include "core/numformat.h"
#include "core/recordingcanvas.h"
#include "localisation/transstring.h"
#include "iv/iv.h"
#include "iv/tests/ivoutput.h"

#include <algorithm>

namespace iv_ivimage_test_file {

using namespace IvTest;

namespace {

// The whole text must match, leading spaces included.
bool HasText(const TOutputCanvas& out, const std::string& text) {
    return out.FindText(text) != nullptr;
}

// The answers share one curve and differ in Pmax, so the printed Pmax tells which was drawn. The
// string and series counts keep their defaults, which the title test expects as 0. The points stay
// inside the axes: 4 ohms at 20 V is 5 A and 100 W.
TIV ThreeAnswers() {
    TIV iv;
    iv.InverterCount = 3;
    iv.VoltMax = 50.0;
    iv.CurrentMax = 10.0;
    iv.PowerMax = 400.0;
    const std::vector<TivDataSeries> curve = {Point(1.0, 5.0), Point(4.0, 20.0), Point(20.0, 40.0)};
    iv.Answers = {Answer(curve, 111.0), Answer(curve, 222.0), Answer(curve, 333.0)};
    return iv;
}

} // namespace

TEST(IvImageTest, AnIndexBeyondTheAnswersDrawsTheFirst) {
    const TIV iv = ThreeAnswers();
    const Tpanel a = GridArray(4, 2);
    struct TCase {
        int index;
        // Valid indices run from 0 to 2; both 3 and -1 lead to the first answer's 111.
        const char* pmax;
    } cases[] = {{2, "Pmax=333.00[W]"}, {3, "Pmax=111.00[W]"}, {-1, "Pmax=111.00[W]"}};
    for (const TCase& c : cases) {
        TOutputCanvas out;
        ASSERT_TRUE(iv.DrawGraphImage(out.canvas, {0, 0, 640, 400}, {&a}, nullptr, c.index));
        EXPECT_TRUE(HasText(out, c.pmax)) << c.index;
    }
}

TEST(IvImageTest, TitleValuesAndTheBandOfBoxes) {
    const TIV iv = ThreeAnswers();
    Tpanel a = GridArray(4, 2, "maker", "model");
    a.Name = "A";
    a.Module.Pmax = 250.0;
    Tpanel b = GridArray(12, 3);
    b.Name = "B";
    TOutputCanvas out;
    ASSERT_TRUE(iv.DrawGraphImage(out.canvas, {0, 0, 640, 400}, {&a, &b}, nullptr, 0));
    EXPECT_TRUE(HasText(out, "Manufacturer maker  Model model INV: 3 x para: 0 x seri: 0"));
    EXPECT_TRUE(HasText(out, "Official Parameters:"));
    EXPECT_TRUE(HasText(out, "        Simulation Results:"));
    EXPECT_TRUE(HasText(out, "Pmax=250.00[W]"));
    // The band lies under the chart: chart from 40 to 40 + 400 (w / 16, 0.625 w).
    const TCanvasCall* boxA = out.FindText("[A]");
    // Both pointers refer to calls held by the canvas, so nothing more is drawn on it while they
    // are in use.
    const TCanvasCall* boxB = out.FindText("[B]");
    ASSERT_TRUE(boxA && boxB);
    EXPECT_EQ(boxA->points[0].x, 0);
    EXPECT_GT(boxA->points[0].y, 440);
    EXPECT_EQ(boxB->points[0].y, boxA->points[0].y);
    // The boxes share a row, the first at the left edge and the second to its right. They begin
    // below 440 although the rectangle is 400 high: the layout follows the width.
    EXPECT_GT(boxB->points[0].x, 0);
    // The drawing stays within w / 16 + 1.25 w of the top.
    int lowest = 0;
    for (const TCanvasCall& c : out.backend.Of(TCanvasCall::Rectangle)) {
        lowest = std::max(lowest, c.rect.bottom);
    }
    // For a width of 640, w / 16 is 40 and 1.25 w is 800.
    EXPECT_LE(lowest, 40 + 800);
}

TEST(IvImageTest, AChartUnderFiftyPixelsDrawsNothing) {
    const TIV iv = ThreeAnswers();
    struct TCase {
        TRect rect;
        // The chart is 0.625 of the width high: 70 gives about 44 pixels and 75 about 47, both
        // under fifty, while 120 gives 75. The rectangle's height is the same in all three cases.
        bool drawn;
    } cases[] = {{{0, 0, 70, 400}, false}, {{0, 0, 75, 400}, false}, {{0, 0, 120, 400}, true}};
    for (const TCase& c : cases) {
        TOutputCanvas out;
        EXPECT_EQ(iv.DrawGraphImage(out.canvas, c.rect, std::vector<const Tpanel*>{}, nullptr, 0),
                  c.drawn)
            << c.rect.right;
        // A refused drawing must leave no call at all, not even the title. An empty array list is
        // no reason to refuse, as the last case shows.
        EXPECT_EQ(out.backend.calls.empty(), !c.drawn) << c.rect.right;
    }
}

// The title, the two lines of captions and values and the conditions note
// stand apart: no two of their boxes share a pixel, with the built-in
// captions (the second line's indented one the widest) and with captions a
// language file makes longer still.
TEST(IvImageTest, TheCaptionsAndValuesStandApart) {
    TIV iv = ThreeAnswers();
    Tpanel a = GridArray(4, 2, "maker", "model");
    // Large values make the value texts wide, which leaves less room between neighbours.
    a.Module.Pmax = 12345.0;
    a.Module.Vpm = 1234.5;
    struct TCase {
        const char* name;
        std::string official, simulation;
    };
    auto& texts = Translation::TransString().GetVesmiraIni()->IV;
    // The cases hold copies of the captions, so writing to the table in the loop doesn't change
    // what a case expects.
    const TCase cases[] = {
        {"built-in", texts.IV_graph1, texts.IV_graph2},
        {"long", "Official parameters of the data sheet:", "Results of the simulation run:"},
    };
    const std::string keptOfficial = texts.IV_graph1, keptSimulation = texts.IV_graph2;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        texts.IV_graph1 = c.official;
        texts.IV_graph2 = c.simulation;
        TOutputCanvas out;
        ASSERT_TRUE(iv.DrawGraphImage(out.canvas, {0, 0, 640, 400}, {&a}, nullptr, 0));
        std::vector<const TCanvasCall*> lines;
        for (const TCanvasCall& call : out.backend.calls) {
            if (call.kind != TCanvasCall::Text) {
                continue;
            }
            const std::string& t = call.text;
            // The five value names each match twice, once for the datasheet and once for the
            // answer. The note may begin with either of the last two prefixes.
            for (const char* start : {"Pmax=", "Vpm=", "Ipm=", "Voc=", "Isc=", "Manufacturer",
                                      "(Irradiance", "(Shadow"}) {
                if (t.rfind(start, 0) == 0) {
                    lines.push_back(&call);
                }
            }
            // The second caption is drawn with leading spaces, so it is searched for within the
            // text rather than compared whole.
            if (t == c.official || t.find(c.simulation) != std::string::npos) {
                lines.push_back(&call);
            }
        }
        // Checked before the pairs, since a text that wasn't collected would be left out of the
        // comparison unnoticed.
        ASSERT_EQ(lines.size(), 14u); // title, 2 captions, 10 values, the note
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Starting at i + 1 compares each pair once and no text with itself: 91 pairs for 14
            // texts.
            for (std::size_t k = i + 1; k < lines.size(); ++k) {
                const TRect p = RecordedTextBox(out.backend, *lines[i]);
                const TRect q = RecordedTextBox(out.backend, *lines[k]);
                // Right and bottom edges lie outside a box, so boxes that merely touch count as
                // apart: one ending at 100 and one starting at 100 share no pixel.
                const bool apart = p.right <= q.left || q.right <= p.left || p.bottom <= q.top ||
                                   q.bottom <= p.top;
                EXPECT_TRUE(apart) << "\"" << lines[i]->text << "\" " << p.left << "-" << p.right
                                   << " over \"" << lines[k]->text << "\" " << q.left << "-"
                                   << q.right;
            }
        }
    }
    texts.IV_graph1 = keptOfficial;
    texts.IV_graph2 = keptSimulation;
}

}  // namespace iv_ivimage_test_file
