/*
 * Edits the tariff records of several utilities through one shared view of texts and writes them
 * to the tariff files. FormShow reads the records, ShowCompany copies the current one into the
 * view, and the enter, exit and click handlers check a changed text, store the view back and show
 * it again in its proper form. Industrial prices take another path: the plan and voltage combos
 * pick a slot of the record, which is then read and written directly. A handler that compares
 * needs its enter call first, because the text remembered there decides whether anything changed.
 * Apply writes the records that pass validation, after copies of damaged or other-version files
 * are made.
 */
#include "economics/tariffdialog.h"

#include "core/binfile.h"
#include "core/damagedfile.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>

namespace TariffDialog {

namespace {
namespace tariffdialog_detail {

// Differences up to this size count as none. Prices are kept to two decimals, so the smallest real
// step, 0.01, lies well above it.
constexpr double kCoarse = 0.0004;
constexpr const char* kCourseGrid = "SGrdJuryoBBasePrices";

// The yes-or-no question with a warning look, used where a Yes loses the user's edits.
class TWarningQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbYes, Message::mbNo};
    }
};
class TWarning : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// The industrial price edits with the price each one addresses: -1 the basic
// charge, else the element of the plan's prices; kind 1 seasonal, 2 seasonal
// time-of-use.
struct TIndustryEdit {
    const char* Control;
    int Kind;
    int Element;
};
// Both night edits address element 0: there is one night price for the two seasons, and SetText
// mirrors its text from one edit to the other.
constexpr TIndustryEdit kIndustryEdits[] = {
    {"Edt_kihon_s", 1, -1},           {"Edt_sonotaki_tanka_s", 1, 0},
    {"Edt_kaki_tanka_s", 1, 1},       {"Edt_kihon_s2", 2, -1},
    {"Edt_kiji_yakan_sonotaki", 2, 0}, {"Edt_kiji_yakan_kaki", 2, 0},
    {"Edt_kiji_day_sonotaki", 2, 1},  {"Edt_kiji_day_kaki", 2, 2},
    {"Edt_kiji_peak_kaki", 2, 3},
};

const TIndustryEdit* FindIndustryEdit(const std::string& control) {
    for (const TIndustryEdit& e : kIndustryEdits) {
        if (control == e.Control) {
            return &e;
        }
    }
    return nullptr;
}

// A kind other than 1 gives the second page's combo, so callers pass 1 or 2.
const char* PlanCombo(int kind) { return kind == 1 ? "cmb_plan" : "cmb_plan2"; }
const char* VoltageCombo(int kind) { return kind == 1 ? "cmb_denatsu" : "cmb_denatsu2"; }

// Guards the plan arrays of a record. The slot comes from the catalogue and is cast to an unsigned
// index, so a negative one would land far outside the array.
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < TCompanyPowerPrice::kPlaces; }

// Two texts as numbers: 1 equal, 0 different, -1 when one is no number.
int SameNumber(const std::string& a, const std::string& b) {
    double x = 0.0;
    double y = 0.0;
    if (!ParseDecimal(a, x) || !ParseDecimal(b, y)) {
        return -1;
    }
    // The values are compared, not the spelling: "1.5" and "1.50" give 1.
    return x == y ? 1 : 0;
}

// Opens the file just to learn whether it can be read, and closes it again at once.
bool FileOpens(const char* name) {
    if (HBINFILE file = BinOpen(Tariff::TariffFileToRead(name), "rb")) {
        BinClose(file);
        return true;
    }
    return false;
}

// Either tariff file is there to read: the one that is gives its tables (a
// missing one leaves its defaults), so that OK never writes the defaults over
// a file that was never read.
bool TariffFilesOpen() {
    return FileOpens(Tariff::kResidentialFileName) || FileOpens(Tariff::kIndustryFileName);
}

const Dovuvaz_VesmiraIni& Texts() { return *Translation::TransString().GetVesmiraIni(); }

} // namespace tariffdialog_detail
} // namespace

bool IsIndustryPriceEdit(const std::string& control) {
    return tariffdialog_detail::FindIndustryEdit(control) != nullptr;
}

TTariffDialog::TTariffDialog(const TEnergyPrice::TIndustryPlans& catalogue)
    : catalogue_(catalogue) {
    for (const char* c : {"cmb_plan", "cmb_plan2", "cmb_denatsu", "cmb_denatsu2"}) {
        // Indexing alone creates the combo with its default state.
        combos_[c];
    }
    // As designed: the summer night price only mirrors the other one.
    enabled_["Edt_kiji_yakan_kaki"] = false;
    // These two states hold until SetupCompanyPages sets them for the selected utility.
    enabled_["Edt_kiji_day_kaki"] = true;
}

// A set Ask hook replaces the message box and is not told whether the question is a warning.
// Without the hook, an answer other than Yes counts as No.
bool TTariffDialog::AskUser(const std::string& text, bool warning) {
    if (Ask) {
        return Ask(text);
    }
    if (warning) {
        tariffdialog_detail::TWarningQuestion dialog;
        return dialog.Show(text) == Message::mrYes;
    }
    Message::TConfirmDialog dialog;
    return dialog.Show(text) == Message::mrYes;
}

void TTariffDialog::WarnUser(const std::string& text) {
    if (Warn) {
        Warn(text);
        return;
    }
    tariffdialog_detail::TWarning dialog;
    dialog.Show(text);
}

// A control the view does not know reads as an empty text and is not inserted, so a lookup leaves
// the view unchanged. Grid, Strip and Combo work the same way. The result refers into the view and
// changes with it, so copy it to keep an earlier text.
const std::string& TTariffDialog::Edit(const std::string& control) const {
    static const std::string kEmpty;
    const auto it = view_.Edits.find(control);
    return it == view_.Edits.end() ? kEmpty : it->second;
}

const TGridTexts& TTariffDialog::Grid(const std::string& grid) const {
    static const TGridTexts kEmpty;
    const auto it = view_.Grids.find(grid);
    return it == view_.Grids.end() ? kEmpty : it->second;
}

