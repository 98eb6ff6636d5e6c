// Step 4-A: the module counts per roof side or per stand field, kept within
// 400 modules per side or array and 40 rows per side, their total and the
// capacity; for the plan kinds the modules of the plan arrays.

#include "wizard/wizardform.h"

#include "core/message.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/house.h"
#include "model/pvmodule.h"
#include "roofplan/fpanel.h"
#include "wizard/wizardformtext.h"

#include <algorithm>
#include <cmath>

using namespace WizardText;

namespace {

// Turns the count edits of step 4-A into limited module counts, a total and a capacity in kW. An
// exit handler parses the edited text, stores the count in wizard_ and writes it back through
// SetCountText, which starts RecountModules. RecountModules takes its counts from the edits'
// texts, so a text must be set before it runs, and branches on mountKind: stand fields for 6 to 8,
// roof sides for 0 to 4, otherwise the arrays of a plan.
void ShowLimit(const std::string& format, int limit) {
    Message::TErrorDialog().Show(Localisation::FormatText(format, limit));
}

} // namespace

// The side boxes, side texts and count mode are filled before SideClick, which reads them. The
// array and stand edits are filled after it, so the closing RecountModules is needed to bring in
// their values.
void TWizardForm::ShowStep4aInputs() {
    const bool japanese = hooks_.Locale == "JPN";
    for (const char* name : {"House_Keisha_sun_edt", "House_Keisha1_sun_edt",
                             "House_Keisha2_sun_edt", "Lbl_sun0", "Lbl_sun1", "Lbl_sun2"}) {
        C(name).visible = japanese;
    }
    ShowHouseInputs(0);
    ShowBuildingInputs();
    for (std::size_t s = 0; s < 4; ++s) {
        const TWizardRoofSide& side = wizard_.roofSides[s];
        C(kWizardSideChecks[s]).checked = side.checked;
        Set(kWizardSideEdits[s][0], std::to_string(side.horizontal));
        Set(kWizardSideEdits[s][1], std::to_string(side.vertical));
        Set(kWizardSideEdits[s][2], std::to_string(side.total));
    }
    C("cal_frm_RB").index = wizard_.countByTotal ? 1 : 0;
    SideClick();
    Set("ModulesW_LblEdt", std::to_string(wizard_.modulesW));
    Set("ModulesL_LblEdt", std::to_string(wizard_.modulesL));
    Set("ModulesT_LblEdt", std::to_string(wizard_.modulesW * wizard_.modulesL));
    Set("StandW_LblEdt", std::to_string(wizard_.standW));
    Set("StandL_LblEdt", std::to_string(wizard_.standL));
    Set("StandT_LblEdt", std::to_string(wizard_.standW * wizard_.standL));
    RecountModules();
}

// Modules per row can be typed in both modes. Mode 0 also opens the rows and locks the total;
// otherwise the total is open and the rows are locked, because RecountModules overwrites them.
void TWizardForm::SideClick() {
    const int mode = Control("cal_frm_RB").index;
    for (std::size_t s = 0; s < 4; ++s) {
        TWizardControl& perRow = C(kWizardSideEdits[s][0]);
        TWizardControl& driving = C(kWizardSideEdits[s][mode == 0 ? 1 : 2]);
        TWizardControl& derived = C(kWizardSideEdits[s][mode == 0 ? 2 : 1]);
        if (Control(kWizardSideChecks[s]).checked) {
            perRow.enabled = true;
            driving.enabled = true;
            derived.enabled = false;
        } else {
            perRow.enabled = driving.enabled = derived.enabled = false;
        }
    }
    RecountModules();
}

