// The wiring model's strings and panels, its sizes, loading from and writing
// back into the arrays' module cells, and its queries.
#include "model/wiringcontrol.h"

#include "model/panel.h"

#include <algorithm>
#include <climits>
#include <utility>

// ---- TwiringString ----

void TwiringString::SetLength(int n) {
    // Old entries are thrown away, not shortened, and the modules they named aren't told. A caller
    // that still has modules in the string must reset their Inverter, String and Position itself,
    // as ClearString does, or they would keep pointing at a position that no longer holds them.
    Length = std::max(n, 0);
    Target = true;
    Entries.assign(static_cast<std::size_t>(Length), TwiringStrMdlIDs{});
}

// Writes only the string's side of the link. The module's own Inverter, String and Position must
// be set by the caller to match.
void TwiringString::SetEntry(int position, int panel, int module) {
    if (position >= 0 && position < static_cast<int>(Entries.size())) {
        Entries[static_cast<std::size_t>(position)] = TwiringStrMdlIDs{panel, module};
    }
}

void TwiringString::ClearEntry(int position) {
    SetEntry(position, -1, -1);
}

// Counts by scanning the entries, so no running total has to be kept in step when entries are set,
// cleared or moved.
int TwiringString::GetWiredCount() const {
    return static_cast<int>(std::count_if(Entries.begin(), Entries.end(),
                                          [](const TwiringStrMdlIDs& e) { return e.IsWired(); }));
}

int TwiringString::GetState() const {
    // Tested before the wired count, because a string of length 0 also has 0 wired modules and
    // would otherwise be reported as kEmpty. With length 10, a count of 0 gives kEmpty, 4 gives
    // kPartial and 10 gives kFull.
    if (Length == 0) {
        return kNoLength;
    }
    const int wired = GetWiredCount();
    if (wired == 0) {
        return kEmpty;
    }
    return wired < Length ? kPartial : kFull;
}

// ---- TwiringPanel ----

void TwiringPanel::Clear() {
    arrayIndex = -1;
    Columns = 0;
    Rows = 0;
    Modules.clear();
    Name.clear();
    ModulePower = 0.0;
}

// Touches the modules only. The strings would still list them, so SetSize and ClearAllWiring pair
// this call with SetLength on every string.
void TwiringPanel::ClearWiring() {
    for (TwiringModule& m : Modules) {
        m.Inverter = -1;
        m.String = -1;
        m.Position = -1;
        m.Dummy = false;
    }
}

// ---- sizes ----

bool TwiringControl::PositionsWithin(int64_t inverters, int64_t strings, int64_t modules) {
    // Zero is settled first because the first two factors alone may overflow although the whole
    // product is 0, as with 2^40 x 2^40 x 0.
    if (inverters == 0 || strings == 0 || modules == 0) {
        return true;
    }
    int64_t partial = 0;
    int64_t product = 0;
    // Either multiplication can overflow. The returned expression is true when an odd number of
    // factors is negative: -2^40 x 2^40 x 1 lies far below the limit and gives true, while 2^40 x
    // 2^40 x 1 gives false.
    if (__builtin_mul_overflow(inverters, strings, &partial) ||
        __builtin_mul_overflow(partial, modules, &product)) {
        // Past 64 bits only the sign of the factors tells which side it lies.
        return ((inverters < 0) != (strings < 0)) != (modules < 0);
    }
    return product <= kMaxPositions;
}

