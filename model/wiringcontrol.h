#pragma once
// The wiring model: inverters, each with the same number of strings, each
// string a row of positions holding at most one module. The wiring itself
// lives in the module cells of the PV arrays; a TwiringControl is built from
// copies of the arrays (SetSize, SetWiringDirection, LoadFromPanels), queried
// and edited, and written back with SaveToPanels. A plain value: copying
// copies everything.
//
// It needs nothing but the arrays, so the I-V preparation below the circuit
// design reads wired counts from it too; the counts go into the I-V system
// tree through electrical/wiringsystemcounts.h.
//
// Files: wiringcontrol.cpp (sizes, loading, writing back, queries),
// wiringauto.cpp (automatic wiring, next-free placement), wiringedits.cpp
// (string lengths, unwiring, dummies, targets).
//
// Invariants kept by every operation: a module has inverter i, string s and
// position k exactly when position k of string s of inverter i holds that
// module; no module is held twice; a dummy is never wired; a string has as
// many entries as its length, and no length exceeds modules per string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Tpanel;

// One position of a string: an index into the model's panel list (not the
// array index) and one into that panel's module list; -1 when empty.
struct TwiringStrMdlIDs {
    int Panel = -1;
    int Module = -1;

    bool IsWired() const { return Panel >= 0 && Module >= 0; }
    bool IsFree() const { return Panel < 0; }
};

struct TwiringString {
    enum TState : int { kEmpty = 0, kPartial = 1, kFull = 2, kNoLength = 3 };

    TwiringString() { SetLength(0); }

    // n empty positions; the string becomes a wiring target. A negative n gives 0.
    void SetLength(int n);
    // Out-of-range positions are ignored.
    void SetEntry(int position, int panel, int module);
    void ClearEntry(int position);
    int GetWiredCount() const;
    int GetFreeCount() const { return Length - GetWiredCount(); }
    int GetState() const;

    int Length = 0;
    // Only target strings receive modules from automatic wiring and next-free placement.
    bool Target = true;
    std::vector<TwiringStrMdlIDs> Entries;
};

struct TwiringModule {
    int Column = -1;
    int Row = -1; // row 0 is drawn at the bottom
    int Inverter = -1;
    int String = -1;
    int Position = -1;
    bool Dummy = false; // never wired, counted apart
    std::string ModelName;

    bool IsWired() const { return Inverter >= 0 && String >= 0 && Position >= 0; }
};

struct TwiringPanel {
    TwiringPanel() { Clear(); }
    void Clear();
    // Every module unwired and no longer a dummy.
    void ClearWiring();

    int arrayIndex = -1; // index in the array list given to LoadFromPanels
    int Columns = 0;
    int Rows = 0;
    std::vector<TwiringModule> Modules; // one per module cell, in cell order
    std::string Name;
    double ModulePower = 0.0; // W, rated maximum power of the array's module
};

// One free position handed out by automatic wiring.
struct Tips {
    int Inverter = -1;
    int String = -1;
    int Position = -1;
};

// First-in, first-out queue of free positions, built for one run of automatic
// wiring in one allocation.
class TipsQueue {
public:
    void Reserve(std::size_t n) { items_.reserve(n); }
    void Push(const Tips& t) { items_.push_back(t); }
    bool Empty() const { return head_ >= items_.size(); }
    std::size_t Size() const { return items_.size() - head_; }
    const Tips& Front() const { return items_[head_]; }
    void Pop() { ++head_; }

private:
    std::vector<Tips> items_;
    std::size_t head_ = 0;
};

class TwiringControl {
public:
    static constexpr int kMaxInverters = 400;
    static constexpr int kMaxPerCount = 160000;
    static constexpr int64_t kMaxPositions = 320000;

    // Whether inverters x strings x modules is at most kMaxPositions, the
    // product taken whole: counts whose product passes 64 bits are over the
    // limit (or under it when the product is negative), never wrapped.
    static bool PositionsWithin(int64_t inverters, int64_t strings, int64_t modules);

    TwiringControl() = default;

    // ---- sizes ----
    // Falls back to 1 inverter and 0 strings / modules per string for counts
    // out of range or over the position limit. Clears all wiring and dummy
    // flags; the panels and the wiring direction stay.
    void SetSize(int inverters, int modulesPerString, int stringsPerInverter);
    // 1 = left-right; any other value acts as up-down.
    void SetWiringDirection(uint8_t direction) { direction_ = direction; }
    uint8_t GetWiringDirection() const { return direction_; }
    int GetInverterCount() const { return inverterCount_; }
    int GetStringCount() const { return stringsPerInverter_; }
    int GetModulesPerString() const { return modulesPerString_; }