const THourStrip& TTariffDialog::Strip(const std::string& strip) const {
    static const THourStrip kEmpty;
    const auto it = view_.Strips.find(strip);
    return it == view_.Strips.end() ? kEmpty : it->second;
}

const TCombo& TTariffDialog::Combo(const std::string& combo) const {
    static const TCombo kEmpty;
    const auto it = combos_.find(combo);
    return it == combos_.end() ? kEmpty : it->second;
}

// A control without an entry counts as enabled, so the map needs to hold just the exceptions.
bool TTariffDialog::EditEnabled(const std::string& control) const {
    const auto it = enabled_.find(control);
    return it == enabled_.end() || it->second;
}

// Sets a text and carries it on to the summer edits that follow another one: the night price in
// all cases, the day price while its summer edit is disabled. The mirroring runs one way and
// touches the view, not the record.
void TTariffDialog::SetText(const std::string& control, const std::string& text) {
    view_.Edits[control] = text;
    if (control == "Edt_kiji_yakan_sonotaki") {
        view_.Edits["Edt_kiji_yakan_kaki"] = text;
    } else if (control == "Edt_kiji_day_sonotaki" && !EditEnabled("Edt_kiji_day_kaki")) {
        view_.Edits["Edt_kiji_day_kaki"] = text;
    }
}

void TTariffDialog::SetEditText(const std::string& control, const std::string& text) {
    SetText(control, text);
}

// Replaces a utility's record with what the files hold, dropping its unsaved edits. The record is
// blanked first so that a table the reader does not fill keeps nothing of them.
void TTariffDialog::LoadCompany(int company) {
    TCompanyPowerPrice& record = Company(company);
    record = TCompanyPowerPrice();
    if (tariffdialog_detail::TariffFilesOpen()) {
        record.Read(company);
    } else {
        record.SetDefaults(company);
    }
}

// Starts a session. The grids must exist before ShowCompany fills them, and the records must be
// read before FindDamagedFiles looks at their read flags and versions.
void TTariffDialog::FormShow() {
    for (const TBinding& b : Bindings()) {
        if (b.Kind == TBindingKind::LoopedTiers || b.Kind == TBindingKind::FixedTiers) {
            view_.Grids[b.Control] = MakeTierGrid();
        } else if (b.Kind == TBindingKind::Courses) {
            view_.Grids[b.Control] = MakeCourseGrid();
        } else if (b.Kind == TBindingKind::Hours) {
            view_.Strips[b.Control].Pressed = 0;
        }
    }
    currentCompany_ = TCompanyPowerPrice::kDefaultCompany;
    selectedCompany_ = currentCompany_;
    unreadable_ = Tariff::UnreadableTariffFiles();
    const bool files = tariffdialog_detail::TariffFilesOpen();
    for (int i = 0; i < kCompanies; ++i) {
        TCompanyPowerPrice& record = Company(i);
        record = TCompanyPowerPrice();
        // Cleared for each utility, so that flags of an earlier showing do not count as damage
        // now.
        read_[static_cast<std::size_t>(i)] = Tariff::TTablesRead{};
        if (files) {
            // The reader wants a place for these counts, but they are not kept: Apply counts the
            // plans from the catalogue.
            Tariff::TIndustryPlanCounts counts;
            Tariff::ReadCompanyTables(record, i, counts, nullptr, &read_[static_cast<std::size_t>(i)]);
        } else {
            record.SetDefaults(i);
        }
    }
    // While this is false, the edit exit handlers and CheckTierGridCell return at once, so a
    // half-filled view is not stored over a record.
    showCompleted_ = false;
    ShowCompany();
    showCompleted_ = true;
    SetupCompanyPages();
    FindDamagedFiles();
}

void TTariffDialog::WarnOfDamagedFiles() {
    // The texts are taken out and the list emptied before the first box opens, so a second call
    // does not repeat them.
    const std::vector<std::string> warnings = std::move(openingWarnings_);
    openingWarnings_.clear();
    for (const std::string& text : warnings) {
        WarnUser(text);
    }
}

// Prepares the opening warnings, one for each unreadable file and a joint one for damaged files,
// and sets the flags that KeepFilesBeforeWriting acts on later. Nothing is shown here;
// WarnOfDamagedFiles does that.
void TTariffDialog::FindDamagedFiles() {
    using namespace tariffdialog_detail;
    openingWarnings_.clear();
    const auto& names = Texts().FormFacilityInformation;
    // The names must stand in the order of the utility index, since read_[i] is reported under
    // utilities[i].
    const std::array<const std::string*, kCompanies> utilities = {
        &names.EPCo0, &names.EPCo1, &names.EPCo2, &names.EPCo3, &names.EPCo4,
        &names.EPCo5, &names.EPCo6, &names.EPCo7, &names.EPCo8, &names.EPCo9};
    for (const Tariff::TUnreadableFile& u : unreadable_) {
        openingWarnings_.push_back(UnescapeNewlines(Localisation::FormatText(
            Texts().Econo.TariffFileUnreadable, u.Path, ReadFailureReason(u.Error))));
    }
    Message::TMessageList lines;
    // Member pointers let one body serve both files. A utility is listed if its file opened but
    // its tables did not come out whole, so a missing file is not called damaged. With utilities 2
    // and 5 affected, the line names those two, separated by a comma.
    auto file = [&](const char* name, bool Tariff::TTablesRead::*opened,
                    bool Tariff::TTablesRead::*whole) {
        std::string notRead;
        for (std::size_t i = 0; i < read_.size(); ++i) {
            if (read_[i].*opened && !(read_[i].*whole)) {
                notRead += (notRead.empty() ? "" : ", ") + *utilities[i];
            }
        }
        if (!notRead.empty()) {
            lines.Add(Localisation::FormatText(Texts().Message.FilePart,
                                               Tariff::TariffFileToRead(name), notRead));
        }
        return !notRead.empty();
    };
    residentialDamaged_ = file(Tariff::kResidentialFileName, &Tariff::TTablesRead::ResidentialFile,
                               &Tariff::TTablesRead::ResidentialWhole);
    industryDamaged_ = file(Tariff::kIndustryFileName, &Tariff::TTablesRead::IndustryFile,
                            &Tariff::TTablesRead::IndustryWhole);
    // Gives -1 for a file of the current version or with no version, and the version itself for
    // another one. KeepFilesBeforeWriting reads a negative value as nothing to keep.
    const auto other = [](int32_t version) {
        return version >= 0 && version != TCompanyPowerPrice::kFileVersion ? version : -1;
    };
    // The version is taken from the first utility's record and stands for the whole file.
    residentialOtherVersion_ = other(Company(0).ResidentialVersion);
    industryOtherVersion_ = other(Company(0).IndustryVersion);
    if (!lines.Empty()) {
        openingWarnings_.push_back(lines.GetText(UnescapeNewlines(Texts().Econo.TariffFileDamaged)));
    }
}

