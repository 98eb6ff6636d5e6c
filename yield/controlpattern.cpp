/*
 * Answers which control rate holds at a given moment and stores the data behind that answer.
 * TPatternModel reduces a date to its 2016 key, looks up the pattern id in the schedule, finds the
 * pattern with that id and asks it for the rate at the time of day. The fallback for an unknown id
 * is index 0, so the pattern list must never become empty; the constructor, SetPatterns and Read
 * each see to that. The model's record nests the records of its patterns and its schedule, and
 * each Read fills a copy first.
 */
#include "yield/controlpattern.h"

#include "core/recordread.h"
#include "core/sections.h"

#include <algorithm>

namespace PowerControl {

namespace {

// These sizes bound a stored count by the bytes left before anything is read, so they must match
// what the Write methods put out per entry.
constexpr int32_t kPointBytes = 12;     // int32 key, float64 rate
constexpr int32_t kDayBytes = 8;        // int32 key, int32 id
constexpr int32_t kMinRecordBytes = 8;  // the end section alone
constexpr int32_t kHalfHourSeconds = 1800;

// Compares the second counts, the same number the records store for a key.
bool SameTime(const Ttime& a, const Ttime& b) {
    return a.GetTotalSeconds() == b.GetTotalSeconds();
}

} // namespace

Ttime ToPatternTime(const Ttime& time) {
    return PatternTimeOf(time.GetHour(), time.GetMinute());
}

Ttime ToScheduleDay(const Ttime& date) {
    return Ttime(kReferenceYear, date.GetMonth(), date.GetDay(), 0, 0, 0);
}

Ttime PatternTimeOf(int32_t hour, int32_t minute) {
    return Ttime(kReferenceYear, 1, 1, hour, minute, 0);
}

// ---- TPattern ----

TPattern::TPattern() {
    SetRate(PatternTimeOf(0, 0), kFullRate);
}

void TPattern::SetRate(const Ttime& key, double rate) {
    insert_or_assign(key, rate);
}

double TPattern::GetRateAt(const Ttime& key) const {
    // upper_bound finds the first point after the key, so the one before it is in force. With
    // points at 00:00, 10:00 and 12:00, the key 11:59 finds 12:00 and steps back to 10:00; the key
    // 10:00 itself also gets the 10:00 point.
    auto it = upper_bound(key);
    if (it == begin()) {
        return kFullRate;
    }
    return std::prev(it)->second;
}

double TPattern::GetRate(const Ttime& key) const {
    auto it = find(key);
    return it == end() ? -1.0 : it->second;
}

int TPattern::RemoveRate(const Ttime& key) {
    return static_cast<int>(erase(key));
}

void TPattern::GetPoints(std::vector<TPatternPoint>& points) const {
    for (const auto& [key, rate] : *this) {
        points.emplace_back(key, rate);
    }
    // The vector may already hold points from the caller. The stable sort keeps those ahead of the
    // new ones where times are equal.
    std::stable_sort(points.begin(), points.end(),
                     [](const TPatternPoint& a, const TPatternPoint& b) { return a.first < b.first; });
}

int32_t TPattern::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, Id);
    record.Next(3);
    BinWriteInt(file, static_cast<int32_t>(size()));
    for (const auto& [key, rate] : *this) {
        BinWriteInt(file, key.GetTotalSeconds());
        BinWriteDouble(file, rate);
    }
    record.Next(4);
    BinWriteInt(file, static_cast<int32_t>(Color));
    return record.End() - begin;
}