void TwiringControl::SetSize(int inverters, int modulesPerString, int stringsPerInverter) {
    // The members start from the fallback values, and each count replaces its own only if it
    // passes. The order matters: strings are checked against the accepted inverter count, and the
    // string length against both accepted counts.
    inverterCount_ = 1;
    stringsPerInverter_ = 0;
    modulesPerString_ = 0;
    if (inverters > 1 && inverters <= kMaxInverters) {
        inverterCount_ = inverters;
    }
    // With 400 inverters, 1000 strings each would make 400000, over the limit of 320000, so the
    // string count stays 0; 800 strings make exactly 320000 and are taken.
    if (stringsPerInverter > 0 && stringsPerInverter <= kMaxPerCount &&
        int64_t{inverterCount_} * stringsPerInverter <= kMaxPositions) {
        stringsPerInverter_ = stringsPerInverter;
    }
    // With no strings the product is 0, so the string length is still taken.
    if (modulesPerString > 0 && modulesPerString <= kMaxPerCount &&
        int64_t{inverterCount_} * stringsPerInverter_ * modulesPerString <= kMaxPositions) {
        modulesPerString_ = modulesPerString;
    }
    // The modules let go of their positions before the strings are replaced below; otherwise they
    // would name strings that no longer hold them.
    for (TwiringPanel& p : panels_) {
        p.ClearWiring();
    }
    inverters_.assign(static_cast<std::size_t>(inverterCount_),
                      std::vector<TwiringString>(static_cast<std::size_t>(stringsPerInverter_)));
    for (std::vector<TwiringString>& strings : inverters_) {
        for (TwiringString& s : strings) {
            s.SetLength(modulesPerString_);
        }
    }
}

// ---- loading and writing back ----

void TwiringControl::LoadFromPanels(Tpanel* panels, int count) {
    panels_.clear();
    // A null list is treated as an empty one, so the old panels still go and the strings are still
    // rebuilt at full length.
    if (panels == nullptr) {
        count = 0;
    }
    const int64_t inv = inverterCount_;
    const int64_t str = stringsPerInverter_;
    const int64_t pos = modulesPerString_;
    // One flag per position: the first cell that claims a position keeps it.
    std::vector<uint8_t> occupied(static_cast<std::size_t>(inv * str * pos), 0);

    for (int i = 0; i < count; ++i) {
        Tpanel& array = panels[i];
        if (array.GetModuleCount() <= 0 || !array.Module.Valid) {
            continue;
        }
        // Comes before the columns, rows and cells are read, as the copies below must show the
        // grid given here. This changes the caller's array, which is why the parameter isn't
        // const.
        array.AssignModuleGrid();
        TwiringPanel panel;
        // The index in the caller's list is kept because skipped arrays make the two numberings
        // differ: if array 0 is left out, array 1 becomes panel 0 with arrayIndex 1. SaveToPanels
        // finds its way back by it.
        panel.arrayIndex = i;
        panel.Name = array.Name;
        panel.ModulePower = array.Module.Pmax;
        panel.Columns = array.ModuleNumberHorizontal;
        panel.Rows = array.ModuleNumberVertical;
        const int cells = std::clamp(array.GetModuleCount(), 0, Tpanel::kMaxModules);
        panel.Modules.reserve(static_cast<std::size_t>(cells));
        for (int j = 0; j < cells; ++j) {
            const Tmodule& cell = array.Cell(j);
            TwiringModule m;
            m.Column = cell.Column;
            m.Row = cell.Row;
            m.Dummy = cell.Excluded;
            m.ModelName = array.Module.Model;
            const int64_t a = cell.CircuitIndex;
            const int64_t s = cell.StringIndex;
            const int64_t k = cell.StringPosition;
            // A dummy is turned away before it can claim a position, so a later cell with the same
            // indices can still have it. A cell that fails here is loaded all the same, with its
            // wiring left at -1.
            if (!m.Dummy && a >= 0 && a < inv && s >= 0 && s < str && k >= 0 && k < pos) {
                // Inverter, string and position are flattened into one number, position running
                // fastest. With 2 inverters, 3 strings and 10 positions, inverter 1, string 2,
                // position 4 gives (1 * 3 + 2) * 10 + 4 = 54 of 60 flags. The range checks above
                // keep the index inside the vector.
                const auto flag = static_cast<std::size_t>((a * str + s) * pos + k);
                if (occupied[flag] == 0) {
                    occupied[flag] = 1;
                    m.Inverter = static_cast<int>(a);
                    m.String = static_cast<int>(s);
                    m.Position = static_cast<int>(k);
                }
            }
            // Pushed for unwired and dummy cells too, so that a module's index in the panel equals
            // its cell index in the array. SaveToPanels writes back by that index.
            panel.Modules.push_back(std::move(m));
        }
        panels_.push_back(std::move(panel));
    }

    // If any count is 0 the list of inverters stays empty, although GetInverterCount still reports
    // at least 1. Code that walks the strings must therefore use the size of inverters_ or go
    // through StringAt.
    inverters_.clear();
    if (inv <= 0 || str <= 0 || pos <= 0) {
        return;
    }
    inverters_.assign(static_cast<std::size_t>(inv),
                      std::vector<TwiringString>(static_cast<std::size_t>(str)));
    for (std::vector<TwiringString>& strings : inverters_) {
        for (TwiringString& s : strings) {
            s.SetLength(modulesPerString_);
        }
    }
    bool stored = false;
    for (int p = 0; p < GetPanelCount(); ++p) {
        const std::vector<TwiringModule>& modules = panels_[static_cast<std::size_t>(p)].Modules;
        for (int m = 0; m < static_cast<int>(modules.size()); ++m) {
            const TwiringModule& module = modules[static_cast<std::size_t>(m)];
            if (module.IsWired()) {
                // The pointer needs no null test: a module counts as wired only after its indices
                // passed the range checks of the first pass, and the strings were sized from the
                // same counts.
                StringAt(module.Inverter, module.String)->SetEntry(module.Position, p, m);
                stored = true;
            }
        }
    }
    // Without any stored wiring the strings keep their full length, all positions free. Cutting
    // them as below would leave length 0 everywhere and no room to wire anything.
    if (!stored) {
        return;
    }
    // Strings close up and are cut to what they hold; empty ones end with length 0.
    for (int i = 0; i < inverterCount_; ++i) {
        for (int s = 0; s < stringsPerInverter_; ++s) {
            // Compacting comes before the cut, so that what resize drops is empty. A string of 10
            // holding modules at 0, 3 and 4 has them moved to 0, 1 and 2, then gets length 3 with
            // three entries.
            CompactString(i, s);
            TwiringString& string = *StringAt(i, s);
            string.Length = string.GetWiredCount();
            string.Entries.resize(static_cast<std::size_t>(string.Length));
        }
    }
}

