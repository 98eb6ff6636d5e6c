/*
 * Edits a private copy of the group list: changes are made in working_, and Commit alone writes to
 * the document. objects_ is the pool from which Candidates picks what is still ungrouped. Groups
 * are addressed by their position, so an index kept across a removal may name another group. Empty
 * groups are allowed while editing; EmptyGroupNames, EmptyGroupQuestion and DropGroupsNamed let
 * the caller ask about them and remove them before Commit.
 */
#include "sitetools/groupeditor.h"

#include "document/groupcommands.h"
#include "document/kage.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <utility>

TGroupEditor::TGroupEditor(const TGroups& documentGroups, std::vector<Tbuttai*> objects)
    : original_(documentGroups), working_(documentGroups), objects_(std::move(objects)) {}

int TGroupEditor::IndexOfName(const std::string& name) const {
    const auto found = std::find_if(working_.begin(), working_.end(),
                                    [&](const TGroup& g) { return g.Name == name; });
    return found == working_.end() ? -1 : static_cast<int>(found - working_.begin());
}

int TGroupEditor::AppendGroup(const std::string& name) {
    TGroup group;
    group.Name = name;
    working_.push_back(std::move(group));
    return GetCount() - 1;
}

void TGroupEditor::Rename(int index, const std::string& name) {
    if (index >= 0 && index < GetCount()) {
        working_[static_cast<std::size_t>(index)].Name = name;
    }
}

int TGroupEditor::Release(int index) {
    if (index < 0 || index >= GetCount()) {
        return working_.empty() ? -1 : 0;
    }
    working_.erase(working_.begin() + index);
    if (working_.empty()) {
        return -1;
    }
    // With four groups, releasing index 2 returns 1; releasing index 0 gives max(-1, 0) = 0, which
    // is now the former second group.
    return std::max(index - 1, 0);
}

std::vector<Tbuttai*> TGroupEditor::Candidates() const {
    std::vector<Tbuttai*> free;
    for (Tbuttai* object : objects_) {
        if (!Groups::IsInAnyGroup(object, working_)) {
            free.push_back(object);
        }
    }
    return free;
}

void TGroupEditor::AddObjects(int index, const std::vector<Tbuttai*>& objects) {
    if (index >= 0 && index < GetCount()) {
        auto& members = working_[static_cast<std::size_t>(index)].Objects;
        members.insert(members.end(), objects.begin(), objects.end());
    }
}

void TGroupEditor::RemoveChecked(int index, const std::vector<bool>& checked) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    // The members as shown, before any of them leaves.
    const std::vector<Tbuttai*> shown = working_[static_cast<std::size_t>(index)].Objects;
    // Flags beyond the members are ignored, and members beyond the flags stay.
    const std::size_t n = std::min(shown.size(), checked.size());
    // The test reads i before lowering it, so n = 3 visits 2, 1, 0 and n = 0 visits nothing.
    for (std::size_t i = n; i-- > 0;) {
        if (!checked[i]) {
            continue;
        }
        const int holder = Groups::FindGroupOf(working_, shown[i]);
        if (holder >= 0) {
            TGroup& group = working_[static_cast<std::size_t>(holder)];
            group.RemoveAt(group.IndexOf(shown[i]));
        }
    }
}

std::vector<std::string> TGroupEditor::EmptyGroupNames() const {
    std::vector<std::string> names;
    for (const TGroup& group : working_) {
        if (group.Objects.empty()) {
            names.push_back(group.Name);
        }
    }
    return names;
}

void TGroupEditor::DropGroupsNamed(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Each name is looked up afresh, as an erase shifts the groups behind it; a name given
        // twice removes up to two groups.
        if (const int index = IndexOfName(name); index >= 0) {
            working_.erase(working_.begin() + index);
        }
    }
}

std::string TGroupEditor::EmptyGroupQuestion(const std::vector<std::string>& names) {
    std::string text = Translation::TransString().GetVesmiraIni()->Group.RemoveEmptyGroupConfirm;
    text += '\n';
    for (const std::string& name : names) {
        text += '\n';
        text += name;
    }
    return text;
}

int TGroupEditor::Commit(Tkage& document) const {
    // The comparison is with the document's list as it is now, which IsChanged does not look at.
    if (working_ == document.GetCadManager().GetGroups()) {
        return 2;
    }
    document.BeginGroup();
    try {
        document.GetCadManager().SetGroups(working_);
    } catch (...) {
        // A failed SetGroups must not leave the step open, so it is cancelled before the exception
        // goes on to the caller.
        document.CancelGroup();
        throw;
    }
    document.EndGroup(GroupCommands::ChangeStepName());
    return 1;
}
