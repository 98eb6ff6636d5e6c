/*
 * Keeps the wizard's pages as named control records and applies their rules without touching a
 * widget. The constructor takes the project over into the TCalcCADWizard record, copies its
 * arrays, houses and buildings for editing, and fills the controls. From then on Leave, Click and
 * Select find the handler by control name and finish with RefreshButtons, which asks CanFinish
 * whether OK may be enabled. Ok runs the same check with messages, has CollectInputs move the
 * texts into the record, and only then starts BuildProject.
 */
#include "wizard/wizardform.h"

#include "core/message.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/house.h"
#include "model/panel.h"
#include "wizard/wizardformtext.h"

#include <cmath>

using namespace WizardText;

// The order is shared: position s here is row s of kWizardSideEdits and element s of the record's
// roofSides. Reordering one alone would give a side the inputs of another.
const std::array<const char*, 4> kWizardSideChecks = {"S_ChkBox", "N_ChkBox", "E_ChkBox",
                                                      "W_ChkBox"};
// Row and column go to SideCountExit as they are: leaving LblEdt_Nl calls it with side 1, field 1.
const std::array<std::array<const char*, 3>, 4> kWizardSideEdits = {{
    {"LblEdt_Sw", "LblEdt_Sl", "LblEdt_St"},
    {"LblEdt_Nw", "LblEdt_Nl", "LblEdt_Nt"},
    {"LblEdt_Ew", "LblEdt_El", "LblEdt_Et"},
    {"LblEdt_Ww", "LblEdt_Wl", "LblEdt_Wt"},
}};
// The position is the mount kind itself. Ground_RdBtn at position 8 makes kind 8, and CanFinish
// relies on the grouping 0 to 4, 5, 6 to 8 and 9, so a new radio cannot simply be put in between.
const std::array<const char*, 10> kWizardMountRadios = {
    "Gable_RdBtn",  "Hip_RdBtn",  "Square_RdBtn", "Slope_RdBtn",  "Irimoya_RdBtn",
    "Fusezu_RdBtn", "Flat_RdBtn", "Wall_RdBtn",   "Ground_RdBtn", "Fusezu_Bil_RdBtn"};

TWizardForm::TWizardForm(TCalcCADWizard& wizard, const Tpv* modules, int* noonOffsetTarget,
                         TWizardFormHooks hooks)
    : wizard_(wizard), modules_(modules), noonOffsetTarget_(noonOffsetTarget),
      hooks_(std::move(hooks)) {
    // Factor for typed lengths that the record keeps in metric; an area needs it twice, as
    // CollectInputs does.
    unitFactor = GlobalUnitConverter().IsMetric() ? 1.0 : 0.3048;
    // While this is set, Activate does not commit the weather on leaving Step1.
    initialising = true;
    wizard_.moduleDatabase = modules;
    noonOffset = noonOffsetTarget_ ? *noonOffsetTarget_ : 3;
    wizard_.TakeOverProject();
    // The pages edit copies of the objects taken over, which reach the wizard again only when Ok
    // hands them to BuildProject.
    for (const auto& array : wizard_.arrays) {
        editArrays.push_back(std::make_unique<Tpanel>(*array));
    }
    for (const auto& house : wizard_.houses) {
        editHouses.push_back(std::make_unique<THouse>(*house));
    }
    // At least one house and one building must exist, because CanFinish indexes both lists with
    // currentObject, which starts at 0, without looking at their size.
    if (editHouses.empty()) {
        editHouses.push_back(std::make_unique<THouse>());
        editHouses.back()->SetRoofShape(0);
    }
    for (const auto& building : wizard_.buildings) {
        editBuildings.push_back(std::make_unique<Tbuild>(*building));
    }
    if (editBuildings.empty()) {
        editBuildings.push_back(std::make_unique<Tbuild>());
    }
    // One count below 1 is enough: 1 inverter with 10 in series but 0 strings still means no
    // wiring.
    noWiring = wizard_.inverterCount < 1 || wizard_.parallelCount < 1 || wizard_.seriesCount < 1;
    currentObject = 0;

    // What the show handler fills.
    ShowModuleInputs();
    SelectMountingRadio();
    ShowStep4aInputs();
    ShowStep4bInputs();
    ShowStep5Inputs();
    // Comes after the Show calls, since it ends in CanFinish, which reads the controls they fill.
    Activate(0);
    initialising = false;
}

