/*
 * Compares the strings wired to an inverter with its ratings and turns what lies outside the
 * limits into a tree of inverter, check and text line. Build walks the inverter records and
 * CheckInverter does the comparing. Its voltages and currents are sums or maxima over string
 * positions, which reach the module data through ModuleAt: from position to model panel, to array
 * index, to module record. A limit is the rating times a percentage, or the bare rating where the
 * inverter would stop. A small helper gathers the warnings and creates tree nodes on demand.
 */
#include "electrical/systemdiagnosis.h"

#include "document/kage.h"
#include "electrical/coldvoltage.h"
#include "equipment/inverter.h"
#include "iv/warningthreshold.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"

#include <algorithm>
#include <string>

namespace {

const Dovuvaz_VesmiraIni::_SystemDetailForm& Texts() {
    return Translation::TransString().GetVesmiraIni()->SystemDetailForm;
}

// Adds nodes on the first warning only, so an inverter or a check without
// warnings leaves no node behind.
class TInverterWarnings {
public:
    TInverterWarnings(TDiagnosisTree& tree, int number) : tree_(tree), number_(number) {}

    // The check's title is also its key: lines added under an equal text share one node. The upper
    // and lower voltage checks both pass WorkVoltageRange, so their lines end up under the same
    // child.
    void Add(const std::string& check, std::string line) {
        if (inverter_ < 0) {
            TDiagnosisNode node;
            node.Text =
                Translation::TransString().GetVesmiraIni()->Common.Pcs + std::to_string(number_);
            tree_.push_back(std::move(node));
            inverter_ = static_cast<int>(tree_.size()) - 1;
        }
        std::vector<TDiagnosisNode>& checks = tree_[static_cast<std::size_t>(inverter_)].Children;
        auto it = std::find_if(checks.begin(), checks.end(),
                               [&](const TDiagnosisNode& n) { return n.Text == check; });
        // push_back can invalidate iterators, so the one found before is replaced by one to the
        // new last element.
        if (it == checks.end()) {
            checks.push_back(TDiagnosisNode{check, {}});
            it = checks.end() - 1;
        }
        it->Children.push_back(TDiagnosisNode{std::move(line), {}});
    }

private:
    TDiagnosisTree& tree_;
    int number_;
    // Position of this inverter's node in the tree, -1 before the first warning. An index stays
    // right when push_back moves the nodes to new memory; a pointer would not.
    int inverter_ = -1;
};

} // namespace

// The lookup keeps the bare pointer, so the arrays must stay in place as long as it is used. With
// count 3, the indexes 0 to 2 give a record; 3, -1 or a null array pointer give nullptr.
TArrayModuleLookup ArrayModulesOf(const Tpanel* arrays, int count) {
    return [arrays, count](int index) -> const Tpvmodule* {
        if (arrays == nullptr || index < 0 || index >= count) {
            return nullptr;
        }
        return &arrays[index].Module;
    };
}

TArrayModuleLookup ArrayModulesOf(const Tkage& document) {
    return [&document](int index) -> const Tpvmodule* {
        // The count is read at each lookup, so a change in the number of arrays after the lookup
        // was made is taken into account. The sign is tested before the cast, which would turn -1
        // into a huge unsigned number.
        if (index < 0 || static_cast<unsigned>(index) >= document.GetPanelCount()) {
            return nullptr;
        }
        return &document.GetPanel(static_cast<unsigned>(index))->Module;
    };
}

TSystemDiagnosis::TSystemDiagnosis(const TwiringControl& wiring, const std::vector<Tinv>& inverters,
                                   const TWarningThreshold& thresholds,
                                   const std::vector<TMpptBooster>& inputTypes,
                                   TArrayModuleLookup modules)
    : wiring_(wiring), inverters_(inverters), thresholds_(thresholds), inputTypes_(inputTypes),
      modules_(std::move(modules)) {}

