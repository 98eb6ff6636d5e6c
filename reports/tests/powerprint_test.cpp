// The power report's printed page and picture on the recording canvas: the
// font and line height on a printer and a screen, where the condition,
// correction-factor and output-control lines stand, where the table begins,
// and the picture's clearing and font rule.

#include "core/recordingcanvas.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace reports_powerprint_test_file {

namespace {

struct PowerPrintCanvas {
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    explicit PowerPrintCanvas(int ppi) {
        backend.pixelsPerInch = ppi;
        backend.clipRect = {0, 0, 5000, 7000};
        canvas.SetHandle(&backend);
    }
    // The y of the first text call with this text; -1 when none.
    int YOf(const std::string& text) const {
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (c.text == text) {
                return c.points.front().y;
            }
        }
        return -1;
    }
    // The canvas font back to the one a text was written with (the table's
    // set-up replaces it).
    void UseFontOf(const std::string& text) {
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (c.text == text) {
                canvas.Font = c.font;
                return;
            }
        }
    }
    int XOf(const std::string& text) const {
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (c.text == text) {
                return c.points.front().x;
            }
        }
        return -1;
    }
};

class PowerPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetActiveLocale("USA");
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, 6, 1, 10, 0, 0);
        step.SetInverterCount(1);
        step.SetValue(ChDirectIrr, 0.5, -1);
        watt.results.push_back(step);
        watt.monthSelected.fill(false);
        watt.monthSelected[5] = true;
        report.columns.resize(1);
        report.columnCount = 1;
        report.SetColumn(1, ChTotalIrr, "Irr", "kWh/m2", 2, 5, true);
        report.BuildRows(-1, 0, -999);
    }
    void TearDown() override {
        Platform::SetActiveLocale(saved_);
        Translation::ResetTransString();
    }

    const std::vector<TCalcCondition> conditions{{"A", "1"}, {"Longer label", "2"}, {"C", "3"}};
    const std::vector<TCalcCondition> corrections{
        {"f1", "1.000"}, {"factor two", "0.950"}, {"f3", "1.000"}, {"f4", "1.000"}, {"f5", "1.0"}};
    Twatt watt;
    TPowerChohyo report{&watt, nullptr, nullptr};
    std::string saved_ = Platform::ActiveLocale();
};

TEST_F(PowerPrintTest, FontAndLineHeightOnAPrinterAndOnAScreen) {
    struct Case {
        int ppi, points, lineHeight;
    };
    for (const Case c : {Case{600, 8, 80}, Case{96, 9, 14}}) {
        PowerPrintCanvas page(c.ppi);
        report.PrintPage(page.canvas, {100, 200, 4900, 6900}, conditions, corrections);
        EXPECT_EQ(page.YOf("A:") - page.YOf(report.GetTitle() + report.GetSubtitle()),
                  c.lineHeight)
            << c.ppi;
        const int height = std::abs(page.backend.Of(TCanvasCall::Text).front().font.Height());
        EXPECT_EQ(height * 72 / c.ppi, c.points) << c.ppi;
    }
}

