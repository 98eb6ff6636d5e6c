/*
 * Reads time-stamped measurements from a CSV file into a list sorted by time and tells which days,
 * months or periods the list covers. LoadFromFile refuses a row that is not later than the one
 * before, and the binary searches in IndexOfDay and CoversPeriod depend on that order. CoversDay
 * and CoversMonth only work out both ends and leave the test to CoversPeriod. The kind decides at
 * loading where the irradiance goes, so SetKind has to come before LoadFromFile.
 */
#include "weather/measuredmeteo.h"

#include "core/csv.h"
#include "core/numformat.h"
#include "platform/files.h"

#include <algorithm>

namespace {

constexpr int32_t kHour = 3600;

std::size_t SkipBlanks(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    return i;
}

// The whole cell is one integer after optional blanks.
bool CellInt(const std::string& cell, int32_t& value) {
    std::size_t i = SkipBlanks(cell);
    const bool negative = i < cell.size() && cell[i] == '-';
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) {
        ++i;
    }
    const std::size_t first = i;
    int64_t v = 0;
    // Ten digits at most keep v far inside int64_t; an eleventh stops the loop before the end of
    // the cell and fails below. 2147483648 gets through here and is refused by the int32_t range
    // test.
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9' && i - first < 10) {
        v = v * 10 + (cell[i] - '0');
        ++i;
    }
    if (i == first || i != cell.size()) {
        return false;
    }
    v = negative ? -v : v;
    if (v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}

bool CellDouble(const std::string& cell, double& value) {
    const std::size_t n = ReadNumberPrefix(cell, value);
    return n > 0 && n == cell.size();
}

// The time of day is cleared so that the result is the first second of the date, which the
// searches use as their lower bound.
Ttime DateAt(int32_t year, int32_t month, int32_t day) {
    Ttime t;
    t.SetYear(year);
    t.SetMonth(month);
    t.SetDay(day);
    t.SetHour(0);
    t.SetMinute(0);
    t.SetSecond(0);
    return t;
}

} // namespace

void TMeasuredMeteo::SetKind(int newKind) {
    if (newKind == kind) {
        return;
    }
    kind = newKind;
    records.clear();
}

int TMeasuredMeteo::LoadFromFile(const std::string& path) {
    TCsv csv;
    if (!csv.LoadFromFile(Platform::Files::NativePath(path))) {
        return LoadCannotRead;
    }
    // Cleared only once the file could be read. Rows collect in a separate list, so a bad row
    // leaves the records empty and not half filled.
    records.clear();
    std::vector<TRecord> read;
    read.reserve(static_cast<std::size_t>(csv.GetRowCount()));
    for (int row = 0; row < csv.GetRowCount(); ++row) {
        const int cells = csv.GetColCount(row);
        // Tested before the cell count, because a comment may have fewer than seven cells.
        if (cells >= 1 && IsCommentCell(csv.GetCell(0, row))) {
            continue;
        }
        if (cells < 7) {
            return LoadBadRow;
        }
        int32_t f[5];
        for (int c = 0; c < 5; ++c) {
            if (!CellInt(csv.GetCell(c, row), f[c])) {
                return LoadBadRow;
            }
        }
        // In the test below the month is checked before DaysInMonth is called with it.
        const auto [year, month, day, hour, minute] = f;
        // Day 0 and years after 2037 used to pass and be dated by whatever the
        // date type kept; a date it cannot hold is a broken row.
        if (year < 1970 || year > 2037 || month < 1 || month > 12 || day < 1 ||
            day > Ttime::DaysInMonth(year, month) || hour < 0 || hour > 24 || minute < 0 ||
            minute > 60) {
            return LoadBadRow;
        }
        double irradiance = 0;
        double temperature = 0;
        if (!CellDouble(csv.GetCell(5, row), irradiance) ||
            !CellDouble(csv.GetCell(6, row), temperature)) {
            return LoadBadRow;
        }
        TRecord r;
        r.time = DateAt(year, month, day);
        // Compared before the hour is set: hour 24 moves the time to the next day, and a valid row
        // would then fail here.
        if (r.time.GetYear() != year || r.time.GetMonth() != month || r.time.GetDay() != day) {
            return LoadBadRow; // beyond the last day the date type holds
        }
        r.time.SetHour(hour);
        r.time.SetMinute(minute);
        // With a kind other than 0 or 1 both irradiances stay 0.
        r.planeOfArray = kind == 0 ? irradiance : 0;
        r.horizontal = kind == 1 ? irradiance : 0;
        r.airTemperature = temperature;
        // Times are compared after rolling over, so 24:00 on 1 January followed by 00:00 on 2
        // January is a duplicate and refuses the file.
        if (!read.empty() && !TimeLess(read.back(), r)) {
            return LoadBadRow;
        }
        read.push_back(r);
    }
    records = std::move(read);
    return LoadOk;
}

int TMeasuredMeteo::IndexOfDay(int year, int month, int day) const {
    TRecord key;
    key.time = DateAt(year, month, day);
    // Finds the first record at or after midnight, which may belong to a later date; hence the
    // comparison of the date that follows.
    const auto it = std::lower_bound(records.begin(), records.end(), key, TimeLess);
    if (it != records.end() && it->time.GetYear() == year && it->time.GetMonth() == month &&
        it->time.GetDay() == day) {
        return static_cast<int>(it - records.begin());
    }
    return static_cast<int>(records.size());
}

bool TMeasuredMeteo::CoversDay(int year, int month, int day) const {
    const Ttime start = DateAt(year, month, day);
    Ttime end = start;
    // On the last day of a month this relies on SetDay carrying the extra day into the next month,
    // as CoversMonth relies on SetMonth carrying month 13 into the next year.
    end.SetDay(day + 1);
    return CoversPeriod(start, end);
}

bool TMeasuredMeteo::CoversMonth(int year, int month) const {
    const Ttime start = DateAt(year, month, 1);
    Ttime end = start;
    end.SetMonth(month + 1);
    return CoversPeriod(start, end);
}

bool TMeasuredMeteo::CoversPeriod(const Ttime& start, const Ttime& end) const {
    if (records.empty()) {
        return false;
    }
    TRecord s;
    s.time = start;
    TRecord e;
    e.time = end;
    const auto first = std::lower_bound(records.begin(), records.end(), s, TimeLess);
    if (first == records.end()) {
        return false;
    }
    // upper_bound keeps a record that falls exactly on end inside the period.
    const auto afterLast = std::upper_bound(records.begin(), records.end(), e, TimeLess);
    if (afterLast - first < 2) {
        return false;
    }
    const auto last = afterLast - 1;
    // For a day, hourly records from 00:00 to 23:00 pass, as the last lies exactly 3600 s before
    // end. Records from 01:00 to 24:00 fail here, as the first is 3600 s late.
    if (first->time.GetTotalSeconds() - start.GetTotalSeconds() >= kHour) {
        return false;
    }
    for (auto it = first; it != last; ++it) {
        if ((it + 1)->time.GetTotalSeconds() - it->time.GetTotalSeconds() > kHour) {
            return false;
        }
    }
    return end.GetTotalSeconds() - last->time.GetTotalSeconds() <= kHour;
}
