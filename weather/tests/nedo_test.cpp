/*
 * Checks the reading of measurement series from text files (.dat, .mdt, .hdt) and binary .md2
 * records into a TNedoSeries. Each test that needs data builds text or bytes in memory, puts them
 * in a TScratchText file and reads that file back through the loader. The text path picks its
 * format from the file extension, so the suffix given to ReadText decides how the cells are
 * understood. SelectNedoDay then narrows a loaded series in place, so a test checks the whole
 * series before it selects a day.
 */
#include "weather/nedo.h"

#include "core/tests/recordingsink.h"
#include "platform/tests/textforms.h"
#include "weather/tests/scratchtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace weather_nedo_test_file {

namespace {

// Builds one binary record of 34 bytes: five 16-bit integers (10 bytes), then six 32-bit floats
// (24 bytes). Shifting writes the low byte first on a host of either byte order; the year 2001,
// 0x07d1, becomes d1 07.
std::string Md2Record(int16_t y, int16_t mo, int16_t d, int16_t h, int16_t mi,
                      std::array<float, 6> v) {
    std::string r;
    for (int16_t x : {y, mo, d, h, mi}) {
        r += static_cast<char>(x & 0xff);
        r += static_cast<char>((x >> 8) & 0xff);
    }
    for (float f : v) {
        // Copying the float's bytes into an integer gives its bit pattern without breaking the
        // aliasing rules.
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) {
            r += static_cast<char>((bits >> (8 * i)) & 0xff);
        }
    }
    return r;
}

// The scratch file exists only until this function returns, so the series must hold all its data
// by then. ReadNedoFile throws on input without steps, and that exception passes to the calling
// test.
TNedoSeries ReadText(const std::string& text, const std::string& suffix) {
    TScratchText file(text, suffix);
    TNedoSeries s;
    ReadNedoFile(s, GetNedoFileKind(file.path()), file.path());
    return s;
}

} // namespace

TEST(Nedo, KindsByExtension) {
    const struct {
        const char* path;
        int kind;
    } cases[] = {{"a.dat", 0}, {"a.DAT", 0}, {"a.Dat", 3}, {"a.mdt", 1}, {"a.MDT", 1},
                 {"a.hdt", 2}, {"a.HDT", 2}, {"a.Hdt", 3}, {"a.md2", 3}, {"hdt", 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetNedoFileKind(c.path), c.kind) << c.path;
    }
    // A kind of its own loads nothing.
    const TNedoSeries s = ReadText("11,6,15,1,0,0.5,20,0,0,1,2,3,4\n", ".Hdt");
    EXPECT_TRUE(s.steps.empty());
}

TEST(Nedo, HourlyDayStartsAtMidnight) {
    std::string text;
    // The hour number is also the first measured value, so each step shows which line it came
    // from.
    for (int h = 1; h <= 24; ++h) {
        text +=
            "11,6,15," + std::to_string(h) + ",0," + std::to_string(h) + ",20.5,x,0,5,300,4,6\n";
    }
    TNedoSeries s = ReadText(text, ".hdt");
    // 24 lines give 25 steps: the file begins at hour 1, and a copy of that line is put before it
    // at hour 0.
    ASSERT_EQ(s.steps.size(), 25u);
    EXPECT_EQ(s.intervalMinutes, 60);
    EXPECT_EQ(s.steps[0].time.GetHour(), 0);
    EXPECT_EQ(s.steps[0].values, s.steps[1].values); // the values of hour 1
    EXPECT_EQ(s.steps[0].channelCount, 46);
    const auto& v = s.steps[1].values;
    EXPECT_EQ(v[NedoChannel::knisha], 1.0);
    EXPECT_EQ(v[NedoChannel::tair], 20.5);
    EXPECT_EQ(v[NedoChannel::acw], 5.0);
    EXPECT_EQ(v[NedoChannel::dcv], 300.0);
    EXPECT_EQ(v[NedoChannel::dci], 4.0);
    EXPECT_EQ(v[NedoChannel::dcw], 6.0);
    EXPECT_EQ(v[NedoChannel::tpv], 0.0);
    // Hour 24 lies at midnight of the next day, so the day keeps 0..23.
    EXPECT_EQ(s.steps[24].time.GetDay(), 16);
    EXPECT_EQ(s.steps[1].time.GetYear(), 2011);
    // The selection goes by the date of the step, so it keeps the midnight copy and hours 1 to 23,
    // and drops the line of hour 24, which is dated the 16th.
    ASSERT_TRUE(SelectNedoDay(s, 6, 15));
    EXPECT_EQ(s.steps.size(), 24u);
    EXPECT_EQ(s.year, 2011);
}

