/*
 * Drives the expense item dialog through its grid, cell editors and button handlers, then checks
 * the cells, the chosen items and the file it saves. Before a test the fixture points
 * XDG_DOCUMENTS_DIR at a path of its own, and afterwards it puts the variable and the thousand
 * separator back. A test builds the form from a list of items, acts on it and reads the grid
 * again; the save tests also load the list back through LoadExpenseItems. Grid row 0 holds the
 * headers, so list index i appears in row i + 1.
 */
#include "economics/ui/formexpenseitemlist.h"

#include "core/currency.h"
#include "core/folders.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "platform/tests/codepagescope.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetSelectionRange>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace economics_ui_formexpenseitemlist_test_file {

namespace {

namespace fs = std::filesystem;
using namespace Economy::InitialCost;

class ExpenseDialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetThousandSeparatorChar(',');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("vsm_expense_" + std::to_string(::getpid()) + "_" + info->name());
        // A folder left by an earlier process with the same id would make the checks for an absent
        // file fail.
        fs::remove_all(root_);
        // The value is copied because setenv may invalidate the pointer getenv returned; hadDocs_
        // tells an unset variable from an empty one.
        const char* docs = std::getenv("XDG_DOCUMENTS_DIR");
        savedDocs_ = docs ? docs : "";
        hadDocs_ = docs != nullptr;
        setenv("XDG_DOCUMENTS_DIR", root_.c_str(), 1);
    }
    void TearDown() override {
        if (hadDocs_) {
            setenv("XDG_DOCUMENTS_DIR", savedDocs_.c_str(), 1);
        } else {
            unsetenv("XDG_DOCUMENTS_DIR");
        }
        fs::remove_all(root_);
        ResetThousandSeparatorChar();
    }
    static std::vector<TExpenseItem> Items(int count) {
        std::vector<TExpenseItem> list;
        // Counts from 1, so Items(3) gives item1 with 1,000 up to item3 with 3,000, already
        // grouped.
        for (int i = 1; i <= count; ++i) {
            list.push_back({"item" + std::to_string(i), std::to_string(i) + ",000"});
        }
        return list;
    }
    // Opens the amount editor of the row, types the keys, then closes it.
    static std::string Type(TFormExpenseItemList& form, int row, const QString& keys) {
        // Qt's calls take row, then column, while Cells takes column, then row.
        form.StringGrid->setCurrentCell(row, 1);
        form.StringGrid->editItem(form.StringGrid->item(row, 1));
        QLineEdit* editor = form.AmountDelegate->OpenEditor();
        EXPECT_NE(editor, nullptr);
        // ASSERT_NE needs a void function, so the null case returns an empty text by hand.
        if (!editor) {
            return std::string();
        }
        editor->clear();
        QTest::keyClicks(editor, keys);
        form.AmountDelegate->CommitOpenEditor();
        return form.StringGrid->Cells(1, row);
    }

    fs::path root_;
    TCurrency yen_{"円", 0};
    // As a fixture member it exists before the forms a test creates and outlives them.
    TRecordingSink sink_;

private:
    std::string savedDocs_;
    bool hadDocs_ = false;
};

