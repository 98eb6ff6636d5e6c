#pragma once
// The rows of the list forms and the rules the form applies to them: the sort
// that keeps rows the comparison does not order in their previous order, the
// selection kept by each row's Index across rebuilds and sorts, and the order
// of the visible columns.

#include <memory>
#include <vector>

// One row of a list form. A derived form's row class adds a pointer to its
// object and compares its values for a column in Less.
class TListFormItem {
public:
    // Position of the row's object in its source collection; also the row's
    // picture index and the key of its selection.
    int Index = 0;
    bool Checked = false;

    TListFormItem() = default;
    TListFormItem(int index, bool checked) : Index(index), Checked(checked) {}
    virtual ~TListFormItem() = default;

    // True when this row sorts before the other for the column. The row
    // classes compare their values with less-than and invert the result when
    // descending.
    virtual bool Less(const TListFormItem* other, int column, bool descending) const;
};

using TListFormItems = std::vector<std::unique_ptr<TListFormItem>>;

// A stable sort by Less: b goes before a only when b.Less(a) holds and
// a.Less(b) does not, so rows the comparison does not order (equal values,
// also under an inverted comparison) keep their order. Nothing when column < 0.
void SortListFormItems(TListFormItems& items, int column, bool descending);

// The Index of each row at the given positions, in the order given.
std::vector<int> IndexesAt(const TListFormItems& items, const std::vector<int>& positions);
// Per row position: whether its Index is one of the saved ones.
std::vector<bool> SelectionByIndex(const TListFormItems& items, std::vector<int> savedIndexes);
// The positions 0 .. count - 1 that are not among the selected ones, ascending.
std::vector<int> InvertedPositions(int count, std::vector<int> selected);

// The visible columns (column ids in display order).
std::vector<int> DefaultColumnOrder(int columnCount);
bool HasColumn(const std::vector<int>& order, int id);
// After the column menu item of the id was switched: a column shown again is
// inserted at the position equal to its id, or appended when fewer columns are
// visible; a column switched off leaves the order.
void SwitchColumn(std::vector<int>& order, int id, bool checked);
