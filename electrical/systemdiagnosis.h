#pragma once
// The diagnosis of a circuit configuration: each inverter's PV capacity,
// string voltages and DC current against its ratings and the warning
// thresholds. The result is a tree of texts (inverter, check, warning lines)
// that the detail view and the confirmation only show.
//
// A string position names a panel of the wiring model; the module data
// (Voc, Vpm, Isc) come from the array that panel was loaded from, looked up
// by the panel's array index.

#include "iv/ivsystem.h"
#include "model/wiringcontrol.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Tinv;
class Tkage;
class Tpanel;
class TWarningThreshold;
class Tpvmodule;

struct TDiagnosisNode {
    std::string Text;
    std::vector<TDiagnosisNode> Children;
};
// Inverter nodes at the root; an inverter without warnings has none.
using TDiagnosisTree = std::vector<TDiagnosisNode>;

// The module record of a document array by its index; nullptr when
// there is no such array.
using TArrayModuleLookup = std::function<const Tpvmodule*(int arrayIndex)>;

// A lookup over count consecutive arrays, those the wiring model was loaded from.
TArrayModuleLookup ArrayModulesOf(const Tpanel* arrays, int count);
// A lookup over the document's PV arrays; the document must outlive it.
TArrayModuleLookup ArrayModulesOf(const Tkage& document);

class TSystemDiagnosis {
public:
    // All references must outlive the object; nothing is copied.
    TSystemDiagnosis(const TwiringControl& wiring, const std::vector<Tinv>& inverters,
                     const TWarningThreshold& thresholds,
                     const std::vector<TMpptBooster>& inputTypes, TArrayModuleLookup modules);

    // The coldest module temperature of the site's weather (degC), at which
    // the strings' open-circuit voltages are checked against the inverter's
    // maximum input voltage; none: at standard conditions (25 degC).
    void SetColdestModuleTemperature(std::optional<double> t) { coldest_ = t; }
    double CheckTemperature() const;

    // Checks 1 to 6 (ratings) and the checks of what stops the inverter
    // (open-circuit voltage at the coldest module temperature above the
    // maximum input voltage, maximum-power voltage outside the operating
    // range) only when detailed; the equal-voltage check always.
    TDiagnosisTree Build(bool detailed) const;
    // Adds the warnings of one inverter to the tree.
    void CheckInverter(int inverter, bool detailed, TDiagnosisTree& tree) const;

    // Sums over the wired positions of a string, each module's value from its
    // own array; 0 for a string without modules.
    double GetStringVoc(int inverter, int string) const;
    double GetStringVpm(int inverter, int string) const;
    // The string's open-circuit voltage at a module temperature (degC).
    double GetStringVocAt(int inverter, int string, double temperature) const;
    // The largest module Isc of the string, at least 0.
    double GetStringIsc(int inverter, int string) const;
    // The sum of the string Isc over the inverter's strings.
    double GetInverterDcCurrent(int inverter) const;
    // The module record at a position; nullptr when empty.
    const Tpvmodule* ModuleAt(int inverter, int string, int position) const;

private:
    const TwiringControl& wiring_;
    const std::vector<Tinv>& inverters_;
    const TWarningThreshold& thresholds_;
    const std::vector<TMpptBooster>& inputTypes_;
    TArrayModuleLookup modules_;
    std::optional<double> coldest_;
};

// The number of nodes of the tree, all levels.
int CountDiagnosisNodes(const TDiagnosisTree& tree);
