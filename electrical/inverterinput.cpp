/*
 * Converts edit texts to numbers and back and keeps an edited inverter record consistent. A
 * negative value or NaN stands for not set and is shown as an empty text. NormalizeWork repairs
 * the record in place, and PrepareForOk then derives the output limit from its ratings.
 */
#include "electrical/inverterinput.h"

#include "core/inputcheck.h"
#include "core/numformat.h"

#include <algorithm>
#include <cmath>

namespace InverterInput {

namespace {

bool IsUnset(double v) {
    return !(v >= 0.0); // NaN counts as not set
}

// The text as a number; false when it is none.
bool ReadNumber(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        return false;
    }
    return !std::isnan(value);
}

} // namespace

std::string FormatSetValue(double value, int decimals) {
    return IsUnset(value) ? std::string() : FormatFixed(value, decimals);
}

bool IsNumberInRange(const std::string& text, double lo, double hi) {
    return CheckInputValue(text, hi, lo, InputRangeClosed, InputKindNumber);
}

double ValueOfText(const std::string& text) {
    double value = 0.0;
    return ReadNumber(text, value) ? value : -1.0;
}

void NormalizeWork(Tinv& w) {
    if (w.StopVoltage > w.StartVoltage) {
        w.StopVoltage = w.StartVoltage;
    }
    if (w.StopCurrent > w.StartCurrent) {
        w.StopCurrent = w.StartCurrent;
    }
    // A largest capacity of 0 or less counts as not given and stays; 4.0 beside a rated 5.5 is
    // raised to 5.5.
    if (w.MaxAcPower > 0.0 && w.MaxAcPower < w.NominalAcPower) {
        w.MaxAcPower = w.NominalAcPower;
    }
    auto& power = w.StagePower;
    auto& eff = w.StageEfficiency;
    // One efficiency above 1 discards itself and all that follow it.
    for (int i = 0; i < Tinv::kEfficiencyCount; ++i) {
        if (eff[i] > 1.0) {
            std::fill(eff.begin() + i, eff.end(), -1.0);
            break;
        }
    }
    if (IsUnset(eff[0])) {
        power[0] = -1.0;
    }
    for (int i = 0; i < Tinv::kStageCount; ++i) {
        const double prev = i == 0 ? 0.0 : power[i - 1];
        // eff[i + 1] belongs to the range above power[i], so the two move together. With bounds
        // 10, 5, 20 and more behind them, 20 and its efficiency replace the 5, and the next pass
        // deals with the repeated 20.
        if (!(power[i] > prev)) {
            power[i] = -1.0;
            eff[i + 1] = -1.0;
            // The next larger bound moves up; the last one is never taken.
            for (int j = i; j < Tinv::kStageCount - 1; ++j) {
                if (power[j] > prev) {
                    power[i] = power[j];
                    eff[i + 1] = eff[j + 1];
                    break;
                }
            }
        }
        if (IsUnset(power[i])) {
            std::fill(power.begin() + i, power.end(), -1.0);
            std::fill(eff.begin() + i + 1, eff.end(), -1.0);
            break;
        }
        if (eff[i + 1] < 0.0) {
            eff[i + 1] = eff[i];
        }
    }
    // Without a table the single efficiency becomes the first range's. This must come before the
    // maximum is taken, or Efficiency would be overwritten with 0.
    if (power[0] < 0.0 && eff[0] < 0.0) {
        eff[0] = w.Efficiency;
    }
    double best = 0.0;
    for (double e : eff) {
        best = std::max(best, e);
    }
    w.Efficiency = best;
}

void PrepareForOk(Tinv& w) {
    w.OutputLimit = w.MaxAcPower > w.NominalAcPower ? w.MaxAcPower : w.NominalAcPower;
    if (!w.FromDatabase) {
        w.Maker.clear();
        w.Model.clear();
    }
}

} // namespace InverterInput

std::string FormatInputNumber(const std::string& text, double fallback, int decimals) {
    if (text.empty()) {
        return {};
    }
    double value = 0.0;
    if (InverterInput::ReadNumber(text, value) && value >= 0.0 &&
        value <= InverterInput::kMaxValue) {
        return FormatFixed(value, decimals);
    }
    return InverterInput::FormatSetValue(fallback, decimals);
}
