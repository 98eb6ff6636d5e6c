/*
 * Generates numbered names that a list does not yet contain, and checks proposed object names.
 * TNameMaker does the search; TButtaiNameMaker wraps it with a three-digit suffix and adds the
 * checks, where Check classifies a name and Validate also shows the matching error. The two
 * functions at the end are shortcuts for objects and panels.
 */
#include "model/namemaker.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "platform/codec.h"

#include <algorithm>
#include <cstdio>

TNameMaker::TNameMaker(const std::vector<std::string>& names, std::string base, std::string suffix,
                       int start)
    : names_(names), base_(std::move(base)), suffix_(std::move(suffix)), start_(start) {}

bool TNameMaker::IsUnique(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) == names_.end();
}

std::string TNameMaker::MakeName(int number) const {
    char digits[64];
    // The suffix is a printf format and must take exactly one int: "-%03d" with 7 gives "-007".
    // Output beyond 63 characters is cut off.
    std::snprintf(digits, sizeof(digits), suffix_.c_str(), number);
    return base_ + digits;
}

// Takes the first free number from start_ upwards, filling gaps: with A-001 and A-003 present and
// a start of 1, the result is A-002.
std::string TNameMaker::GetName() const {
    for (int k = 0;; ++k) {
        std::string name = MakeName(start_ + k);
        if (IsUnique(name)) {
            return name;
        }
    }
}

TButtaiNameMaker::TButtaiNameMaker(const std::vector<std::string>& names, const std::string& base,
                                   int start)
    : maker_(names, base, "-%03d", start) {}

namespace {

std::vector<std::string> NamesOf(const std::vector<Tbuttai*>& objects) {
    std::vector<std::string> names;
    names.reserve(objects.size());
    for (const Tbuttai* object : objects) {
        if (object) {
            names.push_back(object->Name);
        }
    }
    return names;
}

bool IsBlank(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and multi-byte
    // text would count as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

TNameCheck TButtaiNameMaker::Check(const std::string& name) const {
    // Also true for a zero-length name, since all_of holds on an empty range.
    if (std::all_of(name.begin(), name.end(), IsBlank)) {
        return TNameCheck::Empty;
    }
    // The limit applies to encoded bytes, so multi-byte characters use it up faster.
    if (Platform::Codec::EncodedLength(name) > kMaxNameBytes) {
        return TNameCheck::TooLong;
    }
    if (!IsUnique(name)) {
        return TNameCheck::NotUnique;
    }
    return TNameCheck::Ok;
}

TButtaiNameMaker::TButtaiNameMaker(const std::vector<Tbuttai*>& objects, const std::string& base,
                                   int start)
    : TButtaiNameMaker(NamesOf(objects), base, start) {}

bool TButtaiNameMaker::Validate(const std::string& name) const {
    const auto& texts = Translation::TransString().GetVesmiraIni()->CAD_Name;
    const std::string* message = nullptr;
    switch (Check(name)) {
    case TNameCheck::Ok:
        return true;
    case TNameCheck::Empty:
        message = &texts.InputName;
        break;
    case TNameCheck::TooLong:
        message = &texts.WithinTwenty;
        break;
    case TNameCheck::NotUnique:
        message = &texts.SameName;
        break;
    }
    Message::TErrorDialog().Show(*message);
    return false;
}

std::string MakeUniqueObjectName(const std::vector<std::string>& names, const std::string& base,
                                 int start) {
    return TButtaiNameMaker(names, base, start).GetName();
}

std::string MakeUniquePanelName(const std::vector<std::string>& names, const std::string& base,
                                int index) {
    // Only the base is shortened, so the number added afterwards stays whole.
    std::string s = Platform::Codec::TruncateEncoded(base, 80);
    s += "_PV" + std::to_string(index + 1);
    TNameMaker maker(names, s, "_%d", 1);
    // The plain name is tried first: base "Roof" and index 0 give Roof_PV1, then Roof_PV1_1 if
    // that is taken.
    if (maker.IsUnique(s)) {
        return s;
    }
    return maker.GetName();
}
