/*
 * Checks the binary form of Tgraph_plot: a set of records with a 16-bit tag, a 16-bit length and
 * data, closed by tag 325. SaveToFile and LoadFromFile keep the set in a .ksk file with six axes,
 * while Write and Read keep it in a tagged section of an open stream. The round trips send the
 * values of FillPlot through a file and compare with ExpectSamePlot. Other tests build records by
 * hand with TPlotBytes to feed in old, odd or damaged input. Records take effect in their order,
 * so some results depend on which comes first.
 */
#include "core/sections.h"
#include "graphs/plotchart.h"
#include "graphs/plotelementfile.h"
#include "graphs/tests/plotfiletesthelp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace graphs_plotchartfile_test_file {

namespace {

// A plot with something other than its defaults in every stored field.
void FillPlot(Tgraph_plot& plot) {
    // A value equal to the default would hide a field that is not stored. A new stored field needs
    // a differing value here and a compare in ExpectSamePlot.
    plot.gridColor = 0x010101;
    plot.fillColor = 0x020202;
    plot.plotColor = 0x030303;
    plot.labelColor = 0x040404;
    plot.frameColor = 0x050505;
    plot.chartRectPx = {1, 2, 600, 380};
    plot.plotRect = {100, 50, 450, 330};
    plot.xSource = 7;
    plot.xMin = -1.5f;
    plot.xMax = 99.25f;
    for (std::size_t i = 0; i < plot.axes.size(); ++i) {
        Tjiku& a = plot.axes[i];
        const int k = static_cast<int>(i);
        // Axis 1 gets the plot width, 450 - 100 = 350, because the reader puts it there whatever
        // its position record says. Another value would not survive the trip.
        a.position = i == 1 ? 350 : -30 * k;
        a.min = -0.1 * k;
        // 1000/3 has no finite binary form, so the exact compare shows a loss of precision on the
        // way.
        a.max = 1000.0 / 3.0 + k;
        a.seriesCount = 1 + k % 5;
        a.grid = k % 2;
        a.yLog = k == 2 ? 1 : 0;
        a.expLabels = k == 3 ? 1 : 0;
        for (int j = 0; j < 5; ++j) {
            TjikuSeries& s = a.series[static_cast<std::size_t>(j)];
            // Axis and series both enter the channel, so a swap shows: series 3 of axis 2 has 13.
            // Series 4 takes a negative number through the file.
            s.channel = j == 4 ? -1 : k * 5 + j;
            s.kind = j % 3;
            s.brushStyle = j + 1;
            s.lineStyle = (j + k) % 6;
            s.width = 1 + j;
            s.styleIndex = 10 + j;
            // The series goes into the high digits and the axis into the low ones: 0x300002 is
            // series 2 of axis 2.
            s.color = 0x100000u * static_cast<uint32_t>(j + 1) + static_cast<uint32_t>(k);
            s.stepCount = j + 1;
            s.stepUnit = j % 6;
            s.showValue = j == 2 ? 1 : 0;
        }
        // The first two titles are used below for the chart and the time, so the title of axis i
        // lies at i + 2.
        plot.titles[i + 2]->labelText = "axis " + std::to_string(k);
    }
    plot.titles[0]->labelText = "chart";
    plot.titles[1]->labelText = "time";
    // Hidden on purpose: loading shows the label again, which the round trip looks for. For the
    // same reason ExpectSamePlot does not compare the visible flag of the titles.
    plot.titles[1]->visible = 0;
    plot.xGridMode = 0;
    plot.xLog = 1;
    plot.showUnits = 0;
    plot.timeStart.SetTotalSeconds(1000000);
    plot.timeEnd.SetTotalSeconds(2000000);
    plot.elapsedStart.SetTotalSeconds(60);
    plot.elapsedEnd.SetTotalSeconds(3600);
    plot.elapsedMode = 1;
    plot.spareFlag = 1;
    plot.is3D = 1;
    plot.barLayout = 2;
    plot.stepCount = 3;
    plot.stepUnit = 4;
    plot.azimuth = 0.5f;
    plot.elevation = 0.125f;
    plot.alignAxes = 1;
    plot.texts[3]->visible = 1;
    plot.texts[3]->labelText = "free text";
    plot.items[5]->visible = 1;
    plot.items[5]->pictureWidth = 42;
    plot.nondisplaySeries = {{5, 0xFF0000, 0.0, 12.5}, {9, 0x00FF00, -20.0, 60.0}};
}

// The last argument is the number of axes the stored form holds: 6 for a .ksk file, 8 for a
// section written with 8. Axes beyond it, and their titles, are not compared.
void ExpectSamePlot(const Tgraph_plot& a, const Tgraph_plot& b, std::size_t axes) {
    EXPECT_EQ(a.gridColor, b.gridColor);
    EXPECT_EQ(a.fillColor, b.fillColor);
    EXPECT_EQ(a.plotColor, b.plotColor);
    EXPECT_EQ(a.labelColor, b.labelColor);
    EXPECT_EQ(a.frameColor, b.frameColor);
    EXPECT_EQ(a.chartRectPx, b.chartRectPx);
    EXPECT_EQ(a.plotRect, b.plotRect);
    EXPECT_EQ(a.xSource, b.xSource);
    // Exact equality is meant for the floating-point fields too, since a stored value has to come
    // back unrounded.
    EXPECT_EQ(a.xMin, b.xMin);
    EXPECT_EQ(a.xMax, b.xMax);
    for (std::size_t i = 0; i < axes; ++i) {
        SCOPED_TRACE(i);
        const Tjiku& x = a.axes[i];
        const Tjiku& y = b.axes[i];
        EXPECT_EQ(x.position, y.position);
        EXPECT_EQ(x.min, y.min);
        EXPECT_EQ(x.max, y.max);
        EXPECT_EQ(x.seriesCount, y.seriesCount);
        EXPECT_EQ(x.grid, y.grid);
        EXPECT_EQ(x.yLog, y.yLog);
        EXPECT_EQ(x.expLabels, y.expLabels);
        for (int j = 0; j < 5; ++j) {
            const TjikuSeries& s = x.series[static_cast<std::size_t>(j)];
            const TjikuSeries& t = y.series[static_cast<std::size_t>(j)];
            EXPECT_EQ(s.channel, t.channel);
            EXPECT_EQ(s.kind, t.kind);
            EXPECT_EQ(s.brushStyle, t.brushStyle);
            EXPECT_EQ(s.lineStyle, t.lineStyle);
            EXPECT_EQ(s.width, t.width);
            EXPECT_EQ(s.styleIndex, t.styleIndex);
            EXPECT_EQ(s.color, t.color);
            EXPECT_EQ(s.stepCount, t.stepCount);
            EXPECT_EQ(s.stepUnit, t.stepUnit);
            EXPECT_EQ(s.showValue, t.showValue);
        }
        EXPECT_EQ(a.titles[i + 2]->labelText, b.titles[i + 2]->labelText);
    }
    EXPECT_EQ(a.titles[0]->labelText, b.titles[0]->labelText);
    EXPECT_EQ(a.titles[1]->labelText, b.titles[1]->labelText);
    EXPECT_EQ(a.xGridMode, b.xGridMode);
    EXPECT_EQ(a.xLog, b.xLog);
    EXPECT_EQ(a.showUnits, b.showUnits);
    EXPECT_EQ(a.timeStart.GetTotalSeconds(), b.timeStart.GetTotalSeconds());
    EXPECT_EQ(a.timeEnd.GetTotalSeconds(), b.timeEnd.GetTotalSeconds());
    EXPECT_EQ(a.elapsedStart.GetTotalSeconds(), b.elapsedStart.GetTotalSeconds());
    EXPECT_EQ(a.elapsedEnd.GetTotalSeconds(), b.elapsedEnd.GetTotalSeconds());
    EXPECT_EQ(a.elapsedMode, b.elapsedMode);
    EXPECT_EQ(a.spareFlag, b.spareFlag);
    EXPECT_EQ(a.is3D, b.is3D);
    EXPECT_EQ(a.barLayout, b.barLayout);
    EXPECT_EQ(a.stepCount, b.stepCount);
    EXPECT_EQ(a.stepUnit, b.stepUnit);
    EXPECT_EQ(a.azimuth, b.azimuth);
    EXPECT_EQ(a.elevation, b.elevation);
    EXPECT_EQ(a.alignAxes, b.alignAxes);
    // One index runs over texts and items together, so both lists must have the same length.
    for (std::size_t k = 0; k < a.texts.size(); ++k) {
        EXPECT_EQ(a.texts[k]->visible, b.texts[k]->visible) << k;
        EXPECT_EQ(a.texts[k]->labelText, b.texts[k]->labelText) << k;
        EXPECT_EQ(a.items[k]->visible, b.items[k]->visible) << k;
        EXPECT_EQ(a.items[k]->pictureWidth, b.items[k]->pictureWidth) << k;
    }
    // ASSERT and not EXPECT, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(a.nondisplaySeries.size(), b.nondisplaySeries.size());
    for (std::size_t k = 0; k < a.nondisplaySeries.size(); ++k) {
        EXPECT_EQ(a.nondisplaySeries[k].id, b.nondisplaySeries[k].id);
        EXPECT_EQ(a.nondisplaySeries[k].color, b.nondisplaySeries[k].color);
        EXPECT_EQ(a.nondisplaySeries[k].lower, b.nondisplaySeries[k].lower);
        EXPECT_EQ(a.nondisplaySeries[k].upper, b.nondisplaySeries[k].upper);
    }
}

// The tags of the records of a set, in order, up to 325.
std::vector<int> Tags(const std::string& bytes, std::size_t from) {
    // Steps from header to header: 4 bytes of tag and length, then the data. A step is at least 4
    // bytes, so the loop ends, and a header that does not fit in the rest is not read.
    std::vector<int> tags;
    std::size_t p = from;
    while (p + 4 <= bytes.size()) {
        // The low byte comes first: 4A 01 is 0x014A, tag 330. The casts to uint8_t matter, since
        // char can be signed and a byte from 0x80 up would then fill the upper bits with ones.
        const int tag = static_cast<int16_t>(static_cast<uint8_t>(bytes[p]) |
                                             (static_cast<uint8_t>(bytes[p + 1]) << 8));
        // Kept unsigned, so that a length above 32767 still steps forward.
        const int length = static_cast<uint16_t>(static_cast<uint8_t>(bytes[p + 2]) |
                                                 (static_cast<uint8_t>(bytes[p + 3]) << 8));
        tags.push_back(tag);
        // The closing tag is stored before the loop ends, so an expected list has to end with it.
        // The end record behind the set is left out.
        if (tag == 325) {
            break;
        }
        p += 4 + static_cast<std::size_t>(length);
    }
    return tags;
}

TEST_F(PlotFileTest, KskRoundTripAndRecordOrder) {
    Tgraph_plot plot(nullptr, 6);
    FillPlot(plot);
    ASSERT_TRUE(plot.SaveToFile(Path("plot.ksk")));
    const std::string bytes = ReadRaw("plot.ksk");
    // The version record, the set, the end record.
    EXPECT_EQ(bytes.substr(0, 6), TPlotBytes().S(0).S(2).S(1280).b);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), TPlotBytes().S(1).S(0).b);
    // Eleven records lead, with one 83 for each of the six axes. Then come 15 for each axis and 17
    // more up to the closing 325: 11 + 6 * 15 + 17 = 118.
    std::vector<int> expected = {330, 80, 81, 83, 83, 83, 83, 83, 83, 40, 35};
    for (int i = 0; i < 6; ++i) {
        for (int tag : {41, 36, 59, 39, 46, 47, 42, 71, 43, 66, 49, 73, 44, 56, 68}) {
            expected.push_back(tag);
        }
    }
    for (int tag : {37, 38, 57, 58, 69, 34, 52, 55, 74, 78, 51, 79, 284, 323, 324, 65, 325}) {
        expected.push_back(tag);
    }
    // Starts at 6, behind the version record. The order is worth pinning down because the reader
    // lets some records build on earlier ones, as 71 does on 42.
    EXPECT_EQ(Tags(bytes, 6), expected);

    Tgraph_plot back(nullptr, 6);
    ASSERT_TRUE(back.LoadFromFile(Path("plot.ksk")));
    ExpectSamePlot(plot, back, 6);
    // Every label comes back visible; the axis titles turned.
    EXPECT_EQ(back.titles[1]->visible, 1);
    EXPECT_EQ(back.titles[0]->direction, 0);
    EXPECT_EQ(back.titles[2]->direction, 0); // stored as written
}

