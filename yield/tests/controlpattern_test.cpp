/*
 * Checks day patterns of output rates, the schedule that assigns a pattern id to each calendar
 * day, the model joining both, and their binary records. Times and days are first reduced to keys
 * inside 2016, so lookups work whatever year the caller passes. A rate query runs from day key to
 * pattern id, then to the pattern, then to the last point at or before the time, with 100 as the
 * answer where nothing applies. The record tests build expected bytes by hand and compare them
 * with what Write emits. They also feed damaged bytes to Read, which must then leave the object as
 * it was.
 */
#include "yield/controlpattern.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

namespace yield_controlpattern_test_file {

namespace {

using namespace PowerControl;
using namespace RecordBytes;

// Base of the keys: a time of day is stored as seconds from here on 1 January, a schedule day as
// midnight of that day in 2016. 2016 is a leap year, so 29 February gets a key too.
constexpr int32_t k2016 = 1451606400; // 2016-01-01 00:00 in seconds

Ttime At(int hour, int minute) {
    return PatternTimeOf(hour, minute);
}

TPattern PatternOf(int32_t id, TColor color, std::vector<std::pair<Ttime, double>> points) {
    TPattern p;
    // A new pattern already holds a 100.0 point at 0:00. Clearing first is what lets a test build
    // a pattern whose first point comes later, or one with no points.
    p.clear();
    p.Id = id;
    p.Color = color;
    for (const auto& [t, rate] : points) {
        p.SetRate(t, rate);
    }
    return p;
}

// Works for any record with a Write(HBINFILE), so pattern, schedule and model are compared through
// the same path.
template <class T> std::string Bytes(const T& record) {
    return BytesWritten([&](HBINFILE f) { record.Write(f); });
}

TEST(ControlPatternTest, NewPatternIsFullAllDay) {
    const TPattern p;
    // A step of 7 minutes shares no factor with 60, so the samples fall on varied minutes rather
    // than just on whole or half hours.
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        EXPECT_EQ(p.GetRateAt(At(minute / 60, minute % 60)), 100.0) << minute;
    }
    EXPECT_EQ(p.GetRate(At(0, 0)), 100.0);
    // GetRate looks for a point at exactly this time and gives -1.0 when there is none, while
    // GetRateAt gives the rate in force. At 0:30 the first says -1.0 though the rate is 100.0.
    EXPECT_EQ(p.GetRate(At(0, 30)), -1.0);
    EXPECT_EQ(p.GetPointCount(), 1);
}

TEST(ControlPatternTest, StepLookupHoldsUntilTheNextPoint) {
    TPattern p;
    p.SetRate(At(13, 0), 50.0);
    EXPECT_EQ(p.GetRateAt(At(12, 59)), 100.0);
    EXPECT_EQ(p.GetRateAt(At(13, 0)), 50.0);
    EXPECT_EQ(p.GetRateAt(At(23, 59)), 50.0);
    p.SetRate(At(13, 0), 40.0); // replaces
    EXPECT_EQ(p.GetPointCount(), 2);
    EXPECT_EQ(p.GetRateAt(At(13, 0)), 40.0);
    // The result is the number of points removed: 1 the first time, 0 once the point is gone.
    EXPECT_EQ(p.RemoveRate(At(13, 0)), 1);
    EXPECT_EQ(p.RemoveRate(At(13, 0)), 0);
}

TEST(ControlPatternTest, TimeBeforeTheFirstPointIsNotCurtailed) {
    const TPattern p = PatternOf(2, 0, {{At(10, 0), 60.0}});
    // No point lies at or before 9:59, so the lookup falls back to 100.0 and not to the 60.0 of
    // the first point.
    EXPECT_EQ(p.GetRateAt(At(9, 59)), 100.0);
    EXPECT_EQ(p.GetRateAt(At(10, 0)), 60.0);
    EXPECT_EQ(PatternOf(2, 0, {}).GetRateAt(At(12, 0)), 100.0);
}

TEST(ControlPatternTest, KeysIgnoreTheYearAndSeconds) {
    // The date moves to 1 January 2016 and the 42 seconds are dropped: 13:07 becomes 46800 + 420 =
    // 47220 seconds after k2016.
    EXPECT_EQ(ToPatternTime(Ttime(2023, 5, 3, 13, 7, 42)).GetTotalSeconds(),
              k2016 + 13 * 3600 + 7 * 60);
    // The time of day is dropped. 3 May is 31 + 29 + 31 + 30 + 2 = 123 days after 1 January, the
    // 29 coming from the leap year.
    EXPECT_EQ(ToScheduleDay(Ttime(2023, 5, 3, 13, 7, 42)).GetTotalSeconds(),
              k2016 + 86400 * (31 + 29 + 31 + 30 + 2));

    TPatternModel model;
    TPattern p = PatternOf(5, 0x00FF00, {{At(0, 0), 70.0}});
    // SetPatterns replaces the whole list, so the none pattern with id 0 is passed along to keep
    // it in the model.
    model.SetPatterns({TPatternModel().GetPatternById(0), p});
    model.SetPatternIdOfDay(Ttime(2023, 5, 3, 0, 0, 0), 5);
    EXPECT_EQ(model.GetPatternIdOfDay(Ttime(2016, 5, 3, 9, 0, 0)), 5);
    EXPECT_EQ(model.GetRateAt(Ttime(1970, 5, 3, 9, 0, 0)), 70.0);
    EXPECT_EQ(model.GetColorOfDay(Ttime(2030, 5, 3, 0, 0, 0)), 0x00FF00u);

    model.SetPatternIdOfDay(Ttime(2016, 2, 29, 0, 0, 0), 5);
    // The two entries are 3 May and 29 February. 1 March has none and answers 0, so the leap day
    // did not spill over into it.
    EXPECT_EQ(model.GetSchedule().size(), 2u); // 29 February has its own key
    EXPECT_EQ(model.GetPatternIdOfDay(Ttime(2016, 3, 1, 0, 0, 0)), 0);
}

TEST(ControlPatternTest, UnscheduledAndUnknownIdsUseTheNonePattern) {
    TPatternModel model;
    EXPECT_EQ(model.GetPatternCount(), 1);
    EXPECT_EQ(model.GetIdAt(0), 0);
    EXPECT_EQ(model.GetColorOfDay(Ttime(2016, 7, 1, 0, 0, 0)), kNonePatternColor);
    EXPECT_EQ(model.GetRateAt(Ttime(2016, 7, 1, 15, 0, 0)), 100.0);

    TPattern three = PatternOf(3, 0x0000FF, {{At(0, 0), 30.0}});
    model.SetPatterns({model.GetPatternById(0), three});
    model.SetPatternIdOfDay(Ttime(2016, 7, 1, 0, 0, 0), 3);
    // An id of -1 belongs to no pattern, yet the entry must survive RemoveUnusedDays below.
    model.SetPatternIdOfDay(Ttime(2016, 7, 2, 0, 0, 0), -1);
    EXPECT_EQ(model.GetRateAt(Ttime(2016, 7, 1, 15, 0, 0)), 30.0);

    // Replacing the patterns leaves the schedule alone. 1 July still says 3, but the id is no
    // longer found, so index, pattern and rate all come from the none pattern at index 0.
    model.SetPatterns({model.GetPatternById(0)}); // the editor removed pattern 3
    EXPECT_EQ(model.IndexOfId(3), 0);
    EXPECT_EQ(model.GetPatternById(3).Id, 0);
    EXPECT_EQ(model.GetRateAt(Ttime(2016, 7, 1, 15, 0, 0)), 100.0);
    EXPECT_EQ(model.GetPatternIdOfDay(Ttime(2016, 7, 1, 0, 0, 0)), 3);
    // Drops entries whose id no pattern has, other than -1. Of the two days, 1 July with id 3 goes
    // and 2 July stays.
    model.RemoveUnusedDays();
    EXPECT_EQ(model.GetPatternIdOfDay(Ttime(2016, 7, 1, 0, 0, 0)), 0);
    EXPECT_EQ(model.GetSchedule().size(), 1u); // -1 entries stay
    // An index past the end of the list gives id 0 instead of failing.
    EXPECT_EQ(model.GetIdAt(5), 0);
}

TEST(ControlPatternTest, AnEmptyPatternListGetsTheNonePatternBack) {
    TPatternModel model;
    // Neither pattern has id 0, so the none pattern found after the next call was put there by
    // SetPatterns itself.
    model.SetPatterns({PatternOf(4, 1, {}), PatternOf(6, 2, {})});
    model.SetPatterns({});
    ASSERT_EQ(model.GetPatternCount(), 1);
    EXPECT_EQ(model.GetIdAt(0), 0);
    EXPECT_EQ(model.GetColorOfDay(Ttime(2016, 1, 5, 0, 0, 0)), kNonePatternColor);

    // A record whose pattern list is empty reads the same way.
    TPatternModel read;
    read.SetPatterns({PatternOf(4, 1, {})});
    // Section 2 of a model record begins with the pattern count, here 0. Read accepts it and
    // replaces pattern 4 with the none pattern.
    TYieldScratch file(Section(2, Le32(0)) + EndSection());
    ASSERT_TRUE(read.Read(file));
    ASSERT_EQ(read.GetPatternCount(), 1);
    EXPECT_EQ(read.GetPatternById(0), TPatternModel().GetPatternById(0));
}

TEST(ControlPatternTest, PointsComeSortedAfterWhatTheVectorHeld) {
    TPattern p;
    p.SetRate(At(9, 0), 80.0);
    std::vector<TPatternPoint> points{{At(5, 0), 1.0}};
    // GetPoints adds to the vector without clearing it and sorts the result as a whole, so the
    // caller's 5:00 point ends up between the pattern's 0:00 and 9:00.
    p.GetPoints(points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].first.GetHour(), 0);
    EXPECT_EQ(points[1].second, 1.0);
    EXPECT_EQ(points[2].second, 80.0);
}

