/*
 * Checks the far-shading editor, its file import and its chart. A profile goes into the editor
 * through SetHorizon, is changed as a list of points in radians, and goes back through
 * StorePoints; paste, import and mouse actions on the chart change the same list. Southern mode
 * lists azimuths from -180 to 179.99 degrees, the other mode from 0 to 359.99. Most expectations
 * compare the points as printed with two decimals, since points that print alike count as one when
 * stored. The file tests write surveys to a scratch directory, and the chart tests work on a chart
 * of 720 by 180 pixels.
 */
#include "shading/farshading.h"
#include "shading/farshadingchart.h"

#include "model/setubi.h"
#include "platform/tests/textforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

namespace shading_farshading_test_file {

namespace {

using FarShading::TFarShadingEdit;

// Radians per degree. The editor's Insert and Point work in radians, while Add, CountInRange and
// RemoveInRange take degrees.
constexpr double kDeg = std::numbers::pi / 180.0;

// Builds a horizon from pairs of azimuth and elevation in degrees. The order of the pairs does not
// matter, as the listings come out sorted by azimuth.
THorizon Profile(std::initializer_list<std::pair<double, double>> degrees) {
    THorizon h;
    for (const auto& [a, e] : degrees) {
        h.Insert(Angle::TDegree(a), Angle::TDegree(e));
    }
    return h;
}

// The points as a user reads them, with two decimals. Comparing text keeps rounding in the
// conversion between degrees and radians out of the expectations.
std::vector<std::pair<std::string, std::string>> Listed(const TFarShadingEdit& edit) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [a, e] : edit.Points()) {
        out.emplace_back(FarShading::FormatDegrees(a), FarShading::FormatDegrees(e));
    }
    return out;
}

using TListed = std::vector<std::pair<std::string, std::string>>;

TEST(FarShadingEdit, SouthernModeListsWestAsNegative) {
    TFarShadingEdit edit(true);
    EXPECT_DOUBLE_EQ(edit.AzimuthMin(), -std::numbers::pi);
    EXPECT_EQ(FarShading::FormatDegrees(edit.AzimuthMax()), "179.99");
    // Azimuths from 180 up lose a full turn: 270 lists as -90 and 180 as -180, while 90 stays. The
    // list is sorted after that change, so 180 comes first.
    edit.SetHorizon(Profile({{270, 10}, {90, 5}, {180, 2}}));
    EXPECT_EQ(Listed(edit), (TListed{{"-180.00", "2.00"}, {"-90.00", "10.00"}, {"90.00", "5.00"}}));
    edit.StorePoints();
    EXPECT_EQ(edit.Profile().Count(), 3u);
    // Storing turns the azimuths back to the profile's own range. There 90 is the lowest again,
    // ahead of 180 and 270; had -180 been stored as it stands, it would come first.
    EXPECT_NEAR(edit.Profile().begin()->first, 90 * kDeg, 1e-12);
}

TEST(FarShadingEdit, StoreCollapsesPointsThatPrintTheSame) {
    TFarShadingEdit edit(false);
    // 10.001 and 10.003 both print as 10.00. Only the first survives the storing, with its
    // elevation of 3 degrees.
    edit.Insert(10.001 * kDeg, 3 * kDeg);
    edit.Insert(10.003 * kDeg, 4 * kDeg);
    edit.Insert(20 * kDeg, 5 * kDeg);
    edit.StorePoints();
    ASSERT_EQ(edit.Profile().Count(), 2u);
    EXPECT_NEAR(edit.Profile().begin()->second, 3 * kDeg, 1e-12);
    // Storing an empty list empties the profile as well; the points stored before do not linger.
    edit.Clear();
    edit.StorePoints();
    EXPECT_EQ(edit.Profile().Count(), 0u);
}

TEST(FarShadingEdit, AddRefusesAnAzimuthThatPrintsTheSame) {
    TFarShadingEdit edit(false);
    // 90.004 prints as 90.00, so adding 90 is refused and the list keeps one point. 90.01 differs
    // in print and is accepted, although it is only 0.006 degrees away.
    edit.Insert(90.004 * kDeg, 1 * kDeg);
    EXPECT_FALSE(edit.Add(90, 5));
    EXPECT_EQ(edit.Count(), 1u);
    EXPECT_TRUE(edit.Add(90.01, 5));
    EXPECT_EQ(edit.Count(), 2u);
}