// The section has to be found by its tag among other records. The leading 1792 record takes 8
// bytes, 4 of header and 4 of data, so the seek to 8 starts the search at tag 515, which must be
// stepped over to reach 1799.
TEST_F(PlotFileTest, TaggedSectionInAStreamOfOthers) {
    Tgraph_plot plot(nullptr, 8);
    FillPlot(plot);
    const std::string bytes = Written([&](HBINFILE f) {
        TPlotBytes other;
        other.Rec(1792, TPlotBytes().S(325).S(0));
        BinWriteRaw(f, other.b.data(), static_cast<int32_t>(other.b.size()));
        // 515 with length 14470 is 80006 bytes long.
        BinWriteShort(f, 515);
        // 80006 does not fit 16 bits; 80006 - 65536 = 14470 is what remains of it. A reader that
        // stepped 14470 bytes would go on in the middle of the 0x7f filler.
        BinWriteShort(f, 14470);
        const std::string big(80006, '\x7f');
        BinWriteRaw(f, big.data(), static_cast<int32_t>(big.size()));
        EXPECT_TRUE(plot.Write(f, 1799, 8));
    });
    WriteRaw("doc.bin", bytes);
    Tgraph_plot back(nullptr, 8);
    HBINFILE f = BinOpen(Path("doc.bin"), "rb");
    BinSeek(f, 8, BIN_BEGIN);
    ASSERT_TRUE(back.Read(f, 1799));
    BinClose(f);
    ExpectSamePlot(plot, back, 8);

    // A tag that is not there changes nothing, labels included.
    back.titles[0]->labelText = "mine";
    // A load that goes ahead resets the labels before it reads, so these two values would be lost
    // if the reset came before the section was found.
    back.titles[0]->visible = 0;
    f = BinOpen(Path("doc.bin"), "rb");
    EXPECT_FALSE(back.Read(f, 1795));
    // The failed search leaves the file where it started, so a caller can look for another tag.
    EXPECT_EQ(BinTell(f), 0);
    BinClose(f);
    EXPECT_EQ(back.titles[0]->labelText, "mine");
    EXPECT_EQ(back.titles[0]->visible, 0);
}