TEST(ControlPatternTest, StepLineStepsAtTheNextHalfHour) {
    TPattern p;
    p.SetRate(At(10, 15), 60.0);
    TPatternChart chart;
    chart.points.emplace_back(At(1, 0), 5.0); // cleared first
    DrawPatternChart(p, chart);
    EXPECT_EQ(chart.axisStart.GetTotalSeconds(), At(0, 0).GetTotalSeconds());
    EXPECT_EQ(chart.axisEnd.GetTotalSeconds(), At(23, 59).GetTotalSeconds());
    // Each of the 48 half hours gives two points, the rate before and the rate from then on. Half
    // hour n sits at indices 2n and 2n + 1, so 10:30, the 21st, is at 42 and 43. The 10:15 change
    // shows up there.
    ASSERT_EQ(chart.points.size(), 96u);
    // 10:00 still 100 both sides, 10:30 steps from 100 to 60.
    EXPECT_EQ(chart.points[40].second, 100.0);
    EXPECT_EQ(chart.points[41].second, 100.0);
    EXPECT_EQ(chart.points[42].first.GetMinute(), 30);
    EXPECT_EQ(chart.points[42].second, 100.0);
    EXPECT_EQ(chart.points[43].second, 60.0);
    EXPECT_EQ(chart.points.back().first.GetHour(), 23);
    EXPECT_EQ(chart.points.back().first.GetMinute(), 30);
}