// A file that could not be read when the dialog opened, or cannot be now,
// is not what the dialog shows: nothing is written over it (the dialog must
// be opened again once it can be read).
bool TTariffDialog::RefuseUnreadableFiles() {
    using namespace tariffdialog_detail;
    // Starts from the failures seen at opening and adds those found now. The path comparison keeps
    // a file that failed both times from being reported twice.
    std::vector<Tariff::TUnreadableFile> refused = unreadable_;
    for (const Tariff::TUnreadableFile& now : Tariff::UnreadableTariffFiles()) {
        if (std::none_of(refused.begin(), refused.end(),
                         [&](const Tariff::TUnreadableFile& u) { return u.Path == now.Path; })) {
            refused.push_back(now);
        }
    }
    for (const Tariff::TUnreadableFile& u : refused) {
        WarnUser(UnescapeNewlines(Localisation::FormatText(Texts().Econo.TariffFileUnreadable, u.Path,
                                                           ReadFailureReason(u.Error))));
    }
    return !refused.empty();
}

// Makes a copy beside each standing file that the write would lose, and tells the user where it
// is. Flags are cleared once a copy exists, so the next Apply makes no second one. If the second
// file fails after the first was kept, a retry deals with the second alone.
bool TTariffDialog::KeepFilesBeforeWriting() {
    using namespace tariffdialog_detail;
    struct TStanding {
        // The members are held by pointer so that the loop can clear them in the dialog itself.
        const char* name;
        bool* damaged;
        int* otherVersion;
    };
    for (const TStanding& file :
         {TStanding{Tariff::kResidentialFileName, &residentialDamaged_, &residentialOtherVersion_},
          TStanding{Tariff::kIndustryFileName, &industryDamaged_, &industryOtherVersion_}}) {
        // Only the settings folder's file is written over; one of the
        // program folder stays as it is.
        const std::string target = GetSettingsDir() + file.name;
        if ((!*file.damaged && *file.otherVersion < 0) ||
            Tariff::TariffFileToRead(file.name) != target) {
            continue;
        }
        // A damaged file is kept as damaged; a whole one of another format
        // version under its version, for the edition that wrote it.
        std::string bytes;
        // Damage takes precedence over a differing version. A whole file of version 3, for
        // example, is copied with the suffix ".v3". An empty result stands for a failed read or a
        // failed copy.
        const std::string copy =
            *file.damaged ? Platform::Files::KeepDamagedFile(target)
            : Platform::Files::ReadWholeFile(target, bytes)
                ? Platform::Files::KeepCopyBeside(target, ".v" + std::to_string(*file.otherVersion),
                                                  bytes)
                : std::string();
        // Without a copy the old contents would be lost, so false stops Apply before it writes
        // either file.
        if (copy.empty()) {
            WarnUser(Texts().Message.FailToAccess + "\n" + target);
            return false;
        }
        WarnUser(UnescapeNewlines(
            *file.damaged ? Localisation::FormatText(Texts().Econo.TariffDamagedKept, target, copy)
                          : Localisation::FormatText(Texts().Econo.TariffVersionKept, target,
                                                     std::to_string(*file.otherVersion), copy)));
        *file.damaged = false;
        *file.otherVersion = -1;
    }
    return true;
}

// Overwrites the bound controls with the current record, so typed text that was not stored is
// gone. It also turns Apply off: a caller that wants Apply on must call EnableApply afterwards, or
// save the flag and put it back.
void TTariffDialog::ShowCompany() {
    ShowRecord(Company(currentCompany_), view_);
    ShowIndustryPrices();
    applyEnabled_ = false;
}

// A failure leaves the record as it was, which is why callers answer it with ShowCompany to bring
// the view back in line.
bool TTariffDialog::StoreCompany() {
    return StoreRecord(view_, Company(currentCompany_));
}

bool TTariffDialog::ValidateCompany(int company) const {
    // The range is tested first, so Company is not asked for a utility that does not exist.
    return company >= 0 && company < kCompanies && ValidateRecord(Company(company));
}

// Moves to another utility and returns the index the list should now show. A valid record is
// stored and left; an invalid one is either reloaded from the files, if the user agrees to lose
// the edits, or stays on view. An index out of range changes nothing.
int TTariffDialog::ChangeCompany(int index) {
    if (index < 0 || index >= kCompanies) {
        return selectedCompany_;
    }
    // PlanList goes by selectedCompany_, so it must be settled before the industrial pages are
    // built. Until the end of this call it can differ from currentCompany_, whose record is still
    // in the view.
    selectedCompany_ = index;
    if (ValidateCompany(currentCompany_)) {
        // Apply covers the records of all utilities, so a change made in one must keep it on after
        // the move, although ShowCompany turns it off.
        const bool wasEnabled = applyEnabled_;
        if (!StoreCompany()) {
            // A control the handlers let through unconverted: its text is
            // dropped, the record keeps what it holds.
            ShowCompany();
        }
        currentCompany_ = index;
        ShowCompany();
        applyEnabled_ = wasEnabled;
    } else if (AskUser(tariffdialog_detail::Texts().Econo.TariffDiscard, true)) {
        LoadCompany(currentCompany_);
        currentCompany_ = index;
        ShowCompany();
        // Must follow ShowCompany, which would turn Apply off again.
        EnableApply();
    } else {
        // The user chose to keep the invalid edits, so the selection goes back to the utility they
        // belong to.
        selectedCompany_ = currentCompany_;
    }
    SetupCompanyPages();
    return selectedCompany_;
}

