/*
 * Keeps the dialog's state apart from the caller: the constructor copies the engine and site
 * settings, the controls read and change those copies, and Store alone writes to the caller's
 * engine. In standard mode the standard values sit in the same working fields that otherwise hold
 * the document's, so most accessors need no mode check; the constructor and Store do the swap in
 * opposite directions. The PV-temperature methods work on one slot, chosen by EditedSlot, whose
 * selection and calculator must name the same formula. A list change alters the selection first
 * and then gives the calculator fresh coefficients to match.
 */
#include "yield/powersettings.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "yield/pvtempchoice.h"
#include "yield/settingsinput.h"

using namespace PvTemprature;
namespace Input = YieldSettingsInput;

namespace {

// Returns a reference so that JisExit can write through the same mapping that JisText reads. An
// index other than 0, 1 or 2 ends at the load matching factor.
double& JisValue(TJisCoefficients& c, int i) {
    switch (i) {
    case 0:
        return c.annualIrradiationVariation;
    case 1:
        return c.ageing;
    case 2:
        return c.arrayCircuit;
    default:
        return c.arrayLoadMatching;
    }
}

} // namespace

TPowerSettings::TPowerSettings(bool standard, const Tsetubi& setubi, Twatt& watt, bool japanese)
    : standard_(standard), japanese_(japanese), caller_(watt), setubi_(setubi),
      work_(std::make_unique<Twatt>()) {
    // Slot 0 belongs to the document and slots 1 and 2 to the standards. All three are copied in
    // both modes, so whichever slot EditedSlot names is filled before the flags below are worked
    // out.
    for (int slot = 0; slot < 3; ++slot) {
        CopyHolder(watt, slot, slot);
    }
    Twatt& w = *work_;
    if (!standard) {
        w.shadowLinked = watt.shadowLinked;
        w.displayMode = watt.displayMode;
        w.intervalMinutes = watt.intervalMinutes;
        w.stdShadowLinked = watt.stdShadowLinked;
        w.stdDisplayMode = watt.stdDisplayMode;
        w.stdIntervalMinutes = watt.stdIntervalMinutes;
        w.useMeasuredFile = watt.useMeasuredFile;
        w.userFileText = watt.userFileText;
        w.useHaspFile = watt.useHaspFile;
        w.useJwaFile = watt.useJwaFile;
        w.jisCoefficients = watt.jisCoefficients;
        w.stdJisCoefficients = watt.stdJisCoefficients;
        albedo_ = setubi.albedo;
        snow_ = setubi.useSnowData;
        w.lossFactors[0] = watt.lossFactors[0];
    } else {
        // From here the plain fields mean the standard values; Store must write them back to the
        // std fields and not to the document's.
        w.shadowLinked = watt.stdShadowLinked;
        w.displayMode = watt.stdDisplayMode;
        w.intervalMinutes = watt.stdIntervalMinutes;
        // Needed besides the line above because IntervalExit falls back on the standard step in
        // both modes.
        w.stdIntervalMinutes = watt.stdIntervalMinutes;
        w.jisCoefficients = watt.stdJisCoefficients;
        albedo_ = setubi.defaultAlbedo;
        snow_ = setubi.defaultUseSnowData;
    }
    // Kept apart from albedo_ and snow_ because TakeStandard loads them and a Store in document
    // mode writes them back.
    stdAlbedo_ = setubi.defaultAlbedo;
    stdSnow_ = setubi.defaultUseSnowData;
    // The annual/monthly choice lives in its own flag while the dialog is open; Store puts it back
    // into albedo_.
    albedoAnnual_ = albedo_.annual;
    w.lossFactors[1] = watt.lossFactors[1];
    // Must follow the copying of the slots, since it compares the edited calculator with its
    // selection.
    ResetHolderFlags();
    previousFormulaItem_ = std::max(0, PvTemprature::FormulaIndex(Selection().formulaKind));
}