TEST(ControlPatternTest, PatternRecordBytes) {
    const TPattern p = PatternOf(7, 0x123456, {{At(0, 0), 100.0}, {At(13, 30), 50.0}});
    // Section 2 holds the id, section 3 the point count followed by a key and a rate per point,
    // section 4 the color. The end section closes the record.
    const std::string expected =
        Section(2, Le32(7)) +
        Section(3, Le32(2) + Le32(k2016) + F64(100.0) + Le32(k2016 + 13 * 3600 + 1800) + F64(50.0)) +
        Section(4, Le32(0x123456)) + EndSection();
    EXPECT_EQ(Bytes(p), expected);

    TPattern read;
    TYieldScratch file(expected);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read, p);
}

TEST(ControlPatternTest, PatternRecordReading) {
    struct Case {
        const char* name;
        std::string bytes;
        bool sound;
        int points;
        // Compared only when the record is sound; a refused one is checked against its earlier
        // state instead.
        double rateAt1300;
    };
    // Both points have the 13:00 key, so a sound read ends with one point, and the later 30.0
    // wins.
    const std::string points = Le32(2) + Le32(k2016 + 13 * 3600) + F64(20.0) +
                               Le32(k2016 + 13 * 3600) + F64(30.0);
    // A missing end section is no damage, but a count or length larger than the bytes present is.
    // The count of 3 below has room for a single point of 12 bytes.
    const Case cases[] = {
        {"repeated key keeps the last", Section(3, points) + EndSection(), true, 1, 30.0},
        {"no points section leaves none", Section(2, Le32(1)) + EndSection(), true, 0, 100.0},
        {"unknown section skipped", Section(9, "xyz") + Section(3, points) + EndSection(), true, 1,
         30.0},
        {"cut off before the end keeps what was read", Section(3, points), true, 1, 30.0},
        {"count beyond the section", Section(3, Le32(3) + Le32(k2016) + F64(1.0)) + EndSection(),
         false, 0, 0.0},
        {"negative count", Section(3, Le32(-1)) + EndSection(), false, 0, 0.0},
        {"length beyond the file", Le32(3) + Le32(400) + Le32(1), false, 0, 0.0},
    };
    for (const Case& c : cases) {
        // The 11.0 point shows both outcomes: a sound read must drop it even when the record has
        // no points section, and a refused read must keep it.
        TPattern read = PatternOf(9, 3, {{At(0, 0), 11.0}});
        const TPattern before = read;
        TYieldScratch file(c.bytes);
        EXPECT_EQ(read.Read(file), c.sound) << c.name;
        if (c.sound) {
            EXPECT_EQ(read.GetPointCount(), c.points) << c.name;
            EXPECT_EQ(read.GetRateAt(At(13, 0)), c.rateAt1300) << c.name;
        } else {
            EXPECT_EQ(read, before) << c.name;
        }
    }
}