// Deleting the held panels, houses and buildings needs their complete types, which this file
// includes.
TWizardForm::~TWizardForm() = default;

// An unknown name gives one shared default control and adds no entry, so a misspelt name reads as
// an empty input instead of failing.
const TWizardControl& TWizardForm::Control(const std::string& name) const {
    static const TWizardControl none;
    const auto found = controls_.find(name);
    return found == controls_.end() ? none : found->second;
}

// For values the wizard itself writes: the control counts as unmodified afterwards, where TypeText
// marks it as the user's. Both store the text before LiveCheck looks at it.
void TWizardForm::Set(const std::string& name, const std::string& text) {
    TWizardControl& c = C(name);
    c.text = text;
    c.modified = false;
    LiveCheck(name);
}

void TWizardForm::TypeText(const std::string& name, const std::string& text) {
    TWizardControl& c = C(name);
    c.text = text;
    c.modified = true;
    LiveCheck(name);
    // This count takes effect while typing; it has no entry in Leave's table. Text that is no
    // integer counts as 0.
    if (name == "s1_Modules_CSedt") {
        ModuleCountChanged(IntegerOr(text, 0));
    }
}

// The module's extent from left to right: a module of 1500 by 1000 gives 1.5 when landscape is
// nonzero and 1.0 otherwise. UpDown must stay its mirror image, giving 1.0 and 1.5.
double TWizardForm::LeftRight() const {
    const Tpvmodule& m = wizard_.mainModule;
    return (wizard_.landscape != 0 ? m.LongSide : m.ShortSide) * 0.001;
}

double TWizardForm::UpDown() const {
    const Tpvmodule& m = wizard_.mainModule;
    return (wizard_.landscape != 0 ? m.ShortSide : m.LongSide) * 0.001;
}

// ---- pages ----

std::string TWizardForm::PageCaption(TPage page) const {
    switch (page) {
    case Step1:
        return "Step1";
    case Step2:
        return "Step2";
    case Step3:
        return "Step3";
    case Step4a:
        return step4aCaption_;
    case Step4b:
        return "Step4-B";
    default:
        return "Step5";
    }
}

// Changes the page without judging the inputs; the checks that can hold the user back are in Next.
// A position out of range or with a hidden tab changes nothing.
void TWizardForm::Activate(int position) {
    if (position < 0 || position >= kPageCount || !IsTabVisible(PageAt(position))) {
        return;
    }
    // Has to run before active_ is changed, while the page being left is still the active one.
    if (position != active_ && ActivePage() == Step1 && !initialising) {
        Step1Hide();
    }
    active_ = position;
    const TPage page = ActivePage();
    // Both go by the page and not by the position, as the number of visible tabs depends on the
    // mount kind.
    backEnabled_ = page != Step1;
    nextEnabled_ = page != Step5;
    // Commits the weather choice to the record before the button check and the reference spacing
    // below are worked out.
    if (page == Step4b) {
        Step1Hide();
    }
    RefreshButtons(true);
    if (page == Step4b) {
        ShowReferenceSpacing();
    }
}

void TWizardForm::RefreshButtons(bool checkWeather) {
    // Runs after nearly every user action, so the check is made silently: the first argument keeps
    // messages away.
    okEnabled_ = CanFinish(false, checkWeather);
    // Step 5's tilt can lay the stands' rows into each other: the step says
    // so in Next's words while OK stays greyed for it.
    TWizardControl& fault = C("Step5Fault_Lbl");
    // On any other page the text is empty, and an empty text hides the label.
    fault.text = ActivePage() == Step5 ? StandSpacingFault() : std::string();
    fault.visible = !fault.text.empty();
}