// Rebuilds the calculator through the getter and setter of its formula, so the working slot owns
// its own object. The getter must fit the formula: asked for another kind it returns default
// parameters instead of the held ones.
void TPowerSettings::CopyHolder(const Twatt& from, int fromSlot, int toSlot) {
    const auto f = static_cast<std::size_t>(fromSlot);
    const auto t = static_cast<std::size_t>(toSlot);
    const TPvTempSelection selection = from.pvTempSelection[f];
    const TCalcPvTemprature& calc = from.pvTempCalc[f];
    TCalcPvTemprature& to = work_->pvTempCalc[t];
    // A wind formula of the other edition is not offered here: such a holder
    // starts over with the simple formula.
    if (selection.formulaKind == Simple) {
        to.SetSimpleCalc(calc.GetSimpleParam());
    } else if (selection.formulaKind == Jis && japanese_) {
        to.SetJisCalc(calc.GetJisParam());
    } else if (selection.formulaKind == Sandia && !japanese_) {
        to.SetSandiaCalc(calc.GetSandiaParam());
    } else {
        // An unknown formula value ends here too. Selection and calculator are replaced together
        // so that they still agree.
        to.SetSimpleCalc(RecommendedSimpleParam(Open));
        work_->pvTempSelection[t] = {Simple, Open, GCG};
        return;
    }
    work_->pvTempSelection[t] = selection;
}

// Works out both flags for the slot now edited, so it has to run after each change of slot or
// reload of the slot. Example: a simple Open holder with b2 = 36 differs from the recommended 34,
// so recommended_ becomes false.
void TPowerSettings::ResetHolderFlags() {
    const TPvTempSelection& s = Selection();
    // Own coefficients count as confirmed, so that leaving a formula dialog
    // without OK keeps them.
    recommended_ = s.installMode != TheOthers && !IsUserCoefficients(Holder(), s);
    annual_ = s.formulaKind == Simple && Holder().GetSimpleParam().annual;
}

// ---- run, step and JIS coefficients ----

std::string TPowerSettings::IntervalText() const {
    return std::to_string(work_->intervalMinutes);
}

bool TPowerSettings::IntervalTyping(const std::string& text) {
    return CheckInputValue(text, 60.0, 0.0, InputRangeOpenLow, InputKindNumber);
}

// Text outside 1 to 60 leaves the working step alone. If that step is itself below 1, the standard
// step is returned for display but not stored.
std::string TPowerSettings::IntervalExit(const std::string& text) {
    int minutes = 0;
    if (Input::ReadInteger(text, minutes) && minutes >= 1 && minutes <= 60) {
        work_->intervalMinutes = minutes;
    } else if (work_->intervalMinutes < 1) {
        return std::to_string(work_->stdIntervalMinutes);
    }
    return IntervalText();
}

std::string TPowerSettings::JisText(int i) const {
    // Compiles in a const method because constness of the unique_ptr does not extend to the object
    // it points to.
    return FormatFixed(JisValue(work_->jisCoefficients, i), 3);
}

bool TPowerSettings::JisTyping(const std::string& text) {
    return Input::InRange(text, 0.0, 3.0);
}

// Both limits are accepted. The value is rounded to the three decimals JisText shows, and the
// returned text is made from the stored value, so a rejected 3.2 brings the previous number back.
std::string TPowerSettings::JisExit(int i, const std::string& text) {
    double v = 0;
    if (Input::ReadNumber(text, v) && v >= 0.0 && v <= 3.0) {
        JisValue(work_->jisCoefficients, i) = Input::RoundAsShown(v, 3);
    }
    return JisText(i);
}

// ---- albedo and snow ----

std::string TPowerSettings::AlbedoText() const {
    return FormatFixed(albedo_.annualValue, 2);
}

bool TPowerSettings::AlbedoTyping(const std::string& text) {
    return Input::InRange(text, 0.0, 1.0);
}

