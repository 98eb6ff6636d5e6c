#pragma once
// The rules of the design wizard's dialog, without a window: its pages and
// their order, Back, Next and OK, the completeness check, the collection of
// the inputs into the wizard's record, and the handlers of every step (module
// and count estimate, mounting kind and building inputs, module counts, tilt,
// azimuth, origin and circuit), the key filters and the live checks. The
// dialog's controls are named as the form names them; the model keeps for
// each its text and its states (enabled, shown, yellow, checked, item index,
// changed by the user), the form shows them and forwards the user's actions.
//
// Every accepted input goes straight into the record (or into the wizard's
// working house and building); OK checks, collects and runs the builder.
// What needs a window (the weather frame, the plan editors, the per-string
// detail dialog, saving the settings) comes in through the hooks; without
// them the weather choice passes and the editors are cancelled.
//
// Files: wizardform.cpp (frame and pages), wizardformmodule.cpp (step 2),
// wizardformmount.cpp (steps 3 and 4-B, the house and building inputs),
// wizardformcounts.cpp (step 4-A counts), wizardformcircuit.cpp (step 5),
// wizardformchecks.cpp (key filters and live checks).

#include "wizard/calccadwizard.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Tpanel;
class THouse;
class Tbuild;
class Tpv;
class Tmdl_set_param;

struct TWizardControl {
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool yellow = false;   // the live check refuses the text
    bool modified = false; // changed by the user since the program last set it
    bool checked = false;  // check boxes and single radio buttons
    int index = 0;         // radio groups and lists: the selected item, -1 none
};

struct TWizardFormHooks {
    // The weather frame's check (it shows its own message when asked to) and
    // its commit, after which the frame's site settings are handed over.
    std::function<bool(bool showMessages)> CheckWeather;
    std::function<void(Tsetubi& setubi)> CommitWeather;
    // The roof-plan editors on a copy: true (and the edited object) on OK.
    std::function<bool(THouse& house)> EditHousePlan;
    std::function<bool(Tbuild& building, int& noonOffset)> EditBuildingPlan;
    // The series-parallel detail dialog on the per-string table.
    std::function<bool(std::vector<std::vector<int>>& table, int modules, int series, int parallel)>
        EditStrings;
    // The program's settings file, after a build.
    std::function<void()> SaveSettings;
    // The locale code ("JPN" shows the slope unit sun).
    std::string Locale;
};

class TWizardForm {
public:
    enum TPage { Step1, Step2, Step3, Step4a, Step4b, Step5 };
    static constexpr int kPageCount = 6;

    // Takes the project's wizard objects into the record (inside the
    // document's undo group) and fills every control from the record, as the
    // dialog does when it is built and shown.
    TWizardForm(TCalcCADWizard& wizard, const Tpv* modules, int* noonOffsetTarget,
                TWizardFormHooks hooks);
    ~TWizardForm();
    TWizardForm(const TWizardForm&) = delete;
    TWizardForm& operator=(const TWizardForm&) = delete;

    // ---- controls ----
    const TWizardControl& Control(const std::string& name) const;
    bool Has(const std::string& name) const { return controls_.count(name) != 0; }
    const std::map<std::string, TWizardControl>& Controls() const { return controls_; }
    // The user typed or pasted: the text, the changed flag, the live check.
    void TypeText(const std::string& name, const std::string& text);
    // The user left the edit: its exit handler.
    void Leave(const std::string& name);
    // A check box, a radio button, a push button.
    void Click(const std::string& name);
    // A radio group's or a list's item; a spin edit's value.
    void Select(const std::string& name, int index);
    // The key filter of the edit: false when the key is swallowed.
    bool FilterKey(const std::string& name, char key) const;
    const std::vector<std::string>& Makers() const { return makers_; }
    const std::vector<std::string>& Models() const { return models_; }

    // ---- pages ----
    TPage PageAt(int position) const { return order_[static_cast<std::size_t>(position)]; }
    int ActivePosition() const { return active_; }
    TPage ActivePage() const { return PageAt(active_); }
    bool IsTabVisible(TPage page) const { return page != Step4b || step4bTab_; }
    // Leaving step 1 commits the weather choice.
    void Activate(int position);
    void Next();
    void Back();
    bool BackEnabled() const { return backEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }
    bool OkEnabled() const { return okEnabled_; }
    std::string PageCaption(TPage page) const;

