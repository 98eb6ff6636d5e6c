// The summary print's page on the recording canvas: the scale and its stand-in
// without a background, text blocks cut at their line limits and by
// characters, the notes block that ends at y 878, the cost-recovery axis, the
// title that shrinks, the rows and columns the show flags drop, and the
// economy report's columns and the selected inverter put back.

#include "reports/summaryprint.h"

#include "core/canvas.h"
#include "core/numformat.h"
#include "core/recordingcanvas.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "graphs/economygraphs.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/graphview.h"
#include "graphs/plotchart.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "reports/econochohyo.h"
#include "yield/coveredperiod.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace reports_summaryprint_test_file {

namespace {

using Report::TSummaryPageMap;

// The economy report that notes which columns it printed with.
class TWatchedEconomyReport : public TEconoChohyo {
public:
    using TEconoChohyo::TEconoChohyo;
    void Print(TCanvas& canvas, TRect rect) override {
        printedItems.clear();
        for (const TFieldConfig& column : columns) {
            printedItems.push_back(column.GetItemNo());
        }
        printedCount = columnCount;
        TEconoChohyo::Print(canvas, rect);
    }
    std::vector<int> printedItems;
    int printedCount = -1;
};

std::vector<int> ItemsOf(const TEconoChohyo& report) {
    std::vector<int> items;
    for (const TFieldConfig& column : report.columns) {
        items.push_back(column.GetItemNo());
    }
    return items;
}

bool Has(const std::vector<int>& items, int item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

class SummaryPage : public ::testing::Test {
protected:
    SummaryPage() : economy(&econo), year(nullptr, 8), recovery(nullptr, 2, false, 8) {
        SetThousandSeparatorChar(',');
        econo.MonthlySeries.assign(12, Tch());
        econo.ChargeSeries.assign(12, Tch());
        for (int m = 0; m < 12; ++m) {
            econo.MonthlySeries[static_cast<std::size_t>(m)].time = Ttime(2013, m + 1, 1, 0, 0, 0);
            econo.MonthlySeries[static_cast<std::size_t>(m)].chCount = 3;
            econo.MonthlySeries[static_cast<std::size_t>(m)].values[0] = 400;
            econo.ChargeSeries[static_cast<std::size_t>(m)].chCount = 3;
        }
        econo.CostRecoverySeries.assign(200, Tch());
        econo.PaybackMonths = 120;
        watt.resultConditions.spec.capacity = 4.5;
        watt.resultConditions.panelInfos.resize(1);
        watt.resultConditions.panelInfos[0].makerModel = {"Maker", "Model-1"};
    }
    ~SummaryPage() override { ResetThousandSeparatorChar(); }

    // The page drawn 1:1 over a 1351 x 953 page.
    void Draw() {
        backend.Clear();
        Report::TSummaryPrintPage page(document, watt, econo, economy, year, recovery,
                                       VSM_SHARED_DATA_DIR);
        page.DrawPage(canvas, TRect(0, 0, 1351, 953));
        noteLines = page.NoteLines();
    }
    std::vector<TCanvasCall> TextsOf(const std::string& text) const {
        std::vector<TCanvasCall> found;
        for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
            if (call.text == text) {
                found.push_back(call);
            }
        }
        return found;
    }
    bool HasText(const std::string& text) const { return !TextsOf(text).empty(); }

    Tkage document;
    Twatt watt;
    TEcono econo;
    TWatchedEconomyReport economy;
    Tgraph_plot year;
    TGraphPlotEconomy recovery;
    TRecordingCanvasBackend backend;
    TCanvas canvas{&backend};
    int noteLines = -1;
};

TEST(SummaryPageMap, ScaleOfThePictureOrOfTheStandInPage) {
    const TSummaryPageMap none =
        Report::SummaryPageMap(TRect(100, 50, 100 + 2702, 50 + 3000), 0, 0);
    EXPECT_DOUBLE_EQ(none.s, 2.0);
    EXPECT_EQ(none.width, 2702);
    EXPECT_EQ(none.height, 1906);
    EXPECT_EQ(none.X(10.3), 120); // 100 + 20.6, truncated
    EXPECT_EQ(none.Y(878), 50 + 1756);
    const TSummaryPageMap tall = Report::SummaryPageMap(TRect(0, 0, 1000, 500), 100, 100);
    EXPECT_DOUBLE_EQ(tall.s, 5.0);
    EXPECT_EQ(tall.L(2.5), 12);
}

TEST(SummaryTextBlock, LineLimitsAndPiecesByCharacter) {
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    canvas.Font.SetHeight(-20); // 10 per byte of code page 932
    const TSummaryPageMap map = Report::SummaryPageMap(TRect(0, 0, 1351, 953), 0, 0);
    // Six address lines print four, seven comment lines five.
    EXPECT_EQ(Report::DrawSummaryTextBlock(canvas, map, "1\r\n2\r\n3\r\n4\r\n5\r\n6", 740, 260, 23,
                                           980, 4),
              4);
    ASSERT_EQ(backend.Count(TCanvasCall::Text), 4u);
    EXPECT_EQ(backend.Of(TCanvasCall::Text)[3].text, "4");
    EXPECT_EQ(backend.Of(TCanvasCall::Text)[3].points[0].y, 260 + 3 * 23);
    backend.Clear();
    EXPECT_EQ(Report::DrawSummaryTextBlock(canvas, map, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng", 1040,
                                           205, 23, 1300, 5),
              5);
    // A line too wide is cut into pieces of whole characters: 13 full-width
    // characters of 20 each in a room of 100 are three pieces of five, five, three.
    backend.Clear();
    const std::string wide = "日本語の長い住所の一行です";
    EXPECT_EQ(Report::DrawSummaryTextBlock(canvas, map, wide, 0, 0, 23, 100, 4), 3);
    const auto pieces = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "日本語の長");
    EXPECT_EQ(pieces[0].text + pieces[1].text + pieces[2].text, wide);
    // An empty line takes a step.
    backend.Clear();
    EXPECT_EQ(Report::DrawSummaryTextBlock(canvas, map, "a\r\n\r\nb\r\n", 0, 0, 23, 100, 4), 3);
    EXPECT_EQ(backend.Of(TCanvasCall::Text)[2].points[0].y, 46);
}

