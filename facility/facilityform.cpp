/*
 * Holds the state and rules of a facility information form apart from any window: text, index,
 * tick, colour, hint and enabled flag per control. The model is built from a stored record,
 * changed through the setters and the Enter and Exit calls, and written back with SaveTo. Free
 * functions parse dates, judge keys, phone and zip texts, and read the phone prefixes from which
 * Exit can guess a phone type. Enter has to come before Exit for a field, since it saves the value
 * Exit may put back. Length tests leave their results in a shared map, which FirstOverLimit reads.
 */
#include "facility/facilityform.h"

#include "core/decimaltext.h"
#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "platform/ini.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace Facility {

namespace {

using C = TFacilityControl;
using K = TFacilityControlKind;

struct TControlInfo {
    const char* name;
    TFacilityControlKind kind;
};

// Indexed by the enum value, so the rows must stand in the same order as TFacilityControl; one
// moved or inserted on one side only gives later controls the wrong name and kind.
constexpr TControlInfo kControls[FacilityControlCount] = {
    {"EditFacilityName", K::Edit}, {"EditFacilityID", K::Edit}, {"RadioGroupType", K::Radio},
    {"EditClient", K::Edit}, {"EditClientFurigana", K::Edit}, {"EditContact", K::Edit},
    {"EditContactFurigana", K::Edit}, {"EditClientPhone1", K::Edit}, {"EditClientPhone2", K::Edit},
    {"EditClientFax", K::Edit}, {"EditClientEMail", K::Edit}, {"EditClientZipCode", K::Edit},
    {"EditClientAddress", K::Edit}, {"EditClientUrl", K::Edit}, {"MemoClientNotes", K::Memo},
    {"ComboBoxClientPhone1", K::List}, {"ComboBoxClientPhone2", K::List},
    {"EditOMName", K::Edit}, {"EditOMFurigana", K::Edit}, {"EditOMContact", K::Edit},
    {"EditOMContactFurigana", K::Edit}, {"EditOMPhone", K::Edit}, {"EditOMEMail", K::Edit},
    {"EditOMZipCode", K::Edit}, {"EditOMAddress", K::Edit}, {"MemoOMNotes", K::Memo},
    {"ComboBoxOMPhone", K::List},
    {"EditSiteZipCode", K::Edit}, {"ComboBoxSiteAddress", K::Combo}, {"EditSiteCapacity", K::Edit},
    {"MemoSiteNotes", K::Memo},
    {"CheckBoxCopy", K::Check}, {"CheckBoxEPCo", K::Check}, {"CheckBoxCapacity", K::Check},
    {"EditSiteName", K::Edit}, {"ComboBoxSellEPCo", K::Combo}, {"ComboBoxBuyEPCo", K::Combo},
    {"ComboBoxGridType", K::Combo}, {"ComboBoxInstallationType", K::Combo},
    {"MemoManagementNotes", K::Memo},
    {"JvDateEditDesign1", K::Date}, {"JvDateEditDesign2", K::Date}, {"JvDateEditDesign3", K::Date},
    {"JvDateEditContract", K::Date}, {"JvDateEditGroundbreaking", K::Date},
    {"JvDateEditHandover", K::Date}, {"JvDateEditInterconnection", K::Date},
    {"ComboBoxStatus", K::Combo},
};

constexpr TColor kWhite = InputValidColor;
constexpr TColor kYellow = InputErrorColor;

bool IsPhoneControl(C c) {
    return c == C::EditClientPhone1 || c == C::EditClientPhone2 || c == C::EditOMPhone ||
           c == C::EditClientFax;
}

// The code point at a UTF-8 position and its length; U+FFFD for a broken byte.
char32_t DecodeFirst(const std::string& text, std::size_t at, std::size_t& length) {
    const auto b = static_cast<unsigned char>(text[at]);
    // Number of bytes that follow, from the leading bits: 0xE5 >> 4 is 14, so two. A continuation
    // byte or other bad start gives -1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // Stays 1 for a broken sequence, so the caller steps over one byte and cannot loop in place.
    length = 1;
    if (extra == 0) return b;
    if (extra < 0 || at + extra >= text.size()) return 0xFFFD;
    // Keeps the data bits of the first byte; the loop then adds six per following byte: E5 A4 AA
    // gives 5, 0x164 and at last U+592A.
    char32_t c = b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto t = static_cast<unsigned char>(text[at + i]);
        if ((t & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (t & 0x3F);
    }
    length = static_cast<std::size_t>(extra) + 1;
    return c;
}

std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        out.push_back(DecodeFirst(text, i, n));
        i += n;
    }
    return out;
}