bool TPattern::Read(HBINFILE file) {
    TPattern read = *this;
    // The copy keeps Id and Color as defaults but drops the points, including the 00:00 point
    // every new pattern starts with.
    read.clear();
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            read.Id = BinReadIntOr(f, read.Id);
            return true;
        case 3: {
            const int32_t count = BinReadIntOr(f, 0);
            // With 30 bytes left, 30 / 12 = 2 points fit, so a count of 3 is refused before the
            // loop starts.
            if (count < 0 || count > BinRemaining(f) / kPointBytes) {
                return false;
            }
            for (int32_t i = 0; i < count; ++i) {
                // The key is read in a statement of its own because the order in which call
                // arguments are evaluated is not fixed. A key stored twice keeps the later rate.
                const Ttime key(BinReadInt(f));
                read.SetRate(key, BinReadDouble(f));
            }
            return true;
        }
        case 4:
            read.Color = static_cast<TColor>(BinReadIntOr(f, static_cast<int32_t>(read.Color)));
            return true;
        default:
            return true;
        }
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool TPattern::operator==(const TPattern& other) const {
    // The four-iterator form of std::equal also compares the lengths, so a pattern with extra
    // points is unequal. Rates must match exactly, without a tolerance.
    return Id == other.Id && Color == other.Color &&
           std::equal(begin(), end(), other.begin(), other.end(),
                      [](const auto& a, const auto& b) {
                          return SameTime(a.first, b.first) && a.second == b.second;
                      });
}

// ---- TSchedule ----

int32_t TSchedule::GetPatternId(const Ttime& day) const {
    auto it = find(day);
    // A missing day gives 0, the id of the none pattern, and unlike operator[] the lookup adds no
    // entry.
    return it == end() ? 0 : it->second;
}

void TSchedule::SetPatternId(const Ttime& day, int32_t id) {
    insert_or_assign(day, id);
}

int TSchedule::RemoveDay(const Ttime& day) {
    return static_cast<int>(erase(day));
}

int32_t TSchedule::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, static_cast<int32_t>(size()));
    for (const auto& [day, id] : *this) {
        BinWriteInt(file, day.GetTotalSeconds());
        BinWriteInt(file, id);
    }
    return record.End() - begin;
}

