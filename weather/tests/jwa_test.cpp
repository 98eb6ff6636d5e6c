/*
 * Checks the reading of hourly JWA weather text and its conversion into one day's METPV record.
 * Text goes through a scratch file into LoadJwaFile, which fills JWAFileData with parsed lines,
 * and GetJwaDay then picks one date out of them and needs the site for the sun's position.
 * ParseJwaLine is also tested alone, because the loader's errors depend on which lines it refuses.
 * The remaining tests cover text encodings and the rule that a failed load leaves the caller's
 * earlier data in place.
 */
#include "model/weatherfileerror.h"
#include "weather/jwa.h"

#include "core/numformat.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "platform/tests/textforms.h"
#include "weather/tests/scratchtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace weather_jwa_test_file {

namespace {

Tsetubi JwaSite() {
    Tsetubi site;
    site.meteoDB = 11;
    return site;
}

// The check on GetJwaDay sits inside the helper, so each date asked for must yield a record, even
// one the text does not mention. The settings come from JwaSite, the same ones DayRecord uses to
// work out its expected sun altitude.
METPV_Data DayOf(const std::string& text, int y, int m, int d) {
    TScratchText file(text);
    JWAFileData data;
    LoadJwaFile(data, file.path());
    METPV_Data r;
    EXPECT_TRUE(GetJwaDay(data, r, Ttime(y, m, d, 0, 0, 0), JwaSite()));
    return r;
}

} // namespace

TEST(Jwa, LinesOfAnHour) {
    JWALineData d;
    // One line covers the tolerated variations: quoted cells, a blank before a number and a
    // surplus fifth cell, which is ignored.
    ParseJwaLine(d, "\"2011010112\", 650.5,\"120\",5.3,extra");
    EXPECT_EQ(d.year, 2011);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.directNormalWh, 650.5);
    EXPECT_EQ(d.diffuseWh, 120.0);
    EXPECT_EQ(d.temperature, 5.3);
    // In order: a header, three cells, a temperature that is no number, a date without its hour, a
    // blank inside a number, semicolons as separators and an empty line. The loader skips blank
    // lines, but this function refuses one.
    for (const char* bad : {"YYYYMMDDHH,DN,DF,T", "2011010112,1,2", "2011010112,1,2,x",
                            "20110101,1,2,3", "2011010112,1 2,2,3", "2011010112;1;2;3", ""}) {
        EXPECT_THROW(ParseJwaLine(d, bad), EConvertError) << bad;
    }
}

TEST(Jwa, DayRecord) {
    const Tsetubi site = JwaSite();
    const std::string text = "2011010112,9999,120,5.3\n"  // missing: direct 9999
                             "2011010113,8999,9000,6.0\n" // present
                             "2011010114,100,9001,6.0\n"  // missing: diffuse above 9000
                             "2011010105,500,30,1.0\n"    // before sunrise
                             "2011010110,400,100,2.0\n"
                             "2011010110,600,50,3.0\n" // the later line wins
                             "2011010124,600,50,3.0\n" // hour 24 ignored
                             "2011010211,700,70,7.0\n" // another date
                             "\n";
    // Hours index the arrays directly, so the line ending in 12 fills slot 12. Wh become kWh on
    // the way: the diffuse 9000 of hour 13 is still accepted and reads 9.0.
    const METPV_Data r = DayOf(text, 2011, 1, 1);
    EXPECT_TRUE(r.missing[12]);
    EXPECT_FALSE(r.missing[13]);
    EXPECT_TRUE(r.missing[14]);
    EXPECT_TRUE(r.missing[11]); // only 2 January has hour 11
    EXPECT_EQ(r.values[METPV_Data::Diffuse][13], 9.0f);

    // With the sun down the hour counts as present, but its direct 500 Wh is dropped. The 30 Wh of
    // diffuse light remain and make up the whole global value, 0.03.
    EXPECT_FALSE(r.missing[5]);
    EXPECT_EQ(r.values[METPV_Data::Direct][5], 0.0f);
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Diffuse][5], 0.03f);
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Global][5], 0.03f);

    // The direct reading is normal to the beam, so it is multiplied by the sine of the sun's
    // altitude to give the horizontal part. The altitude is taken at the middle of the hour, 10:30
    // for hour 10, and 0.6 is the later line's 600 Wh in kWh.
    const auto a = static_cast<float>(Tsun::CalcAltitudeAt(site, Ttime(2011, 1, 1, 10, 30, 0)));
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Direct][10], static_cast<float>(std::sin(a) * 0.6));
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Diffuse][10], 0.05f);
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Global][10],
                    r.values[METPV_Data::Direct][10] + r.values[METPV_Data::Diffuse][10]);
    EXPECT_EQ(r.values[METPV_Data::Temperature][10], 3.0f);
    EXPECT_EQ(r.values[METPV_Data::WindSpeed][10], 0.0f);
    // Slots past 23 hold summaries of the day. Temperatures of missing hours stay out of them:
    // adding the 5.3 of hour 12 and the 6.0 of hour 14 would give a sum of 21.3 instead of 10.
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Temperature][24], 6.0f);  // the day's maximum
    EXPECT_FLOAT_EQ(r.values[METPV_Data::Temperature][26], 10.0f); // sum: 6 + 1 + 3

    // A date without lines: every hour missing, still a record.
    const METPV_Data none = DayOf(text, 2011, 3, 1);
    for (bool m : none.missing) {
        EXPECT_TRUE(m);
    }
}