// The file holds six axes, so a plot with eight has its first six replaced and keeps its own axes
// 6 and 7. The titles do not follow this rule.
TEST_F(PlotFileTest, EightAxesSavedAsSixKeepTheirLastTwoOnLoad) {
    Tgraph_plot plot(nullptr, 8);
    FillPlot(plot);
    ASSERT_TRUE(plot.SaveToFile(Path("eight.ksk")));
    Tgraph_plot back(nullptr, 8);
    back.axes[6].max = 66.0;
    back.axes[7].series[0].channel = 44;
    // Index 9 is the title of axis 7, 7 + 2.
    back.titles[9]->labelText = "kept";
    ASSERT_TRUE(back.LoadFromFile(Path("eight.ksk")));
    ExpectSamePlot(plot, back, 6);
    EXPECT_EQ(back.axes[6].max, 66.0);
    EXPECT_EQ(back.axes[7].series[0].channel, 44);
    // Labels are reset before reading: the title of axis 7 is not in the file.
    EXPECT_EQ(back.titles[9]->labelText, "");
    // The reset gives an axis title the direction 1. In the six-axis round trip the stored titles
    // bring 0 over it.
    EXPECT_EQ(back.titles[9]->direction, 1);
}

// A set with the plot area first, then the records given, then 325.
std::string SetWith(const TPlotBytes& records) {
    // The plot area goes first because axis positions are worked out from it: left 100 and right
    // 400 give the width 300 and the edge that the 82 offsets are measured from. There is no
    // version record, and the load takes the set without one.
    TPlotBytes b;
    b.Rec(81, TPlotBytes().S(100).S(50).S(400).S(300));
    b.Raw(records.b);
    b.S(325).S(0);
    return b.b;
}