// The whole text has to be a number once the commas are gone: "1,234.5" gives 1234.5, "12a" fails.
// On failure value is left alone.
bool ReadsAsNumber(const std::string& text, double& value) {
    const std::string plain = RemoveCommas(text);
    if (plain.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(plain.c_str(), &end);
    if (end == plain.c_str() || *end != '\0') return false;
    value = v;
    return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

} // namespace

const char* FacilityControlName(TFacilityControl control) {
    return kControls[static_cast<std::size_t>(control)].name;
}

TFacilityControlKind FacilityControlKind(TFacilityControl control) {
    return kControls[static_cast<std::size_t>(control)].kind;
}

std::size_t FacilityTextBytes(const std::string& utf8) {
    const TSavedTextCheck check = CheckSavedText(utf8);
    // A character the code page cannot hold would be stored as "?".
    if (!check.notHeld.empty()) return std::numeric_limits<std::size_t>::max();
    return check.bytes;
}

std::optional<TFacilityDate> ParseFacilityDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char s1 = 0, s2 = 0;
    int used = 0;
    // %n is not counted by sscanf, hence 5; used tells how far it read, so text after the day is
    // refused. Both separators must agree: "2024-1-5" passes, "2024/1-5" does not.
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &y, &s1, &m, &s2, &d, &used) != 5 ||
        used != static_cast<int>(text.size()) || s1 != s2 || (s1 != '/' && s1 != '-' && s1 != '.'))
        return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which uses m - 1 as an index.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
    const int last = kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
    if (d > last) return std::nullopt;
    return TFacilityDate{y, m, d};
}

// Pads to a fixed width, so a date read from "2024-1-5" comes out as "2024/01/05", a form
// ParseFacilityDate reads again.
std::string FacilityDateText(const TFacilityDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", date.year, date.month, date.day);
    return buffer;
}

bool IsPhoneKey(char32_t key) {
    if (key >= U'0' && key <= U'9') return true;
    switch (key) {
    case U'-': case U'#': case U'*': case U'+': case U'(': case U')': case U' ': case BackspaceKey:
        return true;
    default:
        return false;
    }
}

// An empty text is valid; a broken byte decodes to U+FFFD, which is no phone key, and makes the
// text invalid.
bool IsValidPhoneText(const std::string& text) {
    for (char32_t c : CodePoints(text))
        if (!IsPhoneKey(c)) return false;
    return true;
}

// With "090" as the only prefix, "090-1234" gives 1, "03-1234" gives 0, and an empty text gives -1
// for no choice. An empty prefix is skipped, since it would match every text.
int GuessPhoneType(const std::string& text, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes)
        if (!prefix.empty() && text.compare(0, prefix.size(), prefix) == 0) return 1;
    return text.empty() ? -1 : 0;
}

// Blanks separate items just as commas do, unless quoted: "090", 080 070, gives 090, 080, 070 and
// an empty item for the trailing comma.
std::vector<std::string> SplitCommaText(const std::string& text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    const auto blank = [&](std::size_t at) {
        return at < text.size() && static_cast<unsigned char>(text[at]) <= ' ';
    };
    while (blank(i)) ++i;
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // Two quotes in a row inside a quoted item stand for one; a single one ends
                    // it. With no closing quote the item runs to the end of the text.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && !blank(i)) item += text[i++];
        }
        // Pushed even when empty, so "a,,b" gives three items; the comma is consumed below, which
        // keeps the loop moving.
        items.push_back(item);
        while (blank(i)) ++i;
        if (i < text.size() && text[i] == ',') {
            ++i;
            while (blank(i)) ++i;
            if (i >= text.size()) items.emplace_back();
        }
    }
    return items;
}

