#pragma once
// The working state of the circuit configuration dialog: its own copies of
// the engine's PCS settings and inverter records, of every PV array of the
// document and of the wiring built from them, the array list, the booster
// lists and the house-attached corners. Nothing reaches the document's TIV,
// Twatt or arrays before ApplyConfiguration (and the caller copying the
// working arrays' cells back); dropping the object discards every edit.

#include "electrical/circuitcolumns.h"
#include "electrical/circuitlist.h"
#include "electrical/circuitsizes.h"
#include "electrical/systemdiagnosis.h"
#include "model/wiringcontrol.h"

#include "model/panelcell.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TIV;
class Tkage;
class Tpanel;
class Twatt;

class TCircuitWork {
public:
    TCircuitWork(TIV& iv, const Tkage& document, Twatt& watt, bool usePhotonData);
    ~TCircuitWork();
    TCircuitWork(const TCircuitWork&) = delete;
    TCircuitWork& operator=(const TCircuitWork&) = delete;

    int GetPanelCount() const { return static_cast<int>(Panels.size()); }
    const Tpanel* GetPanel(int i) const { return Panels[static_cast<std::size_t>(i)].get(); }
    std::vector<const Tpanel*> PanelList() const;
    // The context of the list's cells; valid while the object lives.
    CircuitColumns::TColumnContext Columns() const;
    TArrayModuleLookup Modules() const;

    bool Detailed() const;
    std::vector<Tinv>& Records();
    const std::vector<Tinv>& Records() const;
    const TWarningThreshold& Thresholds() const;
    TWarningThreshold& Thresholds();

    // The list's rows from the working engine's array order.
    void RefreshItems();
    // As the dialog shows: the rows, sorted by name and row 1 selected when
    // no array order was ever stored.
    void PrepareList();

    // ---- booster lists ----
    std::vector<TMpptBooster> GetEffectiveBoosters() const;
    std::vector<double> GetEffectiveBoosterValues() const;
    void StoreBoosters(const std::vector<TMpptBooster>& kinds, const std::vector<double>& values);
    void CountStringWiredModules();

    // Refreshes CircuitModuleCount and returns the labels.
    CircuitSizes::TSummary UpdateSummary();
    // The warnings that OK asks about.
    TDiagnosisTree Diagnose();
    // Sizes, system tree, picks, boosters, direction and counts into the
    // TIV; PCS settings, records and the rows' array ids into the Twatt;
    // the wiring into the working arrays' cells.
    void ApplyConfiguration();
    // The working arrays' module cells, for the document to copy back.
    void CopyCellsTo(std::vector<std::array<Tmodule, 400>>& cells) const;

    TIV* Iv;
    const Tkage* Zuzi;
    Twatt* Watt;
    bool UsePhotonData;
    std::unique_ptr<Twatt> WorkWatt;
    std::vector<std::unique_ptr<Tpanel>> Panels;
    TwiringControl Wiring;
    std::vector<TMpptBooster> Boosters;
    std::vector<double> BoosterValues;
    std::vector<std::vector<int>> StringWiredCounts;
    CircuitColumns::THouseArrayCorners Corners;
    std::vector<int> ColumnOrder;
    // The coldest module temperature of the document's weather, read once:
    // the strings' open-circuit voltages are checked at it (none: 25 degC).
    std::optional<double> ColdestModuleTemperature;
    TCircuitList List;
    int CircuitModuleCount = 0;

private:
    std::vector<const Tpanel*> panelList_;
};

// The corners of the house-attached arrays, by array id: each array's house
// is copied and turned by minus the array's direction, and the plan item's
// module faces on it give the indices of the leftmost vertex (smallest x)
// and the lowest one (smallest site Y), vertex 0 of each face aside and the
// earlier vertex winning ties; the values are read at those indices from the
// array's own plates. An array whose house is missing, whose plan item has
// no module faces or another count than the array's modules, or whose own
// plates do not reach the indices gets none, and its X and Y show "---".
CircuitColumns::THouseArrayCorners
ComputeHouseArrayCorners(const Tkage& document, const std::vector<const Tpanel*>& panels);
