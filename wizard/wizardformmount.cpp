// Steps 3 and 4-B: the mounting kind, which arranges the step 4 pages; the
// house and building inputs of step 4-A with the two plan editors; array
// spacings, stand and parapet heights, building size, the size of one array
// and the reference row spacing.

#include "wizard/wizardform.h"

#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/house.h"
#include "model/sun.h"
#include "roofplan/layoutscan.h"
#include "roofplan/rackspacing.h"
#include "wizard/wizardformtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace WizardText;

namespace {

// Arranges the step 4 pages for the chosen mounting kind and moves house, building, spacing and
// stand values between the edits and the model. MountKindClick stores the kind and sets
// visibility, page order and plan flags before it recounts the modules. Exit handlers check an
// edit, keep the old value when the input is refused, and write the accepted value back as text.
// The house and building handlers work on the object at currentObject, and the plan editors get a
// copy that replaces the original when the edit is confirmed. ShowArraySize derives the array's
// size and reference spacing from the count edits and wizard_.
constexpr double kMinSlope = 0.0004;
// A right angle less 0.0004 rad, which keeps the tangent taken for the slope edits finite.
constexpr double kMaxSlope = 1.5703963267948966;

// A slope kept 0.0004 rad off flat and upright, in whole hundredths of a degree.
double SlopeInHundredths(double radians) {
    const double clamped = std::clamp(radians, kMinSlope, kMaxSlope);
    // Cuts to hundredths rather than rounding to the nearest: 26.567 degrees becomes 26.56. The
    // 0.001 keeps a value already on a hundredth from dropping by one when it passes through
    // again. The lowest slope, 0.0004 rad or about 0.023 degrees, comes out as 0.02, so the result
    // is never 0.
    return std::floor(clamped / kRadian * 100.0 + 0.001) * 0.01 * kRadian;
}

// The tag of an exit handler indexes these tables, so their order must match the tag tests in the
// handlers: eave height, eave width 1, eave width 2.
constexpr std::array<const char*, 3> kLengthEdits = {"House_WHight_edt", "House_Rof_w_edt",
                                                     "House_Rof_l_edt"};
// Slope tag 0 is the main tilt, 1 the left and 2 the right, as in Slope and SetSlope. The table of
// sun edits below uses the same order.
constexpr std::array<const char*, 3> kSlopeEdits = {"House_Keisha_edt", "House_Keisha1_edt",
                                                    "House_Keisha2_edt"};
constexpr std::array<const char*, 3> kSunEdits = {"House_Keisha_sun_edt", "House_Keisha1_sun_edt",
                                                  "House_Keisha2_sun_edt"};
constexpr std::array<const char*, 3> kIntervalEdits = {"FIntervalA_LblEdt", "FIntervalB_LblEdt",
                                                       "FIntervalC_LblEdt"};
constexpr std::array<const char*, 3> kSizeEdits = {"bil_width_edt", "bil_depth_edt",
                                                   "bil_height_edt"};

double& Slope(THouse& house, int tag) {
    return tag == 0 ? house.RoofTilt : tag == 1 ? house.RoofTiltLeft : house.RoofTiltRight;
}

// Slopes are written through the house's setters; the reference from Slope serves for reading.
void SetSlope(THouse& house, int tag, double radians) {
    if (tag == 0) {
        house.SetRoofTilt(radians);
    } else if (tag == 1) {
        house.SetRoofTiltLeft(radians);
    } else {
        house.SetRoofTiltRight(radians);
    }
}

void RoundSlopes(THouse& house) {
    for (int tag = 0; tag < 3; ++tag) {
        SetSlope(house, tag, SlopeInHundredths(Slope(house, tag)));
    }
}

} // namespace

void TWizardForm::SelectMountingRadio() {
    // MountKindClick uses the kind as an array index without a check of its own, so a stored kind
    // outside 0 to 9 is brought into range here.
    const int kind = std::clamp(wizard_.mountKind, 0, 9);
    for (std::size_t k = 0; k < kWizardMountRadios.size(); ++k) {
        C(kWizardMountRadios[k]).checked = static_cast<int>(k) == kind;
    }
    MountKindClick(kind);
}