// Keeps the text as it was before typing. The exit handlers compare with it, so this must run when
// a control is entered and before EditExit for the same control.
void TTariffDialog::EditEnter(const std::string& control) {
    enteredText_ = Edit(control);
}

void TTariffDialog::EditExit(const std::string& control) {
    // Tested before the bindings, because these edits address the plan chosen in the combos and
    // not a fixed field of the record.
    if (IsIndustryPriceEdit(control)) {
        IndustryPriceExit(control);
        return;
    }
    const TBinding* b = FindBinding(control);
    if (!b) {
        return;
    }
    switch (b->Exit) {
    case TExit::Residential:
        ResidentialExit(control);
        break;
    case TExit::SeasonMonth:
        SeasonMonthExit(control);
        break;
    case TExit::CommonPrice:
        CommonPriceExit(control, b->Tag);
        break;
    case TExit::Ratio:
        RatioExit(control, *b);
        break;
    case TExit::None:
    case TExit::Industry:
        break;
    }
}

void TTariffDialog::ResidentialExit(const std::string& control) {
    if (!showCompleted_) {
        return;
    }
    double v = 0.0;
    // Zero is allowed and the upper end is not: 99999.99 passes, 100000 is rejected.
    const bool rejected = !ParseDecimal(Edit(control), v) || v < 0.0 || v >= 100000.0;
    if (rejected) {
        ShowCompany();
    }
    // A rejected text has been replaced by the record's by now, so it normally equals the entered
    // one and the handler ends here without storing.
    const int same = tariffdialog_detail::SameNumber(Edit(control), enteredText_);
    if (same == 1) {
        return;
    }
    if (same < 0) {
        // The typed text is dropped here: the record is shown first, so the store that follows
        // takes back the record's own values as displayed.
        ShowCompany();
        StoreCompany();
        ShowCompany();
        return;
    }
    if (!StoreCompany()) {
        ShowCompany();
        return;
    }
    // Shows the stored value in its proper form, so a typed "5" becomes "5.00". EnableApply has to
    // come after it.
    ShowCompany();
    if (!rejected) {
        EnableApply();
    }
}

void TTariffDialog::SeasonMonthExit(const std::string& control) {
    if (!showCompleted_) {
        return;
    }
    int32_t month = 0;
    bool valid = ParseWhole(Edit(control), month) && month >= 1 && month <= 12;
    if (!valid) {
        // The record's month comes back; Apply stays as it was.
        const bool wasEnabled = applyEnabled_;
        ShowCompany();
        applyEnabled_ = wasEnabled;
    }
    const int same = tariffdialog_detail::SameNumber(Edit(control), enteredText_);
    if (same == 1) {
        return;
    }
    if (same < 0) {
        // If the entered text was no number, there is nothing to measure a change against; the
        // view is still stored, but Apply is not turned on.
        valid = false;
    }
    if (!StoreCompany()) {
        ShowCompany();
        return;
    }
    if (valid) {
        EnableApply();
    }
}

void TTariffDialog::CommonPriceExit(const std::string& control, int tag) {
    if (!showCompleted_) {
        return;
    }
    double v = 0.0;
    // Both ends are included. A value of -5 is rejected for tag 0 and accepted for the other tag.
    const double low = tag == 0 ? 0.0 : -1000.0;
    const bool valid = ParseDecimal(Edit(control), v) && v >= low && v <= 1000.0;
    if (!valid) {
        ShowCompany();
    }
    if (tariffdialog_detail::SameNumber(Edit(control), enteredText_) == 1) {
        return;
    }
    if (!StoreCompany()) {
        ShowCompany();
        return;
    }
    ShowCompany();
    if (valid) {
        EnableApply();
    }
}

void TTariffDialog::RatioExit(const std::string& control, const TBinding& binding) {
    if (!showCompleted_) {
        return;
    }
    // A negative value marks a rejected ratio, so a text that does not convert falls out at the
    // same range test as one that is too low.
    double v = -1.0;
    if (!ParseDecimal(Edit(control), v)) {
        v = -1.0;
    }
    const bool rejected = v < 0.0 || v > 100.0;
    if (rejected) {
        const TCompanyPowerPrice& r = Company(currentCompany_);
        v = (binding.IndustryRate ? r.IndustrySellRates : r.ResidentialSellRates)
                .GetByIndex(binding.RateIndex);
        ShowCompany();
    }
    // The text is rounded before the store reads it, so the record holds what is shown: 12.34
    // becomes "12.3" and 12.3 is stored.
    SetText(control, FormatRatio(v));
    if (!StoreCompany()) {
        ShowCompany();
        return;
    }
    if (!rejected) {
        EnableApply();
    }
}

// Follows the selected utility. One without a catalogue entry gives an empty list, so the loops
// over it do nothing.
const std::vector<TEnergyPrice::TIndustryPlanInfo>& TTariffDialog::PlanList() const {
    static const std::vector<TEnergyPrice::TIndustryPlanInfo> kNone;
    const auto it = catalogue_.find(selectedCompany_);
    return it == catalogue_.end() ? kNone : it->second;
}

