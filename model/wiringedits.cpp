// Edits of an existing wiring: string lengths, emptying strings, unwiring
// modules and arrays, dummies and wiring targets. A removal closes the gap
// it leaves in its string.
#include "model/wiringcontrol.h"

// Takes one module out on both sides: its entry in the string is emptied, then its own indices go
// back to -1. The gap stays open, so the callers here run CompactString afterwards, once per
// string even if several modules leave. The indices aren't checked; callers must have done so.
void TwiringControl::RemoveModule(int panel, int module) {
    TwiringModule& m =
        panels_[static_cast<std::size_t>(panel)].Modules[static_cast<std::size_t>(module)];
    // For an unwired module StringAt gets -1 and returns null, so only the indices are reset.
    if (TwiringString* s = StringAt(m.Inverter, m.String);
        s && m.Position >= 0 && m.Position < static_cast<int>(s->Entries.size())) {
        const TwiringStrMdlIDs& e = s->Entries[static_cast<std::size_t>(m.Position)];
        // The entry is emptied only if it names this very module, so another module's place is
        // never cleared.
        if (e.Panel == panel && e.Module == module) {
            s->ClearEntry(m.Position);
        }
    }
    m.Inverter = -1;
    m.String = -1;
    m.Position = -1;
}

void TwiringControl::SetStringLength(int inverter, int string, int length) {
    TwiringString* s = StringAt(inverter, string);
    if (s == nullptr || length < 0 || length > modulesPerString_ || length == s->Length) {
        return;
    }
    const int wired = s->GetWiredCount();
    // Set before the branch because ClearString rebuilds the string from Length. A string with 3
    // modules cut to 2 ends up empty with 2 free positions, while one cut to 4 keeps all three.
    s->Length = length;
    if (length < wired) {
        // Too short for what it holds: the string is emptied rather than cut.
        ClearString(inverter, string);
    } else {
        // Moves the modules to the front first, so resize drops only empty positions. This branch
        // leaves Target alone, whereas ClearString turns it on.
        CompactString(inverter, string);
        s->Entries.resize(static_cast<std::size_t>(length));
    }
}

bool TwiringControl::ClearString(int inverter, int string) {
    TwiringString* s = StringAt(inverter, string);
    if (s == nullptr) {
        return false;
    }
    // The modules are released while the entries still name them; after SetLength there would be
    // no way to find them.
    for (const TwiringStrMdlIDs& e : s->Entries) {
        if (e.Panel >= 0 && ValidModule(e.Panel, e.Module)) {
            TwiringModule& m = panels_[static_cast<std::size_t>(e.Panel)]
                                   .Modules[static_cast<std::size_t>(e.Module)];
            m.Inverter = -1;
            m.String = -1;
            m.Position = -1;
        }
    }
    s->SetLength(s->Length);
    return true;
}

void TwiringControl::ClearAllWiring() {
    for (TwiringPanel& p : panels_) {
        p.ClearWiring();
    }
    for (std::vector<TwiringString>& strings : inverters_) {
        for (TwiringString& s : strings) {
            // Each string keeps its own present length, which may be shorter than modules per
            // string.
            s.SetLength(s.Length);
        }
    }
}

bool TwiringControl::UnwireModule(int panel, int module) {
    if (!ValidModule(panel, module)) {
        return false;
    }
    const TwiringModule& m =
        panels_[static_cast<std::size_t>(panel)].Modules[static_cast<std::size_t>(module)];
    if (!m.IsWired()) {
        return true;
    }
    // Copied before the removal, since m refers to the module whose indices RemoveModule sets to
    // -1.
    const int inverter = m.Inverter;
    const int string = m.String;
    RemoveModule(panel, module);
    CompactString(inverter, string);
    return true;
}

bool TwiringControl::CollectPanelStrings(int panel, std::vector<int>& inverters,
                                         std::vector<int>& strings) const {
    inverters.clear();
    strings.clear();
    if (panel < 0 || panel >= GetPanelCount()) {
        return false;
    }
    for (const TwiringModule& m : panels_[static_cast<std::size_t>(panel)].Modules) {
        if (m.Inverter < 0 || m.String < 0) {
            continue;
        }
        // The two vectors run in parallel, index k of both forming one pair. Modules at (0, 1),
        // (0, 1) and (1, 1) give inverters 0, 1 and strings 1, 1.
        bool listed = false;
        for (std::size_t k = 0; k < inverters.size() && !listed; ++k) {
            listed = inverters[k] == m.Inverter && strings[k] == m.String;
        }
        if (!listed) {
            inverters.push_back(m.Inverter);
            strings.push_back(m.String);
        }
    }
    return !inverters.empty();
}

bool TwiringControl::UnwirePanel(int panel) {
    if (panel < 0 || panel >= GetPanelCount()) {
        return false;
    }
    std::vector<int> inverters;
    std::vector<int> strings;
    // Must run before the removal, which erases the indices it reads. Its result is ignored, as a
    // panel without wiring still counts as unwired.
    CollectPanelStrings(panel, inverters, strings);
    const int count = static_cast<int>(panels_[static_cast<std::size_t>(panel)].Modules.size());
    for (int m = 0; m < count; ++m) {
        if (panels_[static_cast<std::size_t>(panel)]
                .Modules[static_cast<std::size_t>(m)]
                .IsWired()) {
            RemoveModule(panel, m);
        }
    }
    // Closing the gaps also renumbers modules of other panels that share these strings.
    for (std::size_t k = 0; k < inverters.size(); ++k) {
        CompactString(inverters[k], strings[k]);
    }
    return true;
}

bool TwiringControl::UnwirePanelFromString(int panel, int module) {
    if (!ValidModule(panel, module)) {
        return false;
    }
    std::vector<TwiringModule>& modules = panels_[static_cast<std::size_t>(panel)].Modules;
    // Kept as copies because the loop below also unwires the given module, after which its own
    // indices would match nothing.
    const int inverter = modules[static_cast<std::size_t>(module)].Inverter;
    const int string = modules[static_cast<std::size_t>(module)].String;
    if (inverter < 0 || !ValidString(inverter, string)) {
        return false;
    }
    for (int m = 0; m < static_cast<int>(modules.size()); ++m) {
        const TwiringModule& candidate = modules[static_cast<std::size_t>(m)];
        if (candidate.Inverter == inverter && candidate.String == string &&
            candidate.Position >= 0) {
            RemoveModule(panel, m);
        }
    }
    CompactString(inverter, string);
    return true;
}

bool TwiringControl::SetModuleDummy(int panel, int module, bool dummy) {
    if (!ValidModule(panel, module)) {
        return false;
    }
    // Unwired before the flag is set, so a dummy never holds a position. Taking the flag away
    // again doesn't bring the old wiring back.
    if (dummy) {
        UnwireModule(panel, module);
    }
    TwiringModule& m =
        panels_[static_cast<std::size_t>(panel)].Modules[static_cast<std::size_t>(module)];
    m.Dummy = dummy;
    // UnwireModule returns early unless all three indices are set, so this also resets a module
    // with only some of them.
    if (dummy) {
        m.Inverter = -1;
        m.String = -1;
        m.Position = -1;
    }
    return true;
}

void TwiringControl::SetStringTarget(int inverter, int string, bool target) {
    if (TwiringString* s = StringAt(inverter, string)) {
        // Modules already in the string stay; the flag only matters for later placement.
        s->Target = target;
    }
}