std::vector<std::string> ReadCellPhonePrefixes(const std::string& folder) {
    Platform::Ini::TProfile profile;
    // Without a readable setting.ini there are no prefixes, and GuessPhoneType then answers 0 for
    // any text that is not empty.
    if (!profile.Load((std::filesystem::path(folder) / "setting.ini").string())) return {};
    // The raw value: its quotes belong to the comma text.
    for (const auto& section : profile.sections) {
        // A matching section without the key does not end the search: a later one of the same name
        // is still tried, and the first CellPhone line found wins.
        if (!Platform::Ini::SameName(section.name, "FacilityInformation")) continue;
        for (const auto& line : section.lines)
            if (line.isKey && Platform::Ini::SameName(line.key, "CellPhone"))
                return SplitCommaText(line.value);
    }
    return {};
}

bool AcceptZipKey(const std::string& text, char32_t key) {
    // Tested before the length, or a full field could not be shortened any more.
    if (key == BackspaceKey) return true;
    // Eight characters are enough for 123-4567; they are counted as code points, not bytes.
    if (CodePoints(text).size() >= 8) return false;
    return (key >= U'0' && key <= U'9') || key == U'-';
}

bool AcceptCapacityKey(char32_t key) {
    return (key >= U'0' && key <= U'9') || key == U'.' || key == U',' || key == BackspaceKey;
}