// A file saved as editors save it (CR LF, CR alone, LF, a UTF-8 mark,
// UTF-16 with a mark) reads as the same lines; a bad field is still named by
// its line in each form.
TEST(Jwa, EveryFormAnEditorSavesReadsTheSameLines) {
    // The empty line in the middle must yield no record, so four lines of text give three entries.
    const std::string text = "\"2011010112\",650.5,\"120\",5.3\n2011010113,8999,9000,6.0\n\n"
                             "2011010211,700,70,-7.5\n";
    // Flattens each record into plain numbers, so whole files can be compared with one equality
    // check.
    const auto fields = [](const JWAFileData& data) {
        std::vector<std::vector<double>> out;
        for (const JWALineData& d : data.lines) {
            out.push_back({double(d.year), double(d.month), double(d.day), double(d.hour),
                           d.directNormalWh, d.diffuseWh, d.temperature});
        }
        return out;
    };
    const std::vector<std::vector<double>> expected = {{2011, 1, 1, 12, 650.5, 120, 5.3},
                                                       {2011, 1, 1, 13, 8999, 9000, 6.0},
                                                       {2011, 1, 2, 11, 700, 70, -7.5}};
    for (const PlatformTest::TTextForm& form : PlatformTest::TextForms(text)) {
        TScratchText file(form.Bytes);
        JWAFileData data;
        EXPECT_NO_THROW(LoadJwaFile(data, file.path())) << form.Name;
        EXPECT_EQ(fields(data), expected) << form.Name;
    }
    // The bad cell stands in the second line. A reader that counted CR LF as two line ends, or did
    // not recognise CR alone, would report a number other than 2.
    for (const PlatformTest::TTextForm& form :
         PlatformTest::TextForms("2011010112,650.5,120,5.3\n2011010113,1,x,6.0\n")) {
        TScratchText file(form.Bytes);
        JWAFileData data;
        try {
            LoadJwaFile(data, file.path());
            ADD_FAILURE() << form.Name << ": the bad field was taken";
        } catch (const EWeatherFileError& e) {
            EXPECT_EQ(e.Error().kind, TWeatherFileError::TKind::BadField) << form.Name;
            EXPECT_EQ(e.Error().line, 2) << form.Name;
        }
        // The first line was good, yet it must not reach the caller once a later line fails.
        EXPECT_TRUE(data.lines.empty()) << form.Name;
    }
}

TEST(Jwa, BadFilesFailAndKeepTheData) {
    // This load gives data a known content of one line, which each failed load below has to leave
    // standing.
    TScratchText good("2011010112,500,100,5\n");
    JWAFileData data;
    LoadJwaFile(data, good.path());
    ASSERT_EQ(data.lines.size(), 1u);

    // The fixed seed gives the same noise bytes on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::string noise(5000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(rng());
    }
    // The loads fail on a header in the first line, on a short second line after a good one, and
    // on binary noise. Each error must carry the path and a line number counted from 1.
    for (const std::string& bytes :
         {std::string("YYYYMMDDHH,DN,DF,T\n2011010112,500,100,5\n"),
          std::string("2011010112,500,100,5\n2011010113,500\n"), noise}) {
        TScratchText file(bytes);
        try {
            LoadJwaFile(data, file.path());
            ADD_FAILURE() << "loaded";
        } catch (const EWeatherFileError& e) {
            EXPECT_EQ(e.Error().path, file.path());
            EXPECT_GT(e.Error().line, 0) << e.what();
        }
        EXPECT_EQ(data.lines.size(), 1u);
    }
    // A file that cannot be opened has no line to name, so only the general exception type is
    // required here.
    EXPECT_THROW(LoadJwaFile(data, "/nonexistent/jwa.csv"), std::runtime_error);
    EXPECT_EQ(data.lines.size(), 1u);
}

}  // namespace weather_jwa_test_file
