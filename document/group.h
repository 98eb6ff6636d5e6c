#pragma once
// Named groups of model objects. A group lists objects owned by the object
// container; one object may be in several groups. The document keeps its
// groups as a vector of values and replaces the whole vector with every edit,
// so that one undo step restores it; the functions below compute the edited
// copies.

#include "core/binfile.h"

#include <functional>
#include <string>
#include <vector>

class Tbuttai;

class TGroup {
public:
    // The object's kind and its index among the objects of that kind (-1 for
    // an object that has none), as the group record stores it.
    using TIndexOf = std::function<int(const Tbuttai*)>;
    // The object of the kind at the index; null when there is none.
    using TObjectAt = std::function<Tbuttai*(int kind, int index)>;

    bool Contains(const Tbuttai* object) const;
    std::vector<Tbuttai*> GetMembers() const { return Objects; }
    int GetCount() const { return static_cast<int>(Objects.size()); }
    // Position of the object's first occurrence; -1 when it is not a member.
    int IndexOf(const Tbuttai* object) const;
    // Later members move up by one; a position outside the list throws
    // std::out_of_range.
    void RemoveAt(int position);
    void Write(HBINFILE file, const TIndexOf& indexOf) const;
    // Pairs that name no object are skipped; a missing name leaves the name.
    void Read(HBINFILE file, const TObjectAt& objectAt);

    bool operator==(const TGroup&) const = default;

    std::vector<Tbuttai*> Objects;
    std::string Name = "0";
};

using TGroups = std::vector<TGroup>;

namespace Groups {

// Index of the first group holding the object; -1 when none.
int FindGroupOf(const TGroups& groups, const Tbuttai* object);
bool IsInAnyGroup(const Tbuttai* object, const TGroups& groups);
// The first of group text + 1, + 2, ... that no group is called.
std::string MakeGroupName(const TGroups& groups);
std::vector<std::string> GetGroupNames(const TGroups& groups);

// The edits: each returns the edited copy. objects is the container's list in
// its order; the selected ones are taken.
TGroups GroupSelected(const TGroups& groups, const std::vector<Tbuttai*>& objects);
// index must name a group.
TGroups AddSelectedToGroup(const TGroups& groups, int index, const std::vector<Tbuttai*>& objects);
// The object's first occurrence out of the first group holding it.
TGroups RemoveFromGroup(const TGroups& groups, const Tbuttai* object);
// The object out of every group holding it (all its occurrences).
TGroups RemoveFromAllGroups(const TGroups& groups, const Tbuttai* object);
// The first group holding the object, deleted.
TGroups ReleaseGroupOf(const TGroups& groups, const Tbuttai* object);
// index must name a group.
TGroups DeleteGroup(const TGroups& groups, int index);

void WriteGroups(HBINFILE file, const TGroups& groups, const TGroup::TIndexOf& indexOf);
// True when the group list was in the record (tag 2); groups then holds it.
bool ReadGroups(HBINFILE file, TGroups& groups, const TGroup::TObjectAt& objectAt);

} // namespace Groups