    // ---- loading and writing back ----
    // Rebuilds panels and strings from count consecutive arrays; arrays without
    // modules or without a valid module type are left out. Gives every loaded
    // array its module grid. Invalid, dummy and duplicate cell assignments load
    // unwired (the earlier array, then the lower cell, keeps a position).
    void LoadFromPanels(Tpanel* panels, int count);
    // Writes every loaded array's cells: strings renumbered per inverter to the
    // ranks of the non-empty strings, positions without gaps, -1 for unwired
    // modules, and the dummy flags. Arrays whose index is not below count are
    // passed over; the model itself is not changed.
    void SaveToPanels(Tpanel* panels, int count) const;

    // ---- panel queries ----
    int GetPanelCount() const { return static_cast<int>(panels_.size()); }
    const std::vector<TwiringPanel>& GetPanels() const { return panels_; }
    // The model's panel that was loaded from this array index; -1 when none.
    int FindPanelByArrayIndex(int arrayIndex) const;
    // The array index of a panel of the model; -1 for a bad panel.
    int GetPanelArrayIndex(int panel) const;
    std::string GetPanelName(int panel) const;
    // Kind 0 columns, 1 rows, 2 modules, other kinds 0; -1 for a bad panel.
    int GetPanelInfo(int panel, int kind) const;
    std::string GetPanelModuleModel(int panel) const;
    int GetTotalModuleCount() const;
    int GetDummyModuleCount() const;
    int GetModuleColumn(int panel, int module) const;
    // The row counted from the top.
    int GetModuleDisplayRow(int panel, int module) const;
    int FindModuleAt(int panel, int column, int row) const;
    // 2 wired, 0 not wired, -1 for bad indices.
    int GetModuleWiringState(int panel, int module) const;
    int CountPanelModulesInState(int panel, int state) const;
    bool GetModuleWiring(int panel, int module, int& inverter, int& string, int& position) const;
    bool GetModuleDummy(int panel, int module, bool& dummy) const;

    // ---- string queries ----
    int GetInverterStringCount(int inverter) const;
    int GetDefinedStringCount(int inverter) const;
    int GetStringLength(int inverter, int string) const;
    int GetWiredModuleCount(int inverter, int string) const; // -1 for bad indices
    int GetFreePositionCount(int inverter, int string) const;
    bool IsStringTarget(int inverter, int string) const;
    bool GetStringEntry(int inverter, int string, int position, int& panel, int& module) const;
    int GetEntryPanel(int inverter, int string, int position) const;
    int GetEntryModule(int inverter, int string, int position) const;
    // kW over all wired modules / over those wired to one inverter.
    double GetWiredCapacity() const;
    double GetInverterCapacity(int inverter) const;

    // Moves the wired entries of a string to its first positions, in order,
    // and renumbers their modules. False for bad indices.
    bool CompactString(int inverter, int string);

    // ---- automatic wiring and next-free placement (wiringauto.cpp) ----
    // The free positions of the target strings, in inverter, string and
    // position order, handed to the unwired modules of the listed panels in
    // list order along the serpentine walk of each panel's grid.
    void AutoWirePanels(const std::vector<int>& panels);
    void AutoWireAll();
    void ClearAndAutoWire();
    void AutoWirePanel(int panel, TipsQueue& queue);
    // From the cursor's string on: the first target string that is empty or
    // partly filled. False (all three -1) when there is none.
    bool FindNextFreePosition(int& inverter, int& string, int& position) const;
    int FindFirstFreePosition(int inverter, int string) const;
    // Wires the module at the next free position from the cursor and moves the
    // cursor to the free position after it. True also for a dummy or an
    // already wired module, which stay as they are.
    bool PlaceModule(int panel, int module, int& inverter, int& string, int& position);

    // ---- edits (wiringedits.cpp) ----
    void SetStringLength(int inverter, int string, int length);
    bool ClearString(int inverter, int string);
    // All wiring and dummy flags cleared; every string a target again.
    void ClearAllWiring();
    bool UnwireModule(int panel, int module);
    bool UnwirePanel(int panel);
    // The distinct (inverter, string) pairs of the panel's modules.
    bool CollectPanelStrings(int panel, std::vector<int>& inverters,
                             std::vector<int>& strings) const;
    // Unwires the panel's modules from the string of the given module.
    bool UnwirePanelFromString(int panel, int module);
    bool SetModuleDummy(int panel, int module, bool dummy);
    void SetStringTarget(int inverter, int string, bool target);

private:
    bool ValidModule(int panel, int module) const;
    bool ValidString(int inverter, int string) const;
    const TwiringString* StringAt(int inverter, int string) const;
    TwiringString* StringAt(int inverter, int string);
    // Unwires a valid module and empties the position that holds it.
    void RemoveModule(int panel, int module);

    int inverterCount_ = 1;
    int stringsPerInverter_ = 0;
    int modulesPerString_ = 0;
    uint8_t direction_ = 1;
    std::vector<TwiringPanel> panels_;
    std::vector<std::vector<TwiringString>> inverters_;
};