// A model panel's index need not be its array's index, since the model can leave out arrays: with
// array 0 skipped, panel 0 has array index 1. Hence the step through GetPanelArrayIndex.
const Tpvmodule* TSystemDiagnosis::ModuleAt(int inverter, int string, int position) const {
    const int panel = wiring_.GetEntryPanel(inverter, string, position);
    // Calling an empty std::function would throw, so a missing lookup counts as no module.
    if (panel < 0 || !modules_) {
        return nullptr;
    }
    return modules_(wiring_.GetPanelArrayIndex(panel));
}

// Runs over the full string capacity, not the wired length, so an empty position adds nothing
// wherever it lies. Ten modules of 37.4 V give 374 V.
double TSystemDiagnosis::GetStringVoc(int inverter, int string) const {
    double sum = 0.0;
    for (int k = 0; k < wiring_.GetModulesPerString(); ++k) {
        if (const Tpvmodule* m = ModuleAt(inverter, string, k)) {
            sum += m->Voc;
        }
    }
    return sum;
}

double TSystemDiagnosis::GetStringVpm(int inverter, int string) const {
    double sum = 0.0;
    for (int k = 0; k < wiring_.GetModulesPerString(); ++k) {
        if (const Tpvmodule* m = ModuleAt(inverter, string, k)) {
            sum += m->Vpm;
        }
    }
    return sum;
}

// Converts each module before adding, because a string may mix modules of several arrays and one
// factor on the total would not fit them all.
double TSystemDiagnosis::GetStringVocAt(int inverter, int string, double temperature) const {
    double sum = 0.0;
    for (int k = 0; k < wiring_.GetModulesPerString(); ++k) {
        if (const Tpvmodule* m = ModuleAt(inverter, string, k)) {
            sum += ModuleVocAt(*m, temperature);
        }
    }
    return sum;
}

// Tests whether a value was set, not the value itself, so a coldest temperature of 0 degC counts.
double TSystemDiagnosis::CheckTemperature() const {
    return coldest_ ? *coldest_ : kStandardModuleTemperature;
}

// Currents do not add up along a series string, so the largest stands for it: modules of 8.5 A and
// 9.1 A give 9.1 A.
double TSystemDiagnosis::GetStringIsc(int inverter, int string) const {
    double most = 0.0;
    for (int k = 0; k < wiring_.GetModulesPerString(); ++k) {
        if (const Tpvmodule* m = ModuleAt(inverter, string, k)) {
            most = std::max(most, m->Isc);
        }
    }
    return most;
}

// Strings count as parallel branches: two of 9.1 A give 18.2 A, and one without modules adds 0.
double TSystemDiagnosis::GetInverterDcCurrent(int inverter) const {
    double sum = 0.0;
    for (int s = 0; s < wiring_.GetInverterStringCount(inverter); ++s) {
        sum += GetStringIsc(inverter, s);
    }
    return sum;
}

// Goes by the inverter records, not the wiring, and in their order, so the root nodes come out by
// rising inverter number.
TDiagnosisTree TSystemDiagnosis::Build(bool detailed) const {
    TDiagnosisTree tree;
    for (int i = 0; i < static_cast<int>(inverters_.size()); ++i) {
        CheckInverter(i, detailed, tree);
    }
    return tree;
}

