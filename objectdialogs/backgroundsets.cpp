/*
 * Edits a private copy of the document's background sets and keeps it in step with the texts and
 * control values that a form shows. Values go out through ShowHaikei, which formats the chosen set
 * into texts_, and come back through Read, either by group when a key is released or together in
 * TakeFields. Both directions negate the northward fields, so the two conversions must change
 * together. Start has to run before the texts mean anything, because the constructor only copies
 * the list. Methods that change which set is chosen refill the texts, so that one set's numbers
 * are not stored into another.
 */
#include "objectdialogs/backgroundsets.h"

#include "cadimport/dxfwriter.h"
#include "core/binfile.h"
#include "core/colorsetting.h"
#include "core/numformat.h"
#include "document/kage.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cmath>

namespace ObjectDialogs {

namespace {
namespace backgroundsets_detail {

using F = TBackgroundField;

constexpr const char* kBackgroundDxfComment = "Vesmira Ver.4.1";

// The enumerator's value is the index into texts_, so the order of TBackgroundField and
// kBackgroundFieldCount must stay in agreement.
std::size_t Slot(F field) { return static_cast<std::size_t>(field); }

// The fields that show a y value: the form shows them northwards.
bool IsNorthward(F field) { return field == F::BiasY || field == F::CenterY || field == F::BaseY; }

} // namespace backgroundsets_detail
} // namespace

using namespace backgroundsets_detail;

// Parses the longest numeric prefix, then allows only spaces and tabs after it: "1.5 " gives 1.5,
// while "1.5m" and an empty text fail. The caller's value is written only on success.
bool ReadBackgroundNumber(const std::string& text, double& value) {
    double read = 0.0;
    std::size_t end = ReadNumberPrefix(text, read);
    if (end == 0) {
        return false;
    }
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) {
        ++end;
    }
    if (end != text.size() || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

TBackgroundSetEditor::TBackgroundSetEditor(Tkage& document, const TColorSetting* scheme)
    : document_(document), scheme_(scheme), sets_(document.GetHaikeiList()) {}

std::vector<std::string> TBackgroundSetEditor::Names() const {
    std::vector<std::string> names;
    names.reserve(sets_.size());
    for (const THaikei& set : sets_) {
        names.push_back(set.Name);
    }
    return names;
}

// Returns a pointer into sets_, which is valid only until the list grows, shrinks or is replaced.
// The range test matters because current_ stays 0 for an empty list and Choose stores whatever
// index it is given.
THaikei* TBackgroundSetEditor::Chosen() {
    return current_ >= 0 && static_cast<std::size_t>(current_) < sets_.size()
               ? &sets_[static_cast<std::size_t>(current_)]
               : nullptr;
}

const THaikei* TBackgroundSetEditor::Chosen() const {
    // Casting const away is harmless here, since the other overload only reads current_ and sets_.
    return const_cast<TBackgroundSetEditor*>(this)->Chosen();
}

void TBackgroundSetEditor::Start() {
    if (sets_.empty()) {
        return;
    }
    const int remembered = document_.GetHaikeiIndex();
    // The remembered index may not fit the list: with three sets, 5 or -1 falls back to 0.
    current_ = remembered >= 0 && static_cast<std::size_t>(remembered) < sets_.size() ? remembered : 0;
    ShowHaikei();
}

const std::string& TBackgroundSetEditor::Text(TBackgroundField field) const {
    return texts_[Slot(field)];
}

void TBackgroundSetEditor::SetText(TBackgroundField field, std::string text) {
    texts_[Slot(field)] = std::move(text);
}

bool TBackgroundSetEditor::IsNumber(TBackgroundField field) const {
    double value = 0.0;
    return ReadBackgroundNumber(Text(field), value);
}

bool TBackgroundSetEditor::Read(TBackgroundField field, double& value) const {
    if (!ReadBackgroundNumber(Text(field), value)) {
        return false;
    }
    // The text counts northwards and the set the other way, so "2.50" in a y field is read as
    // -2.5.
    if (IsNorthward(field)) {
        value = -value;
    }
    return true;
}

void TBackgroundSetEditor::Show(TBackgroundField field, double value,
                                std::optional<TBackgroundField> except) {
    // An empty except equals no field, so everything is then formatted. When a field is given, its
    // text is left as typed; otherwise a half-typed "1." would turn into "1.00" under the user's
    // hands.
    if (except == field) {
        return;
    }
    texts_[Slot(field)] = FormatFixed(IsNorthward(field) ? -value : value, 2);
}

void TBackgroundSetEditor::ShowHaikei(std::optional<TBackgroundField> except) {
    const THaikei* set = Chosen();
    // Without a chosen set the old texts and control values simply stay.
    if (!set) {
        return;
    }
    Show(F::BiasX, set->GetBiasX(), except);
    Show(F::BiasY, set->GetBiasY(), except);
    Show(F::BiasZ, set->GetBiasZ(), except);
    Show(F::Turn, set->GetTurnAngle(), except);
    nameVisible_ = set->NameVisible;
    colorMode_ = set->GetColorMode();
    sunlit_ = set->GetColor();
    shaded_ = set->GetShadeColor();
    Show(F::CenterX, set->GetCenterX(), except);
    Show(F::CenterY, set->GetCenterY(), except);
    Show(F::CenterZ, set->GetCenterZ(), except);
    Show(F::Bottom, set->GetBottom(), except);
    baseIsCenter_ = set->GetBaseIsCenter();
    const TPoint3& base = set->GetRotationBase();
    Show(F::BaseX, base.x, except);
    Show(F::BaseY, base.y, except);
    Show(F::BaseZ, base.z, except);
    Show(F::RotationX, set->GetRotationX(), except);
    Show(F::RotationY, set->GetRotationY(), except);
    Show(F::RotationZ, set->GetRotationZ(), except);
}

// Works through the fields in a fixed order and stops at the first bad text, so setters that
// already ran are not undone. The texts carry two decimals, so a value of 1.234 that was merely
// shown is stored back as 1.23.
bool TBackgroundSetEditor::TakeFields() {
    THaikei* set = Chosen();
    if (!set) {
        return false;
    }
    double value = 0.0;
    if (!Read(F::BiasX, value)) return false;
    set->SetBiasX(value);
    if (!Read(F::BiasY, value)) return false;
    set->SetBiasY(value);
    if (!Read(F::BiasZ, value)) return false;
    set->SetBiasZ(value);
    if (!Read(F::Turn, value)) return false;
    set->SetTurnAngle(value);
    set->NameVisible = nameVisible_;
    TPoint3 base;
    // The three base coordinates are read into a local point first, so the set gets a complete
    // base or none.
    if (!Read(F::BaseX, base.x) || !Read(F::BaseY, base.y) || !Read(F::BaseZ, base.z)) {
        return false;
    }
    set->SetRotationBase(base);
    if (!Read(F::RotationX, value)) return false;
    set->SetRotationX(value);
    if (!Read(F::RotationY, value)) return false;
    set->SetRotationY(value);
    if (!Read(F::RotationZ, value)) return false;
    set->SetRotationZ(value);
    // A shown mode of 3 or more is not stored; the set then keeps the mode it had.
    if (colorMode_ < 3) {
        set->SetColorMode(colorMode_);
    }
    set->SetColor(sunlit_);
    set->SetShadeColor(shaded_);
    return true;
}

bool TBackgroundSetEditor::CheckBottom() const {
    const THaikei* set = Chosen();
    // The limit sits slightly below zero so that tiny negative heights pass: -0.004 is accepted
    // and -0.01 is refused.
    return !set || set->GetBottom() >= kBackgroundLowestBottom;
}

TNameCheck TBackgroundSetEditor::CheckName(const std::string& name, bool chosenCounts) const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        // Leaving out the chosen set lets it keep its own name in a change, while a copy must
        // differ from that name too.
        if (chosenCounts || static_cast<int>(i) != current_) {
            names.push_back(sets_[i].Name);
        }
    }
    return TButtaiNameMaker(names, Translation::Texts().Zuzi_Haikei_frm.Caption, 1).Check(name);
}