// Finds the catalogue entry the two combos point at; the first match wins. A voltage index of -1
// matches an entry whose voltage position is -1, which is how a plan without a voltage choice is
// found.
const TEnergyPrice::TIndustryPlanInfo* TTariffDialog::FindPlan(int kind) const {
    using namespace tariffdialog_detail;
    const int plan = Combo(PlanCombo(kind)).Index;
    const int voltage = Combo(VoltageCombo(kind)).Index;
    for (const TEnergyPrice::TIndustryPlanInfo& e : PlanList()) {
        if (e.PlanPosition == plan && e.PlanKind == kind && e.VoltagePosition == voltage &&
            ValidSlot(e.PlanIndex)) {
            return &e;
        }
    }
    return nullptr;
}

// Writes one price straight into the slot of the chosen plan, without going through StoreCompany.
// If the combos match no plan, there is no slot to write to and nothing happens.
void TTariffDialog::IndustryPriceExit(const std::string& control) {
    using namespace tariffdialog_detail;
    if (!showCompleted_) {
        return;
    }
    const TIndustryEdit* edit = FindIndustryEdit(control);
    const TEnergyPrice::TIndustryPlanInfo* plan = edit ? FindPlan(edit->Kind) : nullptr;
    if (!plan) {
        return;
    }
    TCompanyPowerPrice& r = Company(currentCompany_);
    const auto slot = static_cast<std::size_t>(plan->PlanIndex);
    // Points into the record itself, so the assignments below change the record at once.
    double* price = nullptr;
    if (edit->Kind == 1) {
        TIndustrySeasonPlan& p = r.IndustrySeasonPlans[slot];
        price = edit->Element < 0 ? &p.UnitBasicCharge
                                  : &p.Price[static_cast<std::size_t>(edit->Element)];
    } else {
        TIndustrySeasonTimePlan& p = r.IndustrySeasonTimePlans[slot];
        price = edit->Element < 0 ? &p.UnitBasicCharge
                                  : &p.Price[static_cast<std::size_t>(edit->Element)];
    }
    bool changed = false;
    double v = 0.0;
    // Here 100000 itself is accepted. If the text does not convert or is out of range, the
    // record's price stays and its text is put back below.
    if (ParseDecimal(Edit(control), v) && v >= 0.0 && v <= 100000.0) {
        changed = std::fabs(*price - v) > kCoarse;
        *price = v;
    }
    // The record keeps the price as shown, to two decimals.
    SetText(control, FormatPrice(*price));
    // Reading the shown text back removes the hidden decimals: a typed 7.126 shows as "7.13", and
    // 7.13 is what the record holds.
    ParseDecimal(Edit(control), *price);
    // SetText has mirrored the text, but the disabled summer edit has no exit of its own, so its
    // price must be written here or the old one would come back at the next show.
    if (control == "Edt_kiji_day_sonotaki" && !EditEnabled("Edt_kiji_day_kaki")) {
        r.IndustrySeasonTimePlans[slot].Price[2] = *price;
    }
    if (changed) {
        EnableApply();
    }
}

// Fills the industrial edits of both pages from the current record and the combos' choices. Where
// no catalogue entry matches, the edits keep their texts.
void TTariffDialog::ShowIndustryPrices() {
    using namespace tariffdialog_detail;
    const TCompanyPowerPrice& r = Company(currentCompany_);
    const int plan = Combo("cmb_plan").Index;
    const int voltage = Combo("cmb_denatsu").Index;
    const int plan2 = Combo("cmb_plan2").Index;
    const int voltage2 = Combo("cmb_denatsu2").Index;
    for (const TEnergyPrice::TIndustryPlanInfo& e : PlanList()) {
        if (!ValidSlot(e.PlanIndex)) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(e.PlanIndex);
        if (e.PlanKind == 1 && e.PlanPosition == plan && e.VoltagePosition == voltage) {
            const TIndustrySeasonPlan& p = r.IndustrySeasonPlans[slot];
            SetText("Edt_kihon_s", FormatPrice(p.UnitBasicCharge));
            SetText("Edt_sonotaki_tanka_s", FormatPrice(p.Price[0]));
            SetText("Edt_kaki_tanka_s", FormatPrice(p.Price[1]));
        }
    }
    for (const TEnergyPrice::TIndustryPlanInfo& e : PlanList()) {
        if (!ValidSlot(e.PlanIndex)) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(e.PlanIndex);
        if (e.PlanKind == 2 && e.PlanPosition == plan2 && e.VoltagePosition == voltage2) {
            const TIndustrySeasonTimePlan& p = r.IndustrySeasonTimePlans[slot];
            SetText("Edt_kihon_s2", FormatPrice(p.UnitBasicCharge));
            // For the other utilities SetText carries this text on into the summer edit, so one
            // write fills both; for utility 0 the summer edit alone is written.
            SetText(selectedCompany_ == 0 ? "Edt_kiji_yakan_kaki" : "Edt_kiji_yakan_sonotaki",
                    FormatPrice(p.Price[0]));
            // The order matters: setting this text may also overwrite the summer day edit, so that
            // one's own price has to be set after it.
            SetText("Edt_kiji_day_sonotaki", FormatPrice(p.Price[1]));
            SetText("Edt_kiji_day_kaki", FormatPrice(p.Price[2]));
            SetText("Edt_kiji_peak_kaki", FormatPrice(p.Price[3]));
        }
    }
}

void TTariffDialog::SelectPlan(int kind, int index) {
    using namespace tariffdialog_detail;
    TCombo& plans = combos_[PlanCombo(kind)];
    // An index outside the list becomes -1, meaning no choice.
    plans.Index = index >= 0 && index < static_cast<int>(plans.Items.size()) ? index : -1;
    TCombo& voltages = combos_[VoltageCombo(kind)];
    voltages.Items.clear();
    for (const TEnergyPrice::TIndustryPlanInfo& e : PlanList()) {
        // A plan entry with voltage position -1 adds no item. The list then stays empty,
        // SelectVoltage gets -1, and that still matches the entry.
        if (e.PlanPosition == plans.Index && e.PlanKind == kind && e.VoltagePosition >= 0) {
            // Items are appended in catalogue order, while later lookups compare the item index
            // with VoltagePosition. The entries of a plan must therefore come in the order 0, 1,
            // 2.
            voltages.Items.push_back(e.VoltageName);
        }
    }
    SelectVoltage(kind, voltages.Items.empty() ? -1 : 0);
}