// A measurement file saved as editors save it (CR LF, CR alone, LF, a UTF-8
// mark, UTF-16 with a mark) reads as the same steps.
TEST(Nedo, EveryFormAnEditorSavesReadsTheSameSteps) {
    std::string text;
    // Two cells vary with the hour, so a lost, doubled or swapped line shows up in the compared
    // values.
    for (int h = 1; h <= 24; ++h) {
        text += "11,6,15," + std::to_string(h) + ",0," + std::to_string(h) + ",20.5,x,0," +
                std::to_string(h * 2) + ",300,4,6\n";
    }
    const TNedoSeries reference = ReadText(text, ".hdt");
    // The reference is pinned first; otherwise two series that failed in the same way would
    // compare as equal.
    ASSERT_EQ(reference.steps.size(), 25u);
    ASSERT_EQ(reference.steps[1].time.GetYear(), 2011);
    for (const PlatformTest::TTextForm& form : PlatformTest::TextForms(text)) {
        const TNedoSeries s = ReadText(form.Bytes, ".hdt");
        // Fatal on purpose: the loop below indexes the reference by the steps of this series.
        ASSERT_EQ(s.steps.size(), reference.steps.size()) << form.Name;
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const Ttime& t = s.steps[i].time;
            const Ttime& r = reference.steps[i].time;
            EXPECT_EQ(std::vector<int>({t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                                        t.GetMinute()}),
                      std::vector<int>({r.GetYear(), r.GetMonth(), r.GetDay(), r.GetHour(),
                                        r.GetMinute()}))
                << form.Name << " step " << i;
            EXPECT_EQ(s.steps[i].values, reference.steps[i].values) << form.Name << " step " << i;
        }
    }
}

TEST(Nedo, OneMinuteRatesAndCellCounts) {
    // 13 cells: 5, 9 and 12 are per-minute amounts.
    TNedoSeries s = ReadText("11,6,15,10,1,0.01,25,0,0,0.02,310,5,0.03\n"
                             "11,6,15,10,2,0.01\n"                           // short: zeros
                             "11,6,15,10,3,0.01,25,0,0,0.02,310,5,0.03,9\n", // cell 13 not read
                             ".mdt");
    ASSERT_EQ(s.steps.size(), 3u); // no midnight copy for minute files
    EXPECT_EQ(s.intervalMinutes, 1);
    const auto& v = s.steps[0].values;
    // Amounts per minute become hourly rates by a factor of 60: 0.01 gives 0.6, 0.02 gives 1.2 and
    // 0.03 gives 1.8. These are compared with a tolerance for the rounding of the product, while
    // the cells taken over unchanged are compared exactly.
    EXPECT_DOUBLE_EQ(v[NedoChannel::knisha], 0.6);
    EXPECT_DOUBLE_EQ(v[NedoChannel::acw], 1.2);
    EXPECT_DOUBLE_EQ(v[NedoChannel::dcw], 1.8);
    EXPECT_EQ(v[NedoChannel::tair], 25.0);
    EXPECT_EQ(v[NedoChannel::dcv], 310.0);
    EXPECT_EQ(v[NedoChannel::dci], 5.0);
    EXPECT_EQ(s.steps[0].time.GetMinute(), 1);
    EXPECT_EQ(s.steps[1].values[NedoChannel::tair], 0.0);
    EXPECT_EQ(s.steps[2].values, s.steps[0].values);
}

// Two-digit years: 00 to 94 are this century's, 95 to 99 the last; a year
// of four digits stands as written (OlderHourlyYearsAndDaySelection). 94 is
// 2094, past the last year a time holds (2037): the step keeps 1970.
TEST(Nedo, TwoDigitYearsAtTheTurn) {
    const struct {
        const char* year;
        int expected;
    } cases[] = {{"0", 2000}, {"37", 2037}, {"94", 1970}, {"95", 1995}, {"99", 1999}};
    // The line is at hour 0, so the expected count is one step, with no midnight copy in front.
    for (const auto& c : cases) {
        const TNedoSeries s =
            ReadText(std::string(c.year) + ",6,15,0,0,0.8,x,21,300,4,1.2,0,0,1.1\n", ".dat");
        ASSERT_EQ(s.steps.size(), 1u) << c.year;
        EXPECT_EQ(s.steps[0].time.GetYear(), c.expected) << c.year;
    }
}

TEST(Nedo, OlderHourlyYearsAndDaySelection) {
    // .dat: cell 7 air temperature, 8 voltage, 9 current, 10 PV energy, 13 AC.
    TNedoSeries s = ReadText("99,6,15,0,*,0.8,x,21,300,4,1.2,0,0,1.1\n"
                             "00,6,15,0,0,0.8,x,21,300,4,1.2,0,0,1.1\n"
                             "2001,6,15,0,0,0.8,x,21,300,4,1.2,0,0,1.1\n"
                             "\n"
                             "01,7,1,5,0,0.8,x,21,300,4,1.2,0,0,1.1\n",
                             ".dat");
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].time.GetYear(), 1999);
    EXPECT_EQ(s.steps[1].time.GetYear(), 2000);
    EXPECT_EQ(s.steps[2].time.GetYear(), 2001); // a four-digit year stands as written
    const auto& v = s.steps[0].values;
    EXPECT_EQ(v[NedoChannel::tair], 21.0);
    EXPECT_EQ(v[NedoChannel::dcv], 300.0);
    EXPECT_EQ(v[NedoChannel::dci], 4.0);
    EXPECT_EQ(v[NedoChannel::dcw], 1.2);
    EXPECT_EQ(v[NedoChannel::acw], 1.1);

    // 15 June of three years, in file order; the date of the last one.
    ASSERT_TRUE(SelectNedoDay(s, 6, 15));
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].time.GetYear(), 1999);
    EXPECT_EQ(s.year, 2001);

    // The sink has to exist before the failing selection, because the warning is read from it
    // afterwards.
    TRecordingSink sink;
    // A date without data returns false, empties the series and shows exactly one warning, so the
    // steps selected before are gone.
    EXPECT_FALSE(SelectNedoDay(s, 6, 16));
    EXPECT_TRUE(s.steps.empty());
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "指定された日付のデータはありません");
    EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
}

