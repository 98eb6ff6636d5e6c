#pragma once
// Output-power control patterns: the control rate over one day (TPattern), the
// calendar saying which pattern holds on which day (TSchedule) and the list of
// patterns with its schedule (TPatternModel), with their tagged records.
//
// Keys lie on the leap year 2016 so that every calendar day has one: pattern
// times on 2016-01-01, schedule days at 00:00 of their day in 2016. A date of
// any year is looked up by its month, day, hour and minute only.

#include "core/binfile.h"
#include "core/color.h"
#include "core/ttime.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace PowerControl {

constexpr int32_t kReferenceYear = 2016;
// Patterns the editor allows besides the none pattern.
constexpr int32_t kMaxPatterns = 400;
constexpr TColor kNonePatternColor = 0xFFFFFF;
// The rate of a time no point covers: not curtailed.
constexpr double kFullRate = 100.0;

// 2016-01-01 with the hour and minute of the time, seconds 0.
Ttime ToPatternTime(const Ttime& time);
// 2016 with the month and day of the date, 00:00:00.
Ttime ToScheduleDay(const Ttime& date);
// The pattern key of a time of day.
Ttime PatternTimeOf(int32_t hour, int32_t minute);

using TPatternPoint = std::pair<Ttime, double>;

// Rate in per cent of the controlled capacity from each point's time of day
// until the next point.
class TPattern : public std::map<Ttime, double> {
public:
    int32_t Id = 0; // 0: the none pattern
    TColor Color = 0;

    // One point: 00:00 with 100.
    TPattern();

    void SetRate(const Ttime& key, double rate);
    // The rate of the last point at or before the key; 100 when no point is
    // (a pattern read without its 00:00 point), so no limit turns negative.
    double GetRateAt(const Ttime& key) const;
    // The rate of the point exactly at the key; -1 when there is none.
    double GetRate(const Ttime& key) const;
    int RemoveRate(const Ttime& key);
    int GetPointCount() const { return static_cast<int>(size()); }
    // Appends every point, then sorts the whole vector by time.
    void GetPoints(std::vector<TPatternPoint>& points) const;

    // The record: 2 Id, 3 the points, 4 the colour, end. Returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // Replaces the points (a record without points leaves none) and what the
    // record holds. False, nothing changed, for a damaged record: a bad
    // length or a point count beyond its section.
    bool Read(HBINFILE file);

    bool operator==(const TPattern& other) const;
};

// Pattern id per schedule day; a day without an entry has id 0.
class TSchedule : public std::map<Ttime, int32_t> {
public:
    int32_t GetPatternId(const Ttime& day) const;
    void SetPatternId(const Ttime& day, int32_t id);
    int RemoveDay(const Ttime& day);
    void Clear() { clear(); }

    // The record: 2 the entries, end.
    int32_t Write(HBINFILE file) const;
    // The entries are replaced only by a section 2. False, nothing changed,
    // for a damaged record.
    bool Read(HBINFILE file);

    bool operator==(const TSchedule& other) const;
};

class TPatternModel {
public:
    // The none pattern (id 0, white, 00:00 = 100) and an empty schedule.
    TPatternModel();

    // Every Ttime may carry any year.
    int32_t GetPatternIdOfDay(const Ttime& date) const;
    void SetPatternIdOfDay(const Ttime& date, int32_t id);
    TColor GetColorOfDay(const Ttime& date) const;
    // Per cent: the step lookup of the day's pattern at the time of day.
    double GetRateAt(const Ttime& time) const;
    void ClearSchedule() { schedule_.Clear(); }

    // The first pattern with the id; 0 (the none pattern) when none has it.
    int IndexOfId(int32_t id) const;
    // 0 for an index outside the list.
    int32_t GetIdAt(int index) const;
    int GetPatternCount() const { return static_cast<int>(patterns_.size()); }
    TPattern GetPatternById(int32_t id) const;
    void GetPatterns(std::vector<TPattern>& patterns) const;
    // An empty list gets the none pattern back: index 0 always exists.
    void SetPatterns(const std::vector<TPattern>& patterns);
    const TSchedule& GetSchedule() const { return schedule_; }
    void SetSchedule(const TSchedule& schedule) { schedule_ = schedule; }
    // Removes the 2016 days scheduled with an id no pattern has.
    void RemoveUnusedDays();

    // The record: 2 the patterns, 3 the schedule, end.
    int32_t Write(HBINFILE file) const;
    // A record without section 2 keeps the patterns, one without 3 the
    // schedule. False, nothing changed, for a damaged record: a bad length,
    // more patterns than the editor allows or than the section can hold.
    bool Read(HBINFILE file);

    bool operator==(const TPatternModel& other) const = default;

private:
    static void CopyPatterns(const std::vector<TPattern>& from, std::vector<TPattern>& to);
    const TPattern& PatternOfDay(const Ttime& date) const;

    std::vector<TPattern> patterns_;
    TSchedule schedule_;
};

// The step line of a pattern for a chart of one day: the bottom axis runs
// from 00:00 to 23:59; every half hour from 00:00 to 23:30 gets the rate
// before and the rate from that moment, so a point between two half hours
// shows at the next half hour.
struct TPatternChart {
    Ttime axisStart;
    Ttime axisEnd;
    std::vector<TPatternPoint> points;
};
void DrawPatternChart(const TPattern& pattern, TPatternChart& chart);

} // namespace PowerControl
