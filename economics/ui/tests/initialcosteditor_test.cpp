/*
 * Works the initial cost page with keys, header drags and its button handlers, then checks the
 * grid, the totals, the stored items and the messages. Open() puts a list of items into a
 * TSystemCost and builds a new host dialog, page and editor on it, so one test can go through many
 * lists. What is typed stays in the editor's table until StoreItems() puts it into the
 * TSystemCost. Messages land in a recording sink, which the tests compare by count before and
 * after a step. The tests of the total options and of the running-cost templates open those
 * dialogs on the same folders and sink.
 */
#include "economics/ui/initialcosteditor.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "economics/cost.h"
#include "economics/econo.h"
#include "economics/initialcostfiles.h"
#include "economics/tests/tarifffolders.h"
#include "economics/ui/formtotaloption.h"
#include "economics/ui/frmcosttemplate.h"
#include "economics/ui/initialcostgridmodel.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/uifont.h"
#include "core/binfile.h"
#include "core/documentversion.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/tests/codepagescope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace economics_ui_initialcosteditor_test_file {

namespace {

using namespace Economy::InitialCost;
namespace GA = Economy::InitialCost::GridAccessor;
using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;
using TestDriver::Key;

// Price, quantity and amount are texts, as in the grid's cells, and an empty text is a cell left
// blank. Maker, model and number keep their defaults; a test that needs them sets them itself.
TInitialCostItem Item(const std::string& name, const std::string& price,
                      const std::string& quantity, const std::string& amount,
                      int32_t kind = TInitialCostItem::Item) {
    TInitialCostItem item;
    item.Kind = kind;
    item.Name = name;
    item.Price = price;
    item.Quantity = quantity;
    item.Amount = amount;
    return item;
}

class InitialCostEditor : public TTariffFolders {
protected:
    void SetUp() override {
        TTariffFolders::SetUp();
        // The separator is shared by the whole program. Fixing it makes expected texts such as
        // "1,200" independent of the machine, and TearDown() puts it back for other tests.
        SetThousandSeparatorChar(',');
        econo_.GetCurrency(1) = TCurrency("円", 0);
    }
    void TearDown() override {
        // The editor goes before the host because it works on a page that the host deletes with
        // itself.
        editor_.reset();
        host_.reset();
        ResetThousandSeparatorChar();
        TTariffFolders::TearDown();
    }
    // Can be called repeatedly in one test. The items replace those in cost_, but the rest of
    // cost_, such as its tax setting, stays as it is unless the test resets it.
    TInitialCostEditor& Open(std::vector<TInitialCostItem> items, int decimals = 0) {
        econo_.GetCurrency(1) = TCurrency("円", decimals);
        cost_.InitialCosts = std::move(items);
        // The old editor has to go before host_ is replaced, as replacing the host deletes the
        // page it points to.
        editor_.reset();
        host_ = std::make_unique<QDialog>();
        ApplyUiFont(host_.get()); // as the dialog does
        page_ = new TInitialCostPage(host_.get());
        host_->resize(page_->minimumSize());
        editor_ = std::make_unique<TInitialCostEditor>(host_.get(), page_, &cost_, nullptr,
                                                       nullptr, nullptr, &econo_);
        // The window is made active before Initialize() and the focus change, since Qt moves the
        // keyboard focus only within an active window and the tests send their keys to the focused
        // widget.
        TestDriver::Activate(host_.get());
        editor_->Initialize();
        View()->setFocus();
        QApplication::processEvents();
        return *editor_;
    }
    QTableView* View() const { return page_->SGrdInitCost; }
    // Row 0 holds the headings, so the first item is in row 1. The view's model counts its rows
    // from 0, which is why tests add 1 to currentIndex().row().
    std::string Cell(int col, int row) const { return editor_->Table().Grid().Cell(col, row); }
    // Types into a cell through the grid's own editor and ends with Return.
    void TypeInto(int col, int row, const QString& text) {
        // The focus widget is looked up again for each key: the first key goes to the grid and
        // opens the cell's editor, and the others, Return included, must go to that editor.
        editor_->SelectCell(col, row);
        View()->setFocus();
        for (QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            // Qt's key codes for Latin letters are those of the capitals, so 'a' is sent as the
            // code of 'A' with "a" as its text.
            Key(focus ? focus : View(), c.toUpper().unicode(), QString(c));
        }
        QWidget* focus = QApplication::focusWidget();
        Key(focus ? focus : View(), Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
    }

    TRecordingSink sink_;
    TEcono econo_;
    TSystemCost cost_;
    std::unique_ptr<QDialog> host_;
    // Owned by host_ as its Qt child. Each Open() replaces it, so a pointer to the page or to one
    // of its widgets is not to be kept across a call.
    TInitialCostPage* page_ = nullptr;
    std::unique_ptr<TInitialCostEditor> editor_;
};

// Opening the cost settings on the user's list of expense items whose first
// line is empty offers its items and leaves the file as it was.
TEST_F(InitialCostEditor, OpeningOnAListWithAnEmptyFirstLineOffersItsItemsAndWritesNothing) {
    const fs::path list = SettingsDir() / "InitCostList.tpl";
    const std::string bytes = "\r\n\"Solar roof survey\",1200\r\n\"Scaffolding\",800\r\n";
    WriteText(list, bytes);
    const TInitialCostEditor& editor = Open({});
    // The empty line yields no item, and the amount 1200 is offered with the separator set in
    // SetUp().
    EXPECT_EQ(editor.ExpenseItems(),
              (std::vector<TExpenseItem>{{"Solar roof survey", "1,200"}, {"Scaffolding", "800"}}));
    EXPECT_EQ(Bytes(list), bytes);
}

// Gives the figures of the page before anything widens or shrinks it; later tests compare with the
// same 441 and 375.
TEST_F(InitialCostEditor, APageOfANewProjectShowsTenRowsColumnsOf441PixelsAndTheTotals) {
    Open({});
    const QHeaderView* header = View()->horizontalHeader();
    int sum = 0;
    for (int c = 0; c < 6; ++c) {
        sum += header->sectionSize(c);
        EXPECT_EQ(header->sectionSize(c), editor_->RememberedWidths()[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(sum, 441);
    EXPECT_EQ(View()->model()->rowCount(), 10);
    EXPECT_EQ(View()->model()->headerData(3, Qt::Horizontal).toString(),
              QString::fromUtf8("価格(円)"));
    // Two rows while no tax is shown. With the tax shown there are three, the tax between the sum
    // and the total.
    EXPECT_EQ(page_->SGrdInitSumCost->RowCount(), 2);
    EXPECT_EQ(page_->SGrdInitSumCost->Cells(0, 0), "計(円)");
    EXPECT_EQ(page_->SGrdInitSumCost->Cells(1, 1), "0");
    EXPECT_EQ(View()->height(), 375);
    // The name box stands over the selected item's name.
    ASSERT_NE(editor_->NameBox(), nullptr);
    EXPECT_EQ(editor_->NameBox()->currentText(), QString::fromUtf8("土木・建築工事費"));
    EXPECT_GE(editor_->NameBox()->count(), 17);
    UiGrab::Save(page_->grab(), "initialcostpage.png");
}

TEST_F(InitialCostEditor, ANameLongerThanItsColumnWidensTheGridAndThePage) {
    // Short names leave the width total as it is; a long one, in the grid or
    // in the name box, first takes what the other columns have beyond their
    // texts, then widens the grid and the page by what is still missing.
    const QString name = QStringLiteral("Equipment manufacture, delivery and installation on site");
    Open({Item(name.toStdString(), "100", "2", "200"), Item("short", "1", "1", "1")});
    // The width total starts at 441, and what the name needs beyond that is added to the grid, the
    // totals grid, the button's position and the page alike. For a total of 500, more is 59: the
    // grids are 504 wide, the button is at 521 and the page's minimum is 649.
    const QHeaderView* header = View()->horizontalHeader();
    const int needs = View()->fontMetrics().horizontalAdvance(name);
    EXPECT_GT(editor_->WidthTotal(), 441);
    EXPECT_GT(header->sectionSize(0), needs);
    int sum = 0;
    for (int c = 0; c < 6; ++c) {
        sum += header->sectionSize(c);
    }
    EXPECT_EQ(sum, editor_->WidthTotal());
    const int more = editor_->WidthTotal() - 441;
    EXPECT_EQ(View()->width(), 445 + more);
    EXPECT_EQ(page_->SGrdInitSumCost->width(), 445 + more);
    EXPECT_EQ(page_->ButtonQuotation->x(), 462 + more);
    EXPECT_EQ(page_->minimumWidth(), 590 + more);
    // The name box over it shows the whole name.
    editor_->SelectCell(0, 1);
    QApplication::processEvents();
    ASSERT_NE(editor_->NameBox(), nullptr);
    ASSERT_NE(editor_->NameBox()->lineEdit(), nullptr);
    // The box needs room beyond the bare text width, or the end of the name would be cut off.
    EXPECT_GE(editor_->NameBox()->lineEdit()->width(), needs + 4);
    UiGrab::Save(page_->grab(), "initialcostpage_longname.png");
}

// The subtotal's name, price, quantity and amount are read-only: Tab,
// Shift+Tab, the arrows, Home and End pass them, from an open editor too, and
// a key typed on one (clicked) goes on to the next cell that takes it.
TEST_F(InitialCostEditor, EveryKeyPassesTheReadOnlyCellsOfASubtotal) {
    // A start cell, the key sent there and the cell expected afterwards. With typing set, a 7 is
    // typed first, so the key meets an open editor instead of the grid.
    struct TCase {
        int col;
        int row;
        Qt::Key key;
        bool typing;
        int toCol;
        int toRow;
    };
    // Row 1 is A, row 2 the subtotal and row 3 B. In row 2 only maker and model take input. Tab
    // goes on into the next row while the arrows do not wrap: from the subtotal's model, Tab
    // reaches B's name but Right stays where it is.
    const TCase cases[] = {
        {GA::AmountColumn, 1, Qt::Key_Tab, false, GA::MakerColumn, 2},
        {GA::AmountColumn, 1, Qt::Key_Tab, true, GA::MakerColumn, 2},
        {GA::MakerColumn, 2, Qt::Key_Backtab, false, GA::AmountColumn, 1},
        {GA::ModelColumn, 2, Qt::Key_Tab, false, GA::NameColumn, 3},
        {GA::PriceColumn, 1, Qt::Key_Down, false, GA::PriceColumn, 3},
        {GA::PriceColumn, 1, Qt::Key_Down, true, GA::PriceColumn, 3},
        {GA::QuantityColumn, 3, Qt::Key_Up, true, GA::QuantityColumn, 1},
        {GA::ModelColumn, 2, Qt::Key_Right, false, GA::ModelColumn, 2},
        {GA::MakerColumn, 2, Qt::Key_Left, false, GA::MakerColumn, 2},
        {GA::ModelColumn, 2, Qt::Key_Home, false, GA::MakerColumn, 2},
        {GA::MakerColumn, 2, Qt::Key_End, false, GA::ModelColumn, 2},
    };
    // Every case opens the list anew, so a 7 typed in one case does not change the amounts of the
    // next.
    for (const TCase& t : cases) {
        // A's amount is typed, not worked out from a price and a quantity.
        Open({Item("A", "", "", "200"), Item("", "", "", "", TInitialCostItem::Subtotal),
              Item("B", "10", "1", "10")});
        const std::string subtotal = Cell(GA::AmountColumn, 2);
        editor_->SelectCell(t.col, t.row);
        View()->setFocus();
        if (t.typing) {
            Key(View(), Qt::Key_7, QStringLiteral("7"));
        }
        QWidget* focus = QApplication::focusWidget();
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        Key(focus ? focus : View(), t.key, QString(),
            t.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        const std::string where = std::to_string(t.col) + "," + std::to_string(t.row) + " " +
                                  std::to_string(t.key) + (t.typing ? " typed" : "");
        EXPECT_EQ(View()->currentIndex().column(), t.toCol) << where;
        EXPECT_EQ(View()->currentIndex().row() + 1, t.toRow) << where;
        if (t.typing) {
            // Leaving the open editor must store the 7. The subtotal is compared only in the other
            // cases, because a typed value may rightly change it.
            EXPECT_EQ(Cell(t.col, t.row), "7") << where;
        } else {
            EXPECT_EQ(Cell(GA::AmountColumn, 2), subtotal) << where;
        }
    }
    // A key typed on the subtotal's amount goes on to the next cell typed
    // into: past the next cost's name (chosen in its box) to its maker.
    Open({Item("A", "100", "2", "200"), Item("", "", "", "", TInitialCostItem::Subtotal),
          Item("B", "10", "1", "10")});
    const std::string subtotal = Cell(GA::AmountColumn, 2);
    TypeInto(GA::AmountColumn, 2, QStringLiteral("5"));
    EXPECT_EQ(Cell(GA::AmountColumn, 2), subtotal);
    EXPECT_EQ(Cell(GA::MakerColumn, 3), "5");
    EXPECT_EQ(View()->currentIndex().row() + 1, 3);
}

TEST_F(InitialCostEditor, EditingFollowsTheCellsModesAndTheKeysTheirRules) {
    Open({Item("item", "100", "2", "200"), Item("head", "", "", "", TInitialCostItem::SubtotalHeading),
          Item("小計", "", "", "", TInitialCostItem::Subtotal)});
    const QAbstractItemModel* model = View()->model();
    // The model's row 2 is the grid's row 3, the subtotal: its amount is worked out and cannot be
    // edited, while its maker can.
    EXPECT_FALSE(model->flags(model->index(2, GA::AmountColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(2, GA::MakerColumn)) & Qt::ItemIsEditable);
    // Enter on the subtotal's amount does nothing.
    editor_->SelectCell(GA::AmountColumn, 3);
    Key(View(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(View()->hasFocus());
    // The name box exists only while the selected cell takes its name from it; on the subtotal's
    // amount there is none.
    EXPECT_EQ(editor_->NameBox(), nullptr);
    // Enter on an item's name goes into the box with its text selected; Enter
    // there comes back to the grid.
    editor_->SelectCell(GA::NameColumn, 1);
    ASSERT_NE(editor_->NameBox(), nullptr);
    Key(View(), Qt::Key_Return, QStringLiteral("\r"));
    QComboBox* box = editor_->NameBox();
    EXPECT_TRUE(box->hasFocus() || box->lineEdit()->hasFocus());
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("item"));
    Key(box->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(View()->hasFocus());
    // Escape puts the row's name back.
    Key(View(), Qt::Key_F2);
    // setEditText() changes the box alone. The row gets the text when the box is left, so Escape
    // can still drop it.
    box->setEditText(QStringLiteral("typed"));
    Key(box->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(Cell(0, 1), "item");
    EXPECT_EQ(box->currentText(), QStringLiteral("item"));
    // Tab stores the typed name in the row.
    Key(View(), Qt::Key_F2);
    box->setEditText(QStringLiteral("架台"));
    Key(box->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(Cell(0, 1), "架台");
    // A name picked for an empty row brings the expense item's amount.
    editor_->ButtonInsertRowClick();
    // The new row takes the place of the selected one and stays selected, so the item edited so
    // far moves down to row 2. The typing below uses that row.
    ASSERT_EQ(editor_->SelectedRow(), 1);
    box = editor_->NameBox();
    ASSERT_NE(box, nullptr);
    Key(View(), Qt::Key_F2);
    box->setEditText(QString::fromStdString(editor_->ExpenseItems()[2].ItemName));
    // Giving the focus back to the grid stores the box's text, just as Tab did above.
    View()->setFocus();
    EXPECT_EQ(Cell(0, 1), editor_->ExpenseItems()[2].ItemName);
    // Typed keys: letters never reach a money cell, a point only with decimals,
    // the quantity takes digits.
    TypeInto(GA::PriceColumn, 2, QStringLiteral("1a5.5"));
    // The letter is dropped, and so is the point because the currency has no decimals: "1a5.5"
    // becomes 155. With the quantity 2 the amount is 310, and with the quantity 3 typed next it is
    // 465.
    EXPECT_EQ(Cell(GA::PriceColumn, 2), "155");
    EXPECT_EQ(Cell(GA::AmountColumn, 2), "310");
    TypeInto(GA::QuantityColumn, 2, QStringLiteral("3-."));
    EXPECT_EQ(Cell(GA::QuantityColumn, 2), "3");
    EXPECT_EQ(Cell(GA::AmountColumn, 2), "465");
    EXPECT_EQ(page_->SGrdInitSumCost->Cells(1, 0), "465");
    Open({Item("x", "", "", "")}, 2);
    TypeInto(GA::PriceColumn, 1, QStringLiteral("1a2.5"));
    // With two decimals the point is let in: "1a2.5" gives 12.5, shown as 12.50.
    EXPECT_EQ(Cell(GA::PriceColumn, 1), "12.50");
}

// The name, maker and model of an item are saved in the edition's code page:
// a character it cannot hold is refused where it is typed, saying which, and
// the row keeps its text; what it holds is kept through the project's save
// and reading. Both editions; the name through its box, the others through
// the grid's editor.
TEST_F(InitialCostEditor, ATextTheCodePageCannotHoldIsRefusedWhereItIsTyped) {
    using Platform::Codec::TCodePage;
    // In the refused rows, named is the first character of the text that the page lacks; the
    // message has to contain it.
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: the page holds the whole text
    } texts[] = {
        {TCodePage::Cp1252, "\u592a\u967d a", "\u592a"},
        {TCodePage::Cp1252, "R\u00e9sum\u00e9", nullptr},
        {TCodePage::Cp932, "M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "\u592a\u967d a", nullptr},
    };
    // Three columns with four texts each, every pass on a newly opened list.
    for (const int column : {GA::NameColumn, GA::MakerColumn, GA::ModelColumn}) {
        for (const auto& t : texts) {
            SCOPED_TRACE(std::to_string(column) + ": " + t.typed +
                         (t.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
            // In force before Open() and undone at the end of the pass, so the list is opened,
            // edited, stored and read back under one code page.
            const PlatformTest::TCodePageScope page(t.page);
            TInitialCostItem item = Item("item", "100", "2", "200");
            item.Maker = "maker";
            item.Model = "model";
            Open({item});
            const std::string before = Cell(column, 1);
            // The sink keeps the messages of earlier passes, so only what is added after this
            // count belongs to this one.
            const std::size_t shown = sink_.Shown().size();
            if (column == GA::NameColumn) {
                editor_->SelectCell(GA::NameColumn, 1);
                ASSERT_NE(editor_->NameBox(), nullptr);
                Key(View(), Qt::Key_F2);
                QComboBox* box = editor_->NameBox();
                box->setEditText(QString::fromUtf8(t.typed));
                Key(box->lineEdit(), Qt::Key_Tab);
                QApplication::processEvents();
            } else {
                TypeInto(column, 1, QString::fromUtf8(t.typed));
            }
            // Taken before StoreItems(), so the message must have come while typing and not from
            // storing.
            const auto said = sink_.Shown();
            editor_->StoreItems();
            const TInitialCostItem& stored = cost_.InitialCosts.at(0);
            const std::string kept[] = {stored.Name, stored.Maker, stored.Model};
            const std::string& result = kept[column == GA::NameColumn    ? 0
                                             : column == GA::MakerColumn ? 1
                                                                         : 2];
            if (t.named) {
                EXPECT_EQ(said.size(), shown + 1);
                // Keeps a missing message from being judged by the last message of an earlier
                // pass.
                if (said.size() > shown) {
                    EXPECT_EQ(said.back().type, Message::mtError);
                    EXPECT_NE(said.back().text.find(t.named), std::string::npos) << said.back().text;
                }
                // The refused text must reach neither the grid nor the stored item; both still
                // hold what was there before.
                EXPECT_EQ(Cell(column, 1), before);
                EXPECT_EQ(result, before);
                if (column == GA::NameColumn && editor_->NameBox()) {
                    EXPECT_EQ(editor_->NameBox()->currentText().toStdString(), before);
                }
            } else {
                EXPECT_EQ(said.size(), shown);
                EXPECT_EQ(Cell(column, 1), t.typed);
                EXPECT_EQ(result, t.typed);
                // The project's save and its reading (of a document of this
                // format) give the text back.
                HBINFILE written = BinOpenMemory();
                // The section goes through memory and into a second TSystemCost, so the text found
                // there can only come from the written bytes.
                cost_.WriteDocumentSection(written, false, false);
                HBINFILE file = BinOpenBytes(BinMemoryBytes(written));
                BinClose(written);
                TSystemCost read;
                // The format version is shared by the whole program. It is set to 10 just for this
                // reading and put back before the ASSERT that follows, which could otherwise leave
                // it changed.
                const int version = DocumentFormatVersion();
                SetDocumentFormatVersion(10);
                read.ReadDocumentSection(file);
                SetDocumentFormatVersion(version);
                BinClose(file);
                ASSERT_EQ(read.InitialCosts.size(), 1u);
                const std::string back[] = {read.InitialCosts[0].Name, read.InitialCosts[0].Maker,
                                            read.InitialCosts[0].Model};
                EXPECT_EQ(back[column == GA::NameColumn    ? 0
                               : column == GA::MakerColumn ? 1
                                                           : 2],
                          t.typed);
            }
        }
    }
}

TEST_F(InitialCostEditor, AColumnDraggedWiderTakesItsWidthFromItsRightNeighbour) {
    Open({});
    QHeaderView* header = View()->horizontalHeader();
    const int one = header->sectionSize(1);
    const int two = header->sectionSize(2);
    // What column 1 gains, column 2 loses, so the sum stays at 441.
    header->resizeSection(1, one + 10);
    EXPECT_EQ(header->sectionSize(1), one + 10);
    EXPECT_EQ(header->sectionSize(2), two - 10);
    const int five = header->sectionSize(5);
    // The last column has no right neighbour to take the 30 pixels from, so its width does not
    // change.
    header->resizeSection(5, five + 30);
    EXPECT_EQ(header->sectionSize(5), five);
    // A drag the right neighbour cannot absorb puts every width back.
    header->resizeSection(0, 400);
    EXPECT_EQ(header->sectionSize(0), static_cast<int>(editor_->RememberedWidths()[0]));
    int sum = 0;
    for (int c = 0; c < 6; ++c) {
        sum += header->sectionSize(c);
    }
    EXPECT_EQ(sum, 441);
}

TEST_F(InitialCostEditor, RowButtonsWorkOnTheSelectedRowAndOkStoresItemsOfAnyNumber) {
    TInitialCostItem imported = Item("imported", "", "", "40");
    // The stored number is no condition for an item to be kept. StoreItems() numbers the items by
    // their place, so this one comes back with number 2.
    imported.Number = -1;
    Open({Item("a", "", "", "10"), imported, Item("c", "", "", "5")});
    editor_->SelectCell(0, 3);
    editor_->ButtonInsertSubtotalClick();
    EXPECT_EQ(Cell(0, 3), "小計見出し");
    // The heading went in at row 3 and the subtotal at row 4, which pushed c to row 5. The
    // subtotal covers a and imported, 10 + 40.
    EXPECT_EQ(Cell(GA::AmountColumn, 4), "50");
    editor_->SelectCell(0, 5);
    editor_->ButtonMoveUpClick();
    EXPECT_EQ(editor_->SelectedRow(), 4);
    EXPECT_EQ(Cell(0, 4), "c");
    // c has changed places with the subtotal and now counts in it: 10 + 40 + 5. Removing the
    // selected row then takes c out again, which leaves four items.
    EXPECT_EQ(Cell(GA::AmountColumn, 5), "55");
    editor_->ButtonRemoveRowClick();
    editor_->StoreItems();
    ASSERT_EQ(cost_.InitialCosts.size(), 4u);
    EXPECT_EQ(cost_.InitialCosts[1].Name, "imported");
    EXPECT_EQ(cost_.InitialCosts[1].Number, 2);
}

TEST_F(InitialCostEditor, AFiveItemTableExportedAndImportedIntoAnEmptyProjectShowsTheSameRows) {
    Open({Item("架台", "100", "2", "200"), Item("module", "25000", "12", "300000"),
          Item("小計", "", "", "", TInitialCostItem::Subtotal), Item("工事", "", "", "50000"),
          Item("配線", "1,000", "3", "3000"), Item("other", "", "", "777")});
    editor_->Table().SetTaxOptions(true, 10);
    const std::string path = (root_ / "five.csv").string();
    // Stands in for the file dialog. The same path answers for writing and for reading, so the
    // argument is ignored.
    editor_->AskCsvPath = [&](bool) { return path; };
    editor_->ButtonWriteCsvClick();
    std::vector<std::string> shown;
    for (int row = 1; row < editor_->Table().Grid().RowCount(); ++row) {
        for (int col = 0; col < 6; ++col) {
            shown.push_back(Cell(col, row));
        }
    }
    std::vector<std::string> totals;
    for (int r = 0; r < 3; ++r) {
        totals.push_back(page_->SGrdInitSumCost->Cells(0, r) + "|" +
                         page_->SGrdInitSumCost->Cells(1, r));
    }
    // The amounts add up to 353,977, with the subtotal row not counted again. Ten percent of that
    // is 35,397.7, rounded to whole yen.
    EXPECT_EQ(totals[1], "消費税(10%)(円)|35,398");

    // A new TSystemCost has lost the tax setting as well, so the third total row expected after
    // the import must come from the file.
    cost_ = TSystemCost();
    Open({});
    // Open() has built a new editor, and the path given to the old one went with it.
    editor_->AskCsvPath = [&](bool) { return path; };
    editor_->ButtonReadCsvClick();
    std::vector<std::string> again;
    for (int row = 1; row < editor_->Table().Grid().RowCount(); ++row) {
        for (int col = 0; col < 6; ++col) {
            again.push_back(Cell(col, row));
        }
    }
    EXPECT_EQ(again, shown);
    ASSERT_EQ(page_->SGrdInitSumCost->RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(page_->SGrdInitSumCost->Cells(0, r) + "|" + page_->SGrdInitSumCost->Cells(1, r),
                  totals[static_cast<std::size_t>(r)]);
    }
    // The totals grid has one row more than on a new page, and the item grid is 21 pixels lower
    // than the 375 there.
    EXPECT_EQ(View()->height(), 354);
    UiGrab::Save(page_->grab(), "initialcostpage_imported.png");
    // A refused file says so and changes nothing.
    WriteText(path, "x\r\n");
    editor_->ButtonReadCsvClick();
    EXPECT_EQ(Cell(0, 1), "架台");
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().text, "指定のファイルは読み込めませんでした");
}

// A file in UTF-8 can hold texts the edition's code page cannot, which the
// project would keep as "?": such a file is refused where it is read, saying
// the character, and the grid stays; one whose texts the page holds comes in
// as written. Both editions.
TEST_F(InitialCostEditor, AnImportedTextTheCodePageCannotHoldIsRefused) {
    using Platform::Codec::TCodePage;
    const struct {
        TCodePage page;
        const char* name;
        const char* named; // nullptr: the page holds the whole text
    } cases[] = {
        {TCodePage::Cp1252, "\u592a\u967d a", "\u592a"},
        {TCodePage::Cp1252, "R\u00e9sum\u00e9", nullptr},
        {TCodePage::Cp932, "M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "\u592a\u967d a", nullptr},
    };
    const std::string path = (root_ / "utf8.csv").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        {
            // The program's own export of a row named NAMEHERE (its headings
            // in the test's Japanese texts), in UTF-8 with the row's name
            // typed in.
            const PlatformTest::TCodePageScope written(TCodePage::Cp932);
            // The row's name is plain ASCII, so it can be found again in the converted text
            // whatever the headings hold.
            Open({Item("NAMEHERE", "100", "2", "200")});
            editor_->AskCsvPath = [&](bool) { return path; };
            editor_->ButtonWriteCsvClick();
            std::string bytes;
            ASSERT_TRUE(Platform::Files::ReadWholeFile(path, bytes));
            // The conversion reads the bytes in the code page now in force, so it has to happen
            // before the scope of the export ends.
            std::string text = Platform::Codec::ToUtf8(bytes);
            const std::size_t at = text.find("NAMEHERE");
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, 8, c.name);
            // The byte order mark in front marks the file as UTF-8 for the reader.
            WriteText(path, "\xEF\xBB\xBF" + text);
        }
        // The scope of the export has closed by now, so the two settings do not overlap and the
        // file is read under the page being tested.
        const PlatformTest::TCodePageScope page(c.page);
        Open({Item("kept", "", "", "5")});
        editor_->AskCsvPath = [&](bool) { return path; };
        const std::size_t shown = sink_.Shown().size();
        editor_->ButtonReadCsvClick();
        const auto said = sink_.Shown();
        if (c.named) {
            EXPECT_EQ(said.size(), shown + 1);
            if (said.size() > shown) {
                EXPECT_EQ(said.back().type, Message::mtError);
                EXPECT_NE(said.back().text.find(c.named), std::string::npos) << said.back().text;
            }
            // A refused file leaves the old row as it was; nothing of the import is taken over.
            EXPECT_EQ(Cell(0, 1), "kept");
        } else {
            EXPECT_EQ(said.size(), shown);
            EXPECT_EQ(Cell(0, 1), c.name);
        }
    }
}

TEST_F(InitialCostEditor, TheTotalOptionsAcceptPercentagesFromZeroToHundred) {
    // The first half works the dialog by itself, the second opens it from the page to see the
    // result in the totals.
    TFormTotalOption form(nullptr);
    TestDriver::Activate(&form);
    EXPECT_FALSE(form.CheckBoxTax->isChecked());
    EXPECT_EQ(form.LabeledEditPercent->text(), QStringLiteral("8"));
    UiGrab::Save(form.grab(), "formtotaloption.png");
    struct TCase {
        const char* typed;
        bool white;
        const char* left;
        double percent;
    };
    // The cases build on each other: 101 and -1 turn the edit yellow and fall back to the 12.5 of
    // the first case. "1e1" is read as 10, and an empty text is no error but leaves that 10.
    const TCase cases[] = {{"12.5", true, "12.5", 12.5},
                           {"101", false, "12.5", 12.5},
                           {"-1", false, "12.5", 12.5},
                           {"1e1", true, "10", 10},
                           {"", true, "10", 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        form.LabeledEditPercent->setText(QString::fromUtf8(c.typed));
        const QColor base = form.LabeledEditPercent->palette().color(QPalette::Base);
        // The colour follows the text at once, before the edit is left; the value is taken or put
        // back only by PercentExit().
        EXPECT_EQ(base, c.white ? QColor(Qt::white) : QColor(Qt::yellow));
        form.PercentExit();
        EXPECT_EQ(form.LabeledEditPercent->text(), QString::fromUtf8(c.left));
        EXPECT_DOUBLE_EQ(form.TaxPercent, c.percent);
    }
    form.LabeledEditPercent->setText(QString());
    form.CheckBoxTax->setChecked(true);
    // OK with an empty percentage and no exit before it must still keep the last good value, 10.
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.TaxShown);
    EXPECT_DOUBLE_EQ(form.TaxPercent, 10);

    // From the page: OK with 10 % shows the tax row.
    Open({Item("x", "", "", "105")});
    // Set up before the click, because the click does not return until the dialog has been closed,
    // and only the driver can close it.
    TestDriver::TModalDriver driver([](QWidget* modal) {
        auto* options = static_cast<TFormTotalOption*>(modal);
        options->CheckBoxTax->setChecked(true);
        options->LabeledEditPercent->setText(QStringLiteral("10"));
        options->BtnOK->click();
    });
    editor_->ButtonTotalSettingClick();
    EXPECT_TRUE(driver.Done());
    ASSERT_EQ(page_->SGrdInitSumCost->RowCount(), 3);
    EXPECT_EQ(page_->SGrdInitSumCost->Cells(0, 1), "消費税(10%)(円)");
    // Ten percent of 105 is 10.5, which becomes 11 in a currency without decimals.
    EXPECT_EQ(page_->SGrdInitSumCost->Cells(1, 1), "11");
    // No StoreItems() has run, so the options are put into the TSystemCost as soon as the dialog
    // is accepted.
    EXPECT_TRUE(cost_.TaxShown);
}

TEST_F(InitialCostEditor, TheCostTemplateDialogShowsSavesAndResetsTheTemplates) {
    // The files are read in the code page, so the UTF-8 literal is converted first. Both lists
    // have to be in place before the dialog opens.
    WriteText(ProgramDir() / "RunningCostListSpl.tpl",
              Platform::Codec::FromUtf8("保守,,1\r\n人件費,,2\r\n"));
    WriteText(ProgramDir() / "RunningCostListDtl.tpl", "d1\r\n");
    TFrmCostTemplate form(nullptr, SimpleTemplate);
    TestDriver::Activate(&form);
    EXPECT_TRUE(form.RBtnSimple->isChecked());
    EXPECT_EQ(form.SGrd_template->Cells(0, 1), "保守,,1");
    // Row 0 is the heading and the file has two lines, so row 3 is the first empty one.
    EXPECT_EQ(form.SGrd_template->Cells(0, 3), "");
    UiGrab::Save(form.grab(), "frmcosttemplate.png");
    form.RBtnDetail->click();
    EXPECT_EQ(form.SGrd_template->Cells(0, 1), "d1");
    form.Btn_set_template->click();
    // The built-in list replaces what the grid showed, and d1 is gone although its file still
    // holds it.
    EXPECT_EQ(form.SGrd_template->Cells(0, 1), "機械装置等維持費");
    EXPECT_EQ(form.SGrd_template->Cells(0, 3), "Others Costs");
    form.Btn_save->click();
    std::vector<std::string> lines;
    // Saving goes to the settings folder; the program's own list in ProgramDir() is a different
    // file.
    ASSERT_TRUE(ReadCostTemplateLines((SettingsDir() / "RunningCostListDtl.tpl").string(), lines));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[2], "Others Costs");
    EXPECT_EQ(lines[3], "");
    // OK asks first; No cancels.
    sink_.Answer(Message::mrNo);
    form.BtnOK->click();
    // Rejected is also a QDialog's result before it has been closed, so the form can go on being
    // used for the second answer.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.TemplateKind(), DetailedTemplate);
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().text,
              "OKボタンをクリックすると既に入力した価格等の情報は全てクリアされます。\r\nよろしいですか？");
    sink_.Answer(Message::mrYes);
    form.RBtnSimple->click();
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.TemplateKind(), SimpleTemplate);
}

// The running-cost template is written in the edition's code page: a typed
// name with a character it cannot hold is refused at Save, saying which, and
// nothing is written; one the page holds is written and read back as typed.
// Both editions.
TEST_F(InitialCostEditor, ACostTemplateNameTheCodePageCannotHoldIsRefusedAtSave) {
    using Platform::Codec::TCodePage;
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, "\u4fdd\u5b88 a", "\u4fdd"},
        {TCodePage::Cp1252, "R\u00e9sum\u00e9", nullptr},
        {TCodePage::Cp932, "M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "\u4fdd\u5b88 a", nullptr},
    };
    // Plain ASCII, so the list reads the same under both code pages.
    WriteText(ProgramDir() / "RunningCostListSpl.tpl", "first\r\n");
    const fs::path saved = SettingsDir() / "RunningCostListSpl.tpl";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        const PlatformTest::TCodePageScope page(c.page);
        // Removed for each pass, so that a file found afterwards was written by this Save, and a
        // missing one means that nothing was written.
        fs::remove(saved);
        TFrmCostTemplate form(nullptr, SimpleTemplate);
        TestDriver::Activate(&form);
        // The first row can be written under either page. The file must still not appear when the
        // second row is refused, so the check covers the whole list before any writing.
        form.SGrd_template->SetCells(0, 1, "plain");
        form.SGrd_template->SetCells(0, 2, c.typed);
        const std::size_t shown = sink_.Shown().size();
        form.Btn_save->click();
        const auto said = sink_.Shown();
        if (c.named) {
            EXPECT_EQ(said.size(), shown + 1);
            if (said.size() > shown) {
                EXPECT_EQ(said.back().type, Message::mtError);
                EXPECT_NE(said.back().text.find(c.named), std::string::npos) << said.back().text;
            }
            EXPECT_FALSE(fs::exists(saved));
        } else {
            EXPECT_EQ(said.size(), shown);
            std::vector<std::string> lines;
            ASSERT_TRUE(ReadCostTemplateLines(saved.string(), lines));
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[1], c.typed);
        }
    }
}

// A template that cannot be saved says so once, naming the file and why: a
// folder in its place, which stays.
TEST_F(InitialCostEditor, ACostTemplateThatCannotBeSavedIsNamedWithWhy) {
    WriteText(ProgramDir() / "RunningCostListSpl.tpl", "first\r\n");
    const fs::path saved = SettingsDir() / "RunningCostListSpl.tpl";
    // The folder stands where the file would go and is not empty, so a plain remove() could not
    // clear it away.
    fs::create_directories(saved / "inside");
    TFrmCostTemplate form(nullptr, SimpleTemplate);
    TestDriver::Activate(&form);
    form.SGrd_template->SetCells(0, 1, "plain");
    const std::size_t shown = sink_.Shown().size();
    form.Btn_save->click();
    // The expected wording comes from the loaded message texts, so the test holds in whichever
    // language they are.
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::vector<std::string> all = sink_.Texts();
    // Comparing everything shown since Save with a list of one checks the wording and that no
    // second message followed.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()),
              std::vector<std::string>{Localisation::FormatText(
                  texts.SaveFileNotWritable, saved.string(), texts.ReasonIsFolder)});
    EXPECT_TRUE(fs::is_directory(saved / "inside"));
}

} // namespace

} // namespace economics_ui_initialcosteditor_test_file