std::string TBackgroundSetEditor::ProposeCopyName() const {
    return TButtaiNameMaker(Names(), Translation::Texts().Zuzi_Haikei_frm.Caption, 1).GetName();
}

void TBackgroundSetEditor::RememberIndex() { document_.SetHaikeiIndex(current_); }

void TBackgroundSetEditor::AppendCopy(const std::string& name) {
    // The fields are stored before copying, so pending edits reach both the original and its copy.
    // The result is not consulted: a bad text does not stop the copy.
    TakeFields();
    const THaikei* set = Chosen();
    if (!set) {
        return;
    }
    // The copy is finished before push_back, which may move the whole list and leave the set
    // pointer dangling.
    THaikei copy(*set);
    copy.Name = name;
    sets_.push_back(std::move(copy));
    current_ = static_cast<int>(sets_.size()) - 1;
    RememberIndex();
    ShowHaikei();
}

void TBackgroundSetEditor::Rename(const std::string& name) {
    if (THaikei* set = Chosen()) {
        set->Name = name;
    }
}

bool TBackgroundSetEditor::DeleteChosen() {
    if (!Chosen()) {
        return false;
    }
    sets_.erase(sets_.begin() + current_);
    // Deleting index 2 of three sets chooses index 1; deleting index 0 keeps 0, which is then the
    // former second set.
    current_ = std::max(current_ - 1, 0);
    if (sets_.empty()) {
        // The empty list goes to the document at once, because the caller ends the dialog on true.
        document_.SetHaikeiList({});
        document_.SetHaikeiIndex(0);
        return true;
    }
    // The texts still belong to the deleted set until this refill; a later TakeFields would
    // otherwise write them into its neighbour.
    ShowHaikei();
    RememberIndex();
    return false;
}

