#include "core/listformmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_listformmodel_test_file {

namespace {

// A row with a number (column 0) and a name (column 1).
class TRow : public TListFormItem {
public:
    TRow(int index, int number, std::string name)
        : TListFormItem(index, false), number_(number), name_(std::move(name)) {}
    bool Less(const TListFormItem* other, int column, bool descending) const override {
        const auto* o = static_cast<const TRow*>(other);
        const bool less = column == 0 ? number_ < o->number_ : name_ < o->name_;
        return descending ? !less : less;
    }

private:
    int number_;
    std::string name_;
};

TListFormItems Rows() {
    TListFormItems items;
    items.push_back(std::make_unique<TRow>(0, 3, "c"));
    items.push_back(std::make_unique<TRow>(1, 1, "a"));
    items.push_back(std::make_unique<TRow>(2, 3, "b"));
    items.push_back(std::make_unique<TRow>(3, 2, "a"));
    items.push_back(std::make_unique<TRow>(4, 1, "d"));
    return items;
}

std::vector<int> Order(const TListFormItems& items) {
    std::vector<int> order;
    for (const auto& item : items) {
        order.push_back(item->Index);
    }
    return order;
}

TEST(ListFormModel, SortIsStableBothWays) {
    const struct {
        int column;
        bool descending;
        std::vector<int> order;
    } cases[] = {
        {0, false, {1, 4, 3, 0, 2}}, {0, true, {0, 2, 3, 1, 4}},   {1, false, {1, 3, 2, 0, 4}},
        {1, true, {4, 0, 2, 1, 3}},  {-1, false, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column * 10 + c.descending);
        TListFormItems items = Rows();
        SortListFormItems(items, c.column, c.descending);
        EXPECT_EQ(Order(items), c.order);
    }
}

TEST(ListFormModel, SortOfUnorderedRowsKeepsTheirOrder) {
    // The base comparison says "before" both ways: nothing moves.
    TListFormItems items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(std::make_unique<TListFormItem>(i, false));
    }
    SortListFormItems(items, 0, false);
    EXPECT_EQ(Order(items), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ListFormModel, SelectionFollowsTheIndexThroughASort) {
    TListFormItems items = Rows();
    const std::vector<int> saved = IndexesAt(items, {0, 3}); // Index 0 and 3
    EXPECT_EQ(saved, (std::vector<int>{0, 3}));
    SortListFormItems(items, 0, false); // 1 4 3 0 2
    EXPECT_EQ(SelectionByIndex(items, saved), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(SelectionByIndex(items, {7, 2}),
              (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(IndexesAt(items, {4, 9, -1}), (std::vector<int>{2}));
}

TEST(ListFormModel, InvertedPositions) {
    EXPECT_EQ(InvertedPositions(5, {3, 0}), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(InvertedPositions(3, {}), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(InvertedPositions(0, {}).empty());
}

TEST(ListFormModel, ColumnShownAgainReturnsToItsPlace) {
    std::vector<int> order = DefaultColumnOrder(5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    SwitchColumn(order, 2, false);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4}));
    SwitchColumn(order, 2, true);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

    // Fewer columns visible than the id: appended.
    std::vector<int> few = {0, 1};
    SwitchColumn(few, 4, true);
    EXPECT_EQ(few, (std::vector<int>{0, 1, 4}));
    // Switching on a column that is already shown changes nothing.
    SwitchColumn(few, 1, true);
    EXPECT_EQ(few, (std::vector<int>{0, 1, 4}));
    // Every occurrence goes.
    std::vector<int> doubled = {1, 0, 1};
    SwitchColumn(doubled, 1, false);
    EXPECT_EQ(doubled, (std::vector<int>{0}));
    EXPECT_TRUE(DefaultColumnOrder(0).empty());
}

} // namespace

}  // namespace core_listformmodel_test_file