void TWizardForm::Next() {
    if (!nextEnabled_) {
        return;
    }
    // The hook is asked with messages on, and a refusal keeps the user on Step1. With no hook set
    // the step passes.
    if (ActivePage() == Step1 && hooks_.CheckWeather && !hooks_.CheckWeather(true)) {
        return;
    }
    if (ActivePage() == Step4b) {
        if (const std::string fault = StandSpacingFault(); !fault.empty()) {
            ShowError(fault);
            return;
        }
    }
    // Goes to the nearest visible page: from position 3 with 4 hidden it lands on 5. With none
    // left the page stays.
    for (int p = active_ + 1; p < kPageCount; ++p) {
        if (IsTabVisible(PageAt(p))) {
            Activate(p);
            return;
        }
    }
}

void TWizardForm::Back() {
    if (!backEnabled_) {
        return;
    }
    // The same walk downwards, with no check on the way, so a bad input never stops the user from
    // going back.
    for (int p = active_ - 1; p >= 0; --p) {
        if (IsTabVisible(PageAt(p))) {
            Activate(p);
            return;
        }
    }
}

// Brings the record's site settings up to the weather page's choice. CollectInputs calls it too,
// so the choice also counts when OK is pressed without leaving Step1.
void TWizardForm::Step1Hide() {
    if (hooks_.CommitWeather) {
        hooks_.CommitWeather(wizard_.setubi);
    }
}

// ---- finishing ----

bool TWizardForm::CanFinish(bool showMessages, bool checkWeather) {
    // The first failing test decides, so the order of the tests is the order in which the user
    // gets to see the messages.
    auto fail = [&](const std::string& text) {
        if (showMessages) {
            ShowError(text);
        }
        return false;
    };
    // The answer is remembered: a call without checkWeather goes by the last one given.
    if (checkWeather && hooks_.CheckWeather) {
        weatherOk_ = hooks_.CheckWeather(showMessages);
    }
    if (!weatherOk_) {
        return fail(Msg().InvalidArea);
    }
    // An index below 0 means nothing is selected.
    if (Control("Manufacturer_Cmb").index < 0 || Control("Products_Cmb").index < 0 ||
        makers_.empty() || models_.empty()) {
        return fail(Msg().SetModule);
    }
    // The capacity is read back from the label, and a text that is no number counts as 0 and is
    // refused.
    if (ParseNumberOrZero(Control("Calc_IC_Lbl").text) <= 0.0) {
        return fail(Msg().InputCapacity);
    }
    const int kind = wizard_.mountKind;
    if (kind >= 0 && kind <= 4) {
        // For kinds 0 to 4 a single checked side will do.
        bool any = false;
        for (const char* box : kWizardSideChecks) {
            any = any || Control(box).checked;
        }
        if (!any) {
            return fail(Msg().SetRoof);
        }
    } else if (kind == 5) {
        // Kind 5 needs a plan with at least one roof face, which is drawn in the plan editor.
        if (editHouses[static_cast<std::size_t>(currentObject)]->Plan.GetYaneCount() == 0) {
            return fail(Msg().MakeHouse);
        }
    } else if (kind >= 6 && kind <= 8) {
        // An empty or non-integer text falls back to 0 and so fails like a zero.
        auto positive = [&](const char* name) { return IntegerOr(Control(name).text, 0) > 0; };
        if (!positive("StandW_LblEdt") || !positive("StandL_LblEdt") ||
            !positive("StandT_LblEdt")) {
            return fail(Msg().InputArray);
        }
        if (!positive("ModulesW_LblEdt") || !positive("ModulesL_LblEdt") ||
            !positive("ModulesT_LblEdt")) {
            return fail(Msg().InputModule);
        }
        // Repeated here although Next tests it on Step4b, because the tilt can still be changed on
        // Step5.
        if (const std::string fault = StandSpacingFault(); !fault.empty()) {
            return fail(fault);
        }
    } else if (kind == 9) {
        const Tbuild& building = *editBuildings[static_cast<std::size_t>(currentObject)];
        // Tested before the plan, so a building lacking both is reported for its height first.
        if (building.Height <= 0.0004) {
            return fail(Translation::TransString().GetVesmiraIni()->CAD.StrangeHeight);
        }
        if (building.Plan.GetYaneCount() == 0) {
            return fail(Msg().MakeBuilding);
        }
    }
    if (IntegerOr(Control("Serial_LblEdt").text, 0) <= 0 ||
        IntegerOr(Control("Parallel_LblEdt").text, 0) <= 0) {
        return fail(Msg().SetSPNumber);
    }
    return true;
}