bool TSchedule::Read(HBINFILE file) {
    TSchedule read = *this;
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE f, int32_t tag, int32_t) {
        if (tag != 2) {
            return true;
        }
        const int32_t count = BinReadIntOr(f, 0);
        if (count < 0 || count > BinRemaining(f) / kDayBytes) {
            return false;
        }
        // Clearing waits until the count has passed, and happens only here, so a record without
        // this section keeps the entries.
        read.clear();
        for (int32_t i = 0; i < count; ++i) {
            const Ttime day(BinReadInt(f));
            read.SetPatternId(day, BinReadInt(f));
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool TSchedule::operator==(const TSchedule& other) const {
    return std::equal(begin(), end(), other.begin(), other.end(),
                      [](const auto& a, const auto& b) {
                          return SameTime(a.first, b.first) && a.second == b.second;
                      });
}

// ---- TPatternModel ----

TPatternModel::TPatternModel() {
    // The TPattern constructor has already set the 00:00 point with the full rate, so only the id
    // and the colour remain to be set.
    TPattern none;
    none.Id = 0;
    none.Color = kNonePatternColor;
    patterns_.push_back(std::move(none));
}

int32_t TPatternModel::GetPatternIdOfDay(const Ttime& date) const {
    return schedule_.GetPatternId(ToScheduleDay(date));
}

void TPatternModel::SetPatternIdOfDay(const Ttime& date, int32_t id) {
    schedule_.SetPatternId(ToScheduleDay(date), id);
}

const TPattern& TPatternModel::PatternOfDay(const Ttime& date) const {
    // IndexOfId returns a valid index for an unknown id too, as long as patterns_ holds at least
    // one entry.
    return patterns_[static_cast<std::size_t>(IndexOfId(GetPatternIdOfDay(date)))];
}

TColor TPatternModel::GetColorOfDay(const Ttime& date) const {
    return PatternOfDay(date).Color;
}

double TPatternModel::GetRateAt(const Ttime& time) const {
    // The time is used twice: 2023-07-15 10:20:30 selects the schedule key 2016-07-15 and then the
    // point key 2016-01-01 10:20:00.
    return PatternOfDay(time).GetRateAt(ToPatternTime(time));
}

int TPatternModel::IndexOfId(int32_t id) const {
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        if (patterns_[i].Id == id) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int32_t TPatternModel::GetIdAt(int index) const {
    if (index < 0 || index >= GetPatternCount()) {
        return 0;
    }
    return patterns_[static_cast<std::size_t>(index)].Id;
}

TPattern TPatternModel::GetPatternById(int32_t id) const {
    return patterns_[static_cast<std::size_t>(IndexOfId(id))];
}

void TPatternModel::CopyPatterns(const std::vector<TPattern>& from, std::vector<TPattern>& to) {
    // The target is emptied first, so both arguments must be different vectors.
    to.clear();
    to.insert(to.end(), from.begin(), from.end());
}

void TPatternModel::GetPatterns(std::vector<TPattern>& patterns) const {
    CopyPatterns(patterns_, patterns);
}

void TPatternModel::SetPatterns(const std::vector<TPattern>& patterns) {
    // An empty list resets the whole model, schedule included, while any other list leaves the
    // schedule as it is.
    if (patterns.empty()) {
        *this = TPatternModel();
        return;
    }
    CopyPatterns(patterns, patterns_);
}

void TPatternModel::RemoveUnusedDays() {
    Ttime day = ToScheduleDay(Ttime(kReferenceYear, 1, 1, 0, 0, 0));
    const Ttime last(kReferenceYear, 12, 31, 0, 0, 0);
    while (day <= last) {
        const int32_t id = schedule_.GetPatternId(day);
        // Days marked -1 are kept although no pattern need have that id. A day without an entry
        // reads as 0, and removing it would change nothing.
        if (id != -1 && !std::any_of(patterns_.begin(), patterns_.end(),
                                     [id](const TPattern& p) { return p.Id == id; })) {
            schedule_.RemoveDay(day);
        }
        // The walk relies on SetDay carrying a day past the month's end into the next month, as 32
        // January into 1 February.
        day.SetDay(day.GetDay() + 1);
    }
}

int32_t TPatternModel::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, static_cast<int32_t>(patterns_.size()));
    for (const TPattern& pattern : patterns_) {
        pattern.Write(file);
    }
    record.Next(3);
    schedule_.Write(file);
    return record.End() - begin;
}

bool TPatternModel::Read(HBINFILE file) {
    TPatternModel read = *this;
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case 2: {
            const int32_t count = BinReadIntOr(f, 0);
            // The extra one leaves room for the none pattern beside the 400 of the editor. The
            // second bound holds because even an empty nested record takes 8 bytes.
            if (count < 0 || count > kMaxPatterns + 1 ||
                count > BinRemaining(f) / kMinRecordBytes) {
                return false;
            }
            read.patterns_.clear();
            for (int32_t i = 0; i < count; ++i) {
                // Each record is read into a new pattern, so sections it lacks leave the
                // constructor's values and nothing carries over from the pattern before.
                TPattern pattern;
                if (!pattern.Read(f)) {
                    return false;
                }
                read.patterns_.push_back(std::move(pattern));
            }
            // A stored count of 0 gets the none pattern back, which keeps index 0 valid for the
            // lookups.
            if (read.patterns_.empty()) {
                read.patterns_ = TPatternModel().patterns_;
            }
            return true;
        }
        case 3:
            return read.schedule_.Read(f);
        default:
            return true;
        }
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = std::move(read);
    return true;
}

// ---- chart ----

void DrawPatternChart(const TPattern& pattern, TPatternChart& chart) {
    chart.points.clear();
    chart.axisStart = PatternTimeOf(0, 0);
    chart.axisEnd = PatternTimeOf(23, 59);
    Ttime t = chart.axisStart;
    double v = pattern.GetRateAt(t);
    while (t <= chart.axisEnd) {
        // The old rate and then the new one at the same moment draw a vertical edge. With 100 from
        // 00:00 and 50 from 10:10, 10:00 still gets 100 twice, and 10:30 gets 100 and then 50.
        chart.points.emplace_back(t, v);
        const double r = pattern.GetRateAt(t);
        // A negative rate adds no second point, and the line goes on at the last rate kept in v.
        if (r >= 0.0) {
            v = r;
            chart.points.emplace_back(t, v);
        }
        // The last step drawn is 23:30; the next one lies past 23:59 and ends the loop.
        t = Ttime(t.GetTotalSeconds() + kHalfHourSeconds);
    }
}

} // namespace PowerControl
