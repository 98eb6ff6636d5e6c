/*
 * Edits a PV system's electrical configuration on working copies and writes the result back on
 * request. The constructor copies settings, inverter records and arrays, then builds the wiring
 * and booster lists from them. The list, summary and diagnosis read that working state.
 * UpdateSummary has to run after the last wiring change, because ApplyConfiguration stores the
 * module count it cached. ApplyConfiguration also puts the wiring into the working arrays' cells,
 * so CopyCellsTo belongs after it.
 */
#include "electrical/circuitwork.h"

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "electrical/wiringsystemcounts.h"
#include "geometry/plate.h"
#include "iv/iv.h"
#include "model/house.h"
#include "model/panel.h"

#include "weather/coldesttemperature.h"
#include "yield/watt.h"
#include <algorithm>

namespace {

// The zero defaults match the starting candidate in ComputeHouseArrayCorners, vertex 0 of face 0,
// so they stay right when no other vertex beats it.
struct TVertexAt {
    int plate = 0;
    int vertex = 0;
};

// The vertex of the array's own plates at these indices; none when the
// array's plates do not reach it.
const TPoint3* OwnVertex(const Tpanel& array, const TVertexAt& at) {
    // The indices were found on the house's faces, not on these plates, so both the declared
    // counts and the real container sizes are checked.
    if (at.plate < 0 || at.plate >= array.PlateCount ||
        static_cast<std::size_t>(at.plate) >= array.Plates.size()) {
        return nullptr;
    }
    const Tplate& plate = array.Plates[static_cast<std::size_t>(at.plate)];
    if (at.vertex < 0 || at.vertex >= plate.GetPointCount() ||
        static_cast<std::size_t>(at.vertex) >= plate.points.size()) {
        return nullptr;
    }
    return &plate.points[static_cast<std::size_t>(at.vertex)];
}

// The module faces of the array laid on its house turned by minus the
// array's direction; empty when the house is missing or its plan item does
// not match the array's module count.
std::vector<Tplate> TurnedModuleFaces(const Tkage& document, const Tpanel& array) {
    const std::vector<const THouse*>& houses = document.GetCadManager().Houses;
    for (std::size_t h = 0; h < houses.size(); ++h) {
        if (!houses[h] || houses[h]->Id != array.HostId) {
            continue;
        }
        // Turning the house and rebuilding its plates would change the document's own, so a copy
        // is used. A house at 30 with an array at 10 is laid out at 20.
        THouse turned(*houses[h]);
        turned.SetDirection(houses[h]->Direction - array.Direction);
        const TColorSetting colours;
        turned.MakePlates(static_cast<int>(h), &colours);
        int32_t moduleCount = 0;
        int32_t roofFace = -1;
        std::vector<const Tplate*> faces;
        std::vector<Tplate> copies;
        if (turned.GetRoofModuleArray(array.HostItem, moduleCount, faces, roofFace) &&
            moduleCount > 0 && array.GetModuleCount() == moduleCount &&
            faces.size() >= static_cast<std::size_t>(moduleCount)) {
            // The face pointers come from the local house, so the faces are copied by value before
            // it is destroyed.
            for (int32_t k = 0; k < moduleCount; ++k) {
                copies.push_back(*faces[static_cast<std::size_t>(k)]);
            }
        }
        return copies;
    }
    return {};
}

} // namespace