// Whether the pieces are the text cut at spaces only: each piece whole words,
// none starting or ending with a space, the words in order.
bool CutAtSpacesOnly(const std::vector<std::string>& pieces, const std::string& text) {
    std::string joined;
    for (const std::string& piece : pieces) {
        if (piece.empty() || piece.front() == ' ' || piece.back() == ' ') {
            return false;
        }
        joined += (joined.empty() ? "" : " ") + piece;
    }
    return joined == text;
}

TEST(SummaryTextBlock, LinesBreakAtSpacesAndBetweenIdeographsNeverInsideAWord) {
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    canvas.Font.SetHeight(-20); // 10 per byte, a full-width character 20
    const struct {
        const char* text;
        int room;
        std::vector<std::string> pieces;
    } cases[] = {
        {"The actual yield can differ with the surroundings",
         200,
         {"The actual yield can", "differ with the", "surroundings"}},
        {"Greensboro, North Carolina", 120, {"Greensboro,", "North", "Carolina"}},
        {"Two  spaces", 60, {"Two", "spaces"}},
        // No printed line starts with a closing mark.
        {"ああああ、いいいい", 80, {"あああ", "あ、いい", "いい"}},
        {"Fits whole", 100, {"Fits whole"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Report::SummaryLinePieces(canvas, c.text, c.room), c.pieces);
    }
    EXPECT_TRUE(CutAtSpacesOnly(cases[0].pieces, cases[0].text));

    // A word wider than the room is printed whole in a smaller font, which
    // comes back afterwards.
    const TSummaryPageMap map = Report::SummaryPageMap(TRect(0, 0, 1351, 953), 0, 0);
    EXPECT_EQ(Report::DrawSummaryTextBlock(canvas, map, "Greensboro NC", 0, 0, 23, 50, 4), 2);
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Greensboro");
    EXPECT_EQ(texts[0].font.Height(), -11); // 5 per byte: 50 wide
    EXPECT_EQ(texts[1].text, "NC");
    EXPECT_EQ(canvas.Font.Height(), -20);
}

TEST(SummaryNotes, SevenLinesAtMostEachNoteMarked) {
    const auto lines =
        Report::CollectSummaryNotes({"a1\r\na2\r\na3", "b1\r\nb2\r\nb3", "c1\r\nc2"}, "*");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "*a1");
    EXPECT_TRUE(lines[0].first);
    EXPECT_FALSE(lines[1].first);
    EXPECT_EQ(lines[3].text, "*b1");
    EXPECT_EQ(lines[6].text, "*c1"); // c2 is not collected
    EXPECT_TRUE(Report::CollectSummaryNotes({"", "", ""}, "*").empty());
}

