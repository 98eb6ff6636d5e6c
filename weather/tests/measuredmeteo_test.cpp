/*
 * Checks how TMeasuredMeteo reads rows of date, time, irradiance and temperature, and how it
 * answers which days and months its records cover. Each load replaces the records, and the kind
 * set beforehand decides which irradiance field a row fills. The two failures differ: a bad row
 * empties the list, while an unreadable file leaves the earlier records alone. The coverage tests
 * build their rows with Steps, so the spacing and the distance from midnight are exact to the
 * minute.
 */
#include "weather/measuredmeteo.h"

#include "weather/tests/scratchtext.h"

#include <gtest/gtest.h>

#include <random>

namespace weather_measuredmeteo_test_file {

namespace {

// The scratch file object ends with this call, so later checks rely on what m itself holds. The
// result code is passed back unchanged for the caller to judge.
int Load(TMeasuredMeteo& m, const std::string& text) {
    TScratchText file(text);
    return m.LoadFromFile(file.path());
}

// Records from hour:minute on, every step minutes, to before 24:00 of the day.
std::string Steps(int y, int mo, int d, int hour, int minute, int step, int endMinute = 24 * 60) {
    std::string text;
    // Time runs in minutes since midnight, and endMinute itself is excluded. To include a record
    // at 23:00 the caller therefore passes 23 * 60 + 1.
    for (int t = hour * 60 + minute; t < endMinute; t += step) {
        text += std::to_string(y) + "," + std::to_string(mo) + "," + std::to_string(d) + "," +
                std::to_string(t / 60) + "," + std::to_string(t % 60) + ",0.5,20\n";
    }
    return text;
}

} // namespace

TEST(MeasuredMeteo, RowsAndTheirRules) {
    TMeasuredMeteo m;
    // The line beginning with '#' is skipped, a blank before a number is accepted and an eighth
    // cell is ignored.
    ASSERT_EQ(Load(m, "# year,month,day,hour,minute,irradiance,temperature\n"
                      "2011,6,1,12,0, 0.5,21.5,extra\n"
                      "2011,12,31,24,0,0.25,-3\n"),
              TMeasuredMeteo::LoadOk);
    ASSERT_EQ(m.GetRecords().size(), 2u);
    const auto& r = m.GetRecords()[0];
    // Under the default kind 0 the irradiance goes to planeOfArray and horizontal stays 0.
    EXPECT_EQ(r.planeOfArray, 0.5);
    EXPECT_EQ(r.horizontal, 0.0);
    EXPECT_EQ(r.airTemperature, 21.5);
    // 24:00 of 31 December is midnight of the next year.
    const Ttime& t = m.GetRecords()[1].time;
    EXPECT_EQ(t.GetYear(), 2012);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 0);

    const char* broken[] = {
        "year,month,day,hour,minute,irradiance,temperature\n", // a header without '#'
        "2011,6,1,12,0,0.5 ,20\n",                             // a blank after the number
        "2011,6,1,12,0,,20\n",                                 // an empty cell
        "2011,6,1,12,0,0.5\n",                                 // six cells
        "2011,6,1,12,0,0.5,20\n2011,6,1,12,0,0.6,20\n",        // the same time twice
        "2011,6,1,12,10,0.5,20\n2011,6,1,12,0,0.6,20\n",       // back in time
        "2011,6,0,12,0,0.5,20\n",                              // day 0
        "2038,1,1,12,0,0.5,20\n",                              // beyond the date type
        "2011,2,29,12,0,0.5,20\n",                             // no such day
        "2011,13,1,12,0,0.5,20\n",
        "2011,6,1,25,0,0.5,20\n",
        "2011,6,1,12,61,0.5,20\n",
        "2011,6,1,12.5,0,0.5,20\n",
        ",6,1,12,0,0.5,20\n",
    };
    for (const char* text : broken) {
        // Two good records are loaded before each bad text, so an empty list afterwards shows that
        // the failed load cleared it. This holds even where the first row of the bad text was
        // valid.
        ASSERT_EQ(Load(m, "2011,1,1,0,0,1,1\n2011,1,1,1,0,1,1\n"), TMeasuredMeteo::LoadOk);
        EXPECT_EQ(Load(m, text), TMeasuredMeteo::LoadBadRow) << text;
        EXPECT_TRUE(m.GetRecords().empty()) << text;
    }
    // A leap day exists in years divisible by 4.
    EXPECT_EQ(Load(m, "2012,2,29,12,0,0.5,20\n"), TMeasuredMeteo::LoadOk);
}

