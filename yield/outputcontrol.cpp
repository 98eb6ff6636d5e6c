// Output-power control on the yield engine: taking over and committing the
// settings, the checks before a run, the texts of reports, and the control
// applied again to stored results without a new run.
#include "yield/watt.h"

#include "core/message.h"
#include "core/numformat.h"
#include "localisation/transstring.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this plane-of-array irradiation a step counts as night.
constexpr double kNightIrradiation = 0.0004;

const auto& ControlTexts() {
    return Translation::TransString().GetVesmiraIni()->OutputPowerControl;
}

// Channel 13: the AC energy per kW of PV capacity; an inverter without PV
// capacity carries no energy, so 0.
void UpdateSpecificAcEnergy(const Twatt& watt, TDataEachTime& step, int inverter) {
    const double capacity = watt.GetPvCapacity(inverter);
    const double energy = step.GetValue(ChAcEnergy, inverter);
    step.SetValue(ChSpecificAc, capacity != 0.0 ? energy / capacity : 0.0, inverter);
}

// Channel 16: the specific AC energy over the plane irradiation, per cent.
void UpdatePerformanceRatio(TDataEachTime& step, int inverter) {
    const double irradiation = step.GetValue(ChTotalIrr, inverter);
    const double ratio = std::fabs(irradiation) > kNightIrradiation
                             ? step.GetValue(ChSpecificAc, inverter) / irradiation * 100.0
                             : 0.0;
    step.SetValue(ChPerformanceRatio, ratio, inverter);
}

} // namespace

void Twatt::SetOutputPowerControl(const PowerControl::TOutputPowerControl& control) {
    outputControl = control;
}

void Twatt::UpdateControlCapacities(const PowerControl::TPvCapacityOf& pvCapacityOf) {
    outputControl.UpdateCapacity(inverters, useInverterModels, pvCapacityOf);
}

double Twatt::GetControlledCapacity(int inverter) const {
    return IsOutputControlApplied() ? outputControl.GetControlledCapacity(inverter) : 0.0;
}

std::string Twatt::OutputControlTargetFault() const {
    if (!outputControl.Enabled) {
        return {};
    }
    if (!outputControl.IsTargetAvailable()) {
        return ControlTexts().ErrMsgPcsSetting;
    }
    if (!outputControl.IsUserCapacitySet()) {
        return ControlTexts().ErrMsgArbitrarilySetting;
    }
    return {};
}

bool Twatt::CheckOutputControlTargets() const {
    const std::string fault = OutputControlTargetFault();
    if (!fault.empty()) {
        Message::TErrorDialog().Show(fault);
    }
    return fault.empty();
}

double Twatt::GetMaxControlRateOfGraphDay() const {
    Ttime start(PowerControl::kReferenceYear, 1, 1, 4, 0, 0);
    if (!start.SetMonthDay(pageSelection.month, pageSelection.day)) {
        return 0.0; // no such day: nothing is controlled on it
    }
    Ttime end(start.GetTotalSeconds());
    end.SetHour(20);
    return outputControl.GetMaxAppliedRate(start, end);
}

void Twatt::ApplyOutputControl() {
    const bool enabled = outputControl.Enabled;
    for (TDataEachTime& step : results) {
        // Results of an earlier configuration may hold fewer inverters.
        const int count = std::min(outputControl.GetInverterCount(), step.InverterCount());
        const double factor = lossFactors[0].OtherAc.Get(step.time.GetMonth());
        for (int i = 0; i < count; ++i) {
            const double before = step.GetValue(ChAcBeforeControl, i);
            double r = enabled ? ControlOutputPower(before, step.time, i) : before;
            step.SetValue(ChOtherAcCorrection, r * factor - r, i);
            r = factor * r;
            step.SetValue(ChControlCutback, enabled ? before * factor - r : 0.0, i);
            if (r >= 0.0) {
                step.SetValue(ChAcEnergy, r, i);
            }
            UpdateSpecificAcEnergy(*this, step, i);
            UpdatePerformanceRatio(step, i);
        }
        UpdateSpecificAcEnergy(*this, step, -1);
        UpdatePerformanceRatio(step, -1);
    }
}

bool Twatt::ReportsOutputControl() const {
    return Platform::IsJapaneseEdition() || IsOutputControlApplied();
}

std::string Twatt::GetOutputControlStateText() const {
    return IsOutputControlApplied() ? ControlTexts().Valid : ControlTexts().Invalid;
}

std::string Twatt::GetOutputControlOnOffText() const {
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    return IsOutputControlApplied() ? report.With : report.Without;
}

std::string Twatt::FormatControlledCapacity(int inverter) const {
    if (!IsOutputControlApplied()) {
        return ControlTexts().InvalidCapacity;
    }
    return FormatFixed(GetControlledCapacity(inverter), 2);
}