void TWizardForm::MountKindClick(int kind) {
    // Stored first, because the RecountModules calls below branch on it.
    wizard_.mountKind = kind;
    // These kinds hide the panels of the sides unchecked here. RecountModules adds up the checked
    // sides, so a hidden side left checked would still count in the total.
    if (kind == 0) {
        C("W_ChkBox").checked = false;
        C("E_ChkBox").checked = false;
    } else if (kind == 3) {
        C("N_ChkBox").checked = false;
        C("W_ChkBox").checked = false;
        C("E_ChkBox").checked = false;
    }
    // The pictures follow the kind; the form draws the one named here.
    static constexpr std::array<const char*, 10> premises = {
        "roof_gable",  "roof_hip",  "roof_square", "roof_slope", "roof_irimoya",
        "roof_fusezu", "roof_flat", "wall",        "ground",     "roof_bil_fusezu"};
    static constexpr std::array<const char*, 5> rooflines = {
        "roofline_g", "roofline_h", "roofline_s", "roofline_f", "roofline_i"};
    Set("Premises_Img", premises[static_cast<std::size_t>(kind)]);
    if (kind <= 4) {
        Set("roof_Img", rooflines[static_cast<std::size_t>(kind)]);
    }
    // Enabled for all kinds first, so that leaving kind 5 or 9, which disable them, opens them
    // again.
    C("edt_keisha_deg").enabled = true;
    C("edt_keisha_sun").enabled = true;
    auto show = [&](const char* name, bool shown) { C(name).visible = shown; };
    if (kind <= 5 || kind == 9) {
        step4aCaption_ = "Step4";
        // For the house kinds and the building plan, step 5 comes before step 4-B; for kinds 6 to
        // 8 it comes after.
        order_ = {Step1, Step2, Step3, Step4a, Step5, Step4b};
        step4bTab_ = false;
        show("house_Modules_Pnl", kind <= 5);
        show("Panel4", kind <= 5);
        show("Fusezu_Pnl", false);
        show("bldg_Stand_GB", false);
        show("bldg_Modules_GB", false);
        show("Fusezu_Bil_Pnl", false);
        show("roof_Img", kind <= 4);
    }
    if (kind <= 5) {
        // Plan mode is cleared for all house kinds and set again below for kind 5, so going back
        // from 5 to a simple roof switches it off.
        for (auto& house : editHouses) {
            house->IsPlanMode = false;
        }
        show("Pnl_S", true);
        show("Lbl_S", true);
        const bool second = kind != 3;
        // Kinds 1, 2 and 4 use four sides, kinds 0 and 5 two, and kind 3 just the first. For kind
        // 5 the panel holding the counts is then hidden as a whole.
        const bool four = kind == 1 || kind == 2 || kind == 4;
        for (const char* name : {"Pnl_N", "Lbl_N"}) {
            show(name, second);
        }
        for (const char* name : {"Pnl_E", "Lbl_E", "Pnl_W", "Lbl_W"}) {
            show(name, four);
        }
        if (kind == 5) {
            for (auto& house : editHouses) {
                house->IsPlanMode = true;
            }
            show("house_Modules_Pnl", false);
            show("Panel4", false);
            show("Fusezu_Pnl", true);
            C("edt_keisha_deg").enabled = false;
            C("edt_keisha_sun").enabled = false;
            // Shows the total of the plan's arrays; the return then skips the recount at the end,
            // which would repeat it.
            RecountModules();
            return;
        }
    } else if (kind == 9) {
        show("Fusezu_Bil_Pnl", true);
        C("edt_keisha_deg").enabled = false;
        C("edt_keisha_sun").enabled = false;
        for (auto& building : editBuildings) {
            building->PlanChecked = true;
        }
    } else {
        step4aCaption_ = "Step4-A";
        order_ = {Step1, Step2, Step3, Step4a, Step4b, Step5};
        step4bTab_ = true;
        for (const char* name :
             {"house_Modules_Pnl", "Fusezu_Pnl", "Fusezu_Bil_Pnl", "Panel4", "roof_Img"}) {
            show(name, false);
        }
        show("bldg_Stand_GB", true);
        show("bldg_Modules_GB", true);
        for (auto& building : editBuildings) {
            building->PlanChecked = false;
        }
        // The stand height edit is open for kind 6 alone, and spacing C is closed for kind 8.
        C("line3_1_Lbl").enabled = kind == 6;
        C("StandH_LblEdt").enabled = kind == 6;
        C("FIntervalC_LblEdt").enabled = kind != 8;
        const auto& texts = Translation::TransString().GetVesmiraIni()->CAD_Wiz;
        C("line3_2_Lbl").text =
            kind == 7 ? texts.HeightFromArrayBase : texts.SupportStructureHeight;
    }
    RecountModules();
}