bool TBackgroundSetEditor::Choose(int index) {
    if (Chosen()) {
        // Must run while current_ still points at the old set, since the texts are that set's.
        TakeFields();
    }
    const int previous = current_;
    current_ = index;
    // CheckBottom looks at current_, so the new index is set first and put back on refusal. The
    // texts have not been refilled yet and still match the previous set. An index outside the list
    // passes and leaves no set chosen.
    if (!CheckBottom()) {
        current_ = previous;
        return false;
    }
    if (Chosen()) {
        ShowHaikei();
        RememberIndex();
    }
    return true;
}

void TBackgroundSetEditor::TurnKeyUp() {
    THaikei* set = Chosen();
    double value = 0.0;
    if (!set || !Read(F::Turn, value)) {
        return;
    }
    set->SetTurnAngle(value);
    ShowHaikei(F::Turn);
}

void TBackgroundSetEditor::BiasKeyUp(TBackgroundField sender) {
    THaikei* set = Chosen();
    TPoint3 bias;
    // All three texts must convert before any is stored, so a half-typed number leaves the whole
    // bias as it was.
    if (!set || !Read(F::BiasX, bias.x) || !Read(F::BiasY, bias.y) || !Read(F::BiasZ, bias.z)) {
        return;
    }
    set->SetBiasX(bias.x);
    set->SetBiasY(bias.y);
    set->SetBiasZ(bias.z);
    ShowHaikei(sender);
}

void TBackgroundSetEditor::CenterKeyUp(TBackgroundField sender) {
    THaikei* set = Chosen();
    TPoint3 centre;
    if (!set || !Read(F::CenterX, centre.x) || !Read(F::CenterY, centre.y) ||
        !Read(F::CenterZ, centre.z)) {
        return;
    }
    // The target centre is given as one point, and the refill afterwards brings the remaining
    // texts into line with the moved set.
    set->MoveCenterTo(centre);
    ShowHaikei(sender);
}

void TBackgroundSetEditor::BottomKeyUp() {
    THaikei* set = Chosen();
    double value = 0.0;
    if (!set || !Read(F::Bottom, value)) {
        return;
    }
    set->SetBottom(value);
    ShowHaikei(F::Bottom);
}

void TBackgroundSetEditor::RotationKeyUp(TBackgroundField sender) {
    THaikei* set = Chosen();
    TPoint3 base;
    if (!set || !Read(F::BaseX, base.x) || !Read(F::BaseY, base.y) || !Read(F::BaseZ, base.z)) {
        return;
    }
    double value = 0.0;
    if (!Read(F::RotationX, value)) return;
    set->SetRotationX(value);
    if (!Read(F::RotationY, value)) return;
    set->SetRotationY(value);
    if (!Read(F::RotationZ, value)) return;
    set->SetRotationZ(value);
    set->SetRotationBase(base);
    ShowHaikei(sender);
}

void TBackgroundSetEditor::KeyUp(TBackgroundField sender) {
    switch (sender) {
    case F::Turn:
        TurnKeyUp();
        break;
    case F::BiasX:
    case F::BiasY:
    case F::BiasZ:
        BiasKeyUp(sender);
        break;
    case F::CenterX:
    case F::CenterY:
    case F::CenterZ:
        CenterKeyUp(sender);
        break;
    case F::Bottom:
        BottomKeyUp();
        break;
    // Takes the base and rotation fields. A new enumerator without its own case would end up here
    // as well.
    default:
        RotationKeyUp(sender);
        break;
    }
}

void TBackgroundSetEditor::SetBaseIsCenter(bool on) {
    THaikei* set = Chosen();
    if (!set) {
        return;
    }
    set->SetBaseIsCenter(on);
    // Nothing is excepted from this refill, and it also updates baseIsCenter_ from the set.
    ShowHaikei();
}

void TBackgroundSetEditor::SetNameVisible(bool on) {
    nameVisible_ = on;
    if (THaikei* set = Chosen()) {
        set->NameVisible = on;
    }
}