// The helper starts anew with each call and does not look for nodes of earlier ones: a second call
// for the same inverter and tree would add a second root node. An index outside the records adds
// nothing.
void TSystemDiagnosis::CheckInverter(int inverter, bool detailed, TDiagnosisTree& tree) const {
    using Localisation::FormatText;
    if (inverter < 0 || inverter >= static_cast<int>(inverters_.size())) {
        return;
    }
    const auto& t = Texts();
    const Tinv& inv = inverters_[static_cast<std::size_t>(inverter)];
    const TWarningThreshold& th = thresholds_;
    // The texts count inverters and strings from 1, the wiring from 0.
    const int n = inverter + 1;
    const int strings = wiring_.GetInverterStringCount(inverter);
    TInverterWarnings out(tree, n);

    // A string of length 0 is no string at all; one defined without modules
    // is still checked (its voltages are 0).
    auto defined = [&](int s) { return wiring_.GetStringLength(inverter, s) > 0; };

    if (detailed) {
        // Here and in the threshold checks below, a negative rating means no check. Thresholds are
        // percentages: a rating of 5.0 with CapacityUpper 120 warns above 6.0. The comparisons are
        // strict, so a value exactly on the limit passes.
        if (inv.NominalAcPower >= 0.0) {
            const double c = wiring_.GetInverterCapacity(inverter);
            const double upper = inv.NominalAcPower * th.CapacityUpper * 0.01;
            const double lower = inv.NominalAcPower * th.CapacityLower * 0.01;
            const std::string head = FormatText(t.CapacityWarning, n, c, n, inv.NominalAcPower);
            if (c > upper) {
                out.Add(t.Capacity, head + FormatText(t.CapacityOver, upper));
            } else if (c < lower) {
                out.Add(t.Capacity, head + FormatText(t.CapacityUnder, lower));
            }
        }
        // A percentage below 100 warns ahead of the rating: 500 V at 80 gives a limit of 400 V, so
        // a string of 420 V is reported.
        if (inv.DcVoltageMax >= 0.0) {
            const double limit = inv.DcVoltageMax * th.WorkVoltageUpper * 0.01;
            for (int s = 0; s < strings; ++s) {
                const double voc = GetStringVoc(inverter, s);
                if (defined(s) && voc > limit) {
                    out.Add(t.WorkVoltageRange,
                            FormatText(t.VocMaxWarning, n, s + 1, voc, n, inv.DcVoltageMax) +
                                FormatText(t.VoltageOver, limit));
                }
            }
        }
        // A defined string without modules sums to 0 V and is reported here whenever the limit is
        // positive.
        if (inv.DcVoltageMin >= 0.0) {
            const double limit = inv.DcVoltageMin * th.WorkVoltageLower * 0.01;
            for (int s = 0; s < strings; ++s) {
                const double voc = GetStringVoc(inverter, s);
                if (defined(s) && voc < limit) {
                    out.Add(t.WorkVoltageRange,
                            FormatText(t.VocMinWarning, n, s + 1, voc, n, inv.DcVoltageMin) +
                                FormatText(t.VoltageUnder, limit));
                }
            }
        }
        // The tracking range is compared with the maximum-power voltage, at which the tracker
        // works, not with the open-circuit voltage.
        if (inv.MpptVoltageMax >= 0.0) {
            const double limit = inv.MpptVoltageMax * th.MpptVoltageUpper * 0.01;
            for (int s = 0; s < strings; ++s) {
                const double vpm = GetStringVpm(inverter, s);
                if (defined(s) && vpm > limit) {
                    out.Add(t.MpptVoltageRange,
                            FormatText(t.VpmMaxWarning, n, s + 1, vpm, n, inv.MpptVoltageMax) +
                                FormatText(t.VoltageOver, limit));
                }
            }
        }
        if (inv.MpptVoltageMin >= 0.0) {
            const double limit = inv.MpptVoltageMin * th.MpptVoltageLower * 0.01;
            for (int s = 0; s < strings; ++s) {
                const double vpm = GetStringVpm(inverter, s);
                if (defined(s) && vpm < limit) {
                    out.Add(t.MpptVoltageRange,
                            FormatText(t.VpmMinWarning, n, s + 1, vpm, n, inv.MpptVoltageMin) +
                                FormatText(t.VoltageUnder, limit));
                }
            }
        }
        // What stops the inverter in the yield run, without a threshold: a
        // string whose open-circuit voltage passes the maximum input voltage
        // stops it, one whose maximum-power voltage lies outside the
        // operating range cannot work at its best point.
        if (inv.DcVoltageMax > Tinv::kThreshold) {
            // Voltage rises in the cold. With WorkVoltageUpper 100 and a 400 V maximum, a string
            // of 390 V at standard conditions but 410 V at the coldest temperature is reported
            // here and not by the check above.
            const double cold = CheckTemperature();
            for (int s = 0; s < strings; ++s) {
                const double voc = GetStringVocAt(inverter, s, cold);
                if (defined(s) && voc > inv.DcVoltageMax) {
                    out.Add(t.InputVoltageStop,
                            FormatText(t.VocColdWarning, n, s + 1, voc, cold, n, inv.DcVoltageMax));
                }
            }
        }
        // Either end of the range may be missing; the other is still checked.
        const bool hasMin = inv.DcVoltageMin > Tinv::kThreshold;
        const bool hasMax = inv.DcVoltageMax > Tinv::kThreshold;
        if (hasMin || hasMax) {
            for (int s = 0; s < strings; ++s) {
                const double vpm = GetStringVpm(inverter, s);
                if (!defined(s)) {
                    continue;
                }
                // Gives at most one line per string, with the upper end tested first.
                if (hasMax && vpm > inv.DcVoltageMax) {
                    out.Add(t.InputVoltageStop,
                            FormatText(t.VpmAboveRangeWarning, n, s + 1, vpm, n, inv.DcVoltageMax));
                } else if (hasMin && vpm < inv.DcVoltageMin) {
                    out.Add(t.InputVoltageStop,
                            FormatText(t.VpmBelowRangeWarning, n, s + 1, vpm, n, inv.DcVoltageMin));
                }
            }
        }
        if (inv.MaxDcCurrent >= 0.0) {
            const double current = GetInverterDcCurrent(inverter);
            const double upper = inv.MaxDcCurrent * th.MaxDcCurrentUpper * 0.01;
            const double lower = inv.MaxDcCurrent * th.MaxDcCurrentLower * 0.01;
            const std::string head =
                FormatText(t.DcCurrentWarning, n, current, n, inv.MaxDcCurrent);
            // The lower limit matters too: an inverter without wired modules has 0 A and is
            // reported as under when that limit is positive.
            if (current > upper) {
                out.Add(t.MaxDcCurrent, head + FormatText(t.CurrentOver, upper));
            } else if (current < lower) {
                out.Add(t.MaxDcCurrent, head + FormatText(t.CurrentUnder, lower));
            }
        }
    }

    // One tracker for the whole inverter: all strings must give the same Voc.
    const auto i = static_cast<std::size_t>(inverter);
    // Runs whether or not detailed is set. The list of input types may be shorter than the
    // inverter records; inverters beyond its end are not compared.
    if (i < inputTypes_.size() && inputTypes_[i] == PcsMppt) {
        std::vector<double> vocs;
        for (int s = 0; s < strings; ++s) {
            // Strings of length 0 are left out, since their 0 V would differ from the rest.
            if (defined(s)) {
                vocs.push_back(GetStringVoc(inverter, s));
            }
        }
        // Comparing with the first is enough, and one difference settles it: 374, 374 and 340 V
        // give a single warning. With fewer than two strings the loop does not run.
        for (std::size_t s = 1; s < vocs.size(); ++s) {
            if (vocs[s] != vocs[0]) {
                out.Add(t.VoltageEachString, FormatText(t.DifferentVoltageWarning, n));
                break;
            }
        }
    }
}

// A node counts itself plus its subtree: one inverter with one check and two lines gives 1 + 1 + 2
// = 4. An empty tree gives 0.
int CountDiagnosisNodes(const TDiagnosisTree& tree) {
    int count = 0;
    for (const TDiagnosisNode& node : tree) {
        count += 1 + CountDiagnosisNodes(node.Children);
    }
    return count;
}
