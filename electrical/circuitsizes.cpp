/*
 * Checks and applies the inverter, series and parallel counts typed by the user, and derives label
 * texts and per-inverter lists from the wiring model. The edit handlers parse the text, test the
 * limits, and only then call SetSize, because resizing discards the wiring. A refused entry is
 * overwritten with the model's current value, so the model stays the reference for the edits. The
 * summary functions only read the model. The booster functions at the end work on plain lists
 * matched by inverter index.
 */
#include "electrical/circuitsizes.h"

#include "core/numformat.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <charconv>

namespace CircuitSizes {

bool ParseInteger(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (first != last && *first == '+') {
        ++first;
    }
    int v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    // The whole text must be used up: "12a" stops early, " 12" fails on the blank, and a number
    // too large for int sets ec. In these cases value keeps what the caller had in it.
    if (ec != std::errc() || end != last || first == last) {
        return false;
    }
    value = v;
    return true;
}

// The counts come in as int64_t, wider than the int values the callers parse. At least one
// inverter is required, while series and parallel may be 0 in the check below.
bool InverterCountAccepted(int64_t pcs, int64_t series, int64_t parallel) {
    return pcs >= 1 && pcs <= kMaxInverters &&
           TwiringControl::PositionsWithin(pcs, series, parallel);
}

bool SeriesParallelAccepted(int64_t pcs, int64_t series, int64_t parallel) {
    return series >= 0 && series <= kMaxPerCount && parallel >= 0 && parallel <= kMaxPerCount &&
           TwiringControl::PositionsWithin(pcs, parallel, series);
}

void ResizeInverterRecords(std::vector<Tinv>& records, int count) {
    // A copy, not a reference, because push_back may reallocate the vector and leave a reference
    // dangling.
    const Tinv last = records.empty() ? Tinv() : records.back();
    while (static_cast<int>(records.size()) < count) {
        records.push_back(last);
    }
    // A negative count is treated as 0; without that the loop would go on to call pop_back on an
    // empty vector.
    while (static_cast<int>(records.size()) > std::max(count, 0)) {
        records.pop_back();
    }
}

namespace {

// Lets one edit be checked while another holds unusable text, by falling back to the model's
// value.
int OrCurrent(const std::string& text, int current) {
    int v = 0;
    return ParseInteger(text, v) ? v : current;
}

} // namespace

bool InverterEditExit(TSizeTexts& texts, TwiringControl& wiring, std::vector<Tinv>& records) {
    if (texts.Pcs.empty()) {
        texts.Pcs = "1";
    }
    int pcs = 0;
    if (!ParseInteger(texts.Pcs, pcs)) {
        texts.Pcs = std::to_string(wiring.GetInverterCount());
        return false;
    }
    const int series = OrCurrent(texts.Series, wiring.GetModulesPerString());
    const int parallel = OrCurrent(texts.Parallel, wiring.GetStringCount());
    if (!InverterCountAccepted(pcs, series, parallel)) {
        texts.Pcs = std::to_string(wiring.GetInverterCount());
        return false;
    }
    // An unchanged count must return before SetSize, or merely leaving the edit would wipe the
    // wiring.
    if (pcs == wiring.GetInverterCount()) {
        return false;
    }
    wiring.SetSize(pcs, series, parallel);
    // Keeps one record per inverter, in step with the size just set.
    ResizeInverterRecords(records, pcs);
    return true;
}

// The tag picks which edit is repaired; a refusal never rewrites the other one. Unlike the
// inverter edit, both texts must parse here, and only the inverter count falls back to the model's
// value.
bool SeriesParallelEditExit(int tag, TSizeTexts& texts, TwiringControl& wiring) {
    // A reference into texts, so the "0" written for an empty edit is what gets parsed below.
    std::string& sender = tag == 1 ? texts.Series : texts.Parallel;
    const int current = tag == 1 ? wiring.GetModulesPerString() : wiring.GetStringCount();
    if (sender.empty()) {
        sender = "0";
    }
    int series = 0;
    int parallel = 0;
    if (!ParseInteger(texts.Series, series) || !ParseInteger(texts.Parallel, parallel)) {
        sender = std::to_string(current);
        return false;
    }
    const int pcs = OrCurrent(texts.Pcs, wiring.GetInverterCount());
    if (!SeriesParallelAccepted(pcs, series, parallel)) {
        sender = std::to_string(current);
        return false;
    }
    if (series == wiring.GetModulesPerString() && parallel == wiring.GetStringCount()) {
        return false;
    }
    wiring.SetSize(pcs, series, parallel);
    return true;
}

bool DeleteAllWiring(const TSizeTexts& texts, TwiringControl& wiring) {
    int pcs = 0, series = 0, parallel = 0;
    // All three texts are parsed before the model is touched, so a failure leaves the wiring as it
    // was. Equal sizes are deliberately not skipped, since SetSize is what clears the wiring.
    if (!ParseInteger(texts.Pcs, pcs) || !ParseInteger(texts.Series, series) ||
        !ParseInteger(texts.Parallel, parallel)) {
        return false;
    }
    wiring.SetSize(pcs, series, parallel);
    return true;
}

TSizeEditState CheckSizeEdits(const TSizeTexts& texts) {
    const auto yellow = [](const std::string& t) {
        int v = 0;
        // Parsed rather than compared with "0", so "00" and "+0" count as zero too.
        return t.empty() || (ParseInteger(t, v) && v == 0);
    };
    TSizeEditState s;
    s.PcsYellow = yellow(texts.Pcs);
    s.SeriesYellow = yellow(texts.Series);
    s.ParallelYellow = yellow(texts.Parallel);
    s.CommandsEnabled = !s.PcsYellow && !s.SeriesYellow && !s.ParallelYellow;
    return s;
}

void AutoWireAll(TwiringControl& wiring, const std::vector<int>& arrayOrder) {
    std::vector<int> panels;
    for (int arrayIndex : arrayOrder) {
        const int panel = wiring.FindPanelByArrayIndex(arrayIndex);
        // Arrays for which the model gives no panel index are left out; the rest keep the given
        // order.
        if (panel >= 0) {
            panels.push_back(panel);
        }
    }
    wiring.AutoWirePanels(panels);
    for (int i = 0; i < wiring.GetInverterCount(); ++i) {
        for (int j = 0; j < wiring.GetInverterStringCount(i); ++j) {
            // Must follow the wiring, because the new length is the number of modules that has
            // just been placed in the string.
            wiring.SetStringLength(i, j, wiring.GetWiredModuleCount(i, j));
        }
    }
}

std::vector<std::vector<int>> GetStringLengths(const TwiringControl& wiring) {
    std::vector<std::vector<int>> lengths;
    for (int i = 0; i < wiring.GetInverterCount(); ++i) {
        std::vector<int> l;
        for (int j = 0; j < wiring.GetStringCount(); ++j) {
            // Each part is clamped at 0 on its own, so a negative count from the model cannot
            // reduce the other part or the total.
            l.push_back(std::max(0, wiring.GetWiredModuleCount(i, j)) +
                        std::max(0, wiring.GetFreePositionCount(i, j)));
        }
        lengths.push_back(std::move(l));
    }
    return lengths;
}

// Counts places rather than wired modules: lengths {10, 10} and {8, 0} give 28, even when some
// places are empty.
int CircuitModuleCount(const TwiringControl& wiring) {
    int n = 0;
    for (const std::vector<int>& l : GetStringLengths(wiring)) {
        for (int v : l) {
            n += v;
        }
    }
    return n;
}

std::vector<std::vector<int>> CountStringWiredModules(const TwiringControl& wiring,
                                                      int inverterRecords) {
    std::vector<std::vector<int>> counts;
    for (int i = 0; i < inverterRecords; ++i) {
        std::vector<int> l;
        for (int k = 0; k < wiring.GetInverterStringCount(i); ++k) {
            int n = 0;
            for (int j = 0; j < wiring.GetStringLength(i, k); ++j) {
                int panel = -1, module = -1;
                // A place counts only if it holds an entry and that module's state is 2, so empty
                // places and partly wired modules are left out.
                if (wiring.GetStringEntry(i, k, j, panel, module) &&
                    wiring.GetModuleWiringState(panel, module) == 2) {
                    ++n;
                }
            }
            l.push_back(n);
        }
        counts.push_back(std::move(l));
    }
    return counts;
}

TSummary UpdateSummary(const TwiringControl& wiring) {
    TSummary s;
    const int pcs = wiring.GetInverterCount();
    const int series = wiring.GetModulesPerString();
    const int parallel = wiring.GetStringCount();
    s.Pcs = std::to_string(pcs);
    s.Series = std::to_string(series);
    s.Parallel = std::to_string(parallel);
    // Starting with int64_t makes the whole product 64-bit, so it cannot overflow int on the way.
    s.Positions = FormatNumber(static_cast<double>(int64_t{pcs} * series * parallel), 0);
    s.Capacity = FormatNumber(wiring.GetWiredCapacity(), 2);
    const int installed = wiring.GetTotalModuleCount();
    const int dummy = wiring.GetDummyModuleCount();
    // Dummy modules are not expected in the circuit, so the comparison uses the real ones. With
    // 100 installed and 4 dummies, 90 places report a shortage of 6, 100 an excess of 4, and 96
    // leave the alert empty.
    const int real = installed - dummy;
    s.AllModules = FormatNumber(installed, 0);
    s.DummyModules = FormatNumber(dummy, 0);
    s.RealModules = FormatNumber(real, 0);
    s.CircuitModules = CircuitModuleCount(wiring);
    s.CircuitModulesText = FormatNumber(s.CircuitModules, 0);
    const auto& t = Translation::TransString().GetVesmiraIni()->IV_string_kosei;
    if (s.CircuitModules < real) {
        s.Alert = FormatNumber(real - s.CircuitModules, 0) + " " + t.Defi;
    } else if (s.CircuitModules > real) {
        s.Alert = FormatNumber(s.CircuitModules - real, 0) + " " + t.Over;
    }
    return s;
}

std::string PvRatioText(bool detailed, const std::vector<Tinv>& records, double wiredCapacity) {
    if (!detailed) {
        return "---";
    }
    double sum = 0.0;
    for (const Tinv& r : records) {
        // One unknown capacity makes the whole sum meaningless, so no partial ratio is shown.
        if (r.NominalAcPower == -1.0) {
            return "---";
        }
        sum += r.NominalAcPower;
    }
    // The ratio is a percentage: 55 wired against two inverters of 25 gives 110. A sum of 0, as
    // with no records, shows 0 instead of dividing by it.
    return FormatNumber(sum > 0.0 ? wiredCapacity / sum * 100.0 : 0.0, 2);
}

std::string PcsModelLabel(bool detailed, int pcsCount, const std::vector<Tinv>& records,
                          const std::function<bool(const std::string&)>& fits) {
    if (!detailed || pcsCount <= 0) {
        return "---";
    }
    std::vector<std::string> models;
    for (const Tinv& r : records) {
        // A linear search keeps the models in order of first appearance: A, B, A gives "A, B".
        if (!r.Model.empty() && std::find(models.begin(), models.end(), r.Model) == models.end()) {
            models.push_back(r.Model);
        }
    }
    if (models.empty()) {
        return "---";
    }
    std::string joined = models.front();
    for (std::size_t i = 1; i < models.size(); ++i) {
        joined += ", " + models[i];
    }
    // An empty fits function means there is no width limit.
    if (!fits || fits(joined)) {
        return joined;
    }
    return models.front() + " " + Translation::TransString().GetVesmiraIni()->Common.Other;
}

std::vector<std::string> InverterModelNames(bool detailed, int pcsCount,
                                            const std::vector<Tinv>& records) {
    std::vector<std::string> names;
    if (!detailed) {
        return names;
    }
    // Stops at the shorter of the count and the records. Empty model names are kept, so that index
    // i still means inverter i.
    for (int i = 0; i < pcsCount && i < static_cast<int>(records.size()); ++i) {
        names.push_back(records[static_cast<std::size_t>(i)].Model);
    }
    return names;
}

std::string FormatEfficiency(double value) {
    return FormatFixed(value, 3);
}

std::string EfficiencyEditExit(const std::string& text, double& efficiency) {
    double x = 0.0;
    std::size_t used = ReadNumberPrefix(text, x);
    // The number must take up the whole text and lie within 0 to 1, so "0.95" is stored while "95"
    // or "0.9x" leaves the old value to be shown again.
    if (used == text.size() && !text.empty() && x >= 0.0 && x <= 1.0) {
        efficiency = x;
    }
    return FormatEfficiency(efficiency);
}

// Builds one kind and one value per record. Entries are matched by index and never shifted: with
// kinds {A, B} and three records whose second has InputType 1, the result is A, StringMppt,
// defaultKind, and B is passed over.
TBoosterListPair MakeEffectiveBoosterList(const std::vector<TMpptBooster>& kinds,
                                          const std::vector<double>& values,
                                          const std::vector<Tinv>& records,
                                          TMpptBooster defaultKind, double defaultValue) {
    TBoosterListPair p;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].InputType == 1) {
            p.Kinds.push_back(StringMppt);
            p.Values.push_back(defaultValue);
        } else if (i < kinds.size()) {
            p.Kinds.push_back(kinds[i]);
            p.Values.push_back(i < values.size() ? values[i] : defaultValue);
        } else {
            p.Kinds.push_back(defaultKind);
            p.Values.push_back(defaultValue);
        }
    }
    return p;
}

// Works against MakeEffectiveBoosterList: where the new list holds StringMppt, the earlier kind
// and value at that index come back, so the substitute does not overwrite the user's setting. New
// {A, StringMppt} with values {1, 2} over old {X, B} with {5, 6} gives {A, B} with {1, 6}.
TBoosterListPair RestoreInverterBoosters(const std::vector<TMpptBooster>& newKinds,
                                         const std::vector<double>& newValues,
                                         const std::vector<TMpptBooster>& kinds,
                                         const std::vector<double>& values,
                                         TMpptBooster defaultKind, double defaultValue) {
    TBoosterListPair p{newKinds, newValues};
    // Brings Values to the length of Kinds, cutting or padding it, so the indexed writes below
    // stay in range.
    p.Values.resize(p.Kinds.size(), defaultValue);
    for (std::size_t i = 0; i < p.Kinds.size(); ++i) {
        if (p.Kinds[i] != StringMppt) {
            continue;
        }
        if (i < kinds.size()) {
            p.Kinds[i] = kinds[i];
            p.Values[i] = i < values.size() ? values[i] : defaultValue;
        } else {
            p.Kinds[i] = defaultKind;
            p.Values[i] = defaultValue;
        }
    }
    return p;
}

} // namespace CircuitSizes
