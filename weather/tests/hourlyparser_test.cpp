#include "weather/hourlyparser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string_view>
#include <utility>
#include <vector>

namespace weather_hourlyparser_test_file {

using namespace SimulationSetting::Meteo;

namespace {

// A TMY3 data line of 71 fields: "f<i>" everywhere but the given fields.
std::string Tmy3Line(std::initializer_list<std::pair<int, const char*>> values) {
    std::vector<std::string> fields;
    for (int i = 0; i < 71; ++i) {
        fields.push_back("f" + std::to_string(i));
    }
    fields[0] = "01/01/1988";
    fields[1] = "13:00";
    for (const auto& [i, v] : values) {
        fields[i] = v;
    }
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i ? "," : "") + fields[i];
    }
    return line;
}

} // namespace

// Fields between commas as they stand: empty ones kept, none after a last comma.
TEST(HourlyParser, SplitFieldsAtEveryComma) {
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {",", {""}},
        {" 1.5 ,x,", {" 1.5 ", "x"}},
    };
    std::vector<std::string_view> fields{"stale"};
    for (const auto& [line, expected] : cases) {
        TParser::SplitFields(line, fields);
        EXPECT_EQ(fields, expected) << '"' << line << '"';
    }
}

TEST(HourlyParser, Tmy3FieldsAndUnits) {
    TTmy3 p;
    EXPECT_EQ(p.GetHeaderLineCount(), 2);
    TDayData d;
    p.ParseLine(
        Tmy3Line({{4, "1013"}, {7, "845"}, {10, "102"}, {31, "-3.5"}, {43, "270"}, {46, "4.1"}}),
        13, d);
    EXPECT_DOUBLE_EQ(d.global.values[13], 1.013);
    EXPECT_DOUBLE_EQ(d.direct.values[13], 0.845);
    EXPECT_DOUBLE_EQ(d.diffuse.values[13], 0.102);
    EXPECT_EQ(d.temperature.values[13], -3.5);
    EXPECT_EQ(d.windDirection.values[13], 270.0);
    EXPECT_EQ(d.windSpeed.values[13], 4.1);
    EXPECT_EQ(d.snowDepth.values[13], -1.0);
    EXPECT_TRUE(d.IsHourMissing(12));
    // Source missing codes are taken as they stand.
    p.ParseLine(Tmy3Line({{4, "-9900"}, {7, "0"}, {10, "0"}, {31, "0"}, {43, "0"}, {46, "0"}}), 2,
                d);
    EXPECT_DOUBLE_EQ(d.global.values[2], -9.9);
}

TEST(HourlyParser, UserHourlyFieldsAsTheyStand) {
    TUserHourly p;
    EXPECT_EQ(p.GetHeaderLineCount(), 0);
    const struct {
        const char* line;
        double global, direct, diffuse, temperature, windSpeed, windDirection;
    } cases[] = {
        {"0.5,0.7,0.1,25.3,2.0,180", 0.5, 0.7, 0.1, 25.3, 2.0, 180},
        {"0.5,0.7,0.1,25.3,2.0,180,99", 0.5, 0.7, 0.1, 25.3, 2.0, 180}, // seventh ignored
        {"  12.5,\"0.4\",abc,1e1,-0,.5x", 12.5, 0.0, 0.0, 10.0, 0.0, 0.5},
        {"0.5, 0.7 ,,-3,2,1", 0.5, 0.7, -1.0, -3, 2, 1},     // an empty field gives no value
        {"0.5,0.7,0.1, ,2,1", 0.5, 0.7, 0.1, DBL_MAX, 2, 1}, // nor does a blank one
        {"1,2,3,4,5,", 1, 2, 3, 4, 5, -1.0},                 // no field after a final comma
        {"0.5,0.7", 0.5, 0.7, -1.0, DBL_MAX, -1.0, -1.0},    // a short line leaves the rest
        {"", -1.0, -1.0, -1.0, DBL_MAX, -1.0, -1.0},
    };
    for (const auto& c : cases) {
        TDayData d;
        p.ParseLine(c.line, 4, d);
        EXPECT_EQ(d.global.values[4], c.global) << c.line;
        EXPECT_EQ(d.direct.values[4], c.direct) << c.line;
        EXPECT_EQ(d.diffuse.values[4], c.diffuse) << c.line;
        EXPECT_EQ(d.temperature.values[4], c.temperature) << c.line;
        EXPECT_EQ(d.windSpeed.values[4], c.windSpeed) << c.line;
        EXPECT_EQ(d.windDirection.values[4], c.windDirection) << c.line;
        EXPECT_EQ(d.snowDepth.values[4], -1.0);
    }
}

TEST(HourlyParser, DaysAndParserKinds) {
    std::vector<std::string> lines;
    for (int h = 0; h < 24; ++h) {
        lines.push_back(std::to_string(h) + ",0,0,20,1,90");
    }
    const auto parser = CreateParser(13);
    ASSERT_TRUE(parser);
    const TDayData d = ParseDay(*parser, lines);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(d.global.values[h], h);
        EXPECT_FALSE(d.IsHourMissing(h));
    }
    // A line whose every read value equals the missing values is a missing hour.
    lines[3] = "-1,-1,-1,1.7976931348623157e308,-1,-1";
    EXPECT_TRUE(ParseDay(*parser, lines).IsHourMissing(3));

    EXPECT_TRUE(dynamic_cast<TTmy3*>(CreateParser(9).get()));
    EXPECT_TRUE(dynamic_cast<TUserHourly*>(CreateParser(13).get()));
    for (int kind : {0, 6, 8, 11, -1, 14}) {
        EXPECT_FALSE(CreateParser(kind)) << kind;
    }
}

// A line with several fields that hold no number names the lowest-numbered
// of them (1-based), whatever order the parser reads its fields in: TMY3
// reads the wind's direction (field 44) after its speed (field 47).
TEST(HourlyParser, TheFirstBadFieldIsTheLowestNumberedOne) {
    const TTmy3 parser;
    const struct {
        std::vector<int> bad; // 0-based
        int first;
    } cases[] = {{{}, 0}, {{46}, 47}, {{46, 43}, 44}, {{43, 46}, 44}, {{31, 10}, 11}, {{4, 46}, 5}};
    for (const auto& c : cases) {
        std::vector<std::string_view> fields(50, "1");
        for (const int i : c.bad) {
            fields[static_cast<std::size_t>(i)] = "n/a";
        }
        EXPECT_EQ(parser.FirstBadField(fields), c.first) << c.bad.size();
    }
}

}  // namespace weather_hourlyparser_test_file