std::string TPowerSettings::AlbedoExit(const std::string& text) {
    double v = 0;
    if (Input::ReadNumber(text, v) && v >= 0.0 && v <= 1.0) {
        albedo_.annualValue = Input::RoundAsShown(v, 2);
    }
    return AlbedoText();
}

// Also decides whether snow_ counts at all: the flag may be true while its control is hidden, and
// then it must not lock the albedo controls.
bool TPowerSettings::SnowVisible() const {
    if (!japanese_) {
        return false;
    }
    return standard_ || setubi_.meteoDB == 1 || setubi_.meteoDB == 12 || setubi_.IsMetpvDB();
}

// Standard mode keeps the annual/monthly choice open even with snow data on, while the two methods
// below still lock the values.
bool TPowerSettings::AlbedoRadiosEnabled() const {
    return standard_ || !(SnowVisible() && snow_);
}

bool TPowerSettings::AlbedoEditEnabled() const {
    return !(SnowVisible() && snow_) && albedoAnnual_;
}

// Complement of AlbedoEditEnabled: without active snow data exactly one of the two is true, with
// it neither.
bool TPowerSettings::AlbedoSetEnabled() const {
    return !(SnowVisible() && snow_) && !albedoAnnual_;
}

// ---- PV temperature ----

int TPowerSettings::EditedSlot() const {
    return Twatt::PvTempSlot(standard_, windHolder_);
}

// In document mode the site's data decide; in standard mode it is the holder being edited, as no
// particular site is involved.
bool TPowerSettings::WithWind() const {
    return standard_ ? windHolder_ : setubi_.HasHourlyData();
}

void TPowerSettings::SetWindHolder(bool withWind) {
    if (!standard_) {
        return;
    }
    // Set before the calls below, because Selection and Holder find their slot through this flag.
    windHolder_ = withWind;
    ResetHolderFlags();
    previousFormulaItem_ = std::max(0, PvTemprature::FormulaIndex(Selection().formulaKind));
}

const TPvTempSelection& TPowerSettings::Selection() const {
    return work_->pvTempSelection[static_cast<std::size_t>(EditedSlot())];
}

TPvTempSelection& TPowerSettings::EditedSelection() {
    return work_->pvTempSelection[static_cast<std::size_t>(EditedSlot())];
}

const TCalcPvTemprature& TPowerSettings::Holder() const {
    return work_->pvTempCalc[static_cast<std::size_t>(EditedSlot())];
}

TCalcPvTemprature& TPowerSettings::EditedHolder() {
    return work_->pvTempCalc[static_cast<std::size_t>(EditedSlot())];
}

std::vector<int32_t> TPowerSettings::FormulaItems() const {
    // The qualifier is required: inside the class the plain name finds this member and hides the
    // namespace function.
    return PvTemprature::FormulaItems(WithWind(), japanese_);
}

std::vector<int32_t> TPowerSettings::InstallModeItems() const {
    return PvTemprature::InstallModeItems(Selection().formulaKind);
}

std::vector<int32_t> TPowerSettings::ModuleItems() const {
    return PvTemprature::ModuleItems(Selection().installMode);
}

// Not const, since an unknown formula is repaired in the working selection. A stored wind formula
// has item 1, but without wind data the list has one entry, so the result is -1 and the selection
// stays as it is.
int TPowerSettings::FormulaItem() {
    int item = PvTemprature::FormulaIndex(Selection().formulaKind);
    if (item < 0) {
        EditedSelection().formulaKind = Simple;
        item = 0;
    }
    return item < static_cast<int>(FormulaItems().size()) ? item : -1;
}

int TPowerSettings::InstallModeItem() const {
    return InstallModeIndex(Selection().formulaKind, Selection().installMode);
}

int TPowerSettings::ModuleItem() const {
    return ModuleKindIndex(Selection().installMode, Selection().moduleType);
}

bool TPowerSettings::ModuleVisible() const {
    return !japanese_ && Selection().formulaKind == Sandia;
}

