// The single-diode fit of a module record: Il, Io, Rs and Rp such that the
// curve I = Il - Io (exp(beta (V + I Rs)) - 1) - (V + I Rs) / Rp passes through
// short circuit, open circuit and the maximum power point, with dP/dV = 0
// there. Rs is found by an outer fixed-point iteration (halving towards the
// root of the maximum-power condition), the root by a bracket scan and false
// position. The limits and start values are those the stored optimiser
// results were made with; changing them changes every module's curve.

#include "model/pvmodule.h"

#include "core/message.h"
#include "core/textutil.h"
#include "localisation/transstring.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kCharge = 1.602176565e-19;  // C
constexpr double kBoltzmann = 1.3806503e-23; // J/K
constexpr double kReferenceKelvin = 273.15 + 25.0;
constexpr double kExponentLimit = 200.0; // largest beta Vpm; half width of the window
constexpr double kExponentShift = 100.0; // exp(x) as exp(x - 100) exp(100)
constexpr double kStartFactor = 0.001;   // start Rp and Rs
constexpr double kStartIo = 1e-10;       // A
constexpr int kScanLimit = 1000;
constexpr int kRootLimit = 10000;
constexpr int kOuterLimit = 10000;
constexpr double kTolerance = 0.0001;
constexpr double kBypassFactor = 199.0;
constexpr double kSaturationRatio = 10.0;

enum class TFitError { CellCount, Values, Dn, Parameters, NoConvergence };

struct TDiodeFit {
    double beta = 0.0;
    double vpm = 0.0;
    double ipm = 0.0;
    double il = 0.0;
    double io = 0.0;
    double rp = 0.0;

    // exp(x(r)) - 1 with x(r) = beta (Vpm + r Ipm); false outside the window.
    bool Exponent(double r, double& e) const {
        const double x = beta * (vpm + r * ipm);
        if (!(std::abs(x - kExponentShift) <= kExponentLimit)) {
            return false;
        }
        e = std::exp(x - kExponentShift) * std::exp(kExponentShift) - 1.0;
        return true;
    }

    // The maximum-power condition at series resistance r: the model's current
    // at (Vpm, Ipm) less Vpm times the curve's negative slope.
    bool Condition(double r, double& f) const {
        double e = 0.0;
        if (!Exponent(r, e)) {
            return false;
        }
        f = il - io * e - (vpm + r * ipm) / rp -
            vpm * (beta * io * e + 1.0 / rp) / (r / rp + 1.0 + beta * io * r * e);
        return std::isfinite(f);
    }
};

std::string FitErrorText(TFitError error) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->pvmodule;
    const std::string* text = &texts.ErrMsg4;
    switch (error) {
    case TFitError::CellCount:
        text = &texts.ErrMsg0;
        break;
    case TFitError::Values:
        text = &texts.ErrMsg1;
        break;
    case TFitError::Dn:
        text = &texts.ErrMsg2;
        break;
    case TFitError::Parameters:
        text = &texts.ErrMsg3;
        break;
    case TFitError::NoConvergence:
        break;
    }
    return UnescapeNewlines(*text);
}

bool Given(double v) {
    return std::abs(v) >= Tpvmodule::kThreshold;
}

} // namespace

bool Tpvmodule::FitDiodeParameters(bool quiet) {
    std::string fault;
    const bool fitted = FitDiodeParameters(&fault);
    if (!fitted && !quiet) {
        Message::TErrorDialog().Show(fault);
    }
    return fitted;
}

