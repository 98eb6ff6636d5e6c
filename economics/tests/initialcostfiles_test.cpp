/*
 * Checks the files around the initial cost table: its CSV export and import, the takeover of older
 * expense templates, the expense list the editor opens and saves, and the running-cost templates.
 * CSV tests build a TInitialCostTable over a TSystemCost, export its grid and bring the records
 * back through ImportItems. The template tests work on real files in the settings and program
 * folders, and compare bytes as well as parsed lines. Several of them check that a file which
 * could not be read in full keeps its content, and that the messages caught by the sink match the
 * outcome.
 */
#include "economics/initialcostfiles.h"

#include "core/csv.h"
#include "core/currency.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "economics/cost.h"
#include "economics/expenseitems.h"
#include "economics/initialcosttable.h"
#include "economics/tests/tarifffolders.h"
#include "platform/codec.h"
#include "platform/tests/noreadaccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace economics_initialcostfiles_test_file {

namespace {

using namespace Economy::InitialCost;
namespace GA = Economy::InitialCost::GridAccessor;
using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

// Takes numbers as texts, the form in which items hold them. Maker and Model stay at their
// defaults, so a test that needs them sets them itself.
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

class InitialCostFiles : public TTariffFolders {
protected:
    void SetUp() override {
        TTariffFolders::SetUp();
        SetThousandSeparatorChar(',');
    }
    void TearDown() override {
        ResetThousandSeparatorChar();
        TTariffFolders::TearDown();
    }
    std::string Csv() const { return (root_ / "cost.csv").string(); }
    // Exports the items at the tax and reads the file back into a fresh table.
    bool RoundTrip(const std::vector<TInitialCostItem>& items, bool tax, double percent,
                   TSystemCost& into) {
        TSystemCost cost;
        cost.InitialCosts = items;
        cost.TaxShown = tax;
        cost.TaxPercent = percent;
        // The export takes its rows from the grid, so Initialize has to run first to fill the grid
        // from the items in cost.
        TInitialCostTable table(cost, yen_);
        table.Initialize();
        if (!WriteInitialCostCsv(Csv(), table.Grid(), cost, yen_)) {
            return false;
        }
        std::vector<TInitialCostItem> read;
        bool shown = false;
        double pct = 0.0;
        if (!ReadInitialCostCsv(Csv(), read, shown, pct, yen_)) {
            return false;
        }
        // The second table works on the caller's cost. ImportItems puts the records into that
        // table, and StoreItems then writes its rows back into InitialCosts, where the caller
        // compares them.
        TInitialCostTable target(into, yen_);
        target.Initialize();
        target.ImportItems(read, shown, pct);
        target.StoreItems();
        return true;
    }
    // read_ is emptied here, but shown_ and percent_ keep the values of the previous read. A test
    // can therefore tell whether a file without a tax record really resets the flag.
    bool Read(const std::string& utf8) {
        WriteText(Csv(), Platform::Codec::FromUtf8(utf8));
        read_.clear();
        return ReadInitialCostCsv(Csv(), read_, shown_, percent_, yen_);
    }

