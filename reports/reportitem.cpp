/*
 * Turns report texts into numbers and back, and keeps the value texts of one report item with
 * their summaries. SetValues finds the maximum once, while sums and means are worked out from the
 * texts on each request. The no-value text is skipped in all of them.
 */
#include "reports/reportitem.h"

#include "core/numformat.h"
#include "core/numutil.h"

#include <charconv>
#include <cmath>

double ReportTextToNumber(const std::string& text) {
    return LeadingNumber(text);
}

std::string FormatReportValue(double value, int decimals) {
    if (value == kEmptyValue) {
        return kNoValueText;
    }
    const double rounded = RoundToDigits(value, decimals);
    // "%.*f" in the C locale (a negative precision counts as none given, six
    // places); to_chars writes exactly that, with no length limit.
    const int places = decimals < 0 ? 6 : decimals;
    // A double has at most 309 digits before the point, so 320 extra characters leave room for the
    // sign and the point, and the conversion cannot run out of space.
    std::string text(static_cast<size_t>(places) + 320, '\0');
    const auto res = std::to_chars(text.data(), text.data() + text.size(), rounded,
                                   std::chars_format::fixed, places);
    text.resize(static_cast<size_t>(res.ptr - text.data()));
    return text;
}

std::string FormatReportText(const std::string& text, int decimals) {
    return FormatReportValue(ReportTextToNumber(text), decimals);
}

// Missing values are stored too, so the index stays a report row: 3, ---, 7, 7 gives maximum 7 at
// row 2.
void Tchoitem::SetValues(const std::vector<std::string>& texts) {
    values_.clear();
    values_.reserve(texts.size());
    max_ = kEmptyValue;
    maxIndex_ = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        values_.push_back(texts[i]);
        if (texts[i] == kNoValueText) {
            continue;
        }
        const double v = ReportTextToNumber(texts[i]);
        if (v > max_) {
            max_ = v;
            maxIndex_ = static_cast<int32_t>(i);
        }
    }
}

std::string Tchoitem::GetText(int row) const {
    if (row < 0 || row >= GetCount()) {
        return {};
    }
    return values_[static_cast<size_t>(row)];
}

double Tchoitem::SumOver(double threshold) const {
    double sum = 0.0;
    for (const std::string& text : values_) {
        if (text == kNoValueText) {
            continue;
        }
        const double v = ReportTextToNumber(text);
        if (v > threshold) {
            sum += v;
        }
    }
    sum_ = sum;
    return sum;
}

// Sum and count use different tests. For 0.0004, 2 and 4 with threshold 0 the sum is 6.0004 but
// only two values count, giving 3.0002. The call to SumOver also replaces the kept sum.
double Tchoitem::MeanOver(double threshold) const {
    // Counted in thousandths; truncated in floating point so that large
    // values (a big plant's monthly energy) still count.
    const double limit = threshold * 1000.0;
    long n = 0;
    for (const std::string& text : values_) {
        if (text != kNoValueText && std::trunc(ReportTextToNumber(text) * 1000.0) > limit) {
            ++n;
        }
    }
    const double sum = SumOver(threshold);
    mean_ = n > 0 ? sum / static_cast<double>(n) : 0.0;
    return mean_;
}

double Tchoitem::GetSum() const {
    return SumOver(threshold_);
}

double Tchoitem::GetMean() const {
    return MeanOver(threshold_);
}

double Tchoitem::GetSumAbove(double threshold) const {
    return SumOver(threshold);
}

double Tchoitem::GetMeanAbove(double threshold) const {
    return MeanOver(threshold);
}

// Leaves the maximum at 0, as in a new item, whereas SetValues with an empty list leaves the
// empty-value number.
void Tchoitem::Clear() {
    values_.clear();
    max_ = 0.0;
    maxIndex_ = 0;
    sum_ = 0.0;
    mean_ = 0.0;
    threshold_ = 0.0;
    isText_ = false;
}

void TFieldConfig::Reset() {
    itemNo_ = -100;
    decimals_ = 0;
    summaryKind_ = 0;
    title_.clear();
    unit_.clear();
    inUse_ = true;
}

// The kinds are plain codes and cannot be tested as bits: 3 is the sum alone, not maximum with
// mean.
bool SummaryHasMax(int32_t kind) {
    return kind == 1 || kind == 4 || kind == 5 || kind == 7;
}

bool SummaryHasMean(int32_t kind) {
    return kind == 2 || kind == 4 || kind == 6 || kind == 7;
}

bool SummaryHasSum(int32_t kind) {
    return kind == 3 || kind == 5 || kind == 6 || kind == 7;
}