TEST(MeasuredMeteo, KindsAndUnreadableFiles) {
    TMeasuredMeteo m;
    EXPECT_EQ(m.GetKind(), 0);
    // The kind must be set before loading, because it picks the field at the time a row is read.
    // With kind 1 the 0.7 lands in horizontal.
    m.SetKind(1);
    ASSERT_EQ(Load(m, "2011,6,1,12,0,0.7,20\n"), TMeasuredMeteo::LoadOk);
    EXPECT_EQ(m.GetRecords()[0].horizontal, 0.7);
    EXPECT_EQ(m.GetRecords()[0].planeOfArray, 0.0);
    // Setting the kind it already has keeps the records; only a real change discards them.
    m.SetKind(1);
    EXPECT_EQ(m.GetRecords().size(), 1u);
    EXPECT_EQ(m.LoadFromFile("/nonexistent/measured.csv"), TMeasuredMeteo::LoadCannotRead);
    EXPECT_EQ(m.GetRecords().size(), 1u);
    m.SetKind(0); // read for the other kind: gone
    EXPECT_TRUE(m.GetRecords().empty());

    std::mt19937 rng(5);
    std::string noise(4000, '\0');
    for (char& c : noise) {
        // The sum lies between 0 and 95 + 32 = 127, so the noise stays within 7-bit characters,
        // control characters included.
        const auto low = rng() % 96; // drawn first: + takes its operands in no set order
        c = static_cast<char>(low + 32 * (rng() % 2));
    }
    // Which error the noise causes is left open; what counts is that it fails and leaves no
    // records.
    EXPECT_NE(Load(m, noise), TMeasuredMeteo::LoadOk);
    EXPECT_TRUE(m.GetRecords().empty());
}

TEST(MeasuredMeteo, DaysAndCoverage) {
    TMeasuredMeteo m;
    ASSERT_EQ(Load(m, Steps(2011, 6, 1, 0, 30, 60)), TMeasuredMeteo::LoadOk);
    EXPECT_TRUE(m.CoversDay(2011, 6, 1)); // 00:30 .. 23:30
    EXPECT_FALSE(m.CoversDay(2011, 6, 2));
    EXPECT_FALSE(m.CoversMonth(2011, 6));

    // The rows run from 01:00 to 23:00, so the late start alone fails the day: the next case also
    // ends at 23:00 and passes. The first record must come less than an hour after midnight, while
    // the last may lie exactly an hour before the day's end.
    ASSERT_EQ(Load(m, Steps(2011, 6, 1, 1, 0, 60)), TMeasuredMeteo::LoadOk);
    EXPECT_FALSE(m.CoversDay(2011, 6, 1)); // 01:00 is an hour after the start

    ASSERT_EQ(Load(m, Steps(2011, 6, 1, 0, 0, 60, 23 * 60 + 1)), TMeasuredMeteo::LoadOk);
    EXPECT_TRUE(m.CoversDay(2011, 6, 1)); // 00:00 .. 23:00, gaps of exactly an hour

    // The first part stops before 10:00, so its last record is 09:30. The next is 11:01, a hole of
    // 91 minutes.
    std::string gap = Steps(2011, 6, 1, 0, 0, 30, 10 * 60) + Steps(2011, 6, 1, 11, 1, 30);
    ASSERT_EQ(Load(m, gap), TMeasuredMeteo::LoadOk);
    EXPECT_FALSE(m.CoversDay(2011, 6, 1)); // 09:30 to 11:01

    ASSERT_EQ(Load(m, "2011,6,1,12,0,0.5,20\n"), TMeasuredMeteo::LoadOk);
    EXPECT_FALSE(m.CoversDay(2011, 6, 1)); // one record never covers

    std::string month;
    // Each day has records from 00:10 to 23:30, 1 + 1400 / 40 = 36 of them. The step across
    // midnight is also 40 minutes, so the month has no hole.
    for (int d = 1; d <= 30; ++d) {
        month += Steps(2011, 6, d, 0, 10, 40);
    }
    // The end at 09:00 is excluded, which leaves a single record at 08:00 on 3 July.
    month += Steps(2011, 7, 3, 8, 0, 60, 9 * 60);
    ASSERT_EQ(Load(m, month), TMeasuredMeteo::LoadOk);
    EXPECT_TRUE(m.CoversMonth(2011, 6));
    EXPECT_FALSE(m.CoversMonth(2011, 7));
    EXPECT_EQ(m.IndexOfDay(2011, 6, 1), 0);
    // The index is that of the day's first record, and 1 June fills positions 0 to 35. A day
    // without records gives the record count instead, whether it lies before, between or after the
    // stored dates, so callers must compare with the count before using the index.
    EXPECT_EQ(m.IndexOfDay(2011, 6, 2), 36);
    const int count = static_cast<int>(m.GetRecords().size());
    EXPECT_EQ(m.IndexOfDay(2011, 7, 1), count); // later dates have records
    EXPECT_EQ(m.IndexOfDay(2011, 7, 3), count - 1);
    EXPECT_EQ(m.IndexOfDay(2011, 5, 31), count);
}

}  // namespace weather_measuredmeteo_test_file
