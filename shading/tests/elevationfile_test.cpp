/*
 * Checks how a survey text becomes elevations and then a map by azimuth. Survey and Rows build
 * texts with a chosen number of rows, and Scratch puts a text on disk for the tests that load a
 * file. A survey counts only when 360 good rows follow the marker and the column header; otherwise
 * the result is empty, not partial. The map tests then check the unsigned range 0 to 359 and the
 * signed range -180 to 179.
 */
#include "shading/elevationfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace shading_elevationfile_test_file {

namespace {

// A survey text: header, marker, column header, rows of the given third field.
std::string Survey(int rows, const std::string& elevation, const std::string& marker = "begin data",
                   const std::string& lineEnd = "\n") {
    std::string text = "SunEye export" + lineEnd + "Session,1" + lineEnd + marker + lineEnd +
                       "Azimuth,Heading,Elevation" + lineEnd;
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(i) + ",N," + elevation + lineEnd;
    }
    return text;
}

// n data rows of elevation 3.
std::string Rows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) {
        rows += std::to_string(i) + ",N,3\n";
    }
    return rows;
}

std::string Scratch(const std::string& text) {
    // The process id keeps parallel test runs apart, and the counter keeps the files of one run
    // apart.
    static int counter = 0;
    const auto path =
        std::filesystem::temp_directory_path() /
        ("vsm_elev_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".csv");
    // Binary mode writes the line ends as given, which the CR LF test depends on. The temporary
    // stream closes at the end of the statement, so the file is complete before its path is
    // returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

TEST(ElevationFile, FullSurveyGivesEveryDegree) {
    const Solmetric::TElevations e(Survey(360, "12.5"));
    ASSERT_EQ(e.Size(), 360u);
    for (const auto& d : e.Values()) {
        EXPECT_EQ(d.Value(), 12.5);
    }
    const auto map = Solmetric::ToAzimuthMap(e, false);
    ASSERT_EQ(map.size(), 360u);
    EXPECT_EQ(map.begin()->first, 0);
    EXPECT_EQ(map.rbegin()->first, 359);
}

TEST(ElevationFile, RowCountAndMarkerRules) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t size;
    };
    // The faulty texts with a bad row still hold 360 rows in total where the row itself is the
    // point: 10 + 1 + 349 with the two-field row, 359 + 1 with the unreadable number. Their
    // refusal therefore comes from the bad row, not from a short count.
    const Case cases[] = {
        {"365 rows keep the first 360", Survey(365, "3"), 360},
        {"rows after the 360th are not read", Survey(360, "3") + "x\n", 360},
        {"359 rows", Survey(359, "3"), 0},
        {"marker with a trailing blank", Survey(360, "3", "begin data "), 0},
        {"marker in other case", Survey(360, "3", "Begin Data"), 0},
        {"marker as the last line", "head\nbegin data\n", 0},
        {"marker then column header only", "head\nbegin data\nA,B,C\n", 0},
        {"no marker", "0,N,1\n", 0},
        {"empty text", "", 0},
        {"two-field row", "begin data\nhead\n" + Rows(10) + "10,N\n" + Rows(349), 0},
        {"third field without a number", Survey(359, "3") + "359,N,x\n", 0},
        {"empty line inside the rows", "begin data\nhead\n" + Rows(100) + "\n" + Rows(260), 0},
        {"two-field row after the 360th", Survey(360, "3") + "1,2\n", 360},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Solmetric::TElevations(c.text).Size(), c.size) << c.what;
    }
}

TEST(ElevationFile, ThirdFieldReadsItsLeadingNumber) {
    // The leading blank and the trailing letters are both passed over, leaving 7.25.
    const Solmetric::TElevations e(Survey(360, " 7.25deg"));
    ASSERT_EQ(e.Size(), 360u);
    EXPECT_EQ(e.Values()[0].Value(), 7.25);
}

TEST(ElevationFile, CrLfFileReadsAsLf) {
    const std::string lf = Scratch(Survey(360, "4.5"));
    const std::string crlf = Scratch(Survey(360, "4.5", "begin data", "\r\n"));
    const auto a = Solmetric::LoadElevations(lf);
    const auto b = Solmetric::LoadElevations(crlf);
    ASSERT_EQ(a.Size(), 360u);
    ASSERT_EQ(b.Size(), 360u);
    EXPECT_EQ(b.Values()[359].Value(), 4.5);
    std::remove(lf.c_str());
    std::remove(crlf.c_str());
    // The file is gone by now: a path that cannot be read gives an empty result.
    EXPECT_TRUE(Solmetric::LoadElevations(lf).Empty());
}

TEST(ElevationFile, SignedMapStartsAtMinus180) {
    // Each row's elevation a quarter of its azimuth, so every row is told
    // apart within the 0..90 degrees an elevation can have.
    std::string text = "begin data\nhead\n";
    for (int i = 0; i < 360; ++i) {
        text += "a,b," + std::to_string(i * 0.25) + "\n";
    }
    const auto map = Solmetric::ToAzimuthMap(Solmetric::TElevations(text), true);
    ASSERT_EQ(map.size(), 360u);
    EXPECT_EQ(map.begin()->first, -180);
    EXPECT_EQ(map.rbegin()->first, 179);
    // Row 180 becomes -180 and holds 180 * 0.25 = 45. Row 200 becomes -160 and holds 50.
    EXPECT_EQ(map.at(-180), 45.0);
    EXPECT_EQ(map.at(-160), 50.0);
    EXPECT_EQ(map.at(0), 0.0);
}

TEST(ElevationFile, WrapAzimuthByWholeTurns) {
    EXPECT_EQ(Solmetric::WrapAzimuth(359, false), 359);
    EXPECT_EQ(Solmetric::WrapAzimuth(360, false), 0);
    EXPECT_EQ(Solmetric::WrapAzimuth(-1, false), 359);
    // The signed range includes -180 but not 180, so 180 wraps to -180, and -181 + 360 gives 179.
    EXPECT_EQ(Solmetric::WrapAzimuth(180, true), -180);
    EXPECT_EQ(Solmetric::WrapAzimuth(179, true), 179);
    EXPECT_EQ(Solmetric::WrapAzimuth(-181, true), 179);
}

} // namespace

}  // namespace shading_elevationfile_test_file