void TWizardForm::ShowHouseInputs(int index) {
    const auto& units = GlobalUnitConverter();
    THouse& house = *editHouses[static_cast<std::size_t>(index)];
    Set("House_WHight_edt", units.LengthToString(house.EaveHeight));
    Set("House_Rof_w_edt", units.LengthToString(house.EaveWidth1));
    Set("House_Rof_l_edt", units.LengthToString(house.EaveWidth2));
    // Stores the rounded slopes before showing them, so the house holds the same angles as the
    // edits display.
    RoundSlopes(house);
    for (int tag = 0; tag < 3; ++tag) {
        const double slope = Slope(house, tag);
        Set(kSlopeEdits[static_cast<std::size_t>(tag)], Fixed2(slope / kRadian));
        // The sun edits give the rise over a run of 10: a slope of 45 degrees shows 10.00, and
        // 26.56 degrees shows 5.00.
        Set(kSunEdits[static_cast<std::size_t>(tag)], Fixed2(10.0 * std::tan(slope)));
    }
}

// Invalid text keeps the present length and valid text is limited to 0 to 100, so 120 becomes 100.
// The edit is rewritten in either case.
void TWizardForm::HouseLengthExit(int tag) {
    const auto& units = GlobalUnitConverter();
    THouse& house = *editHouses[static_cast<std::size_t>(currentObject)];
    double value = tag == 0 ? house.EaveHeight : tag == 1 ? house.EaveWidth1 : house.EaveWidth2;
    const std::string& text = Control(kLengthEdits[static_cast<std::size_t>(tag)]).text;
    if (units.IsValidLength(text)) {
        value = units.StringToLength(text);
    }
    value = std::clamp(value, 0.0, 100.0);
    Set(kLengthEdits[static_cast<std::size_t>(tag)], units.LengthToString(value));
    if (tag == 0) {
        house.SetEaveHeight(value);
    } else if (tag == 1) {
        house.SetEaveWidth1(value);
    } else {
        house.SetEaveWidth2(value);
    }
}

void TWizardForm::HouseSlopeExit(int tag, bool sun) {
    const char* name = (sun ? kSunEdits : kSlopeEdits)[static_cast<std::size_t>(tag)];
    // Just passing through an edit must not change the slope. The sun text is rounded to two
    // decimals, so converting it back could give a slightly different angle.
    if (!Control(name).modified) {
        return;
    }
    THouse& house = *editHouses[static_cast<std::size_t>(currentObject)];
    double value = Slope(house, tag);
    double typed = 0.0;
    if (Number(Control(name).text, typed)) {
        if (!sun) {
            value = SlopeInHundredths(typed * kRadian);
        } else if (typed > 0.0) {
            // A rise of 5 over 10 is 26.565 degrees, stored as 26.56. A rise of 0 or less is
            // ignored and the old slope stays, whereas 0 typed in the degree edit becomes 0.02.
            value = SlopeInHundredths(std::atan2(typed, 10.0));
        }
    }
    // Both edits are rewritten from the one angle, so degrees and sun agree whichever was typed.
    Set(kSlopeEdits[static_cast<std::size_t>(tag)], Fixed2(value / kRadian));
    Set(kSunEdits[static_cast<std::size_t>(tag)], Fixed2(10.0 * std::tan(value)));
    SetSlope(house, tag, value);
}

// Gives a plan the module, pitches and orientation chosen in step 2, so the plan editor starts
// from the wizard's current choice.
void SetWizardModuleLayout(const TCalcCADWizard& wizard, Tmdl_set_param& layout) {
    layout.maker = wizard.mainModule.Maker;
    layout.kata = wizard.mainModule.Model;
    layout.pitch_LR = wizard.pitchHorizontal;
    layout.pitch_UD = wizard.pitchVertical;
    layout.mdl_hoko = wizard.landscape;
}

void TWizardForm::HousePlanClick() {
    THouse& house = *editHouses[static_cast<std::size_t>(currentObject)];
    RoundSlopes(house);
    SetWizardModuleLayout(wizard_, house.Plan.mdl_set_param);
    // The editor works on a copy. If it is cancelled or no editor is connected, the house's plan
    // arrays stay as they were; the slopes and module settings written above remain.
    THouse edited(house);
    if (hooks_.EditHousePlan && hooks_.EditHousePlan(edited)) {
        house = edited;
        ShowHouseInputs(0);
        RecountModules();
    }
}