void TPowerSettings::ApplyRecommended() {
    PvTemprature::ApplyRecommended(EditedHolder(), Selection());
    recommended_ = true;
}

// The order matters: the old item is read while the old formula is still stored, the form is then
// translated, and the module comes last because it depends on the new form. Example: simple with
// Close is item 3; changing to JIS, which has no Close, gives Open. Simple with TheOthers is item
// 4 and stays TheOthers, so the result is true.
bool TPowerSettings::FormulaChanged(int item) {
    TPvTempSelection& s = EditedSelection();
    const int32_t formula = FormulaKindFromIndex(item, japanese_);
    const int oldItem = InstallModeIndex(s.formulaKind, s.installMode);
    s.installMode =
        InstallModeFromIndex(formula, oldItem, s.installMode, previousFormulaItem_ != 0);
    s.formulaKind = formula;
    s.moduleType = ModuleKindFromIndex(s.installMode, ModuleKindIndex(s.installMode, s.moduleType));
    previousFormulaItem_ = item;
    ApplyRecommended();
    return s.installMode == TheOthers;
}

bool TPowerSettings::InstallModeChanged(int item) {
    const std::vector<int32_t> items = InstallModeItems();
    // Covers -1, the usual value of a list without a selection, as well as items past the end.
    if (item < 0 || item >= static_cast<int>(items.size())) {
        return false;
    }
    TPvTempSelection& s = EditedSelection();
    // Read before the form changes, as the item has meaning only with the form it came from.
    // Example: Open with GCP is item 1; going to Close yields GCG, the one construction offered
    // there.
    const int moduleItem = ModuleKindIndex(s.installMode, s.moduleType);
    s.installMode = items[static_cast<std::size_t>(item)];
    s.moduleType = ModuleKindFromIndex(s.installMode, moduleItem);
    ApplyRecommended();
    return s.installMode == TheOthers;
}

bool TPowerSettings::ModuleChanged(int item) {
    if (item < 0) {
        return false;
    }
    TPvTempSelection& s = EditedSelection();
    s.moduleType = ModuleKindFromIndex(s.installMode, item);
    ApplyRecommended();
    return s.installMode == TheOthers;
}

bool TPowerSettings::UserCoeffLabelVisible() const {
    return IsUserCoefficients(Holder(), Selection());
}

// Sandia offers no TheOthers, so there is nothing to undo and its coefficients stay. For the other
// two formulas the recommended set is applied even when the form was not TheOthers.
void TPowerSettings::RevertOthersInstallMode() {
    TPvTempSelection& s = EditedSelection();
    if (s.formulaKind == Sandia) {
        return;
    }
    if (s.installMode == TheOthers) {
        s.installMode = Open;
    }
    ApplyRecommended();
}

void TPowerSettings::SimpleDialogClosed(const TSimpleParam& param) {
    // Choosing a list item sets the flag to true through ApplyRecommended, so it is false here
    // only if something cleared it since, or if the holder already had own coefficients when its
    // flags were last worked out.
    if (!recommended_) {
        EditedHolder().SetSimpleCalc(param);
    } else {
        RevertOthersInstallMode();
    }
}

void TPowerSettings::JisDialogClosed(const TJisParam& param) {
    if (!recommended_) {
        EditedHolder().SetJisCalc(param);
    } else {
        RevertOthersInstallMode();
    }
}

void TPowerSettings::SandiaDialogClosed(const TSandiaParam& param) {
    if (!recommended_) {
        EditedHolder().SetSandiaCalc(param);
    } else {
        RevertOthersInstallMode();
    }
}

// ---- buttons ----

