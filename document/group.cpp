/*
 * Keeps lists of model objects as groups, stores them in the file and computes edited copies of
 * the whole group list. The edit functions take the list by const reference, copy it, change the
 * copy and return it, so a throw leaves the caller's list as it was. Members are plain pointers,
 * compared by address and not deleted here. In the file a member is a pair of kind and index, and
 * the two callbacks translate between that pair and the pointer.
 */
#include "document/group.h"

#include "core/sections.h"
#include "localisation/transstring.h"
#include "model/buttai.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int32_t kMaxNameBytes = 1000;

std::string GroupText() {
    return Translation::TransString().GetVesmiraIni()->Items.Group;
}

// A stored name ends at its zero byte, or at a line break before it.
std::string CutAtLineBreak(std::string text) {
    // "Roof\r\nEast" becomes "Roof"; a text that starts with a break becomes empty.
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos) {
        text.erase(end);
    }
    return text;
}

} // namespace

bool TGroup::Contains(const Tbuttai* object) const {
    return std::find(Objects.begin(), Objects.end(), object) != Objects.end();
}

int TGroup::IndexOf(const Tbuttai* object) const {
    const auto it = std::find(Objects.begin(), Objects.end(), object);
    return it == Objects.end() ? -1 : static_cast<int>(it - Objects.begin());
}

void TGroup::RemoveAt(int position) {
    // Iterator arithmetic outside the list is undefined, so both ends are tested before the erase.
    if (position < 0 || position >= GetCount()) {
        throw std::out_of_range("group member position");
    }
    Objects.erase(Objects.begin() + position);
}

void TGroup::Write(HBINFILE file, const TIndexOf& indexOf) const {
    TWriteRecord record(file);
    record.Begin(2);
    // The count goes before the pairs because Read uses it to bound its loop.
    BinWriteInt(file, static_cast<int32_t>(Objects.size()));
    for (const Tbuttai* object : Objects) {
        BinWriteInt(file, object->GetCadType());
        // Without a callback the pair is still written, with index -1, so the number of pairs
        // always matches the count.
        BinWriteInt(file, indexOf ? indexOf(object) : -1);
    }
    record.Next(3);
    BinWriteString(file, Name, kMaxNameBytes + 1);
    record.End();
}

void TGroup::Read(HBINFILE file, const TObjectAt& objectAt) {
    ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        if (tag == 2) {
            const int32_t count = BinReadInt(f);
            // The count alone does not end the loop: a pair takes two 4-byte values, so it also
            // stops with fewer than 8 bytes left. With a count of 5 and 20 bytes left, two pairs
            // are read.
            for (int32_t i = 0; i < count && BinRemaining(f) >= 8 && !BinFailed(f); ++i) {
                const int32_t kind = BinReadInt(f);
                const int32_t index = BinReadInt(f);
                Tbuttai* object = objectAt ? objectAt(kind, index) : nullptr;
                if (object) {
                    // Members are appended and the list is not cleared first, so the group should
                    // be a fresh one, as in ReadGroups.
                    Objects.push_back(object);
                }
            }
        } else if (tag == 3) {
            std::string text;
            BinReadString(f, text, length);
            Name = CutAtLineBreak(text);
        }
    });
}

namespace Groups {

// The lowest index wins: an object in groups 1 and 3 gives 1. RemoveFromGroup and ReleaseGroupOf
// therefore act on that group alone.
int FindGroupOf(const TGroups& groups, const Tbuttai* object) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].Contains(object)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsInAnyGroup(const Tbuttai* object, const TGroups& groups) {
    return FindGroupOf(groups, object) >= 0;
}

std::string MakeGroupName(const TGroups& groups) {
    const std::string text = GroupText();
    // One more candidate than there are groups, so at least one is free. With two groups numbered
    // 1 and 3 the result ends in 2; with 1 and 2 it ends in 3.
    for (std::size_t n = 1; n <= groups.size() + 1; ++n) {
        const std::string candidate = text + std::to_string(n);
        const bool taken = std::any_of(groups.begin(), groups.end(),
                                       [&](const TGroup& g) { return g.Name == candidate; });
        if (!taken) {
            return candidate;
        }
    }
    return text + std::to_string(groups.size() + 1); // not reached: fewer groups than candidates
}

std::vector<std::string> GetGroupNames(const TGroups& groups) {
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const TGroup& g : groups) {
        names.push_back(g.Name);
    }
    return names;
}

namespace {
void AppendSelected(TGroup& group, const std::vector<Tbuttai*>& objects) {
    for (Tbuttai* object : objects) {
        // Null entries are skipped. Membership is not tested, so an object already in the group is
        // listed a second time.
        if (object && object->Selected) {
            group.Objects.push_back(object);
        }
    }
}
} // namespace

TGroups GroupSelected(const TGroups& groups, const std::vector<Tbuttai*>& objects) {
    TGroups result = groups;
    TGroup group;
    // With nothing selected the new group is still added, without members. Selected objects also
    // stay in the groups they were in.
    AppendSelected(group, objects);
    group.Name = MakeGroupName(groups);
    result.push_back(std::move(group));
    return result;
}

TGroups AddSelectedToGroup(const TGroups& groups, int index, const std::vector<Tbuttai*>& objects) {
    TGroups result = groups;
    // A negative index turns into a huge unsigned value, so at() throws for it as well as for one
    // past the end.
    AppendSelected(result.at(static_cast<std::size_t>(index)), objects);
    return result;
}

TGroups RemoveFromGroup(const TGroups& groups, const Tbuttai* object) {
    TGroups result = groups;
    const int index = FindGroupOf(groups, object);
    if (index >= 0) {
        auto& list = result[static_cast<std::size_t>(index)].Objects;
        // The search cannot miss, because FindGroupOf has just found the object in this group and
        // result is a copy in the same order. A group emptied here stays in the list.
        list.erase(std::find(list.begin(), list.end(), object));
    }
    return result;
}

TGroups RemoveFromAllGroups(const TGroups& groups, const Tbuttai* object) {
    TGroups result = groups;
    for (TGroup& g : result) {
        // Emptied groups stay too, so the indices of the other groups do not shift.
        std::erase(g.Objects, object);
    }
    return result;
}

TGroups ReleaseGroupOf(const TGroups& groups, const Tbuttai* object) {
    const int index = FindGroupOf(groups, object);
    return index >= 0 ? DeleteGroup(groups, index) : groups;
}

TGroups DeleteGroup(const TGroups& groups, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    TGroups result = groups;
    result.erase(result.begin() + index);
    return result;
}

void WriteGroups(HBINFILE file, const TGroups& groups, const TGroup::TIndexOf& indexOf) {
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, static_cast<int32_t>(groups.size()));
    for (const TGroup& g : groups) {
        g.Write(file, indexOf);
    }
    record.End();
}

bool ReadGroups(HBINFILE file, TGroups& groups, const TGroup::TObjectAt& objectAt) {
    bool found = false;
    TGroups read;
    ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t /*length*/) {
        if (tag != 2) {
            return;
        }
        found = true;
        // found is already set, so a list that breaks off early still replaces the caller's groups
        // with those read up to there.
        const int32_t count = BinReadInt(f);
        for (int32_t i = 0; i < count && BinRemaining(f) >= 8 && !BinFailed(f); ++i) {
            TGroup group;
            group.Read(f, objectAt);
            read.push_back(std::move(group));
        }
    });
    // Groups are collected aside and handed over only when tag 2 was met. A stored count of 0 thus
    // empties the caller's list, while a record without the tag leaves it alone.
    if (found) {
        groups = std::move(read);
    }
    return found;
}

} // namespace Groups