TEST(Nedo, ConvertedRecords) {
    // Six bytes stand before the first record and are skipped whatever they hold: 0x7f here, zeros
    // in the later file.
    std::string bytes(6, '\x7f');
    for (int k = 0; k < 5; ++k) {
        // The first record is at 00:30 and still gets no midnight copy, since five records give
        // five steps; a record within hour 0 is early enough.
        bytes += Md2Record(2001, 6, 15, static_cast<int16_t>(k), 30,
                           {0.5f, 300.0f, 4.0f, 1.1f, 45.0f, 25.0f});
    }
    // 33 extra bytes are one short of a full record of 34, the longest tail that must be dropped.
    for (std::size_t extra : {0u, 10u, 33u}) {
        TScratchText file(bytes + std::string(extra, '\x01'), ".md2");
        TNedoSeries s;
        ASSERT_TRUE(ReadConvertedNedoFile(s, file.path()));
        ASSERT_EQ(s.steps.size(), 5u) << extra; // a short last record is dropped
        const auto& v = s.steps[4].values;
        EXPECT_EQ(s.steps[4].time.GetYear(), 2001);
        EXPECT_EQ(s.steps[4].time.GetHour(), 4);
        EXPECT_EQ(s.steps[4].time.GetMinute(), 30);
        EXPECT_EQ(v[NedoChannel::knisha], 0.5);
        EXPECT_EQ(v[NedoChannel::dcv], 300.0);
        EXPECT_EQ(v[NedoChannel::dci], 4.0);
        // 1.1 has no exact float form, so the widened value differs from the double 1.1 and is
        // compared as a float. The other inputs are exact in binary.
        EXPECT_FLOAT_EQ(static_cast<float>(v[NedoChannel::acw]), 1.1f);
        EXPECT_EQ(v[NedoChannel::tpv], 45.0);
        EXPECT_EQ(v[NedoChannel::tair], 25.0);
        // The record has no field for this channel, so it stays 0.
        EXPECT_EQ(v[NedoChannel::dcw], 0.0);
    }
    // A first record after midnight gets its copy at hour 0.
    TScratchText late(std::string(6, '\0') + Md2Record(2001, 6, 15, 5, 0, {1, 2, 3, 4, 5, 6}),
                      ".md2");
    TNedoSeries s;
    ASSERT_TRUE(ReadConvertedNedoFile(s, late.path()));
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].time.GetHour(), 0);
    // A file that cannot be opened returns false here, where ReadNedoFile throws, and the series
    // keeps the two steps it had.
    EXPECT_FALSE(ReadConvertedNedoFile(s, "/nonexistent/a.md2"));
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST(Nedo, DamagedFiles) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(17);
    std::string noise(30000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(rng());
    }
    TScratchText text(noise, ".mdt");
    TNedoSeries s;
    ReadNedoFile(s, NedoOneMinute, text.path()); // any bytes read as numbers or 0
    EXPECT_FALSE(s.steps.empty());
    TScratchText md2(noise, ".md2");
    TNedoSeries b;
    ASSERT_TRUE(ReadConvertedNedoFile(b, md2.path()));
    // (30000 - 6) / 34 is 882 whole records with 6 bytes left over. Whether a midnight copy makes
    // it 883 depends on the hour that the noise puts in the first record, so both counts pass.
    EXPECT_GE(b.steps.size(), (noise.size() - 6) / 34);
    EXPECT_LE(b.steps.size(), (noise.size() - 6) / 34 + 1);

    TScratchText empty("", ".hdt");
    TScratchText blank("\n\r\n", ".hdt");
    TNedoSeries e;
    // Text input without a single data line throws, as does a file that is not there, and the
    // series stays empty.
    EXPECT_THROW(ReadNedoFile(e, NedoHourly, empty.path()), std::runtime_error);
    EXPECT_THROW(ReadNedoFile(e, NedoHourly, blank.path()), std::runtime_error);
    EXPECT_THROW(ReadNedoFile(e, NedoHourly, "/nonexistent/a.hdt"), std::runtime_error);
    EXPECT_TRUE(e.steps.empty());
    // Five bytes do not even fill the six before the first record; the call still succeeds, with
    // no steps.
    TScratchText tiny(std::string(5, '\0'), ".md2");
    ASSERT_TRUE(ReadConvertedNedoFile(e, tiny.path()));
    EXPECT_TRUE(e.steps.empty());
}

}  // namespace weather_nedo_test_file