TEST_F(PlotFileTest, OldAndOddRecords) {
    // A case pairs the records to load with the check on the plot that comes out of them.
    struct TCase {
        const char* name;
        TPlotBytes records;
        std::function<void(const Tgraph_plot&)> check;
    };
    const float pi = static_cast<float>(std::numbers::pi);
    // Written with WritePlotText, so the bytes are two whole labels, one right behind the other.
    const std::string twoLabels = Written([](HBINFILE f) {
        TText a(nullptr);
        a.labelText = "L0";
        WritePlotText(f, a);
        TText b(nullptr);
        b.labelText = "L1";
        WritePlotText(f, b);
    });
    const TCase cases[] = {
        {"an unknown record between known ones",
         TPlotBytes()
             .Rec(40, TPlotBytes().S(3))
             .Rec(999, std::string(37, '\0'))
             .Rec(35, TPlotBytes().F(2.0f).F(4.0f)),
         [](const Tgraph_plot& p) {
             // Both neighbours arrive, so the unknown record was stepped over by its length of 37.
             EXPECT_EQ(p.xSource, 3);
             EXPECT_EQ(p.xMax, 4.0f);
         }},
        {"515 of 14470 is stepped over as 80006 bytes",
         TPlotBytes().S(515).S(14470).Raw(std::string(80006, '\x51')).Rec(40, TPlotBytes().S(9)),
         [](const Tgraph_plot& p) { EXPECT_EQ(p.xSource, 9); }},
        {"22 before 79: the first wins",
         TPlotBytes().Rec(22, TPlotBytes().S(90).S(45)).Rec(79, TPlotBytes().F(1.0f).F(1.0f)),
         [pi](const Tgraph_plot& p) {
             // 90 and 45 degrees are pi/2 and pi/4, and record 22 comes out at half of each. The
             // 1.0 values of the later 79 change nothing.
             EXPECT_FLOAT_EQ(p.azimuth, pi / 4);
             EXPECT_FLOAT_EQ(p.elevation, pi / 8);
         }},
        {"79 before 22: the first wins",
         TPlotBytes().Rec(79, TPlotBytes().F(0.25f).F(0.75f)).Rec(22, TPlotBytes().S(90).S(45)),
         [](const Tgraph_plot& p) {
             // Record 79 holds the two angles as floats that are taken as they are, with no
             // halving.
             EXPECT_EQ(p.azimuth, 0.25f);
             EXPECT_EQ(p.elevation, 0.75f);
         }},
        {"42 of old files holds style and width; 71 after it sets the width",
         TPlotBytes()
             .Rec(42, TPlotBytes().S(0).S(13).S(5).S(0).S(-1).S(30))
             .Rec(42, TPlotBytes().S(1).S(2).S(2).S(2).S(2).S(2))
             .Rec(71, TPlotBytes().S(1).S(4).S(4).S(4).S(4).S(4)),
         [](const Tgraph_plot& p) {
             // The five values behind the axis number split by 6 into width and style: 13 = 2 * 6
             // + 1 gives width 2 and style 1, and 30 = 5 * 6 + 0 gives width 5 and style 0.
             EXPECT_EQ(p.axes[0].series[0].lineStyle, 1);
             EXPECT_EQ(p.axes[0].series[0].width, 2);
             // 5 / 6 is 0, and the width is raised to 1.
             EXPECT_EQ(p.axes[0].series[1].width, 1);
             EXPECT_EQ(p.axes[0].series[4].lineStyle, 0);
             EXPECT_EQ(p.axes[0].series[4].width, 5);
             EXPECT_EQ(p.axes[1].series[0].lineStyle, 2);
             // The 71 record replaces the width that came from 42 and leaves the style 2 alone.
             EXPECT_EQ(p.axes[1].series[0].width, 4);
         }},
        {"82 offsets are taken from the chart's left edge; axis 1 at the plot width",
         TPlotBytes().Rec(82, TPlotBytes().S(60).S(470)).Rec(83, TPlotBytes().S(1).S(5)),
         [](const Tgraph_plot& p) {
             // 83 clears the mark of 82.
             EXPECT_EQ(p.axes[2].position, 60);
             // The 5 in record 83 does not count: axis 1 goes to the plot width, 400 - 100 = 300.
             // Axis 2 keeps the plain 60, as the shift for 82 is now off.
             EXPECT_EQ(p.axes[1].position, 300);
         }},
        {"82 alone", TPlotBytes().Rec(82, TPlotBytes().S(60).S(470)),
         [](const Tgraph_plot& p) {
             // With the left edge 100 from record 81, 60 - 100 = -40 and 470 - 100 = 370. The two
             // offsets belong to axes 2 and 3.
             EXPECT_EQ(p.axes[2].position, -40);
             EXPECT_EQ(p.axes[3].position, 370);
         }},
        {"axis and item indexes outside the plot are skipped",
         TPlotBytes()
             .Rec(36, TPlotBytes().S(6).F(1.0f).F(2.0f))
             .Rec(36, TPlotBytes().S(-1).F(1.0f).F(2.0f))
             .Rec(323, TPlotBytes().S(30))
             .Rec(324, TPlotBytes().S(-1)),
         [](const Tgraph_plot& p) {
             // Six axes have the indexes 0 to 5, so 6 and -1 just miss on either side. 10.0 is the
             // default maximum, still there because neither record was applied.
             for (const Tjiku& a : p.axes) {
                 EXPECT_EQ(a.max, 10.0);
             }
             for (const auto& t : p.texts) {
                 EXPECT_EQ(t->visible, 0);
             }
         }},
        {"a hidden-series count is held to what the record holds",
         TPlotBytes().Rec(65, TPlotBytes().L(1000000000).L(7).L(0xFF).D(5.0).D(1.0)),
         [](const Tgraph_plot& p) {
             // The record holds 28 bytes: 4 for the count and 24 for one entry, so the count of
             // 1000000000 is cut to 1. Within the entry the upper limit stands before the lower.
             ASSERT_EQ(p.nondisplaySeries.size(), 1u);
             EXPECT_EQ(p.nondisplaySeries[0].id, 7);
             EXPECT_EQ(p.nondisplaySeries[0].upper, 5.0);
             EXPECT_EQ(p.nondisplaySeries[0].lower, 1.0);
         }},
        {"short records keep the fields they do not reach",
         TPlotBytes().Rec(330, TPlotBytes().L(0x0A0B0C)).Rec(36, TPlotBytes().S(0).F(-5.0f)),
         [](const Tgraph_plot& p) {
             EXPECT_EQ(p.gridColor, 0x0A0B0Cu);
             EXPECT_EQ(p.fillColor, 0xC0C0C0u);
             // The record ends after the first of its two floats, so the minimum is taken and the
             // maximum keeps its default.
             EXPECT_EQ(p.axes[0].min, -5.0);
             EXPECT_EQ(p.axes[0].max, 10.0);
         }},
        {"322 holds the labels back to back", TPlotBytes().Rec(322, twoLabels),
         [](const Tgraph_plot& p) {
             // Labels fill the titles from index 0 until the record ends. The third gets none and
             // shows the state after the reset, empty and visible.
             EXPECT_EQ(p.titles[0]->labelText, "L0");
             EXPECT_EQ(p.titles[1]->labelText, "L1");
             EXPECT_EQ(p.titles[2]->labelText, "");
             EXPECT_EQ(p.titles[2]->visible, 1);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw("odd.ksk", SetWith(c.records));
        // A fresh plot for each case, since several checks rely on the defaults of fields that no
        // record touched.
        Tgraph_plot plot(nullptr, 6);
        ASSERT_TRUE(plot.LoadFromFile(Path("odd.ksk")));
        c.check(plot);
    }
}

TEST_F(PlotFileTest, DamagedSetsChangeNothingAndNeverHang) {
    Tgraph_plot plot(nullptr, 6);
    FillPlot(plot);
    ASSERT_TRUE(plot.SaveToFile(Path("full.ksk")));
    const std::string bytes = ReadRaw("full.ksk");
    // Every truncation: either a whole-record prefix, read as far as it goes,
    // or a record cut off by the end of the file, which leaves the plot alone.
    int refused = 0;
    // Tries each length below 200, which cuts the leading records at every byte, then goes on in
    // steps of 37 to limit the number of loads.
    for (std::size_t n = 0; n < bytes.size(); n += (n < 200 ? 1 : 37)) {
        WriteRaw("cut.ksk", bytes.substr(0, n));
        Tgraph_plot back(nullptr, 6);
        // A load that goes ahead resets the labels, so this text survives only if the records are
        // checked before the plot is first changed.
        back.titles[0]->labelText = "untouched";
        if (!back.LoadFromFile(Path("cut.ksk"))) {
            ++refused;
            EXPECT_EQ(back.titles[0]->labelText, "untouched") << n;
        }
    }
    // Makes sure the refusing branch ran; without it the loop could pass and show nothing.
    EXPECT_GT(refused, 0);
    // Negative and overlong lengths.
    for (const TPlotBytes& bad : {TPlotBytes().S(40).S(-2).S(1), TPlotBytes().S(40).S(30).S(1)}) {
        // The first record 40 is sound and would set xSource to 5. It must not take effect either
        // when the next one has the length -2, or announces 30 bytes and brings 2.
        WriteRaw("bad.ksk", TPlotBytes().Rec(40, TPlotBytes().S(5)).Raw(bad.b).b);
        Tgraph_plot back(nullptr, 6);
        back.xSource = 11;
        EXPECT_FALSE(back.LoadFromFile(Path("bad.ksk")));
        EXPECT_EQ(back.xSource, 11);
    }
    Tgraph_plot missing(nullptr, 6);
    // A missing file is a failure here and not an empty plot.
    EXPECT_FALSE(missing.LoadFromFile(Path("none.ksk")));
}

TEST_F(PlotFileTest, ANestedRecordPastItsLengthIsRefused) {
    Tgraph_plot plot(nullptr, 6);
    // Visible texts and pictures are the ones that take up room in the set. Sixty of them at about
    // 2 KB come to some 120 KB, far over what the section length can state.
    for (auto& t : plot.texts) {
        t->visible = 1;
    }
    for (auto& item : plot.items) {
        item->visible = 1;
    }
    // Sixty items of about 2 KB each cannot sit in one 16-bit section.
    const std::string bytes = Written([&](HBINFILE f) { EXPECT_FALSE(plot.Write(f, 1792, 6)); });
    // The records are already in the stream when Write returns false, so a caller must not take
    // false to mean that nothing was written.
    EXPECT_GT(bytes.size(), 32767u);
    // Without a section each record fits: a .ksk file holds them.
    EXPECT_TRUE(plot.SaveToFile(Path("many.ksk")));
    Tgraph_plot back(nullptr, 6);
    ASSERT_TRUE(back.LoadFromFile(Path("many.ksk")));
    // Index 29 is the last of the 30 items, so the read got through the whole set.
    EXPECT_EQ(back.items[29]->visible, 1);
    // An unwritable target keeps the previous file.
    EXPECT_FALSE(plot.SaveToFile(Path("nofolder/x.ksk")));
}

} // namespace

} // namespace graphs_plotchartfile_test_file
