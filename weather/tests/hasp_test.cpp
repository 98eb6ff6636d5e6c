#include "weather/hasp.h"

#include "model/setubi.h"
#include "model/sun.h"
#include "platform/tests/textforms.h"
#include "weather/tests/scratchtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace weather_hasp_test_file {

namespace {

// One 80-character line: the 24 values of the hours, then the date and code.
std::string HaspLine(const std::array<std::string, 24>& values, int yy, int mm, int dd, int code,
                     int weekday = 3) {
    std::string line;
    for (const std::string& v : values) {
        line += std::string(3 - std::min<std::size_t>(3, v.size()), ' ') + v.substr(0, 3);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "%02d%2d%2d%1d%1d", yy % 100, mm, dd, weekday, code);
    return line + tail;
}

std::array<std::string, 24> Filled(const std::string& v) {
    std::array<std::string, 24> a;
    a.fill(v);
    return a;
}

// A day of seven lines: temperature 700 (20 degC) but 000 at hour 2, humidity
// 600, direct normal 360 at noon and 180 elsewhere, diffuse 090, element 5
// 010, wind direction 4, wind 025; hour 3 all zero.
std::vector<std::string> DayLines(int yy, int mm, int dd,
                                  std::array<int, 7> order = {1, 2, 3, 4, 5, 6, 7}) {
    std::vector<std::string> lines;
    for (int code : order) {
        std::array<std::string, 24> v;
        switch (code) {
        case 1:
            v = Filled("700");
            v[2] = "000";
            break;
        case 2:
            v = Filled("600");
            break;
        case 3:
            v = Filled("180");
            v[12] = "360";
            break;
        case 4:
            v = Filled(" 90");
            break;
        case 5:
            v = Filled("10");
            break;
        case 6:
            v = Filled("4");
            break;
        default:
            v = Filled("025");
            break;
        }
        v[3] = "0";
        lines.push_back(HaspLine(v, yy, mm, dd, code));
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l + "\r\n";
    }
    return text;
}

std::vector<std::string> Days(int count, int yy = 11, int month = 1) {
    std::vector<std::string> lines;
    for (int d = 1; d <= count; ++d) {
        Ttime t(2000 + yy, month, 1, 0, 0, 0);
        t.SetDay(d);
        const auto day = DayLines(yy, t.GetMonth(), t.GetDay());
        lines.insert(lines.end(), day.begin(), day.end());
    }
    return lines;
}

THASP Reader() {
    Tsetubi site;
    THASP h(site);
    h.SetLatitude(35.01f);
    h.SetLongitude(135.73f);
    return h;
}

} // namespace