bool TWizardForm::CollectInputs() {
    // Every text first, so that a bad one leaves the record as it was.
    double capacity = 0.0, area = 0.0, azimuth = 0.0;
    int modulesL = 0, modulesW = 0, standL = 0, standW = 0, inverters = 0, series = 0, parallel = 0;
    // The chain stops at the first text that does not parse; up to here only locals have been
    // written.
    const bool sound = Number(Control("Dst_kW_Edt").text, capacity) &&
                       Number(Control("Dst_Area_Edt").text, area) &&
                       Integer(Control("ModulesL_LblEdt").text, modulesL) &&
                       Integer(Control("ModulesW_LblEdt").text, modulesW) &&
                       Integer(Control("StandL_LblEdt").text, standL) &&
                       Integer(Control("StandW_LblEdt").text, standW) &&
                       Number(Control("Azimuth_LblEdt").text, azimuth) &&
                       Integer(Control("Inv_su_LblEdt").text, inverters) &&
                       Integer(Control("Serial_LblEdt").text, series) &&
                       Integer(Control("Parallel_LblEdt").text, parallel);
    if (!sound) {
        ShowError(Msg().InvalidValue);
        return false;
    }
    const auto& units = GlobalUnitConverter();
    auto length = [&](const char* name) { return units.StringToLength(Control(name).text); };
    // Placed after the parsing, so a refused input does not commit the weather either.
    Step1Hide();
    TCalcCADWizard& w = wizard_;
    w.targetCapacity = capacity;
    // With the factor 0.3048 a typed area of 100 becomes 100 x 0.3048 x 0.3048 = 9.29; in metric
    // it stays 100.
    w.targetArea = area * unitFactor * unitFactor;
    w.estimateByCapacity = Control("Dst_kW_RB").checked;
    w.countByTotal = Control("cal_frm_RB").index == 1;
    for (std::size_t s = 0; s < w.roofSides.size(); ++s) {
        w.roofSides[s].checked = Control(kWizardSideChecks[s]).checked;
    }
    w.modulesL = modulesL;
    w.modulesW = modulesW;
    w.standL = standL;
    w.standW = standW;
    w.fInterval = {length("FIntervalA_LblEdt"), length("FIntervalB_LblEdt"),
                   length("FIntervalC_LblEdt")};
    w.standZ = length("StandZ_LblEdt");
    w.standH = length("StandH_LblEdt");
    noonOffset = Control("B_jikan").index;
    // Kinds 0 to 5 get at least the minimum tilt; for the higher kinds the value is kept as it is.
    if (w.mountKind <= 5 && w.tilt < TCalcCADWizard::kMinTiltDegrees) {
        w.tilt = TCalcCADWizard::kMinTiltDegrees;
    }
    w.azimuth = azimuth;
    w.originX = length("ORG_pointX_LblEdt");
    // The sign is turned for the record, so 2 in the edit is stored as -2; code that shows the
    // origin has to turn it back.
    w.originY = -length("ORG_pointY_LblEdt");
    w.drawGround = Control("DrowGround_CB").checked;
    w.inverterCount = inverters;
    w.seriesCount = series;
    w.parallelCount = parallel;
    return true;
}