TEST(FarShadingEdit, PasteWrapsClampsAndSkipsBadLines) {
    TFarShadingEdit edit(false);
    // Comma and blank both separate the fields. 400 wraps to 40 and the elevation 100 is cut to
    // 90; the line with letters, the empty line and the line with a single number are skipped
    // without failing the paste.
    ASSERT_TRUE(edit.Paste("10,5\r\n20 7\nabc,3\n400,100\n\n30\n"));
    EXPECT_EQ(Listed(edit), (TListed{{"10.00", "5.00"}, {"20.00", "7.00"}, {"40.00", "90.00"}}));
    // Negative elevation and an azimuth below the southern range.
    TFarShadingEdit south(true);
    // Quotes around a number are accepted. -200 + 360 gives 160, and the elevation -4 is raised to
    // 0. The huge azimuth still yields a point within the list, as the count of 2 shows.
    ASSERT_TRUE(south.Paste("\"-200\",-4\n1e300,3\n"));
    EXPECT_EQ(Listed(south).front(), (std::pair<std::string, std::string>{"160.00", "0.00"}));
    EXPECT_EQ(south.Count(), 2u);
}

TEST(FarShadingEdit, PastedAzimuthsJustShortOfATurnStayInTheRange) {
    for (bool southern : {false, true}) {
        SCOPED_TRACE(southern);
        TFarShadingEdit edit(southern);
        // The azimuth at which the range closes on itself: 180 in southern mode, 0 otherwise. The
        // range ends 0.01 degrees short of the turn, so the pasted values fall into the gap
        // between its end and its start.
        const double turn = southern ? 180.0 : 0.0;
        const std::string text = std::to_string(turn - 0.005) + ",5\n" +
                                 std::to_string(turn - 0.009) + ",6\n" +
                                 std::to_string(turn - 0.001) + ",7\n" +
                                 std::to_string(turn + 359.995) + ",8\n";
        ASSERT_TRUE(edit.Paste(text));
        const double minimum = southern ? -180.0 : 0.0;
        const double maximum = southern ? 179.99 : 359.99;
        for (std::size_t i = 0; i < edit.Count(); ++i) {
            // Both bounds get a slack of 1e-9 degrees, because the value has been through radians
            // and back.
            const double degrees = edit.Point(i).first * 180.0 / std::numbers::pi;
            EXPECT_GE(degrees, minimum - 1e-9) << i;
            EXPECT_LE(degrees, maximum + 1e-9) << i;
        }
        // Near the end of the range it is the end, near the start the start.
        const double nearEnd = edit.IntoRange((turn - 0.009) * std::numbers::pi / 180.0);
        EXPECT_DOUBLE_EQ(nearEnd * 180.0 / std::numbers::pi, maximum);
        const double nearStart = edit.IntoRange((turn - 0.001) * std::numbers::pi / 180.0);
        EXPECT_DOUBLE_EQ(nearStart * 180.0 / std::numbers::pi, minimum);
    }
}

TEST(FarShadingEdit, PasteWithoutAPointKeepsTheList) {
    TFarShadingEdit edit(false);
    edit.SetHorizon(Profile({{45, 6}}));
    // No line here yields a point, so the paste reports false and the earlier list stays in place
    // instead of being replaced by an empty one.
    EXPECT_FALSE(edit.Paste("abc,3\nonly\n,\n"));
    EXPECT_FALSE(edit.Paste(""));
    EXPECT_EQ(Listed(edit), (TListed{{"45.00", "6.00"}}));
}