    // Collects the messages raised during a test, so that tests can assert that none, or exactly
    // one, was shown.
    TRecordingSink sink_;
    const TCurrency yen_{"円", 0};
    std::vector<TInitialCostItem> read_;
    bool shown_ = false;
    double percent_ = 0.0;
};

TEST_F(InitialCostFiles, OneItemAtEightPercentExportsFiveRecordsInShiftJis) {
    TSystemCost cost;
    TInitialCostItem item = Item("架台", "100", "2", "200");
    item.Maker = "maker";
    item.Model = "model";
    cost.InitialCosts = {item};
    cost.TaxShown = true;
    cost.TaxPercent = 8;
    TInitialCostTable table(cost, yen_);
    table.Initialize();
    ASSERT_TRUE(WriteInitialCostCsv(Csv(), table.Grid(), cost, yen_));
    // Each record has six fields. The total records leave the middle ones empty, so their value
    // lands in the amount column. With 8 percent on 200 the tax is 16 and the grand total 216.
    const std::string expected = "費目,[メーカー],[型番],価格(円),数量,金額(円)\r\n"
                                 "架台,maker,model,100,2,200\r\n"
                                 "{計},,,,,200\r\n"
                                 "{消費税}8%,,,,,16\r\n"
                                 "{合計},,,,,216\r\n";
    EXPECT_EQ(Bytes(Csv()), Platform::Codec::FromUtf8(expected, Platform::Codec::TCodePage::Cp932));
}

TEST_F(InitialCostFiles, HeadingsSubtotalsTaxAndQuotedNamesComeBackAsTheyWere) {
    // Each item covers one risk of the format: a heading without numbers, a name with a comma and
    // quotation marks, a name beginning with the comment character, a subtotal, and an item after
    // the subtotal. The subtotal of 3070 is 3000 plus 70, so the 30 that follows must not enter
    // it.
    const std::vector<TInitialCostItem> items = {
        Item("工事", "", "", "", TInitialCostItem::SubtotalHeading),
        Item("a, \"b\"", "1500", "2", "3000"),
        Item("#1 panel", "", "", "70"),
        Item("小計", "", "", "3070", TInitialCostItem::Subtotal),
        Item("free", "", "", "30")};
    TSystemCost into;
    ASSERT_TRUE(RoundTrip(items, true, 10, into));
    ASSERT_EQ(into.InitialCosts.size(), 5u);
    EXPECT_EQ(into.InitialCosts[0].Kind, TInitialCostItem::SubtotalHeading);
    EXPECT_EQ(into.InitialCosts[0].Name, "工事");
    EXPECT_EQ(into.InitialCosts[1].Name, "a, \"b\"");
    EXPECT_EQ(into.InitialCosts[1].Amount, "3000");
    // A name beginning with the comment character is not skipped on reading.
    EXPECT_EQ(into.InitialCosts[2].Name, "#1 panel");
    EXPECT_EQ(into.InitialCosts[3].Kind, TInitialCostItem::Subtotal);
    EXPECT_EQ(into.InitialCosts[3].Amount, "3070");
    EXPECT_TRUE(into.TaxShown);
    EXPECT_DOUBLE_EQ(into.TaxPercent, 10);
    const std::string bytes = Platform::Codec::ToUtf8(Bytes(Csv()), Platform::Codec::TCodePage::Cp932);
    // A heading keeps its name behind the mark, while a subtotal is written as the mark alone with
    // its amount.
    EXPECT_NE(bytes.find("{見出し}工事,,,,,\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("{小計},,,,,3070\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\"#1 panel\""), std::string::npos);
}

TEST_F(InitialCostFiles, TheTaxRecordSetsThePercentageAndItsAbsenceClearsTheFlag) {
    // The quantity 2.9 is cut to 2. The stored amount of 1 disagrees with the price on purpose, so
    // the 200 found in the cell below must be 100 times 2.
    ASSERT_TRUE(Read("h,,,,,\n架台,,,100,2.9,1\n{計},,,,,200\n{消費税}10%,,,,,20\n{合計},,,,,220\n"));
    EXPECT_TRUE(shown_);
    EXPECT_DOUBLE_EQ(percent_, 10);
    ASSERT_EQ(read_.size(), 1u);
    EXPECT_EQ(read_[0].Quantity, "2");
    // The import computes the amount anew from price and quantity.
    TSystemCost cost;
    TInitialCostTable table(cost, yen_);
    table.Initialize();
    table.ImportItems(read_, shown_, percent_);
    EXPECT_EQ(table.Grid().Cell(5, 1), "200");
    // With tax shown there are three total rows: the sum, the tax and the grand total. Without it
    // the tax row drops out, which leaves the two expected at the end of this test.
    EXPECT_EQ(table.TotalRows()[1].Label, "消費税(10%)(円)");

    // The same table and cost are used again, so the 10 percent of the first import is still there
    // to be replaced. Without a tax record the percentage becomes 8 and does not stay at 10.
    ASSERT_TRUE(Read("h,,,,,\nx,,,,,5\n{計},,,,,5\n{合計},,,,,5\n"));
    EXPECT_FALSE(shown_);
    table.ImportItems(read_, shown_, percent_);
    EXPECT_FALSE(cost.TaxShown);
    EXPECT_DOUBLE_EQ(cost.TaxPercent, 8);
    EXPECT_EQ(table.TotalRows().size(), 2u);
}

TEST_F(InitialCostFiles, FaultyFilesAreRefusedAndChangeNothing) {
    // Most entries break one rule in an otherwise complete file. In the product case 60000000000
    // times 2 gives 120000000000 while the amount field is empty, so the limit has to be checked
    // on the computed value too.
    const char* faults[] = {
        "",                                                        // empty
        "h,,,,,\nx,,,,,5,7\n{計},,,,,5\n{合計},,,,,5\n",          // seven fields
        "h,,,,,\nx,,,,,5\n{計},,,,,5\n",                           // no grand total
        "h,,,,,\nx,,,,,5\n{合計},,,,,5\n",                         // no sum
        "h,,,,,\n{計},,,,,5\n{消費税}abc%,,,,,0\n{合計},,,,,5\n",  // percentage not a number
        "h,,,,,\n{計},,,,,5\n{消費税}101%,,,,,0\n{合計},,,,,5\n",  // above 100
        "h,,,,,\n{計},,,,,5\n{消費税}8,,,,,0\n{合計},,,,,5\n",     // tax without %
        "h,,,,,\n{計},,,,,1\n{計},,,,,5\n{合計},,,,,5\n",          // a sum among the body
        "h,,,,,\nx,,,60000000000,2,\n{計},,,,,5\n{合計},,,,,5\n", // product beyond the limit
        "h,,,,,\nx,,,,,200000000000\n{計},,,,,5\n{合計},,,,,5\n", // amount beyond the limit
    };
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        // The three outputs get recognisable values before each read. A refused file must leave
        // them all as they are, so the reader may hand over its results only once the whole file
        // has passed.
        read_ = {Item("kept", "", "", "")};
        shown_ = true;
        percent_ = 3;
        WriteText(Csv(), Platform::Codec::FromUtf8(fault));
        EXPECT_FALSE(ReadInitialCostCsv(Csv(), read_, shown_, percent_, yen_));
        ASSERT_EQ(read_.size(), 1u);
        EXPECT_EQ(read_[0].Name, "kept");
        EXPECT_TRUE(shown_);
        EXPECT_DOUBLE_EQ(percent_, 3);
    }
    // The header record is never looked at.
    EXPECT_TRUE(Read("{合計},,,,,\n{計},,,,,5\n{合計},,,,,5\n"));
}