void TTariffDialog::SelectVoltage(int kind, int index) {
    using namespace tariffdialog_detail;
    TCombo& voltages = combos_[VoltageCombo(kind)];
    voltages.Index = index >= 0 && index < static_cast<int>(voltages.Items.size()) ? index : -1;
    const int plan = Combo(PlanCombo(kind)).Index;
    // Prices come from currentCompany_ and plans from selectedCompany_, so both must name the same
    // utility by now. ChangeCompany makes sure of that before it calls SetupCompanyPages.
    const TCompanyPowerPrice& r = Company(currentCompany_);
    // Cleared first, so the basic charge stays empty when no plan matches the choice.
    SetText(kind == 1 ? "Edt_kihon_s" : "Edt_kihon_s2", std::string());
    for (const TEnergyPrice::TIndustryPlanInfo& e : PlanList()) {
        if (e.PlanPosition != plan || e.PlanKind != kind || e.VoltagePosition != voltages.Index ||
            !ValidSlot(e.PlanIndex)) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(e.PlanIndex);
        if (kind == 1) {
            const TIndustrySeasonPlan& p = r.IndustrySeasonPlans[slot];
            SetText("Edt_kihon_s", FormatPrice(p.UnitBasicCharge));
            SetText("Edt_sonotaki_tanka_s", FormatPrice(p.Price[0]));
            SetText("Edt_kaki_tanka_s", FormatPrice(p.Price[1]));
        } else {
            const TIndustrySeasonTimePlan& p = r.IndustrySeasonTimePlans[slot];
            SetText("Edt_kihon_s2", FormatPrice(p.UnitBasicCharge));
            SetText("Edt_kiji_yakan_sonotaki", FormatPrice(p.Price[0]));
            SetText("Edt_kiji_yakan_kaki", FormatPrice(p.Price[0]));
            SetText("Edt_kiji_day_sonotaki", FormatPrice(p.Price[1]));
            SetText("Edt_kiji_day_kaki", FormatPrice(p.Price[2]));
            SetText("Edt_kiji_peak_kaki", FormatPrice(p.Price[3]));
        }
    }
    voltages.Enabled = voltages.Index >= 0;
}

// Rebuilds everything that depends on the selected utility: tabs, labels, enabled edits and the
// plan lists. The enabled states come before SelectPlan because SetText uses them to decide on
// mirroring.
void TTariffDialog::SetupCompanyPages() {
    using namespace tariffdialog_detail;
    const TCompanyPages p = CompanyPages(selectedCompany_);
    pages_.Tabs = p.Tabs;
    // Emptied so that a label the new utility does not set keeps no text of the previous one.
    pages_.Labels.clear();
    for (const TText& t : p.Labels) {
        pages_.Labels[t.first] = t.second;
    }
    pages_.SeasonTab = p.SeasonTab;
    pages_.SeasonTimeTab = p.SeasonTimeTab;
    pages_.SummerItems = p.SummerItems;
    enabled_["Edt_kiji_yakan_kaki"] = p.NightSummerEnabled;
    enabled_["Edt_kiji_day_kaki"] = p.DaySummerEnabled;
    for (int kind = 1; kind <= 2; ++kind) {
        TCombo& plans = combos_[PlanCombo(kind)];
        plans.Items.clear();
        for (const TEnergyPrice::TIndustryPlanInfo& e : PlanList()) {
            // A plan has one entry per voltage, so its name is taken from the first alone:
            // positions 0, 1 and 2 give a single item, and so does a lone -1.
            if (e.PlanKind == kind && (e.VoltagePosition == -1 || e.VoltagePosition == 0)) {
                plans.Items.push_back(e.PlanName);
            }
        }
        plans.Enabled = !plans.Items.empty();
        // Also called for an empty list, where index 0 becomes -1.
        SelectPlan(kind, 0);
    }
}

// Counts catalogue entries, not plan names: a plan offered at three voltages counts as three. A
// utility missing from the catalogue has none.
int TTariffDialog::CountIndustryPlans(int company, int kind) const {
    const auto it = catalogue_.find(company);
    if (it == catalogue_.end()) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(),
                      [kind](const TEnergyPrice::TIndustryPlanInfo& e) { return e.PlanKind == kind; }));
}