TEST(Hasp, GoldenDayInAnyCodeOrder) {
    TScratchText file(Join(DayLines(11, 6, 21, {7, 6, 5, 4, 3, 2, 1})), ".has");
    THASP h = Reader();
    ASSERT_TRUE(h.Load(file.path()));
    ASSERT_EQ(h.Days().size(), 1u);
    THASP::DayData d;
    ASSERT_TRUE(h.FindDay(d, Ttime(2011, 6, 21, 15, 0, 0)));
    EXPECT_FLOAT_EQ(d.hours[10][0], 20.0f);
    EXPECT_FLOAT_EQ(d.hours[2][0], -50.0f); // "000" beside other values
    EXPECT_FALSE(d.missing[2]);
    EXPECT_FLOAT_EQ(d.hours[10][1], 60.0f);
    EXPECT_FLOAT_EQ(d.directNormal[10], 0.5f);
    EXPECT_FLOAT_EQ(d.hours[10][3], 0.25f);
    EXPECT_FLOAT_EQ(d.hours[10][4], 0.1f);
    EXPECT_FLOAT_EQ(d.hours[10][5], 4.0f);
    EXPECT_FLOAT_EQ(d.hours[10][6], 2.5f);
    EXPECT_EQ(d.weekday, 3);

    // Noon: sin(a) x 1.0 kWh/m2 with the sun of the site at 12:30 (kind 6).
    Tsetubi site;
    site.meteoDB = 6;
    site.siteLatitude = 35.01f;
    site.siteLongitude = 135.73f;
    TTimeConfig config;
    site.timeConfig = &config;
    const auto a = static_cast<float>(Tsun::CalcAltitudeAt(site, Ttime(2011, 6, 21, 12, 30, 0)));
    EXPECT_FLOAT_EQ(d.hours[12][2], static_cast<float>(std::sin(a)));
    EXPECT_FLOAT_EQ(d.directNormal[12], 1.0f);
    // Night: no horizontal direct value, the normal one as in the file.
    EXPECT_EQ(d.hours[1][2], 0.0f);
    EXPECT_FLOAT_EQ(d.directNormal[1], 0.5f);
    // An hour of seven zeros is missing, all its values 0.
    EXPECT_TRUE(d.missing[3]);
    EXPECT_EQ(d.hours[3][0], 0.0f);

    METPV_Data r;
    ASSERT_TRUE(h.GetDayData(r, Ttime(2011, 6, 21, 0, 0, 0)));
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Global][12], d.hours[12][2] + 0.25f);
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Temperature][10], 20.0f);
    EXPECT_FLOAT_EQ(r.values[METPV_Data::WindSpeed][10], 2.5f);
    EXPECT_EQ(r.values[METPV_Data::SnowDepth][10], 0.0f);
    EXPECT_TRUE(r.missing[3]);
    EXPECT_FALSE(r.missing[2]);
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Temperature][24], 20.0f);  // max
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Temperature][25], -50.0f); // min
    EXPECT_FALSE(h.GetDayData(r, Ttime(2011, 6, 22, 0, 0, 0)));
}

// A file saved as editors save it (CR LF, CR alone, LF, a UTF-8 mark,
// UTF-16 with a mark) reads as the same days.
TEST(Hasp, EveryFormAnEditorSavesReadsTheSameDays) {
    std::string text;
    for (const std::string& line : Days(3)) {
        text += line + "\n";
    }
    THASP reference = Reader();
    {
        TScratchText file(text, ".has");
        ASSERT_TRUE(reference.Load(file.path()));
    }
    ASSERT_EQ(reference.Days().size(), 3u);
    for (const PlatformTest::TTextForm& form : PlatformTest::TextForms(text)) {
        TScratchText file(form.Bytes, ".has");
        THASP h = Reader();
        EXPECT_TRUE(h.Load(file.path())) << form.Name;
        ASSERT_EQ(h.Days().size(), reference.Days().size()) << form.Name;
        for (std::size_t i = 0; i < h.Days().size(); ++i) {
            const THASP::DayData& d = h.Days()[i];
            const THASP::DayData& r = reference.Days()[i];
            EXPECT_EQ(d.hours, r.hours) << form.Name << " day " << i;
            EXPECT_EQ(d.directNormal, r.directNormal) << form.Name << " day " << i;
            EXPECT_EQ(d.missing, r.missing) << form.Name << " day " << i;
            EXPECT_EQ(d.date.GetDay(), r.date.GetDay()) << form.Name << " day " << i;
            EXPECT_EQ(d.weekday, r.weekday) << form.Name << " day " << i;
        }
    }
}

TEST(Hasp, DamagedGroupsAreDroppedAndTheRestLoads) {
    std::vector<std::string> lines = Days(3);
    lines[8] += " "; // 81 characters: day 2 drops
    TScratchText wide(Join(lines), ".has");
    THASP h = Reader();
    ASSERT_TRUE(h.Load(wide.path()));
    ASSERT_EQ(h.Days().size(), 2u);
    EXPECT_EQ(h.Days()[1].date.GetDay(), 3);

    // 15 lines: two days, the 15th line ignored.
    lines = Days(3);
    lines.resize(15);
    TScratchText fifteen(Join(lines), ".has");
    ASSERT_TRUE(h.Load(fifteen.path()));
    EXPECT_EQ(h.Days().size(), 2u);

    // Codes 1, 2, 3, 4, 5, 7, 7 make no day.
    lines = Days(2);
    lines[5] = lines[6];
    TScratchText repeated(Join(lines), ".has");
    ASSERT_TRUE(h.Load(repeated.path()));
    ASSERT_EQ(h.Days().size(), 1u);
    EXPECT_EQ(h.Days()[0].date.GetDay(), 2);

    // A blank line after day 10 no longer ends the year.
    lines = Days(365);
    lines.insert(lines.begin() + 70, "");
    TScratchText blank(Join(lines), ".has");
    ASSERT_TRUE(h.Load(blank.path()));
    EXPECT_EQ(h.Days().size(), 365u);
    EXPECT_TRUE(h.HasPeriod(2011, 0, 0));

    // Year 38 lies beyond the date type: the day drops, not misdated.
    lines = Days(1);
    const auto late = DayLines(38, 1, 1);
    lines.insert(lines.end(), late.begin(), late.end());
    TScratchText beyond(Join(lines), ".has");
    ASSERT_TRUE(h.Load(beyond.path()));
    EXPECT_EQ(h.Days().size(), 1u);
}