bool IsDigitsOnly(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool HasNonHyphen(const std::string& text) { return text.find_first_not_of('-') != std::string::npos; }

// Seven characters must all be digits. With eight, the first hyphen has to sit at index 3, so
// "123-4567" passes and "1234-567" does not.
bool IsValidZipCode(const std::string& text) {
    if (text.size() == 7) return IsDigitsOnly(text);
    if (text.size() == 8) {
        if (text.find('-') != 3) return false;
        std::string digits;
        for (char c : text)
            if (c != '-') digits += c;
        return IsDigitsOnly(digits);
    }
    return false;
}

// ---- the model ----

TFacilityFormModel::TFacilityFormModel(const Report::TFacilityInformation& r,
                                       std::string simulationCapacity)
    : simulationCapacity_(std::move(simulationCapacity)) {
    // The memos are emptied before the load, so each is tested once.
    for (C memo : {C::MemoClientNotes, C::MemoSiteNotes, C::MemoManagementNotes, C::MemoOMNotes})
        TestLength(memo);

    // SetText does nothing for an unchanged text, so a field stored empty gets no length test and
    // no entry in lengthOk_; the memos got theirs above.
    SetText(C::EditFacilityName, r.FacilityName);
    SetText(C::EditFacilityID, r.FacilityID);
    // A type above 1 is brought down to 1 here, because SetIndex alone would turn it into -1: 5
    // becomes 1, -3 becomes -1.
    SetIndex(C::RadioGroupType, r.FacilityType < 0 ? -1 : std::min(r.FacilityType, 1));
    SetText(C::EditClient, r.ClientName);
    SetText(C::EditClientFurigana, r.ClientFurigana);
    SetText(C::EditContact, r.ContactPersonnel);
    SetText(C::EditContactFurigana, r.ContactFurigana);
    SetText(C::EditClientPhone1, r.PhoneNumber1);
    SetText(C::EditClientPhone2, r.PhoneNumber2);
    SetText(C::EditClientFax, r.FaxNumber);
    SetText(C::EditClientEMail, r.EMailAddress);
    SetText(C::EditClientZipCode, r.ClientZipCode);
    SetText(C::EditClientAddress, r.ClientAddress);
    SetText(C::EditClientUrl, r.Url);
    SetText(C::MemoClientNotes, r.ClientNotes);
    SetIndex(C::ComboBoxClientPhone1, r.Phone1Type);
    SetIndex(C::ComboBoxClientPhone2, r.Phone2Type);
    SetText(C::EditOMName, r.OMName);
    SetText(C::EditOMFurigana, r.OMFurigana);
    SetText(C::EditOMContact, r.OMContact);
    SetText(C::EditOMContactFurigana, r.OMContactFurigana);
    SetText(C::EditOMPhone, r.OMPhone);
    SetText(C::EditOMEMail, r.OMEMail);
    SetText(C::EditOMZipCode, r.OMZipCode);
    SetText(C::EditOMAddress, r.OMAddress);
    SetText(C::MemoOMNotes, r.OMNotes);
    SetIndex(C::ComboBoxOMPhone, r.OMPhoneType);
    SetText(C::EditSiteZipCode, r.SiteZipCode);
    LoadText(C::ComboBoxSiteAddress, r.SiteAddress);
    SetText(C::EditSiteCapacity, r.SiteCapacity);
    SetText(C::MemoSiteNotes, r.SiteNotes);
    // A box stored as off runs nothing.
    if (r.CopyClientAddress) SetChecked(C::CheckBoxCopy, true);
    if (r.SameEPCo) SetChecked(C::CheckBoxEPCo, true);
    // Runs after the stored capacity was loaded, so the simulation's value replaces it when the
    // box is on.
    if (r.SyncCapacity) SetChecked(C::CheckBoxCapacity, true);
    SetText(C::EditSiteName, r.SiteName);
    // A ticked box has copied a still empty seller above; loading both names now puts the stored
    // ones in place, and LoadText runs no copy for a combo.
    LoadText(C::ComboBoxSellEPCo, r.SellEPCo);
    LoadText(C::ComboBoxBuyEPCo, r.BuyEPCo);
    LoadText(C::ComboBoxGridType, r.GridType);
    LoadText(C::ComboBoxInstallationType, r.InstallationType);
    SetText(C::MemoManagementNotes, r.ManagementNotes);
    LoadDate(C::JvDateEditDesign1, r.Design1Date);
    LoadDate(C::JvDateEditDesign2, r.Design2Date);
    LoadDate(C::JvDateEditDesign3, r.Design3Date);
    LoadDate(C::JvDateEditContract, r.ContractDate);
    LoadDate(C::JvDateEditGroundbreaking, r.GroundbreakingDate);
    LoadDate(C::JvDateEditHandover, r.HandoverDate);
    LoadDate(C::JvDateEditInterconnection, r.InterconnectionDate);
    LoadText(C::ComboBoxStatus, r.Status);
}

const TFacilityControlState& TFacilityFormModel::State(TFacilityControl control) const {
    return controls_[static_cast<std::size_t>(control)];
}

TFacilityControlState& TFacilityFormModel::At(TFacilityControl control) {
    return controls_[static_cast<std::size_t>(control)];
}

void TFacilityFormModel::TestLength(TFacilityControl control) {
    const std::size_t limit =
        FacilityControlKind(control) == K::Memo ? FacilityMemoLimit : FacilityEditLimit;
    const TSavedTextCheck check = CheckSavedText(State(control).text, limit);
    const bool ok = check.Ok();
    At(control).colour = ok ? kWhite : kYellow;
    At(control).hint = NotHeldCharacterText(check);
    // Kept until the control's next test; a control that was not tested has no entry and counts as
    // fine in FirstOverLimit.
    lengthOk_[control] = ok;
}

// Sets only the colour. The capacity gets no entry in lengthOk_, so a value out of range does not
// turn up in FirstOverLimit.
void TFacilityFormModel::CapacityChanged() {
    At(C::EditSiteCapacity).colour =
        CheckInputValue(State(C::EditSiteCapacity).text, FacilityCapacityMaximum, 0.0,
                        InputRangeClosed, InputKindNumber)
            ? kWhite
            : kYellow;
}

void TFacilityFormModel::LoadText(TFacilityControl control, const std::string& text) {
    if (FacilityControlKind(control) == K::Combo)
        At(control).text = text;  // a combo's text set by the program runs no rule
    else
        SetText(control, text);
}

void TFacilityFormModel::SetText(TFacilityControl control, const std::string& text) {
    TFacilityControlState& state = At(control);
    const TFacilityControlKind kind = FacilityControlKind(control);
    if (kind == K::Combo) {
        // Typing into a combo.
        state.text = text;
        if (control == C::ComboBoxSellEPCo) ApplySameEPCo();
        TestLength(control);
        return;
    }
    // Setting the same text again changes neither colour nor hint, so a caller that needs a fresh
    // test has to run TestLength itself.
    if (state.text == text) return;
    state.text = text;
    if (control == C::EditSiteCapacity)
        CapacityChanged();
    else
        TestLength(control);
}

void TFacilityFormModel::SetIndex(TFacilityControl control, int index) {
    // The radio group and the three phone-type lists have two items each.
    At(control).index = index >= 0 && index < 2 ? index : -1;
}

// The rules run for off as well: that enables the target field again and leaves the copied text in
// it.
void TFacilityFormModel::SetChecked(TFacilityControl control, bool checked) {
    At(control).checked = checked;
    if (control == C::CheckBoxCopy) ApplySameAsClient();
    if (control == C::CheckBoxEPCo) ApplySameEPCo();
    if (control == C::CheckBoxCapacity) ApplySyncCapacity();
}

void TFacilityFormModel::SetDate(TFacilityControl control, std::optional<TFacilityDate> date) {
    // A date set by the user replaces the unread stored text, even when it is cleared; otherwise
    // SaveTo would write the old text back.
    unreadDates_.erase(control);
    At(control).text = date ? FacilityDateText(*date) : std::string();
}

void TFacilityFormModel::LoadDate(TFacilityControl control, const std::string& text) {
    const auto date = ParseFacilityDate(text);
    At(control).text = date ? FacilityDateText(*date) : std::string();
    // "0" is the stored form of no date. Any other unreadable text, say "2024/13/1", shows as
    // blank but is kept, and SaveTo returns it unchanged.
    if (!date && text != "0") unreadDates_[control] = text;
}

void TFacilityFormModel::Enter(TFacilityControl control) {
    if (control == C::EditSiteCapacity) {
        double value = 0.0;
        if (ReadsAsNumber(State(control).text, value)) capacityOnEnter_ = value;
    } else if (IsPhoneControl(control)) {
        // One text is shared by the three phone fields and the fax, so Enter must run for the very
        // field that Exit later handles.
        textOnEnter_ = State(control).text;
    }
}

void TFacilityFormModel::Exit(TFacilityControl control, const std::vector<std::string>& prefixes) {
    switch (control) {
    case C::EditSiteCapacity: {
        SetText(control, NormalizeDecimalText(State(control).text, capacityOnEnter_, 2));
        // Comes after SetText, whose range check may have coloured the field; an empty field keeps
        // the colour it has.
        if (!State(control).text.empty()) At(control).colour = kWhite;
        break;
    }
    case C::EditClientAddress:
        // Typing in the client address does not reach the site; the copy is brought up to date
        // here, on leaving, together with the zip code.
        ApplySameAsClient();
        break;
    case C::EditClientPhone1:
    case C::EditClientPhone2:
    case C::EditOMPhone: {
        // A reference into the control's state: the SetText below changes what it refers to, so
        // the old text is gone after that call.
        const std::string& text = State(control).text;
        if (!IsValidPhoneText(text)) {
            SetText(control, textOnEnter_);
            break;
        }
        const C list = control == C::EditClientPhone1   ? C::ComboBoxClientPhone1
                       : control == C::EditClientPhone2 ? C::ComboBoxClientPhone2
                                                        : C::ComboBoxOMPhone;
        // Set on each leave with a valid text, so a type picked by hand is replaced by the guess.
        SetIndex(list, GuessPhoneType(text, prefixes));
        break;
    }
    case C::EditClientFax:
        if (!IsValidPhoneText(State(control).text)) SetText(control, textOnEnter_);
        break;
    default:
        break;
    }
}

void TFacilityFormModel::ApplySameAsClient() {
    const bool on = State(C::CheckBoxCopy).checked;
    if (on) {
        SetText(C::EditSiteZipCode, State(C::EditClientZipCode).text);
        // Needed because SetText skips an unchanged text: an empty code copied onto an empty one
        // would otherwise stay untested.
        TestLength(C::EditSiteZipCode);
        At(C::ComboBoxSiteAddress).text = State(C::EditClientAddress).text;
        TestLength(C::ComboBoxSiteAddress);
    }
    At(C::EditSiteZipCode).enabled = !on;
    At(C::ComboBoxSiteAddress).enabled = !on;
}

void TFacilityFormModel::ApplySameEPCo() {
    const bool on = State(C::CheckBoxEPCo).checked;
    if (on) {
        At(C::ComboBoxBuyEPCo).text = State(C::ComboBoxSellEPCo).text;
        TestLength(C::ComboBoxBuyEPCo);
    }
    At(C::ComboBoxBuyEPCo).enabled = !on;
}

void TFacilityFormModel::ApplySyncCapacity() {
    const bool on = State(C::CheckBoxCapacity).checked;
    if (on) SetText(C::EditSiteCapacity, simulationCapacity_);
    At(C::EditSiteCapacity).enabled = !on;
}

std::optional<TFacilityControl> TFacilityFormModel::FirstOverLimit() const {
    for (const auto& [control, ok] : lengthOk_)
        if (!ok) return control;
    return std::nullopt;
}

// Writes whatever the controls hold without testing it, so a caller that must respect the limits
// asks FirstOverLimit first.
void TFacilityFormModel::SaveTo(Report::TFacilityInformation& r) const {
    const auto text = [&](C c) { return State(c).text; };
    const auto date = [&](C c) {
        // Looked up first: the state's text is blank for an unread date and would be saved as "0",
        // losing what was stored.
        const auto kept = unreadDates_.find(c);
        if (kept != unreadDates_.end()) return kept->second;
        return State(c).text.empty() ? std::string("0") : State(c).text;
    };
    r.FacilityName = text(C::EditFacilityName);
    r.FacilityID = text(C::EditFacilityID);
    // -1 for no choice is stored as it stands, and the constructor reads it back as no choice.
    r.FacilityType = State(C::RadioGroupType).index;
    r.ClientName = text(C::EditClient);
    r.ClientFurigana = text(C::EditClientFurigana);
    r.ContactPersonnel = text(C::EditContact);
    r.ContactFurigana = text(C::EditContactFurigana);
    r.PhoneNumber1 = text(C::EditClientPhone1);
    r.PhoneNumber2 = text(C::EditClientPhone2);
    r.FaxNumber = text(C::EditClientFax);
    r.EMailAddress = text(C::EditClientEMail);
    r.ClientZipCode = text(C::EditClientZipCode);
    r.ClientAddress = text(C::EditClientAddress);
    r.Url = text(C::EditClientUrl);
    r.ClientNotes = text(C::MemoClientNotes);
    r.Phone1Type = State(C::ComboBoxClientPhone1).index;
    r.Phone2Type = State(C::ComboBoxClientPhone2).index;
    r.OMName = text(C::EditOMName);
    r.OMFurigana = text(C::EditOMFurigana);
    r.OMContact = text(C::EditOMContact);
    r.OMContactFurigana = text(C::EditOMContactFurigana);
    r.OMPhone = text(C::EditOMPhone);
    r.OMEMail = text(C::EditOMEMail);
    r.OMZipCode = text(C::EditOMZipCode);
    r.OMAddress = text(C::EditOMAddress);
    r.OMNotes = text(C::MemoOMNotes);
    r.OMPhoneType = State(C::ComboBoxOMPhone).index;
    r.SiteZipCode = text(C::EditSiteZipCode);
    r.SiteAddress = text(C::ComboBoxSiteAddress);
    r.SiteCapacity = text(C::EditSiteCapacity);
    r.SiteNotes = text(C::MemoSiteNotes);
    r.CopyClientAddress = State(C::CheckBoxCopy).checked;
    r.SameEPCo = State(C::CheckBoxEPCo).checked;
    r.SyncCapacity = State(C::CheckBoxCapacity).checked;
    r.SiteName = text(C::EditSiteName);
    r.SellEPCo = text(C::ComboBoxSellEPCo);
    r.BuyEPCo = text(C::ComboBoxBuyEPCo);
    r.GridType = text(C::ComboBoxGridType);
    r.InstallationType = text(C::ComboBoxInstallationType);
    r.ManagementNotes = text(C::MemoManagementNotes);
    r.Design1Date = date(C::JvDateEditDesign1);
    r.Design2Date = date(C::JvDateEditDesign2);
    r.Design3Date = date(C::JvDateEditDesign3);
    r.ContractDate = date(C::JvDateEditContract);
    r.GroundbreakingDate = date(C::JvDateEditGroundbreaking);
    r.HandoverDate = date(C::JvDateEditHandover);
    r.InterconnectionDate = date(C::JvDateEditInterconnection);
    r.Status = text(C::ComboBoxStatus);
}

} // namespace Facility
