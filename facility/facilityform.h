#pragma once
// The rules of the facility dialog, without widgets: what each control shows,
// whether it is enabled and yellow, the length states that gate OK, the
// mirrored site fields, the capacity, phone, postal-code and date rules, and
// the two transfers between the controls and the record. The dialog's form
// (facility/ui) shows this state and forwards its events here, so tests drive
// every rule headless.

#include "core/color.h"
#include "document/facilityinformation.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Facility {

// The controls bound to record fields, in the order both transfers visit them.
enum class TFacilityControl : int {
    EditFacilityName, EditFacilityID, RadioGroupType,
    EditClient, EditClientFurigana, EditContact, EditContactFurigana,
    EditClientPhone1, EditClientPhone2, EditClientFax, EditClientEMail,
    EditClientZipCode, EditClientAddress, EditClientUrl, MemoClientNotes,
    ComboBoxClientPhone1, ComboBoxClientPhone2,
    EditOMName, EditOMFurigana, EditOMContact, EditOMContactFurigana,
    EditOMPhone, EditOMEMail, EditOMZipCode, EditOMAddress, MemoOMNotes,
    ComboBoxOMPhone,
    EditSiteZipCode, ComboBoxSiteAddress, EditSiteCapacity, MemoSiteNotes,
    CheckBoxCopy, CheckBoxEPCo, CheckBoxCapacity,
    EditSiteName, ComboBoxSellEPCo, ComboBoxBuyEPCo, ComboBoxGridType,
    ComboBoxInstallationType, MemoManagementNotes,
    JvDateEditDesign1, JvDateEditDesign2, JvDateEditDesign3, JvDateEditContract,
    JvDateEditGroundbreaking, JvDateEditHandover, JvDateEditInterconnection,
    ComboBoxStatus,
    Count
};
constexpr std::size_t FacilityControlCount = static_cast<std::size_t>(TFacilityControl::Count);

enum class TFacilityControlKind { Edit, Memo, Combo, List, Radio, Check, Date };

const char* FacilityControlName(TFacilityControl control);
TFacilityControlKind FacilityControlKind(TFacilityControl control);

// Bytes in the code page the save writes (the edition's).
constexpr std::size_t FacilityEditLimit = 200;   // edits and combos
constexpr std::size_t FacilityMemoLimit = 1000;  // memos
constexpr double FacilityCapacityMaximum = 1000000.0;

// The byte length of a text in the code page the save writes, or past every
// limit when a character has no code there (it would be stored as "?").
std::size_t FacilityTextBytes(const std::string& utf8);

struct TFacilityDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const TFacilityDate&) const = default;
};
// A stored date: "yyyy/mm/dd", also with "-" or "." between the parts; no
// date for "0" and for any text that is not a real calendar date.
std::optional<TFacilityDate> ParseFacilityDate(const std::string& text);
// "yyyy/mm/dd".
std::string FacilityDateText(const TFacilityDate& date);

// The phone rules' key filter: 0-9 - # * + ( ) space and backspace.
bool IsPhoneKey(char32_t key);
// Every character passes the phone key filter; true for an empty text.
bool IsValidPhoneText(const std::string& text);
// 1 (mobile) when the text begins with one of the prefixes, else 0 for a
// non-empty text and -1 for an empty one.
int GuessPhoneType(const std::string& text, const std::vector<std::string>& prefixes);
// The items of a comma text: separated by commas and blanks, a double-quoted
// item may hold either.
std::vector<std::string> SplitCommaText(const std::string& text);
// The mobile prefixes of key CellPhone, section FacilityInformation, of the
// setting.ini in that folder; none when the file or key is missing.
std::vector<std::string> ReadCellPhonePrefixes(const std::string& folder);

// Whether a key typed into a postal-code field holding that text is taken.
constexpr char32_t BackspaceKey = 8;
bool AcceptZipKey(const std::string& text, char32_t key);
// Whether a key typed into the capacity field is taken (0-9 . , backspace).
bool AcceptCapacityKey(char32_t key);

// Every character is 0-9; true for an empty text.
bool IsDigitsOnly(const std::string& text);
// The text has a character other than "-".
bool HasNonHyphen(const std::string& text);
// Seven digits, or three digits "-" four digits.
bool IsValidZipCode(const std::string& text);

struct TFacilityControlState {
    std::string text;       // edits, memos, combos; a date's "yyyy/mm/dd" or empty
    int index = -1;         // lists and the radio group
    bool checked = false;   // check boxes
    bool enabled = true;
    TColor colour = 0x00FFFFFF;
    // A yellow text field's reason when it holds a character the save cannot
    // keep: the character and why; empty otherwise.
    std::string hint;
};

class TFacilityFormModel {
public:
    // Loads the record into the controls in binding order, running each
    // control's rule as the form does; simulationCapacity is the designed
    // plant's capacity text.
    TFacilityFormModel(const Report::TFacilityInformation& record, std::string simulationCapacity);

    const TFacilityControlState& State(TFacilityControl control) const;

    // The user's typing: a text that differs from the shown one runs the
    // control's change rule; a combo's runs at every call.
    void SetText(TFacilityControl control, const std::string& text);
    // A text the program sets: as SetText, but a combo runs no rule.
    void LoadText(TFacilityControl control, const std::string& text);
    void SetIndex(TFacilityControl control, int index);
    void SetChecked(TFacilityControl control, bool checked);  // runs the box's rule
    // A date edit's date, or none for the empty date (also what an invalid
    // typed date becomes).
    void SetDate(TFacilityControl control, std::optional<TFacilityDate> date);
    void Enter(TFacilityControl control);
    void Exit(TFacilityControl control, const std::vector<std::string>& cellPhonePrefixes = {});

    // The first control over its length limit, or none: OK is refused then.
    std::optional<TFacilityControl> FirstOverLimit() const;
    // Copies every control into the record in binding order.
    void SaveTo(Report::TFacilityInformation& record) const;

    // ButtonZipAddress2 follows the site fields that CheckBoxCopy locks.
    bool SiteZipSearchEnabled() const { return !State(TFacilityControl::CheckBoxCopy).checked; }

    void ApplySameAsClient();
    void ApplySameEPCo();
    void ApplySyncCapacity();

private:
    TFacilityControlState& At(TFacilityControl control);
    void TestLength(TFacilityControl control);
    void CapacityChanged();
    void LoadDate(TFacilityControl control, const std::string& text);

    std::array<TFacilityControlState, FacilityControlCount> controls_;
    std::map<TFacilityControl, bool> lengthOk_;
    // A stored date that does not read is kept until its edit changes.
    std::map<TFacilityControl, std::string> unreadDates_;
    std::string simulationCapacity_;
    double capacityOnEnter_ = 0.0;
    std::string textOnEnter_;
};

} // namespace Facility
