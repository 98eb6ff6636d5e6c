/*
 * Holds the editable copy of the module counts and decides what a cell's text does to it. Commit
 * and Revalidate parse the text, write the entry through SetEntry and return the text the cell has
 * to show, so the caller must put that result back into the cell. The totals are computed from the
 * entries on each call, and Shortfall compares them with the target for the wording in
 * StringCountCaution.
 */
#include "electrical/stringcounttable.h"

#include "core/numformat.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

// Optional sign and digits only, within int.
bool ParseWhole(const std::string& text, int& value) {
    if (text.empty()) {
        return false;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
    if (*first == '+') {
        ++first;
    }
    int v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    // The whole text has to be used up, so "12a" and " 12" fail, as does a number too large for
    // int. On failure value keeps what it held.
    if (ec != std::errc() || end != last || first == last) {
        return false;
    }
    value = v;
    return true;
}

} // namespace

TStringCountTable::TStringCountTable(const TStringCounts& counts, int stringCount, int maxSeries,
                                     int targetModules, TEmptyRule emptyRule)
    : counts_(counts), stringCount_(stringCount), maxSeries_(maxSeries), target_(targetModules),
      emptyRule_(emptyRule) {}

int TStringCountTable::Entry(int inverter, int string) const {
    // The bound is the length of this inverter's own list, not stringCount_, so lists of different
    // lengths are handled.
    if (inverter < 0 || inverter >= InverterCount() || string < 0 ||
        string >= static_cast<int>(counts_[static_cast<std::size_t>(inverter)].size())) {
        return 0;
    }
    return counts_[static_cast<std::size_t>(inverter)][static_cast<std::size_t>(string)];
}

void TStringCountTable::SetEntry(int inverter, int string, int value) {
    if (inverter < 0 || inverter >= InverterCount() || string < 0 ||
        string >= static_cast<int>(counts_[static_cast<std::size_t>(inverter)].size())) {
        return;
    }
    counts_[static_cast<std::size_t>(inverter)][static_cast<std::size_t>(string)] = value;
}

int TStringCountTable::ParallelCount(int inverter) const {
    if (inverter < 0 || inverter >= InverterCount()) {
        return 0;
    }
    const auto& s = counts_[static_cast<std::size_t>(inverter)];
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](int n) { return n > 0; }));
}

int TStringCountTable::SeriesCount(int inverter) const {
    if (inverter < 0 || inverter >= InverterCount()) {
        return 0;
    }
    // Starting from 0 gives 0 for an inverter without strings.
    int most = 0;
    for (int n : counts_[static_cast<std::size_t>(inverter)]) {
        most = std::max(most, n);
    }
    return most;
}

int TStringCountTable::InverterSum(int inverter) const {
    if (inverter < 0 || inverter >= InverterCount()) {
        return 0;
    }
    long long sum = 0;
    for (int n : counts_[static_cast<std::size_t>(inverter)]) {
        sum += n;
    }
    // The sum runs in long long and is clamped at the end, so large entries end at the limit of
    // int instead of overflowing.
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int TStringCountTable::Sum() const {
    long long sum = 0;
    for (int i = 0; i < InverterCount(); ++i) {
        sum += InverterSum(i);
    }
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int TStringCountTable::Shortfall() const {
    const long long d = static_cast<long long>(target_) - Sum();
    // The lower limit is -INT32_MAX rather than INT32_MIN, because StringCountCaution negates the
    // value and INT32_MIN has no positive counterpart in int.
    return static_cast<int>(std::clamp<long long>(d, -INT32_MAX, INT32_MAX));
}

bool TStringCountTable::ParseCell(const std::string& text, int& value) const {
    int v = 0;
    if (!ParseWhole(text, v) || v < 0 || v > maxSeries_) {
        return false;
    }
    value = v;
    return true;
}

bool TStringCountTable::ParseTyped(const std::string& text, int& value) {
    // Differs from ParseCell in that empty text counts as 0, and negative numbers or numbers above
    // the maximum pass.
    if (text.empty()) {
        value = 0;
        return true;
    }
    return ParseWhole(text, value);
}

std::string TStringCountTable::Commit(int inverter, int string, const std::string& text,
                                      const std::string& restore) {
    // Unchanged text returns at once without writing the entry.
    if (text == restore) {
        return text;
    }
    std::string shown;
    int value = 0;
    if (text.empty() && emptyRule_ == TEmptyRule::Zero) {
        shown = "0";
        value = 0;
    } else if (ParseCell(text, value)) {
        // The number is written out anew, so "007" comes back as "7".
        shown = std::to_string(value);
    } else {
        // Rejected: the cell shows what it held; the entry stays as it was.
        if (emptyRule_ == TEmptyRule::Zero) {
            int previous = 0;
            // Under the Zero rule the entry is set again from the restore text, so that cell and
            // entry agree even if SetEntry changed the entry since the last commit. With a maximum
            // of 20 and a restore text of "12", typing "25" returns "12" and sets 12. Under
            // Restore the entry is not touched, and cleared text ends up here as well.
            if (ParseWhole(restore, previous)) {
                SetEntry(inverter, string, previous);
            }
        }
        return restore;
    }
    SetEntry(inverter, string, value);
    return shown;
}

std::string TStringCountTable::Revalidate(int inverter, int string, const std::string& text) {
    int value = 0;
    if (!ParseCell(text, value)) {
        // There is no earlier text to fall back on here, so bad text, empty text and numbers out
        // of range all become 0.
        value = 0;
    }
    SetEntry(inverter, string, value);
    return std::to_string(value);
}

void TStringCountTable::Reset() {
    for (auto& strings : counts_) {
        // Strings that stood at 0 are filled too, so they count as parallel strings afterwards if
        // the maximum is above 0.
        std::fill(strings.begin(), strings.end(), maxSeries_);
    }
}

std::string StringCountCaution(int shortfall, bool grouped) {
    if (shortfall == 0) {
        return {};
    }
    const auto& t = Translation::TransString().GetVesmiraIni()->IV_string_kosei;
    // The text shows the amount without a sign and the word carries the direction: -3 gives "3"
    // followed by Over.
    const int n = shortfall > 0 ? shortfall : -shortfall;
    const std::string number = grouped ? FormatNumber(n, 0) : std::to_string(n);
    return number + " " + (shortfall > 0 ? t.Defi : t.Over);
}
