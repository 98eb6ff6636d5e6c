/*
 * Edits the shade of the positions in an I-V system tree and works out how they are drawn:
 * colours, labels, box centres and window sizes. The functions keep no state; the caller passes in
 * the tree they change. ToggleAt finds its box with the same BoxX and BoxY that give the centres,
 * and Import builds on Clear.
 */
#include "iv/shadepattern.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "document/kage.h"

#include <algorithm>
#include <charconv>

namespace ShadePattern {

namespace {

constexpr int kCentrePointMode = 0;

int Channel(TColor c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

template <class TVisit> void ForEachPosition(TivSyst& syst, TVisit visit) {
    for (TivInv& inv : syst.Inverters) {
        for (TivStr& s : inv.Strings) {
            for (Tivmodule& m : s.Modules) {
                visit(m);
            }
        }
    }
}

} // namespace

// Works on the three low bytes one by one; higher bits of the result are 0. A channel going from
// 200 to 100 at rate 0.25 becomes 175. The clamp keeps rates outside 0 to 1 from spilling into the
// neighbouring channel.
TColor RateColor(TColor module, TColor shade, double rate) {
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int cm = Channel(module, shift);
        const int cs = Channel(shade, shift);
        const int c = std::clamp(static_cast<int>((cs - cm) * rate + cm), 0, 255);
        result |= static_cast<TColor>(c) << shift;
    }
    return result;
}

// A density of 80 at rate 0.5 gives "60".
std::string RateLabel(int density, double rate) {
    return FormatFixed(100.0 - density * rate, 0);
}

int BoxX(int string) {
    return IvGraphOptions::kPitch * string + IvGraphOptions::kPitch / 2;
}

int BoxY(int module) {
    return IvGraphOptions::kPitch * (module + 1);
}

bool ToggleAt(TivSyst& syst, int inverter, int x, int y) {
    if (inverter < 0 || inverter >= static_cast<int>(syst.Inverters.size())) {
        return false;
    }
    TivInv& inv = syst.Inverters[static_cast<std::size_t>(inverter)];
    for (std::size_t i = 0; i < inv.Strings.size(); ++i) {
        std::vector<Tivmodule>& modules = inv.Strings[i].Modules;
        for (std::size_t j = 0; j < modules.size(); ++j) {
            if (!IvGraphOptions::HitBox(BoxX(static_cast<int>(i)), BoxY(static_cast<int>(j)), x,
                                        y)) {
                continue;
            }
            Tivmodule& m = modules[j];
            if (m.ArrayIndex < 0) {
                return false;
            }
            m.Shaded = !m.Shaded;
            // A partial rate is not remembered: a position shaded at 0.4 goes to 0 on the first
            // click and to 1 on the second.
            m.ShadeRate = m.Shaded ? 1.0 : 0.0;
            return true;
        }
    }
    return false;
}

// The mapping to cells stays, unlike with TivSyst::ClearModules, so ToggleAt still works
// afterwards.
void Clear(TivSyst& syst) {
    ForEachPosition(syst, [](Tivmodule& m) {
        m.Shaded = false;
        m.ShadeRate = 0.0;
    });
}

void Import(Tkage& document, TivSyst& syst, const std::vector<const Tplate*>& pieces) {
    // Cleared first so that a position the calculation does not touch ends unshaded instead of
    // keeping an earlier edit.
    Clear(syst);
    document.CalcModuleShade(syst, pieces);
    if (document.ShadeMode == kCentrePointMode) {
        ForEachPosition(syst, [](Tivmodule& m) {
            if (m.Shaded) {
                m.ShadeRate = 1.0;
            }
        });
    }
}

bool DensityTextValid(const std::string& text) {
    return CheckInputValue(text, 100.0, 0.0, InputRangeClosed, InputKindNumber);
}

// Outer spaces and one leading plus are accepted, so " +50 " gives 50. On false, density keeps its
// value.
bool ParseDensity(const std::string& text, int& density) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) {
        return false;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // Skipped by hand because from_chars does not take a plus sign.
    if (*begin == '+') {
        ++begin;
    }
    int v = 0;
    const auto result = std::from_chars(begin, end, v);
    // The end check refuses trailing text such as the ".5" of "50.5"; a number too large for int
    // fails through ec.
    if (result.ec != std::errc() || result.ptr != end || v < 0 || v > 100) {
        return false;
    }
    density = v;
    return true;
}

// Sizes are built from the inside out: scroll area, tab, client area. A 1000 x 700 drawing with a
// button 100 wide scrolls in 868 x 642, giving a tab of 884 x 674 and a client area of 1016 x 744.
TPatternLayout LayoutPattern(const IvGraphOptions::TTreeExtent& extent, int importButtonWidth) {
    TPatternLayout l;
    l.PaintWidth = IvGraphOptions::PaintBoxWidth(extent);
    l.PaintHeight = IvGraphOptions::PaintBoxHeight(extent);
    // The lower bound is applied last, so a very wide button still leaves 150 for the scroll area.
    l.ScrollWidth = std::max(std::min(l.PaintWidth, 968 - importButtonWidth), 150);
    l.ScrollHeight = std::min(l.PaintHeight, 642);
    l.TabWidth = l.ScrollWidth + 16;
    l.TabHeight = l.ScrollHeight + 32;
    l.ClientWidth = std::max(l.TabWidth + importButtonWidth + 32, 171);
    l.ClientHeight = std::max(l.TabHeight + 70, 240);
    return l;
}

} // namespace ShadePattern