TEST_F(InitialCostFiles, RandomTablesComeBackFromTheirExport) {
    // The fixed seed gives the same sixty tables on each run, so a failing trial number can be
    // reproduced.
    std::mt19937 random(99);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<TInitialCostItem> items;
        const int count = 1 + static_cast<int>(random() % 10);
        for (int i = 0; i < count; ++i) {
            switch (random() % 4) {
            case 0:
                items.push_back(Item("h" + std::to_string(i), "", "", "",
                                     TInitialCostItem::SubtotalHeading));
                break;
            case 1:
                items.push_back(Item("小計", "", "", "", TInitialCostItem::Subtotal));
                break;
            case 2: {
                // The price stays below 1000000 and the quantity below 100, so the product is at
                // most 98999901, far under the limit that would refuse the file. The amount is set
                // to that product because the import computes it anew.
                const long long price = static_cast<long long>(random() % 1000000);
                const long long n = static_cast<long long>(random() % 100);
                items.push_back(Item("p,\"" + std::to_string(i), std::to_string(price),
                                     std::to_string(n), std::to_string(price * n)));
                break;
            }
            default:
                // Gives amounts from -5000000 to 4999998. The cast comes before the subtraction
                // because the generator's values are unsigned and would wrap instead of going
                // negative.
                items.push_back(Item("a" + std::to_string(i), "", "",
                                     std::to_string(static_cast<long long>(random() % 9999999) -
                                                    5000000)));
            }
        }
        TSystemCost before;
        before.InitialCosts = items;
        // The expected items go through a table as well, without a file. The comparison is then
        // between two sets of stored texts; the raw items would not do, since their subtotals were
        // created without an amount.
        TInitialCostTable shown(before, yen_);
        shown.Initialize();
        shown.StoreItems();
        TSystemCost into;
        // Even trials export a tax record and odd ones do not; the percentage runs from 0 to 10.
        ASSERT_TRUE(RoundTrip(items, trial % 2 == 0, trial % 11, into)) << trial;
        ASSERT_EQ(into.InitialCosts.size(), before.InitialCosts.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(into.InitialCosts[i], before.InitialCosts[i]) << trial << " row " << i;
        }
    }
}

