#pragma once
// The glare check of a reflected-light locus run: which objects under check
// the light reflected by the PV arrays hits, and when. The reflected-light
// calculation reports every patch that lands on a checked object (AddHit);
// after each calculation day the run closes the day, which turns the day's hit
// times into hit intervals per object; the report lists them per day.

#include "shading/calctime.h"

#include <cstdint>
#include <string>
#include <vector>

class Tkage;

namespace Shadow {

// One hit interval of one target on one day.
struct TReflectionResult {
    std::string Name;
    Ttime Start;
    Ttime End;
    int Minutes = 0; // whole minutes from Start to End
};

// The results of one closed day, with the day they were closed for; a day
// whose reflected light could not be calculated is no day without impact.
struct TReflectionDay {
    TCalcTime Day;
    std::vector<TReflectionResult> Results;
    bool Calculated = true;
};

class TReflectionRecorder {
public:
    explicit TReflectionRecorder(const Tkage& document);
    TReflectionRecorder(const TReflectionRecorder&) = delete;
    TReflectionRecorder& operator=(const TReflectionRecorder&) = delete;

    // The kinds whose hits are recorded: buildings, houses, free shapes,
    // towers, polyhedra and trees.
    static bool IsTargetKind(int kind);

    // The document's objects with the reflection check on, as targets: houses,
    // buildings, towers, free shapes, polyhedra, trees, each kind in list
    // order. Objects added or renamed later are not matched.
    void CollectTargets();
    // A hit on the first target of the kind and name (names compared byte for
    // byte) at the document's model time; nothing without such a target.
    void AddHit(int kind, const std::string& name);
    // The hit times since the last close as a new day of results, kept with
    // the day: per target in collection order, hits further apart than the
    // day's interval start a new interval. The hit times are cleared.
    void CloseDay(const TCalcTime& day);
    // The reflected light of the day being gathered could not be calculated
    // (no picture to draw it on, no shadow calculation for the drawing): the
    // day closes as not calculated, and its report says so in place of "no
    // impact".
    void FailDay() { dayFailed_ = true; }

    // The report text (UTF-8): the header line, then per closed day one line
    // per result, or one "none" line, each ended by CR LF, and an empty line.
    std::string ReportText() const;
    // The report in the locale's code page, written to a temporary file that
    // then replaces the named one. A failure says that the file cannot be
    // written and why, and gives false; an existing file stays as it was.
    bool WriteReport(const std::string& fileName) const;

    std::size_t RecordCount() const { return records_.size(); }
    std::size_t DayCount() const { return days_.size(); }
    const TReflectionDay& Day(std::size_t index) const { return days_[index]; }
    const std::vector<TReflectionDay>& Days() const { return days_; }

private:
    struct TReflectionRecord {
        int Kind = 0;
        std::string Name;
        std::vector<int32_t> Times; // total seconds of the model time, in order reported
    };

    const Tkage& document_;
    std::vector<TReflectionRecord> records_;
    std::vector<TReflectionDay> days_;
    bool dayFailed_ = false;
};

} // namespace Shadow