void TTariffDialog::GridGetEditText(const std::string& grid, int row, int col) {
    // Repeated calls for the same cell keep the first text, so the later comparison is with the
    // text before typing. The remembered cell is shared by all grids, so GridExit must run before
    // another grid is entered.
    if (gridCellText_ == kGridExit || row != gridRow_ || col != gridCol_) {
        gridRow_ = row;
        gridCol_ = col;
        const TGridTexts& g = Grid(grid);
        gridCellText_ = row >= 0 && row < static_cast<int>(g.size()) && col >= 0 &&
                                col < static_cast<int>(g[static_cast<std::size_t>(row)].size())
                            ? g[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                            : std::string();
    }
}

// Changes the text alone; the check and the store follow when the cell is left, in GridSelectCell
// or GridExit. A cell outside the grid is ignored.
void TTariffDialog::SetGridCell(const std::string& grid, int row, int col,
                                const std::string& text) {
    auto it = view_.Grids.find(grid);
    if (it == view_.Grids.end() || row < 0 || row >= static_cast<int>(it->second.size())) {
        return;
    }
    auto& line = it->second[static_cast<std::size_t>(row)];
    if (col >= 0 && col < static_cast<int>(line.size())) {
        line[static_cast<std::size_t>(col)] = text;
    }
}

// Handles the cell being left, which GridGetEditText remembered; the newly selected one is not
// needed, so its row and column have no names.
void TTariffDialog::GridSelectCell(const std::string& grid, int, int) {
    if (gridCellText_ == kGridExit) {
        return;
    }
    const TGridTexts& g = Grid(grid);
    if (gridRow_ < 0 || gridRow_ >= static_cast<int>(g.size())) {
        return;
    }
    // The cell is looked up afresh on each use, because the check and ShowCompany in between can
    // rewrite the grid.
    const auto cell = [&] {
        return Grid(grid)[static_cast<std::size_t>(gridRow_)][static_cast<std::size_t>(gridCol_)];
    };
    const std::string now = cell();
    const int same = tariffdialog_detail::SameNumber(now, gridCellText_);
    // Numbers are compared by value, so "5" against "5.00" is no change. If either text is no
    // number, just an identical text counts as unchanged.
    if (same == 1 || (same < 0 && now == gridCellText_)) {
        return;
    }
    CheckTierGridCell(grid);
    if (!StoreCompany()) {
        ShowCompany();
    }
    ShowCompany();
    // The stored and reformatted text becomes the new basis, so GridExit does not take the same
    // edit for another change.
    gridCellText_ = cell();
    if (same == 0) {
        EnableApply();
    }
}

void TTariffDialog::GridExit(const std::string& grid) {
    if (gridCellText_ != kGridExit) {
        const TGridTexts& g = Grid(grid);
        if (gridRow_ >= 0 && gridRow_ < static_cast<int>(g.size()) &&
            g[static_cast<std::size_t>(gridRow_)][static_cast<std::size_t>(gridCol_)] !=
                gridCellText_) {
            CheckTierGridCell(grid);
            if (!StoreCompany()) {
                ShowCompany();
            }
            ShowCompany();
            EnableApply();
        }
    }
    // Marks that no cell is being edited: GridSelectCell then does nothing, and the next
    // GridGetEditText reads its cell anew.
    gridCellText_ = kGridExit;
}

// Checks the edited cell of a tier grid and keeps the tiers consistent. Rows 1 to 3 are the tiers;
// column 1 is the lower bound, 3 the upper bound, 5 the price, and 2 and 4 hold fixed words. The
// size test keeps out the course grid, which has 11 rows.
void TTariffDialog::CheckTierGridCell(const std::string& grid) {
    using namespace tariffdialog_detail;
    if (!showCompleted_) {
        return;
    }
    auto it = view_.Grids.find(grid);
    if (it == view_.Grids.end() || it->second.size() != 4 || gridRow_ < 1 || gridRow_ > 3 ||
        gridCol_ < 1 || gridCol_ > 5) {
        return;
    }
    const auto row = static_cast<std::size_t>(gridRow_);
    const auto col = static_cast<std::size_t>(gridCol_);
    // Fetches the grid on every use, so that no reference is held across a ShowCompany that
    // rewrites the view.
    const auto g = [&]() -> TGridTexts& { return view_.Grids[grid]; };
    bool apply = true;
    if (col == 2) {
        g()[row][col] = "超過";
        return;
    }
    if (col == 4) {
        g()[row][col] = "まで";
        return;
    }
    // The last tier has no upper bound, so this cell is kept blank.
    if (col == 3 && row == 3) {
        g()[row][col].clear();
        return;
    }
    bool zero = false;
    if (!g()[row][col].empty()) {
        double v = 0.0;
        if (!ParseDecimal(g()[row][col], v) || v < 0.0) {
            // The record's text is back in the cell from here on, and the steps below work with
            // that text.
            ShowCompany();
            apply = false;
        } else if (std::fabs(v) < kCoarse) {
            zero = true;
        }
    }
    // Empties the tiers from the given row to the last. The upper bound of row 3 is left out
    // because that cell stays blank.
    const auto clearFrom = [&](std::size_t first) {
        for (std::size_t r = first; r <= 3; ++r) {
            g()[r][1] = "0";
            if (r != 3) {
                g()[r][3] = "0";
            }
            g()[r][5] = "0.00";
        }
    };
    const auto question = [&](std::size_t n) {
        return UnescapeNewlines(
            Localisation::FormatText(Texts().Econo.TariffClearTiers, static_cast<int>(n)));
    };
    if (g()[row][col].empty() || zero) {
        if (col == 5) {
            ShowCompany();
        } else if (col == 1 && row == 1) {
            // The first tier may start at zero, so this needs no question.
            g()[row][col] = "0";
        } else if (col == 1) {
            // Without a lower bound a tier cannot stand, and neither can those after it. Clearing
            // row 2 also sets the upper bound of row 1 to 0 and then empties rows 2 and 3.
            if (AskUser(question(row), false)) {
                g()[row][col] = "0";
                g()[row - 1][3] = "0";
                clearFrom(row);
            } else {
                ShowCompany();
                apply = false;
            }
        } else if (col == 3) {
            // Without an upper bound the next tier has no start, so the question names the next
            // row: clearing this cell in row 1 empties rows 2 and 3.
            if (AskUser(question(row + 1), false)) {
                g()[row][col] = "0";
                clearFrom(row + 1);
            } else {
                ShowCompany();
                apply = false;
            }
        } else {
            apply = false;
        }
    }
    // The upper bound of a tier and the lower bound of the next show one number.
    const bool linksDown = col == 1 && (row == 2 || row == 3);
    const bool linksUp = col == 3 && (row == 1 || row == 2);
    if (linksDown || linksUp) {
        int32_t bound = 0;
        // Bounds are whole numbers. A text such as "120.5" passes the decimal test above but fails
        // here, and the record's bound comes back.
        if (!ParseWhole(g()[row][col], bound)) {
            ShowCompany();
            return;
        }
        // A lower bound typed in row 2 goes to the upper bound of row 1; an upper bound of 120
        // typed in row 1 becomes the lower bound of row 2.
        if (linksDown) {
            g()[row - 1][3] = FormatWhole(bound);
        } else {
            g()[row + 1][1] = FormatWhole(bound);
        }
    }
    if (!StoreCompany()) {
        ShowCompany();
        return;
    }
    if (apply) {
        EnableApply();
    }
}

void TTariffDialog::CourseGridEnter(int row, int col) {
    // The arguments change places here: the check takes the column first.
    ValidateBasePriceGrid(col, row);
}

void TTariffDialog::CourseGridExit() {
    // No cell has these coordinates, so the whole grid is checked.
    ValidateBasePriceGrid(-1, -1);
}

// Reads the course grid into the second metered plan of the current record, writing the record
// directly. The cell named by col and row is skipped, because the user is about to type in it and
// it may be empty for the moment.
void TTariffDialog::ValidateBasePriceGrid(int col, int row) {
    using namespace tariffdialog_detail;
    auto it = view_.Grids.find(kCourseGrid);
    if (it == view_.Grids.end() || it->second.size() != 11) {
        return;
    }
    TGridTexts& g = it->second;
    TMeteredLightingPlan& plan = Company(currentCompany_).MeteredPlans[1];
    // Counts the courses in use before this pass changes them. It tells an emptied course from an
    // unused row, which relies on the used ones filling the first rows without a gap.
    int count = 0;
    for (int32_t ampere : plan.SizeLimit) {
        count += ampere > 0 ? 1 : 0;
    }
    for (int r = 1; r <= 10; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const auto ri = static_cast<std::size_t>(r);
        if (!(col == 1 && row == r)) {
            std::string& text = g[ri][1];
            int32_t ampere = 0;
            if (!text.empty()) {
                if (ParseWhole(text, ampere)) {
                    plan.SizeLimit[i] = std::max(ampere, 0);
                } else {
                    // A text that is no whole number gives way to the record's limit, shown blank
                    // when it is below 1.
                    text = plan.SizeLimit[i] < 1 ? std::string() : FormatWhole(plan.SizeLimit[i]);
                }
            } else if (r > count) {
                // With four courses in use, an empty row 5 just gets 0, while an emptied row 3
                // leads to the question, and a Yes clears rows 3 to 10.
                plan.SizeLimit[i] = 0;
            } else if (AskUser(UnescapeNewlines(Localisation::FormatText(
                                   Texts().Econo.TariffClearCourses, r)),
                               false)) {
                for (int k = r; k <= 10; ++k) {
                    plan.SizeLimit[static_cast<std::size_t>(k - 1)] = 0;
                    g[static_cast<std::size_t>(k)][1].clear();
                    g[static_cast<std::size_t>(k)][2] = "0.00";
                }
                // The rows from here down have just been cleared, so the rest of the pass is left
                // out.
                return;
            } else {
                text = plan.SizeLimit[i] < 1 ? std::string() : FormatWhole(plan.SizeLimit[i]);
            }
        }
        if (!(col == 2 && row == r)) {
            std::string& text = g[ri][2];
            double price = 0.0;
            if (!text.empty()) {
                if (ParseDecimal(text, price)) {
                    plan.BasicCharge[i] = std::max(price, 0.0);
                }
            } else {
                plan.BasicCharge[i] = 0.0;
            }
            // Rewrites the cell in all cases: an unreadable price shows the record's again, a
            // negative or empty one shows "0.00".
            text = FormatPrice(plan.BasicCharge[i]);
        }
    }
}

void TTariffDialog::PressSelector(const std::string& strip, int selector) {
    const TStripInfo* info = FindStrip(strip);
    if (!info || selector < 0 || selector >= static_cast<int>(info->Selectors.size())) {
        return;
    }
    view_.Strips[strip].Pressed = selector;
}

// Gives the hour the band code of the pressed selector and stores the view at once.
void TTariffDialog::ClickHour(const std::string& strip, int hour) {
    const TStripInfo* info = FindStrip(strip);
    if (!info || hour < 0 || hour >= 24) {
        return;
    }
    THourStrip& s = view_.Strips[strip];
    // The upper limit is the last selector, so a strip must have at least one for this range to be
    // valid.
    const int pressed = std::clamp(s.Pressed, 0, static_cast<int>(info->Selectors.size()) - 1);
    const int32_t code = info->Selectors[static_cast<std::size_t>(pressed)].Code;
    // Compared before the code is overwritten, so clicking an hour that already has this band does
    // not turn Apply on.
    const bool changed = s.Codes[static_cast<std::size_t>(hour)] != code;
    s.Codes[static_cast<std::size_t>(hour)] = code;
    if (!StoreCompany()) {
        ShowCompany();
        return;
    }
    if (changed) {
        EnableApply();
    }
}

// Writes the records of all valid utilities together. An invalid one is left out without holding
// back the others, but the result is then false and Apply stays as it was, as it does after a
// failed write.
bool TTariffDialog::Apply() {
    using namespace tariffdialog_detail;
    // These three lists run in step: the same position in each belongs to the same utility, and an
    // invalid utility is missing from all three.
    std::vector<TCompanyPowerPrice> records;
    std::vector<int> seasons;
    std::vector<int> times;
    bool invalid = false;
    for (int i = 0; i < kCompanies; ++i) {
        if (ValidateCompany(i)) {
            records.push_back(Company(i));
            seasons.push_back(CountIndustryPlans(i, 1));
            times.push_back(CountIndustryPlans(i, 2));
        } else {
            invalid = true;
        }
    }
    // With no valid record nothing would be written, so the files are not checked either.
    if (!records.empty() && RefuseUnreadableFiles()) {
        return false;
    }
    bool written = true;
    if (!records.empty()) {
        // The order is essential: the copies must exist before the files are overwritten, and a
        // failed copy skips the write.
        written = KeepFilesBeforeWriting() && WritePowerPriceFiles(records, seasons, times);
    }
    if (!written) {
        WarnUser(Texts().Message.FailToAccess + "\n" + GetSettingsDir() +
                 Tariff::kResidentialFileName + "\n" + GetSettingsDir() +
                 Tariff::kIndustryFileName);
    }
    if (invalid) {
        WarnUser(Texts().Econo.TariffInvalid);
    }
    if (invalid || !written) {
        return false;
    }
    applyEnabled_ = false;
    return true;
}

} // namespace TariffDialog