TEST_F(InitialCostFiles, OlderTemplatesAreTakenOverOnceAndRenamedOutOfTheWay) {
    const fs::path settings = SettingsDir();
    WriteText(settings / "InitCostListSpl.old", "taken\r\n");
    WriteText(settings / "InitCostListSpl.tpl", "new item,100\r\nsame,5\r\nsame,6\r\n");
    std::vector<TExpenseItem> list = {{"same", "5"}};
    // An entry counts as known when both name and amount match. So "same,5" is skipped, "same,6"
    // is added beside it, and the list grows from one item to three. The .old name is taken, which
    // sends the template to .old.0.
    EXPECT_TRUE(MigrateLegacyTemplate((settings / "InitCostListSpl.tpl").string(), list, yen_));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], (TExpenseItem{"new item", "100"}));
    EXPECT_EQ(list[2], (TExpenseItem{"same", "6"}));
    EXPECT_TRUE(fs::exists(settings / "InitCostListSpl.old.0"));
    EXPECT_FALSE(fs::exists(settings / "InitCostListSpl.tpl"));
    WriteText(settings / "InitCostListSpl.tpl", "same,5\r\n");
    // The result says whether the list gained anything, not whether a file was found. Here nothing
    // is new, so it is false, yet the template is still renamed, now to .old.1.
    EXPECT_FALSE(MigrateLegacyTemplate((settings / "InitCostListSpl.tpl").string(), list, yen_));
    EXPECT_TRUE(fs::exists(settings / "InitCostListSpl.old.1"));
    // The template was moved away by the call before, so a further call finds no file and changes
    // nothing.
    EXPECT_FALSE(MigrateLegacyTemplate((settings / "InitCostListSpl.tpl").string(), list, yen_));
    EXPECT_TRUE(sink_.Shown().empty());
}

// A symbolic link at the older name, even one that leads nowhere, is the
// user's: the template goes to the next free name and the link stays.
TEST_F(InitialCostFiles, ALinkAtTheOlderNameIsNotReplaced) {
    const fs::path settings = SettingsDir();
    fs::create_symlink("nowhere.txt", settings / "InitCostListSpl.old");
    WriteText(settings / "InitCostListSpl.tpl", "linked,7\r\n");
    std::vector<TExpenseItem> list;
    EXPECT_TRUE(MigrateLegacyTemplate((settings / "InitCostListSpl.tpl").string(), list, yen_));
    // fs::exists follows a link and would report false for this one, which leads nowhere. The link
    // itself has to be examined with is_symlink and read_symlink.
    EXPECT_TRUE(fs::is_symlink(settings / "InitCostListSpl.old"));
    EXPECT_EQ(fs::read_symlink(settings / "InitCostListSpl.old"), fs::path("nowhere.txt"));
    std::ifstream moved(settings / "InitCostListSpl.old.0", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "linked,7\r\n");
    EXPECT_FALSE(fs::exists(settings / "InitCostListSpl.tpl"));
}

