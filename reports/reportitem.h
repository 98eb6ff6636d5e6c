#pragma once
// The two records a report table keeps its data in: the report item (one value
// text per report row for one item number, with its maximum, sum and mean) and
// the column setting (which item a table column shows, with its headings,
// decimals and summary kind), and the formatting of report numbers.

#include <cstdint>
#include <string>
#include <vector>

// The text of a cell that has no data.
inline constexpr const char* kNoValueText = "---";
// The maximum of an item that found no data; formatting turns exactly this
// number into the no-value text.
inline constexpr double kEmptyValue = -3.3e38;

// The number a report value text stands for: its leading decimal number in the
// C locale, 0 when it does not start with one.
double ReportTextToNumber(const std::string& text);

// The no-value text for exactly the empty-value number; otherwise the value
// rounded half away from zero to decimals places and written in fixed-point
// notation with a point, whatever the locale.
std::string FormatReportValue(double value, int decimals);
// FormatReportValue of the text's leading number.
std::string FormatReportText(const std::string& text, int decimals);

class Tchoitem {
public:
    // Replaces the values and records the largest value and its row (the
    // first of equal values); without numeric texts the maximum is the
    // empty-value number at row 0.
    void SetValues(const std::vector<std::string>& texts);
    const std::vector<std::string>& GetValues() const { return values_; }
    int GetCount() const { return static_cast<int>(values_.size()); }
    // The empty text for a row outside the values.
    std::string GetText(int row) const;

    double GetMax() const { return max_; }
    int32_t GetMaxIndex() const { return maxIndex_; }

    // Sum of the values strictly above the item's threshold (0: positive
    // values only). Kept in the item and returned.
    double GetSum() const;
    // The sum divided by the number of values above the threshold, counted by
    // thousandths: a value above it by less than 0.001 adds to the sum but not
    // to the count. 0 when none counts. Kept in the item and returned.
    double GetMean() const;
    // The same with another threshold for this call only.
    double GetSumAbove(double threshold) const;
    double GetMeanAbove(double threshold) const;

    bool IsText() const { return isText_; }
    void SetText(bool isText) { isText_ = isText; }

    void Clear();

private:
    double SumOver(double threshold) const;
    double MeanOver(double threshold) const;

    std::vector<std::string> values_;
    double max_ = 0.0;
    int32_t maxIndex_ = 0;
    // The last results of GetSum and GetMean (reads of a const item keep them too).
    mutable double sum_ = 0.0;
    mutable double mean_ = 0.0;
    double threshold_ = 0.0;
    bool isText_ = false;
};

class TFieldConfig {
public:
    TFieldConfig() { Reset(); }

    // Item -100 (none), decimals 0, no summary, empty headings, in use; the
    // instantaneous-value name stays.
    void Reset();

    int32_t GetItemNo() const { return itemNo_; }
    void SetItemNo(int32_t itemNo) { itemNo_ = itemNo; }
    int32_t GetDecimals() const { return decimals_; }
    void SetDecimals(int32_t decimals) { decimals_ = decimals; }
    // 0 none, 1 maximum, 2 mean, 3 sum, 4 maximum and mean, 5 maximum and sum,
    // 6 mean and sum, 7 all three; the row of the maximum goes with the maximum.
    int32_t GetSummaryKind() const { return summaryKind_; }
    void SetSummaryKind(int32_t kind) { summaryKind_ = kind; }
    // The item's name in per-time-step output.
    std::string GetInstName() const { return instName_; }
    void SetInstName(const std::string& name) { instName_ = name; }
    std::string GetTitle() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    std::string GetUnit() const { return unit_; }
    void SetUnit(const std::string& unit) { unit_ = unit; }
    // A column not in use is removed by the next column edit of its report.
    bool IsInUse() const { return inUse_; }
    void SetInUse(bool inUse) { inUse_ = inUse; }

    bool operator==(const TFieldConfig&) const = default;

private:
    int32_t itemNo_ = -100;
    int32_t decimals_ = 0;
    int32_t summaryKind_ = 0;
    std::string instName_;
    std::string title_;
    std::string unit_;
    bool inUse_ = true;
};

// Which summaries a summary kind asks for.
bool SummaryHasMax(int32_t kind);
bool SummaryHasMean(int32_t kind);
bool SummaryHasSum(int32_t kind);