bool Tpvmodule::FitDiodeParameters(std::string* fault) {
    auto fail = [fault](TFitError error) {
        if (fault) {
            *fault = FitErrorText(error);
        }
        return false;
    };
    if (!(CellCount >= kThreshold)) {
        return fail(TFitError::CellCount);
    }
    if (!Given(Pmax) || !Given(UsedVoc) || !Given(UsedIsc) || !Given(Vpm) || !Given(Ipm)) {
        return fail(TFitError::Values);
    }
    if (!Given(Dn)) {
        return fail(TFitError::Dn);
    }
    Df = Dn * CellCount;
    TDiodeFit fit;
    fit.beta = kCharge / (Df * kBoltzmann * kReferenceKelvin);
    fit.vpm = Vpm;
    fit.ipm = Ipm;
    if (fit.beta * Vpm > kExponentLimit) {
        return fail(TFitError::Parameters);
    }

    fit.rp = Vpm / (Ipm * kStartFactor);
    double rs = kStartFactor * Vpm / Ipm;
    fit.io = kStartIo;
    int halvings = 0;
    for (;;) {
        fit.il = (rs / fit.rp + 1.0) * UsedIsc;
        fit.io = (fit.il - UsedVoc / fit.rp) / std::exp(fit.beta * UsedVoc);
        double e = 0.0;
        if (!fit.Exponent(rs, e)) {
            return fail(TFitError::NoConvergence);
        }
        fit.rp = (Vpm + rs * Ipm) / (fit.il - Ipm - fit.io * e);
        if (!std::isfinite(fit.il) || !std::isfinite(fit.io) || !std::isfinite(fit.rp)) {
            return fail(TFitError::NoConvergence);
        }

        // Bracket the root, stepping by the current Rs from 0; a product that
        // grows again after the third step means the scan moves away from it.
        double ra = 0.0;
        double fa = 0.0;
        if (!fit.Condition(ra, fa)) {
            return fail(TFitError::NoConvergence);
        }
        double rb = rs;
        double fb = 0.0;
        double previous = 0.0;
        for (int step = 1;; ++step) {
            rb += rs;
            if (!fit.Condition(rb, fb) || step > kScanLimit) {
                return fail(TFitError::NoConvergence);
            }
            const double product = fa * fb;
            if (step >= 4 && product > previous) {
                return fail(TFitError::NoConvergence);
            }
            if (product < 0.0) {
                break;
            }
            previous = product;
        }

        // False position. The condition at a bracket end is the one found
        // where the end was set (by the scan, or as a step's point), so the
        // ends keep their values. A step that leaves both ends as they were
        // makes every later step the same and the fit fails at the step
        // limit: it fails there at once.
        double rc = 0.0;
        double fc = 0.0;
        for (int step = 1;; ++step) {
            rc = ra - (rb - ra) * fa / (fb - fa);
            if (!std::isfinite(rc) || !fit.Condition(rc, fc)) {
                return fail(TFitError::NoConvergence);
            }
            const double raBefore = ra;
            const double rbBefore = rb;
            const bool toB = fa * fc < 0.0;
            const bool toA = fb * fc < 0.0;
            if (toB) {
                rb = rc;
                fb = fc;
            }
            if (toA) {
                ra = rc;
                fa = fc;
            }
            if (step > kRootLimit) {
                return fail(TFitError::NoConvergence);
            }
            if (std::abs(fc) <= kTolerance) {
                break;
            }
            if (std::bit_cast<uint64_t>(ra) == std::bit_cast<uint64_t>(raBefore) &&
                std::bit_cast<uint64_t>(rb) == std::bit_cast<uint64_t>(rbBefore)) {
                return fail(TFitError::NoConvergence);
            }
        }

        if (std::abs(rc - rs) < kTolerance) {
            break;
        }
        rs = (rc + rs) / 2.0;
        if (++halvings > kOuterLimit) {
            return fail(TFitError::NoConvergence);
        }
    }

    Il = fit.il;
    Io = fit.io;
    Rs = rs;
    Rp = fit.rp;
    const double m = UsedVoc > 1.0 ? UsedVoc : 1.0;
    Dfs = kCharge / ((kBypassFactor / m) * kBoltzmann * kReferenceKelvin);
    Dfb = Dfs;
    Ios = Io * kSaturationRatio;
    Iob = Ios;
    return true;
}