TEST_F(InitialCostFiles, RenamingGivesUpAfterItsBoundAndSaysSo) {
    const fs::path settings = SettingsDir();
    // Takes the plain .old name and each numbered one from 0 to kMaxLegacyRenames - 1, so the
    // search for a free name runs out.
    WriteText(settings / "InitCostListDtl.old", "");
    for (int i = 0; i < kMaxLegacyRenames; ++i) {
        WriteText(settings / ("InitCostListDtl.old." + std::to_string(i)), "");
    }
    WriteText(settings / "InitCostListDtl.tpl", "x\r\n");
    std::vector<TExpenseItem> list;
    // The item is still taken over and the result is true, although the rename fails. The template
    // stays in place and one error tells the user so.
    EXPECT_TRUE(MigrateLegacyTemplate((settings / "InitCostListDtl.tpl").string(), list, yen_));
    EXPECT_TRUE(fs::exists(settings / "InitCostListDtl.tpl"));
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].type, Message::mtError);
}

TEST_F(InitialCostFiles, TheEditorsListIsTheStandardOneWithTheOlderNamesAndIsSaved) {
    WriteText(SettingsDir() / "InitCostListDtl.tpl", "older cost,1000\r\n");
    std::vector<TExpenseItem> list;
    LoadEditorExpenseItems(list, yen_);
    // No list has been saved yet, so the editor starts from the seventeen standard items and
    // appends the one from the older template, which makes eighteen.
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list.back().ItemName, "older cost");
    EXPECT_EQ(list.back().Amount, "1,000");
    EXPECT_TRUE(fs::exists(SettingsDir() / "InitCostList.tpl"));
    EXPECT_TRUE(fs::exists(SettingsDir() / "InitCostListDtl.old"));
    std::vector<TExpenseItem> again;
    // The second load comes from the list saved by the first. The older template has been renamed
    // by then, so its item is not added a second time.
    LoadEditorExpenseItems(again, yen_);
    EXPECT_EQ(again, list);
}

