/*
 * Builds arrays for the wiring tests, reads wiring back as comparable values and checks a wiring
 * model for contradictions. A test typically makes arrays with MakeArray, claims positions with
 * WireCell, loads them into a TwiringControl, and then compares WiringOf, CellWiring or
 * StringContents with what it expects. CheckInvariants can follow any edit, since it changes
 * nothing in the model. Module wiring and cell wiring share the type Place, so the two can be
 * compared directly.
 */
#pragma once
// Shared helpers of the wiring tests: rectangular arrays, cell wiring, and an
// invariant check of a wiring model that reads it only through its queries.

#include "model/panel.h"
#include "model/wiringcontrol.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace wiring_test {

// A rectangle of columns x rows unwired modules of a valid module type.
inline Tpanel MakeArray(int columns, int rows, const std::string& name = "A", double pmax = 250.0) {
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = columns;
    p.ModuleNumberVertical = rows;
    p.Name = name;
    p.Module.Valid = true;
    p.Module.Model = name + "-model";
    p.Module.Pmax = pmax;
    // This resets the whole cell store, not just the first columns * rows cells, so cells outside
    // the rectangle claim nothing either. -1 in all three fields means unwired.
    for (Tmodule& cell : p.Cells()) {
        cell.CircuitIndex = cell.StringIndex = cell.StringPosition = -1;
        cell.Excluded = false;
    }
    return p;
}

inline void WireCell(Tpanel& p, int cell, int inverter, int string, int position) {
    p.Cell(cell).CircuitIndex = inverter;
    p.Cell(cell).StringIndex = string;
    p.Cell(cell).StringPosition = position;
}

using Place = std::tuple<int, int, int>; // inverter, string, position

// The module's own record of its place, which need not agree with the string's record.
// CheckInvariants relies on the two being read separately.
inline Place WiringOf(const TwiringControl& w, int panel, int module) {
    int i = 0, s = 0, k = 0;
    w.GetModuleWiring(panel, module, i, s, k);
    return {i, s, k};
}

inline Place CellWiring(const Tpanel& p, int cell) {
    const Tmodule& c = p.Cell(cell);
    return {c.CircuitIndex, c.StringIndex, c.StringPosition};
}

// The panel and module index at each position of a string; -1, -1 when empty.
inline std::vector<std::pair<int, int>> StringContents(const TwiringControl& w, int inverter,
                                                       int string) {
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < w.GetStringLength(inverter, string); ++k) {
        out.emplace_back(w.GetEntryPanel(inverter, string, k),
                         w.GetEntryModule(inverter, string, k));
    }
    return out;
}

// Empty when the model keeps its invariants, else the first violation.
inline std::string CheckInvariants(const TwiringControl& w) {
    // The wiring is recorded twice, by position and by module, so it is checked from both sides.
    // The first pass goes from each position to its module, the second from each module back to
    // its position. The violation is returned as text so that a failing comparison with "" prints
    // it.
    std::ostringstream err;
    std::set<std::pair<int, int>> held;
    int wiredInStrings = 0;
    for (int i = 0; i < w.GetInverterCount(); ++i) {
        for (int s = 0; s < w.GetInverterStringCount(i); ++s) {
            const int length = w.GetStringLength(i, s);
            if (length < 0 || length > w.GetModulesPerString()) {
                err << "string " << i << "/" << s << " has length " << length;
                return err.str();
            }
            int wired = 0;
            for (int k = 0; k < length; ++k) {
                int p = -1, m = -1;
                // An empty position is allowed and counts as free.
                if (!w.GetStringEntry(i, s, k, p, m)) {
                    continue;
                }
                ++wired;
                if (!held.insert({p, m}).second) {
                    err << "module " << p << "/" << m << " held twice";
                    return err.str();
                }
                // The module must name exactly the position that holds it. An edit that moves
                // modules up in a string without updating their records is caught here.
                if (WiringOf(w, p, m) != Place{i, s, k}) {
                    err << "module " << p << "/" << m << " does not name " << i << "/" << s << "/"
                        << k;
                    return err.str();
                }
                bool dummy = false;
                w.GetModuleDummy(p, m, dummy);
                if (dummy) {
                    err << "dummy " << p << "/" << m << " is wired";
                    return err.str();
                }
            }
            // The model's own counts must match the walk: wired and free positions together make
            // up the length.
            if (wired != w.GetWiredModuleCount(i, s) ||
                length - wired != w.GetFreePositionCount(i, s)) {
                err << "counts of string " << i << "/" << s;
                return err.str();
            }
            wiredInStrings += wired;
        }
    }
    int wiredModules = 0;
    for (int p = 0; p < w.GetPanelCount(); ++p) {
        for (int m = 0; m < w.GetPanelInfo(p, 2); ++m) {
            const auto [i, s, k] = WiringOf(w, p, m);
            // The three indexes must be set together or not at all. A place such as 0, 1, -1 is an
            // error.
            const bool any = i >= 0 || s >= 0 || k >= 0;
            const bool all = i >= 0 && s >= 0 && k >= 0;
            if (any != all) {
                err << "module " << p << "/" << m << " is half wired";
                return err.str();
            }
            if (all) {
                ++wiredModules;
                // This finds the reverse fault, a module that still names a position after the
                // string has let go of it.
                if (held.count({p, m}) == 0) {
                    err << "module " << p << "/" << m << " names a position that does not hold it";
                    return err.str();
                }
            }
        }
    }
    if (wiredModules != wiredInStrings) {
        err << wiredModules << " wired modules, " << wiredInStrings << " held";
        return err.str();
    }
    return {};
}

} // namespace wiring_test