// A text that is no integer counts as 0 here. Corrected counts go back to both the edits and
// wizard_, so the two stay in step.
void TWizardForm::RecountModules() {
    const int kind = wizard_.mountKind;
    auto count = [&](const char* name) { return IntegerOr(Control(name).text, 0); };
    const double pmax = wizard_.mainModule.Pmax;
    if (kind >= 6 && kind <= 8) {
        int n = count("ModulesL_LblEdt") * count("ModulesW_LblEdt");
        bool warn = false;
        if (n > TCalcCADWizard::kMaxModulesPerArray && count("ModulesW_LblEdt") > 0) {
            // The width stays and the rows give way: 30 across and 20 up make 600, so the rows
            // become floor(13.33 + 0.001) = 13 and the total 390. The 0.001 saves a quotient that
            // lands a hair under a whole number.
            wizard_.modulesL =
                static_cast<int>(std::floor(400.0 / count("ModulesW_LblEdt") + 0.001));
            Set("ModulesL_LblEdt", std::to_string(wizard_.modulesL));
            n = count("ModulesL_LblEdt") * count("ModulesW_LblEdt");
            warn = true;
        }
        Set("ModulesT_LblEdt", std::to_string(n));
        Set("StandT_LblEdt", std::to_string(count("StandW_LblEdt") * count("StandL_LblEdt")));
        if (warn) {
            ShowLimit(Msg().MaxModule_d, TCalcCADWizard::kMaxModulesPerArray);
        }
        Set("total_LblEdt", std::to_string(count("ModulesT_LblEdt") * count("StandT_LblEdt")));
    } else if (kind >= 0 && kind <= 4) {
        int sum = 0;
        for (std::size_t s = 0; s < 4; ++s) {
            TWizardRoofSide& side = wizard_.roofSides[s];
            // While the form is initialising, the stored side and mode decide; afterwards the
            // controls do.
            const bool on = initialising ? side.checked : Control(kWizardSideChecks[s]).checked;
            const bool byTotal =
                initialising ? wizard_.countByTotal : Control("cal_frm_RB").index == 1;
            const auto& edits = kWizardSideEdits[s];
            if (on) {
                const int perRow = count(edits[0]);
                if (!byTotal) {
                    int t = perRow * count(edits[1]);
                    if (t > TCalcCADWizard::kMaxModulesPerArray && perRow > 0) {
                        // Unlike the stand fields, a side is cut without a message: 25 per row by
                        // 20 rows is 500, which becomes 16 rows and 400 modules.
                        side.vertical = static_cast<int>(std::floor(400.0 / perRow + 0.001));
                        Set(edits[1], std::to_string(side.vertical));
                        t = perRow * side.vertical;
                    }
                    side.total = t;
                    Set(edits[2], std::to_string(t));
                } else {
                    const int total = count(edits[2]);
                    // One fortieth of the total, rounded up, is the narrowest row that keeps the
                    // side within 40 rows. A total of 100 with 2 per row gives 3, so the row is
                    // widened to 3.
                    const int least = static_cast<int>(std::ceil(total * 0.025));
                    if (least > perRow) {
                        side.horizontal = least;
                        Set(edits[0], std::to_string(least));
                    }
                    // Rounds up, so the last row may be partly filled: 100 modules at 3 per row
                    // need (100 + 2) / 3 = 34 rows. A width of 0 gives 0 rows instead of a
                    // division by zero.
                    side.vertical =
                        side.horizontal != 0 ? (total + side.horizontal - 1) / side.horizontal : 0;
                    Set(edits[1], std::to_string(side.vertical));
                }
            }
            if (Control(kWizardSideChecks[s]).checked) {
                sum += count(edits[2]);
            }
        }
        Set("total_LblEdt", std::to_string(sum));
    } else {
        const TFusezu& plan = kind == 5
                                  ? editHouses[static_cast<std::size_t>(currentObject)]->Plan
                                  : editBuildings[static_cast<std::size_t>(currentObject)]->Plan;
        int total = 0;
        double capacity = 0.0;
        for (const TF_Panel* array : plan.GetPanelList()) {
            if (array->maisu <= 0) {
                continue;
            }
            total += array->maisu;
            // A module the database does not hold adds its modules at 0 kW.
            Tpvmodule probe;
            probe.Maker = array->maker;
            probe.Model = array->kata;
            if (modules_ && modules_->FindModule(probe)) {
                // Each array counts with the power of its own module: 20 modules of 250 W add 5
                // kW.
                capacity += array->maisu * 0.001 * probe.Pmax;
            }
        }
        Set("total_LblEdt", std::to_string(total));
        Set("Calc_IC_Lbl", Fixed2(capacity));
        // Leaving here keeps the capacity line below, which applies the main module's Pmax to the
        // whole total, from replacing the sum over the arrays.
        TotalChanged();
        return;
    }
    Set("Calc_IC_Lbl", Fixed2(count("total_LblEdt") * pmax * 0.001));
    ShowArraySize();
    TotalChanged();
}

// Blank text means 0, other unreadable text keeps the current count, and a negative number becomes
// 0.
int TWizardForm::ParseCount(const std::string& text, int current) const {
    int value = 0;
    if (!Integer(text, value)) {
        value = Trim(text).empty() ? 0 : current;
    }
    return std::max(value, 0);
}

int TWizardForm::ParseLimitedCount(const std::string& text, int current, int limit,
                                   const std::string& message) const {
    const int value = ParseCount(text, current);
    if (value > limit) {
        ShowLimit(message, limit);
        return limit;
    }
    return value;
}

// The text is set first because RecountModules reads the count from it.
void TWizardForm::SetCountText(int count, const std::string& name) {
    Set(name, std::to_string(count));
    RecountModules();
}

// Field 0 is modules per row, 1 the rows and 2 the total. The side is updated before the recount,
// which divides by side.horizontal when counting by total.
void TWizardForm::SideCountExit(int side, int field) {
    TWizardRoofSide& s = wizard_.roofSides[static_cast<std::size_t>(side)];
    const std::string& name =
        kWizardSideEdits[static_cast<std::size_t>(side)][static_cast<std::size_t>(field)];
    const std::string& text = Control(name).text;
    int value = 0;
    if (field == 0) {
        value = s.horizontal = ParseLimitedCount(text, s.horizontal, 400, Msg().MaxModule_d);
    } else if (field == 1) {
        value = s.vertical = ParseLimitedCount(text, s.vertical, 40, Msg().MaxLine_d);
    } else {
        value = s.total = ParseLimitedCount(text, s.total, 400, Msg().MaxModule_d);
    }
    SetCountText(value, name);
}

void TWizardForm::ArrayCountExit(const std::string& name) {
    const std::string& text = Control(name).text;
    int value = 0;
    if (name == "ModulesW_LblEdt") {
        value = wizard_.modulesW =
            ParseLimitedCount(text, wizard_.modulesW, 400, Msg().MaxModule_d);
    } else if (name == "ModulesL_LblEdt") {
        value = wizard_.modulesL =
            ParseLimitedCount(text, wizard_.modulesL, 400, Msg().MaxModule_d);
    } else if (name == "StandW_LblEdt") {
        // The stand counts have no upper limit, so just negative and unreadable input is
        // corrected.
        value = wizard_.standW = ParseCount(text, wizard_.standW);
    } else {
        value = wizard_.standL = ParseCount(text, wizard_.standL);
    }
    SetCountText(value, name);
}