TEST(FarShadingEdit, RangeRemovalInTheProfileConvention) {
    struct Case {
        bool southern;
        double begin, end;
        int count;
        TListed left;
    };
    // A range with begin above end is swapped and does not run through north: 350 to 10 takes 10,
    // 180, 270 and 350, and leaves 5 and 355. In southern mode 330 is listed as -30, so -30 to 30
    // takes three neighbouring points around north.
    const Case cases[] = {
        // Swapped to 10..350: both ends included.
        {false, 350, 10, 4, {{"5.00", "1.00"}, {"355.00", "5.00"}}},
        {false, 10, 350, 4, {{"5.00", "1.00"}, {"355.00", "5.00"}}},
        // North +-30 degrees.
        {true, -30, 30, 3, {{"-180.00", "3.00"}, {"-90.00", "4.00"}}},
        {false,
         100,
         170,
         0,
         {{"5.00", "1.00"},
          {"10.00", "2.00"},
          {"180.00", "3.00"},
          {"270.00", "4.00"},
          {"350.00", "6.00"},
          {"355.00", "5.00"}}},
    };
    for (const Case& c : cases) {
        TFarShadingEdit edit(c.southern);
        edit.SetHorizon(Profile({{5, 1}, {10, 2}, {180, 3}, {270, 4}, {350, 6}, {355, 5}}));
        // The southern case gets its own profile, with points on both ends of its range and one at
        // north itself.
        if (c.southern) {
            edit.SetHorizon(Profile({{330, 1}, {0, 2}, {30, 5}, {180, 3}, {270, 4}}));
        }
        EXPECT_EQ(edit.CountInRange(c.begin, c.end), c.count) << c.begin << " " << c.end;
        // Nothing is removed when the count is 0; the comparison below then shows that counting
        // alone leaves the list as it was.
        if (c.count > 0) {
            edit.RemoveInRange(c.begin, c.end);
        }
        EXPECT_EQ(Listed(edit), c.left) << c.begin << " " << c.end;
    }
}

TEST(FarShadingEdit, GridRowsAndDelete) {
    // The grid has at least 101 rows and otherwise two more than there are points: 99 points still
    // give 101 rows, 100 give 102.
    EXPECT_EQ(FarShading::GridRowCount(0), 101);
    EXPECT_EQ(FarShading::GridRowCount(99), 101);
    EXPECT_EQ(FarShading::GridRowCount(100), 102);
    EXPECT_EQ(FarShading::GridRowCount(250), 252);
    TFarShadingEdit edit(false);
    edit.SetHorizon(Profile({{1, 1}, {2, 2}}));
    // Valid indices are 0 and 1. One past the end and -1 are both refused, and the final listing
    // shows that only the first point has gone.
    EXPECT_FALSE(edit.Delete(2));
    EXPECT_FALSE(edit.Delete(-1));
    EXPECT_TRUE(edit.Delete(0));
    EXPECT_EQ(Listed(edit), (TListed{{"2.00", "2.00"}}));
}

TEST(FarShadingImport, FileNamesOfTheImportText) {
    using V = std::vector<std::string>;
    EXPECT_EQ(FarShading::SplitFileNames("\"a b.csv\" \"c.csv\""), (V{"a b.csv", "c.csv"}));
    // Text without quotes is one name as a whole. Empty text gives one empty name, not an empty
    // list, which an import then meets as a missing file.
    EXPECT_EQ(FarShading::SplitFileNames("plain.csv"), (V{"plain.csv"}));
    EXPECT_EQ(FarShading::SplitFileNames(""), (V{""}));
    EXPECT_EQ(FarShading::SplitFileNames("\"\" \"x\""), (V{"", "x"}));
}

TEST(FarShadingImport, MergeKeepsTheLowerElevation) {
    // Azimuth 0 is in both maps and keeps the lower value, 5. Azimuths 1 and 2 are each in one map
    // only and are carried over unchanged.
    const auto merged = FarShading::MergeLower({{0, 8}, {1, 3}}, {{0, 5}, {2, 9}});
    EXPECT_EQ(merged, (FarShading::TElevationMap{{0, 5}, {1, 3}, {2, 9}}));
}

class FarShadingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name gives each test process its own directory. TearDown removes
        // it with everything in it, so the tests need not delete their files one by one.
        root_ = std::filesystem::temp_directory_path() /
                ("vsm_farshading_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writes a survey with the same elevation in each row. The default of 360 rows makes it
    // complete; one row fewer makes it unreadable to the importer.
    std::string Write(const std::string& name, double elevation, int rows = 360) {
        std::string text = "head\nbegin data\nA,B,C\n";
        for (int i = 0; i < rows; ++i) {
            text += std::to_string(i) + ",0," + std::to_string(elevation) + "\n";
        }
        const auto path = root_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Joins the names in the form that SplitFileNames takes apart: each in quotes, with one blank
    // between them.
    static std::string Quoted(const std::vector<std::string>& names) {
        std::string text;
        for (const auto& n : names) {
            text += (text.empty() ? "\"" : " \"") + n + "\"";
        }
        return text;
    }

    std::filesystem::path root_;
};

TEST_F(FarShadingFiles, TwoFilesMergeToTheLower) {
    TFarShadingEdit edit(false);
    std::vector<std::string> unreadable;
    // The extension is accepted in capitals too. Both files cover all azimuths, so the lower
    // elevation, 5, wins throughout.
    EXPECT_EQ(edit.ImportFiles(Quoted({Write("a.csv", 5), Write("b.CSV", 8)}), unreadable),
              TFarShadingEdit::TImport::kImported);
    EXPECT_TRUE(unreadable.empty());
    ASSERT_EQ(edit.Count(), 360u);
    EXPECT_EQ(Listed(edit).front(), (std::pair<std::string, std::string>{"0.00", "5.00"}));
    EXPECT_EQ(Listed(edit).back(), (std::pair<std::string, std::string>{"359.00", "5.00"}));
    TFarShadingEdit south(true);
    EXPECT_EQ(south.ImportFiles(Write("c.csv", 2), unreadable),
              TFarShadingEdit::TImport::kImported);
    // A survey row for azimuth 180 is listed at -180 in southern mode, so it heads the list.
    EXPECT_EQ(FarShading::FormatDegrees(south.Points().begin()->first), "-180.00");
}

TEST_F(FarShadingFiles, UnreadableFilesAreReportedAndMissingOnesStop) {
    TFarShadingEdit edit(false);
    edit.SetHorizon(Profile({{45, 6}}));
    std::vector<std::string> unreadable;
    const std::string good = Write("good.csv", 4);
    // The content of this file and of the next is a complete survey; only the extension makes them
    // unreadable. Of the spellings tried, .csv and .CSV pass, while .txt and the mixed .Csv do
    // not.
    const std::string other = Write("x.txt", 4);
    const std::string mixed = Write("m.Csv", 4);
    const std::string short_ = Write("short.csv", 4, 359);
    // One readable file is enough for the import to go through. The other is named in the list of
    // unreadable files.
    EXPECT_EQ(edit.ImportFiles(Quoted({good, other}), unreadable),
              TFarShadingEdit::TImport::kImported);
    EXPECT_EQ(unreadable, std::vector<std::string>{other});
    EXPECT_EQ(edit.Count(), 360u);

    // When no file can be read, the result says so, both files are named in the order given, and
    // the point at 45 degrees stays.
    edit.SetHorizon(Profile({{45, 6}}));
    unreadable.clear();
    EXPECT_EQ(edit.ImportFiles(Quoted({mixed, short_}), unreadable),
              TFarShadingEdit::TImport::kNothingRead);
    EXPECT_EQ(unreadable, (std::vector<std::string>{mixed, short_}));
    EXPECT_EQ(Listed(edit), (TListed{{"45.00", "6.00"}}));

    unreadable.clear();
    // One missing file stops the import before anything is changed, even beside a readable one,
    // and nothing is reported as unreadable. Empty text and the path of a directory count as
    // missing too.
    for (const std::string& text :
         {Quoted({good, (root_ / "none.csv").string()}), std::string(), root_.string()}) {
        EXPECT_EQ(edit.ImportFiles(text, unreadable), TFarShadingEdit::TImport::kMissingFile);
    }
    EXPECT_TRUE(unreadable.empty());
    EXPECT_EQ(Listed(edit), (TListed{{"45.00", "6.00"}}));
}

TEST_F(FarShadingFiles, ElevationsAreTakenWithinTheBoundsOfTypedInput) {
    // Rows 0-59 below the horizontal, as a survey of ground falling away
    // writes them: no obstruction there, as a paste takes them, not 357
    // degrees.
    std::string text = "head\nbegin data\nA,B,C\n";
    for (int i = 0; i < 360; ++i) {
        text += std::to_string(i) + ",0," + (i < 60 ? "-3" : "5") + "\n";
    }
    const auto below = root_ / "below.csv";
    std::ofstream(below, std::ios::binary) << text;
    TFarShadingEdit edit(false);
    std::vector<std::string> unreadable;
    ASSERT_EQ(edit.ImportFiles(Quoted({below.string()}), unreadable),
              TFarShadingEdit::TImport::kImported);
    // The list goes through the profile and back before it is checked, so an elevation below zero
    // that came back as an angle near 360 degrees would show here.
    edit.StorePoints();
    TFarShadingEdit again(false);
    again.SetHorizon(edit.Profile());
    const TListed listed = Listed(again);
    ASSERT_EQ(listed.size(), 360u);
    EXPECT_EQ(listed[0], (std::pair<std::string, std::string>{"0.00", "0.00"}));
    // Rows 59 and 60 are the two sides of the change from -3 to 5, so a shift by one row would be
    // noticed.
    EXPECT_EQ(listed[59], (std::pair<std::string, std::string>{"59.00", "0.00"}));
    EXPECT_EQ(listed[60], (std::pair<std::string, std::string>{"60.00", "5.00"}));

    // No elevation passes the zenith: a file holding one is damaged, named
    // and leaves the list as it was.
    for (const char* value : {"1e300", "90.5", "-91", "nan", "inf"}) {
        SCOPED_TRACE(value);
        std::string damaged = "head\nbegin data\nA,B,C\n";
        // Only row 200 is bad, yet the whole file is refused: the importer does not keep the 359
        // good rows. The values lie past 90 on either side or are not finite.
        for (int i = 0; i < 360; ++i) {
            damaged += std::to_string(i) + ",0," + (i == 200 ? value : "4") + "\n";
        }
        const auto path = root_ / "damaged.csv";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        // The list is set afresh for each value, so every round shows for itself that a refused
        // file leaves it untouched.
        edit.SetHorizon(Profile({{45, 6}}));
        unreadable.clear();
        EXPECT_EQ(edit.ImportFiles(Quoted({path.string()}), unreadable),
                  TFarShadingEdit::TImport::kNothingRead);
        EXPECT_EQ(unreadable, std::vector<std::string>{path.string()});
        EXPECT_EQ(Listed(edit), (TListed{{"45.00", "6.00"}}));
    }
}

// A survey saved as editors save it (CR LF, CR alone, LF, a UTF-8 mark,
// UTF-16 with a mark) imports the elevations of the survey as written; the
// same survey holding an elevation past the zenith is refused in each form,
// named, and the list stays.
TEST_F(FarShadingFiles, EveryFormOfASurveyImportsTheSameElevations) {
    std::string survey = "SunEye export\nbegin data\nAzimuth,Heading,Elevation\n";
    std::string damaged = survey;
    for (int i = 0; i < 360; ++i) {
        // The elevation changes from row to row, running from 0.25 to 79.25 and then starting
        // over, so a row lost or doubled by a misread line end would shift the listing.
        const std::string row = std::to_string(i) + ",N," + std::to_string(i % 80) + ".25";
        survey += row + "\n";
        damaged += (i == 300 ? std::to_string(i) + ",N,90.5" : row) + "\n";
    }
    // This line follows the 360th row and has no fields. It must not spoil the survey in any of
    // the forms.
    survey += "after the data\n";
    damaged += "after the data\n";
    TListed expected;
    for (int i = 0; i < 360; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.25", i % 80);
        expected.emplace_back(std::to_string(i) + ".00", text);
    }
    // Both lists of forms are walked with the same index, so each form of the good survey is tried
    // together with the same form of the damaged one.
    const auto damagedForms = PlatformTest::TextForms(damaged);
    const auto forms = PlatformTest::TextForms(survey);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i].Name);
        const auto path = root_ / "survey.csv";
        // Binary mode keeps the bytes of the form as they are, and trunc clears what the previous
        // round left in the file of the same name.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << forms[i].Bytes;
        TFarShadingEdit edit(false);
        std::vector<std::string> unreadable;
        EXPECT_EQ(edit.ImportFiles(Quoted({path.string()}), unreadable),
                  TFarShadingEdit::TImport::kImported);
        EXPECT_TRUE(unreadable.empty());
        EXPECT_EQ(Listed(edit), expected);

        std::ofstream(path, std::ios::binary | std::ios::trunc) << damagedForms[i].Bytes;
        edit.SetHorizon(Profile({{45, 6}}));
        EXPECT_EQ(edit.ImportFiles(Quoted({path.string()}), unreadable),
                  TFarShadingEdit::TImport::kNothingRead);
        EXPECT_EQ(unreadable, std::vector<std::string>{path.string()});
        EXPECT_EQ(Listed(edit), (TListed{{"45.00", "6.00"}}));
    }
}

