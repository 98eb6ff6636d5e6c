#pragma once
// Bookkeeping of the work slots of a hiding pass: which slots hold a piece
// and to which group (the plates of one serial) each piece belongs. Answers
// what a scan over the slots in order would answer, without the scan: the
// lowest free slot, the lowest free slot after a given one, and a group's
// used slots in ascending order. The table grows when a piece finds no free
// slot, so no piece is lost for lack of room.

#include <cstdint>
#include <vector>

namespace Calc::Shadow {

class TSlotTable {
public:
    // count slots, all free; groups groups, all empty.
    void Start(int count, int groups);
    int GetCount() const { return count_; }
    int GetUsedCount() const { return used_; }
    bool IsUsed(int slot) const { return group_[static_cast<std::size_t>(slot)] >= 0; }
    int GetGroup(int slot) const { return group_[static_cast<std::size_t>(slot)]; }
    bool IsGroupEmpty(int group) const {
        return members_[static_cast<std::size_t>(group)].empty();
    }

    // The lowest free slot, or -1.
    int FindFree() const;
    // The lowest free slot above the given one, or -1.
    int FindFreeAfter(int slot) const;
    // More slots, all free.
    void Grow(int count);

    void Use(int slot, int group);
    void Free(int slot);
    // The group's used slots in ascending order.
    void CollectGroup(int group, std::vector<int>& out) const;

private:
    int count_ = 0;
    int used_ = 0;
    // One above the highest slot used since the start.
    int touched_ = 0;
    // Bit set: the slot is free.
    std::vector<uint64_t> free_;
    // Every word below this one is full.
    mutable std::size_t lowWord_ = 0;
    // -1 free, else the group of the piece.
    std::vector<int> group_;
    // Position of the slot in its group's member list.
    std::vector<int> position_;
    std::vector<std::vector<int>> members_;
    int groups_ = 0;
};

} // namespace Calc::Shadow
