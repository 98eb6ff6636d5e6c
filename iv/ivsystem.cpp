/*
 * Builds and accesses the tree of inverters, strings and modules. SetSize discards the old tree
 * and makes a rectangular one; the checked methods go through IsValidIndex before they use At,
 * which does no checking itself.
 */
#include "iv/ivsystem.h"

#include <algorithm>

void TivSyst::SetSize(int inverters, int strings, int modules) {
    TivStr s;
    // Without inverters or strings there are no positions to make.
    if (inverters > 0 && strings > 0) {
        s.Modules.assign(static_cast<std::size_t>(std::max(modules, 0)), Tivmodule());
    }
    // One inverter is filled as a pattern and then repeated. Negative sizes count as 0.
    TivInv inv;
    if (inverters > 0) {
        inv.AssignStrings(std::max(strings, 0), s);
    }
    Inverters.clear();
    AssignInverters(std::max(inverters, 0), inv);
}

// Resets the modules but keeps the tree's shape, and returns the number of inverters.
int TivSyst::ClearModules() {
    for (TivInv& inv : Inverters) {
        for (TivStr& s : inv.Strings) {
            std::fill(s.Modules.begin(), s.Modules.end(), Tivmodule());
        }
    }
    return static_cast<int>(Inverters.size());
}

bool TivSyst::IsValidIndex(int inverter, int string, int module) const {
    return Find(inverter, string, module) != nullptr;
}

int TivSyst::GetArrayIndex(int inverter, int string, int module) const {
    return IsValidIndex(inverter, string, module) ? At(inverter, string, module).ArrayIndex : -1;
}

// The caller must make sure that the indexes are valid.
Tivmodule& TivSyst::At(int inverter, int string, int module) {
    return Inverters[static_cast<std::size_t>(inverter)]
        .Strings[static_cast<std::size_t>(string)]
        .Modules[static_cast<std::size_t>(module)];
}

const Tivmodule& TivSyst::At(int inverter, int string, int module) const {
    return Inverters[static_cast<std::size_t>(inverter)]
        .Strings[static_cast<std::size_t>(string)]
        .Modules[static_cast<std::size_t>(module)];
}

// Replaces the whole module; an invalid position is silently ignored.
void TivSyst::SetModuleShade(int inverter, int string, int module, bool shaded, double shadeRate,
                             int32_t arrayIndex, int32_t cellIndex, int32_t row) {
    if (IsValidIndex(inverter, string, module)) {
        At(inverter, string, module) = Tivmodule(shaded, shadeRate, arrayIndex, cellIndex, row);
    }
}