class FarShadingChart : public ::testing::Test {
protected:
    // The chart takes its limits from edit_, so edit_ has to be declared before chart_: members
    // are initialised in the order of their declaration.
    FarShadingChart() : edit_(false), chart_(edit_.AzimuthMin(), edit_.AzimuthMax(), false) {
        chart_.SetSize(720, 180);
    }
    TFarShadingEdit edit_;
    FarShading::TFarShadingChart chart_;
};

TEST_F(FarShadingChart, CurvesHaveTheirSizesAndDates) {
    for (bool southern : {false, true}) {
        Tsetubi site;
        // The two sites mirror each other across the equator, so the same noon altitudes are
        // expected of both, with the first path being the one of high summer at each.
        site.siteLatitude = southern ? -35.0 : 35.0;
        site.siteLongitude = 135.0;
        TFarShadingEdit edit(southern);
        FarShading::TFarShadingChart chart(edit.AzimuthMin(), edit.AzimuthMax(), southern);
        chart.ComputeSunCurves(site);
        for (const auto& path : chart.SunPaths()) {
            ASSERT_EQ(path.size(), 480u);
        }
        for (const auto& curve : chart.HourCurves()) {
            ASSERT_EQ(curve.size(), 73u);
        }
        // Noon altitudes: 90 - |latitude - declination| within a few degrees
        // (the clock runs on the 135 degrees meridian).
        const double noon[3] = {chart.SunPaths()[0][240].y, chart.SunPaths()[1][240].y,
                                chart.SunPaths()[2][240].y};
        // For latitude 35 the three expected altitudes are 78.44, 55 and 31.56 degrees. Index 240
        // is the middle of the 480 points of a path, which stands for noon.
        EXPECT_NEAR(noon[0] / kDeg, 90 - (35 - 23.44), 2.0) << southern;
        EXPECT_NEAR(noon[1] / kDeg, 90 - 35, 2.0) << southern;
        EXPECT_NEAR(noon[2] / kDeg, 90 - (35 + 23.44), 2.0) << southern;
        // The noon sun stands south of a northern site, north of a southern one.
        EXPECT_NEAR(chart.SunPaths()[1][240].x / kDeg, southern ? 0.0 : 180.0, 5.0);
        for (const auto& path : chart.SunPaths()) {
            for (const auto& p : path) {
                ASSERT_GE(p.x, edit.AzimuthMin());
                ASSERT_LE(p.x, edit.AzimuthMax());
            }
        }
    }
    // The first date is the summer solstice of the hemisphere, which is why it changes from June
    // to December for a southern site.
    EXPECT_EQ(FarShading::SunPathDates(false)[0], (std::pair<int, int>{6, 21}));
    EXPECT_EQ(FarShading::SunPathDates(true)[0], (std::pair<int, int>{12, 22}));
    EXPECT_EQ(FarShading::SunPathDates(true)[1], (std::pair<int, int>{9, 23}));
}

