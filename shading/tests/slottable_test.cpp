/*
 * Drives a slot table and a plain vector of group numbers through the same random calls and
 * requires equal answers after each query. Slots are found, taken, freed and collected by group,
 * and both sides grow together when a search finds nothing. One table serves all runs, so whatever
 * Start leaves behind from an earlier run would show up as a difference.
 */
#include "shading/slottable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace shading_slottable_test_file {

namespace {

using Calc::Shadow::TSlotTable;

// The scans the table stands for: a group per slot (-1 free), searched in
// order.
struct TScannedSlots {
    std::vector<int> group;

    void Start(int count) { group.assign(static_cast<std::size_t>(count), -1); }
    void Grow(int count) {
        if (count > static_cast<int>(group.size())) {
            group.resize(static_cast<std::size_t>(count), -1);
        }
    }
    // The search begins strictly after slot, so -1 covers the table from slot 0 and the same scan
    // also checks FindFree.
    int FindFreeAfter(int slot) const {
        for (int s = slot + 1; s < static_cast<int>(group.size()); ++s) {
            if (group[static_cast<std::size_t>(s)] < 0) {
                return s;
            }
        }
        return -1;
    }
    // Members come out in ascending slot order, and the vectors are compared whole, so
    // CollectGroup must keep that order too.
    std::vector<int> Members(int g) const {
        std::vector<int> out;
        for (int s = 0; s < static_cast<int>(group.size()); ++s) {
            if (group[static_cast<std::size_t>(s)] == g) {
                out.push_back(s);
            }
        }
        return out;
    }
};

// Many calculations on one table, restarted at the same size or another,
// answer as the scans of a fresh table would.
TEST(SlotTable, RestartedTableAnswersAsTheScans) {
    std::mt19937 random(5);
    TSlotTable table;
    TScannedSlots scans;
    std::vector<int> members;
    for (int run = 0; run < 300; ++run) {
        // Runs 3, 10, 17 and so on take 50 to 249 slots, the others 130, unless the next test
        // replaces the size.
        int count = run % 7 == 3 ? 50 + static_cast<int>(random() % 200) : 130;
        const int groups = 1 + static_cast<int>(random() % 12);
        if (run > 0 && run % 5 == 0) {
            count = table.GetCount(); // as the calculator restarts a grown pool
        }
        table.Start(count, groups);
        scans.Start(count);
        for (int op = 0; op < 400; ++op) {
            const int what = static_cast<int>(random() % 10);
            if (what < 5) {
                const int after = random() % 3 == 0 ? static_cast<int>(random() % count) : -1;
                const int slot = after < 0 ? table.FindFree() : table.FindFreeAfter(after);
                ASSERT_EQ(slot, scans.FindFreeAfter(after)) << run << " " << op;
                // A search after a high slot can fail while lower slots are free, so growth is
                // tested on tables that are not full as well.
                if (slot < 0) {
                    const int grown = table.GetCount() + 1 + static_cast<int>(random() % 70);
                    table.Grow(grown);
                    scans.Grow(grown);
                    continue;
                }
                const int g = static_cast<int>(random() % groups);
                table.Use(slot, g);
                scans.group[static_cast<std::size_t>(slot)] = g;
            } else if (what < 8) {
                std::vector<int> used;
                for (int s = 0; s < static_cast<int>(scans.group.size()); ++s) {
                    if (scans.group[static_cast<std::size_t>(s)] >= 0) {
                        used.push_back(s);
                    }
                }
                if (used.empty()) {
                    continue;
                }
                // Free is called for used slots only.
                const int slot = used[random() % used.size()];
                table.Free(slot);
                scans.group[static_cast<std::size_t>(slot)] = -1;
            } else {
                const int g = static_cast<int>(random() % groups);
                // members still holds the previous answer here, so CollectGroup has to replace it
                // rather than append.
                table.CollectGroup(g, members);
                ASSERT_EQ(members, scans.Members(g)) << run << " " << op;
                ASSERT_EQ(table.IsGroupEmpty(g), members.empty());
            }
        }
        int used = 0;
        for (int s = 0; s < table.GetCount(); ++s) {
            ASSERT_EQ(table.IsUsed(s), scans.group[static_cast<std::size_t>(s)] >= 0);
            used += table.IsUsed(s) ? 1 : 0;
        }
        ASSERT_EQ(table.GetUsedCount(), used);
    }
}

} // namespace

}  // namespace shading_slottable_test_file