TEST_F(ExpenseDialog, ShowsTheFirstFiftyItemsUnderTheCurrencyHeader) {
    TFormExpenseItemList form(nullptr, &yen_, Items(55));
    TStringGrid* grid = form.StringGrid;
    // 55 items are offered, but 50 rows and the header make 51, so item50 is the last one shown.
    EXPECT_EQ(grid->RowCount(), 51);
    EXPECT_EQ(grid->Cells(0, 0), "項目名");
    EXPECT_EQ(grid->Cells(1, 0), "金額(円)");
    EXPECT_EQ(grid->Cells(0, 50), "item50");
    EXPECT_EQ(grid->Cells(1, 50), "50,000");
    EXPECT_EQ(grid->CellAlignment(1, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid->CellAlignment(0, 3) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    form.show();
    UiGrab::Save(form.grab(), "formexpenseitemlist.png");
}

TEST_F(ExpenseDialog, TypedAmountsAreGroupedAtTheEndOfTheEditOrRestored) {
    TFormExpenseItemList form(nullptr, &yen_, Items(3));
    form.show();
    EXPECT_EQ(Type(form, 1, QStringLiteral("1500000")), "1,500,000");
    EXPECT_EQ(Type(form, 2, QStringLiteral("1.5")), "15"); // the point key is dropped
    // The twelve-digit amount is not taken and the cell returns to the 3,000 it held. Row 4 below
    // starts without an item, as the list has three.
    EXPECT_EQ(Type(form, 3, QStringLiteral("200000000000")), "3,000");
    EXPECT_EQ(Type(form, 4, QStringLiteral("-7")), "-7");
    EXPECT_FALSE(form.AmountDelegate->AcceptKey('.'));
    EXPECT_FALSE(form.AmountDelegate->AcceptKey('a'));
    EXPECT_TRUE(form.AmountDelegate->AcceptKey(','));

    const TCurrency cents("dollars", 2);
    TFormExpenseItemList dollars(nullptr, &cents, {});
    dollars.show();
    EXPECT_TRUE(dollars.AmountDelegate->AcceptKey('.'));
    // With two decimals the point is accepted and the third decimal is cut: rounding would have
    // given 1,234.57.
    EXPECT_EQ(Type(dollars, 1, QStringLiteral("1234.567")), "1,234.56");
}

TEST_F(ExpenseDialog, NamesAreTakenAsTyped) {
    TFormExpenseItemList form(nullptr, &yen_, {});
    form.show();
    form.StringGrid->setCurrentCell(1, 0);
    form.StringGrid->editItem(form.StringGrid->item(1, 0));
    // The name column's editor is looked up in the viewport, where Qt places cell editors. The
    // same point that a yen amount drops must survive here.
    auto* editor = form.StringGrid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("a.b"));
    EXPECT_EQ(editor->text().toStdString(), "a.b");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor closes through a queued call
    EXPECT_EQ(form.StringGrid->Cells(0, 1), "a.b");
}

TEST_F(ExpenseDialog, InsertTakesTheNamedRowsOfTheSelection) {
    std::vector<TExpenseItem> list = Items(10);
    // Index 4 is item5 in grid row 5, inside the selected rows 3 to 7, so four of the five rows
    // remain.
    list[4].ItemName.clear();
    TFormExpenseItemList form(nullptr, &yen_, list);
    form.StringGrid->clearSelection();
    form.StringGrid->setRangeSelected(QTableWidgetSelectionRange(3, 0, 7, 1), true);
    form.ButtonInsert->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(form.SelectedItems().size(), 4u);
    EXPECT_EQ(form.SelectedItems()[0].ItemName, "item3");
    EXPECT_EQ(form.SelectedItems()[1].ItemName, "item4");
    EXPECT_EQ(form.SelectedItems()[2].ItemName, "item6");
    EXPECT_EQ(form.SelectedItems()[3], (TExpenseItem{"item7", "7,000"}));
}

TEST_F(ExpenseDialog, ResetShowsTheStandardItemsWithoutSaving) {
    TFormExpenseItemList form(nullptr, &yen_, Items(30));
    form.ButtonResetClick();
    EXPECT_EQ(form.StringGrid->Cells(0, 1), "土木・建築工事費");
    EXPECT_EQ(form.StringGrid->Cells(0, 17), "discount");
    EXPECT_EQ(form.StringGrid->Cells(1, 1), "");
    // The standard names end at row 17; the rows below held generated items up to row 30 and must
    // be emptied too.
    EXPECT_EQ(form.StringGrid->Cells(0, 18), "");
    EXPECT_EQ(form.StringGrid->Cells(1, 30), "");
    EXPECT_FALSE(fs::exists(ExpenseItemFilePath()));
    EXPECT_FALSE(form.Saved());
}

TEST_F(ExpenseDialog, SaveWritesTheNamedRowsAndReportsOnlyAWrittenFile) {
    std::vector<TExpenseItem> list = Items(5);
    list[1].ItemName.clear();
    TFormExpenseItemList form(nullptr, &yen_, list);
    form.ButtonSaveClick();
    EXPECT_TRUE(form.Saved());
    // The form is never shown here, so the result decides: saving must not accept the dialog.
    EXPECT_TRUE(form.isVisible() || form.result() != QDialog::Accepted);
    std::vector<TExpenseItem> back;
    ASSERT_TRUE(LoadExpenseItems(back, yen_));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[1], (TExpenseItem{"item3", "3,000"}));

    // The save above left a file here, and a directory cannot be created while it exists.
    fs::remove(ExpenseItemFilePath());
    fs::create_directories(ExpenseItemFilePath()); // cannot be replaced by a file
    TFormExpenseItemList failing(nullptr, &yen_, list);
    failing.ButtonSaveClick();
    EXPECT_FALSE(failing.Saved());
    EXPECT_FALSE(sink_.Shown().empty());
}

// The list is written in the edition's code page: a typed name with a
// character it cannot hold is refused at Save, saying which, and nothing is
// written; one the page holds is written and read back as typed. Both
// editions.
TEST_F(ExpenseDialog, ANameTheCodePageCannotHoldIsRefusedAtSave) {
    using Platform::Codec::TCodePage;
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, "\u67b6\u53f0 a", "\u67b6"},
        {TCodePage::Cp1252, "R\u00e9sum\u00e9", nullptr},
        {TCodePage::Cp932, "M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "\u67b6\u53f0 a", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        const PlatformTest::TCodePageScope page(c.page);
        // An earlier case may have written the list; without this the check for no file after a
        // refusal would see that one.
        fs::remove(ExpenseItemFilePath());
        TFormExpenseItemList form(nullptr, &yen_, Items(2));
        form.StringGrid->SetCells(0, 2, c.typed);
        // The sink keeps messages from earlier cases, so new ones are counted from here.
        const std::size_t shown = sink_.Shown().size();
        form.ButtonSaveClick();
        const auto said = sink_.Shown();
        if (c.named) {
            EXPECT_EQ(said.size(), shown + 1);
            // back() on an empty vector is undefined, and a failed EXPECT_EQ does not stop the
            // test.
            if (said.size() > shown) {
                EXPECT_EQ(said.back().type, Message::mtError);
                EXPECT_NE(said.back().text.find(c.named), std::string::npos) << said.back().text;
            }
            EXPECT_FALSE(form.Saved());
            EXPECT_FALSE(fs::exists(ExpenseItemFilePath()));
        } else {
            EXPECT_EQ(said.size(), shown);
            EXPECT_TRUE(form.Saved());
            std::vector<TExpenseItem> back;
            ASSERT_TRUE(LoadExpenseItems(back, yen_));
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[1].ItemName, c.typed);
        }
    }
}

} // namespace

} // namespace economics_ui_formexpenseitemlist_test_file