TEST_F(FarShadingChart, ClickAddsOutsideThePointsColumns) {
    edit_.Insert(90 * kDeg, 30 * kDeg);
    const FarShading::TPixel p = chart_.ToPixel(90 * kDeg, 30 * kDeg);
    // A point is hit up to two pixels away in either direction; three pixels to the side is a
    // miss.
    EXPECT_EQ(chart_.HitTest(edit_, p.x + 2, p.y - 2), 0);
    EXPECT_EQ(chart_.HitTest(edit_, p.x + 3, p.y), -1);
    // Height does not matter here: a click far from the point is still refused within two pixels
    // of its column. From three pixels on it adds a point.
    EXPECT_FALSE(chart_.AddAt(edit_, p.x + 2, 10));
    EXPECT_EQ(edit_.Count(), 1u);
    EXPECT_TRUE(chart_.AddAt(edit_, p.x + 3, 10));
    EXPECT_EQ(edit_.Count(), 2u);
    // The columns run from 0 to 719. Both -1 and 720 lie outside, so nothing is added there and
    // nothing is hit.
    EXPECT_FALSE(chart_.AddAt(edit_, -1, 10));
    EXPECT_FALSE(chart_.AddAt(edit_, 720, 10));
    EXPECT_EQ(chart_.HitTest(edit_, 720, p.y), -1);
}