TEST_F(PowerPrintTest, TheLinesAndTheTableTop) {
    PowerPrintCanvas page(600);
    const int top = 200;
    const int left = 100;
    report.PrintPage(page.canvas, {left, top, 4900, 6900}, conditions, corrections);
    const int L = 80;
    EXPECT_EQ(page.YOf(report.GetTitle() + report.GetSubtitle()), top + L);
    EXPECT_EQ(page.YOf("A:"), top + 2 * L);
    EXPECT_EQ(page.YOf("Longer label:"), top + 3 * L);
    EXPECT_EQ(page.YOf("C:"), top + 4 * L);
    // Values on their labels' lines, one space after the end of the widest
    // label.
    page.UseFontOf("A:");
    const int space = page.canvas.TextWidth(" ");
    ASSERT_GT(space, 0);
    const int valueX = left + page.canvas.TextWidth("Longer label:") + space;
    EXPECT_EQ(page.YOf("2"), top + 3 * L);
    EXPECT_EQ(page.XOf("1"), valueX);
    EXPECT_EQ(page.XOf("3"), valueX);
    // The factors directly below, aligned on their own widest label.
    EXPECT_EQ(page.YOf("f1:"), top + 5 * L);
    EXPECT_EQ(page.XOf("f1:"), left);
    EXPECT_EQ(page.YOf("f5:"), top + 9 * L);
    EXPECT_EQ(page.XOf("0.950"), left + page.canvas.TextWidth("factor two:") + space);
    // The table: its first line three line heights below the last header line.
    int tableTop = 1 << 30;
    for (const TCanvasCall& c : page.backend.calls) {
        if (c.kind == TCanvasCall::Line) {
            tableTop = std::min({tableTop, c.points[0].y, c.points[1].y});
        }
    }
    EXPECT_EQ(tableTop, top + 12 * L);
    EXPECT_NE(page.YOf("Irr"), -1);
    // Nothing below the page rectangle: the table is shrunk into it.
    for (const TCanvasCall& c : page.backend.calls) {
        for (const TPoint& p : c.points) {
            EXPECT_LE(p.y, 6900);
        }
    }
}

// Every header text of the page in both editions: no two texts meet, and a
// value stands at least a space after the label on its line.
TEST_F(PowerPrintTest, NoHeaderTextTouchesAnother) {
    for (const auto& [locale, sheet] : {std::pair<const char*, TRect>{"USA", {100, 200, 4900, 6900}},
                                        {"JPN", {100, 200, 4900, 6900}},
                                        {"USA", {100, 200, 6900, 4900}},
                                        {"JPN", {100, 200, 6900, 4900}}}) {
        Platform::SetActiveLocale(locale);
        PowerPrintCanvas page(600);
        report.PrintPage(page.canvas, sheet, conditions, corrections);
        const std::vector<TCanvasCall> texts = page.backend.Of(TCanvasCall::Text);
        page.UseFontOf("A:");
        const int space = page.canvas.TextWidth(" ");
        ASSERT_GT(space, 0);
        int header = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TRect a = RecordedTextBox(page.backend, texts[i]);
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const TRect b = RecordedTextBox(page.backend, texts[j]);
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom &&
                             b.top < a.bottom)
                    << locale << ": \"" << texts[i].text << "\" and \"" << texts[j].text << "\"";
            }
        }
        // A label ends with its colon (full-width in Japanese): each text
        // after one on its line
        // (a value) against the nearest label on its left.
        for (const TCanvasCall& value : texts) {
            const TRect v = RecordedTextBox(page.backend, value);
            int nearest = -1;
            for (const TCanvasCall& label : texts) {
                const TRect l = RecordedTextBox(page.backend, label);
                if (&label != &value && l.top == v.top && l.right <= v.left &&
                    (label.text.ends_with(":") || label.text.ends_with("\xEF\xBC\x9A"))) {
                    nearest = std::max(nearest, l.right);
                }
            }
            if (nearest >= 0) {
                ++header;
                EXPECT_GE(v.left - nearest, space) << locale << ": \"" << value.text << "\"";
            }
        }
        EXPECT_GE(header, 8) << locale;
    }
}

// A landscape page is short: the conditions stand in two columns, the
// factors beside them, and the table begins three lines below the taller.
TEST_F(PowerPrintTest, ALandscapePageSetsTheConditionsSideBySide) {
    PowerPrintCanvas page(600);
    const int top = 200;
    const int left = 100;
    report.PrintPage(page.canvas, {left, top, 6900, 4900}, conditions, corrections);
    const int L = 80;
    page.UseFontOf("A:");
    const int space = page.canvas.TextWidth(" ");
    EXPECT_EQ(page.YOf("A:"), top + 2 * L);
    EXPECT_EQ(page.YOf("Longer label:"), top + 3 * L);
    EXPECT_EQ(page.XOf("A:"), left);
    EXPECT_EQ(page.XOf("1"), left + page.canvas.TextWidth("Longer label:") + space);
    // The second column on the first line, right of the first one's values.
    EXPECT_EQ(page.YOf("C:"), top + 2 * L);
    EXPECT_GT(page.XOf("C:"), page.XOf("2") + page.canvas.TextWidth("2"));
    EXPECT_EQ(page.XOf("3"), page.XOf("C:") + page.canvas.TextWidth("C:") + space);
    // The factors from the first line on, right of the second column.
    EXPECT_EQ(page.YOf("f1:"), top + 2 * L);
    EXPECT_EQ(page.YOf("f5:"), top + 6 * L);
    EXPECT_GT(page.XOf("f1:"), page.XOf("3") + page.canvas.TextWidth("3"));
    int tableTop = 1 << 30;
    for (const TCanvasCall& c : page.backend.calls) {
        if (c.kind == TCanvasCall::Line) {
            tableTop = std::min({tableTop, c.points[0].y, c.points[1].y});
        }
    }
    EXPECT_EQ(tableTop, top + 9 * L);
}