// The cost settings' list of expense items, opened on the user's file: an
// empty line (first or between items) does not end the list, and the file
// stays byte for byte; a file with a line of cells without a name, or one that
// cannot be read, shows what could be read and is not written on opening
// (the settings folder is writable for everyone, so that a write would pass),
// nor is one with a line that reading skips as a comment, which the save
// would drop; the list dialog's save keeps such a file as
// InitCostList.tpl.damaged before it writes it, or leaves it when the copy
// cannot be made.
TEST_F(InitialCostFiles, OpeningTheListWritesNoFileItDidNotReadWhole) {
    const fs::path settings = SettingsDir();
    fs::create_directories(settings);
    ASSERT_EQ(chmod(settings.c_str(), 0777), 0);
    const std::string path = ExpenseItemFilePath();
    std::vector<TExpenseItem> standard;
    ResetExpenseItems(standard);
    struct TRow {
        const char* Name;
        std::string Bytes;
        // A locked file gets mode 0200, which allows writing but not reading, and is loaded and
        // saved under TNoReadAccess.
        bool Locked;
        std::vector<TExpenseItem> Items;
        // The value expected from ExpenseItemFileIsWhole. It also decides whether the later save
        // has to keep a copy of the file first.
        bool Whole;
        bool Older = false;  // an older template beside it, taken over by a list read whole
    };
    // Empty lines leave a file whole, while a nameless or a skipped line does not. For the locked
    // file nothing can be read, so the editor shows the standard list instead.
    const std::vector<TRow> rows = {
        {"an empty first line", "\r\n\"Solar roof survey\",1200\r\n\"Scaffolding\",800\r\n", false,
         {{"Solar roof survey", "1,200"}, {"Scaffolding", "800"}}, true},
        {"an empty line between", "\"Survey\",1\r\n\r\n\r\n\"Scaffolding\",2\r\n", false,
         {{"Survey", "1"}, {"Scaffolding", "2"}}, true},
        {"a line without a name", "\"Survey\",1\r\n,5\r\n", false, {{"Survey", "1"}}, false},
        // An item whose name begins with the comment mark, as a writer that
        // does not quote it leaves it: reading skips the line.
        {"an item read as a comment", "\"Survey\",1\r\n#2 Scaffolding,800\r\n", false,
         {{"Survey", "1"}}, false},
        {"no permission", "\"Survey\",1\r\n", true, standard, false},
        {"a line without a name, an older template beside it", "\"Survey\",1\r\n,5\r\n", false,
         {{"Survey", "1"}}, false, true},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The rows share one path, so a copy left by the row before would spoil the checks for
        // this one.
        fs::remove(path + ".damaged");
        const fs::path older = settings / "InitCostListDtl.tpl";
        if (row.Older) {
            WriteText(older, "older cost,1000\r\n");
        }
        WriteText(path, row.Bytes);
        ASSERT_EQ(chmod(path.c_str(), row.Locked ? 0200 : 0644), 0);
        std::vector<TExpenseItem> list;
        {
            // The optional creates the guard for locked rows alone. Its block ends before the
            // checks below, so they run without it.
            std::optional<TNoReadAccess> nobody;
            if (row.Locked) {
                nobody.emplace();
            }
            LoadEditorExpenseItems(list, yen_);
            EXPECT_EQ(ExpenseItemFileIsWhole(path), row.Whole);
        }
        EXPECT_EQ(list, row.Items);
        EXPECT_EQ(Bytes(path), row.Bytes);
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        // An older template is merged and renamed only into a list that was read whole. In the row
        // that has one the file is not whole, so the template must still be there.
        EXPECT_EQ(fs::exists(older), row.Older);
        fs::remove(older);

        // The list dialog's save.
        const std::size_t before = sink_.Shown().size();
        list.push_back({"Cleaning", "10"});
        bool saved = false;
        {
            std::optional<TNoReadAccess> nobody;
            if (row.Locked) {
                nobody.emplace();
            }
            saved = SaveExpenseItems(list);
        }
        // Restores the reading permission before the checks read the file back and before the next
        // row writes to it.
        chmod(path.c_str(), 0644);
        EXPECT_EQ(saved, !row.Locked);
        if (row.Whole) {
            EXPECT_FALSE(fs::exists(path + ".damaged"));
            EXPECT_EQ(sink_.Shown().size(), before);
        } else if (row.Locked) {
            // The unreadable file cannot be copied, so the save is refused: the bytes stay, and
            // one error names the path.
            EXPECT_EQ(Bytes(path), row.Bytes);
            ASSERT_EQ(sink_.Shown().size(), before + 1);
            EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
            EXPECT_NE(sink_.Shown().back().text.find(path), std::string::npos);
        } else {
            EXPECT_EQ(Bytes(path + ".damaged"), row.Bytes);
            // Keeping a damaged copy also raises one message, although the save itself succeeds.
            ASSERT_EQ(sink_.Shown().size(), before + 1);
        }
        if (saved) {
            std::vector<TExpenseItem> back;
            ASSERT_TRUE(LoadExpenseItems(back, yen_));
            EXPECT_EQ(back, list);
        }
    }
}

