/*
 * Tests a typed group name in a fixed order and stops at the first refusal, so one call shows at
 * most one error box.
 */
#include "cadview/groupnamerule.h"

#include "core/message.h"
#include "localisation/transstring.h"

#include <algorithm>

bool TGroupNameRule::CheckName(const std::string& name) const {
    // Comes before the duplicate test, which would refuse the group's own name.
    if (name == initialName_) {
        return true; // renaming a group to its own name
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->Group;
    if (name.empty()) {
        Message::TErrorDialog().Show(texts.EnterName);
        return false;
    }
    if (std::any_of(groups_.begin(), groups_.end(),
                    [&](const TGroup& g) { return g.Name == name; })) {
        Message::TErrorDialog().Show(texts.SameName);
        return false;
    }
    return true;
}
