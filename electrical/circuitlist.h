#pragma once
// The rows of the circuit configuration's array list: one item per working
// array, built from the saved array order, sorted by a column (stable, the
// descending order the exact reverse of the ascending one), moved by hand,
// with the selection kept by the item's Order.

#include "electrical/circuitcolumns.h"

#include <cstdint>
#include <vector>

// Which of the buttons around the list can be used.
struct TListButtons {
    bool EditWiring = false;
    bool Top = false;
    bool Up = false;
    bool Down = false;
    bool Bottom = false;
    bool operator==(const TListButtons&) const = default;
};

class TCircuitList {
public:
    // One row. Nested, so that it never meets the list windows' own row
    // class of the same name (core/listformmodel.h) in one program.
    struct TListFormItem {
        const Tpanel* Panel = nullptr; // not owned
        int Order = 0;                 // making order; the selection is kept by it
        bool Spare = false;
    };

    // The items from the saved order of array ids (ids no longer there are
    // skipped, arrays it does not know follow in document order), sorted by
    // the current column, the previously selected Order selected again.
    void Refresh(const CircuitColumns::TColumnContext& c, const std::vector<int32_t>& savedOrder);

    int Count() const { return static_cast<int>(items_.size()); }
    const TListFormItem& Item(int row) const { return items_[static_cast<std::size_t>(row)]; }
    const std::vector<TListFormItem>& Items() const { return items_; }

    // -1 for none.
    int SelectedRow() const { return selected_; }
    void SelectRow(int row);
    // 0 without a selection.
    int GetSelectedOrder() const;
    void SelectByOrder(int order);

    // The same tag again flips the direction; another tag sorts ascending.
    void SortByColumn(int tag, const CircuitColumns::TColumnContext& c);
    void SortItems(const CircuitColumns::TColumnContext& c);
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }

    void MoveTop();
    void MoveUp();
    void MoveDown();
    void MoveBottom();
    TListButtons Buttons() const;

    // The object ids of the rows' arrays, top to bottom.
    std::vector<int32_t> RowIds() const;
    // The position in panels of each row's array, top to bottom (-1 for none).
    std::vector<int> ArrayOrder(const std::vector<const Tpanel*>& panels) const;

private:
    std::vector<TListFormItem> items_;
    int selected_ = -1;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
};
