// Step 2: the module, its orientation and pitches, and the module count
// estimated from a target capacity or area.

#include "wizard/wizardform.h"

#include "core/unitconverter.h"
#include "model/pvmodule.h"
#include "wizard/wizardformtext.h"

#include <algorithm>
#include <cmath>

using namespace WizardText;

// Keeps the step 2 choices of maker, model, orientation and pitches in wizard_ and shows what
// follows from them. A new maker refills the models, a new model reloads the module data, and that
// refreshes the module sizes, the array size and the count estimate. Estimate turns a target
// capacity or area into a count, and ModuleCountChanged stores a count and passes it on to the
// first roof side of step 4-A. The combo indexes refer to makers_ and models_, so those lists must
// keep the order in which the combos show them.
void TWizardForm::ShowModuleInputs() {
    const auto& units = GlobalUnitConverter();
    FillMakerCombos();
    C("Panel_hoko_rbtn").index = wizard_.landscape != 0 ? 0 : 1;
    C("Dst_kW_RB").checked = wizard_.estimateByCapacity;
    C("Dst_Area_RB").checked = !wizard_.estimateByCapacity;
    Set("Dst_kW_Edt", Fixed2(wizard_.targetCapacity));
    Set("Dst_Area_Edt", Fixed2(wizard_.targetArea / (unitFactor * unitFactor)));
    Set("Edt_pitch_LR", units.SmallLengthToString(wizard_.pitchHorizontal));
    Set("Edt_pitch_UD", units.SmallLengthToString(wizard_.pitchVertical));
    EstimateKindClick();
    C("s1_Modules_CSedt").index = wizard_.moduleCount;
    Set("s1_Modules_CSedt", std::to_string(wizard_.moduleCount));
    Set("s2_Modules_LblEdt", std::to_string(wizard_.moduleCount));
    ShowCountEstimate();
}

// Collects each maker once, in sorted order. A stored maker that is not in the list gives way to
// the first one; with no makers the index is -1 and the name is empty.
void TWizardForm::FillMakerCombos() {
    makers_.clear();
    if (modules_) {
        for (const std::string& maker : modules_->Makers) {
            if (std::find(makers_.begin(), makers_.end(), maker) == makers_.end()) {
                makers_.push_back(maker);
            }
        }
    }
    std::sort(makers_.begin(), makers_.end());
    const auto found = std::find(makers_.begin(), makers_.end(), wizard_.mainModule.Maker);
    int index = found == makers_.end() ? -1 : static_cast<int>(found - makers_.begin());
    if (index < 0 && !makers_.empty()) {
        index = 0;
    }
    C("Manufacturer_Cmb").index = index;
    wizard_.mainModule.Maker = index >= 0 ? makers_[static_cast<std::size_t>(index)] : "";
    FillModelCombo();
}

// Lists the valid modules of the current maker in database order, so mainModule.Maker must be set
// first. It ends in ModelChanged even if the index stays the same, since the same index can mean
// another model after a change of maker.
void TWizardForm::FillModelCombo() {
    models_.clear();
    if (modules_) {
        for (const Tpvmodule& module : modules_->Modules) {
            if (module.Valid && module.Maker == wizard_.mainModule.Maker) {
                models_.push_back(module.Model);
            }
        }
    }
    const auto found = std::find(models_.begin(), models_.end(), wizard_.mainModule.Model);
    int index = found == models_.end() ? -1 : static_cast<int>(found - models_.begin());
    if (index < 0 && !models_.empty()) {
        index = 0;
    }
    C("Products_Cmb").index = index;
    ModelChanged();
}

void TWizardForm::MakerChanged() {
    const int index = Control("Manufacturer_Cmb").index;
    wizard_.mainModule.Maker = index >= 0 && index < static_cast<int>(makers_.size())
                                   ? makers_[static_cast<std::size_t>(index)]
                                   : "";
    FillModelCombo();
}

void TWizardForm::ModelChanged() {
    const int index = Control("Products_Cmb").index;
    wizard_.mainModule.Model = index >= 0 && index < static_cast<int>(models_.size())
                                   ? models_[static_cast<std::size_t>(index)]
                                   : "";
    if (modules_) {
        // The lookup goes by the maker and model just stored, so both must be set before it; the
        // displays below then use the module's data.
        modules_->FindModule(wizard_.mainModule);
    }
    ShowModuleInfo();
    ShowArraySize();
    ShowCountEstimate();
}

void TWizardForm::ShowModuleInfo() {
    const auto& units = GlobalUnitConverter();
    Set("mdl_Pmax_edt", FormatUpToDecimals(wizard_.mainModule.Pmax, 2));
    Set("mdl_xw_edt", units.LengthToString(LeftRight()));
    Set("mdl_yw_edt", units.LengthToString(UpDown()));
    Set("mdl_area_edt", Fixed2(LeftRight() * UpDown() / (unitFactor * unitFactor)));
}

void TWizardForm::ShowCountEstimate() {
    Set("Modules_Unit_Ledt", Fixed2(wizard_.mainModule.Pmax * 0.001 * wizard_.moduleCount));
    Set("Modules_Area_Ledt",
        Fixed2(wizard_.moduleCount * (wizard_.pitchHorizontal + LeftRight()) *
               (wizard_.pitchVertical + UpDown()) / (unitFactor * unitFactor)));
    // The step 4-A copy of the capacity.
    Set("s2_IC_lbl", Control("Modules_Unit_Ledt").text);
}

