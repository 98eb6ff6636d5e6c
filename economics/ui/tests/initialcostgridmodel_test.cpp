/*
 * Checks a table model that presents the cost rows of a grid to a Qt view. The single test fills
 * the grid, reads it back through the model, edits through the model and then deletes a grid row.
 * Grid row 0 supplies the header text, so model row r stands for grid row r + 1.
 */
#include "economics/ui/initialcostgridmodel.h"

#include "core/currency.h"
#include "core/numformat.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace economics_ui_initialcostgridmodel_test_file {

namespace {

namespace GA = Economy::InitialCost::GridAccessor;

TEST(InitialCostGridModel, ShowsTheItemRowsAndFollowsTheGrid) {
    SetThousandSeparatorChar(',');
    const TCurrency yen("円", 0);
    GA::TCostGrid grid;
    TInitialCostGridModel model(grid);
    QTableView view;
    view.setModel(&model);
    EXPECT_EQ(model.rowCount(), 0);
    grid.SetCell(GA::NameColumn, 0, "費目");
    GA::SetRowCount(grid, 3);
    TInitialCostItem heading;
    heading.Kind = TInitialCostItem::SubtotalHeading;
    heading.Name = "工事";
    GA::SetItem(grid, 1, heading, &yen);
    TInitialCostItem item;
    item.Name = "module";
    item.Amount = "1500000";
    GA::SetItem(grid, 2, item, &yen);
    // Three grid rows less the header row leave two model rows.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("費目"));
    EXPECT_EQ(model.index(1, GA::AmountColumn).data().toString(), QStringLiteral("1,500,000"));
    // Edited in the grid: the heading's name and maker, the item's amount;
    // the item's name goes through the name selector.
    EXPECT_TRUE(model.flags(model.index(0, GA::NameColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, GA::PriceColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(1, GA::NameColumn)) & Qt::ItemIsEditable);
    // Model row 1 lands in grid row 2, past the header.
    EXPECT_TRUE(model.setData(model.index(1, GA::QuantityColumn), QStringLiteral("4")));
    EXPECT_EQ(grid.Cell(GA::QuantityColumn, 2), "4");
    // A refused edit also shows as false from setData, not just as a missing flag.
    EXPECT_FALSE(model.setData(model.index(0, GA::AmountColumn), QStringLiteral("4")));
    GA::DeleteRow(grid, 1, &yen);
    EXPECT_EQ(model.rowCount(), 1);
    // The separator set at the top would otherwise stay in force after this test.
    ResetThousandSeparatorChar();
}

} // namespace

} // namespace economics_ui_initialcostgridmodel_test_file
