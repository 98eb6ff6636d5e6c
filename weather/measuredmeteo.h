#pragma once
// Measured weather of a user CSV file: rows of year, month, day, hour,
// minute, irradiance and air temperature in strictly ascending time. Lines
// that begin with '#' are comments; reading ends at the first empty line.
// The irradiance is stored as read, as plane-of-array (kind 0) or horizontal
// (kind 1) irradiance.

#include "core/ttime.h"

#include <string>
#include <vector>

class TMeasuredMeteo {
public:
    struct TRecord {
        Ttime time;
        double planeOfArray = 0;
        double horizontal = 0;
        double airTemperature = 0;
    };

    enum : int {
        LoadOk = 0,
        LoadCannotRead = 1, // the records are kept
        LoadBadRow = 2,     // the records are cleared
    };

    TMeasuredMeteo() = default;

    const std::vector<TRecord>& GetRecords() const { return records; }
    int GetKind() const { return kind; }
    // A new kind empties the records: they were read for the other kind.
    void SetKind(int newKind);

    // Every cell holds exactly one number (blanks before it allowed); year
    // 1970..2037, month 1..12, day 1..the month's length, hour 0..24, minute
    // 0..60 (hour 24 and minute 60 roll into the next day and hour).
    int LoadFromFile(const std::string& path);

    // The first record of the date, or the number of records when it has none.
    int IndexOfDay(int year, int month, int day) const;
    bool CoversDay(int year, int month, int day) const;
    bool CoversMonth(int year, int month) const;
    // At least two records from start on, the first less than an hour after
    // start, no gap over an hour, the last at most an hour before end.
    bool CoversPeriod(const Ttime& start, const Ttime& end) const;

    static bool TimeLess(const TRecord& a, const TRecord& b) {
        return a.time.GetTotalSeconds() < b.time.GetTotalSeconds();
    }
    static bool IsCommentCell(const std::string& cell) { return !cell.empty() && cell[0] == '#'; }

private:
    int kind = 0;
    std::vector<TRecord> records;
};
