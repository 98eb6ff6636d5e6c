#pragma once
// The group window's working copy of a document's group list: groups made,
// renamed, released and filled here reach the document only through Commit,
// as one undoable step and only when the list differs from the document's.
// An object is offered to a group only while it is in no working group.

#include "document/group.h"

#include <string>
#include <vector>

class Tkage;

class TGroupEditor {
public:
    // The groups are copied; objects is the document's object list in its
    // order (the candidates' order).
    TGroupEditor(const TGroups& documentGroups, std::vector<Tbuttai*> objects);

    const TGroups& GetGroups() const { return working_; }
    int GetCount() const { return static_cast<int>(working_.size()); }
    std::vector<std::string> GetNames() const { return Groups::GetGroupNames(working_); }
    // The first working group called name; -1 when none is.
    int IndexOfName(const std::string& name) const;

    // Items/Group followed by the first free number of 1..n + 1.
    std::string DefaultName() const { return Groups::MakeGroupName(working_); }
    // Returns the new group's index.
    int AppendGroup(const std::string& name);
    // An index outside the list changes nothing.
    void Rename(int index, const std::string& name);
    // Returns the index to select next: the previous group, the first when the
    // first was released, -1 when none is left (or the index named none).
    int Release(int index);
    void ReleaseAll() { working_.clear(); }

    // The objects in no working group, in document order.
    std::vector<Tbuttai*> Candidates() const;
    // Appended in order; an index outside the list changes nothing.
    void AddObjects(int index, const std::vector<Tbuttai*>& objects);
    // checked[i] marks the group's i-th member; each checked member, last to
    // first, leaves the first working group holding it.
    void RemoveChecked(int index, const std::vector<bool>& checked);

    // The names of the working groups without objects, in list order.
    std::vector<std::string> EmptyGroupNames() const;
    // The first working group of each name removed.
    void DropGroupsNamed(const std::vector<std::string>& names);
    // The RemoveEmptyGroupConfirm text: the sentence, an empty line, one name
    // a line.
    static std::string EmptyGroupQuestion(const std::vector<std::string>& names);

    // Against the list the editor was made from.
    bool IsChanged() const { return working_ != original_; }
    // Changed: the working list replaces the document's as one "[変更]グループ"
    // step and 1 is returned; otherwise nothing happens and 2 is returned.
    int Commit(Tkage& document) const;

private:
    TGroups original_;
    TGroups working_;
    std::vector<Tbuttai*> objects_;
};