TEST(Hasp, BadFilesFailAndKeepTheDays) {
    TScratchText good(Join(Days(2)), ".has");
    THASP h = Reader();
    ASSERT_TRUE(h.Load(good.path()));

    std::mt19937 rng(3);
    std::string noise(20000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(rng());
    }
    std::string digits; // 80-character lines of random digits and blanks
    for (int i = 0; i < 70; ++i) {
        for (int c = 0; c < 80; ++c) {
            digits += "0123456789 "[rng() % 11];
        }
        digits += '\n';
    }
    // Files of no valid day: not dated by the date type, or nothing at all.
    for (const std::string& bytes :
         {noise, Join(DayLines(38, 1, 1)), Join(DayLines(11, 2, 30)), Join(DayLines(11, 13, 1)),
          Join(DayLines(11, 0, 5)), std::string(), std::string("\n\n\n")}) {
        TScratchText file(bytes, ".has");
        EXPECT_FALSE(h.Load(file.path()));
        EXPECT_EQ(h.Days().size(), 2u);
    }
    // Random digits may form a valid group now and then; any day kept is dated.
    TScratchText file(digits, ".has");
    if (h.Load(file.path())) {
        for (const auto& d : h.Days()) {
            EXPECT_GE(d.date.GetYear(), 2000);
        }
        ASSERT_TRUE(h.Load(good.path()));
    }
    EXPECT_FALSE(h.Load("/nonexistent/file.has"));
    EXPECT_EQ(h.Days().size(), 2u);
}

TEST(Hasp, PeriodCoverage) {
    TScratchText year(Join(Days(365)), ".has");
    THASP h = Reader();
    ASSERT_TRUE(h.Load(year.path()));
    EXPECT_TRUE(h.HasPeriod(2011, 0, 0));
    EXPECT_TRUE(h.HasPeriod(2011, 2, 0));
    EXPECT_TRUE(h.HasPeriod(2011, 12, 31));
    EXPECT_FALSE(h.HasPeriod(2012, 1, 1));
    EXPECT_FALSE(h.HasPeriod(2010, 0, 0));

    std::vector<std::string> lines = Days(40); // January and 9 days of February
    TScratchText part(Join(lines), ".has");
    ASSERT_TRUE(h.Load(part.path()));
    EXPECT_TRUE(h.HasPeriod(2011, 1, 0));
    EXPECT_FALSE(h.HasPeriod(2011, 2, 0));
    EXPECT_TRUE(h.HasPeriod(2011, 2, 9));
    EXPECT_FALSE(h.HasPeriod(2011, 0, 0));

    // Descending: each day alone, nothing longer.
    std::vector<std::string> descending;
    for (int d = 31; d >= 1; --d) {
        const auto day = DayLines(11, 3, d);
        descending.insert(descending.end(), day.begin(), day.end());
    }
    TScratchText down(Join(descending), ".has");
    ASSERT_TRUE(h.Load(down.path()));
    EXPECT_TRUE(h.HasPeriod(2011, 3, 5));
    EXPECT_FALSE(h.HasPeriod(2011, 3, 0));
}

}  // namespace weather_hasp_test_file