void TWizardForm::ShowBuildingInputs() {
    const auto& units = GlobalUnitConverter();
    const Tbuild& building = *editBuildings.front();
    Set("LabeledEdit_Bil_height", units.LengthToString(building.Height));
    Set("LabeledEdit_parapet", units.LengthToString(building.ParapetHeight));
    C("Bill_parapet_chk").checked = building.ParapetChecked;
    // The box must be set before this call, which reads it back into the building and opens or
    // closes the parapet edit.
    ParapetClick();
}

void TWizardForm::ParapetClick() {
    const bool on = Control("Bill_parapet_chk").checked;
    editBuildings[static_cast<std::size_t>(currentObject)]->ParapetChecked = on;
    C("LabeledEdit_parapet").enabled = on;
}

void TWizardForm::BuildingPlanClick() {
    Tbuild& building = *editBuildings[static_cast<std::size_t>(currentObject)];
    SetWizardModuleLayout(wizard_, building.Plan.mdl_set_param);
    // Done before the copy is made, so the editor receives the building at the origin.
    building.SetPosition(TPoint3(0.0, 0.0, 0.0));
    Tbuild edited(building);
    int hours = noonOffset;
    if (hooks_.EditBuildingPlan && hooks_.EditBuildingPlan(edited, hours)) {
        // The hour offset is adopted together with the plan; on cancel both the offset and its
        // edit keep their values.
        noonOffset = hours;
        C("B_jikan").index = hours;
        Set("B_jikan", std::to_string(hours));
        building = edited;
        ShowBuildingInputs();
        RecountModules();
    }
}

namespace {

// A length edit's text, taken only when valid, not empty and in range.
bool TakeLength(const std::string& text, double lo, double hi, bool openLow, double& value) {
    const auto& units = GlobalUnitConverter();
    if (text.empty() || !units.IsValidLength(text)) {
        return false;
    }
    const double v = units.StringToLength(text);
    if ((openLow ? v <= lo : v < lo) || v > hi) {
        return false;
    }
    value = v;
    return true;
}

} // namespace

void TWizardForm::BuildingLengthExit(bool parapet) {
    const auto& units = GlobalUnitConverter();
    Tbuild& building = *editBuildings[static_cast<std::size_t>(currentObject)];
    const char* name = parapet ? "LabeledEdit_parapet" : "LabeledEdit_Bil_height";
    double v = 0.0;
    if (TakeLength(Control(name).text, 0.0, 10000.0, !parapet, v)) {
        // The cast gives both arms of the conditional the type void, which it needs when one
        // setter returns a value and the other does not.
        parapet ? building.SetParapetHeight(v) : (void)building.SetHeight(v);
    }
    const double shown = parapet ? building.ParapetHeight : building.Height;
    Set(name, units.LengthToString(shown));
    // Reads the length back from the text just shown, so the building holds exactly the figure on
    // display, rounding included.
    const double again = units.StringToLength(Control(name).text);
    parapet ? building.SetParapetHeight(again) : (void)building.SetHeight(again);
}

void TWizardForm::IntervalExit(int tag) {
    const auto& units = GlobalUnitConverter();
    const char* name = kIntervalEdits[static_cast<std::size_t>(tag)];
    double& target = wizard_.fInterval[static_cast<std::size_t>(tag)];
    TakeLength(Control(name).text, 0.0, 100.0, false, target);
    Set(name, units.LengthToString(target));
    // Takes the value back from the displayed text, so the stored spacing matches what
    // StandSpacingFault later reads from the edit.
    target = units.StringToLength(Control(name).text);
    ShowArraySize();
}

std::string TWizardForm::StandSpacingFault() const {
    const int kind = wizard_.mountKind;
    // Spacing matters between rows, so fewer than two stand rows, or a kind without stands, gives
    // an empty string for no fault.
    if (kind < 6 || kind > 8 || IntegerOr(Control("StandL_LblEdt").text, 0) < 2) {
        return {};
    }
    // Spacing B runs from one row's origin to the next: on a flat roof and on
    // the ground across the plan, on a facade up the wall.
    const int modules = IntegerOr(Control("ModulesL_LblEdt").text, 0);
    const double cell = UpDown() + wizard_.pitchVertical;
    // On a facade the rows follow one another upwards, so the sine gives the height a stand takes
    // up: 3 modules with a cell of 1.02 at 30 degrees need 3.06 * 0.5 = 1.53. The other kinds use
    // the rack's depth in plan.
    const double extent = kind == 7 ? modules * cell * std::sin(wizard_.tilt * kRadian)
                                    : LayoutRackDepth(modules, cell, wizard_.tilt);
    const double spacing = GlobalUnitConverter().StringToLength(Control("FIntervalB_LblEdt").text);
    return RackSpacingFault(spacing, extent, Translation::Texts().Fusezu.msg_RackSpacingB);
}