TEST(ControlPatternTest, ScheduleRecordRoundTripsAndRefusesOverCounts) {
    TSchedule schedule;
    schedule.SetPatternId(ToScheduleDay(Ttime(2016, 1, 2, 0, 0, 0)), 4);
    schedule.SetPatternId(ToScheduleDay(Ttime(2016, 12, 31, 0, 0, 0)), 1);
    const std::string bytes = Bytes(schedule);
    // Each entry is a day key and a pattern id. 31 December is 365 days after 1 January, since
    // 2016 has 366 days.
    EXPECT_EQ(bytes, Section(2, Le32(2) + Le32(k2016 + 86400) + Le32(4) +
                                    Le32(k2016 + 86400 * 365) + Le32(1)) +
                         EndSection());
    TSchedule read;
    // This entry must disappear, because reading section 2 replaces the schedule and does not
    // merge into it.
    read.SetPatternId(ToScheduleDay(Ttime(2016, 6, 6, 0, 0, 0)), 8);
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read, schedule);

    // Without section 2 the entries stay; an over-count changes nothing.
    TSchedule kept = schedule;
    TYieldScratch none(Section(5, Le32(1)) + EndSection());
    ASSERT_TRUE(kept.Read(none));
    EXPECT_EQ(kept, schedule);
    // The count says 1000 entries, but the section holds the 8 bytes of one. Read must refuse it
    // before touching the entries.
    TYieldScratch over(Section(2, Le32(1000) + Le32(k2016) + Le32(1)) + EndSection());
    EXPECT_FALSE(kept.Read(over));
    EXPECT_EQ(kept, schedule);
}

TEST(ControlPatternTest, ModelRecordRoundTripsIntoAFreshModel) {
    TPatternModel model;
    model.SetPatterns({model.GetPatternById(0), PatternOf(1, 0x0000FF, {{At(0, 0), 100.0},
                                                                        {At(11, 0), 40.0}}),
                       PatternOf(2, 0x00FF00, {{At(0, 0), 0.0}})});
    model.SetPatternIdOfDay(Ttime(2016, 4, 1, 0, 0, 0), 1);
    model.SetPatternIdOfDay(Ttime(2016, 4, 2, 0, 0, 0), 2);
    const std::string bytes = Bytes(model);

    TPatternModel fresh;
    // The list starts without id 0 and with a pattern the record lacks, so equality with the model
    // proves that the list was replaced.
    fresh.SetPatterns({PatternOf(77, 5, {})});
    TYieldScratch file(bytes);
    ASSERT_TRUE(fresh.Read(file));
    EXPECT_EQ(fresh, model);
    EXPECT_EQ(fresh.IndexOfId(77), 0); // the fresh model's own pattern is gone
    EXPECT_EQ(Bytes(fresh), bytes);

    // A record without its sections keeps both parts.
    TYieldScratch empty(EndSection());
    ASSERT_TRUE(fresh.Read(empty));
    EXPECT_EQ(fresh, model);
}

TEST(ControlPatternTest, ModelRecordRefusesMorePatternsThanAllowedOrHeld) {
    // One more than the limit, which counts the none pattern on top of kMaxPatterns. The records
    // are really there, so the refusal cannot come from missing bytes.
    std::string many = Le32(kMaxPatterns + 2);
    for (int i = 0; i < kMaxPatterns + 2; ++i) {
        many += EndSection();
    }
    // The model nests whole records: patterns in section 2 after their count, the schedule in
    // section 3. Damage inside a nested record must make the model's Read fail as well.
    const std::string cases[] = {
        Section(2, many) + EndSection(),
        Section(2, Le32(5) + EndSection()) + EndSection(),    // five said, one there
        Section(2, Le32(1) + Section(3, Le32(9))) + EndSection(), // a damaged pattern
        Section(3, Section(2, Le32(3))) + EndSection(),          // a damaged schedule
    };
    for (const std::string& bytes : cases) {
        TPatternModel model;
        model.SetPatternIdOfDay(Ttime(2016, 3, 3, 0, 0, 0), 0);
        const TPatternModel before = model;
        TYieldScratch file(bytes);
        EXPECT_FALSE(model.Read(file));
        EXPECT_EQ(model, before);
    }
    // The limit itself is allowed: the none pattern and 400 more.
    std::string full = Le32(kMaxPatterns + 1);
    // The loop includes kMaxPatterns, giving ids 0 to kMaxPatterns and so as many records as the
    // count above says.
    for (int i = 0; i <= kMaxPatterns; ++i) {
        full += Bytes(PatternOf(i, 0, {{At(0, 0), 50.0}}));
    }
    TPatternModel model;
    TYieldScratch file(Section(2, full) + EndSection());
    ASSERT_TRUE(model.Read(file));
    EXPECT_EQ(model.GetPatternCount(), kMaxPatterns + 1);
}

} // namespace

}  // namespace yield_controlpattern_test_file
