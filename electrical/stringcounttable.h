#pragma once
// The module-count table of the series/parallel dialogs, apart from the
// window: one list per inverter, one entry per string, each entry the
// modules in series of that string. The dialogs edit a copy and hand it
// back on OK; this class holds the copy and the rules of its cells.

#include <string>
#include <vector>

using TStringCounts = std::vector<std::vector<int>>;

class TStringCountTable {
public:
    // How a cleared cell commits: the wizard's dialog makes it 0, the
    // detail window puts the previous text back.
    enum class TEmptyRule { Zero, Restore };

    TStringCountTable(const TStringCounts& counts, int stringCount, int maxSeries,
                      int targetModules, TEmptyRule emptyRule);

    int InverterCount() const { return static_cast<int>(counts_.size()); }
    int StringCount() const { return stringCount_; }
    int MaxSeries() const { return maxSeries_; }
    const TStringCounts& Counts() const { return counts_; }
    // The entry of a string; 0 where the table has none.
    int Entry(int inverter, int string) const;
    // Writes an entry; nothing where the table has none.
    void SetEntry(int inverter, int string, int value);

    // Strings above 0, the largest entry (at least 0), the sum of the entries.
    int ParallelCount(int inverter) const;
    int SeriesCount(int inverter) const;
    int InverterSum(int inverter) const;
    int Sum() const;
    // Target minus sum: positive when modules are short.
    int Shortfall() const;

    // A whole number in 0..maximum, else false.
    bool ParseCell(const std::string& text, int& value) const;
    // The text a committed cell shows, its entry set from it. restore is the
    // cell's text as last committed.
    std::string Commit(int inverter, int string, const std::string& text,
                       const std::string& restore);
    // After a paste: every bad cell shows "0"; the entry takes what it shows.
    std::string Revalidate(int inverter, int string, const std::string& text);
    // The value of text being typed, for the live totals: empty is 0, any
    // whole number counts (no range check); false for other text.
    static bool ParseTyped(const std::string& text, int& value);
    // Every entry becomes the maximum series count.
    void Reset();

private:
    TStringCounts counts_;
    int stringCount_;
    int maxSeries_;
    int target_;
    TEmptyRule emptyRule_;
};

// "<n> <Defi>" when modules are short, "<n> <Over>" when there are too many,
// empty when the sum meets the target; n with thousands separators when grouped.
std::string StringCountCaution(int shortfall, bool grouped);