TEST(SummaryRecoveryAxis, LabelsEveryFiveYearsToThePaybackAndAHalf) {
    const auto& years = Translation::Texts().EcoGraph.Years;
    const Report::TRecoveryAxis none = Report::RecoveryGraphAxis(0, 1201);
    EXPECT_EQ(none.labels, (std::vector<std::string>{"0", years}));
    EXPECT_EQ(none.months, 0);
    const Report::TRecoveryAxis ten = Report::RecoveryGraphAxis(120, 1201);
    EXPECT_EQ(ten.labels, (std::vector<std::string>{"0", "5", "10", "15", years}));
    EXPECT_EQ(ten.months, 180);
    // Never beyond the rows the series holds.
    const Report::TRecoveryAxis short_ = Report::RecoveryGraphAxis(120, 100);
    EXPECT_EQ(short_.labels, (std::vector<std::string>{"0", "5", "10", years}));
}

TEST_F(SummaryPage, NotesEndAtY878AndMoveTheRecoveryGraph) {
    econo.Notes = {"a1\r\na2\r\na3", "b1\r\nb2\r\nb3", "c1\r\nc2"};
    Draw();
    EXPECT_EQ(noteLines, 7);
    const auto last = TextsOf("*c1");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].points[0].y + 14, 878);
    EXPECT_EQ(TextsOf("a2")[0].points[0].x, 705 + 7); // after the marker's width
    EXPECT_FALSE(HasText("c2"));
    // The frame of the recovery graph moves up by eight note lines.
    const auto frames = backend.Of(TCanvasCall::Rectangle);
    const bool moved = std::any_of(frames.begin(), frames.end(), [](const TCanvasCall& c) {
        return c.rect.left == 1028 && c.rect.top == 664 - 8 * 14 && c.rect.bottom == 879 - 8 * 14;
    });
    EXPECT_TRUE(moved);

    econo.NoteFlag = false;
    Draw();
    EXPECT_EQ(noteLines, 0);
    EXPECT_FALSE(HasText("*a1"));
}

TEST_F(SummaryPage, ShowFlagsDropRowsAndColumnsAndTheColumnsComeBack) {
    const std::vector<int> columns = ItemsOf(economy);
    ASSERT_TRUE(Has(columns, 3) && Has(columns, 4) && Has(columns, 5) && Has(columns, 6));
    const auto& t = Translation::Texts().TotalPrint;
    Draw();
    EXPECT_EQ(economy.printedItems, columns);
    EXPECT_TRUE(HasText(t.LoadYearly));
    EXPECT_TRUE(HasText(t.TotalCostDown));

    econo.TotalLoadFlag = false;
    Draw();
    EXPECT_FALSE(Has(economy.printedItems, 3));
    EXPECT_FALSE(Has(economy.printedItems, 6));
    EXPECT_TRUE(Has(economy.printedItems, 4));
    EXPECT_EQ(economy.printedCount, static_cast<int>(economy.printedItems.size()));
    EXPECT_FALSE(HasText(t.LoadYearly));
    EXPECT_EQ(ItemsOf(economy), columns);

    econo.TotalLoadFlag = true;
    econo.CostDownFlag = false;
    Draw();
    EXPECT_TRUE(Has(economy.printedItems, 3));
    EXPECT_FALSE(Has(economy.printedItems, 4) || Has(economy.printedItems, 5) ||
                 Has(economy.printedItems, 6));
    EXPECT_FALSE(HasText(t.TotalCostDown));
    EXPECT_EQ(ItemsOf(economy), columns);
    EXPECT_EQ(economy.columnCount, static_cast<int>(columns.size()));
}

TEST_F(SummaryPage, MakerAndModelRowsFollowTheModuleFlag) {
    const auto& t = Translation::Texts();
    Draw();
    EXPECT_TRUE(HasText(t.TotalPrint.PVMaker));
    EXPECT_TRUE(HasText(t.Common.Model));
    EXPECT_TRUE(HasText("Model-1"));
    document.SummaryFlags[2] = false; // the model flag stays set
    Draw();
    EXPECT_FALSE(HasText(t.TotalPrint.PVMaker));
    EXPECT_FALSE(HasText("Model-1"));
    EXPECT_FALSE(HasText("Maker"));
}

TEST_F(SummaryPage, AWideTitleShrinksANarrowOneKeepsItsHeight) {
    document.PrintTitle = "Short";
    Draw();
    ASSERT_EQ(TextsOf("Short").size(), 1u);
    EXPECT_EQ(TextsOf("Short")[0].font.Height(), -30);
    document.PrintTitle = std::string(100, 'W'); // 100 x 15 wide at height 30
    Draw();
    const auto wide = TextsOf(document.PrintTitle);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].font.Height(), -14); // 30 x 725 / 1500, truncated
    EXPECT_LE(canvas.Font.Height(), 0);
}