CircuitColumns::THouseArrayCorners
ComputeHouseArrayCorners(const Tkage& document, const std::vector<const Tpanel*>& panels) {
    CircuitColumns::THouseArrayCorners corners;
    for (const Tpanel* array : panels) {
        if (!array || array->ArrayShape != PANEL_BARA) {
            continue;
        }
        const std::vector<Tplate> faces = TurnedModuleFaces(document, *array);
        if (faces.empty() || faces[0].GetPointCount() <= 0 || faces[0].points.empty()) {
            continue;
        }
        TVertexAt left;
        TVertexAt low;
        // The turned faces serve only to find indices. The leftmost and the lowest vertex may
        // differ, so the resulting pair need not be a real corner of the array.
        TPoint3 bestLeft = faces[0].points[0];
        TPoint3 bestLow = faces[0].points[0];
        for (std::size_t j = 0; j < faces.size(); ++j) {
            const Tplate& face = faces[j];
            const int n = std::min<int>(face.GetPointCount(), static_cast<int>(face.points.size()));
            // Vertex 0 of face 0 still counts, as the starting value; vertex 0 of the later faces
            // is never compared.
            for (int v = 1; v < n; ++v) {
                const TPoint3& p = face.points[static_cast<std::size_t>(v)];
                if (p.x < bestLeft.x) {
                    bestLeft = p;
                    left = {static_cast<int>(j), v};
                }
                // Site Y is the negated y, so the lowest point has the largest y: of 3 and 5, the
                // 5 wins because -5 < -3.
                if (-p.y < -bestLow.y) {
                    bestLow = p;
                    low = {static_cast<int>(j), v};
                }
            }
        }
        const TPoint3* x = OwnVertex(*array, left);
        const TPoint3* y = OwnVertex(*array, low);
        if (x && y) {
            corners[array->Id] = {x->x, -y->y};
        }
    }
    return corners;
}

TCircuitWork::TCircuitWork(TIV& iv, const Tkage& document, Twatt& watt, bool usePhotonData)
    : Iv(&iv), Zuzi(&document), Watt(&watt), UsePhotonData(usePhotonData),
      WorkWatt(std::make_unique<Twatt>()) {
    // Just the fields named here enter the working engine. A further setting to be edited has to
    // be copied here and again in ApplyConfiguration, or the edit is lost.
    WorkWatt->useInverterModels = watt.useInverterModels;
    WorkWatt->fixedInverterEfficiency = watt.fixedInverterEfficiency;
    WorkWatt->spareIntList = watt.spareIntList;
    WorkWatt->defaultInverterRating = watt.defaultInverterRating;
    WorkWatt->inverters = watt.inverters;
    ColdestModuleTemperature = ColdestDaylightTemperature(document.GetSetubi());

    std::vector<TMpptBooster> kinds;
    std::vector<double> values;
    for (std::size_t i = 0; i < iv.Syst.Inverters.size(); ++i) {
        const TivInv& inv = iv.Syst.Inverters[i];
        kinds.push_back(static_cast<TMpptBooster>(inv.MpptKind));
        values.push_back(inv.BoostFactor);
        // The records must already be copied at this point, since string MPPT forces the record's
        // input type to 1. The bound covers a record list shorter than the system's inverter list.
        if (i < WorkWatt->inverters.size() && inv.MpptKind == StringMppt) {
            WorkWatt->inverters[i].InputType = 1;
        }
    }
    StoreBoosters(kinds, values);

    Wiring.SetSize(iv.InverterCount, iv.SeriesCount, iv.StringCount);
    Wiring.SetWiringDirection(iv.WiringDirection ? 1 : 0);
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        Panels.push_back(std::make_unique<Tpanel>(*document.GetPanel(i)));
    }
    // These raw pointers stay valid because each array lives in its own unique_ptr. Code that
    // adds, removes or replaces a working array must rebuild panelList_ too.
    for (const auto& p : Panels) {
        panelList_.push_back(p.get());
    }
    std::vector<Tpanel> copies;
    copies.reserve(Panels.size());
    for (const auto& p : Panels) {
        copies.push_back(*p);
    }
    Wiring.LoadFromPanels(copies.data(), static_cast<int>(copies.size()));

    Corners = ComputeHouseArrayCorners(document, panelList_);
    ColumnOrder = CircuitColumns::InitialColumnOrder();
}

TCircuitWork::~TCircuitWork() = default;

std::vector<const Tpanel*> TCircuitWork::PanelList() const {
    return panelList_;
}

CircuitColumns::TColumnContext TCircuitWork::Columns() const {
    return {panelList_, Wiring, Corners};
}