void TwiringControl::SaveToPanels(Tpanel* panels, int count) const {
    if (panels == nullptr) {
        return;
    }
    // Maps a model panel to the caller's array, or null if its index isn't below count. The panel
    // index itself isn't checked here: callers pass a loop index or one that ValidModule has
    // accepted.
    auto arrayOf = [&](int panel) -> Tpanel* {
        const int index = panels_[static_cast<std::size_t>(panel)].arrayIndex;
        return index >= 0 && index < count ? &panels[index] : nullptr;
    };
    // First every cell is set to unwired, then the strings write their modules over that. Without
    // this pass, modules unwired since loading would keep their old assignment in the arrays.
    for (int p = 0; p < GetPanelCount(); ++p) {
        Tpanel* array = arrayOf(p);
        if (array == nullptr) {
            continue;
        }
        const std::vector<TwiringModule>& modules = panels_[static_cast<std::size_t>(p)].Modules;
        const int cells = std::min(static_cast<int>(modules.size()), Tpanel::kMaxModules);
        for (int j = 0; j < cells; ++j) {
            Tmodule& cell = array->Cell(j);
            cell.CircuitIndex = -1;
            cell.StringIndex = -1;
            cell.StringPosition = -1;
            cell.Excluded = modules[static_cast<std::size_t>(j)].Dummy;
        }
    }
    // The documents number the strings of an inverter without gaps: a string
    // is written as the rank of the non-empty strings, its modules from 0.
    for (int i = 0; i < static_cast<int>(inverters_.size()); ++i) {
        // If strings 0 and 2 hold modules and string 1 is empty, they are written as 0 and 1.
        // After a save and a new load, a string's index can thus be lower than it was in this
        // model.
        int rank = 0;
        for (const TwiringString& string : inverters_[static_cast<std::size_t>(i)]) {
            int k = 0;
            for (const TwiringStrMdlIDs& e : string.Entries) {
                if (!e.IsWired() || !ValidModule(e.Panel, e.Module)) {
                    continue;
                }
                if (Tpanel* array = arrayOf(e.Panel); array && e.Module < Tpanel::kMaxModules) {
                    Tmodule& cell = array->Cell(e.Module);
                    cell.CircuitIndex = i;
                    cell.StringIndex = rank;
                    cell.StringPosition = k;
                }
                // Counts the module even if its array was passed over, so the modules after it
                // keep their order number within the string.
                ++k;
            }
            if (k > 0) {
                ++rank;
            }
        }
    }
}

