/*
 * Decides what the object-name dialog proposes and accepts. Both constructors fill the optional
 * name maker, whose absence switches checking off; entryName_ is the first proposal and also the
 * one listed name that may be typed back.
 */
#include "model/objectnamerule.h"

TObjectNameRule::TObjectNameRule(const std::string& currentName, int start, const std::string& base,
                                 const std::vector<std::string>& names)
    : maker_(std::in_place, names, base, start), entryName_(currentName) {}

TObjectNameRule::TObjectNameRule(const std::string& currentName, int start, const std::string& base,
                                 const std::vector<Tbuttai*>& objects)
    : maker_(std::in_place, objects, base, start), entryName_(currentName) {}

std::string TObjectNameRule::GetInitialText() const {
    if (!maker_) {
        return {};
    }
    return entryName_.empty() ? maker_->GetName() : entryName_;
}

bool TObjectNameRule::Accept(const std::string& text) const {
    if (!maker_) {
        return true;
    }
    // Keeping one's own name is allowed although the list holds it.
    if (!entryName_.empty() && text == entryName_) {
        return true;
    }
    // Only a first or changed name gets here, and a refusal has already shown its box.
    return maker_->Validate(text);
}