TArrayModuleLookup TCircuitWork::Modules() const {
    // The lambda captures this, so it must not be called after the object is gone. The modules it
    // returns belong to the working arrays, not to the document's.
    return [this](int index) -> const Tpvmodule* {
        if (index < 0 || index >= GetPanelCount()) {
            return nullptr;
        }
        return &Panels[static_cast<std::size_t>(index)]->Module;
    };
}

bool TCircuitWork::Detailed() const {
    return WorkWatt->useInverterModels;
}
std::vector<Tinv>& TCircuitWork::Records() {
    return WorkWatt->inverters;
}
const std::vector<Tinv>& TCircuitWork::Records() const {
    return WorkWatt->inverters;
}
const TWarningThreshold& TCircuitWork::Thresholds() const {
    return Iv->WarningThreshold;
}
// Refers to the TIV's own thresholds rather than a working copy, so a change made through it takes
// effect at once.
TWarningThreshold& TCircuitWork::Thresholds() {
    return Iv->WarningThreshold;
}

void TCircuitWork::RefreshItems() {
    List.Refresh(Columns(), WorkWatt->spareIntList);
}

void TCircuitWork::PrepareList() {
    RefreshItems();
    if (WorkWatt->spareIntList.empty()) {
        List.SortByColumn(CircuitColumns::ColName, Columns());
        List.SelectRow(0);
    }
}

// Outside detailed mode the stored list is returned as it stands. GetEffectiveBoosterValues has to
// use the same test and arguments, because ApplyConfiguration pairs the two results by index.
std::vector<TMpptBooster> TCircuitWork::GetEffectiveBoosters() const {
    if (!Detailed()) {
        return Boosters;
    }
    return CircuitSizes::MakeEffectiveBoosterList(Boosters, BoosterValues, Records(),
                                                  static_cast<TMpptBooster>(Iv->DefaultMpptKind),
                                                  Iv->DefaultBoostFactor)
        .Kinds;
}

std::vector<double> TCircuitWork::GetEffectiveBoosterValues() const {
    if (!Detailed()) {
        return BoosterValues;
    }
    return CircuitSizes::MakeEffectiveBoosterList(Boosters, BoosterValues, Records(),
                                                  static_cast<TMpptBooster>(Iv->DefaultMpptKind),
                                                  Iv->DefaultBoostFactor)
        .Values;
}

void TCircuitWork::StoreBoosters(const std::vector<TMpptBooster>& kinds,
                                 const std::vector<double>& values) {
    // The previous lists are inputs here too, so the members are replaced only after the call has
    // returned.
    CircuitSizes::TBoosterListPair p = CircuitSizes::RestoreInverterBoosters(
        kinds, values, Boosters, BoosterValues, static_cast<TMpptBooster>(Iv->DefaultMpptKind),
        Iv->DefaultBoostFactor);
    Boosters = std::move(p.Kinds);
    BoosterValues = std::move(p.Values);
}

void TCircuitWork::CountStringWiredModules() {
    StringWiredCounts =
        CircuitSizes::CountStringWiredModules(Wiring, static_cast<int>(Records().size()));
}

CircuitSizes::TSummary TCircuitWork::UpdateSummary() {
    CircuitSizes::TSummary s = CircuitSizes::UpdateSummary(Wiring);
    CircuitModuleCount = s.CircuitModules;
    return s;
}

TDiagnosisTree TCircuitWork::Diagnose() {
    CountStringWiredModules();
    const std::vector<TMpptBooster> kinds = GetEffectiveBoosters();
    TSystemDiagnosis d(Wiring, Records(), Thresholds(), kinds, Modules());
    d.SetColdestModuleTemperature(ColdestModuleTemperature);
    return d.Build(Detailed());
}