TEST_F(PowerPrintTest, TheJapaneseEditionAddsTheOutputControlLines) {
    Platform::SetActiveLocale("JPN");
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    PowerPrintCanvas page(600);
    report.PrintPage(page.canvas, {100, 200, 4900, 6900}, conditions, corrections);
    const int L = 80;
    EXPECT_EQ(page.YOf(ini.OutputPowerControl.PrintOutputPowerControl), 200 + 10 * L);
    EXPECT_EQ(page.YOf(ini.Report.Without), 200 + 10 * L);
    // Without output control: the capacity without a unit.
    EXPECT_EQ(page.YOf(ini.OutputPowerControl.PrintTargetCapacity), 200 + 11 * L);
    EXPECT_EQ(page.YOf(watt.FormatControlledCapacity(-1)), 200 + 11 * L);
    EXPECT_EQ(page.YOf(watt.FormatControlledCapacity(-1) + ini.OutputPowerControl.KWUnit), -1);
    int tableTop = 1 << 30;
    for (const TCanvasCall& c : page.backend.calls) {
        if (c.kind == TCanvasCall::Line) {
            tableTop = std::min({tableTop, c.points[0].y, c.points[1].y});
        }
    }
    EXPECT_EQ(tableTop, 200 + 14 * L);
}

TEST_F(PowerPrintTest, APictureClearsItsRectangleAndKeepsAMetafileFont) {
    PowerPrintCanvas screen(96);
    screen.canvas.Font.SetSize(5);
    report.DrawOnCanvas(screen.canvas, {10, 20, 900, 700});
    ASSERT_FALSE(screen.backend.calls.empty());
    EXPECT_EQ(screen.backend.calls.front().kind, TCanvasCall::FillRect);
    EXPECT_EQ(screen.backend.calls.front().rect.top, 20);
    const TCanvasCall title = screen.backend.Of(TCanvasCall::Text).front();
    EXPECT_EQ(title.font.Size(), 8);
    EXPECT_EQ(title.points.front().y, 20 + static_cast<int>(std::abs(title.font.Height() * 1.2)));
    // No condition lines in a picture.
    EXPECT_EQ(screen.YOf("A:"), -1);

    PowerPrintCanvas metafile(96);
    metafile.backend.mappingMode = MM_TEXT + 1;
    metafile.canvas.Font.SetSize(5);
    report.DrawOnCanvas(metafile.canvas, {10, 20, 900, 700});
    EXPECT_EQ(metafile.backend.Of(TCanvasCall::Text).front().font.Size(), 5);
}

TEST(PowerReportPrintRect, MarginsOfAtLeastFifteenMillimetres) {
    // 10 dots per millimetre across, 12 down.
    EXPECT_EQ(PowerReportPrintRect(2100, 3564, 40, 48, 10, 12), TRect(150, 180, 1950, 3384));
    EXPECT_EQ(PowerReportPrintRect(2100, 3564, 200, 240, 10, 12), TRect(200, 240, 1900, 3324));
    // The vertical offset is measured in vertical dots: 170 dots down are
    // 14 mm, raised; 170 across are 17 mm, kept.
    EXPECT_EQ(PowerReportPrintRect(2100, 3564, 170, 170, 10, 12), TRect(170, 180, 1930, 3384));
}

} // namespace

}  // namespace reports_powerprint_test_file