TEST_F(FarShadingChart, DragStopsShortOfNeighboursAndLimits) {
    edit_.Insert(90 * kDeg, 10 * kDeg);
    edit_.Insert(100 * kDeg, 20 * kDeg);
    edit_.Insert(110 * kDeg, 30 * kDeg);
    const FarShading::TPixel far = chart_.ToPixel(200 * kDeg, 0);
    // The target lies beyond the neighbour at 110 degrees, so the point halts kMinimumGap before
    // it and the order of the list holds. A height above the chart is cut to 90 degrees; one below
    // it, as in the next move, to 0.
    ASSERT_TRUE(chart_.MoveTo(edit_, 1, far.x, -50));
    EXPECT_DOUBLE_EQ(edit_.Point(1).first, 110 * kDeg - TFarShadingEdit::kMinimumGap);
    EXPECT_DOUBLE_EQ(edit_.Point(1).second, std::numbers::pi / 2);
    ASSERT_TRUE(chart_.MoveTo(edit_, 1, 0, 500));
    EXPECT_DOUBLE_EQ(edit_.Point(1).first, 90 * kDeg + TFarShadingEdit::kMinimumGap);
    EXPECT_EQ(edit_.Point(1).second, 0.0);
    // The last point reaches the range's end, the first its start.
    ASSERT_TRUE(chart_.MoveTo(edit_, 2, 5000, 90));
    // Exact equality is meant: a point dragged past the end receives the limit itself, not a value
    // worked back from a pixel.
    EXPECT_EQ(edit_.Point(2).first, edit_.AzimuthMax());
    ASSERT_TRUE(chart_.MoveTo(edit_, 0, -5000, 90));
    EXPECT_EQ(edit_.Point(0).first, edit_.AzimuthMin());
    // Index 3 is one past the last of the three points, so the move is refused.
    EXPECT_FALSE(chart_.MoveTo(edit_, 3, 10, 10));
    EXPECT_EQ(edit_.Count(), 3u);
}

TEST_F(FarShadingChart, CrowdedNeighboursKeepThePoint) {
    edit_.Insert(10 * kDeg, 1 * kDeg);
    edit_.Insert(10.005 * kDeg, 2 * kDeg);
    edit_.Insert(10.01 * kDeg, 3 * kDeg);
    // The neighbours are only 0.01 degrees apart, so no azimuth between them keeps the minimum gap
    // to both. The move is refused as a whole, and the elevation stays at 2 degrees as well.
    EXPECT_FALSE(chart_.MoveTo(edit_, 1, 300, 20));
    EXPECT_EQ(edit_.Count(), 3u);
    EXPECT_DOUBLE_EQ(edit_.Point(1).second, 2 * kDeg);
}

TEST_F(FarShadingChart, MappingRoundTripsPixels) {
    for (int x : {0, 1, 359, 719}) {
        for (int y : {0, 45, 179}) {
            const TPoint2 w = chart_.ToWorld(x, y);
            // A pixel may come back one off, since the mapping passes through floating point; the
            // tiny lift in elevation allows for a value that sits right on the edge between two
            // pixels.
            const FarShading::TPixel p = chart_.ToPixel(w.x, w.y + 1e-12);
            EXPECT_NEAR(p.x, x, 1) << x;
            EXPECT_NEAR(p.y, y, 1) << y;
        }
    }
    // Pixel rows count downwards, so a huge elevation gives a negative row. It is limited to a
    // value that fits an int, because converting a double outside the int range is undefined in
    // C++.
    EXPECT_EQ(chart_.ToPixel(0, 1e300).y, -1000000000);
}

} // namespace

}  // namespace shading_farshading_test_file