// A pitch that is empty, invalid or outside 0 to 10 leaves the stored one in place, and both edits
// are then rewritten from the stored values.
void TWizardForm::PitchExit() {
    const auto& units = GlobalUnitConverter();
    auto take = [&](const char* name, double& pitch) {
        const std::string& text = Control(name).text;
        if (!text.empty() && units.IsValidSmallLength(text)) {
            const double v = units.StringToSmallLength(text);
            if (v >= 0.0 && v <= 10.0) {
                pitch = v;
            }
        }
    };
    take("Edt_pitch_LR", wizard_.pitchHorizontal);
    take("Edt_pitch_UD", wizard_.pitchVertical);
    Set("Edt_pitch_LR", units.SmallLengthToString(wizard_.pitchHorizontal));
    Set("Edt_pitch_UD", units.SmallLengthToString(wizard_.pitchVertical));
    ShowModuleInfo();
    ShowArraySize();
    ShowCountEstimate();
}

void TWizardForm::OrientationClick() {
    // The radio index and the flag run opposite ways: index 0 stores 1. ShowModuleInputs maps it
    // back in the same way.
    wizard_.landscape = Control("Panel_hoko_rbtn").index == 0 ? 1 : 0;
    ShowModuleInfo();
    ShowArraySize();
    ShowCountEstimate();
}

void TWizardForm::EstimateKindClick() {
    const bool byCapacity = Control("Dst_kW_RB").checked;
    C("Dst_kW_Edt").enabled = byCapacity;
    C("Dst_Area_Edt").enabled = !byCapacity;
}

// Unreadable or negative input returns to the stored target, while input above 500000 is cut to
// that limit.
void TWizardForm::TargetCapacityExit() {
    double v = 0.0;
    if (!Number(Control("Dst_kW_Edt").text, v) || v < 0.0) {
        v = wizard_.targetCapacity;
    } else if (v > 500000.0) {
        v = 500000.0;
    }
    Set("Dst_kW_Edt", Fixed2(v));
    wizard_.targetCapacity = v;
}

// The edit holds the area in the displayed unit and wizard_ holds it multiplied by unitFactor
// squared. The limits are tested on the converted value, so they stay the same whichever unit is
// shown. Text within the limits is left as typed.
void TWizardForm::TargetAreaExit() {
    const double square = unitFactor * unitFactor;
    double v = 0.0;
    if (!Number(Control("Dst_Area_Edt").text, v) || v * square < 0.0) {
        v = wizard_.targetArea / square;
        Set("Dst_Area_Edt", Fixed2(v));
    } else if (v * square > 5000000.0) {
        v = 5000000.0 / square;
        Set("Dst_Area_Edt", Fixed2(v));
    }
    wizard_.targetArea = v * square;
}

void TWizardForm::Estimate() {
    const Tpvmodule& m = wizard_.mainModule;
    long long n = 0;
    if (Control("Dst_kW_RB").checked) {
        const double p = ParseNumberOrZero(Control("Dst_kW_Edt").text);
        if (m.Pmax > 0.0004) {
            // Rounds up so that the target is reached: 10 kW from 250 W modules needs 40, and 10.1
            // kW needs 41. Subtracting 1e-9 keeps a quotient a hair above a whole number from
            // adding a module.
            n = static_cast<long long>(std::ceil(p / (m.Pmax * 0.001) - 1e-9));
        }
    } else {
        const double a = ParseNumberOrZero(Control("Dst_Area_Edt").text) * unitFactor * unitFactor;
        if (m.LongSide * m.ShortSide > 0.0004) {
            // Rounds down so that the modules fit: an area of 100 with cells of 1.62 by 1.02 gives
            // 60.5, so 60. If the module has no usable size, the test above leaves n at 0.
            n = static_cast<long long>(std::floor(
                a / ((LeftRight() + wizard_.pitchHorizontal) * (UpDown() + wizard_.pitchVertical)) +
                0.001));
        }
    }
    n = std::clamp<long long>(n, 0, TCalcCADWizard::kMaxModuleCount);
    Select("s1_Modules_CSedt", static_cast<int>(n));
    Set("s2_Modules_LblEdt", std::to_string(n));
}

void TWizardForm::ModuleCountChanged(int value) {
    // Without this test, filling the form would overwrite the roof sides with a fresh seed, and an
    // edit that is briefly empty while typing would do so too.
    if (initialising || Control("s1_Modules_CSedt").text.empty()) {
        return;
    }
    wizard_.moduleCount = std::clamp(value, 0, TCalcCADWizard::kMaxModuleCount);
    C("s1_Modules_CSedt").index = wizard_.moduleCount;
    Set("s1_Modules_CSedt", std::to_string(wizard_.moduleCount));
    Set("s2_Modules_LblEdt", std::to_string(wizard_.moduleCount));
    ShowCountEstimate();
    // The count seeds side [1], given by total.
    if (Control("cal_frm_RB").index == 0) {
        C("cal_frm_RB").index = 1;
    }
    for (std::size_t s = 0; s < 4; ++s) {
        C(kWizardSideChecks[s]).checked = s == 0;
    }
    TWizardRoofSide& side = wizard_.roofSides[0];
    side.total = std::min(wizard_.moduleCount, TCalcCADWizard::kMaxModulesPerArray);
    // A near-square layout: 50 modules give ceil(7.07) = 8 per row, from which the recount by
    // total derives 7 rows. The side takes at most 400 modules even when moduleCount is higher.
    side.horizontal = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(side.total))));
    Set("LblEdt_Sw", std::to_string(side.horizontal));
    Set("LblEdt_St", std::to_string(side.total));
    // Runs last, since it reads the mode, boxes and texts set above to enable the edits and derive
    // the rows.
    SideClick();
}