void TWizardForm::BuildingSizeExit(int tag) {
    const auto& units = GlobalUnitConverter();
    const char* name = kSizeEdits[static_cast<std::size_t>(tag)];
    double& target = wizard_.buildingSize[static_cast<std::size_t>(tag)];
    // A size must be above 0 and at most 100; other input leaves the stored size, which is then
    // shown again.
    TakeLength(Control(name).text, 0.0, 100.0, true, target);
    Set(name, units.LengthToString(target));
}

// True selects standH, false standZ. Here 0 is accepted, and the stored value is taken back from
// the shown text.
void TWizardForm::StandExit(bool parapet) {
    const auto& units = GlobalUnitConverter();
    const char* name = parapet ? "StandH_LblEdt" : "StandZ_LblEdt";
    double& target = parapet ? wizard_.standH : wizard_.standZ;
    TakeLength(Control(name).text, 0.0, 10000.0, false, target);
    Set(name, units.LengthToString(target));
    target = units.StringToLength(Control(name).text);
}

void TWizardForm::SizeAutoClick() {
    wizard_.buildingSizeAuto = Control("bil_size_auto_btn").checked;
    C("bil_size_pnl").enabled = !wizard_.buildingSizeAuto;
    for (const char* name : kSizeEdits) {
        C(name).enabled = !wizard_.buildingSizeAuto;
    }
}

void TWizardForm::ShowStep4bInputs() {
    const auto& units = GlobalUnitConverter();
    ShowArraySize();
    C("bil_size_auto_btn").checked = wizard_.buildingSizeAuto;
    C("bil_size_manu_btn").checked = !wizard_.buildingSizeAuto;
    // Needs the radio buttons set first, since it copies the automatic button's state back into
    // wizard_ before enabling the size edits.
    SizeAutoClick();
    for (std::size_t i = 0; i < 3; ++i) {
        Set(kIntervalEdits[i], units.LengthToString(wizard_.fInterval[i]));
        Set(kSizeEdits[i], units.LengthToString(wizard_.buildingSize[i]));
    }
    Set("StandZ_LblEdt", units.LengthToString(wizard_.standZ));
    Set("StandH_LblEdt", units.LengthToString(wizard_.standH));
    C("B_jikan").index = noonOffset;
    Set("B_jikan", std::to_string(noonOffset));
}

void TWizardForm::NoonOffsetChanged(int value) {
    // The offset is limited to 0 to 12 before the spacing is worked out again, so 15 counts as 12.
    noonOffset = std::clamp(value, 0, 12);
    ShowArraySize();
}

// The counts come from the edits' texts, so callers that change a count must set its text first.
// Unlike the house slopes, wizard_.tilt is in degrees and is converted before the cosine.
void TWizardForm::ShowArraySize() {
    const auto& units = GlobalUnitConverter();
    const int w = IntegerOr(Control("ModulesW_LblEdt").text, 0);
    const int l = IntegerOr(Control("ModulesL_LblEdt").text, 0);
    const double along = l * (UpDown() + wizard_.pitchVertical);
    Set("PVWidth_LblEdt", units.LengthToString(w * (LeftRight() + wizard_.pitchHorizontal)));
    Set("PVLong_LblEdt", units.LengthToString(along));
    // The array's length projected onto the ground: 4 modules with a cell of 1.02 are 4.08 long,
    // and at a tilt of 30 degrees 3.53 deep.
    Set("PV_h_depth_edt", units.LengthToString(std::cos(wizard_.tilt * kRadian) * along));
    ShowReferenceSpacing();
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    Set("PV_angle_lbl", "(" + common.Tilt + " " + Fixed2(wizard_.tilt) + common.deg + " ...Step5)");
}

// Runs as part of ShowArraySize, so a change of pitch, orientation, module or noon offset that
// calls it also renews the spacing.
void TWizardForm::ShowReferenceSpacing() {
    // The stand's length up its slope with the gaps between its modules, as
    // its size shows it and the rack settings' B value takes it: a row
    // spacing for the modules alone would let the stand shade the next row.
    const int l = IntegerOr(Control("ModulesL_LblEdt").text, 0);
    Set("B_kankaku", Tsun::FormatRowSpacing(wizard_.setubi, l * (UpDown() + wizard_.pitchVertical),
                                            wizard_.tilt, noonOffset));
}
