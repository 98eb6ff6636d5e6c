#include "electrical/coldvoltage.h"

#include "iv/singlediode.h"
#include "model/pvmodule.h"

#include <cmath>

double ModelOpenCircuitVoltage(const Tpvmodule& m, double g, double t) {
    if (!(m.Df > 0.0) || !(m.Io > 0.0) || !(m.Il > 0.0) || !(g > 0.0)) {
        return 0.0;
    }
    const double beta = Diode::Beta(m.Df, t);
    const double io = Diode::SaturationCurrent(m.Io, t);
    const double iph = Diode::PhotoCurrent(m.Il, g, t);
    // A shunt that is not given or folds negative carries nothing here.
    const double gsh = m.Rp > 0.0 ? Diode::ShuntConductance(m, g) : 0.0;
    const double shunt = gsh > 0.0 ? gsh : 0.0;
    if (!(beta > 0.0) || !(iph > 0.0)) {
        return 0.0;
    }
    // At open circuit no current flows through Rs: the terminal voltage is the
    // junction voltage where the photocurrent meets diode and shunt. The
    // residual falls monotonically with v, so Newton from the diode-only root
    // (an upper bound) converges from above.
    double v = std::log(iph / io + 1.0) / beta;
    for (int k = 0; k < 100; ++k) {
        const double e = std::exp(beta * v);
        const double f = iph - io * (e - 1.0) - shunt * v;
        const double slope = io * beta * e + shunt;
        const double step = f / slope;
        v += step;
        if (std::fabs(step) < 1e-9) {
            break;
        }
    }
    return v > 0.0 && std::isfinite(v) ? v : 0.0;
}

double ModuleVocAt(const Tpvmodule& m, double t) {
    const double reference = ModelOpenCircuitVoltage(m, 1.0, Diode::kReferenceTemperature);
    const double at = ModelOpenCircuitVoltage(m, 1.0, t);
    if (!(reference > 0.0) || !(at > 0.0)) {
        return m.Voc;
    }
    return m.Voc * at / reference;
}
