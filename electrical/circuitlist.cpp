/*
 * Keeps the rows of a list of arrays together with one selected row and a sort setting. Refresh
 * rebuilds the rows and numbers them, and the sort and move methods then only rearrange them.
 * Because a row index goes stale with every rearrangement, they note the selected item's Order
 * first and look it up again afterwards. Rows hold plain pointers to the panels, so those must
 * stay alive until the next Refresh.
 */
#include "electrical/circuitlist.h"

#include "model/panel.h"

#include <algorithm>

void TCircuitList::Refresh(const CircuitColumns::TColumnContext& c,
                           const std::vector<int32_t>& savedOrder) {
    // Read before the clear, since it indexes items_ through selected_. With nothing selected it
    // yields 0, which is also the first item's Order, so that item ends up selected.
    const int remembered = GetSelectedOrder();
    items_.clear();
    selected_ = -1;
    int n = 0;
    std::vector<bool> listed(c.Panels.size(), false);
    for (int32_t id : savedOrder) {
        for (std::size_t i = 0; i < c.Panels.size(); ++i) {
            // The listed flag makes an id repeated in savedOrder count once. Saved ids 7, 3, 7
            // with panels 3, 5, 7 give rows 7, 3, 5 with Order 0, 1, 2 before sorting.
            if (!listed[i] && c.Panels[i]->Id == id) {
                listed[i] = true;
                items_.push_back({c.Panels[i], n++, false});
                break;
            }
        }
    }
    for (std::size_t i = 0; i < c.Panels.size(); ++i) {
        if (!listed[i]) {
            items_.push_back({c.Panels[i], n++, false});
        }
    }
    SortItems(c);
    SelectByOrder(remembered);
}

void TCircuitList::SelectRow(int row) {
    selected_ = row >= 0 && row < Count() ? row : -1;
}

int TCircuitList::GetSelectedOrder() const {
    return selected_ < 0 ? 0 : items_[static_cast<std::size_t>(selected_)].Order;
}

void TCircuitList::SelectByOrder(int order) {
    selected_ = -1;
    for (int r = 0; r < Count(); ++r) {
        if (Item(r).Order == order) {
            selected_ = r;
        }
    }
}

void TCircuitList::SortByColumn(int tag, const CircuitColumns::TColumnContext& c) {
    if (tag == sortColumn_) {
        sortDescending_ = !sortDescending_;
    } else {
        sortColumn_ = tag;
        sortDescending_ = false;
    }
    const int remembered = GetSelectedOrder();
    SortItems(c);
    SelectByOrder(remembered);
}

void TCircuitList::SortItems(const CircuitColumns::TColumnContext& c) {
    // Until a column has been chosen the rows stay as they were built.
    if (sortColumn_ < 0) {
        return;
    }
    const int tag = sortColumn_;
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const TListFormItem& a, const TListFormItem& b) {
                         return CircuitColumns::CompareArrays(tag, c, a.Panel, b.Panel) < 0;
                     });
    if (sortDescending_) {
        // The exact reverse of the ascending order: equal keys come reversed too.
        std::reverse(items_.begin(), items_.end());
    }
}

void TCircuitList::MoveTop() {
    // Covers both no selection (-1) and a row already on top.
    if (selected_ <= 0) {
        return;
    }
    const int order = GetSelectedOrder();
    // Rotating only the range up to the selected row keeps the others in sequence: with C
    // selected, A B C D becomes C A B D.
    std::rotate(items_.begin(), items_.begin() + selected_, items_.begin() + selected_ + 1);
    SelectByOrder(order);
}

void TCircuitList::MoveUp() {
    if (selected_ <= 0) {
        return;
    }
    const int order = GetSelectedOrder();
    std::swap(items_[static_cast<std::size_t>(selected_)],
              items_[static_cast<std::size_t>(selected_ - 1)]);
    SelectByOrder(order);
}

void TCircuitList::MoveDown() {
    if (selected_ < 0 || selected_ + 1 >= Count()) {
        return;
    }
    const int order = GetSelectedOrder();
    std::swap(items_[static_cast<std::size_t>(selected_)],
              items_[static_cast<std::size_t>(selected_ + 1)]);
    SelectByOrder(order);
}

void TCircuitList::MoveBottom() {
    if (selected_ < 0 || selected_ + 1 >= Count()) {
        return;
    }
    const int order = GetSelectedOrder();
    // The mirror of MoveTop: with B selected, A B C D becomes A C D B.
    std::rotate(items_.begin() + selected_, items_.begin() + selected_ + 1, items_.end());
    SelectByOrder(order);
}

TListButtons TCircuitList::Buttons() const {
    TListButtons b;
    if (selected_ < 0) {
        return b;
    }
    b.EditWiring = true;
    // A single row can still have its wiring edited, but has nowhere to move.
    if (Count() < 2) {
        return b;
    }
    const bool first = selected_ == 0;
    const bool last = selected_ == Count() - 1;
    b.Top = b.Up = !first;
    b.Down = b.Bottom = !last;
    return b;
}

std::vector<int32_t> TCircuitList::RowIds() const {
    std::vector<int32_t> ids;
    for (const TListFormItem& item : items_) {
        ids.push_back(item.Panel->Id);
    }
    return ids;
}

std::vector<int> TCircuitList::ArrayOrder(const std::vector<const Tpanel*>& panels) const {
    std::vector<int> order;
    for (const TListFormItem& item : items_) {
        order.push_back(CircuitColumns::FindPanelIndex(panels, item.Panel));
    }
    return order;
}
