#pragma once
// The I-V system tree: inverters, each with its strings, each with its module
// positions. A position is addressed by (inverter, string, module) in this
// order everywhere, and names the module cell of a PV array that sits there
// with its shade. Plain data with value semantics: copying copies everything
// below, each string's module record included.
//
// The sizes of the vectors are the tree's shape; an inverter's StringCount and
// SeriesCount are separate and stay 0 after SetSize: whoever sizes the tree
// sets them. Nothing keeps the tree rectangular after SetSize; validity of a
// position always refers to the actual vectors.

#include "core/point.h"
#include "document/moduleshade.h"
#include "model/pvmodule.h"

#include <cstdint>
#include <utility>
#include <vector>

// The tracking and booster kind of one inverter.
enum TMpptBooster : int32_t {
    PcsMpptBooster = 0, // one tracker; lower strings boosted to the highest
    PcsMppt = 1,        // one tracker
    ModuleMppt = 2,     // one tracker per module
    StringMppt = 3,     // one tracker per string
};

struct Tivmodule {
    Tivmodule() = default;
    Tivmodule(bool shaded, double shadeRate, int32_t arrayIndex, int32_t cellIndex, int32_t row)
        : Shaded(shaded), ShadeRate(shadeRate), ArrayIndex(arrayIndex), CellIndex(cellIndex),
          Row(row) {}

    bool Shaded = false;
    double ShadeRate = 0.0;  // shaded share, 1.0 = fully shaded
    int32_t ArrayIndex = -1; // PV array in document order; -1 = no cell here
    int32_t CellIndex = -1;  // module cell of that array
    int32_t Row = -1;        // grid row of the cell (for an arched array its segment)
};

struct TivStr {
    std::vector<Tivmodule> Modules;
    // Working copy of the module type of the string; the calculation fills it.
    Tpvmodule Module;
    int32_t ModuleCount = 0; // modules actually wired into the string
    int32_t HighCount = 0;   // modules at the unshaded irradiance level
    double StringTemperature = 0.0;
    TPoint3 RecentPowers{0.0, 0.0, 0.0}; // last three powers of the per-string search
    double MaxPower = 0.0;               // W
    double MaxPowerVoltage = 0.0;        // V
};

struct TivInv {
    static constexpr double kDefaultBoostFactor = 0.97;

    // Strings becomes n copies of s.
    void AssignStrings(int n, const TivStr& s) { Strings.assign(static_cast<std::size_t>(n), s); }

    std::vector<TivStr> Strings;
    int32_t StringCount = 0; // strings the inverter uses
    int32_t SeriesCount = 0; // modules per string
    int32_t MpptKind = 0;    // a TMpptBooster code; 0 = one tracker with booster
    double BoostFactor = kDefaultBoostFactor;
};

class TivSyst : public TModuleShadeSystem {
public:
    TivSyst() = default;
    TivSyst(const TivSyst&) = default;
    TivSyst& operator=(const TivSyst&) = default;
    TivSyst(TivSyst&&) = default;
    TivSyst& operator=(TivSyst&&) = default;
    ~TivSyst() override = default;

    // Discards the tree and rebuilds it with default inverters, strings and
    // positions; negative counts give an empty level.
    void SetSize(int inverters, int strings, int modules);
    void AssignInverters(int n, const TivInv& inv) {
        Inverters.assign(static_cast<std::size_t>(n), inv);
    }
    // Every position back to its initial state (the mapping to cells too);
    // sizes and inverter and string fields stay. Returns the inverter count.
    int ClearModules();
    bool IsValidIndex(int inverter, int string, int module) const override;
    // The position's ArrayIndex; -1 for a position that does not exist.
    int GetArrayIndex(int inverter, int string, int module) const;
    // The position; the index must be valid.
    Tivmodule& At(int inverter, int string, int module);
    const Tivmodule& At(int inverter, int string, int module) const;
    // The position; null for an index that is not valid.
    const Tivmodule* Find(int inverter, int string, int module) const {
        if (inverter < 0 || string < 0 || module < 0 ||
            static_cast<std::size_t>(inverter) >= Inverters.size()) {
            return nullptr;
        }
        const TivInv& inv = Inverters[static_cast<std::size_t>(inverter)];
        if (static_cast<std::size_t>(string) >= inv.Strings.size()) {
            return nullptr;
        }
        const std::vector<Tivmodule>& modules =
            inv.Strings[static_cast<std::size_t>(string)].Modules;
        return static_cast<std::size_t>(module) < modules.size()
                   ? &modules[static_cast<std::size_t>(module)]
                   : nullptr;
    }
    Tivmodule* Find(int inverter, int string, int module) {
        return const_cast<Tivmodule*>(std::as_const(*this).Find(inverter, string, module));
    }

    // ---- the module shade's hand-over ----
    void ResetModuleEntries() override { ClearModules(); }
    void SetModuleShade(int inverter, int string, int module, bool shaded, double shadeRate,
                        int32_t arrayIndex, int32_t cellIndex, int32_t row) override;

    std::vector<TivInv> Inverters;
};