// ---- helpers ----

bool TwiringControl::ValidModule(int panel, int module) const {
    // The panel is checked before its module list is read; the order of the conditions protects
    // the index. Callers rely on this test before they use unchecked indexing.
    return panel >= 0 && panel < GetPanelCount() && module >= 0 &&
           module < static_cast<int>(panels_[static_cast<std::size_t>(panel)].Modules.size());
}

bool TwiringControl::ValidString(int inverter, int string) const {
    // Tests against the lists as built, not against the counts from SetSize, because
    // LoadFromPanels can leave inverters_ empty while inverterCount_ is 1.
    return inverter >= 0 && inverter < static_cast<int>(inverters_.size()) && string >= 0 &&
           string < static_cast<int>(inverters_[static_cast<std::size_t>(inverter)].size());
}

const TwiringString* TwiringControl::StringAt(int inverter, int string) const {
    if (!ValidString(inverter, string)) {
        return nullptr;
    }
    return &inverters_[static_cast<std::size_t>(inverter)][static_cast<std::size_t>(string)];
}

TwiringString* TwiringControl::StringAt(int inverter, int string) {
    // as_const selects the const overload, without which this would call itself forever. Casting
    // const away is allowed since the object is not const here.
    return const_cast<TwiringString*>(std::as_const(*this).StringAt(inverter, string));
}

bool TwiringControl::CompactString(int inverter, int string) {
    TwiringString* s = StringAt(inverter, string);
    if (s == nullptr) {
        return false;
    }
    std::size_t k = 0;
    // Since k never passes from, a write can't overwrite an entry still to be read. Entries A,
    // empty, B, empty become A, B, empty, empty, and B's module gets position 1. Length and the
    // number of entries stay as they are; a caller that wants the string shorter resizes it
    // afterwards.
    for (std::size_t from = 0; from < s->Entries.size(); ++from) {
        const TwiringStrMdlIDs e = s->Entries[from];
        if (!e.IsWired()) {
            continue;
        }
        s->Entries[k] = e;
        // The module's own position has to follow its entry, or the two sides of the link would
        // disagree and RemoveModule would look at the wrong entry.
        if (ValidModule(e.Panel, e.Module)) {
            panels_[static_cast<std::size_t>(e.Panel)]
                .Modules[static_cast<std::size_t>(e.Module)]
                .Position = static_cast<int>(k);
        }
        ++k;
    }
    std::fill(s->Entries.begin() + static_cast<std::ptrdiff_t>(k), s->Entries.end(),
              TwiringStrMdlIDs{});
    return true;
}

// ---- panel queries ----

int TwiringControl::FindPanelByArrayIndex(int index) const {
    // A cleared panel has arrayIndex -1, so searching for -1 could match a panel that belongs to
    // no array.
    if (index < 0) {
        return -1;
    }
    for (int p = 0; p < GetPanelCount(); ++p) {
        if (panels_[static_cast<std::size_t>(p)].arrayIndex == index) {
            return p;
        }
    }
    return -1;
}

int TwiringControl::GetPanelArrayIndex(int panel) const {
    if (panel < 0 || panel >= GetPanelCount()) {
        return -1;
    }
    return panels_[static_cast<std::size_t>(panel)].arrayIndex;
}

std::string TwiringControl::GetPanelName(int panel) const {
    if (panel < 0 || panel >= GetPanelCount()) {
        return {};
    }
    return panels_[static_cast<std::size_t>(panel)].Name;
}

int TwiringControl::GetPanelInfo(int panel, int kind) const {
    if (panel < 0 || panel >= GetPanelCount()) {
        return -1;
    }
    const TwiringPanel& p = panels_[static_cast<std::size_t>(panel)];
    switch (kind) {
    case 0:
        return p.Columns;
    case 1:
        return p.Rows;
    case 2:
        // The number of loaded cells, which is not computed as columns times rows.
        return static_cast<int>(p.Modules.size());
    default:
        return 0;
    }
}