bool TWizardForm::Ok() {
    // The order matters: CollectInputs changes the record and must not run before CanFinish has
    // agreed.
    if (!CanFinish(true) || !CollectInputs()) {
        return false;
    }
    // The caller's value is written only here, so a wizard that is never confirmed leaves it
    // alone.
    if (noonOffsetTarget_) {
        *noonOffsetTarget_ = noonOffset;
    }
    // The lists only lend the objects out: the edit vectors keep owning them, and BuildProject
    // makes its own copies of the houses and buildings.
    std::vector<Tpanel*> arrays;
    for (const auto& a : editArrays) {
        arrays.push_back(a.get());
    }
    std::vector<THouse*> houses;
    for (const auto& h : editHouses) {
        houses.push_back(h.get());
    }
    std::vector<Tbuild*> buildings;
    for (const auto& b : editBuildings) {
        buildings.push_back(b.get());
    }
    wizard_.BuildProject(arrays, houses, buildings);
    if (hooks_.SaveSettings) {
        hooks_.SaveSettings();
    }
    return true;
}

// ---- dispatch ----

void TWizardForm::Leave(const std::string& name) {
    // The twelve side edits share one handler and are found by their place in the table: LblEdt_El
    // is side 2, field 1.
    for (int s = 0; s < 4; ++s) {
        for (int f = 0; f < 3; ++f) {
            if (name ==
                kWizardSideEdits[static_cast<std::size_t>(s)][static_cast<std::size_t>(f)]) {
                SideCountExit(s, f);
                RefreshButtons();
                return;
            }
        }
    }
    // Built once and shared by all forms, which is why each entry is given the form as an argument
    // and captures nothing.
    static const std::map<std::string, std::function<void(TWizardForm&)>> exits = {
        {"Edt_pitch_LR", [](TWizardForm& f) { f.PitchExit(); }},
        {"Edt_pitch_UD", [](TWizardForm& f) { f.PitchExit(); }},
        {"Dst_kW_Edt", [](TWizardForm& f) { f.TargetCapacityExit(); }},
        {"Dst_Area_Edt", [](TWizardForm& f) { f.TargetAreaExit(); }},
        {"ModulesW_LblEdt", [](TWizardForm& f) { f.ArrayCountExit("ModulesW_LblEdt"); }},
        {"ModulesL_LblEdt", [](TWizardForm& f) { f.ArrayCountExit("ModulesL_LblEdt"); }},
        {"StandW_LblEdt", [](TWizardForm& f) { f.ArrayCountExit("StandW_LblEdt"); }},
        {"StandL_LblEdt", [](TWizardForm& f) { f.ArrayCountExit("StandL_LblEdt"); }},
        {"House_WHight_edt", [](TWizardForm& f) { f.HouseLengthExit(0); }},
        {"House_Rof_w_edt", [](TWizardForm& f) { f.HouseLengthExit(1); }},
        {"House_Rof_l_edt", [](TWizardForm& f) { f.HouseLengthExit(2); }},
        {"House_Keisha_edt", [](TWizardForm& f) { f.HouseSlopeExit(0, false); }},
        {"House_Keisha1_edt", [](TWizardForm& f) { f.HouseSlopeExit(1, false); }},
        {"House_Keisha2_edt", [](TWizardForm& f) { f.HouseSlopeExit(2, false); }},
        {"House_Keisha_sun_edt", [](TWizardForm& f) { f.HouseSlopeExit(0, true); }},
        {"House_Keisha1_sun_edt", [](TWizardForm& f) { f.HouseSlopeExit(1, true); }},
        {"House_Keisha2_sun_edt", [](TWizardForm& f) { f.HouseSlopeExit(2, true); }},
        {"LabeledEdit_Bil_height", [](TWizardForm& f) { f.BuildingLengthExit(false); }},
        {"LabeledEdit_parapet", [](TWizardForm& f) { f.BuildingLengthExit(true); }},
        {"FIntervalA_LblEdt", [](TWizardForm& f) { f.IntervalExit(0); }},
        {"FIntervalB_LblEdt", [](TWizardForm& f) { f.IntervalExit(1); }},
        {"FIntervalC_LblEdt", [](TWizardForm& f) { f.IntervalExit(2); }},
        {"bil_width_edt", [](TWizardForm& f) { f.BuildingSizeExit(0); }},
        {"bil_depth_edt", [](TWizardForm& f) { f.BuildingSizeExit(1); }},
        {"bil_height_edt", [](TWizardForm& f) { f.BuildingSizeExit(2); }},
        {"StandZ_LblEdt", [](TWizardForm& f) { f.StandExit(false); }},
        {"StandH_LblEdt", [](TWizardForm& f) { f.StandExit(true); }},
        {"edt_keisha_deg", [](TWizardForm& f) { f.TiltDegreesExit(); }},
        {"edt_keisha_sun", [](TWizardForm& f) { f.TiltSunExit(); }},
        {"Azimuth_LblEdt", [](TWizardForm& f) { f.AzimuthExit(); }},
        {"ORG_pointX_LblEdt", [](TWizardForm& f) { f.OriginExit(false); }},
        {"ORG_pointY_LblEdt", [](TWizardForm& f) { f.OriginExit(true); }},
        {"Inv_su_LblEdt", [](TWizardForm& f) { f.InverterExit(); }},
        {"Serial_LblEdt", [](TWizardForm& f) { f.SeriesParallelExit("Serial_LblEdt"); }},
        {"Parallel_LblEdt", [](TWizardForm& f) { f.SeriesParallelExit("Parallel_LblEdt"); }},
    };
    // A control without an exit rule is no error; the buttons are refreshed all the same.
    if (const auto found = exits.find(name); found != exits.end()) {
        found->second(*this);
    }
    RefreshButtons();
}