TEST_F(SummaryPage, NotesWrapAtSpacesIndentedUnderTheirMarker) {
    const std::string note = "The actual yield can differ greatly with the weather of the year and "
                             "the surroundings; this simulation does not guarantee the yield. Use "
                             "it as a guide only, and never as a promise of the yield.";
    econo.Notes = {note, "", ""};
    Draw();
    std::vector<std::string> pieces;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
        if (call.font.Height() == -14 && call.points[0].y >= 878 - 7 * 14 &&
            call.points[0].x >= 705 && call.points[0].y < 878) {
            pieces.push_back(call.text);
            EXPECT_LE(call.points[0].x + 7 * static_cast<int>(call.text.size()), 1305) << call.text;
        }
    }
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(noteLines, 3);
    EXPECT_TRUE(CutAtSpacesOnly(pieces, "*" + note));
}

TEST_F(SummaryPage, TextsTheUserNeverSetAreNotPrinted) {
    const auto& t = Translation::Texts().TotalPrint;
    ASSERT_EQ(document.FreeTitle, t.DefaultFreeTitle);
    Draw();
    for (const std::string& placeholder :
         {"*" + t.DefaultFreeTitle, t.DefaultFreeWords, t.DefaultPrintAddr, std::string("()")}) {
        EXPECT_FALSE(HasText(placeholder)) << placeholder;
    }
    document.FreeTitle = "Roof";
    document.FreeWords = "South face";
    document.PrintAddress = "1 Main Street\r\nGreensboro";
    Tsetubi site = document.GetSetubi();
    site.areaName = "North Carolina";
    document.SetSetubi(site);
    Draw();
    for (const char* text :
         {"*Roof", "South face", "1 Main Street", "Greensboro", "(North Carolina)"}) {
        EXPECT_TRUE(HasText(text)) << text;
    }
}

TEST_F(SummaryPage, RowsKeepASpaceBetweenLabelAndValue) {
    const auto& t = Translation::Texts();
    watt.resultConditions.spec.inverterCount = 1;
    watt.resultConditions.spec.seriesCount = 15;
    Draw();
    const auto right = [](const TCanvasCall& call) {
        return call.points[0].x +
               std::abs(call.font.Height()) / 2 * static_cast<int>(call.text.size());
    };
    for (const std::string& label : {t.Common.Wiring, t.TotalPrint.GeneratedPowerYearly,
                                     t.TotalPrint.CO2Reduction, t.Common.Capacity}) {
        SCOPED_TRACE(label);
        const auto labels = TextsOf(label);
        ASSERT_EQ(labels.size(), 1u);
        // The value is the next text drawn, on the same line.
        const auto all = backend.Of(TCanvasCall::Text);
        const auto at = std::find_if(all.begin(), all.end(),
                                     [&](const TCanvasCall& c) { return c.text == label; });
        ASSERT_NE(at + 1, all.end());
        const TCanvasCall& value = *(at + 1);
        EXPECT_GE(value.points[0].x - right(*at), std::abs(at->font.Height()) / 2) << value.text;
    }
    // The CO2 value ends where its subscript 2 begins, both inside the row.
    const auto all = backend.Of(TCanvasCall::Text);
    const auto co2 = std::find_if(all.begin(), all.end(), [](const TCanvasCall& c) {
        return c.text.size() > 6 && c.text.compare(c.text.size() - 6, 6, " kg-CO") == 0;
    });
    ASSERT_NE(co2, all.end());
    ASSERT_NE(co2 + 1, all.end());
    EXPECT_EQ((co2 + 1)->text, "2");
    EXPECT_LE(right(*co2), (co2 + 1)->points[0].x);
    EXPECT_LE(right(*(co2 + 1)), 700 + 320);
    EXPECT_GE(std::abs((co2 + 1)->font.Height()), 8); // readable, not a speck
}

TEST_F(SummaryPage, TheEconomyTableIsClearedToWhiteWhateverBrushTheViewLeft) {
    Report::TSummaryPrintPage page(document, watt, econo, economy, year, recovery,
                                   VSM_SHARED_DATA_DIR);
    page.Pictures.DrawCadView = [](TCanvas& on, const TRect&) {
        on.Brush.Style = bsSolid;
        on.Brush.Color = 0xFF00FF; // a key colour left behind
    };
    page.DrawPage(canvas, TRect(0, 0, 1351, 953));
    const auto fills = backend.Of(TCanvasCall::FillRect);
    const auto table = std::find_if(fills.begin(), fills.end(), [](const TCanvasCall& c) {
        return c.rect == TRect(60, 562, 655, 872);
    });
    ASSERT_NE(table, fills.end());
    EXPECT_EQ(table->brush.Color, clWhite);
    EXPECT_EQ(table->brush.Style, bsSolid);
}