std::string TwiringControl::GetPanelModuleModel(int panel) const {
    // Asking for module 0 rules out both a bad panel and a panel without modules, so front() has
    // an element. Any module would do, as LoadFromPanels gives all modules of a panel the same
    // model name.
    if (!ValidModule(panel, 0)) {
        return {};
    }
    return panels_[static_cast<std::size_t>(panel)].Modules.front().ModelName;
}

int TwiringControl::GetTotalModuleCount() const {
    int n = 0;
    for (const TwiringPanel& p : panels_) {
        n += static_cast<int>(p.Modules.size());
    }
    return n;
}

// Dummies are also part of GetTotalModuleCount, so the modules that can be wired are the
// difference of the two.
int TwiringControl::GetDummyModuleCount() const {
    int n = 0;
    for (const TwiringPanel& p : panels_) {
        n += static_cast<int>(std::count_if(p.Modules.begin(), p.Modules.end(),
                                            [](const TwiringModule& m) { return m.Dummy; }));
    }
    return n;
}

int TwiringControl::GetModuleColumn(int panel, int module) const {
    if (!ValidModule(panel, module)) {
        return -1;
    }
    return panels_[static_cast<std::size_t>(panel)]
        .Modules[static_cast<std::size_t>(module)]
        .Column;
}

int TwiringControl::GetModuleDisplayRow(int panel, int module) const {
    if (!ValidModule(panel, module)) {
        return -1;
    }
    const TwiringPanel& p = panels_[static_cast<std::size_t>(panel)];
    // Grid rows of a scattered layout come from the cells as stored.
    const int64_t row = int64_t{p.Rows} - p.Modules[static_cast<std::size_t>(module)].Row - 1;
    return static_cast<int>(std::clamp<int64_t>(row, INT_MIN, INT_MAX));
}

int TwiringControl::FindModuleAt(int panel, int column, int row) const {
    if (panel < 0 || panel >= GetPanelCount()) {
        return -1;
    }
    const std::vector<TwiringModule>& modules = panels_[static_cast<std::size_t>(panel)].Modules;
    // Compares with the row as stored, counted from the bottom, not with the result of
    // GetModuleDisplayRow. If two modules share a grid place, the one with the lower index is
    // found.
    for (std::size_t m = 0; m < modules.size(); ++m) {
        if (modules[m].Column == column && modules[m].Row == row) {
            return static_cast<int>(m);
        }
    }
    return -1;
}

// A dummy gives 0 like any unwired module; GetModuleDummy tells them apart.
int TwiringControl::GetModuleWiringState(int panel, int module) const {
    if (!ValidModule(panel, module)) {
        return -1;
    }
    return panels_[static_cast<std::size_t>(panel)]
                   .Modules[static_cast<std::size_t>(module)]
                   .IsWired()
               ? 2
               : 0;
}

int TwiringControl::CountPanelModulesInState(int panel, int state) const {
    if (panel < 0 || panel >= GetPanelCount()) {
        return 0;
    }
    const int count = static_cast<int>(panels_[static_cast<std::size_t>(panel)].Modules.size());
    int n = 0;
    for (int m = 0; m < count; ++m) {
        if (GetModuleWiringState(panel, m) == state) {
            ++n;
        }
    }
    return n;
}

bool TwiringControl::GetModuleWiring(int panel, int module, int& inverter, int& string,
                                     int& position) const {
    // The outputs are set first, so they hold -1 on failure too. True only means that the module
    // exists: an unwired one also returns true, with all three at -1.
    inverter = string = position = -1;
    if (!ValidModule(panel, module)) {
        return false;
    }
    const TwiringModule& m =
        panels_[static_cast<std::size_t>(panel)].Modules[static_cast<std::size_t>(module)];
    inverter = m.Inverter;
    string = m.String;
    position = m.Position;
    return true;
}

bool TwiringControl::GetModuleDummy(int panel, int module, bool& dummy) const {
    // Unlike GetModuleWiring, a failure leaves the output as the caller had it.
    if (!ValidModule(panel, module)) {
        return false;
    }
    dummy =
        panels_[static_cast<std::size_t>(panel)].Modules[static_cast<std::size_t>(module)].Dummy;
    return true;
}