// A running-cost template that cannot be read (no permission; the folder lets
// anyone replace it, so that a write would pass) is not written over by the
// template dialog's save, which would lose its lines past the dialog's rows.
TEST_F(InitialCostFiles, ATemplateThatCannotBeReadIsNotWrittenOver) {
    const std::string path = CostTemplateSavePath(DetailedTemplate);
    std::string bytes;
    // Three lines more than the dialog has rows. They are the ones a save could not restore
    // without having read the file.
    for (int i = 0; i < kCostTemplateRows + 3; ++i) {
        bytes += "line " + std::to_string(i) + "\r\n";
    }
    WriteText(path, bytes);
    ASSERT_EQ(chmod(SettingsDir().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    // Starts as true, so the check below can pass only if the call itself reports the refusal.
    bool saved = true;
    {
        const TNoReadAccess nobody;
        saved = SaveCostTemplateLines(path, std::vector<std::string>(kCostTemplateRows, "typed"));
    }
    chmod(path.c_str(), 0644);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(path), bytes);
}

// A template as editors save it: CR alone, CR LF and LF end lines, UTF-8 with
// or without its mark reads as UTF-8.
TEST_F(InitialCostFiles, TemplatesAreReadWhateverLineEndsAndFormAnEditorWrote) {
    const std::string path = CostTemplateSavePath(SimpleTemplate);
    // The third line is empty and must be kept. A line end after the last line adds no fifth
    // entry, and a last line without one still counts.
    const std::vector<std::string> expected = {"保守", "人件費", "", "c"};
    for (const std::string& bytes :
         {std::string("保守\r人件費\r\rc\r"), std::string("\xEF\xBB\xBF保守\r\n人件費\n\r\nc"),
          Platform::Codec::FromUtf8("保守\r人件費\r\rc\r")}) {
        WriteText(path, bytes);
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadCostTemplateLines(path, lines));
        EXPECT_EQ(lines, expected) << bytes;
    }
}

TEST_F(InitialCostFiles, TemplatesAreFoundInTheSettingsFolderFirstAndSavedKeepingLaterLines) {
    // While neither folder has a template, the search answers with the path where one would be
    // saved. A file in the program folder is then found, until a saved one in the settings folder
    // takes precedence.
    EXPECT_EQ(FindCostTemplate(SimpleTemplate), CostTemplateSavePath(SimpleTemplate));
    WriteText(ProgramDir() / "RunningCostListSpl.tpl", "program\r\n");
    EXPECT_EQ(FindCostTemplate(SimpleTemplate), (ProgramDir() / "RunningCostListSpl.tpl").string());
    const std::string path = CostTemplateSavePath(SimpleTemplate);
    std::vector<std::string> names(kCostTemplateRows);
    names[0] = "保守";
    names[1] = "人件費";
    names[2] = "c";
    ASSERT_TRUE(SaveCostTemplateLines(path, names));
    EXPECT_EQ(FindCostTemplate(SimpleTemplate), path);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadCostTemplateLines(path, lines));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "人件費");
    EXPECT_EQ(lines[18], "");
    std::string expected = Platform::Codec::FromUtf8("保守\r\n人件費\r\nc\r\n");
    // The three names and these sixteen empty lines make nineteen: empty rows are written out too,
    // so that each row keeps its line number.
    for (int i = 0; i < 16; ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(Bytes(path), expected);
    // Lines past the nineteenth stay when the dialog's rows are saved.
    std::string longer;
    for (int i = 0; i < 22; ++i) {
        longer += "l" + std::to_string(i) + "\r\n";
    }
    WriteText(path, longer);
    // The file has 22 lines, l0 to l21. The dialog's nineteen rows replace l0 to l18, with empty
    // texts where nothing was typed, and l19 to l21 keep their positions.
    names.assign(kCostTemplateRows, "");
    names[0] = "first";
    ASSERT_TRUE(SaveCostTemplateLines(path, names));
    ASSERT_TRUE(ReadCostTemplateLines(path, lines));
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[19], "l19");
    EXPECT_EQ(lines[21], "l21");
}

} // namespace

} // namespace economics_initialcostfiles_test_file