void TBackgroundSetEditor::SetColorMode(int mode) {
    colorMode_ = mode;
    if (THaikei* set = Chosen()) {
        set->SetColorMode(mode);
    }
}

void TBackgroundSetEditor::SetSunlitColor(TColor color) {
    // Picking a colour switches the mode in both the editor and the set, so the picked colour
    // counts as the set's own.
    SetColorMode(THaikei::kColorModeOwn);
    sunlit_ = color;
    if (THaikei* set = Chosen()) {
        set->SetColor(color);
    }
}

void TBackgroundSetEditor::SetShadedColor(TColor color) {
    SetColorMode(THaikei::kColorModeOwn);
    shaded_ = color;
    if (THaikei* set = Chosen()) {
        set->SetShadeColor(color);
    }
}

void TBackgroundSetEditor::AutoShade() {
    if (THaikei* set = Chosen()) {
        // Starts from the set's sunlit colour, not the panel's, and then reads both back so the
        // panels show what the set holds.
        set->SetShadeColor(DarkenColor64(set->GetColor()));
        sunlit_ = set->GetColor();
        shaded_ = set->GetShadeColor();
    }
}

void TBackgroundSetEditor::DefaultColors() {
    THaikei* set = Chosen();
    if (!set || !scheme_) {
        return;
    }
    set->SetColor(scheme_->CadData);
    set->SetShadeColor(scheme_->CadDataShade);
    sunlit_ = set->GetColor();
    shaded_ = set->GetShadeColor();
}

void TBackgroundSetEditor::LendToDocument() {
    // Hands over a copy of the working list, so an import adds to the edited sets and TakeImported
    // can compare the two lengths.
    document_.SetHaikeiList(sets_);
    RememberIndex();
}

bool TBackgroundSetEditor::TakeImported() {
    const std::vector<THaikei>& imported = document_.GetHaikeiList();
    // Growth is the only sign of a successful import: with three sets lent and four found, index 3
    // is chosen. Otherwise the working list and choice stay.
    if (imported.size() <= sets_.size()) {
        return false;
    }
    sets_ = imported;
    current_ = static_cast<int>(sets_.size()) - 1;
    ShowHaikei();
    return true;
}

TBackgroundSetEditor::TApply TBackgroundSetEditor::Apply() {
    // An empty list skips the fields and passes the height check, so it can still be applied. On
    // either failure the document is untouched, though fields already taken remain in the working
    // set.
    if (Chosen() && !TakeFields()) {
        return TApply::BadField;
    }
    if (!CheckBottom()) {
        return TApply::TooLow;
    }
    document_.SetHaikeiList(sets_);
    RememberIndex();
    return TApply::Ok;
}

bool TBackgroundSetEditor::WriteDxf(const std::string& path, bool all) const {
    const THaikei* chosen = Chosen();
    // A chosen set is required even when all sets are written, so an empty list creates no file.
    if (!chosen) {
        return false;
    }
    // Written beside the target and renamed over it when complete, so a
    // failed write never leaves half a drawing in place of an older file.
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return false;
    }
    const DxfSettings settings;
    DxfWriteComment(file, kBackgroundDxfComment, settings);
    // DXF pairs a group code with a value: 0 opens or closes a structure and 2 names it. The
    // entities must lie between SECTION and ENDSEC, with EOF last.
    DxfWriteText(file, 0, "SECTION", settings);
    DxfWriteText(file, 2, "ENTITIES", settings);
    if (all) {
        for (const THaikei& set : sets_) {
            set.WriteDxf(file, scheme_, settings);
        }
    } else {
        chosen->WriteDxf(file, scheme_, settings);
    }
    DxfWriteText(file, 0, "ENDSEC", settings);
    DxfWriteText(file, 0, "EOF", settings);
    return BinCommit(file);
}

std::vector<Tplate> TBackgroundSetEditor::PreviewPlates() const {
    const THaikei* chosen = Chosen();
    if (!chosen) {
        return {};
    }
    // MakePlates fills the plates of the object it is called on, so it runs on a copy and the
    // working set keeps its state.
    THaikei copy(*chosen);
    const int count = copy.MakePlates(current_, scheme_);
    // The count is held between 0 and PlateCount before it is used as an iterator offset: a count
    // of 12 with a PlateCount of 10 yields 10 plates, and a negative count yields none.
    return std::vector<Tplate>(copy.Plates.begin(),
                               copy.Plates.begin() + std::max(0, std::min(count, copy.PlateCount)));
}

} // namespace ObjectDialogs