    // ---- finishing ----
    // The first rule that fails ends the check; with messages its error box.
    // The weather frame's check shows its own message; it runs when a page is
    // shown and on OK, and the checks after an edit take its last answer.
    bool CanFinish(bool showMessages, bool checkWeather = true);
    // Every field converted first: a text that does not convert shows
    // InvalidValue and collects nothing.
    bool CollectInputs();
    // OK: check with messages, collect, build, save the settings. True when
    // the dialog closes with OK.
    bool Ok();

    // ---- working objects ----
    std::vector<std::unique_ptr<Tpanel>> editArrays;
    std::vector<std::unique_ptr<THouse>> editHouses;
    std::vector<std::unique_ptr<Tbuild>> editBuildings;
    int currentObject = 0;
    bool noWiring = false;
    double unitFactor = 1.0;
    int noonOffset = 3;
    bool initialising = true;

private:
    TWizardControl& C(const std::string& name) { return controls_[name]; }
    // The program sets the text: not changed by the user; the live check runs.
    void Set(const std::string& name, const std::string& text);
    void LiveCheck(const std::string& name);
    void RefreshButtons(bool checkWeather = false);
    void Step1Hide();
    double LeftRight() const; // module size for the orientation, metres
    double UpDown() const;

    // step 2 (wizardformmodule.cpp)
    void ShowModuleInputs();
    void FillMakerCombos();
    void FillModelCombo();
    void MakerChanged();
    void ModelChanged();
    void ShowModuleInfo();
    void ShowCountEstimate();
    void PitchExit();
    void OrientationClick();
    void EstimateKindClick();
    void TargetCapacityExit();
    void TargetAreaExit();
    void Estimate();
    void ModuleCountChanged(int value);

    // steps 3 and 4-B (wizardformmount.cpp)
    void SelectMountingRadio();
    void MountKindClick(int kind);
    void ShowHouseInputs(int index);
    void ShowBuildingInputs();
    void ShowStep4bInputs();
    void ShowArraySize();
    void ShowReferenceSpacing();
    void HouseLengthExit(int tag);
    void HouseSlopeExit(int tag, bool sun);
    void HousePlanClick();
    void BuildingPlanClick();
    void ParapetClick();
    void BuildingLengthExit(bool parapet);
    void IntervalExit(int tag);
    // The refusal of a spacing B that lays the stands' rows into each other
    // (flat roof, facade, ground); empty when it fits or is not used.
    std::string StandSpacingFault() const;
    void BuildingSizeExit(int tag);
    void StandExit(bool parapet);
    void SizeAutoClick();
    void NoonOffsetChanged(int value);

    // step 4-A (wizardformcounts.cpp)
    void ShowStep4aInputs();
    void SideClick();
    void RecountModules();
    int ParseCount(const std::string& text, int current) const;
    int ParseLimitedCount(const std::string& text, int current, int limit,
                          const std::string& message) const;
    void SetCountText(int count, const std::string& name);
    void SideCountExit(int side, int field);
    void ArrayCountExit(const std::string& name);

    // step 5 (wizardformcircuit.cpp)
    void ShowStep5Inputs();
    void TakeTilt(double radians);
    void RefreshTilt();
    void TiltDegreesExit();
    void TiltSunExit();
    void AzimuthExit();
    void OriginExit(bool y);
    void InverterExit();
    void SeriesParallelExit(const std::string& name);
    void StringDetailClick();
    void WiringDirectionClick();
    void TotalChanged();

public:
    // Stores the counts; a change of any rebuilds the per-string table.
    void SetCircuit(int inverters, int parallel, int series);

private:
    TCalcCADWizard& wizard_;
    const Tpv* modules_;
    int* noonOffsetTarget_;
    TWizardFormHooks hooks_;
    std::map<std::string, TWizardControl> controls_;
    std::vector<std::string> makers_;
    std::vector<std::string> models_;
    std::array<TPage, kPageCount> order_{Step1, Step2, Step3, Step4a, Step5, Step4b};
    bool step4bTab_ = false;
    std::string step4aCaption_ = "Step4";
    int active_ = 0;
    bool backEnabled_ = false;
    bool nextEnabled_ = true;
    bool okEnabled_ = false;
    bool weatherOk_ = true;
};

// The wizard's module choice (maker, model, pitches, orientation) into the
// layout parameters of a plan, as the plan editors are opened with it.
void SetWizardModuleLayout(const TCalcCADWizard& wizard, Tmdl_set_param& layout);

// Roof-side controls by side [1] to [4]: check box and the three count edits.
extern const std::array<const char*, 4> kWizardSideChecks;
extern const std::array<std::array<const char*, 3>, 4> kWizardSideEdits;
// The mounting radio buttons by kind.
extern const std::array<const char*, 10> kWizardMountRadios;