void TWizardForm::Click(const std::string& name) {
    for (int kind = 0; kind < 10; ++kind) {
        if (name == kWizardMountRadios[static_cast<std::size_t>(kind)]) {
            // All ten are set before the handler runs, so exactly one is checked when it reads
            // them.
            for (const char* radio : kWizardMountRadios) {
                C(radio).checked = radio == name;
            }
            MountKindClick(kind);
            RefreshButtons();
            return;
        }
    }
    for (const char* box : kWizardSideChecks) {
        if (name == box) {
            // Check boxes are flipped here, so callers must report a click once and not set the
            // state themselves as well.
            C(box).checked = !C(box).checked;
            SideClick();
            RefreshButtons();
            return;
        }
    }
    if (name == "Dst_kW_RB" || name == "Dst_Area_RB") {
        C("Dst_kW_RB").checked = name == "Dst_kW_RB";
        C("Dst_Area_RB").checked = name == "Dst_Area_RB";
        EstimateKindClick();
    } else if (name == "Est_maisu_Btn") {
        Estimate();
    } else if (name == "Fusezu_btn") {
        HousePlanClick();
    } else if (name == "Fusezu_Bil_btn") {
        BuildingPlanClick();
    } else if (name == "Bill_parapet_chk") {
        C(name).checked = !C(name).checked;
        ParapetClick();
    } else if (name == "bil_size_auto_btn" || name == "bil_size_manu_btn") {
        C("bil_size_auto_btn").checked = name == "bil_size_auto_btn";
        C("bil_size_manu_btn").checked = name == "bil_size_manu_btn";
        SizeAutoClick();
    } else if (name == "String_kosei_btn") {
        StringDetailClick();
    } else if (name == "DrowGround_CB") {
        // Has no handler: the state is simply read by CollectInputs.
        C(name).checked = !C(name).checked;
    }
    RefreshButtons();
}

void TWizardForm::Select(const std::string& name, int index) {
    // Stored before the dispatch, so a handler that reads the control finds the new choice.
    C(name).index = index;
    if (name == "Manufacturer_Cmb") {
        MakerChanged();
    } else if (name == "Products_Cmb") {
        ModelChanged();
    } else if (name == "Panel_hoko_rbtn") {
        OrientationClick();
    } else if (name == "cal_frm_RB") {
        SideClick();
    } else if (name == "Hoko_RG") {
        WiringDirectionClick();
    } else if (name == "s1_Modules_CSedt") {
        // For this control index is the count itself: 12 is stored as the text "12" and handled as
        // if it had been typed.
        C(name).text = std::to_string(index);
        ModuleCountChanged(index);
    } else if (name == "B_jikan") {
        // The text is only for display; CollectInputs takes the offset from the index.
        C(name).text = std::to_string(index);
        NoonOffsetChanged(index);
    }
    RefreshButtons();
}
