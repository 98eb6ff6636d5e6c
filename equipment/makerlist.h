#pragma once
// The maker list of the database editors: the names of the shown table in
// the order of the editors' sorted drop-down list (letter case aside), with
// the selected entry. Every maker name is its own entry, byte for byte, so two
// makers whose names differ only in letter case both stay reachable; a name
// the user adds or gives is refused when it matches an entry in any case.

#include <string>
#include <vector>

class TMakerList {
public:
    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // -1 when no entry is selected.
    int ItemIndex() const { return index_; }
    // The selected name; empty when none.
    std::string Text() const;

    void Clear();
    // Adds the name in its sorted place unless it is listed byte for byte
    // already; the index of its entry.
    int Add(const std::string& name);
    // The entry of the name, byte for byte; -1 when there is none.
    int IndexOf(const std::string& name) const;
    // The entry that matches the name without regard to letter case, the exact
    // one first; -1 when there is none.
    int IndexOfAnyCase(const std::string& name) const;
    // A selection outside the list selects none.
    void Select(int index);
    // Removes the entry; the selection is left to the caller (none).
    void Delete(int index);
    // The entry takes the new name and moves to its sorted place, staying
    // selected when it was.
    void Replace(int index, const std::string& name);

    // Names equal without regard to ASCII letter case.
    static bool SameText(const std::string& a, const std::string& b);
    // The list's order: letter case aside, then byte order.
    static bool Before(const std::string& a, const std::string& b);

private:
    std::vector<std::string> items_;
    int index_ = -1;
};