TEST_F(SummaryPage, TheRecoveryGraphsTypeIsTheYearGraphsSize) {
    Draw();
    const auto& g = Translation::Texts().EcoGraph;
    const auto title = TextsOf(Localisation::FormatText(g.PayOffYearMonth_d_d, 10, 0));
    ASSERT_EQ(title.size(), 1u);
    // Its size in a box of 639 + 399 design units is 14: in the page's
    // 280 + 210 units 6 as it stands, 11 brought to the year graph's type.
    EXPECT_GE(std::abs(title[0].font.Height()), 10);
    // The page's canvas draws on its own surface again.
    EXPECT_EQ(canvas.Handle(), &backend);
}

// The cost-recovery graph's title (its payback period) stands inside the
// graph's frame, a pixel or more clear of its lines, in the words of either
// edition: its longest, with years and months, and the English one.
TEST_F(SummaryPage, ThePaybackTitleStandsClearOfTheGraphsFrame) {
    auto& g = Translation::TransString().GetVesmiraIni()->EcoGraph;
    const std::string kept = g.PayOffYearMonth_d_d;
    for (const std::string& words : {kept, std::string("Pay off period: %d year(s) %d month(s)")}) {
        SCOPED_TRACE(words);
        g.PayOffYearMonth_d_d = words;
        econo.PaybackMonths = 12 * 23 + 11;
        Draw();
        const auto title = TextsOf(Localisation::FormatText(words, 23, 11));
        ASSERT_EQ(title.size(), 1u);
        const TRect text = RecordedTextBox(backend, title[0]);
        // The graph's frame: the smallest rectangle drawn around the title.
        std::optional<TRect> frame;
        for (const TCanvasCall& call : backend.Of(TCanvasCall::Rectangle)) {
            const TRect& r = call.rect;
            if (r.left <= text.left && r.top <= text.top && r.right >= text.left &&
                r.bottom >= text.bottom && r.Width() > 200 &&
                (!frame || r.Width() < frame->Width())) {
                frame = r;
            }
        }
        ASSERT_TRUE(frame);
        EXPECT_GT(text.left, frame->left + 1);
        EXPECT_LT(text.right, frame->right - 1)
            << text.left << "-" << text.right << " in " << frame->left << "-" << frame->right;
        EXPECT_GT(text.top, frame->top + 1);
    }
    g.PayOffYearMonth_d_d = kept;
}

// The cost-recovery graph's money axis is the economy page's (the recovery
// plot's range), or from the values when the plot has none: a cost of 106
// thousand stood over the layout file's fixed 0 to 100.
TEST_F(SummaryPage, TheRecoveryGraphsAxisHoldsItsCost) {
    for (std::size_t i = 0; i < econo.CostRecoverySeries.size(); ++i) {
        Tch& row = econo.CostRecoverySeries[i];
        row.chCount = 3;
        row.values[1] = 106.0;
        row.values[2] = 0.6 * static_cast<double>(i);
    }
    struct TCase {
        double min;
        double max;
        const char* top; // the axis' top label
        const char* above; // a label past it
    } cases[] = {{0.0, 140.0, "140", "160"}, {0.0, 0.0, "120", "140"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.top);
        for (Tjiku& axis : recovery.axes) {
            axis.min = c.min;
            axis.max = c.max;
        }
        Draw();
        EXPECT_TRUE(HasText(c.top));
        EXPECT_FALSE(HasText(c.above));
    }
}

