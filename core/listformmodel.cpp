/*
 * Sorts the rows of a list form, carries a selection across the new order and keeps the sequence
 * of shown column ids. Rows move when sorted but keep their Index, so IndexesAt is called before a
 * sort to turn positions into indexes, and SelectionByIndex after it to mark the same rows again.
 * The column functions work on a plain list of ids.
 */
#include "core/listformmodel.h"

#include <algorithm>
#include <numeric>

// Answering true both ways makes GoesBefore false for any pair, so rows that do not override this
// keep their order.
bool TListFormItem::Less(const TListFormItem*, int, bool) const {
    return true;
}

namespace {

// Both directions are asked, and a tie or a contradictory answer counts as equal.
bool GoesBefore(const TListFormItem& b, const TListFormItem& a, int column, bool descending) {
    return b.Less(&a, column, descending) && !a.Less(&b, column, descending);
}

// Merge sort that never relies on the comparison being consistent: it only
// moves a row before another when GoesBefore says so.
void MergeSortRange(TListFormItems& items, TListFormItems& scratch, std::size_t lo, std::size_t hi,
                    int column, bool descending) {
    if (hi - lo < 2) {
        return;
    }
    const std::size_t mid = lo + (hi - lo) / 2;
    MergeSortRange(items, scratch, lo, mid, column, descending);
    MergeSortRange(items, scratch, mid, hi, column, descending);
    std::size_t i = lo;
    std::size_t j = mid;
    std::size_t k = lo;
    while (i < mid && j < hi) {
        // The right half's row is taken only when it clearly goes first, so equal rows keep their
        // order and the sort is stable.
        if (GoesBefore(*items[j], *items[i], column, descending)) {
            scratch[k++] = std::move(items[j++]);
        } else {
            scratch[k++] = std::move(items[i++]);
        }
    }
    while (i < mid) {
        scratch[k++] = std::move(items[i++]);
    }
    while (j < hi) {
        scratch[k++] = std::move(items[j++]);
    }
    // The merged rows return to items because the caller's merge reads them from there.
    for (std::size_t p = lo; p < hi; ++p) {
        items[p] = std::move(scratch[p]);
    }
}

} // namespace

void SortListFormItems(TListFormItems& items, int column, bool descending) {
    if (column < 0) {
        return;
    }
    // Scratch is as long as items because the merge uses the same positions in both.
    TListFormItems scratch(items.size());
    MergeSortRange(items, scratch, 0, items.size(), column, descending);
}

// Positions outside the list are skipped, so the result can be shorter than the input. With Index
// values 5, 2, 9 the positions 0 and 2 give 5 and 9; once sorted to 2, 5, 9, SelectionByIndex
// marks the last two.
std::vector<int> IndexesAt(const TListFormItems& items, const std::vector<int>& positions) {
    std::vector<int> indexes;
    for (int position : positions) {
        if (position >= 0 && static_cast<std::size_t>(position) < items.size()) {
            indexes.push_back(items[static_cast<std::size_t>(position)]->Index);
        }
    }
    return indexes;
}

std::vector<bool> SelectionByIndex(const TListFormItems& items, std::vector<int> savedIndexes) {
    std::sort(savedIndexes.begin(), savedIndexes.end());
    std::vector<bool> selected(items.size(), false);
    for (std::size_t p = 0; p < items.size(); ++p) {
        selected[p] = std::binary_search(savedIndexes.begin(), savedIndexes.end(), items[p]->Index);
    }
    return selected;
}

// A count of 4 with 2 and 0 selected gives 1 and 3. Duplicates and positions beyond the count have
// no effect.
std::vector<int> InvertedPositions(int count, std::vector<int> selected) {
    std::sort(selected.begin(), selected.end());
    std::vector<int> inverted;
    for (int p = 0; p < count; ++p) {
        if (!std::binary_search(selected.begin(), selected.end(), p)) {
            inverted.push_back(p);
        }
    }
    return inverted;
}

std::vector<int> DefaultColumnOrder(int columnCount) {
    // A negative count is raised to 0, as the cast would otherwise make it a huge size.
    std::vector<int> order(static_cast<std::size_t>(std::max(columnCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

bool HasColumn(const std::vector<int>& order, int id) {
    return std::find(order.begin(), order.end(), id) != order.end();
}

void SwitchColumn(std::vector<int>& order, int id, bool checked) {
    if (checked) {
        if (!HasColumn(order, id)) {
            if (id >= 0 && static_cast<std::size_t>(id) < order.size()) {
                // A column returns to the place its id names: 1 switched on in 0 2 3 gives 0 1 2
                // 3. An id that is negative or not below the current size goes to the end.
                order.insert(order.begin() + id, id);
            } else {
                order.push_back(id);
            }
        }
        return;
    }
    order.erase(std::remove(order.begin(), order.end(), id), order.end());
}
