/*
 * Keeps the free slots as bits in 64-bit words and the used ones as a member list per group, so
 * that finding, taking and giving back a slot avoids a scan slot by slot. Start resets the table,
 * Use moves a slot from the bits to its group's list, and Free moves it back. position_ records
 * where a slot stands in its list, which lets Free remove it in constant time. The lists lose
 * their order that way, so CollectGroup sorts what it hands out.
 */
#include "shading/slottable.h"

#include <algorithm>
#include <bit>

namespace Calc::Shadow {

namespace {

constexpr int kWordBits = 64;

std::size_t WordOf(int slot) {
    return static_cast<std::size_t>(slot) / kWordBits;
}

uint64_t BitOf(int slot) {
    return uint64_t{1} << (static_cast<unsigned>(slot) % kWordBits);
}

} // namespace

void TSlotTable::Start(int count, int groups) {
    used_ = 0;
    lowWord_ = 0;
    if (count == count_) {
        // Slots that no piece took since the last start are still free.
        for (int s = 0; s < touched_; ++s) {
            group_[static_cast<std::size_t>(s)] = -1;
            position_[static_cast<std::size_t>(s)] = -1;
        }
        for (std::size_t w = 0; touched_ > 0 && w <= WordOf(touched_ - 1); ++w) {
            const int end = static_cast<int>(w + 1) * kWordBits;
            // The last word may be partly in use: of 100 slots, word 1 covers 64 to 127 and gets
            // BitOf(100) - 1, its low 36 bits, so slots from 100 up are never found free.
            free_[w] = end <= count_ ? ~uint64_t{0} : BitOf(count_) - 1;
        }
    } else {
        count_ = 0;
        free_.clear();
        group_.clear();
        position_.clear();
    }
    touched_ = 0;
    if (static_cast<int>(members_.size()) < groups) {
        members_.resize(static_cast<std::size_t>(groups));
    }
    // Groups of the previous start are emptied too, even beyond the new number. clear() keeps the
    // capacity of each list for the next pass.
    for (int g = 0; g < std::max(groups_, groups); ++g) {
        if (g < static_cast<int>(members_.size())) {
            members_[static_cast<std::size_t>(g)].clear();
        }
    }
    groups_ = groups;
    Grow(count);
}

void TSlotTable::Grow(int count) {
    if (count <= count_) {
        return;
    }
    free_.resize(WordOf(count - 1) + 1, 0);
    for (int s = count_; s < count; ++s) {
        free_[WordOf(s)] |= BitOf(s);
    }
    lowWord_ = std::min(lowWord_, WordOf(count_));
    group_.resize(static_cast<std::size_t>(count), -1);
    position_.resize(static_cast<std::size_t>(count), -1);
    count_ = count;
}

int TSlotTable::FindFree() const {
    for (std::size_t w = lowWord_; w < free_.size(); ++w) {
        if (free_[w] != 0) {
            lowWord_ = w;
            return static_cast<int>(w) * kWordBits + std::countr_zero(free_[w]);
        }
    }
    lowWord_ = free_.size();
    return -1;
}

int TSlotTable::FindFreeAfter(int slot) const {
    const int first = slot + 1;
    if (first >= count_) {
        return -1;
    }
    std::size_t w = WordOf(first);
    // Masks out the bits below first. After slot 69, first is 70 and the low six bits of word 1
    // are dropped.
    uint64_t bits = free_[w] & ~(BitOf(first) - 1);
    while (bits == 0) {
        if (++w >= free_.size()) {
            return -1;
        }
        bits = free_[w];
    }
    return static_cast<int>(w) * kWordBits + std::countr_zero(bits);
}

void TSlotTable::Use(int slot, int group) {
    const auto s = static_cast<std::size_t>(slot);
    free_[WordOf(slot)] &= ~BitOf(slot);
    touched_ = std::max(touched_, slot + 1);
    group_[s] = group;
    std::vector<int>& list = members_[static_cast<std::size_t>(group)];
    position_[s] = static_cast<int>(list.size());
    list.push_back(slot);
    ++used_;
}

void TSlotTable::Free(int slot) {
    const auto s = static_cast<std::size_t>(slot);
    std::vector<int>& list = members_[static_cast<std::size_t>(group_[s])];
    const int at = position_[s];
    const int last = list.back();
    // The last member takes the freed place. When the slot is itself the last member, this writes
    // its own position, so position_[s] must be set to -1 afterwards.
    list[static_cast<std::size_t>(at)] = last;
    position_[static_cast<std::size_t>(last)] = at;
    list.pop_back();
    group_[s] = -1;
    position_[s] = -1;
    free_[WordOf(slot)] |= BitOf(slot);
    lowWord_ = std::min(lowWord_, WordOf(slot));
    --used_;
}

void TSlotTable::CollectGroup(int group, std::vector<int>& out) const {
    const std::vector<int>& list = members_[static_cast<std::size_t>(group)];
    if (list.size() == 1) {
        // Most groups hold one piece.
        out.resize(1);
        out[0] = list[0];
        return;
    }
    out.assign(list.begin(), list.end());
    std::sort(out.begin(), out.end());
}

} // namespace Calc::Shadow