void TCircuitWork::ApplyConfiguration() {
    TIV& iv = *Iv;
    // 1. sizes and a fresh tree
    iv.InverterCount = Wiring.GetInverterCount();
    iv.SeriesCount = Wiring.GetModulesPerString();
    iv.StringCount = Wiring.GetStringCount();
    iv.Syst.SetSize(iv.InverterCount, iv.StringCount, iv.SeriesCount);

    // 2. the wiring into the working arrays' cells
    std::vector<Tpanel> copies;
    copies.reserve(Panels.size());
    for (const auto& p : Panels) {
        copies.push_back(*p);
    }
    Wiring.SaveToPanels(copies.data(), static_cast<int>(copies.size()));
    // Only the cells are taken over from the copies. The Tpanel objects stay in place, which keeps
    // the pointers in panelList_ valid.
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i]->Cells() = copies[i].Cells();
    }

    // 3. per inverter its used strings and longest string
    UpdateSystemCounts(Wiring, iv.Syst);

    // 4. every wired cell to its position
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        const Tpanel& p = *Panels[i];
        for (int j = 0; j < p.GetModuleCount() && j < Tpanel::kMaxModules; ++j) {
            const Tmodule& cell = p.Cell(j);
            // Cells whose indices lie outside the resized tree are passed over. When two cells
            // name the same position, the later one replaces the earlier.
            if (iv.Syst.IsValidIndex(cell.CircuitIndex, cell.StringIndex, cell.StringPosition)) {
                iv.Syst.At(cell.CircuitIndex, cell.StringIndex, cell.StringPosition) =
                    Tivmodule(false, 0.0, static_cast<int32_t>(i), j, cell.Row);
            }
        }
    }

    // 5. the picks that still name a wired module, in their order
    int kept = 0;
    for (int k = 0; k < iv.PickCount && k < TIV::kMaxPicks; ++k) {
        const int a = iv.PickInverter[static_cast<std::size_t>(k)];
        const int b = iv.PickString[static_cast<std::size_t>(k)];
        const int c = iv.PickModule[static_cast<std::size_t>(k)];
        // This test needs the tree as filled in step 4. Kept picks move down in place, which is
        // harmless because kept never exceeds k: if the second of 3 picks is dropped, the third
        // moves to slot 1 and PickCount becomes 2.
        if (iv.Syst.IsValidIndex(a, b, c) && iv.Syst.GetArrayIndex(a, b, c) >= 0) {
            iv.PickInverter[static_cast<std::size_t>(kept)] = a;
            iv.PickString[static_cast<std::size_t>(kept)] = b;
            iv.PickModule[static_cast<std::size_t>(kept)] = c;
            ++kept;
        }
    }
    iv.PickCount = kept;

    // 6. boosters
    const std::vector<TMpptBooster> kinds = GetEffectiveBoosters();
    const std::vector<double> values = GetEffectiveBoosterValues();
    for (std::size_t j = 0; j < iv.Syst.Inverters.size(); ++j) {
        TivInv& inv = iv.Syst.Inverters[j];
        // The booster lists may be shorter than the inverter list. With 3 inverters, 2 kinds and 1
        // value, inverter 1 keeps its kind with the default factor, and inverter 2 gets both
        // defaults.
        if (j < kinds.size()) {
            inv.MpptKind = kinds[j];
            inv.BoostFactor = j < values.size() ? values[j] : iv.DefaultBoostFactor;
        } else {
            inv.MpptKind = iv.DefaultMpptKind;
            inv.BoostFactor = iv.DefaultBoostFactor;
        }
    }

    // 7. direction
    iv.WiringDirection = Wiring.GetWiringDirection() == 1;

    // 8. PCS settings and records
    Watt->useInverterModels = WorkWatt->useInverterModels;
    Watt->fixedInverterEfficiency = WorkWatt->fixedInverterEfficiency;
    Watt->defaultInverterRating = WorkWatt->defaultInverterRating;
    Watt->inverters = WorkWatt->inverters;

    // 9. array order of the rows
    Watt->spareIntList = List.RowIds();

    // 10. counts
    iv.CircuitModuleCount = CircuitModuleCount;
    // The capacity is taken from the wiring at this moment, unlike the cached module count above.
    iv.SystemCapacity = Wiring.GetWiredCapacity();
}

void TCircuitWork::CopyCellsTo(std::vector<std::array<Tmodule, 400>>& cells) const {
    // The shorter list ends the copy, and entries beyond the working arrays keep their content.
    for (std::size_t i = 0; i < Panels.size() && i < cells.size(); ++i) {
        cells[i] = Panels[i]->Cells();
    }
}
