// The wiring of a project's PV arrays: an array record as a project file holds
// it, loaded into the wiring model beside a sound array, wired automatically
// and written back. The first input byte chooses the wiring sizes and
// direction. Whatever the cells hold, every string entry names a loaded
// module and what is written back loads again with the same wiring.

#include "fuzz/fuzztarget.h"

#include "model/panel.h"
#include "model/wiringcontrol.h"

#include <set>
#include <utility>
#include <vector>

namespace FuzzWiring {

Tpanel Array(int columns, int rows) {
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = columns;
    p.ModuleNumberVertical = rows;
    p.Module.Valid = true;
    p.Module.Model = "W-250";
    p.Module.Pmax = 250.0;
    for (Tmodule& cell : p.Cells()) {
        cell.CircuitIndex = cell.StringIndex = cell.StringPosition = -1;
        cell.Excluded = false;
    }
    return p;
}

// Every string entry names a module of a loaded panel, each module at most once.
int CheckedEntries(const TwiringControl& w) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < w.GetInverterCount(); ++i) {
        for (int s = 0; s < w.GetInverterStringCount(i); ++s) {
            for (int q = 0; q < w.GetStringLength(i, s); ++q) {
                int panel = -1;
                int module = -1;
                if (!w.GetStringEntry(i, s, q, panel, module)) {
                    continue;
                }
                VSM_FUZZ_CHECK(panel >= 0 && panel < w.GetPanelCount());
                VSM_FUZZ_CHECK(module >= 0 && module < w.GetPanelInfo(panel, 2));
                VSM_FUZZ_CHECK(seen.insert({panel, module}).second);
            }
        }
    }
    return static_cast<int>(seen.size());
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    std::vector<Tpanel> arrays{Array(2, 2), Tpanel()};
    if (arrays[1].Read(input.Open(), Tpv()) != TReadResult::Ok) {
        return;
    }
    const int inverters = 1 + selector % 3;
    const int length = 1 + (selector >> 2) % 4;
    const int strings = 1 + (selector >> 4) % 4;
    TwiringControl w;
    w.SetSize(inverters, length, strings);
    w.SetWiringDirection(selector & 0x80 ? 1 : 2);
    w.LoadFromPanels(arrays.data(), 2);
    CheckedEntries(w);
    w.AutoWireAll();
    const int wired = CheckedEntries(w);
    std::vector<Tpanel> saved = arrays;
    w.SaveToPanels(saved.data(), 2);
    TwiringControl again;
    again.SetSize(inverters, length, strings);
    again.LoadFromPanels(saved.data(), 2);
    VSM_FUZZ_CHECK(CheckedEntries(again) == wired);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tpanel array = Array(5, 3);
    for (int j = 0; j < 15; ++j) {
        array.Cell(j).CircuitIndex = j % 2;
        array.Cell(j).StringIndex = j / 2 % 3;
        array.Cell(j).StringPosition = j / 6;
    }
    array.Cell(4).Excluded = true;
    const std::string bytes = Fuzz::WrittenBytes([&](HBINFILE f) { array.Write(f); });
    seed("wired", std::string(1, '\x36') + bytes);
    seed("left-right", std::string(1, '\xd9') + bytes);
    const Tpanel plain = Array(3, 2);
    seed("unwired", std::string(1, '\x15') +
                        Fuzz::WrittenBytes([&](HBINFILE f) { plain.Write(f); }));
}

} // namespace FuzzWiring

VSM_FUZZ_TARGET(wiring, FuzzWiring::Read, FuzzWiring::Seeds)