// ---- string queries ----

int TwiringControl::GetInverterStringCount(int inverter) const {
    if (inverter < 0 || inverter >= static_cast<int>(inverters_.size())) {
        return 0;
    }
    return static_cast<int>(inverters_[static_cast<std::size_t>(inverter)].size());
}

int TwiringControl::GetDefinedStringCount(int inverter) const {
    if (inverter < 0 || inverter >= static_cast<int>(inverters_.size())) {
        return 0;
    }
    const std::vector<TwiringString>& strings = inverters_[static_cast<std::size_t>(inverter)];
    // Counts strings that have a length, whether or not they hold modules yet.
    return static_cast<int>(std::count_if(strings.begin(), strings.end(),
                                          [](const TwiringString& s) { return s.Length > 0; }));
}

int TwiringControl::GetStringLength(int inverter, int string) const {
    const TwiringString* s = StringAt(inverter, string);
    // A bad index gives 0, the same as a string without length; GetWiredModuleCount returns -1 and
    // so can tell the two apart.
    return s ? s->Length : 0;
}

int TwiringControl::GetWiredModuleCount(int inverter, int string) const {
    const TwiringString* s = StringAt(inverter, string);
    return s ? s->GetWiredCount() : -1;
}

int TwiringControl::GetFreePositionCount(int inverter, int string) const {
    const TwiringString* s = StringAt(inverter, string);
    return s ? s->GetFreeCount() : 0;
}

bool TwiringControl::IsStringTarget(int inverter, int string) const {
    const TwiringString* s = StringAt(inverter, string);
    return s && s->Target;
}

bool TwiringControl::GetStringEntry(int inverter, int string, int position, int& panel,
                                    int& module) const {
    panel = module = -1;
    const TwiringString* s = StringAt(inverter, string);
    // Both Length and the number of entries are checked, as they are separate members and only the
    // second guards the access.
    if (s == nullptr || position < 0 || position >= s->Length ||
        position >= static_cast<int>(s->Entries.size())) {
        return false;
    }
    const TwiringStrMdlIDs& e = s->Entries[static_cast<std::size_t>(position)];
    if (!e.IsWired()) {
        return false;
    }
    panel = e.Panel;
    module = e.Module;
    return true;
}

// Gives the index in the model's panel list, which GetPanelArrayIndex turns into an array index.
// An empty position and a bad index both give -1.
int TwiringControl::GetEntryPanel(int inverter, int string, int position) const {
    const TwiringString* s = StringAt(inverter, string);
    if (s == nullptr || position < 0 || position >= static_cast<int>(s->Entries.size())) {
        return -1;
    }
    return s->Entries[static_cast<std::size_t>(position)].Panel;
}

int TwiringControl::GetEntryModule(int inverter, int string, int position) const {
    const TwiringString* s = StringAt(inverter, string);
    if (s == nullptr || position < 0 || position >= static_cast<int>(s->Entries.size())) {
        return -1;
    }
    return s->Entries[static_cast<std::size_t>(position)].Module;
}

double TwiringControl::GetWiredCapacity() const {
    double kw = 0.0;
    for (const TwiringPanel& p : panels_) {
        for (const TwiringModule& m : p.Modules) {
            if (m.IsWired()) {
                // Watts to kilowatts: 20 wired modules of 400 W add up to 8 kW. Power is kept per
                // panel, so panels with different module types add their own values.
                kw += p.ModulePower * 0.001;
            }
        }
    }
    return kw;
}

double TwiringControl::GetInverterCapacity(int inverter) const {
    if (inverter < 0 || inverter >= static_cast<int>(inverters_.size())) {
        return 0.0;
    }
    double kw = 0.0;
    for (const TwiringPanel& p : panels_) {
        for (const TwiringModule& m : p.Modules) {
            // Adds up from the modules rather than the strings, since the power is found through
            // the panel. It relies on each module's Inverter agreeing with the string that holds
            // it.
            if (m.IsWired() && m.Inverter == inverter) {
                kw += p.ModulePower * 0.001;
            }
        }
    }
    return kw;
}