void TPowerSettings::Default() {
    Twatt& w = *work_;
    w.shadowLinked = 1;
    w.displayMode = 0;
    w.intervalMinutes = 10;
    // The set the dialog edits: the standard one in standard mode.
    w.ResetLossFactors(standard_);
    w.jisCoefficients = TJisCoefficients();
    albedo_.SetAnnual(Tsetubi::DefaultAlbedo);
    albedoAnnual_ = true;
    snow_ = true;
    // Selection and calculator change together, and the three fields below describe this new state
    // without a call to ResetHolderFlags.
    EditedSelection() = {Simple, Open, GCG};
    EditedHolder().SetSimpleCalc(TSimpleParam(Open));
    recommended_ = true;
    annual_ = false;
    previousFormulaItem_ = 0;
}

// Most values come from the caller's engine, which the dialog leaves unchanged until Store. Loss
// factors come from the working standard set instead, so edits made to that set in this dialog are
// included.
void TPowerSettings::TakeStandard() {
    if (standard_) {
        return;
    }
    Twatt& w = *work_;
    w.shadowLinked = caller_.stdShadowLinked;
    w.displayMode = caller_.stdDisplayMode;
    w.intervalMinutes = caller_.stdIntervalMinutes;
    w.jisCoefficients = caller_.stdJisCoefficients;
    albedo_ = stdAlbedo_;
    albedoAnnual_ = albedo_.annual;
    snow_ = stdSnow_;
    // Picks the standard holder that fits the site's hourly data and puts it into slot 0, the
    // document's. CopyHolder applies the edition rule here as well.
    CopyHolder(caller_, Twatt::PvTempSlot(true, setubi_.HasHourlyData()), 0);
    w.lossFactors[0] = w.lossFactors[1];
    ResetHolderFlags();
    previousFormulaItem_ = std::max(0, PvTemprature::FormulaIndex(Selection().formulaKind));
}

// Writes only the slots of the current mode: 0 for the document, 1 and 2 for the standards. Site
// settings are not pushed anywhere; the caller must use the returned copy.
Tsetubi TPowerSettings::Store() {
    Twatt& w = *work_;
    Twatt& c = caller_;
    const int first = standard_ ? 1 : 0;
    const int last = standard_ ? 2 : 0;
    for (int slot = first; slot <= last; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        c.pvTempSelection[i] = w.pvTempSelection[i];
        // The setter follows the stored formula, so that later getters on the caller's slot find
        // the matching kind of calculator.
        switch (w.pvTempSelection[i].formulaKind) {
        case Jis:
            c.pvTempCalc[i].SetJisCalc(w.pvTempCalc[i].GetJisParam());
            break;
        case Sandia:
            c.pvTempCalc[i].SetSandiaCalc(w.pvTempCalc[i].GetSandiaParam());
            break;
        default:
            c.pvTempCalc[i].SetSimpleCalc(w.pvTempCalc[i].GetSimpleParam());
            break;
        }
    }
    Tsetubi result(setubi_);
    // Must come before either branch copies albedo_, or the result would carry the old
    // annual/monthly choice.
    albedo_.annual = albedoAnnual_;
    if (!standard_) {
        c.shadowLinked = w.shadowLinked;
        c.displayMode = w.displayMode;
        c.intervalMinutes = w.intervalMinutes;
        c.jisCoefficients = w.jisCoefficients;
        c.stdJisCoefficients = w.stdJisCoefficients;
        result.albedo = albedo_;
        result.defaultAlbedo = stdAlbedo_;
        result.useSnowData = snow_;
        result.defaultUseSnowData = stdSnow_;
        c.lossFactors[0] = w.lossFactors[0];
    } else {
        c.stdShadowLinked = w.shadowLinked;
        c.stdDisplayMode = w.displayMode;
        c.stdIntervalMinutes = w.intervalMinutes;
        c.stdJisCoefficients = w.jisCoefficients;
        result.defaultAlbedo = albedo_;
        result.defaultUseSnowData = snow_;
    }
    // Done in both modes because LossFactors(1) lets the standard set be edited from document mode
    // too.
    c.lossFactors[1] = w.lossFactors[1];
    return result;
}
