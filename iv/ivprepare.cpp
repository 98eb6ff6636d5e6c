/*
 * Works in two passes over each inverter: the first fills the strings and finds the highest string
 * voltage, the second raises the lower ones to it where the inverter boosts. Each raised record
 * was copied afresh from the document in the same call, so repeated calls do not add up the boost.
 */
#include "iv/ivprepare.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"

#include <algorithm>
#include <vector>

namespace {

// The margin by which a string voltage must exceed zero and fall short of the highest.
constexpr double kPrepareThreshold = 0.0004;

// The module raised from the string voltage to the highest one of its
// inverter: the voltages up, the currents down by the ratio and the booster's
// loss. Both open-circuit and short-circuit pairs move, as the fit reads the
// second one.
void BoostModule(Tpvmodule& m, double ratio, double boostFactor) {
    // Ten modules of 30 V beside a string of 400 V have the ratio 0.75: Voc rises to 40, and with
    // a boost factor of 0.95 an Isc of 10 falls to 7.125.
    m.Voc /= ratio;
    m.UsedVoc /= ratio;
    m.Vpm /= ratio;
    m.Isc *= boostFactor * ratio;
    m.UsedIsc *= boostFactor * ratio;
    m.Ipm *= boostFactor * ratio;
    m.Dn /= ratio;
}

} // namespace

void PrepareIvSystem(TIV& iv, const Tkage& document, TPrepareNotices* notices) {
    TPrepareNotices local;
    TPrepareNotices& shown = notices ? *notices : local;

    TwiringControl wiring;
    wiring.SetSize(iv.InverterCount, iv.SeriesCount, iv.StringCount);
    const unsigned panelCount = document.GetPanelCount();
    // LoadFromPanels takes one contiguous block, so the arrays are copied side by side.
    std::vector<Tpanel> copies(panelCount);
    for (unsigned i = 0; i < panelCount; ++i) {
        copies[i] = *document.GetPanel(i);
    }
    wiring.LoadFromPanels(copies.data(), static_cast<int>(panelCount));

    const int inverters =
        std::min<int>(iv.InverterCount, static_cast<int>(iv.Syst.Inverters.size()));
    std::vector<double> voltages;
    for (int e = 0; e < inverters; ++e) {
        TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(e)];
        const int strings =
            std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
        voltages.assign(static_cast<std::size_t>(strings), 0.0);
        double vMax = 0.0;
        for (int s = 0; s < strings; ++s) {
            TivStr& str = inv.Strings[static_cast<std::size_t>(s)];
            str.ModuleCount = std::max(wiring.GetWiredModuleCount(e, s), 0);
            const int a = iv.Syst.GetArrayIndex(e, s, 0);
            // A string without an array keeps its old record but counts as 0 V, so it is not
            // boosted.
            if (a >= 0 && static_cast<unsigned>(a) < panelCount) {
                str.Module = document.GetPanel(static_cast<unsigned>(a))->Module;
                voltages[static_cast<std::size_t>(s)] = str.ModuleCount * str.Module.Voc;
            }
            vMax = std::max(vMax, voltages[static_cast<std::size_t>(s)]);
        }
        if (inv.MpptKind != PcsMpptBooster) {
            continue;
        }
        for (int s = 0; s < strings; ++s) {
            const double vs = voltages[static_cast<std::size_t>(s)];
            // Keeps the ratio above zero, which BoostModule divides by, and below one.
            if (!(vs > kPrepareThreshold && vs < vMax - kPrepareThreshold)) {
                continue;
            }
            Tpvmodule& m = inv.Strings[static_cast<std::size_t>(s)].Module;
            BoostModule(m, vs / vMax, inv.BoostFactor);
            if (!m.FitDiodeParameters(shown.RefitFailureShown)) {
                shown.RefitFailureShown = true;
            }
        }
    }
}