// The cost-recovery graph of a project without costs, as the economy page
// draws it: its hundred years, and a money axis of the one value 0 when
// nothing was paid or saved, never the recovery plot's range (here the
// document's default of 0 to 3,000,000), which is no figure of the project.
TEST_F(SummaryPage, TheRecoveryGraphWithoutCostsKeepsNoMadeUpMoney) {
    econo.CostRecoverySeries.assign(1201, Tch());
    for (Tch& row : econo.CostRecoverySeries) {
        row.chCount = 3;
    }
    for (Tjiku& axis : recovery.axes) {
        axis.min = 0.0;
        axis.max = 3000000.0;
    }
    econo.PaybackMonths = TEcono::kNoInitialCost;
    Draw();
    // The numbers drawn in the graph's corner of the page (right of x 1000,
    // below y 550).
    const auto numbers = [&] {
        std::vector<std::string> found;
        for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
            if (!call.text.empty() && call.points[0].x >= 1000 && call.points[0].y >= 550 &&
                call.text.find_first_not_of("0123456789,") == std::string::npos) {
                found.push_back(call.text);
            }
        }
        return found;
    };
    // The years reach 100 and no money label stands above them (the money
    // axis is the one value 0).
    double largest = -1.0;
    for (std::string number : numbers()) {
        number.erase(std::remove(number.begin(), number.end(), ','), number.end());
        largest = std::max(largest, std::stod(number));
    }
    EXPECT_DOUBLE_EQ(largest, 100.0);
    // With costs the plot's range holds.
    econo.PaybackMonths = 120;
    Draw();
    EXPECT_TRUE(HasText("3,000,000"));
}

