#pragma once
// What the group-name dialog accepts: the name it was opened with, or a text
// that is not empty and that no group of the list is called exactly (case
// counts). A refusal shows its error box (Group/EnterName, Group/SameName).

#include "document/group.h"

#include <string>

class TGroupNameRule {
public:
    // The groups are copied.
    TGroupNameRule(const TGroups& groups, const std::string& initialName)
        : groups_(groups), initialName_(initialName) {}

    const std::string& GetInitialName() const { return initialName_; }
    bool CheckName(const std::string& name) const;

private:
    TGroups groups_;
    std::string initialName_;
};
