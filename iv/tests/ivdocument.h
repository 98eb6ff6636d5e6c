#pragma once
// Documents, arrays and calculators of the I-V calculation tests.

#include "core/message.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "model/panel.h"

#include <functional>
#include <string>
#include <vector>

namespace IvTest {

// Records the messages instead of showing them.
class TRecordingSink : public Message::IMessageSink {
public:
    TRecordingSink() { Message::SetMessageSink(this); }
    ~TRecordingSink() override { Message::SetMessageSink(nullptr); }
    int ShowMessage(const std::string& text, Message::TMsgDlgType,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
    std::vector<std::string> texts;
};

// A 36-cell module with its diode parameters fitted.
inline Tpvmodule FittedModule(double voc = 21.6) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "maker";
    m.Model = "model";
    m.CellCount = 36.0;
    m.Dn = 1.5;
    m.Voc = m.UsedVoc = voc;
    m.Isc = m.UsedIsc = 6.5;
    m.Vpm = 17.2;
    m.Ipm = 5.8;
    m.Pmax = 17.2 * 5.8;
    m.FitDiodeParameters(true);
    return m;
}

// The place of cell j: inverter, string and position, or -1 for none.
struct TPlace {
    int inverter = -1;
    int string = -1;
    int position = -1;
};
using TWiring = std::function<TPlace(int cell)>;

// A one-row array of the module with its cells wired by the function.
inline Tpanel WiredArray(const Tpvmodule& module, int modules, const TWiring& wiring) {
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = modules;
    p.ModuleNumberVertical = 1;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 1.6;
    p.Module = module;
    for (int j = 0; j < modules; ++j) {
        const TPlace place = wiring(j);
        p.Cell(j).CircuitIndex = place.inverter;
        p.Cell(j).StringIndex = place.string;
        p.Cell(j).StringPosition = place.position;
    }
    return p;
}

// Consecutive cells fill strings of the given lengths, in order, on one inverter.
inline TWiring Strings(std::vector<int> lengths, int inverter = 0, int firstString = 0) {
    return [lengths, inverter, firstString](int cell) {
        int s = 0;
        for (const int n : lengths) {
            if (cell < n) {
                return TPlace{inverter, firstString + s, cell};
            }
            cell -= n;
            ++s;
        }
        return TPlace{};
    };
}

inline std::vector<const Tpanel*> PanelsOf(const Tkage& document) {
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels.push_back(document.GetPanel(i));
    }
    return panels;
}

// The calculator sized and mapped onto the document's cells; every inverter
// uses all its strings.
inline void SizeCalculator(TIV& iv, const Tkage& document, int inverters, int strings, int series) {
    iv.InverterCount = inverters;
    iv.StringCount = strings;
    iv.SeriesCount = series;
    iv.MapPanelCells(PanelsOf(document));
    for (TivInv& inv : iv.Syst.Inverters) {
        inv.StringCount = strings;
        inv.SeriesCount = series;
    }
}

} // namespace IvTest