// The money axis of the cost-recovery graph of a stopped run: with costs it
// keeps the recovery plot's range (0 to 140 over a cost of 106), as a whole
// year's does, though no payback period is told; without costs it is the one
// value 0 of nothing paid and nothing saved, as a whole year's is.
TEST_F(SummaryPage, TheRecoveryAxisOfAStoppedRunFollowsItsCosts) {
    const struct {
        const char* name;
        bool cut;
        int32_t payback;
        double cost;
        bool plotRange; // the axis' top label "140" from the plot's range
    } cases[] = {
        {"a whole year with costs", false, 120, 106.0, true},
        {"a stopped run with costs", true, TEcono::kNeedsWholeYear, 106.0, true},
        {"a whole year without costs", false, TEcono::kNoInitialCost, 0.0, false},
        {"a stopped run without costs", true, TEcono::kNoInitialCost, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        econo.CostRecoverySeries.assign(1201, Tch());
        for (std::size_t i = 0; i < econo.CostRecoverySeries.size(); ++i) {
            Tch& row = econo.CostRecoverySeries[i];
            row.chCount = 3;
            row.values[1] = c.cost;
            row.values[2] = c.cost > 0.0 ? 0.6 * static_cast<double>(i) : 0.0;
        }
        for (Tjiku& axis : recovery.axes) {
            axis.min = 0.0;
            axis.max = 140.0;
        }
        econo.PricedPeriod.cut = c.cut;
        econo.PricedPeriod.first = Ttime(2013, 1, 1, 0, 0, 0);
        econo.PricedPeriod.last = Ttime(2013, 3, 10, 11, 50, 0);
        econo.PaybackMonths = c.payback;
        Draw();
        EXPECT_EQ(HasText("140"), c.plotRange);
        EXPECT_FALSE(HasText("160"));
    }
}

// The cost-recovery graph of a run of part of a year says that a whole
// year's run is needed: it draws the costs of the hundred years and no bar of
// the savings of that part repeated, which would cross them; a whole year's
// graph draws both. The bars are told apart by the colours the page's layout
// file gives the two series, and stand on the costs' baseline (the legend's
// samples do not).
TEST_F(SummaryPage, TheRecoveryGraphOfPartOfAYearDrawsNoSavings) {
    Tgraph_ctrl_vsx layout;
    ASSERT_TRUE(layout.Create());
    ASSERT_TRUE(layout.LoadSettingsFrom(std::string(VSM_SHARED_DATA_DIR) + "/Env_data/recov.ksk"));
    const auto& series = layout.View()->y_jiku.at(0).keiretsu;
    const TColor costColour = series.at(0).bou_color;
    const TColor savingsColour = series.at(1).bou_color;
    ASSERT_NE(costColour, savingsColour);
    const struct {
        const char* name;
        bool cut;
        int32_t payback;
        bool savings;
    } cases[] = {
        {"a whole year", false, 120, true},
        {"a stopped run", true, TEcono::kNeedsWholeYear, false},
        {"a run of some months", false, TEcono::kNeedsWholeYear, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        econo.CostRecoverySeries.assign(1201, Tch());
        for (std::size_t i = 0; i < econo.CostRecoverySeries.size(); ++i) {
            Tch& row = econo.CostRecoverySeries[i];
            row.chCount = 3;
            row.values[1] = 106.0;
            row.values[2] = 20.0 + 0.6 * static_cast<double>(i);
        }
        for (Tjiku& axis : recovery.axes) {
            axis.min = 0.0;
            axis.max = 140.0;
        }
        econo.PricedPeriod.cut = c.cut;
        econo.PricedPeriod.first = Ttime(2013, 1, 1, 0, 0, 0);
        econo.PricedPeriod.last = Ttime(2013, 3, 10, 11, 50, 0);
        econo.PaybackMonths = c.payback;
        Draw();
        ASSERT_TRUE(HasText(RecoveryPayOffText(c.payback)));
        const std::vector<TCanvasCall> boxes = backend.Of(TCanvasCall::Rectangle);
        // The costs' baseline and the span of their bars; the plot area,
        // which stands on it too, spans them all and is no bar.
        int baseline = -1;
        int left = 1351;
        int right = 0;
        for (const TCanvasCall& box : boxes) {
            if (box.brush.Color == costColour && box.rect.top < box.rect.bottom) {
                baseline = std::max(baseline, box.rect.bottom);
                left = std::min(left, box.rect.left);
                right = std::max(right, box.rect.right);
            }
        }
        int costBars = 0;
        int savingsBars = 0;
        for (const TCanvasCall& box : boxes) {
            if (box.rect.bottom != baseline || box.rect.top >= box.rect.bottom ||
                2 * (box.rect.right - box.rect.left) > right - left) {
                continue;
            }
            costBars += box.brush.Color == costColour ? 1 : 0;
            savingsBars += box.brush.Color == savingsColour ? 1 : 0;
        }
        // The costs, a bar a month of the years drawn.
        EXPECT_GT(costBars, 100);
        if (c.savings) {
            EXPECT_EQ(savingsBars, costBars);
        } else {
            EXPECT_EQ(savingsBars, 0);
        }
    }
}

// A stopped run's summary: the line above the economy table and the one
// above the yearly figures name the period the records cover, in the yield's
// words, and the table holds its months alone; a whole result says nothing
// of it.
TEST_F(SummaryPage, AStoppedRunNamesItsPeriodAboveTheTableAndTheYearlyFigures) {
    econo.PricedPeriod.cut = true;
    econo.PricedPeriod.first = Ttime(2013, 1, 1, 0, 0, 0);
    econo.PricedPeriod.last = Ttime(2013, 3, 10, 11, 50, 0);
    const std::string note = CutPeriodText(econo.PricedPeriod);
    ASSERT_NE(note.find(" 3/10 11:50"), std::string::npos) << note;
    Draw();
    const auto notes = TextsOf(note);
    ASSERT_EQ(notes.size(), 2u);
    // Above the table (from x 60, y 562) and in the first row of the yearly
    // figures (x 700, y 600 to 625, inside their frame), the figures a row
    // lower.
    EXPECT_EQ(notes[0].points[0].x, 60);
    EXPECT_GE(notes[0].points[0].y, 562);
    EXPECT_LT(notes[0].points[0].y, 600);
    EXPECT_EQ(notes[1].points[0].x, 700);
    EXPECT_GE(notes[1].points[0].y, 600);
    EXPECT_LT(notes[1].points[0].y, 625);
    const auto generated = TextsOf(Translation::Texts().TotalPrint.GeneratedPower);
    ASSERT_EQ(generated.size(), 1u);
    EXPECT_GE(generated[0].points[0].y, 625);
    EXPECT_EQ(economy.GetRowCount(), 3);
    // Its figures are not the year's, and part of a year pays nothing back:
    // the row and the cost-recovery graph say a whole year's run is needed.
    const auto& t = Translation::Texts();
    econo.TotalLoadFlag = true;
    econo.CostReturnFlag = true;
    econo.PaybackMonths = TEcono::kNeedsWholeYear;
    Draw();
    // Each row in the words of part of a year (the Japanese edition's year
    // rows say "annual").
    struct TRowWords {
        const std::string& part;
        const std::string& year;
    };
    const TRowWords rows[] = {{t.TotalPrint.GeneratedPower, t.TotalPrint.GeneratedPowerYearly},
                              {t.TotalPrint.Load, t.TotalPrint.LoadYearly},
                              {t.TotalPrint.CostReduction, t.TotalPrint.TotalCostDown},
                              {t.TotalPrint.OilSaved, t.TotalPrint.OilReduction},
                              {t.TotalPrint.CO2Saved, t.TotalPrint.CO2Reduction}};
    econo.CostDownFlag = true;
    Draw();
    for (const TRowWords& row : rows) {
        ASSERT_NE(row.part, row.year);
        EXPECT_TRUE(HasText(row.part)) << row.part;
        EXPECT_FALSE(HasText(row.year)) << row.year;
    }
    EXPECT_TRUE(HasText(t.EcoGraph.NeedsWholeYear));
    EXPECT_TRUE(HasText(t.EcoGraph.PayOffNeedsWholeYear));
    EXPECT_FALSE(HasText(t.EcoGraph.NoCostsEntered));

    econo.PricedPeriod.cut = false;
    econo.PaybackMonths = 120;
    Draw();
    EXPECT_FALSE(HasText(note));
    EXPECT_EQ(economy.GetRowCount(), 12);
    for (const TRowWords& row : rows) {
        EXPECT_TRUE(HasText(row.year)) << row.year;
        EXPECT_FALSE(HasText(row.part)) << row.part;
    }
}

// A run of some months names them in the first row of the yearly figures,
// in the few words that row has room for: three months or more in a row by
// their first and last, so that every month but December is printed as
// large as January to March (the list of eleven names shrank the line to
// about half its height); the line above the table keeps the full list.
TEST_F(SummaryPage, TheYearlyFiguresNameTheMonthsRunInTheirRowsRoom) {
    const std::string& monthsRun = Translation::Texts().CutRun.MonthsRun;
    const std::string partWords = monthsRun.substr(monthsRun.rfind("%s") + 2);
    ASSERT_FALSE(partWords.empty());
    const auto& names = Translation::TransString();
    int firstHeight = 0;
    for (const int last : {3, 11}) {
        SCOPED_TRACE(last);
        econo.PricedPeriod = TCoveredPeriod{};
        econo.PricedPeriod.records = true;
        econo.PricedPeriod.calcMode = 2;
        econo.PricedPeriod.first = Ttime(2013, 1, 15, 0, 0, 0);
        econo.PricedPeriod.last = Ttime(2013, last, 15, 23, 0, 0);
        econo.PricedPeriod.step = 3600;
        std::string months;
        for (int month = 1; month <= last; ++month) {
            econo.PricedPeriod.months[static_cast<std::size_t>(month - 1)] = true;
            months += (months.empty() ? "" : ", ") + names.GetMonthName(month);
        }
        ASSERT_EQ(econo.PeriodNotice(), Localisation::FormatText(monthsRun, months));
        const std::string span = Localisation::FormatText(
            monthsRun, Localisation::FormatText(Translation::Texts().CutRun.MonthSpan,
                                                names.GetMonthName(1), names.GetMonthName(last)));
        Draw();
        // Above the table the whole list; in the yearly figures' frame (x 700,
        // y 600 to 625) the span.
        const auto above = TextsOf(econo.PeriodNotice());
        ASSERT_EQ(above.size(), 1u);
        EXPECT_EQ(above[0].points[0].x, 60);
        const auto inFrame = TextsOf(span);
        ASSERT_EQ(inFrame.size(), 1u) << span;
        EXPECT_EQ(inFrame[0].points[0].x, 700);
        EXPECT_GE(inFrame[0].points[0].y, 600);
        EXPECT_LT(inFrame[0].points[0].y, 625);
        const int height = std::abs(inFrame[0].font.Height());
        if (firstHeight == 0) {
            firstHeight = height;
        } else {
            EXPECT_GE(height, firstHeight);
        }
    }
}

// A project without costs has no payback period: the page's row and its
// cost-recovery graph say that no costs were entered, never "0 years 0
// months" or "0 month(s)".
TEST_F(SummaryPage, WithoutCostsTheRowAndTheGraphSaySo) {
    const auto& t = Translation::Texts();
    econo.PaybackMonths = TEcono::kNoInitialCost;
    Draw();
    EXPECT_EQ(TextsOf("No costs entered").size(), 2u);
    EXPECT_FALSE(HasText(Localisation::FormatText(t.Common.YearsMonths_d_d, 0, 0)));
    EXPECT_FALSE(HasText(Localisation::FormatText(t.EcoGraph.PayOffMonth_d, 0)));
    // With costs paid off in ten years both give the period.
    econo.PaybackMonths = 120;
    Draw();
    EXPECT_FALSE(HasText("No costs entered"));
    EXPECT_TRUE(HasText(Localisation::FormatText(t.EcoGraph.PayOffYearMonth_d_d, 10, 0)));
    EXPECT_TRUE(HasText(Localisation::FormatText(t.Common.YearsMonths_d_d, 10, 0)));
}

TEST_F(SummaryPage, TheWholeSystemSwitchIsUndone) {
    watt.resultConditions.spec.inverterCapacities = {2.0, 2.5};
    watt.selectedInverter = 1;
    Draw();
    EXPECT_EQ(watt.selectedInverter, 1);
    EXPECT_TRUE(HasText(Translation::Texts().TotalPrint.GeneratedPowerYearly));
}

} // namespace

} // namespace reports_summaryprint_test_file
